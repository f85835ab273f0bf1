// The subject's points in scene space (metres), for framing the camera on it and following it:
// the joints of the posed skeleton and the markers of the current frame, as the renderer places
// them (marker space in centimetres, drawn scaled by kCentimetre), and where their shadows fall.
// Markers whose sample was not recorded are left out, as the renderer leaves them out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/marker_table.h"
#include "core/math3d.h"
#include "core/skeleton.h"
#include "render/scene/scene_renderer.h"

namespace kinovo {

// Every joint of the posed figure, end sites included; nothing before the figure is built.
void AppendFigurePoints(const CFigure& figure, std::vector<Vector3>& points);

// The roles of row frame of the marker table. A role no column of the take carried is kept as
// the origin by the table, which is not a recorded position: it is left out, as is a row outside
// the table.
void AppendTablePoints(const CMatrix& markers, std::uint32_t frame, std::vector<Vector3>& points);

// The set's markers recorded at frame.
void AppendMarkerSetPoints(const MarkerSet& set, std::uint32_t frame, std::vector<Vector3>& points);

// What the frame shows of the subject: the figure's joints when the skeleton or the body is
// shown, the markers (the roles, from the set or else the table, and the others) when they are.
void AppendSubjectPoints(const SceneFrame& scene, std::vector<Vector3>& points);
std::vector<Vector3> SubjectPoints(const SceneFrame& scene);

// Appends, for every point in the list, where its shadow falls on the floor (y = floor, metres)
// from the light (a point light for w = 1, a direction for w = 0), as the shadow techniques
// flatten the subject: the shadows belong in the picture too. A point at or above a point light
// casts none.
void AppendShadowPoints(const Vector4& light, std::vector<Vector3>& points, float floor = 0.0f);

// The point a following camera tracks: the figure's root (the pelvis) when there is a posed
// figure, else the centre of the box around the frame's markers; nothing when the frame has
// neither.
std::optional<Vector3> SubjectAnchor(const SceneFrame& scene);

}  // namespace kinovo
