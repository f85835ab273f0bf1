// Segment poses a file gives whole rather than as points: a C3D file's ROTATION group (Theia3D
// writes one 4x4 matrix per segment and frame, a residual after it, the segments named
// "pelvis_4X4", "l_thigh_4X4", ...). Each pose is a rotation, whose columns are the segment's
// axes, and a translation, its origin, both in the room's axes and the file's length unit, as
// written; a frame the writer marks invalid (a negative residual, or numbers that are not
// finite) has none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kinovo {

struct SegmentPose {
    std::array<std::array<float, 3>, 3> axes{};  // axes[c] is column c: the segment's axis c
    std::array<float, 3> origin{};
};

struct SegmentRotations {
    std::vector<std::string> labels;  // one per segment, as written
    double frameRate = 0.0;
    std::size_t frames = 0;
    std::vector<SegmentPose> poses;   // frames x labels, frame-major
    std::vector<std::uint8_t> valid;  // likewise, 1 where the frame has the pose

    std::size_t SegmentCount() const { return labels.size(); }
    bool Has(std::size_t frame, std::size_t segment) const {
        return frame < frames && segment < labels.size() &&
               valid[frame * labels.size() + segment] != 0;
    }
    const SegmentPose& Pose(std::size_t frame, std::size_t segment) const {
        return poses[frame * labels.size() + segment];
    }
};

}  // namespace kinovo
