// The glTF export of a take as the programs offer it (kinovo-solve --gltf, File > "Export
// glTF..."): the skeleton and the motion from the core writer (core/io/gltf_export.h), and the
// subject's fitted body bound to the skeleton when the body files are given and usable. Missing
// or broken body files only leave the body out, as in the viewer: the file is written all the
// same and the report says why the body is not in it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/body_metrics.h"
#include "core/motion_data.h"
#include "core/result.h"
#include "core/skeleton.h"
#include "render/export/gltf_body_mesh.h"

namespace kinovo {

// What the export put in the file.
struct GltfExportReport {
    bool body = false;        // the fitted body is in the file
    std::string bodyLeftOut;  // why it is not, when body files were given; for the user
};

// Writes path (whole or not at all) with motion on figure's skeleton. solved: one flag per frame
// (1: solved), empty when every frame was solved; only solved frames get keys. bodyFiles: the
// body template's files, or null for the skeleton and motion alone. Fails, writing nothing, as
// WriteGltfFile does.
Result<GltfExportReport> ExportTakeGltf(const std::string& path, const CFigure& figure,
                                        const CMotionData& motion, const BodyMetrics& body,
                                        std::span<const std::uint8_t> solved = {},
                                        const BodyFiles* bodyFiles = nullptr);

}  // namespace kinovo
