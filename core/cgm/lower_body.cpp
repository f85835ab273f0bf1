#include "core/cgm/lower_body.h"

#include "core/cgm/chord.h"
#include "core/cgm/sides.h"

namespace kinovo::cgm {

std::optional<Vec3> SacrumOf(const MarkerFrame& m) {
    if (m.Has(Marker::SACR)) {
        return m.At(Marker::SACR);
    }
    if (m.Has(Marker::LPSI) && m.Has(Marker::RPSI)) {
        return (m.At(Marker::LPSI) + m.At(Marker::RPSI)) / 2.0;
    }
    return std::nullopt;
}

std::optional<SegmentFrame> PelvisFrame(const MarkerFrame& m) {
    const std::optional<Vec3> sacrum = SacrumOf(m);
    if (!sacrum || !m.Has(Marker::LASI) || !m.Has(Marker::RASI)) {
        return std::nullopt;
    }
    const Vec3 origin = (m.At(Marker::LASI) + m.At(Marker::RASI)) / 2.0;
    const auto axes = AxesFromYX(m.At(Marker::LASI) - m.At(Marker::RASI), origin - *sacrum);
    if (!axes) {
        return std::nullopt;
    }
    return SegmentFrame{origin, *axes};
}

std::optional<SegmentFrame> UncorrectedFoot(const Vec3& toe, const Vec3& ankleCentre,
                                            const Mat3& torsionedTibia) {
    const auto axes = AxesFromZY(ankleCentre - toe, torsionedTibia.col(1));
    if (!axes) {
        return std::nullopt;
    }
    return SegmentFrame{toe, *axes};
}

Mat3 FootOffsetRotation(double plantarFlexion, double rotation) {
    return RotationY(plantarFlexion) * RotationX(rotation);
}

namespace {

// Axes with Z from the distal centre to the proximal one, and Y along the line from the distal
// centre to the lateral marker on the left, from the marker to the centre on the right: Y points
// to the subject's left on both sides.
std::optional<SegmentFrame> LimbFrame(const Vec3& distal, const Vec3& proximal,
                                      const Vec3& lateralMarker, double lateral) {
    const auto axes = AxesFromZY(proximal - distal, lateral * (lateralMarker - distal));
    if (!axes) {
        return std::nullopt;
    }
    return SegmentFrame{distal, *axes};
}

void SolveLeg(Side side, const MarkerFrame& m, const LegSettings& leg, const Vec3& hip,
              FrameOutputs& out) {
    const SideNames& n = NamesOf(side);
    if (!leg.kneeDistance || !m.Has(n.thi) || !m.Has(n.kne)) {
        return;
    }
    const auto knee =
        ChordPoint(m.At(n.thi), hip, m.At(n.kne), *leg.kneeDistance, leg.thighRotation);
    if (!knee) {
        return;
    }
    const auto femur = LimbFrame(*knee, hip, m.At(n.kne), n.lateral);
    if (!femur) {
        return;
    }
    out.Set(n.femur, *femur);
    out.Set(n.knee, *knee);

    if (!leg.ankleDistance || !m.Has(n.tib) || !m.Has(n.ank)) {
        return;
    }
    const auto ankle =
        ChordPoint(m.At(n.tib), *knee, m.At(n.ank), *leg.ankleDistance, leg.shankRotation);
    if (!ankle) {
        return;
    }
    const auto tibia = LimbFrame(*ankle, *knee, m.At(n.ank), n.lateral);
    if (!tibia) {
        return;
    }
    out.Set(n.tibia, *tibia);
    out.Set(n.ankle, *ankle);
    // External torsion turns the ankle's axis outward: about +Z on the left, -Z on the right.
    SegmentFrame torsioned = *tibia;
    torsioned.axes = tibia->axes * RotationZ(n.lateral * leg.tibialTorsion);
    out.Set(n.torsionedTibia, torsioned);

    if (!m.Has(n.toe)) {
        return;
    }
    auto foot = UncorrectedFoot(m.At(n.toe), *ankle, torsioned.axes);
    if (!foot) {
        return;
    }
    foot->axes =
        foot->axes * FootOffsetRotation(-leg.plantarFlexionOffset, -n.lateral * leg.rotationOffset);
    out.Set(n.foot, *foot);
    out.Set(n.footOrigin, foot->origin);
}

}  // namespace

void SolveLowerBody(const MarkerFrame& m, const ModelSettings& settings, FrameOutputs& out) {
    const auto pelvis = PelvisFrame(m);
    if (!pelvis) {
        return;
    }
    out.Set(Segment::pelvis, *pelvis);
    const auto& left = settings.Leg(Side::left).hipInPelvis;
    const auto& right = settings.Leg(Side::right).hipInPelvis;
    if (left && right) {
        out.Set(Point::PELO, pelvis->ToRoom((*left + *right) / 2.0));
    }
    for (const Side side : kBothSides) {
        const LegSettings& leg = settings.Leg(side);
        if (!leg.hipInPelvis) {
            continue;
        }
        const Vec3 hip = pelvis->ToRoom(*leg.hipInPelvis);
        out.Set(NamesOf(side).hip, hip);
        SolveLeg(side, m, leg, hip, out);
    }
}

}  // namespace kinovo::cgm
