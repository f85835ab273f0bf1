// Marker tables and marker data made directly from marker points, for tests of the solvers that
// need no text.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/marker_data.h"
#include "core/marker_table.h"

namespace kinovo::testing {

using MarkerFrame = std::map<MarkerId, Vector3>;

// One row per frame at 100 frames per second; markers a frame does not name stay at the origin.
inline void FillTable(CMatrix& table, const std::vector<MarkerFrame>& frames) {
    table.Reset(gsl_matrix_calloc(frames.size(), kMarkerColumns));
    table.frameRate = 100.0;  // as the take texts are recorded
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const auto& [marker, p] : frames[f]) {
            const std::size_t k = 3 * static_cast<std::size_t>(marker);
            // Marker point (x, y, z) is (column 3k, column 3k + 2, column 3k + 1).
            gsl_matrix_set(table.data, f, k, p.x);
            gsl_matrix_set(table.data, f, k + 1, p.z);
            gsl_matrix_set(table.data, f, k + 2, p.y);
        }
    }
}

// The same frames as marker data of the 32 roles under their names, in centimetres, at 100 frames
// per second: a role a frame does not name is missing there.
inline MarkerData RoleMarkerData(const std::vector<MarkerFrame>& frames) {
    std::vector<std::string> names;
    for (int k = 0; k < kMarkerCount; ++k) {
        names.emplace_back(MarkerName(static_cast<MarkerId>(k)));
    }
    MarkerData data = MarkerData::Allocate(names, frames.size(), 100.0).Value();
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const auto& [marker, p] : frames[f]) {
            data.Set(f, static_cast<std::size_t>(marker), {p.x, p.y, p.z});
        }
    }
    return data;
}

}  // namespace kinovo::testing
