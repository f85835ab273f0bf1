#include "render/scene/scene_composition.h"

#include "render/scene/force_plate_lines.h"

namespace kinovo {

namespace {

// The pose of the frame is held from an earlier one: the solution solved no joint of it. A frame
// solved in part (a lower-body set's) is its own, drawn without the bones of the joints left out.
bool IsHeld(const Solution& solution, std::uint32_t posedFrame) {
    return solution.HasMotion() && posedFrame < solution.motion->frameCount &&
           !solution.solved.IsSolved(posedFrame, 0);
}

}  // namespace

SceneFrame ComposeScene(const LoadedTake& take, const CFigure* figure, std::uint32_t frame,
                        std::uint32_t posedFrame, const DisplaySettings& display,
                        const GroundReactions* reactions) {
    SceneFrame scene;
    scene.figure = figure;
    scene.frame = frame;
    scene.display = display;
    if (take.capture) {
        scene.roles = {&take.roles};
        // A take text shows its roles, as it always has; a capture file every marker it holds.
        if (display.m_bShowAllMarkers || !take.capture->kinovoNames) {
            scene.others = {&take.others};
        }
    }
    scene.poseHeld = IsHeld(take.solution, posedFrame);
    if (take.HasMotion()) {
        scene.solved = &take.solution.solved;
        scene.posedFrame = posedFrame;
    }
    for (const LoadedBody& body : take.otherBodies) {
        if (body.solution.HasMotion()) {
            scene.moreBodies.push_back({body.solution.figure.get(),
                                        {&body.roles},
                                        IsHeld(body.solution, posedFrame),
                                        &body.solution.solved});
        } else {
            scene.moreBodies.push_back({nullptr, {&body.roles}, false});
        }
    }
    if (display.m_bShowForcePlates && take.capture) {
        scene.plateOutlines = PlateOutlineLines(*take.capture);
        if (reactions != nullptr) {
            scene.forceArrows =
                ForceArrowLines(*take.capture, *reactions, frame, display.m_fForceScale);
        }
    }
    return scene;
}

}  // namespace kinovo
