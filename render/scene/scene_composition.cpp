#include "render/scene/scene_composition.h"

namespace kinovo {

SceneFrame ComposeScene(const LoadedTake& take, const CFigure* figure, std::uint32_t frame,
                        std::uint32_t posedFrame, const DisplaySettings& display) {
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
    const CMotionData& motion = *take.solution.motion;
    // A frame solved at no joint holds an earlier pose; one solved in part (a lower-body set's)
    // is its own, drawn without the bones of the joints left out.
    scene.poseHeld = take.HasMotion() && posedFrame < motion.frameCount &&
                     !take.solution.solved.IsSolved(posedFrame, 0);
    if (take.HasMotion()) {
        scene.solved = &take.solution.solved;
        scene.posedFrame = posedFrame;
    }
    return scene;
}

}  // namespace kinovo
