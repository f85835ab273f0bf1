#include "core/gap_filling.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/marker_roles.h"

namespace kinovo {

namespace {

bool IsFinite(const Point3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The samples a gap is bridged from: up to two recorded samples on each side, next to the gap and
// to each other.
struct Nodes {
    std::array<double, 4> time{};
    std::array<Point3d, 4> point{};
    std::size_t count = 0;

    void Add(const MarkerData& data, std::size_t frame, std::size_t marker) {
        time[count] = static_cast<double>(frame);
        point[count] = data.Point(frame, marker);
        ++count;
    }

    // The polynomial through the nodes (Lagrange's form) at time t: the cubic through two samples
    // each side, which follows a smoothly accelerating marker and meets the recorded trajectory
    // with the speed it had there; with only one sample on a side, the quadratic through the
    // three there are, or the straight line through two.
    Point3d At(double t) const {
        Point3d p;
        for (std::size_t i = 0; i < count; ++i) {
            double basis = 1.0;
            for (std::size_t j = 0; j < count; ++j) {
                if (j != i) {
                    basis *= (t - time[j]) / (time[i] - time[j]);
                }
            }
            p.x += basis * point[i].x;
            p.y += basis * point[i].y;
            p.z += basis * point[i].z;
        }
        return p;
    }
};

}  // namespace

std::size_t FillGaps(MarkerData& data, double maxGapSeconds) {
    const std::size_t frames = data.FrameCount();
    const std::size_t markers = data.MarkerCount();
    // A sample that is not finite is no sample: it goes before anything is bridged from it.
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t k = 0; k < markers; ++k) {
            if (data.IsPosition(k) && !IsFinite(data.Point(f, k))) {
                data.Set(f, k, Point3d{}, false);
            }
        }
    }

    const std::size_t maxGap = MaxGapFrames(maxGapSeconds, data.FrameRate(), frames);
    if (maxGap == 0) {
        return 0;
    }
    std::size_t filled = 0;
    // Gaps are bridged from recorded samples only, never from the fill of a gap before them.
    std::vector<std::uint8_t> recorded(frames);
    for (std::size_t k = 0; k < markers; ++k) {
        // A model's outputs are no trajectories to bridge.
        if (!data.IsPosition(k)) {
            continue;
        }
        for (std::size_t f = 0; f < frames; ++f) {
            recorded[f] = data.IsValid(f, k) ? 1 : 0;
        }
        std::size_t f = 0;
        while (f < frames) {
            if (recorded[f]) {
                ++f;
                continue;
            }
            const std::size_t first = f;  // the gap is [first, end)
            while (f < frames && !recorded[f]) {
                ++f;
            }
            const std::size_t end = f;
            if (first == 0 || end == frames || end - first > maxGap) {
                continue;
            }
            Nodes nodes;
            if (first >= 2 && recorded[first - 2]) {
                nodes.Add(data, first - 2, k);
            }
            nodes.Add(data, first - 1, k);
            nodes.Add(data, end, k);
            if (end + 1 < frames && recorded[end + 1]) {
                nodes.Add(data, end + 1, k);
            }
            for (std::size_t g = first; g < end; ++g) {
                if (SetIfRepresentable(data, g, k, nodes.At(static_cast<double>(g)))) {
                    data.MarkFilled(g, k);
                    ++filled;
                }
            }
        }
    }
    return filled;
}

SolvableFrames FindSolvableFrames(const MarkerView& data, std::span<const std::string_view> names) {
    SolvableFrames result;
    result.solvable.assign(data.FrameCount(), true);
    std::vector<std::size_t> markers;
    for (std::string_view name : names) {
        const std::optional<std::size_t> marker = data.FindMarker(name);
        if (!marker) {
            result.solvable.assign(data.FrameCount(), false);
            return result;
        }
        markers.push_back(*marker);
    }
    for (std::size_t f = 0; f < data.FrameCount(); ++f) {
        for (std::size_t k : markers) {
            Point3d p;
            if (!data.Read(f, k, p) || !IsFinite(p)) {
                result.solvable[f] = false;
                break;
            }
        }
        if (result.solvable[f]) {
            ++result.count;
        }
    }
    return result;
}

SolvableFrames FindSolvableFrames(const MarkerView& data) {
    std::array<std::string_view, kMarkerCount> roles;
    for (int k = 0; k < kMarkerCount; ++k) {
        roles[k] = MarkerName(static_cast<MarkerId>(k));
    }
    return FindSolvableFrames(data, roles);
}

std::size_t MaxGapFrames(double maxGapSeconds, double frameRate, std::size_t frames) {
    const double limit = maxGapSeconds * frameRate;
    if (!(limit >= 1.0)) {  // also NaN, a negative limit or rate, or no frame rate
        return 0;
    }
    // The tolerance keeps 0.25 s at 100 Hz at 25 frames, whatever the product's rounding.
    const double floored = std::floor(limit + 1e-9);
    return floored >= static_cast<double>(frames) ? frames : static_cast<std::size_t>(floored);
}

}  // namespace kinovo
