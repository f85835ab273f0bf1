#include "core/cgm/upper_body.h"

#include "core/cgm/chord.h"
#include "core/cgm/sides.h"

namespace kinovo::cgm {

namespace {

bool HasAll(const MarkerFrame& m, std::initializer_list<Marker> markers) {
    for (const Marker k : markers) {
        if (!m.Has(k)) {
            return false;
        }
    }
    return true;
}

Vec3 Mid(const MarkerFrame& m, Marker a, Marker b) {
    return (m.At(a) + m.At(b)) / 2.0;
}

void SolveArm(Side side, const MarkerFrame& m, const ArmSettings& arm, const SegmentFrame& thorax,
              FrameOutputs& out) {
    const SideNames& n = NamesOf(side);
    if (!arm.shoulderDistance || !m.Has(n.sho)) {
        return;
    }
    // The shoulder centre lies in the plane through the acromion marker and the thorax's origin
    // square to the thorax's X axis, below the marker: the wand stands above it.
    const Vec3& sho = m.At(n.sho);
    const Vec3 up = -n.lateral * thorax.X().cross(thorax.origin - sho);
    const auto shoulder = ChordPoint(sho + up, thorax.origin, sho, *arm.shoulderDistance);
    if (!shoulder) {
        return;
    }
    const auto clavicleAxes = AxesFromZX(thorax.origin - *shoulder, thorax.X());
    if (!clavicleAxes) {
        return;
    }
    out.Set(n.clavicle, SegmentFrame{*shoulder, *clavicleAxes});
    out.Set(n.shoulder, *shoulder);

    if (!arm.elbowDistance || !arm.wristDistance || !HasAll(m, {n.elb, n.wra, n.wrb})) {
        return;
    }
    const Vec3& elb = m.At(n.elb);
    const Vec3 wristBar = Mid(m, n.wra, n.wrb);
    // The elbow centre lies in the plane through the upper arm square to the arm's bending
    // plane (shoulder, elbow marker, wrist bar): the wand stands out of the bending plane on the
    // lateral side, so the centre falls medial to the elbow marker.
    const Vec3 outOfPlane = -n.lateral * (elb - *shoulder).cross(wristBar - elb);
    const auto elbow = ChordPoint(elb + outOfPlane, *shoulder, elb, *arm.elbowDistance);
    if (!elbow) {
        return;
    }
    // The wrist centre: off the wrist bar's midpoint, square to the bar and to the forearm.
    const Vec3 palmward = n.lateral * (m.At(n.wra) - m.At(n.wrb)).cross(*elbow - wristBar);
    if (!(palmward.norm() > kShortestDirection)) {
        return;
    }
    const Vec3 wrist = wristBar + *arm.wristDistance * palmward.normalized();
    const auto humerusAxes = AxesFromZX(*shoulder - *elbow, *elbow - wrist);
    if (!humerusAxes) {
        return;
    }
    out.Set(n.humerus, SegmentFrame{*elbow, *humerusAxes});
    out.Set(n.elbow, *elbow);
    const auto radiusAxes = AxesFromZY(*elbow - wrist, humerusAxes->col(1));
    if (!radiusAxes) {
        return;
    }
    out.Set(n.radius, SegmentFrame{wrist, *radiusAxes});
    out.Set(n.wrist, wrist);

    if (!arm.handDistance || !m.Has(n.fin)) {
        return;
    }
    // The chord point is the hand's middle; the model puts the hand's origin at its far end, as
    // far beyond that point as the wrist centre lies before it.
    const auto middle = ChordPoint(wristBar, wrist, m.At(n.fin), *arm.handDistance);
    if (!middle) {
        return;
    }
    const auto handAxes = AxesFromZY(wrist - *middle, n.lateral * (m.At(n.wrb) - m.At(n.wra)));
    if (!handAxes) {
        return;
    }
    const Vec3 handOrigin = 2.0 * *middle - wrist;
    out.Set(n.hand, SegmentFrame{handOrigin, *handAxes});
    out.Set(n.handOrigin, handOrigin);
}

}  // namespace

std::optional<SegmentFrame> ThoraxFrame(const MarkerFrame& m, double markerRadius) {
    if (!HasAll(m, {Marker::C7, Marker::T10, Marker::CLAV, Marker::STRN})) {
        return std::nullopt;
    }
    const Vec3 upper = Mid(m, Marker::CLAV, Marker::C7);
    const Vec3 lower = Mid(m, Marker::STRN, Marker::T10);
    const Vec3 front = Mid(m, Marker::CLAV, Marker::STRN);
    const Vec3 back = Mid(m, Marker::C7, Marker::T10);
    const auto axes = AxesFromZX(upper - lower, front - back);
    if (!axes) {
        return std::nullopt;
    }
    return SegmentFrame{m.At(Marker::CLAV) - markerRadius * axes->col(0), *axes};
}

std::optional<SegmentFrame> HeadFrame(const MarkerFrame& m, double headOffset) {
    if (!HasAll(m, {Marker::LFHD, Marker::RFHD, Marker::LBHD, Marker::RBHD})) {
        return std::nullopt;
    }
    const Vec3 front = Mid(m, Marker::LFHD, Marker::RFHD);
    const Vec3 back = Mid(m, Marker::LBHD, Marker::RBHD);
    const Vec3 left = Mid(m, Marker::LFHD, Marker::LBHD);
    const Vec3 right = Mid(m, Marker::RFHD, Marker::RBHD);
    const auto axes = AxesFromXY(front - back, left - right);
    if (!axes) {
        return std::nullopt;
    }
    return SegmentFrame{front, *axes * RotationY(headOffset)};
}

void SolveUpperBody(const MarkerFrame& m, const ModelSettings& settings, FrameOutputs& out) {
    if (const auto head = HeadFrame(m, settings.headOffset)) {
        out.Set(Segment::head, *head);
        out.Set(Point::HEDO, head->origin);
    }
    const auto thorax = ThoraxFrame(m, settings.markerRadius);
    if (!thorax) {
        return;
    }
    out.Set(Segment::thorax, *thorax);
    out.Set(Point::TRXO, thorax->origin);
    for (const Side side : kBothSides) {
        SolveArm(side, m, settings.Arm(side), *thorax, out);
    }
}

}  // namespace kinovo::cgm
