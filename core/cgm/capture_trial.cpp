#include "core/cgm/capture_trial.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/capture/capture_subjects.h"
#include "core/frame_blocks.h"

namespace kinovo::cgm {

namespace {

// The sign pattern of a scaled reflection: each row's largest entry as +-1, the rest 0. The
// readers build the room's mapping from unit axes, so this is exact whatever the scale.
Mat3 SignedPermutation(const RoomToMarkerSpace& room) {
    Mat3 m = Mat3::Zero();
    for (int r = 0; r < 3; ++r) {
        int best = 0;
        for (int c = 1; c < 3; ++c) {
            if (std::fabs(room.m[r][c]) > std::fabs(room.m[r][best])) {
                best = c;
            }
        }
        m(r, best) = room.m[r][best] < 0.0 ? -1.0 : 1.0;
    }
    return m;
}

std::vector<std::size_t> EveryPoint(const Capture& capture) {
    std::vector<std::size_t> all(capture.points.MarkerCount());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
}

// A point's sample as stored, or nothing where it is missing.
std::optional<Sample3f> StoredSample(const MarkerData& data, std::size_t frame, std::size_t point) {
    if (frame >= data.FrameCount() || point >= data.MarkerCount() || !data.IsValid(frame, point)) {
        return std::nullopt;
    }
    return data.FrameSamples(frame)[point];
}

}  // namespace

ModelRoom ModelRoomOf(const Capture& capture) {
    ModelRoom room;
    // Stored samples are room points turned onto marker space's axes: sample = P * room, P a
    // signed permutation (a reflection). Marker space's y is up; the model's room is marker
    // space's Z-up room, (x, y, z) -> (-x, -z, y), so roomToModel = Z * P, a rotation.
    const Mat3 roomToSample = SignedPermutation(capture.room);
    room.sampleToRoom = roomToSample.transpose();
    Mat3 markerToZUp;
    markerToZUp << -1, 0, 0, 0, 0, -1, 0, 1, 0;
    room.roomToModel = markerToZUp * roomToSample;
    room.unitsPerCentimetre = capture.points.UnitsPerCentimetre();
    room.unitsPerMillimetre = room.unitsPerCentimetre / 10.0;
    return room;
}

std::vector<std::size_t> SubjectPoints(const Capture& capture, const RoleMapping& mapping) {
    if (capture.subjects.size() < 2) {
        return EveryPoint(capture);
    }
    std::vector<std::size_t> votes(capture.subjects.size(), 0);
    for (std::size_t m = 0; m < mapping.markers.MarkerCount(); ++m) {
        for (const ViewTerm& term : mapping.markers.Terms(m)) {
            for (std::size_t s = 0; s < capture.subjects.size(); ++s) {
                const std::vector<std::size_t>& points = capture.subjects[s].points;
                if (std::binary_search(points.begin(), points.end(), term.point)) {
                    ++votes[s];
                }
            }
        }
    }
    const auto most = std::max_element(votes.begin(), votes.end());
    if (*most == 0) {
        return EveryPoint(capture);
    }
    return capture.subjects[static_cast<std::size_t>(most - votes.begin())].points;
}

std::vector<std::size_t> SubjectPointsNamed(const Capture& capture, std::string_view subject) {
    for (const CaptureSubject& s : capture.subjects) {
        if (s.name == subject) {
            return s.points;
        }
    }
    if (capture.subjects.size() == 1) {
        return capture.subjects.front().points;
    }
    return EveryPoint(capture);
}

MarkerTrial TrialFromCapture(const Capture& capture, std::span<const std::size_t> points,
                             const ModelRoom& room, unsigned threads) {
    const MarkerData& data = capture.points;
    // The first point of each marker name among the subject's positions.
    std::array<std::optional<std::size_t>, kMarkerCount> source;
    for (const std::size_t k : points) {
        if (k >= data.MarkerCount() || !data.IsPosition(k)) {
            continue;
        }
        if (const std::optional<Marker> marker = MarkerFromLabel(data.Name(k))) {
            std::optional<std::size_t>& slot = source[static_cast<std::size_t>(*marker)];
            if (!slot) {
                slot = k;
            }
        }
    }
    MarkerTrial trial;
    trial.frameRate = data.FrameRate();
    trial.unitsPerMillimetre = room.unitsPerMillimetre;
    trial.frames.resize(data.FrameCount());
    const auto frames = static_cast<std::uint32_t>(data.FrameCount());
    // A long trial's frames are read on every core, as they are solved.
    ForEachFrameBlock(frames, FrameThreads(threads, frames), nullptr, [&] {
        return [&](std::uint32_t first, std::uint32_t end) {
            for (std::uint32_t f = first; f < end; ++f) {
                for (std::size_t m = 0; m < kMarkerCount; ++m) {
                    if (!source[m]) {
                        continue;
                    }
                    if (const std::optional<Sample3f> s = StoredSample(data, f, *source[m])) {
                        trial.frames[f].Set(static_cast<Marker>(m), room.FromSample(*s));
                    }
                }
            }
        };
    });
    return trial;
}

bool FileModelOutputs::Any() const {
    return std::any_of(points.begin(), points.end(), [](const auto& p) { return p.has_value(); }) ||
           std::any_of(angles.begin(), angles.end(), [](const auto& a) { return a.has_value(); });
}

FileModelOutputs FindFileModelOutputs(const Capture& capture, std::span<const std::size_t> points) {
    const MarkerData& data = capture.points;
    FileModelOutputs outputs;
    for (const std::size_t k : points) {
        if (k >= data.MarkerCount()) {
            continue;
        }
        const std::string_view name = WithoutSubject(data.Name(k));
        // Centres are positions, angles are not: a file that lists a centre among its angles (or
        // the other way round) is not read for it.
        if (data.IsPosition(k)) {
            if (const std::optional<Point> p = PointFromName(name)) {
                auto& slot = outputs.points[static_cast<std::size_t>(*p)];
                slot = slot ? slot : std::optional<std::size_t>(k);
            }
        } else if (const std::optional<Angle> a = AngleFromName(name)) {
            auto& slot = outputs.angles[static_cast<std::size_t>(*a)];
            slot = slot ? slot : std::optional<std::size_t>(k);
        }
    }
    return outputs;
}

std::optional<Vec3> FileCentre(const Capture& capture, const ModelRoom& room,
                               const FileModelOutputs& outputs, Point point, std::size_t frame) {
    const std::optional<std::size_t>& k = outputs.points[static_cast<std::size_t>(point)];
    if (!k) {
        return std::nullopt;
    }
    const std::optional<Sample3f> s = StoredSample(capture.points, frame, *k);
    return s ? std::optional<Vec3>(room.sampleToRoom * Vec3(s->x, s->y, s->z)) : std::nullopt;
}

std::optional<Vec3> FileAngle(const Capture& capture, const ModelRoom& room,
                              const FileModelOutputs& outputs, Angle angle, std::size_t frame) {
    const std::optional<std::size_t>& k = outputs.angles[static_cast<std::size_t>(angle)];
    if (!k) {
        return std::nullopt;
    }
    const std::optional<Sample3f> s = StoredSample(capture.points, frame, *k);
    // The reader turned the three numbers as it turns a position; turned back, they are as written.
    return s ? std::optional<Vec3>(room.sampleToRoom * Vec3(s->x, s->y, s->z)) : std::nullopt;
}

}  // namespace kinovo::cgm
