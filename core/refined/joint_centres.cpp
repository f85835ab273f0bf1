#include "core/refined/joint_centres.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/refined/functional_fits.h"
#include "core/refined/trunk_segments.h"

namespace kinovo::refined {

namespace {

// A joint's width as a fraction of its proximal segment's length (from the proximal centre to the
// lateral marker), where the file does not give the width: typical adult proportions.
constexpr double kKneeWidthPerThigh = 0.25;
constexpr double kAnkleWidthPerShank = 0.17;
constexpr double kElbowWidthPerUpperArm = 0.25;
constexpr double kWristWidthPerForearm = 0.20;
// Below the acromion marker, as a fraction of the distance from it to the elbow, where the file
// does not give the shoulder's offset.
constexpr double kShoulderDropPerArm = 0.17;
// The hip regression on the pelvis's width W (between the anterior spines, here the waist_side
// markers) and depth D (from between them to between the posterior spines), in cm:
// lateral 0.33 W + 0.73, down 0.30 W + 1.09, back 0.24 D + 0.99 (Harrington and colleagues, 2007).
constexpr double kHipLateralPerWidth = 0.33;
constexpr double kHipLateralOffset = 0.73;
constexpr double kHipDownPerWidth = 0.30;
constexpr double kHipDownOffset = 1.09;
constexpr double kHipBackPerDepth = 0.24;
constexpr double kHipBackOffset = 0.99;
// Plausible spheres (cm): a knee swings 25 to 70 cm from the hip, an elbow 15 to 60 cm from the
// acromion; a fit that leaves more than the residual below is no sphere.
constexpr double kShortestThigh = 25.0;
constexpr double kLongestThigh = 70.0;
constexpr double kShortestUpperArm = 15.0;
constexpr double kLongestUpperArm = 60.0;
constexpr double kLargestSphereRms = 2.0;
// A plain marker this far (cm) from the lateral one at some frame is another marker.
constexpr double kDistinctMarkers = 0.5;
// Rounds of finding a hinge's axis again from the plane of the centres instead of the markers.
constexpr int kRefinements = 2;
// Without a head-top marker the top is this many head breadths above the temples.
constexpr double kHeadTopPerBreadth = 0.7;

// The side as in marker names ("knee_left").
const char* SideName(std::size_t side) {
    return side == kLeft ? "left" : "right";
}

// The side as a word of a message, which a translation translates.
Message SideWord(std::size_t side) {
    return MakeMessage(side == kLeft ? MessageId::wordLeft : MessageId::wordRight);
}

Track Midpoints(const Track& a, const Track& b) {
    Track t = Track::Missing(a.points.size());
    for (std::size_t f = 0; f < t.points.size(); ++f) {
        if (a.Has(f) && b.Has(f)) {
            t.Set(f, 0.5 * (a.points[f] + b.points[f]));
        }
    }
    return t;
}

// Unit vectors from a toward b.
Track Directions(const Track& a, const Track& b) {
    Track t = Track::Missing(a.points.size());
    for (std::size_t f = 0; f < t.points.size(); ++f) {
        if (a.Has(f) && b.Has(f)) {
            const Vec3 d = b.points[f] - a.points[f];
            if (d.norm() > 0.0) {
                t.Set(f, d.normalized());
            }
        }
    }
    return t;
}

double MedianDistance(const Track& a, const Track& b) {
    std::vector<double> distances;
    for (std::size_t f = 0; f < a.points.size(); ++f) {
        if (a.Has(f) && b.Has(f)) {
            distances.push_back((a.points[f] - b.points[f]).norm());
        }
    }
    return Median(distances);
}

// A point fixed in the segment, at every frame the segment has.
Track FixedPoint(const SegmentPoses& segment, const Vec3& local) {
    Track t = Track::Missing(segment.poses.size());
    for (std::size_t f = 0; f < t.points.size(); ++f) {
        if (segment.Has(f)) {
            t.Set(f, segment.poses[f].ToWorld(local));
        }
    }
    return t;
}

// A plain hinge marker that is not the lateral one: the set's computed centre (one without any
// lateral marker beside it was read as a centre for being computed by a model).
bool IsComputedHinge(const Track& plain, const Track& lateral) {
    if (!plain.Present()) {
        return false;
    }
    if (!lateral.Present()) {
        return true;
    }
    for (std::size_t f = 0; f < plain.points.size(); ++f) {
        if (plain.Has(f) && lateral.Has(f) &&
            (plain.points[f] - lateral.points[f]).norm() > kDistinctMarkers) {
            return true;
        }
    }
    return false;
}

JointCentre ComputedCentre(const Track& centre) {
    JointCentre j;
    j.rule = CentreRule::computedMarker;
    j.centre = centre;
    return j;
}

JointCentre GivenCentre(const Track& centre) {
    JointCentre j;
    j.rule = CentreRule::givenFrame;
    j.centre = centre;
    return j;
}

// A segment frame's axis toward the subject's side: its x (the subject's left) on the left, the
// opposite on the right.
Track LateralAxis(const SegmentPoses& frame, std::size_t side) {
    Track t = Track::Missing(frame.poses.size());
    const double sign = side == kLeft ? 1.0 : -1.0;
    for (std::size_t f = 0; f < t.points.size(); ++f) {
        if (frame.Has(f)) {
            t.Set(f, sign * frame.poses[f].rotation.col(0));
        }
    }
    return t;
}

// A computed hinge centre, its lateral direction from the marker pair or the lateral marker.
JointCentre ComputedHinge(const Track& centre, const Track& lateral, const Track& medial) {
    JointCentre j = ComputedCentre(centre);
    j.lateral = medial.Present() ? Directions(medial, lateral) : Directions(centre, lateral);
    return j;
}

std::vector<PointGroup> NonEmpty(std::vector<PointGroup> groups) {
    std::erase_if(groups, [](const PointGroup& g) { return g.empty(); });
    return groups;
}

JointCentre PairCentre(const Track& lateral, const Track& medial) {
    JointCentre j;
    j.rule = CentreRule::markerPair;
    j.centre = Midpoints(lateral, medial);
    j.lateral = Directions(medial, lateral);
    return j;
}

// What a hinge whose medial marker is missing needs: the tracks fixed in the segment above it
// (three or more make a segment, in whose axes the flexion axis stays put), the centre above it
// and a point below it (the centre below, once known).
struct HingeSetting {
    const Track& lateral;
    std::vector<const Track*> above;
    const Track& proximal;
    const Track& distal;
    // Whether the normal (proximal - joint) x (distal - joint) points medially. The joints bend
    // one way only (the ankle keeps the foot forward of the shank), so it is a matter of anatomy
    // and side: in marker space's numbers it points to the subject's left at a flexed knee and
    // to the right at a flexed elbow or wrist and at the ankle.
    bool medialAlongNormal = true;
};

// The flexion axis at every frame: fixed in the axes of the segment above where that segment is
// known (the functional axis of the take), else each frame's own bend plane, frames too straight
// to have one taking the nearest frame's.
Track FlexionAxes(const HingeSetting& s, const Track& joint, const SegmentPoses& above) {
    const std::size_t frames = joint.points.size();
    Track axes = Track::Missing(frames);
    if (above.Present()) {
        if (const std::optional<Vec3> local = FitFlexionAxis(above, s.proximal, joint, s.distal)) {
            for (std::size_t f = 0; f < frames; ++f) {
                if (above.Has(f)) {
                    axes.Set(f, above.poses[f].rotation * *local);
                }
            }
        }
        return axes;
    }
    std::vector<std::ptrdiff_t> planar;
    for (std::size_t f = 0; f < frames; ++f) {
        const std::optional<Vec3> n = BendNormal(s.proximal, joint, s.distal, f);
        if (n && n->norm() >= kLeastBendSine) {
            axes.Set(f, n->normalized());
            planar.push_back(static_cast<std::ptrdiff_t>(f));
        }
    }
    if (planar.empty()) {
        return axes;
    }
    Track filled = axes;
    std::size_t next = 0;  // the first planar frame at or after f
    for (std::size_t f = 0; f < frames; ++f) {
        while (next < planar.size() && planar[next] < static_cast<std::ptrdiff_t>(f)) {
            ++next;
        }
        if (axes.Has(f)) {
            continue;
        }
        const auto at = static_cast<std::ptrdiff_t>(f);
        const bool after = next < planar.size();
        const bool before = next > 0;
        const std::ptrdiff_t nearest =
            !before || (after && planar[next] - at < at - planar[next - 1]) ? planar[next]
                                                                            : planar[next - 1];
        filled.Set(f, axes.points[static_cast<std::size_t>(nearest)]);
    }
    return filled;
}

// A hinge whose centre the file gives without a marker beside it (joint positions alone): its
// lateral direction is across the plane of the centres above and below, each frame's own, frames
// too straight to have one taking the nearest frame's. The limbs bend one way, so the plane's
// normal keeps its side of the joint.
JointCentre CentreOnlyHinge(const Track& centre, const Track& proximal, const Track& distal,
                            bool medialAlongNormal) {
    JointCentre j = ComputedCentre(centre);
    const HingeSetting plane{centre, {}, proximal, distal, medialAlongNormal};
    const Track axes = FlexionAxes(plane, centre, SegmentPoses{});
    j.lateral = Track::Missing(centre.points.size());
    for (std::size_t f = 0; f < axes.points.size(); ++f) {
        if (axes.Has(f)) {
            j.lateral.Set(f, medialAlongNormal ? Vec3(-axes.points[f]) : axes.points[f]);
        }
    }
    return j;
}

// How far the limb bends over the take (degrees between the 2nd and 98th percentiles).
double BendRange(const HingeSetting& s, const Track& joint) {
    std::vector<double> bends;
    for (std::size_t f = 0; f < joint.points.size(); ++f) {
        if (joint.Has(f) && s.proximal.Has(f) && s.distal.Has(f)) {
            const Vec3 up = joint.points[f] - s.proximal.points[f];
            const Vec3 down = s.distal.points[f] - joint.points[f];
            bends.push_back(std::atan2(up.cross(down).norm(), up.dot(down)));
        }
    }
    return AngleRangeDegrees(std::move(bends));
}

// The centre inward of the lateral marker along the flexion axis. With previous (an estimate of
// the centre) the bend is measured at it rather than at the marker, which sits off the joint.
Result<JointCentre> LateralCentre(MessageId joint, std::size_t side, const HingeSetting& s,
                                  double inset, bool widthFromFile,
                                  const Track* previous = nullptr) {
    const std::size_t frames = s.lateral.points.size();
    const SegmentPoses above = s.above.size() >= 3
                                   ? FitSegment(s.above, TechnicalDefinition(s.above), frames)
                                   : SegmentPoses{};
    const Track& hinge = previous != nullptr ? *previous : s.lateral;
    const Track axes = FlexionAxes(s, hinge, above);
    if (axes.ValidCount() == 0) {
        return Status::Failure(MessageId::refinedLateralOnly, SideWord(side), MakeMessage(joint));
    }
    JointCentre j;
    j.rule = above.Present() ? CentreRule::lateralAndAxis : CentreRule::lateralAndPlane;
    j.inset = inset;
    j.widthFromFile = widthFromFile;
    j.primaryRange = BendRange(s, hinge);
    // The axis's sign: the bend's normal points the same way at every bent frame.
    double normalSide = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
        if (axes.Has(f)) {
            if (const std::optional<Vec3> n = BendNormal(s.proximal, hinge, s.distal, f)) {
                normalSide += axes.points[f].dot(*n);
            }
        }
    }
    const double sign = (normalSide < 0.0 ? -1.0 : 1.0) * (s.medialAlongNormal ? 1.0 : -1.0);
    j.centre = Track::Missing(frames);
    j.lateral = Track::Missing(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        if (axes.Has(f) && s.lateral.Has(f)) {
            const Vec3 inward = sign * axes.points[f];
            j.centre.Set(f, s.lateral.points[f] + inset * inward);
            j.lateral.Set(f, -inward);
        }
    }
    return j;
}

// Half the joint's width plus the marker's radius: how far inward of the lateral marker the
// centre lies.
double Inset(const std::optional<double>& fileWidth, double proportion, double segmentLength,
             double markerDiameter) {
    const double width = fileWidth ? *fileWidth : proportion * segmentLength;
    return 0.5 * (width + markerDiameter);
}

// The centre of a sphere the groups describe, when the motion spreads enough to trust it.
std::optional<SphereFit> TrustedSphere(const std::vector<PointGroup>& groups, double minimumRange,
                                       double shortest, double longest, SphereFit& tried) {
    const std::optional<SphereFit> fit = FitSphere(groups);
    if (!fit) {
        return std::nullopt;
    }
    tried = *fit;
    if (fit->secondaryRange < minimumRange || fit->rms > kLargestSphereRms ||
        fit->radii.front() < shortest || fit->radii.front() > longest) {
        return std::nullopt;
    }
    return fit;
}

Result<JointCentre> HipCentre(const SkinMarkers& m, const SegmentPoses& pelvis, std::size_t side,
                              const Track& knee) {
    JointCentre j;
    SphereFit tried;
    const std::optional<SphereFit> fit =
        TrustedSphere(NonEmpty(PointsInSegment(pelvis, std::vector<const Track*>{&knee})),
                      kMinimumHipRange, kShortestThigh, kLongestThigh, tried);
    j.primaryRange = tried.primaryRange;
    j.secondaryRange = tried.secondaryRange;
    if (fit) {
        j.rule = CentreRule::functional;
        j.centre = FixedPoint(pelvis, fit->centre);
        return j;
    }
    const Track& sideL = m.waistSide[kLeft];
    const Track& sideR = m.waistSide[kRight];
    const bool spines = m.waistBack[kLeft].Present() && m.waistBack[kRight].Present();
    if (!sideL.Present() || !sideR.Present() || (!spines && !m.sacrum.Present())) {
        return Status::Failure(MessageId::refinedHipRegression, SideWord(side));
    }
    const double width = MedianDistance(sideL, sideR);
    // The sacrum lies midway between the posterior spines, where their midpoint would be.
    const double depth =
        MedianDistance(Midpoints(sideL, sideR),
                       spines ? Midpoints(m.waistBack[kLeft], m.waistBack[kRight]) : m.sacrum);
    const double lateral = kHipLateralPerWidth * width + kHipLateralOffset;
    const Vec3 local(side == kLeft ? lateral : -lateral,
                     -(kHipDownPerWidth * width + kHipDownOffset),
                     kHipBackPerDepth * depth + kHipBackOffset);
    j.rule = CentreRule::regression;
    j.centre = FixedPoint(pelvis, local);
    return j;
}

Result<JointCentre> ShoulderCentre(const SegmentPoses& thorax, const LimbMarkers& limb,
                                   const SubjectMeasures& subject, std::size_t side,
                                   const Track& elbow, double markerDiameter) {
    const Track& acromion = limb.acromion;
    if (!acromion.Present()) {
        return Status::Failure(MessageId::refinedNoAcromion, SideWord(side));
    }
    JointCentre j;
    SphereFit tried;
    // The girdle carries the shoulder with the acromion: seen from the acromion (in the thorax's
    // axes), the elbow swings about a centre that stays put as the girdle rises and falls.
    const std::optional<SphereFit> fit = TrustedSphere(
        NonEmpty(PointsRelativeTo(thorax, acromion, std::vector<const Track*>{&elbow})),
        kMinimumShoulderRange, kShortestUpperArm, kLongestUpperArm, tried);
    j.primaryRange = tried.primaryRange;
    j.secondaryRange = tried.secondaryRange;
    const std::size_t frames = acromion.points.size();
    j.centre = Track::Missing(frames);
    if (fit) {
        j.rule = CentreRule::functional;
        for (std::size_t f = 0; f < frames; ++f) {
            if (thorax.Has(f) && acromion.Has(f)) {
                j.centre.Set(f, acromion.points[f] + thorax.poses[f].rotation * fit->centre);
            }
        }
        return j;
    }
    j.rule = CentreRule::belowAcromion;
    j.widthFromFile = subject.shoulderOffset[side].has_value();
    j.inset = subject.shoulderOffset[side] ? *subject.shoulderOffset[side] + 0.5 * markerDiameter
                                           : kShoulderDropPerArm * MedianDistance(acromion, elbow);
    for (std::size_t f = 0; f < frames; ++f) {
        if (thorax.Has(f) && acromion.Has(f)) {
            j.centre.Set(f, acromion.points[f] - j.inset * thorax.poses[f].rotation.col(1));
        }
    }
    return j;
}

// Wrist markers on a bar across the back of the wrist: the centre lies toward the palm from the
// bar's middle, across the bar and the forearm (its direction taken toward the elbow's marker,
// which is all the way the palm's direction needs).
JointCentre WristBarCentre(const Track& radial, const Track& ulnar, const Track& elbow,
                           std::size_t side, double inset) {
    JointCentre j = PairCentre(radial, ulnar);
    j.rule = CentreRule::wristBar;
    j.inset = inset;
    j.widthFromFile = true;
    // With the radial side and the forearm toward the elbow, their cross product points to the
    // back of the right hand and to the palm of the left (the numbers of marker space).
    const double sign = side == kLeft ? -1.0 : 1.0;
    for (std::size_t f = 0; f < j.centre.points.size(); ++f) {
        if (!j.centre.Has(f) || !elbow.Has(f)) {
            j.centre.valid[f] = 0;
            continue;
        }
        const Vec3 across = (radial.points[f] - ulnar.points[f]).normalized();
        const Vec3 along = (elbow.points[f] - j.centre.points[f]).normalized();
        const Vec3 palm = sign * across.cross(along);
        if (!(palm.norm() > 0.5)) {
            j.centre.valid[f] = 0;
            continue;
        }
        j.centre.points[f] += inset * palm.normalized();
    }
    return j;
}

template <typename T>
bool Take(Result<T>&& result, T& out, Status& failure) {
    if (!result) {
        failure = result.GetStatus();
        return false;
    }
    out = std::move(result).Value();
    return true;
}

Status MissingMarker(std::size_t side, MessageId word) {
    return Status::Failure(MessageId::refinedMarkerMissing, SideWord(side), MakeMessage(word));
}

// The hip centre: the set's own where it writes centres, else the centre of the knee's swing in
// the pelvis, else the regression on the pelvis's markers.
Result<JointCentre> EstimateHip(const SkinMarkers& m, const CentreEstimates& e, std::size_t side) {
    const LimbMarkers& l = m.limbs[side];
    if (e.computedCentres && l.hip.Present()) {
        return ComputedCentre(l.hip);
    }
    // The knee's position on the femur: its centre where the set computed it or both epicondyles
    // are marked, else the lateral epicondyle (also fixed on the femur); none without a knee.
    const Track kneePoint = IsComputedHinge(l.knee, l.kneeOut) ? l.knee
                            : l.kneeIn.Present()               ? Midpoints(l.kneeOut, l.kneeIn)
                                                               : l.kneeOut;
    return HipCentre(m, e.pelvis, side, kneePoint);
}

// A hip the markers do not give, as the other side's mirrored across the pelvis: people are
// close to symmetric, and the root lies between the two.
JointCentre MirroredHip(const SegmentPoses& pelvis, const Track& other) {
    std::array<std::vector<double>, 3> coordinates;
    for (std::size_t f = 0; f < pelvis.poses.size(); ++f) {
        if (pelvis.Has(f) && other.Has(f)) {
            const Vec3 q = pelvis.poses[f].ToLocal(other.points[f]);
            for (int axis = 0; axis < 3; ++axis) {
                coordinates[axis].push_back(q[axis]);
            }
        }
    }
    const Vec3 local(-Median(coordinates[0]), Median(coordinates[1]), Median(coordinates[2]));
    JointCentre j;
    j.rule = CentreRule::mirrored;
    j.centre = FixedPoint(pelvis, local);
    return j;
}

// The knee and ankle of one side, below its hip. Fails, saying why, where the leg lacks what they
// need; what was found before the failure stays (a knee without an ankle still poses the thigh).
Status EstimateLeg(const SkinMarkers& m, const SubjectMeasures& subject, CentreEstimates& e,
                   std::size_t side) {
    const LimbMarkers& l = m.limbs[side];
    SideCentres& c = e.sides[side];
    const double diameter = subject.markerDiameter.value_or(kDefaultMarkerDiameter);
    if (!l.kneeOut.Present() && !l.knee.Present()) {
        return MissingMarker(side, MessageId::wordKnee);
    }
    Status failure;
    const bool kneeComputed = IsComputedHinge(l.knee, l.kneeOut);
    const bool ankleComputed = IsComputedHinge(l.ankle, l.ankleOut);

    // Knee and ankle: a knee with only its lateral marker is found from the limb's plane, then
    // again from the plane of the centres once the ankle's is known (the lateral markers stand
    // off the joints and tilt the plane of a nearly straight leg).
    const double kneeInset = Inset(subject.kneeWidth[side], kKneeWidthPerThigh,
                                   MedianDistance(c.hip.centre, l.kneeOut), diameter);
    const auto ankleFor = [&](const Track& kneeCentre) -> Result<JointCentre> {
        if (!l.ankleOut.Present() && !l.ankle.Present()) {
            return MissingMarker(side, MessageId::wordAnkle);
        }
        if (ankleComputed) {
            return l.ankleOut.Present() || l.ankleIn.Present()
                       ? ComputedHinge(l.ankle, l.ankleOut, l.ankleIn)
                       : CentreOnlyHinge(l.ankle, kneeCentre, l.foot, side == kLeft);
        }
        if (l.ankleIn.Present()) {
            return PairCentre(l.ankleOut, l.ankleIn);
        }
        // The foot stands at a right angle to the shank: the plane of knee, ankle and forefoot
        // is always defined, and its normal is the ankle's axis.
        const HingeSetting ankle{l.ankleOut, {}, kneeCentre, l.foot, side == kLeft};
        return LateralCentre(MessageId::wordAnkle, side, ankle,
                             Inset(subject.ankleWidth[side], kAnkleWidthPerShank,
                                   MedianDistance(kneeCentre, l.ankleOut), diameter),
                             subject.ankleWidth[side].has_value());
    };
    if (kneeComputed) {
        c.knee = l.kneeOut.Present() || l.kneeIn.Present()
                     ? ComputedHinge(l.knee, l.kneeOut, l.kneeIn)
                     : CentreOnlyHinge(l.knee, c.hip.centre, l.ankle, side == kRight);
    } else if (l.kneeIn.Present()) {
        c.knee = PairCentre(l.kneeOut, l.kneeIn);
    } else {
        const std::vector<const Track*> thigh =
            PresentTracks({&c.hip.centre, &l.thigh, &l.kneeOut});
        const HingeSetting first{l.kneeOut, thigh, c.hip.centre, l.ankleOut, side == kRight};
        if (!Take(LateralCentre(MessageId::wordKnee, side, first, kneeInset,
                                subject.kneeWidth[side].has_value()),
                  c.knee, failure)) {
            return failure;
        }
        const int rounds = c.knee.rule == CentreRule::lateralAndAxis ? kRefinements : 0;
        for (int round = 0; round < rounds; ++round) {
            if (!Take(ankleFor(c.knee.centre), c.ankle, failure)) {
                return failure;
            }
            const HingeSetting refined{l.kneeOut, thigh, c.hip.centre, c.ankle.centre,
                                       side == kRight};
            const Track knee = c.knee.centre;
            if (!Take(LateralCentre(MessageId::wordKnee, side, refined, kneeInset,
                                    subject.kneeWidth[side].has_value(), &knee),
                      c.knee, failure)) {
                return failure;
            }
        }
    }
    if (!Take(ankleFor(c.knee.centre), c.ankle, failure)) {
        c.ankle = {};
        return failure;
    }
    return Status::Ok();
}

// The shoulder, elbow and wrist of one side, on the thorax. Fails, saying why, where the arm
// lacks what they need; what was found before the failure stays.
Status EstimateArm(const SkinMarkers& m, const SubjectMeasures& subject, CentreEstimates& e,
                   std::size_t side) {
    const LimbMarkers& l = m.limbs[side];
    SideCentres& c = e.sides[side];
    const double diameter = subject.markerDiameter.value_or(kDefaultMarkerDiameter);
    if (!l.elbowOut.Present() && !l.elbow.Present()) {
        return MissingMarker(side, MessageId::wordElbow);
    }
    Status failure;
    const bool elbowComputed = IsComputedHinge(l.elbow, l.elbowOut);
    const bool wristComputed = IsComputedHinge(l.wrist, l.wristOut);
    const bool elbowPair = l.elbowIn.Present();
    const Track elbowPoint = elbowComputed ? l.elbow
                             : elbowPair   ? Midpoints(l.elbowOut, l.elbowIn)
                                           : l.elbowOut;
    if (e.computedCentres) {
        c.shoulder = ComputedCentre(l.acromion);
    } else if (!Take(ShoulderCentre(e.thorax, l, subject, side, elbowPoint, diameter), c.shoulder,
                     failure)) {
        return failure;
    }

    // With both wrist markers the wrist comes first: the elbow's plane needs its centre.
    const bool wristPair = l.wristIn.Present();
    if (wristComputed) {
        c.wrist = ComputedHinge(l.wrist, l.wristOut, l.wristIn);
    } else if (wristPair && subject.wristWidth[side]) {
        c.wrist = WristBarCentre(l.wristOut, l.wristIn, l.elbowOut, side,
                                 0.5 * (*subject.wristWidth[side] + diameter));
    } else if (wristPair) {
        c.wrist = PairCentre(l.wristOut, l.wristIn);
    }

    if (elbowComputed) {
        c.elbow = l.elbowOut.Present() || l.elbowIn.Present()
                      ? ComputedHinge(l.elbow, l.elbowOut, l.elbowIn)
                      : CentreOnlyHinge(l.elbow, c.shoulder.centre, l.wrist, side == kLeft);
    } else if (elbowPair) {
        c.elbow = PairCentre(l.elbowOut, l.elbowIn);
    } else {
        const double inset = Inset(subject.elbowWidth[side], kElbowWidthPerUpperArm,
                                   MedianDistance(c.shoulder.centre, l.elbowOut), diameter);
        const HingeSetting elbow{l.elbowOut,
                                 PresentTracks({&c.shoulder.centre, &l.upperArm, &l.deltoidFront,
                                                &l.deltoidBack, &l.elbowOut}),
                                 c.shoulder.centre,
                                 wristPair || wristComputed ? c.wrist.centre : l.wristOut,
                                 side == kLeft};
        if (!Take(LateralCentre(MessageId::wordElbow, side, elbow, inset,
                                subject.elbowWidth[side].has_value()),
                  c.elbow, failure)) {
            c.wrist = {};
            return failure;
        }
        // Refined only where the axis is one over the take: a frame's own plane, measured again
        // at a centre placed along that plane's normal, would chase its own error.
        const int rounds = c.elbow.rule == CentreRule::lateralAndAxis ? kRefinements : 0;
        for (int round = 0; round < rounds; ++round) {
            const Track previous = c.elbow.centre;
            if (!Take(LateralCentre(MessageId::wordElbow, side, elbow, inset,
                                    subject.elbowWidth[side].has_value(), &previous),
                      c.elbow, failure)) {
                c.wrist = {};
                return failure;
            }
        }
    }

    if (!wristPair && !wristComputed) {
        if (!l.wristOut.Present()) {
            return MissingMarker(side, MessageId::wordWrist);
        }
        const double inset = Inset(subject.wristWidth[side], kWristWidthPerForearm,
                                   MedianDistance(c.elbow.centre, l.wristOut), diameter);
        const HingeSetting wrist{l.wristOut,
                                 PresentTracks({&c.elbow.centre, &l.forearm, &l.wristOut}),
                                 c.elbow.centre, l.hand, side == kLeft};
        if (!Take(LateralCentre(MessageId::wordWrist, side, wrist, inset,
                                subject.wristWidth[side].has_value()),
                  c.wrist, failure)) {
            return failure;
        }
    }
    return Status::Ok();
}

// The hips of both sides, for the root between them: the file's own where it gives them, each
// side's from its markers, else the other side's mirrored. Fails when neither side's can be found.
Status EstimateHips(const SkinMarkers& m, const GivenFrames* given, CentreEstimates& e) {
    std::array<Status, 2> found;
    for (std::size_t side : kSides) {
        if (given != nullptr && given->limbs[side].hip.Present()) {
            e.sides[side].hip = GivenCentre(given->limbs[side].hip);
            continue;
        }
        Result<JointCentre> hip = EstimateHip(m, e, side);
        found[side] = hip.GetStatus();
        if (hip) {
            e.sides[side].hip = std::move(hip).Value();
        }
    }
    if (!found[kLeft] && !found[kRight]) {
        return found[kLeft];
    }
    for (std::size_t side : kSides) {
        if (!found[side]) {
            const std::size_t other = side == kLeft ? kRight : kLeft;
            e.sides[side].hip = MirroredHip(e.pelvis, e.sides[other].hip.centre);
        }
    }
    return Status::Ok();
}

// The hinges below the segments the file gives frames of take their flexion axes from them:
// the knee the thigh's, the ankle the shank's, the elbow the upper arm's.
void TakeGivenAxes(const GivenFrames& given, CentreEstimates& e) {
    for (std::size_t side : kSides) {
        const GivenLimb& g = given.limbs[side];
        SideCentres& c = e.sides[side];
        for (const auto& [frame, joint] :
             {std::pair{&g.thigh, &c.knee}, {&g.shank, &c.ankle}, {&g.upperArm, &c.elbow}}) {
            if (frame->Present() && joint->centre.Present()) {
                joint->lateral = LateralAxis(*frame, side);
            }
        }
    }
}

// A limb whose joints the file gives: each centre as given, the hinges' axes from its frames.
void TakeGivenLeg(const GivenLimb& g, SideCentres& c) {
    c.knee = GivenCentre(g.knee);
    if (g.ankle.Present()) {
        c.ankle = GivenCentre(g.ankle);
    }
}

void TakeGivenArm(const GivenLimb& g, SideCentres& c) {
    c.shoulder = GivenCentre(g.shoulder);
    if (g.elbow.Present()) {
        c.elbow = GivenCentre(g.elbow);
        if (g.wrist.Present()) {
            c.wrist = GivenCentre(g.wrist);
        }
    }
}

}  // namespace

const char* CentreRuleName(CentreRule rule) {
    switch (rule) {
        case CentreRule::markerPair:
            return "marker pair";
        case CentreRule::wristBar:
            return "wrist bar";
        case CentreRule::lateralAndAxis:
            return "lateral marker and functional axis";
        case CentreRule::lateralAndPlane:
            return "lateral marker and limb plane";
        case CentreRule::functional:
            return "functional";
        case CentreRule::regression:
            return "regression";
        case CentreRule::belowAcromion:
            return "below the acromion";
        case CentreRule::mirrored:
            return "the other side's, mirrored";
        case CentreRule::givenFrame:
            return "segment frame of the file";
        case CentreRule::computedMarker:
            break;
    }
    return "computed centre marker";
}

bool WritesComputedCentres(const SkinMarkers& m) {
    bool any = false;
    for (const LimbMarkers& l : m.limbs) {
        for (const auto& [plain, lateral] : {std::pair{&l.knee, &l.kneeOut},
                                             {&l.elbow, &l.elbowOut},
                                             {&l.wrist, &l.wristOut},
                                             {&l.ankle, &l.ankleOut}}) {
            if (!lateral->Present() && !plain->Present()) {
                continue;
            }
            if (!IsComputedHinge(*plain, *lateral)) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

Result<CentreEstimates> EstimateJointCentres(const SkinMarkers& m, const SubjectMeasures& subject,
                                             const GivenFrames* given) {
    CentreEstimates e;
    const bool computedSet = WritesComputedCentres(m);
    e.computedCentres = computedSet;
    const auto givenSegment = [given](const SegmentPoses GivenFrames::*segment) {
        return given != nullptr && (given->*segment).Present();
    };
    e.pelvis = givenSegment(&GivenFrames::pelvis) ? given->pelvis : FitPelvis(m, computedSet);
    if (!e.pelvis.Present()) {
        return Status::Failure(MessageId::refinedNoPelvis);
    }
    if (Status hips = EstimateHips(m, given, e); !hips) {
        return hips;
    }
    e.root = Midpoints(e.sides[kLeft].hip.centre, e.sides[kRight].hip.centre);
    for (std::size_t side : kSides) {
        if (given != nullptr && given->limbs[side].knee.Present()) {
            TakeGivenLeg(given->limbs[side], e.sides[side]);
            continue;
        }
        if (Status leg = EstimateLeg(m, subject, e, side); !leg) {
            const bool thigh = e.sides[side].knee.centre.Present();
            e.unposed.push_back(std::string("The ") + SideName(side) +
                                (thigh ? " shank is not posed: " : " leg is not posed: ") +
                                leg.Message());
        }
    }

    const bool givenThorax = givenSegment(&GivenFrames::thorax);
    e.thorax = givenThorax ? given->thorax : FitThorax(m, computedSet);
    if (!e.thorax.Present()) {
        e.unposed.push_back("The trunk, head and arms are not posed: " +
                            FormatMessage(MakeMessage(MessageId::refinedNoThorax)));
        if (given != nullptr) {
            TakeGivenAxes(*given, e);
        }
        return e;
    }
    e.neckBase = givenThorax && given->neckBase.Present() ? given->neckBase
                                                          : FixedPoint(e.thorax, Vec3::Zero());
    const bool givenHead = givenSegment(&GivenFrames::head);
    e.head = givenHead ? given->head : FitHead(m);
    if (e.head.Present()) {
        if (m.head.Present()) {
            e.headTop = m.head;
        } else if (!givenHead) {
            const double breadth = MedianDistance(m.headLeft, m.headRight);
            e.headTop = FixedPoint(e.head, Vec3(0.0, kHeadTopPerBreadth * breadth, 0.0));
        }
    }
    for (std::size_t side : kSides) {
        if (given != nullptr && given->limbs[side].shoulder.Present()) {
            TakeGivenArm(given->limbs[side], e.sides[side]);
            continue;
        }
        if (Status arm = EstimateArm(m, subject, e, side); !arm) {
            const SideCentres& c = e.sides[side];
            const char* extent = !c.shoulder.centre.Present() ? " arm is not posed: "
                                 : !c.elbow.centre.Present()  ? " arm is posed to the shoulder: "
                                                              : " forearm is not posed: ";
            e.unposed.push_back(std::string("The ") + SideName(side) + extent + arm.Message());
        }
    }
    if (given != nullptr) {
        TakeGivenAxes(*given, e);
    }
    return e;
}

}  // namespace kinovo::refined
