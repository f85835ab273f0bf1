// What a capture file's picture is composed of and where its camera looks: a file's model points
// left out unless asked for, a frame where nothing is solved drawn without a skeleton, the feet's
// level over the take (the 2nd percentile of the feet's lowest points, a stray frame not moving
// it), the space a walk covers framed whole with a stray point left out, and the presets turned
// on the subject from their own directions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "render/scene/feet_level.h"
#include "render/scene/scene_composition.h"
#include "render/scene/subject_framing.h"
#include "render/scene/subject_points.h"
#include "render/scene/take_framing.h"
#include "tests/support/subject_metrics.h"
#include "tests/support/vector_assertions.h"

namespace kinovo {
namespace {

constexpr float kTol = 1e-4f;

using PointAt = std::function<Point3d(std::size_t frame, std::size_t point)>;

// A capture file's take of the named points (cm, marker space) at 100 frames a second, every point
// read as a role and drawn beside the roles under its own name; kinds where given.
LoadedTake CaptureTake(std::vector<std::string> names, std::size_t frames, const PointAt& at,
                       const std::vector<PointKind>& kinds = {}) {
    auto capture = std::make_shared<Capture>();
    const std::size_t count = names.size();
    capture->points = MarkerData::Allocate(std::move(names), frames, 100.0).Value();
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t k = 0; k < count; ++k) {
            const Point3d p = at(f, k);
            capture->points.Set(f, k, p, std::isfinite(p.x));
        }
    }
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        capture->points.SetKind(k, kinds[k]);
    }
    LoadedTake take;
    take.capture = capture;
    take.roles = MarkerView(capture->points);
    take.others = MarkerView(capture->points);
    return take;
}

bool Holds(const std::vector<Vector3>& points, const Vector3& p) {
    for (const Vector3& q : points) {
        if (Vec3Length(q - p) < kTol) {
            return true;
        }
    }
    return false;
}

TEST(CaptureDisplay, AFilesModelPointsShowOnlyWhenAskedFor) {
    // A marker, a segment origin the modelling program computed, and a midpoint of the two.
    LoadedTake take = CaptureTake({"LASI", "PELO"}, 1,
                                  [](std::size_t, std::size_t k) {
                                      return Point3d{10.0 * k, 90.0, 0.0};
                                  },
                                  {PointKind::marker, PointKind::virtualPoint});
    take.others =
        MarkerView(take.capture->points,
                   {{"LASI", {{0, 1.0}}}, {"PELO", {{1, 1.0}}}, {"between", {{0, 0.5}, {1, 0.5}}}});
    DisplaySettings display;
    display.m_bShowSkeleton = false;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "model points shown" : "model points hidden");
        display.m_bShowModelPoints = shown;
        const SceneFrame scene = ComposeScene(take, nullptr, 0, 0, display);
        std::vector<Vector3> points;
        AppendMarkerSetPoints(scene.others, 0, points);
        EXPECT_TRUE(Holds(points, {0.0f, 0.9f, 0.0f}));  // the recorded marker always
        EXPECT_EQ(Holds(points, {0.1f, 0.9f, 0.0f}), shown);
        EXPECT_EQ(Holds(points, {0.05f, 0.9f, 0.0f}), shown);
        EXPECT_EQ(points.size(), shown ? 3u : 1u);
    }
}

TEST(CaptureDisplay, AFrameWithoutASolvedJointShowsItsMarkersOnly) {
    LoadedTake take = CaptureTake({"a"}, 3, [](std::size_t, std::size_t) {
        return Point3d{0.0, 100.0, 0.0};
    });
    CFigure figure;
    BuildFigure(testing::RoundSubjectMetrics(), figure);
    const auto joints = static_cast<std::uint32_t>(figure.JointCount());
    ASSERT_TRUE(take.solution.motion->Allocate(3, joints));
    take.solution.motion->frameRate = 100.0;
    // Frame 0 solved, frame 1 not at all, frame 2 only its hips.
    const std::uint8_t flags[] = {1, 0, 0};
    take.solution.solved = SolvedMask::FromFrames(flags);
    take.solution.solved.SetJoint(2, kHips, true, 3, joints);
    const struct {
        std::uint32_t frame;
        bool figureShown;
        bool held;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, false}};  // a part is its own pose
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const SceneFrame scene = ComposeScene(take, &figure, c.frame, c.frame, DisplaySettings{});
        EXPECT_EQ(scene.figure != nullptr, c.figureShown);
        EXPECT_EQ(scene.poseHeld, c.held);
        EXPECT_EQ(IsNothingSolvedAt(take, c.frame), !c.figureShown);
        EXPECT_EQ(scene.roles.view, &take.roles);  // the markers show all the same
    }
}

// The feet's six roles, then the head; the feet's lowest point at frame f is lowest(f), the
// others a few centimetres higher.
LoadedTake FeetTake(std::size_t frames, const std::function<double(std::size_t)>& lowest) {
    return CaptureTake({"ankle_left", "foot_left", "ankle_left_in", "ankle_right", "foot_right",
                        "ankle_right_in", "head"},
                       frames, [lowest](std::size_t f, std::size_t k) {
                           const double above = k == 6 ? 160.0 : k == 1 ? 0.0 : 6.0 + k;
                           return Point3d{0.0, lowest(f) + above, 0.0};
                       });
}

TEST(FeetLevel, IsTheSecondPercentileOfTheFeetsLowestPointsOverTheTake) {
    const struct {
        const char* what;
        std::function<double(std::size_t)> lowest;  // over 500 frames
        float level;
        bool missesTheFloor;
    } cases[] = {
        // A walk on the file's floor: the toes touch it now and then.
        {"on the floor", [](std::size_t f) { return 2.0 + 4.0 * std::fabs(std::sin(0.05 * f)); },
         2.13f, false},
        // A file whose floor lies 80 cm under the subject.
        {"above the floor", [](std::size_t f) { return 80.0 + 0.02 * f; }, 80.18f, true},
        // ... or 16 cm over it.
        {"below the floor", [](std::size_t) { return -16.0; }, -16.0f, true},
        // Five frames of a foot marker swapped far down do not move the level.
        {"a few stray frames", [](std::size_t f) { return f % 100 == 7 ? -50.0 : 30.0 + 0.01 * f; },
         30.04f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FeetLevel> feet = FeetLevelOf(FeetTake(500, c.lowest));
        ASSERT_TRUE(feet.has_value());
        EXPECT_NEAR(feet->level, c.level, 0.01f);
        EXPECT_EQ(feet->MissesTheFloor(), c.missesTheFloor);
    }
}

TEST(FeetLevel, DecidesTheFloorOnlyForCaptureFilesWithFeet) {
    LoadedTake raised = FeetTake(50, [](std::size_t) { return 80.0; });
    EXPECT_TRUE(FloorAtFeetByDefault(raised, FeetLevelOf(raised)));
    // A take text keeps the file's floor, whatever its feet do.
    std::const_pointer_cast<Capture>(raised.capture)->kinovoNames = true;
    EXPECT_FALSE(FloorAtFeetByDefault(raised, FeetLevelOf(raised)));
    // No foot recorded at any frame: nothing to stand on.
    const LoadedTake upperBody =
        CaptureTake({"head", "ankle_left"}, 20, [](std::size_t, std::size_t k) {
            return k == 0 ? Point3d{0.0, 170.0, 0.0} : Point3d{NAN, NAN, NAN};
        });
    EXPECT_FALSE(FeetLevelOf(upperBody).has_value());
    EXPECT_FALSE(FloorAtFeetByDefault(upperBody, FeetLevelOf(upperBody)));
}

// A subject of two markers (feet and head) walking 6 m along x over 500 frames, and at one frame
// a stray point 50 m away.
LoadedTake WalkTake() {
    return CaptureTake({"feet", "head", "stray"}, 500, [](std::size_t f, std::size_t k) {
        const double x = -300.0 + 600.0 * f / 499.0;
        if (k == 2) {
            return f == 250 ? Point3d{5000.0, 100.0, 0.0} : Point3d{NAN, NAN, NAN};
        }
        return Point3d{x, k == 0 ? 5.0 : 175.0, 20.0};
    });
}

TEST(TakeFraming, CoversTheWholeWalkAndLeavesAStrayPointOut) {
    const LoadedTake take = WalkTake();
    const std::optional<Bounds3> box = TakeSubjectBounds(take, DisplaySettings{}, kInitialLight);
    ASSERT_TRUE(box.has_value());
    EXPECT_LE(box->min.x, -2.95f);
    EXPECT_GE(box->max.x, 2.95f);
    EXPECT_LT(box->max.x, 3.5f);  // not 50 m
    EXPECT_GE(box->max.y, 1.7f);
    EXPECT_LE(box->min.y, 0.05f);

    // Framed from the side, the first and the last frames' points are in the picture.
    CCamera camera(1.0f);
    camera.ApplyPreset(2);
    const Matrix4 projection = *ProjectionMatrix(1.0f, 640, 480);
    ASSERT_TRUE(FrameTakeSubject(take, DisplaySettings{}, kInitialLight, projection, camera));
    for (const std::uint32_t f : {0u, 499u}) {
        for (const Vector3& p :
             SubjectPoints(ComposeScene(take, nullptr, f, f, DisplaySettings{}))) {
            const Vector3 ndc = Vec3TransformCoord(p, camera.m_mView * projection);
            EXPECT_LE(std::fabs(ndc.x), 1.0f) << f;
            EXPECT_LE(std::fabs(ndc.y), 1.0f) << f;
        }
    }
    // A take with no recorded point leaves the camera alone.
    const LoadedTake nothing = CaptureTake({"a"}, 10, [](std::size_t, std::size_t) {
        return Point3d{NAN, NAN, NAN};
    });
    const CCamera before = camera;
    EXPECT_FALSE(FrameTakeSubject(nothing, DisplaySettings{}, kInitialLight, projection, camera));
    EXPECT_NEAR_VEC3(camera.EyePosition(), before.EyePosition(), kTol);
}

TEST(PresetsAroundTheSubject, KeepEachPresetsDirectionAndFrameTheSubject) {
    CFigure figure;
    BuildFigure(testing::RoundSubjectMetrics(), figure);
    figure.root->translation = {250.0f, 95.0f, -400.0f};  // far from the room's origin
    SceneFrame scene;
    scene.figure = &figure;
    std::vector<Vector3> shown = SubjectPoints(scene);
    const Matrix4 projection = *ProjectionMatrix(1.0f, 800, 450);
    for (int preset = 0; preset < kPresetCount; ++preset) {
        SCOPED_TRACE(preset);
        CCamera camera(1.0f);
        const std::optional<AimedViewpoint> aimed =
            PresetAroundSubject(scene, kInitialLight, projection, camera, preset);
        ASSERT_TRUE(aimed.has_value());
        camera.ApplyViewpoint(aimed->frame, aimed->distance);
        CCamera fixed(1.0f);
        fixed.ApplyPreset(preset);
        for (int row = 0; row < 3; ++row) {
            EXPECT_NEAR_VEC3(camera.m_mEyeFrame.Row(row), fixed.m_mEyeFrame.Row(row), kTol);
        }
        EXPECT_NEAR_VEC3(camera.TargetPosition(), SubjectBounds(scene, kInitialLight)->Centre(),
                         kTol);
        for (const Vector3& p : shown) {
            const Vector3 ndc = Vec3TransformCoord(p, camera.m_mView * projection);
            EXPECT_LE(std::fabs(ndc.x), 1.0f);
            EXPECT_LE(std::fabs(ndc.y), 1.0f);
            EXPECT_GT(ndc.z, 0.0f);
        }
    }
    CCamera camera(1.0f);
    EXPECT_FALSE(PresetAroundSubject(scene, kInitialLight, projection, camera, 10).has_value());
    EXPECT_FALSE(PresetAroundSubject(SceneFrame{}, kInitialLight, projection, camera, 2));
}

TEST(ShadowPoints, FallOnTheFloorWhereverItStands) {
    // Straight below a light overhead, at the floor's height.
    for (const float floor : {0.0f, 0.8f, -0.16f}) {
        std::vector<Vector3> points = {{1.0f, 1.5f, 2.0f}};
        AppendShadowPoints({1.0f, 200.0f, 2.0f, 1.0f}, points, floor);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR_VEC3(points[1], (Vector3{1.0f, floor, 2.0f}), kTol);
    }
    // From a light off to the side, the shadow of a point on the floor is the point itself.
    std::vector<Vector3> onFloor = {{0.5f, 0.8f, 0.0f}};
    AppendShadowPoints({5.0f, 6.0f, 1.0f, 1.0f}, onFloor, 0.8f);
    EXPECT_NEAR_VEC3(onFloor[1], onFloor[0], kTol);
}

}  // namespace
}  // namespace kinovo
