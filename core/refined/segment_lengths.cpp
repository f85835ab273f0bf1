#include "core/refined/segment_lengths.h"

#include <cmath>
#include <vector>

namespace kinovo::refined {

namespace {

Vector3 ToVector3(const Vec3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

// The median place of a point in a segment's axes, relative to another point of the take.
Vec3 MedianOffset(const SegmentPoses& segment, const Track& from, const Track& to) {
    std::array<std::vector<double>, 3> coordinates;
    for (std::size_t f = 0; f < segment.poses.size(); ++f) {
        if (segment.Has(f) && from.Has(f) && to.Has(f)) {
            const Vec3 q = segment.poses[f].rotation.transpose() * (to.points[f] - from.points[f]);
            for (int axis = 0; axis < 3; ++axis) {
                coordinates[axis].push_back(q[axis]);
            }
        }
    }
    return {Median(coordinates[0]), Median(coordinates[1]), Median(coordinates[2])};
}

// A point fixed in a segment at every frame the segment has.
Track Fixed(const SegmentPoses& segment, const Vec3& local) {
    Track t = Track::Missing(segment.poses.size());
    for (std::size_t f = 0; f < t.points.size(); ++f) {
        if (segment.Has(f)) {
            t.Set(f, segment.poses[f].ToWorld(local));
        }
    }
    return t;
}

}  // namespace

LengthSpread MeasureLength(const Track& a, const Track& b) {
    std::vector<double> distances;
    const std::size_t frames = std::min(a.points.size(), b.points.size());
    for (std::size_t f = 0; f < frames; ++f) {
        if (a.Has(f) && b.Has(f)) {
            distances.push_back((a.points[f] - b.points[f]).norm());
        }
    }
    LengthSpread s;
    s.frames = distances.size();
    if (distances.empty()) {
        return s;
    }
    double sum = 0.0;
    for (double d : distances) {
        sum += d;
    }
    const double mean = sum / static_cast<double>(distances.size());
    double squares = 0.0;
    for (double d : distances) {
        squares += (d - mean) * (d - mean);
    }
    s.sd = std::sqrt(squares / static_cast<double>(distances.size()));
    s.median = Median(distances);
    return s;
}

const char* LimbSegmentName(LimbSegment segment) {
    switch (segment) {
        case kCollarBone:
            return "collar bone";
        case kUpperArm:
            return "upper arm";
        case kForearm:
            return "forearm";
        case kHandSegment:
            return "hand";
        case kThigh:
            return "thigh";
        case kShin:
            return "shin";
        case kFootSegment:
        case kLimbSegmentCount:
            break;
    }
    return "foot";
}

namespace {

// The segments measured from centre to centre on each side, with their share of the stature.
constexpr std::array<std::pair<LimbSegment, double>, 5> kStatureShares = {{
    {kCollarBone, kCollarBonePerStature},
    {kUpperArm, kUpperArmPerStature},
    {kForearm, kForearmPerStature},
    {kThigh, kThighPerStature},
    {kShin, kShinPerStature},
}};

std::string SideSegmentName(std::size_t side, LimbSegment segment) {
    return std::string(side == kLeft ? "left " : "right ") + LimbSegmentName(segment);
}

// The limbs' lengths as measured, then filled where they were not.
struct LimbLengths {
    std::array<std::array<double, kLimbSegmentCount>, 2> length{};
    std::array<std::array<bool, kLimbSegmentCount>, 2> measured{};
};

// The stature the measured segments give, each by its share of it: their median (0 for none).
double StatureFromSegments(const LimbLengths& limbs, const LengthSpread& trunk) {
    std::vector<double> statures;
    for (std::size_t side : kSides) {
        for (const auto& [segment, share] : kStatureShares) {
            if (limbs.measured[side][segment]) {
                statures.push_back(limbs.length[side][segment] / share);
            }
        }
    }
    if (trunk.frames > 0) {
        statures.push_back(trunk.median / kTrunkPerStature);
    }
    return Median(statures);
}

}  // namespace

BodyModel MeasureSegments(const CentreEstimates& c, const SkinMarkers& m,
                          std::optional<double> statureFromFile) {
    BodyModel body;
    // The trunk: root to the base of the neck, split half way down the thorax's axis, or where a
    // set that computes its centres put the joint between the spine's segments.
    const LengthSpread trunk = MeasureLength(c.root, c.neckBase);
    body.chestJoint = c.computedCentres && m.chest.Present()
                          ? MedianOffset(c.thorax, c.neckBase, m.chest)
                          : Vec3(0.0, -0.5 * trunk.median, 0.0);
    const Track chestJoint = Fixed(c.thorax, body.chestJoint);
    body.abdomen = MeasureLength(c.root, chestJoint);
    body.chest = MeasureLength(chestJoint, c.neckBase);

    LimbLengths limbs;
    for (std::size_t side : kSides) {
        const SideCentres& s = c.sides[side];
        const LimbMarkers& l = m.limbs[side];
        auto& spread = body.limbs[side];
        spread[kCollarBone] = MeasureLength(c.neckBase, s.shoulder.centre);
        spread[kUpperArm] = MeasureLength(s.shoulder.centre, s.elbow.centre);
        spread[kForearm] = MeasureLength(s.elbow.centre, s.wrist.centre);
        spread[kHandSegment] = MeasureLength(s.wrist.centre, l.hand);
        spread[kThigh] = MeasureLength(s.hip.centre, s.knee.centre);
        spread[kShin] = MeasureLength(s.knee.centre, s.ankle.centre);
        spread[kFootSegment] = MeasureLength(s.ankle.centre, l.foot);
        for (std::size_t k = 0; k < kLimbSegmentCount; ++k) {
            limbs.length[side][k] = spread[k].median;
            limbs.measured[side][k] = spread[k].frames > 0;
        }
        body.hipOffset[side] = MedianOffset(c.pelvis, c.root, s.hip.centre);
    }

    // What was not measured: from the other side, else from the stature.
    std::array<std::array<LengthSource, kLimbSegmentCount>, 2> sources{};
    bool needStature = trunk.frames == 0;
    for (std::size_t side : kSides) {
        const std::size_t other = side == kLeft ? kRight : kLeft;
        for (const auto& [segment, share] : kStatureShares) {
            if (limbs.measured[side][segment]) {
                continue;
            }
            if (limbs.measured[other][segment]) {
                limbs.length[side][segment] = limbs.length[other][segment];
                sources[side][segment] = LengthSource::otherSide;
            } else {
                sources[side][segment] = LengthSource::stature;
                needStature = true;
            }
        }
    }
    if (needStature) {
        const double fromSegments = StatureFromSegments(limbs, trunk);
        body.statureSource = statureFromFile    ? StatureSource::file
                             : fromSegments > 0 ? StatureSource::segments
                                                : StatureSource::typical;
        body.stature = statureFromFile    ? *statureFromFile
                       : fromSegments > 0 ? fromSegments
                                          : kTypicalStature;
        for (std::size_t side : kSides) {
            for (const auto& [segment, share] : kStatureShares) {
                if (!limbs.measured[side][segment] &&
                    sources[side][segment] == LengthSource::stature) {
                    limbs.length[side][segment] = share * body.stature;
                }
            }
        }
    }

    const double trunkLength = trunk.frames > 0 ? trunk.median : kTrunkPerStature * body.stature;
    if (trunk.frames > 0) {
        body.metrics.abdomenLength = static_cast<float>(body.abdomen.median);
        body.metrics.chestLength = static_cast<float>(body.chest.median);
    } else {
        body.metrics.abdomenLength = static_cast<float>(0.5 * trunkLength);
        body.metrics.chestLength = static_cast<float>(0.5 * trunkLength);
        body.estimated.push_back({"abdomen", LengthSource::stature});
        body.estimated.push_back({"chest", LengthSource::stature});
    }
    if (c.headTop.Present()) {
        body.head = MeasureLength(c.neckBase, c.headTop);
        body.metrics.headLength = static_cast<float>(body.head.median);
    } else {
        body.metrics.headLength = static_cast<float>(kHeadPerTrunk * trunkLength);
        body.estimated.push_back({"head", LengthSource::segmentAbove});
    }

    for (std::size_t side : kSides) {
        const auto& spread = body.limbs[side];
        const auto& length = limbs.length[side];
        const double sign = side == kLeft ? 1.0 : -1.0;
        LimbMetrics& limb = side == kLeft ? body.metrics.left : body.metrics.right;
        limb.shoulderOffset = {static_cast<float>(sign * length[kCollarBone]), 0.0f, 0.0f};
        limb.upperArmLength = static_cast<float>(length[kUpperArm]);
        limb.forearmLength = static_cast<float>(length[kForearm]);
        // The hand's end site stands for the fingertips: twice the way to the knuckle marker.
        limb.handLength = spread[kHandSegment].frames > 0
                              ? 2.0f * static_cast<float>(spread[kHandSegment].median)
                              : static_cast<float>(kHandPerForearm * length[kForearm]);
        limb.hipOffset = ToVector3(body.hipOffset[side]);
        limb.thighLength = static_cast<float>(length[kThigh]);
        limb.shinLength = static_cast<float>(length[kShin]);
        limb.footLength = spread[kFootSegment].frames > 0
                              ? static_cast<float>(spread[kFootSegment].median)
                              : static_cast<float>(kFootPerShin * length[kShin]);
    }
    // The estimated segments in the skeleton's order: each arm, then each leg.
    for (const auto& group : {std::array{kCollarBone, kUpperArm, kForearm, kHandSegment},
                              std::array{kThigh, kShin, kFootSegment, kLimbSegmentCount}}) {
        for (std::size_t side : kSides) {
            for (const LimbSegment segment : group) {
                if (segment == kLimbSegmentCount || limbs.measured[side][segment]) {
                    continue;
                }
                const bool end = segment == kHandSegment || segment == kFootSegment;
                body.estimated.push_back(
                    {SideSegmentName(side, segment),
                     end ? LengthSource::segmentAbove : sources[side][segment]});
            }
        }
    }
    return body;
}

}  // namespace kinovo::refined
