#include "core/io/atomic_file.h"

#include <optional>

#include "core/io/direct_output.h"
#include "core/io/output_path.h"
#include "core/io/temporary_file.h"

namespace kinovo {

Status WriteFileAtomically(const std::string& path, std::string_view content) {
    const Result<OutputTarget> resolved = ResolveOutputPath(path);
    if (!resolved) {
        return resolved.GetStatus();
    }
    const OutputTarget& target = resolved.Value();
    if (target.kind != OutputKind::file) {
        return WriteDirectly(target, path, content);
    }
    Result<CTemporaryFile> temporary = CTemporaryFile::Create(target.path, path);
    if (!temporary) {
        return temporary.GetStatus();
    }
    CTemporaryFile& file = temporary.Value();
    Status written = file.Write(content);
    if (written) {
        written = file.Finish(target.exists ? std::optional(target.permissions) : std::nullopt);
    }
    if (written) {
        written = file.PutInPlace();
    }
    return written;
}

}  // namespace kinovo
