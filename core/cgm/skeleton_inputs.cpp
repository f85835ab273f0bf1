#include "core/cgm/skeleton_inputs.h"

#include <algorithm>

#include "core/cgm/lower_body.h"
#include "core/cgm/sides.h"

namespace kinovo::cgm {

namespace {

Vec3 Mid(const MarkerFrame& m, Marker a, Marker b) {
    return (m.At(a) + m.At(b)) / 2.0;
}

bool HasAll(const MarkerFrame& m, std::initializer_list<Marker> markers) {
    return std::all_of(markers.begin(), markers.end(), [&m](Marker k) { return m.Has(k); });
}

void ReadTrunk(const FrameOutputs& model, const MarkerFrame& m, const ModelRoom& room,
               SkeletonInputs& in) {
    if (model.Has(Point::PELO)) {
        in.Set(SkeletonInputs::Index(SkeletonPoint::root),
               room.ToMarkerSpace(model.Of(Point::PELO)));
    } else if (model.Has(Segment::pelvis)) {
        // Without hip centres, the centre of the pelvis's markers.
        if (const std::optional<Vec3> sacrum = SacrumOf(m)) {
            in.Set(SkeletonInputs::Index(SkeletonPoint::root),
                   room.ToMarkerSpace((model.Of(Segment::pelvis).origin + *sacrum) / 2.0));
        }
    }
    if (model.Has(Segment::thorax)) {
        in.Set(SkeletonInputs::Index(SkeletonPoint::lowerTrunk),
               room.ToMarkerSpace(Mid(m, Marker::STRN, Marker::T10)));
        in.Set(SkeletonInputs::Index(SkeletonPoint::neckBase),
               room.ToMarkerSpace(Mid(m, Marker::CLAV, Marker::C7)));
    }
    if (model.Has(Segment::head) &&
        HasAll(m, {Marker::LFHD, Marker::RFHD, Marker::LBHD, Marker::RBHD})) {
        in.Set(
            SkeletonInputs::Index(SkeletonPoint::headCentre),
            room.ToMarkerSpace(
                (Mid(m, Marker::LFHD, Marker::RFHD) + Mid(m, Marker::LBHD, Marker::RBHD)) / 2.0));
    }
}

void ReadSide(Side side, const FrameOutputs& model, const ModelRoom& room, SkeletonInputs& in) {
    const SideNames& n = NamesOf(side);
    const std::pair<SkeletonPoint, Point> points[] = {
        {SkeletonPoint::hip, n.hip},           {SkeletonPoint::knee, n.knee},
        {SkeletonPoint::ankle, n.ankle},       {SkeletonPoint::footOrigin, n.footOrigin},
        {SkeletonPoint::shoulder, n.shoulder}, {SkeletonPoint::elbow, n.elbow},
        {SkeletonPoint::wrist, n.wrist},       {SkeletonPoint::handOrigin, n.handOrigin}};
    for (const auto& [kept, point] : points) {
        if (model.Has(point)) {
            in.Set(SkeletonInputs::Index(side, kept), room.ToMarkerSpace(model.Of(point)));
        }
    }
    // The femur's and tibia's Y point to the subject's left on both sides; the humerus's,
    // radius's and hand's medially on the left and laterally on the right, so their lateral side
    // is -Y on the left and Y on the right.
    const std::pair<SkeletonAcross, std::pair<Segment, double>> across[] = {
        {SkeletonAcross::femur, {n.femur, 1.0}},
        {SkeletonAcross::tibia, {n.tibia, 1.0}},
        {SkeletonAcross::humerus, {n.humerus, -n.lateral}},
        {SkeletonAcross::radius, {n.radius, -n.lateral}},
        {SkeletonAcross::hand, {n.hand, -n.lateral}}};
    for (const auto& [kept, segment] : across) {
        const Vec3 direction =
            room.DirectionToMarkerSpace(segment.second * model.Of(segment.first).Y());
        if (model.Has(segment.first) && SkeletonInputs::Keepable(direction)) {
            const std::size_t k = SkeletonInputs::Index(side, kept);
            in.across[k] = direction.cast<float>();
            in.hasAcross.set(k);
        }
    }
    in.clavicle[static_cast<std::size_t>(side)] = model.Has(n.clavicle);
}

}  // namespace

Mat3 SkeletonAxesOf(const Mat3& model, const ModelRoom& room, bool foot) {
    Mat3 axes;
    axes.col(0) = room.DirectionToMarkerSpace(model.col(1));
    if (foot) {
        axes.col(1) = room.DirectionToMarkerSpace(model.col(0));
        axes.col(2) = room.DirectionToMarkerSpace(model.col(2));
    } else {
        axes.col(1) = room.DirectionToMarkerSpace(model.col(2));
        axes.col(2) = -room.DirectionToMarkerSpace(model.col(0));
    }
    return axes;
}

SkeletonInputs ReadSkeletonInputs(const FrameOutputs& model, const MarkerFrame& markers,
                                  const ModelRoom& room) {
    SkeletonInputs in;
    ReadTrunk(model, markers, room, in);
    for (const Side side : kBothSides) {
        ReadSide(side, model, room, in);
    }
    const std::pair<SkeletonSegment, Segment> whole[] = {
        {SkeletonSegment::pelvis, Segment::pelvis},
        {SkeletonSegment::thorax, Segment::thorax},
        {SkeletonSegment::head, Segment::head},
        {SkeletonSegment::leftFoot, Segment::leftFoot},
        {SkeletonSegment::rightFoot, Segment::rightFoot}};
    for (const auto& [kept, segment] : whole) {
        const bool foot = segment == Segment::leftFoot || segment == Segment::rightFoot;
        const Mat3 axes = SkeletonAxesOf(model.Of(segment).axes, room, foot);
        if (model.Has(segment) && axes.allFinite()) {
            const auto k = static_cast<std::size_t>(kept);
            in.segments[k] = axes.cast<float>();
            in.hasSegment.set(k);
        }
    }
    return in;
}

}  // namespace kinovo::cgm
