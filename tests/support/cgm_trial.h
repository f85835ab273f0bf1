// Marker data as the readers give it (marker space, centimetres) turned back into the room's own
// coordinates and unit for the Conventional Gait Model, and the model's own output points a file
// holds read back the same way. Only for files whose room has Z up, the C3D files' usual room:
// marker space's (x, y, z) came from the room's (-X, Z, -Y), scaled to centimetres.
#pragma once

#include <optional>
#include <string_view>

#include "core/cgm/cgm_markers.h"
#include "core/marker_data.h"

namespace kinovo::testing {

// A marker-space sample in the room's unit of the file it came from.
inline cgm::Vec3 RoomPoint(const MarkerData& data, std::size_t frame, std::size_t marker) {
    const Point3d p = data.Point(frame, marker);
    const double unit = data.UnitsPerCentimetre();
    return {-p.x * unit, -p.z * unit, p.y * unit};
}

inline cgm::MarkerTrial CgmTrialFrom(const MarkerData& data) {
    cgm::MarkerTrial trial;
    trial.frameRate = data.FrameRate();
    trial.unitsPerMillimetre = data.UnitsPerCentimetre() / 10.0;
    std::vector<std::optional<cgm::Marker>> markers;
    for (const std::string& name : data.Names()) {
        markers.push_back(cgm::MarkerFromLabel(name));
    }
    trial.frames.resize(data.FrameCount());
    for (std::size_t f = 0; f < data.FrameCount(); ++f) {
        for (std::size_t k = 0; k < markers.size(); ++k) {
            if (markers[k] && data.IsValid(f, k)) {
                trial.frames[f].Set(*markers[k], RoomPoint(data, f, k));
            }
        }
    }
    return trial;
}

// The file's own sample of a point named name at frame, in the room, or nothing.
inline std::optional<cgm::Vec3> FilePoint(const MarkerData& data, std::size_t frame,
                                          std::string_view name) {
    const std::optional<std::size_t> k = data.FindMarker(name);
    if (!k || !data.IsValid(frame, *k)) {
        return std::nullopt;
    }
    return RoomPoint(data, frame, *k);
}

}  // namespace kinovo::testing
