// The curves the plots pane draws, as points (time in seconds, value) made once per take from the
// document's take: a joint angle, a marker's x, y and z, a joint's linear speed. Also the names a
// person picks them by. Plain functions over the core's data; the pane owns the charts.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <cstddef>

#include "core/capture/marker_view.h"
#include "core/joint_angles.h"
#include "core/marker_roles.h"
#include "core/marker_table.h"
#include "core/motion_data.h"
#include "core/skeleton.h"

namespace kinovo {

// One angle over the take, in degrees.
QList<QPointF> AngleCurvePoints(const JointAngleCurves& curves, AngleChannel channel);

// The role's x, y and z (cm, marker space) at every frame of the take's roles, at frameRate; no
// curve when the take has no such role.
std::array<QList<QPointF>, 3> MarkerCurvePoints(const MarkerView& roles, MarkerId marker,
                                                double frameRate);

// The joint's linear speed (cm/s) at every frame of the motion; empty when the motion does not
// fit the figure.
QList<QPointF> JointSpeedPoints(const CFigure& figure, const CMotionData& motion,
                                std::size_t joint);

// "Right hand", "Left toes": the skeleton's joints by index, end sites named for what they end.
QString JointLabel(std::size_t joint);

}  // namespace kinovo
