// The curves the plots pane draws, as points (time in seconds, value) made once per take from the
// document's take: a joint angle, a marker's x, y and z, a joint's linear speed. Also the names a
// person picks them by. Plain functions over the core's data; the pane owns the charts.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <cstddef>

#include "core/capture/analog_data.h"
#include "core/capture/marker_view.h"
#include "core/joint_angles.h"
#include "core/kinetics/gait_cycles.h"
#include "core/kinetics/ground_reactions.h"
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

// The most points an analog curve is drawn with: a ten-minute channel at 1000 Hz holds 600,000
// samples, more than a chart can stroke at playback's pace, and more than a chart's width shows.
inline constexpr std::size_t kMostAnalogPoints = 8000;

// A channel's values in its units over the take (seconds from its first frame), or a plate's
// force component (0 x, 1 y, 2 z of the room, newtons). Longer signals are reduced to
// kMostAnalogPoints by keeping each stretch's lowest and highest sample in their order, so that
// no peak is lost.
QList<QPointF> AnalogCurvePoints(const AnalogData& analog, std::size_t channel);
QList<QPointF> PlateForcePoints(const GroundReactions& reactions, std::size_t plate, int axis);

// A curve over a gait cycle: (percent, value), the percents without a value left out.
QList<QPointF> CyclePoints(const CycleCurve& curve);

// "Right hand", "Left toes": the skeleton's joints by index, end sites named for what they end.
QString JointLabel(std::size_t joint);

}  // namespace kinovo
