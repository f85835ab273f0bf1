#include "render/export/gltf_take_export.h"

#include <optional>

#include "core/io/gltf_export.h"

namespace kinovo {

Result<GltfExportReport> ExportTakeGltf(const std::string& path, const CFigure& figure,
                                        const CMotionData& motion, const BodyMetrics& body,
                                        std::span<const std::uint8_t> solved,
                                        const BodyFiles* bodyFiles) {
    GltfExportReport report;
    std::optional<GltfBody> mesh;
    if (bodyFiles != nullptr) {
        Result<GltfBody> loaded = LoadGltfBody(*bodyFiles, body);
        if (loaded) {
            mesh = std::move(loaded).Value();
        } else {
            report.bodyLeftOut = loaded.Message();
        }
    }
    const Status written = WriteGltfFile(path, figure, motion, solved, mesh ? &*mesh : nullptr);
    if (!written) {
        return written;
    }
    report.body = mesh.has_value();
    return report;
}

}  // namespace kinovo
