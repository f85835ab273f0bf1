#include "core/refined/trunk_segments.h"

#include <vector>

namespace kinovo::refined {

namespace {

// A head-top marker stands at least this many head breadths above the temples.
constexpr double kHeadTopAboveTemples = 0.3;

// The midpoint of a and b at frame f, or nothing.
std::optional<Vec3> Mid(const Track& a, const Track& b, std::size_t f) {
    if (!a.Has(f) || !b.Has(f)) {
        return std::nullopt;
    }
    return 0.5 * (a.points[f] + b.points[f]);
}

std::optional<Vec3> At(const Track& t, std::size_t f) {
    if (!t.Has(f)) {
        return std::nullopt;
    }
    return t.points[f];
}

// The first point of the candidates the frame has.
std::optional<Vec3> First(std::initializer_list<std::optional<Vec3>> candidates) {
    for (const std::optional<Vec3>& c : candidates) {
        if (c) {
            return c;
        }
    }
    return std::nullopt;
}

std::optional<RigidPose> Pose(const std::optional<Mat3>& axes, const std::optional<Vec3>& origin) {
    if (!axes || !origin) {
        return std::nullopt;
    }
    return RigidPose{*axes, *origin};
}

// The thorax of a set without chest markers: across from the right to the left acromion, back
// from the notch to C7, origin between the two.
SegmentPoses FitThoraxByTheAcromions(const SkinMarkers& m) {
    const Track& left = m.limbs[kLeft].acromion;
    const Track& right = m.limbs[kRight].acromion;
    const auto define = [&m, &left, &right](std::size_t f) -> std::optional<RigidPose> {
        const std::optional<Vec3> base = Mid(m.collar, m.neck, f);
        if (!base || !left.Has(f) || !right.Has(f)) {
            return std::nullopt;
        }
        return Pose(
            AxesFrom(left.points[f] - right.points[f], 0, m.neck.points[f] - m.collar.points[f], 2),
            base);
    };
    const std::vector<const Track*> tracks = PresentTracks({&m.collar, &m.neck, &left, &right});
    return FitSegment(tracks, define, m.frames);
}

// The pelvis of a set of joint positions alone: across from the right to the left hip, up toward
// the lowest joint of the spine the set gives (the root, else the chest joint, else the base of
// the neck), origin between the hips.
SegmentPoses FitPelvisByTheJoints(const SkinMarkers& m) {
    const Track& left = m.limbs[kLeft].hip;
    const Track& right = m.limbs[kRight].hip;
    const Track& up = m.root.Present() ? m.root : m.chest.Present() ? m.chest : m.neck;
    const auto define = [&left, &right, &up](std::size_t f) -> std::optional<RigidPose> {
        const std::optional<Vec3> hips = Mid(left, right, f);
        if (!hips || !up.Has(f)) {
            return std::nullopt;
        }
        return Pose(AxesFrom(left.points[f] - right.points[f], 0, up.points[f] - *hips, 1), hips);
    };
    const std::vector<const Track*> tracks = PresentTracks({&left, &right, &up});
    return FitSegment(tracks, define, m.frames);
}

// The thorax of a set of joint positions alone: up from the joint in the middle of the spine
// (else from the root) to the base of the neck, across from the right to the left shoulder.
SegmentPoses FitThoraxByTheJoints(const SkinMarkers& m) {
    const Track& left = m.limbs[kLeft].acromion;
    const Track& right = m.limbs[kRight].acromion;
    const Track& low = m.chest.Present() ? m.chest : m.root;
    const auto define = [&m, &left, &right, &low](std::size_t f) -> std::optional<RigidPose> {
        const std::optional<Vec3> base = Mid(m.collar, m.neck, f);
        if (!base || !low.Has(f) || !left.Has(f) || !right.Has(f)) {
            return std::nullopt;
        }
        return Pose(AxesFrom(*base - low.points[f], 1, left.points[f] - right.points[f], 0),
                    m.collar.points[f]);
    };
    const std::vector<const Track*> tracks =
        PresentTracks({&m.collar, &m.neck, &m.chest, &left, &right});
    return FitSegment(tracks, define, m.frames);
}

}  // namespace

SegmentPoses FitPelvis(const SkinMarkers& m, bool computedCentres) {
    const auto define = [&m](std::size_t f) -> std::optional<RigidPose> {
        const auto difference = [f](const Track& a, const Track& b) -> std::optional<Vec3> {
            if (!a.Has(f) || !b.Has(f)) {
                return std::nullopt;
            }
            return a.points[f] - b.points[f];
        };
        const std::optional<Vec3> left =
            First({difference(m.waistSide[kLeft], m.waistSide[kRight]),
                   difference(m.waistBack[kLeft], m.waistBack[kRight])});
        const std::optional<Vec3> front =
            First({At(m.waistCenter, f), Mid(m.waistSide[kLeft], m.waistSide[kRight], f)});
        const std::optional<Vec3> back =
            First({Mid(m.waistBack[kLeft], m.waistBack[kRight], f), At(m.sacrum, f)});
        if (!left || !front || !back) {
            return std::nullopt;
        }
        return Pose(AxesFrom(*left, 0, *back - *front, 2),
                    First({Mid(m.waistSide[kLeft], m.waistSide[kRight], f), At(m.waistCenter, f)}));
    };
    std::vector<const Track*> tracks =
        PresentTracks({&m.waistCenter, &m.waistSide[kLeft], &m.waistSide[kRight],
                       &m.waistBack[kLeft], &m.waistBack[kRight], &m.sacrum, &m.root});
    if (computedCentres) {
        for (const Track* hip : PresentTracks({&m.limbs[kLeft].hip, &m.limbs[kRight].hip})) {
            tracks.push_back(hip);
        }
    }
    SegmentPoses pelvis = FitSegment(tracks, define, m.frames);
    if (pelvis.Present() || !computedCentres) {
        return pelvis;
    }
    return FitPelvisByTheJoints(m);
}

SegmentPoses FitThorax(const SkinMarkers& m, bool computedCentres) {
    const auto define = [&m, computedCentres](std::size_t f) -> std::optional<RigidPose> {
        const std::optional<Vec3> base = Mid(m.collar, m.neck, f);
        const std::optional<Vec3> low = First({Mid(m.chestFront, m.chestBack, f), At(m.chest, f)});
        if (!base || !low) {
            return std::nullopt;
        }
        // Backward from the sternum to the spine; between C7 and the notch where the set has no
        // chest markers (a computed neck point rides on the neck, above the notch, so it comes
        // second).
        const Vec3 back = m.chestFront.Has(f) && m.chestBack.Has(f)
                              ? Vec3(m.chestBack.points[f] - m.chestFront.points[f])
                              : Vec3(m.neck.points[f] - m.collar.points[f]);
        return Pose(AxesFrom(*base - *low, 1, back, 2),
                    computedCentres ? m.collar.points[f] : *base);
    };
    const std::vector<const Track*> tracks =
        PresentTracks({&m.collar, &m.neck, &m.chest, &m.chestFront, &m.chestBack, &m.neckBack});
    SegmentPoses thorax = FitSegment(tracks, define, m.frames);
    if (thorax.Present()) {
        return thorax;
    }
    return computedCentres ? FitThoraxByTheJoints(m) : FitThoraxByTheAcromions(m);
}

SegmentPoses FitHead(const SkinMarkers& m) {
    const auto define = [&m](std::size_t f) -> std::optional<RigidPose> {
        const std::optional<Vec3> centre = Mid(m.headLeft, m.headRight, f);
        if (!centre) {
            return std::nullopt;
        }
        const Vec3 left = m.headLeft.points[f] - m.headRight.points[f];
        if (m.head.Has(f)) {
            // A head marker on top of the head stands well above the temples; one at the head's
            // centre (a computed one) does not, and the head's axis then runs up from the base
            // of the neck.
            const Vec3 up = m.head.points[f] - *centre;
            if (up.norm() >= kHeadTopAboveTemples * left.norm()) {
                return Pose(AxesFrom(up, 1, left, 0), centre);
            }
            if (m.collar.Has(f)) {
                return Pose(AxesFrom(m.head.points[f] - m.collar.points[f], 1, left, 0), centre);
            }
        }
        if (m.headFront.Has(f) && m.headBack.Has(f)) {
            return Pose(AxesFrom(left, 0, m.headBack.points[f] - m.headFront.points[f], 2), centre);
        }
        return std::nullopt;
    };
    const std::vector<const Track*> tracks =
        PresentTracks({&m.head, &m.headLeft, &m.headRight, &m.headFront, &m.headBack});
    return FitSegment(tracks, define, m.frames);
}

}  // namespace kinovo::refined
