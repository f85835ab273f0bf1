// A capture file for tests that need one on disk: the standing subject drifting along x, written
// as a C3D recording under Kinovo's marker names plus a marker of the racket, with gaps where
// asked.
#pragma once

#include <cstddef>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/figure_builder.h"
#include "tests/support/c3d_writer.h"
#include "tests/support/rest_pose_markers.h"
#include "tests/support/subject_metrics.h"

namespace kinovo::testing {

// Writes bytes to a file of the test's temporary folder and gives its path.
inline std::string WriteTestFile(const std::string& name, const std::vector<std::byte>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A C3D recording of the standing subject drifting along x, under Kinovo's marker names plus a
// marker of the racket, in millimetres with Z up, at 120 frames per second. gaps: per marker
// name, the frames it was not seen.
inline std::vector<std::byte> DriftingC3d(
    std::size_t frames, const std::map<std::string, std::pair<int, int>>& gaps = {}) {
    CFigure figure;
    BuildFigure(RoundSubjectMetrics(), figure);
    C3dWriter writer;
    writer.frameRate = 120.0;
    writer.frames = frames;
    for (int k = 0; k < kMarkerCount; ++k) {
        writer.labels.emplace_back(MarkerName(static_cast<MarkerId>(k)));
    }
    writer.labels.push_back("stick_out");
    std::vector<MarkerFrame> poses;
    for (std::size_t f = 0; f < frames; ++f) {
        figure.root->translation = {static_cast<float>(f) * 0.5f, 95, 0};
        poses.push_back(RestPoseMarkers(figure));
    }
    writer.sample = [poses, gaps, labels = writer.labels](std::size_t f, std::size_t k) {
        Vector3 p = {40, 180, -10};  // the racket, held still
        if (k < static_cast<std::size_t>(kMarkerCount)) {
            p = poses[f].at(static_cast<MarkerId>(k));
        }
        C3dSample s{-10.0 * p.x, -10.0 * p.z, 10.0 * p.y, 1.0};
        const auto gap = gaps.find(labels[k]);
        if (gap != gaps.end() && static_cast<int>(f) >= gap->second.first &&
            static_cast<int>(f) < gap->second.second) {
            s.residual = -1.0;
        }
        return s;
    };
    return writer.Bytes();
}

// The same subject twice in one recording, as capture software writes several people: every label
// of the first prefixed "Ann:", of the second "Bob:", Bob standing two metres to Ann's side.
inline std::vector<std::byte> TwoSubjectC3d(std::size_t frames, std::string first = "Ann",
                                            std::string second = "Bob") {
    CFigure figure;
    BuildFigure(RoundSubjectMetrics(), figure);
    C3dWriter writer;
    writer.frameRate = 120.0;
    writer.frames = frames;
    for (const std::string& subject : {first, second}) {
        for (int k = 0; k < kMarkerCount; ++k) {
            writer.labels.push_back(subject + ":" +
                                    std::string(MarkerName(static_cast<MarkerId>(k))));
        }
    }
    std::vector<MarkerFrame> poses;
    for (std::size_t f = 0; f < frames; ++f) {
        figure.root->translation = {static_cast<float>(f) * 0.5f, 95, 0};
        poses.push_back(RestPoseMarkers(figure));
    }
    writer.sample = [poses](std::size_t f, std::size_t k) {
        const bool bob = k >= static_cast<std::size_t>(kMarkerCount);
        const Vector3 p = poses[f].at(static_cast<MarkerId>(k % kMarkerCount));
        return C3dSample{-10.0 * p.x + (bob ? 2000.0 : 0.0), -10.0 * p.z, 10.0 * p.y, 1.0};
    };
    return writer.Bytes();
}

}  // namespace kinovo::testing
