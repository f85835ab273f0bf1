#include "render/scene/force_plate_lines.h"

#include <algorithm>
#include <cmath>

namespace kinovo {

namespace {

constexpr float kMetresPerCentimetre = 0.01f;

Vector3 ToScene(const Point3d& p) {
    return {static_cast<float>(p.x) * kMetresPerCentimetre,
            static_cast<float>(p.y) * kMetresPerCentimetre,
            static_cast<float>(p.z) * kMetresPerCentimetre};
}

Vector3 Sub(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Add(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 Scale(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vector3& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

void AddLine(std::vector<LineVertex>& lines, const Vector3& from, const Vector3& to,
             std::uint32_t color) {
    lines.push_back({from, color});
    lines.push_back({to, color});
}

// Two unit vectors across the direction d (unit).
void Across(const Vector3& d, Vector3& u, Vector3& v) {
    const Vector3 other = std::fabs(d.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    u = Cross(d, other);
    u = Scale(u, 1.0f / Length(u));
    v = Cross(d, u);
}

void AddArrow(std::vector<LineVertex>& lines, const Vector3& from, const Vector3& to) {
    const Vector3 along = Sub(to, from);
    const float length = Length(along);
    if (!(length > 1e-4f)) {
        return;
    }
    const Vector3 d = Scale(along, 1.0f / length);
    Vector3 u;
    Vector3 v;
    Across(d, u, v);
    AddLine(lines, from, to, kForceArrowColor);
    for (const Vector3& side : {u, v, Scale(u, -1.0f), Scale(v, -1.0f)}) {
        const Vector3 offset = Scale(side, kArrowShaftRadius);
        AddLine(lines, Add(from, offset), Add(to, offset), kForceArrowColor);
    }
    const float head = std::min(kArrowHeadShare * length, kArrowHeadLongest);
    const Vector3 base = Sub(to, Scale(d, head));
    for (const Vector3& side : {u, v, Scale(u, -1.0f), Scale(v, -1.0f)}) {
        AddLine(lines, to, Add(base, Scale(side, 0.4f * head)), kForceArrowColor);
    }
}

}  // namespace

std::vector<LineVertex> PlateOutlineLines(const Capture& capture) {
    std::vector<LineVertex> lines;
    for (const ForcePlatform& plate : capture.forcePlatforms.plates) {
        for (std::size_t i = 0; i < 4; ++i) {
            AddLine(lines, ToScene(capture.room.Apply(plate.corners[i])),
                    ToScene(capture.room.Apply(plate.corners[(i + 1) % 4])), kPlateOutlineColor);
        }
    }
    return lines;
}

std::vector<LineVertex> ForceArrowLines(const Capture& capture, const GroundReactions& reactions,
                                        std::uint32_t frame, float forceScale) {
    std::vector<LineVertex> lines;
    // The force as a displacement of the room: forceScale mm per newton, in the room's unit.
    const double roomUnitsPerNewton =
        static_cast<double>(forceScale) * 0.001 / reactions.metresPerUnit;
    for (std::size_t p = 0; p < reactions.plates.size(); ++p) {
        const std::optional<FrameReaction> r = ReactionAtFrame(reactions, p, frame);
        if (!r || !r->hasCentre) {
            continue;
        }
        const RoomPoint tip = {r->centre.x + r->force.x * roomUnitsPerNewton,
                               r->centre.y + r->force.y * roomUnitsPerNewton,
                               r->centre.z + r->force.z * roomUnitsPerNewton};
        AddArrow(lines, ToScene(capture.room.Apply(r->centre)), ToScene(capture.room.Apply(tip)));
    }
    return lines;
}

}  // namespace kinovo
