// A capture file whose marker set the user must complete by hand: the drifting subject of
// drifting_capture.h under Kinovo's names, but its pelvis and left leg under names no convention
// knows (German words with blanks, umlauts and a quote), so that the recognition finds the trunk,
// the arms and the right leg and no pelvis, and the file plays its markers only until those
// landmarks are assigned.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "tests/support/c3d_writer.h"
#include "tests/support/rest_pose_markers.h"
#include "tests/support/subject_metrics.h"

namespace kinovo::testing {

// A role of the drifting subject under an unknown label, and the landmark (as the mapping rules
// write it) that gives the role back.
struct RenamedMarker {
    MarkerId role;
    const char* label;
    const char* landmark;
};

inline constexpr RenamedMarker kRenamedMarkers[] = {
    {MarkerId::root, "Becken Mitte", "pelvis_centre"},
    {MarkerId::hip_left, "Hüfte links", "hip_centre.left"},
    {MarkerId::hip_right, "Hüfte rechts", "hip_centre.right"},
    {MarkerId::knee_left, "Knie links", "knee_centre.left"},
    {MarkerId::knee_left_in, "Knie links innen", "medial_femoral_epicondyle.left"},
    {MarkerId::ankle_left, "Knöchel links", "ankle_centre.left"},
    {MarkerId::ankle_left_in, "Knöchel links innen", "medial_malleolus.left"},
    {MarkerId::foot_left, "Fuß \"links\"", "mt2_head.left"},
};

// The label the file gives the role: its unknown name, or Kinovo's.
inline std::string PartlyUnknownLabel(MarkerId role) {
    for (const RenamedMarker& renamed : kRenamedMarkers) {
        if (renamed.role == role) {
            return renamed.label;
        }
    }
    return std::string(MarkerName(role));
}

// The recording, in millimetres with Z up at 120 frames per second, the subject drifting along x
// by `drift` cm a frame; the labels in the order of the roles.
inline std::vector<std::byte> PartlyUnknownC3d(std::size_t frames, float drift = 0.5f) {
    CFigure figure;
    BuildFigure(RoundSubjectMetrics(), figure);
    C3dWriter writer;
    writer.frameRate = 120.0;
    writer.frames = frames;
    for (int k = 0; k < kMarkerCount; ++k) {
        writer.labels.push_back(PartlyUnknownLabel(static_cast<MarkerId>(k)));
    }
    std::vector<MarkerFrame> poses;
    for (std::size_t f = 0; f < frames; ++f) {
        figure.root->translation = {static_cast<float>(f) * drift, 95, 0};
        poses.push_back(RestPoseMarkers(figure));
    }
    writer.sample = [poses](std::size_t f, std::size_t k) {
        const Vector3 p = poses[f].at(static_cast<MarkerId>(k));
        return C3dSample{-10.0 * p.x, -10.0 * p.z, 10.0 * p.y, 1.0};
    };
    return writer.Bytes();
}

}  // namespace kinovo::testing
