// A C3D file's ROTATION group: USED segments, their LABELS (LABELS2, ... beyond 255), RATE and
// RATIO (rotation frames per point frame), and DATA_START, the block where its own data section
// begins: per frame, per segment, the 16 numbers of a 4x4 matrix by columns (the three axes, then
// the origin and a homogeneous 1) and a residual, stored as the points are (floats where
// POINT:SCALE is negative). Theia3D writes its segments' poses so.
#include <cmath>
#include <string>

#include "core/io/c3d_sections.h"

namespace kinovo {

namespace {

// Numbers per segment and frame: the matrix and the residual.
constexpr std::size_t kRotationValues = 17;

std::vector<std::string> RotationLabels(const C3dParameters& parameters, std::size_t used) {
    std::vector<std::string> labels = parameters.Strings("ROTATION", "LABELS");
    for (int n = 2; labels.size() < used; ++n) {
        const std::string name = "LABELS" + std::to_string(n);
        if (parameters.Find("ROTATION", name) == nullptr) {
            break;
        }
        const std::vector<std::string> more = parameters.Strings("ROTATION", name);
        labels.insert(labels.end(), more.begin(), more.end());
    }
    labels.resize(used);
    for (std::size_t k = 0; k < used; ++k) {
        if (labels[k].empty()) {
            labels[k] = "rotation " + std::to_string(k + 1);
        }
    }
    return labels;
}

}  // namespace

bool HasC3dRotations(const C3dParameters& parameters) {
    return parameters.Count("ROTATION", "USED").value_or(0) > 0;
}

SegmentRotations ReadC3dRotations(std::span<const std::byte> file, const C3dLayout& layout,
                                  const C3dParameters& parameters,
                                  std::vector<std::string>& notes) {
    SegmentRotations out;
    const std::size_t used = parameters.Count("ROTATION", "USED").value_or(0);
    if (used == 0) {
        return out;
    }
    const std::size_t start = parameters.Count("ROTATION", "DATA_START").value_or(0);
    const std::size_t ratio =
        std::max<std::size_t>(parameters.Count("ROTATION", "RATIO").value_or(1), 1);
    if (!layout.floats) {
        notes.push_back(
            "The ROTATION group's poses are stored as integers; only floats are read, "
            "so they are left out.");
        return out;
    }
    const std::uint64_t frameBytes = std::uint64_t{used} * kRotationValues * 4;
    const std::uint64_t first = start >= 2 ? std::uint64_t{start - 1} * 512 : 0;
    // Checked before the frames are counted, so that no product of the file's counts overflows.
    const bool fits = start >= 2 && first < file.size() &&
                      layout.frames <= (file.size() - first) / frameBytes / ratio;
    const std::size_t frames = fits ? layout.frames * ratio : layout.frames;
    if (!fits) {
        notes.push_back("The ROTATION group's data (" + std::to_string(frames) + " frames of " +
                        std::to_string(used) +
                        " segments) does not lie within the file; it is left out.");
        return out;
    }
    out.labels = RotationLabels(parameters, used);
    out.frames = frames;
    const double rate = parameters.Number("ROTATION", "RATE").value_or(0.0);
    out.frameRate = std::isfinite(rate) && rate > 0.0 ? rate : layout.frameRate * ratio;
    out.poses.resize(frames * used);
    out.valid.assign(frames * used, 0);
    const std::byte* data = file.data() + first;
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t k = 0; k < used; ++k) {
            const std::byte* p = data + (f * used + k) * kRotationValues * 4;
            float v[kRotationValues];
            bool finite = true;
            for (std::size_t i = 0; i < kRotationValues; ++i) {
                v[i] = ReadC3dFloat(p + 4 * i, layout.processor);
                finite = finite && std::isfinite(v[i]);
            }
            // A NaN residual fails the comparison too.
            if (!finite || !(v[16] >= 0.0f)) {
                continue;
            }
            SegmentPose& pose = out.poses[f * used + k];
            for (int c = 0; c < 3; ++c) {
                for (int r = 0; r < 3; ++r) {
                    pose.axes[c][r] = v[4 * c + r];
                }
                pose.origin[c] = v[12 + c];
            }
            out.valid[f * used + k] = 1;
        }
    }
    return out;
}

}  // namespace kinovo
