// What a picture of a take shows: the switches of the viewer's View menu, kinovo-render's options
// and the video export's choices in one value. The view, kinovo-render and the video export each
// hold one and compose every frame from it (scene_composition.h), so a video shows what the screen
// shows and a picture from the command line what the viewer would.
#pragma once

#include <QSize>

#include "render/graphics/graphics_device.h"

namespace kinovo {

struct DisplaySettings {
    bool m_bShowMarkers = true;  // the markers: the roles, and the others where they show
    bool m_bShowSkeleton = true;
    bool m_bShowSkin = false;
    // A take text's markers beyond the roles it is solved from (a capture file's other markers
    // are always shown with the markers).
    bool m_bShowAllMarkers = false;
    bool m_bShowMarkerLabels = false;  // each marker's name beside it
    // A grid of one-metre squares on the floor around the room's origin, and short x (red), y
    // (green) and z (blue) axes at the origin (render/scene/floor_grid.h).
    bool m_bShowFloor = false;
    bool m_bShowFrameRate = true;  // the frame-rate figure in the picture's corner
    // A recording's force platforms: each plate's outline on the floor and its ground reaction
    // force as an arrow from the centre of pressure, m_fForceScale millimetres per newton
    // (render/scene/force_plate_lines.h).
    bool m_bShowForcePlates = false;
    float m_fForceScale = 1.0f;
    // The picture is drawn at the window's own size in device pixels instead of at `size`
    // stretched over the window.
    bool m_bSharp = false;
    // The points a modelling program computed beside a file's markers (segment origins and axes,
    // joint centres: PointKind::virtualPoint), drawn as the markers are. Off, only the markers the
    // cameras recorded show, and the roles read from them.
    bool m_bShowModelPoints = false;
    // The floor grid and the shadows stand at the take's lowest foot, m_fFeetLevel, instead of on
    // the file's floor (y = 0 of marker space), for files whose floor is not where the subject
    // walks (render/scene/feet_level.h).
    bool m_bFloorAtFeet = false;
    // Where the take on show has its lowest foot, centimetres above the file's floor; measured
    // once per take by whoever shows it (FeetLevelOf).
    float m_fFeetLevel = 0.0f;
    // The picture's size where it is not the window's.
    QSize size = QSize(CGraphicsDevice::kBackBufferWidth, CGraphicsDevice::kBackBufferHeight);

    // The height of the floor the grid and the shadows are drawn on, centimetres of marker space.
    float FloorLevel() const { return m_bFloorAtFeet ? m_fFeetLevel : 0.0f; }
};

}  // namespace kinovo
