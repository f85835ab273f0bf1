// Which points of a capture a model computed rather than a camera saw: joint centres, segment
// origins and the points a modelling program writes along a segment's axes. A file's labels say
// it (core/landmarks: Plug-in Gait's LFEO, Motion Workshop's RightLeg, ART's LLLE, Xsens'
// jRightKnee are computed landmarks), and so do the segment-frame conventions: Plug-in Gait writes
// each bone as its origin and three points along its axes (LFEO, LFEA, LFEL, LFEP), ART each
// segment as its origin and points along two of its axes (LLLE, LLLEY, LLLEZ). The load marks them
// PointKind::virtualPoint, so that a method takes them as the joints and segments they are
// rather than as markers on the skin.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/capture/capture.h"

namespace kinovo::landmarks {

// Whether a label (its subject prefix taken off) is a point Plug-in Gait writes along one of its
// bones: the bone's code (PEL, TRX, HED, CSP, SAC, or L/R and FE, TI, FO, TO, CL, HU, RA, HN)
// and O, P, A or L.
bool IsPlugInGaitBonePoint(std::string_view label);

// Marks the capture's points that a model computed as PointKind::virtualPoint, and returns how
// many it marked. Markers the cameras saw and model outputs (angles, forces) keep their kind; a
// take text (Kinovo's own names) is left as it is.
std::size_t MarkVirtualPoints(Capture& capture);

}  // namespace kinovo::landmarks
