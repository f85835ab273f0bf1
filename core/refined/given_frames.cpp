#include "core/refined/given_frames.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "core/capture/marker_view.h"

namespace kinovo::refined {

namespace {

enum class GivenSegment { pelvis, thorax, head, thigh, shank, foot, toes, upperArm, forearm, hand };

// -1 for a segment on the midline, else the side (kLeft, kRight).
struct SegmentName {
    std::string_view name;
    GivenSegment segment;
    int side;
};

// Theia3D's ROTATION labels. The clavicles and the neck are left out: the skeleton's collar runs
// to the shoulder joint and its neck is part of the chest.
constexpr SegmentName kTheiaSegments[] = {
    {"pelvis_4X4", GivenSegment::pelvis, -1},       {"torso_4X4", GivenSegment::thorax, -1},
    {"head_4X4", GivenSegment::head, -1},           {"l_thigh_4X4", GivenSegment::thigh, kLeft},
    {"l_shank_4X4", GivenSegment::shank, kLeft},    {"l_foot_4X4", GivenSegment::foot, kLeft},
    {"l_toes_4X4", GivenSegment::toes, kLeft},      {"l_uarm_4X4", GivenSegment::upperArm, kLeft},
    {"l_larm_4X4", GivenSegment::forearm, kLeft},   {"l_hand_4X4", GivenSegment::hand, kLeft},
    {"r_thigh_4X4", GivenSegment::thigh, kRight},   {"r_shank_4X4", GivenSegment::shank, kRight},
    {"r_foot_4X4", GivenSegment::foot, kRight},     {"r_toes_4X4", GivenSegment::toes, kRight},
    {"r_uarm_4X4", GivenSegment::upperArm, kRight}, {"r_larm_4X4", GivenSegment::forearm, kRight},
    {"r_hand_4X4", GivenSegment::hand, kRight},
};

// Plug-in Gait's bones whose frames are read: the code after the side letter, O, A and P after it.
constexpr SegmentName kPlugInGaitBones[] = {
    {"PEL", GivenSegment::pelvis, -1},      {"HED", GivenSegment::head, -1},
    {"LFE", GivenSegment::thigh, kLeft},    {"RFE", GivenSegment::thigh, kRight},
    {"LTI", GivenSegment::shank, kLeft},    {"RTI", GivenSegment::shank, kRight},
    {"LHU", GivenSegment::upperArm, kLeft}, {"RHU", GivenSegment::upperArm, kRight},
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

Vec3 ToMarkerSpace(const RoomToMarkerSpace& room, const std::array<float, 3>& p) {
    const Point3d q = room.Apply({p[0], p[1], p[2]});
    return {q.x, q.y, q.z};
}

// The slot of a given segment's poses and of the joint at its origin, where it has one there.
struct Slots {
    SegmentPoses* poses = nullptr;
    Track* originJoint = nullptr;
};

Slots SlotsOf(GivenFrames& g, GivenSegment segment, int side) {
    GivenLimb* limb = side >= 0 ? &g.limbs[static_cast<std::size_t>(side)] : nullptr;
    switch (segment) {
        case GivenSegment::pelvis:
            return {&g.pelvis, nullptr};
        case GivenSegment::thorax:
            return {&g.thorax, &g.neckBase};
        case GivenSegment::head:
            return {&g.head, nullptr};
        case GivenSegment::thigh:
            return {&limb->thigh, &limb->hip};
        case GivenSegment::shank:
            return {&limb->shank, &limb->knee};
        case GivenSegment::foot:
            return {nullptr, &limb->ankle};
        case GivenSegment::toes:
            return {nullptr, &limb->toe};
        case GivenSegment::upperArm:
            return {&limb->upperArm, &limb->shoulder};
        case GivenSegment::forearm:
            return {nullptr, &limb->elbow};
        case GivenSegment::hand:
            break;
    }
    return {nullptr, &limb->wrist};
}

// A ROTATION group's poses: each segment's axes turned into marker space and into the
// skeleton's (up the segment, backward), its origin the joint at its proximal end.
void ReadRotations(const Capture& capture, std::size_t frames, GivenFrames& g) {
    const SegmentRotations& rotations = capture.rotations;
    // Rotation frames per point frame (the group's RATIO); each point frame takes its first.
    const std::size_t ratio = frames > 0 ? std::max<std::size_t>(rotations.frames / frames, 1) : 1;
    for (std::size_t k = 0; k < rotations.SegmentCount(); ++k) {
        const SegmentName* named = nullptr;
        for (const SegmentName& n : kTheiaSegments) {
            if (SameName(n.name, rotations.labels[k])) {
                named = &n;
            }
        }
        if (named == nullptr) {
            continue;
        }
        const Slots slots = SlotsOf(g, named->segment, named->side);
        SegmentPoses poses;
        poses.poses.assign(frames, RigidPose{});
        poses.valid.assign(frames, 0);
        Track origin = Track::Missing(frames);
        for (std::size_t f = 0; f < frames && f * ratio < rotations.frames; ++f) {
            if (!rotations.Has(f * ratio, k)) {
                continue;
            }
            const SegmentPose& pose = rotations.Pose(f * ratio, k);
            const Vec3 at = ToMarkerSpace(capture.room, pose.origin);
            const Vec3 forward = ToMarkerSpace(capture.room, pose.axes[1]);
            const Vec3 up = ToMarkerSpace(capture.room, pose.axes[2]);
            const std::optional<Mat3> axes = AxesFrom(up, 1, -forward, 2);
            if (!axes) {
                continue;
            }
            poses.poses[f] = {*axes, at};
            poses.valid[f] = 1;
            origin.Set(f, at);
        }
        if (slots.poses != nullptr && poses.ValidCount() > 0) {
            *slots.poses = std::move(poses);
        }
        if (slots.originJoint != nullptr && origin.ValidCount() > 0) {
            *slots.originJoint = std::move(origin);
        }
    }
}

Track ReadPoint(const MarkerView& points, const std::string& name) {
    const std::optional<std::size_t> k = points.FindMarker(name);
    if (!k) {
        return {};
    }
    Track t = Track::Missing(points.FrameCount());
    for (std::size_t f = 0; f < points.FrameCount(); ++f) {
        Point3d p;
        if (points.Read(f, *k, p) && std::isfinite(p.x) && std::isfinite(p.y) &&
            std::isfinite(p.z)) {
            t.Set(f, {p.x, p.y, p.z});
        }
    }
    return t;
}

// Plug-in Gait's bones: each frame's axes up from the origin to the proximal point and back from
// the anterior one. Only the frames: the joints come through the marker-set mapping.
void ReadBones(const Capture& capture, std::string_view prefix, GivenFrames& g) {
    const MarkerView points(capture.points);
    for (const SegmentName& bone : kPlugInGaitBones) {
        const std::string stem = std::string(prefix) + std::string(bone.name);
        const Track origin = ReadPoint(points, stem + "O");
        const Track anterior = ReadPoint(points, stem + "A");
        const Track proximal = ReadPoint(points, stem + "P");
        if (!origin.Present() || !anterior.Present() || !proximal.Present()) {
            continue;
        }
        SegmentPoses poses;
        poses.poses.assign(origin.points.size(), RigidPose{});
        poses.valid.assign(origin.points.size(), 0);
        for (std::size_t f = 0; f < origin.points.size(); ++f) {
            if (!origin.Has(f) || !anterior.Has(f) || !proximal.Has(f)) {
                continue;
            }
            const Vec3 o = origin.points[f];
            if (const std::optional<Mat3> axes =
                    AxesFrom(proximal.points[f] - o, 1, o - anterior.points[f], 2)) {
                poses.poses[f] = {*axes, o};
                poses.valid[f] = 1;
            }
        }
        const Slots slots = SlotsOf(g, bone.segment, bone.side);
        if (slots.poses != nullptr && poses.ValidCount() > 0) {
            *slots.poses = std::move(poses);
        }
    }
}

}  // namespace

GivenFrames ReadGivenFrames(const Capture& capture, std::string_view prefix) {
    GivenFrames g;
    ReadBones(capture, prefix, g);
    if (GivesSegmentPoses(capture)) {
        ReadRotations(capture, capture.points.FrameCount(), g);
    }
    return g;
}

bool GivesSegmentPoses(const Capture& capture) {
    for (const std::string& label : capture.rotations.labels) {
        for (const SegmentName& n : kTheiaSegments) {
            if (n.segment == GivenSegment::pelvis && SameName(n.name, label)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace kinovo::refined
