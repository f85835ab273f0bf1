// The names of one side's markers, segments, points and angles, so that the constructions are
// written once for both legs and both arms.
#pragma once

#include "core/cgm/cgm_markers.h"
#include "core/cgm/model_outputs.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

struct SideNames {
    Marker thi, kne, tib, ank, hee, toe, kneeMedial, ankleMedial;
    Marker sho, elb, wra, wrb, fin;
    Segment femur, tibia, torsionedTibia, foot, clavicle, humerus, radius, hand;
    Point hip, knee, ankle, footOrigin, shoulder, elbow, wrist, handOrigin;
    Angle pelvisAngles, hipAngles, kneeAngles, ankleAngles, footProgressAngles;
    Angle thoraxAngles, spineAngles, neckAngles, headAngles;
    Angle shoulderAngles, elbowAngles, wristAngles;
    double lateral;  // +1 on the left, -1 on the right: the sign of the room's Y toward this side
};

inline const SideNames& NamesOf(Side side) {
    static const SideNames kLeft{Marker::LTHI,
                                 Marker::LKNE,
                                 Marker::LTIB,
                                 Marker::LANK,
                                 Marker::LHEE,
                                 Marker::LTOE,
                                 Marker::LKNM,
                                 Marker::LMMA,
                                 Marker::LSHO,
                                 Marker::LELB,
                                 Marker::LWRA,
                                 Marker::LWRB,
                                 Marker::LFIN,
                                 Segment::leftFemur,
                                 Segment::leftTibia,
                                 Segment::leftTorsionedTibia,
                                 Segment::leftFoot,
                                 Segment::leftClavicle,
                                 Segment::leftHumerus,
                                 Segment::leftRadius,
                                 Segment::leftHand,
                                 Point::LFEP,
                                 Point::LFEO,
                                 Point::LTIO,
                                 Point::LFOO,
                                 Point::LCLO,
                                 Point::LHUO,
                                 Point::LRAO,
                                 Point::LHNO,
                                 Angle::LPelvisAngles,
                                 Angle::LHipAngles,
                                 Angle::LKneeAngles,
                                 Angle::LAnkleAngles,
                                 Angle::LFootProgressAngles,
                                 Angle::LThoraxAngles,
                                 Angle::LSpineAngles,
                                 Angle::LNeckAngles,
                                 Angle::LHeadAngles,
                                 Angle::LShoulderAngles,
                                 Angle::LElbowAngles,
                                 Angle::LWristAngles,
                                 1.0};
    static const SideNames kRight{Marker::RTHI,
                                  Marker::RKNE,
                                  Marker::RTIB,
                                  Marker::RANK,
                                  Marker::RHEE,
                                  Marker::RTOE,
                                  Marker::RKNM,
                                  Marker::RMMA,
                                  Marker::RSHO,
                                  Marker::RELB,
                                  Marker::RWRA,
                                  Marker::RWRB,
                                  Marker::RFIN,
                                  Segment::rightFemur,
                                  Segment::rightTibia,
                                  Segment::rightTorsionedTibia,
                                  Segment::rightFoot,
                                  Segment::rightClavicle,
                                  Segment::rightHumerus,
                                  Segment::rightRadius,
                                  Segment::rightHand,
                                  Point::RFEP,
                                  Point::RFEO,
                                  Point::RTIO,
                                  Point::RFOO,
                                  Point::RCLO,
                                  Point::RHUO,
                                  Point::RRAO,
                                  Point::RHNO,
                                  Angle::RPelvisAngles,
                                  Angle::RHipAngles,
                                  Angle::RKneeAngles,
                                  Angle::RAnkleAngles,
                                  Angle::RFootProgressAngles,
                                  Angle::RThoraxAngles,
                                  Angle::RSpineAngles,
                                  Angle::RNeckAngles,
                                  Angle::RHeadAngles,
                                  Angle::RShoulderAngles,
                                  Angle::RElbowAngles,
                                  Angle::RWristAngles,
                                  -1.0};
    return side == Side::left ? kLeft : kRight;
}

inline constexpr Side kBothSides[2] = {Side::left, Side::right};

}  // namespace kinovo::cgm
