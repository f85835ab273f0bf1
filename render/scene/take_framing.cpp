#include "render/scene/take_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "render/scene/scene_composition.h"
#include "render/scene/subject_points.h"

namespace kinovo {

namespace {

// The sides of a box: min x, y, z, then max x, y, z.
using Sides = std::array<float, 6>;

Sides SidesOf(const Bounds3& box) {
    return {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
}

// Side s of frame i replaced by its median over the kTakeFramingMedianFrames frames around i, the
// first and last frames repeated beyond the ends.
float MedianSide(const std::vector<Sides>& frames, std::size_t i, std::size_t s) {
    constexpr std::size_t kHalf = kTakeFramingMedianFrames / 2;
    std::array<float, kTakeFramingMedianFrames> window;
    for (std::size_t k = 0; k < kTakeFramingMedianFrames; ++k) {
        const std::size_t at = std::clamp<std::ptrdiff_t>(
            static_cast<std::ptrdiff_t>(i + k) - static_cast<std::ptrdiff_t>(kHalf), 0,
            static_cast<std::ptrdiff_t>(frames.size()) - 1);
        window[k] = frames[at][s];
    }
    std::nth_element(window.begin(), window.begin() + kHalf, window.end());
    return window[kHalf];
}

// Where a solution's joints stand at frame f, in metres, appended to points: the joints' frames
// composed from the stored motion as posing the figure would compose them (each joint's local
// matrix on its parent's; the figure itself is left as it is posed). Nothing where the frame has
// no solved joint or the motion does not fit the figure.
void AppendSolvedJoints(const Solution& solution, std::uint32_t f, std::vector<Vector3>& points) {
    const CFigure& figure = *solution.figure;
    const CMotionData& motion = *solution.motion;
    if (!solution.HasMotion() || f >= motion.frameCount ||
        figure.JointCount() != motion.jointCount) {
        return;
    }
    bool anySolved = false;
    for (std::uint32_t j = 0; j < motion.jointCount && !anySolved; ++j) {
        anySolved = solution.solved.IsSolved(f, j);
    }
    if (!anySolved) {
        return;
    }
    std::vector<Matrix4> global(figure.JointCount());
    for (std::size_t j = 0; j < figure.JointCount(); ++j) {
        const CJoint& joint = *figure.joints[j];
        Matrix4 local = MatrixRotationQuaternion(motion.Rotation(f, static_cast<std::uint32_t>(j)));
        local.SetRow(3, joint.offset + (j == 0 ? motion.rootPositions[f] : joint.translation),
                     1.0f);
        // The joints are listed parents first.
        const auto parent =
            std::find(figure.joints.begin(), figure.joints.begin() + j, joint.ParentJoint());
        global[j] = parent == figure.joints.begin() + j
                        ? local
                        : local * global[parent - figure.joints.begin()];
        points.push_back(kCentimetre * global[j].Row(3));
    }
}

}  // namespace

std::optional<Bounds3> TakeSubjectBounds(const LoadedTake& take, const DisplaySettings& display,
                                         const Vector4& light) {
    const std::size_t frames = take.FrameCount();
    if (frames == 0) {
        return std::nullopt;
    }
    // Where the subject is, whether its markers are drawn or not; the skeleton stays inside them.
    DisplaySettings measured = display;
    measured.m_bShowMarkers = true;
    const float floor = kCentimetre * display.FloorLevel();
    const std::size_t samples = std::min(frames, kTakeFramingFrames);
    std::vector<Sides> boxes;
    std::vector<Vector3> points;
    for (std::size_t i = 0; i < samples; ++i) {
        const std::size_t f = samples == 1 ? 0 : i * (frames - 1) / (samples - 1);
        const auto frame = static_cast<std::uint32_t>(f);
        points.clear();
        AppendSubjectPoints(ComposeScene(take, nullptr, frame, frame, measured), points);
        // The skeleton reaches beyond the markers where a file has none there (a head the
        // method places above the trunk).
        if (display.m_bShowSkeleton || display.m_bShowSkin) {
            AppendSolvedJoints(take.solution, frame, points);
            for (const LoadedBody& body : take.otherBodies) {
                AppendSolvedJoints(body.solution, frame, points);
            }
        }
        AppendShadowPoints(light, points, floor);
        if (const std::optional<Bounds3> box = BoundsOf(points)) {
            boxes.push_back(SidesOf(*box));
        }
    }
    if (boxes.empty()) {
        return std::nullopt;
    }
    Sides joined = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t s = 0; s < 3; ++s) {
            joined[s] = std::min(joined[s], MedianSide(boxes, i, s));
            joined[s + 3] = std::max(joined[s + 3], MedianSide(boxes, i, s + 3));
        }
    }
    return Bounds3{{joined[0], joined[1], joined[2]}, {joined[3], joined[4], joined[5]}};
}

bool FrameTakeSubject(const LoadedTake& take, const DisplaySettings& display, const Vector4& light,
                      const Matrix4& projection, CCamera& camera) {
    const std::optional<Bounds3> box = TakeSubjectBounds(take, display, light);
    if (!box) {
        return false;
    }
    const std::optional<Framing> framing = FrameBounds(*box, camera, AspectOf(projection));
    if (!framing) {
        return false;
    }
    ApplyFraming(camera, *framing);
    return true;
}

}  // namespace kinovo
