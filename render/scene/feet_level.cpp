#include "render/scene/feet_level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "render/scene/scene_composition.h"

namespace kinovo {

namespace {

constexpr std::array<MarkerId, 6> kFeetRoles = {
    MarkerId::ankle_left,  MarkerId::foot_left,  MarkerId::ankle_left_in,
    MarkerId::ankle_right, MarkerId::foot_right, MarkerId::ankle_right_in,
};

}  // namespace

std::optional<FeetLevel> FeetLevelOf(const LoadedTake& take) {
    const MarkerView& roles = take.roles;
    std::vector<std::size_t> feet;
    for (const MarkerId role : kFeetRoles) {
        if (const std::optional<std::size_t> found = roles.FindMarker(MarkerName(role))) {
            feet.push_back(*found);
        }
    }
    std::vector<float> lowest;
    for (std::size_t f = 0; f < roles.FrameCount() && !feet.empty(); ++f) {
        double low = std::numeric_limits<double>::infinity();
        for (const std::size_t k : feet) {
            Point3d p;
            if (roles.Read(f, k, p) && std::isfinite(p.y)) {
                low = std::min(low, p.y);
            }
        }
        if (std::isfinite(low)) {
            lowest.push_back(static_cast<float>(low));
        }
    }
    if (lowest.empty()) {
        return std::nullopt;
    }
    FeetLevel level;
    level.nearestToFloor = std::numeric_limits<float>::infinity();
    for (const float y : lowest) {
        level.nearestToFloor = std::min(level.nearestToFloor, std::fabs(y));
    }
    const auto rank = static_cast<std::size_t>(kFeetLevelPercentile * (lowest.size() - 1));
    std::nth_element(lowest.begin(), lowest.begin() + rank, lowest.end());
    level.level = lowest[rank];
    return level;
}

bool FloorAtFeetByDefault(const LoadedTake& take, const std::optional<FeetLevel>& feet) {
    return IsCaptureFile(take) && feet && feet->MissesTheFloor();
}

}  // namespace kinovo
