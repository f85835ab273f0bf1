// A Conventional Gait Model trial written into a capture as a C3D reader fills one: the markers
// under their Plug-in Gait names (with a subject prefix when asked), samples stored on marker
// space's axes in millimetres, the room's mapping onto marker space for the up axis asked, and
// points of the model's own outputs beside them when given. The trial's frames are in a Z-up
// room; a file with another up axis holds them turned so that its own up axis is up.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/capture/capture.h"
#include "core/capture/capture_subjects.h"
#include "core/cgm/cgm_markers.h"
#include "core/io/marker_space.h"

namespace kinovo::testing {

// A point of the room of a file with that up axis, from the Z-up room of the trial (a rotation).
inline cgm::Vec3 RoomOfUpAxis(const cgm::Vec3& zUp, UpAxis up) {
    switch (up) {
        case UpAxis::y:
            return {zUp.x(), zUp.z(), -zUp.y()};
        case UpAxis::x:
            return {zUp.z(), zUp.x(), zUp.y()};
        case UpAxis::z:
            break;
    }
    return zUp;
}

// A point the file holds beside the markers: a model output (kind modelOutput for angles,
// virtualPoint for centres), its value per frame in the file's own numbers (nothing: missing).
struct ExtraPoint {
    std::string name;
    PointKind kind = PointKind::virtualPoint;
    std::vector<std::optional<cgm::Vec3>> values;
};

struct TrialCapture {
    UpAxis up = UpAxis::z;
    std::string prefix;  // "Derrick:" for a subject's labels
    std::vector<ExtraPoint> extra;
    std::vector<SubjectParameter> parameters;
};

// Stores a room point (the file's numbers, millimetres) as the reader does.
inline void StoreRoomPoint(MarkerData& data, std::size_t frame, std::size_t point,
                           const cgm::Vec3& room, UpAxis up) {
    const Point3d p = ToMarkerSpace(room.x(), room.y(), room.z(), up, 1.0);
    data.FrameSamples(frame)[point] = {static_cast<float>(p.x), static_cast<float>(p.y),
                                       static_cast<float>(p.z)};
    data.FrameValidity(frame)[point] = kSampleRecorded;
}

// Every marker the trial saw somewhere, then the extra points.
inline Capture CaptureOfTrial(const cgm::MarkerTrial& trial, const TrialCapture& how = {}) {
    std::vector<cgm::Marker> markers;
    for (std::size_t m = 0; m < cgm::kMarkerCount; ++m) {
        for (const cgm::MarkerFrame& f : trial.frames) {
            if (f.seen[m]) {
                markers.push_back(static_cast<cgm::Marker>(m));
                break;
            }
        }
    }
    std::vector<std::string> names;
    for (const cgm::Marker m : markers) {
        names.push_back(how.prefix + std::string(cgm::MarkerName(m)));
    }
    for (const ExtraPoint& e : how.extra) {
        names.push_back(how.prefix + e.name);
    }
    Capture capture;
    capture.points =
        MarkerData::Allocate(names, trial.frames.size(), trial.frameRate, 10.0).Value();
    for (std::size_t e = 0; e < how.extra.size(); ++e) {
        capture.points.SetKind(markers.size() + e, how.extra[e].kind);
    }
    for (std::size_t f = 0; f < trial.frames.size(); ++f) {
        for (std::size_t k = 0; k < markers.size(); ++k) {
            if (trial.frames[f].Has(markers[k])) {
                StoreRoomPoint(capture.points, f, k,
                               RoomOfUpAxis(trial.frames[f].At(markers[k]), how.up), how.up);
            }
        }
        for (std::size_t e = 0; e < how.extra.size(); ++e) {
            const auto& values = how.extra[e].values;
            if (f < values.size() && values[f]) {
                StoreRoomPoint(capture.points, f, markers.size() + e, *values[f], how.up);
            }
        }
    }
    for (int r = 0; r < 3; ++r) {
        double axis[3] = {0.0, 0.0, 0.0};
        axis[r] = 1.0;
        const Point3d p = ToMarkerSpace(axis[0], axis[1], axis[2], how.up, 0.1);
        capture.room.m[0][r] = p.x;
        capture.room.m[1][r] = p.y;
        capture.room.m[2][r] = p.z;
    }
    capture.info.format = "C3D";
    capture.info.units = "mm";
    capture.subjectParameters = how.parameters;
    capture.subjects = FindSubjects(capture.points.Names());
    return capture;
}

// The subject's parameters as a file's PROCESSING group lists them (the written names and units).
inline std::vector<SubjectParameter> WrittenParameters(
    std::initializer_list<std::pair<const char*, double>> values) {
    std::vector<SubjectParameter> out;
    for (const auto& [name, value] : values) {
        out.push_back({name, value, "", "PROCESSING"});
    }
    return out;
}

// The full-body walking subject's parameters as its file would list them (mm).
inline std::vector<SubjectParameter> FullBodyFileParameters() {
    return WrittenParameters({{"InterAsisDistance", 220.0},
                              {"MarkerDiameter", 14.0},
                              {"LLegLength", 860.0},
                              {"RLegLength", 860.0},
                              {"LKneeWidth", 100.0},
                              {"RKneeWidth", 100.0},
                              {"LAnkleWidth", 70.0},
                              {"RAnkleWidth", 70.0},
                              {"LShoulderOffset", 50.0},
                              {"RShoulderOffset", 50.0},
                              {"LElbowWidth", 80.0},
                              {"RElbowWidth", 80.0},
                              {"LWristWidth", 40.0},
                              {"RWristWidth", 40.0},
                              {"LHandThickness", 30.0},
                              {"RHandThickness", 30.0}});
}

}  // namespace kinovo::testing
