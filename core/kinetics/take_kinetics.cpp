#include "core/kinetics/take_kinetics.h"

#include <array>
#include <optional>

namespace kinovo {

FootLocator TakeFeet(const LoadedTake& take) {
    // The roles a mapping gives are in the view under their names; a mapping may give only some.
    const MarkerView* roles = &take.roles;
    const auto find = [roles](MarkerId id) { return roles->FindMarker(MarkerName(id)); };
    const std::array<std::optional<std::size_t>, 4> markers = {
        find(MarkerId::ankle_left), find(MarkerId::foot_left), find(MarkerId::ankle_right),
        find(MarkerId::foot_right)};
    return [roles, markers](std::size_t frame, GaitSide side, Point3d& foot) {
        if (side == GaitSide::general || frame >= roles->FrameCount()) {
            return false;
        }
        const std::size_t first = side == GaitSide::left ? 0 : 2;
        Point3d sum;
        int seen = 0;
        for (std::size_t i = first; i < first + 2; ++i) {
            Point3d p;
            if (markers[i] && roles->Read(frame, *markers[i], p)) {
                sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
                ++seen;
            }
        }
        if (seen > 0) {
            foot = {sum.x / seen, sum.y / seen, sum.z / seen};
        }
        return seen > 0;
    };
}

TakeKinetics ComputeTakeKinetics(const LoadedTake& take, double threshold) {
    TakeKinetics out;
    if (!take.capture) {
        return out;
    }
    out.reactions = ComputeGroundReactions(*take.capture, threshold);
    out.events = TakeGaitEvents(*take.capture, out.reactions, TakeFeet(take));
    return out;
}

}  // namespace kinovo
