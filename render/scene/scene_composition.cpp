#include "render/scene/scene_composition.h"

namespace kinovo {

SceneFrame ComposeScene(const LoadedTake& take, const CFigure* figure, std::uint32_t frame,
                        std::uint32_t posedFrame, const DisplaySettings& display) {
    SceneFrame scene;
    scene.figure = figure;
    scene.frame = frame;
    scene.display = display;
    if (take.capture) {
        scene.roles = {&take.roles, !display.m_bShowModelPoints};
        // A take text shows its roles, as it always has; a capture file every marker it holds.
        if (display.m_bShowAllMarkers || !take.capture->kinovoNames) {
            scene.others = {&take.others, !display.m_bShowModelPoints};
        }
    }
    // A pose the method never saw at this frame is no pose of the subject's: nothing of the
    // skeleton stands beside the markers.
    if (IsNothingSolvedAt(take, posedFrame)) {
        scene.figure = nullptr;
    }
    const CMotionData& motion = *take.solution.motion;
    scene.poseHeld = scene.figure != nullptr && take.HasMotion() &&
                     posedFrame < motion.frameCount &&
                     !take.solution.solved.IsFrameSolved(posedFrame);
    return scene;
}

bool IsCaptureFile(const LoadedTake& take) {
    return take.capture != nullptr && !take.capture->kinovoNames;
}

bool IsNothingSolvedAt(const LoadedTake& take, std::uint32_t frame) {
    if (!take.HasMotion() || frame >= take.solution.motion->frameCount) {
        return false;
    }
    const SolvedMask& solved = take.solution.solved;
    if (solved.IsFrameSolved(frame)) {
        return false;
    }
    for (std::uint32_t j = 0; j < take.solution.motion->jointCount; ++j) {
        if (solved.IsSolved(frame, j)) {
            return false;
        }
    }
    return true;
}

}  // namespace kinovo
