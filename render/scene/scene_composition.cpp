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

// The solution has a motion and solved no joint of it at the frame.
bool NoJointSolved(const Solution& solution, std::uint32_t frame) {
    if (!IsHeld(solution, frame)) {
        return false;
    }
    for (std::uint32_t j = 0; j < solution.motion->jointCount; ++j) {
        if (solution.solved.IsSolved(frame, j)) {
            return false;
        }
    }
    return true;
}

}  // namespace

SceneFrame ComposeScene(const LoadedTake& take, const CFigure* figure, std::uint32_t frame,
                        std::uint32_t posedFrame, const DisplaySettings& display,
                        const GroundReactions* reactions) {
    SceneFrame scene;
    scene.frame = frame;
    scene.display = display;
    const bool markersOnly = !display.m_bShowModelPoints;
    if (take.capture) {
        scene.roles = {&take.roles, markersOnly};
        // A take text shows its roles, as it always has; a capture file every marker it holds.
        if (display.m_bShowAllMarkers || !take.capture->kinovoNames) {
            scene.others = {&take.others, markersOnly};
        }
    }
    // A pose the method never saw at this frame is no pose of the subject's: nothing of the
    // skeleton stands beside the markers.
    scene.figure = NoJointSolved(take.solution, posedFrame) ? nullptr : figure;
    scene.poseHeld = scene.figure != nullptr && IsHeld(take.solution, posedFrame);
    if (take.HasMotion()) {
        scene.solved = &take.solution.solved;
        scene.posedFrame = posedFrame;
    }
    for (const LoadedBody& body : take.otherBodies) {
        const MarkerSet roles = {&body.roles, markersOnly};
        if (body.solution.HasMotion() && !NoJointSolved(body.solution, posedFrame)) {
            scene.moreBodies.push_back({body.solution.figure.get(), roles,
                                        IsHeld(body.solution, posedFrame), &body.solution.solved});
        } else {
            scene.moreBodies.push_back({nullptr, roles, false});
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

bool IsCaptureFile(const LoadedTake& take) {
    return take.capture != nullptr && !take.capture->kinovoNames;
}

bool IsNothingSolvedAt(const LoadedTake& take, std::uint32_t frame) {
    return NoJointSolved(take.solution, frame);
}

}  // namespace kinovo
