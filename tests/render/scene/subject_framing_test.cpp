// Putting a posed subject in view: after a framing every joint and every shadow of the frame lands
// inside the picture with the margin to spare, whatever the direction and the picture's shape;
// a follow tick moves the target toward the pelvis; a frame with nothing to show, or a projection
// whose shape cannot be read, leaves the camera alone.
#include "render/scene/subject_framing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "render/camera/camera_follow.h"
#include "render/scene/subject_points.h"
#include "tests/support/subject_metrics.h"
#include "tests/support/vector_assertions.h"

namespace kinovo {
namespace {

constexpr float kTol = 1e-4f;
const Vector3 kPelvis = {1.2f, 0.95f, -0.8f};

class SubjectFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildFigure(testing::RoundSubjectMetrics(), m_figure);
        m_figure.root->translation = 100.0f * kPelvis;
        m_scene.figure = &m_figure;
        m_scene.display.m_bShowMarkers = false;
    }

    CFigure m_figure;
    SceneFrame m_scene;
};

TEST_F(SubjectFramingTest, EveryJointAndShadowLandsInsideThePictureWithTheMargin) {
    std::vector<Vector3> shown = SubjectPoints(m_scene);
    ASSERT_GT(shown.size(), 10u);
    AppendShadowPoints(kInitialLight, shown);
    const float limit = 1.0f / (1.0f + kFramingMargin);
    for (const int preset : {2, 3, 5, 8}) {
        for (const auto& [width, height] : {std::pair{640, 480}, {1280, 720}, {300, 800}}) {
            SCOPED_TRACE("preset " + std::to_string(preset) + ", " + std::to_string(width) + "x" +
                         std::to_string(height));
            CCamera camera(1.0f);
            camera.ApplyPreset(preset);
            const Matrix4 projection = *ProjectionMatrix(1.0f, width, height);
            ASSERT_TRUE(FrameSceneSubject(m_scene, kInitialLight, projection, camera));
            EXPECT_NEAR_VEC3(camera.TargetPosition(),
                             SubjectBounds(m_scene, kInitialLight)->Centre(), kTol);
            const Matrix4 viewProjection = camera.m_mView * projection;
            for (const Vector3& p : shown) {
                const Vector3 ndc = Vec3TransformCoord(p, viewProjection);
                EXPECT_LE(std::fabs(ndc.x), limit + kTol);
                EXPECT_LE(std::fabs(ndc.y), limit + kTol);
                EXPECT_GT(ndc.z, 0.0f);
            }
        }
    }
}

TEST_F(SubjectFramingTest, FollowingMovesTheTargetTowardThePelvis) {
    CCamera camera(1.0f);
    camera.ApplyPreset(2);
    const float gap = Vec3Length(kPelvis - camera.TargetPosition());
    // One half life closes half the gap; a long wait closes all of it.
    ASSERT_TRUE(FollowSceneSubject(m_scene, static_cast<std::uint32_t>(kFollowHalfLifeMs), camera));
    EXPECT_NEAR(Vec3Length(kPelvis - camera.TargetPosition()), 0.5f * gap, 1e-3f);
    ASSERT_TRUE(FollowSceneSubject(m_scene, 60000, camera));
    EXPECT_NEAR_VEC3(camera.TargetPosition(), kPelvis, 1e-3f);
}

TEST_F(SubjectFramingTest, NothingToFrameOrFollowLeavesTheCameraAlone) {
    SceneFrame empty;
    CCamera camera(1.0f);
    camera.ApplyPreset(2);
    const Matrix4 view = camera.m_mView;
    const Matrix4 projection = *ProjectionMatrix(1.0f, 640, 480);
    EXPECT_FALSE(SubjectBounds(empty, kInitialLight));
    EXPECT_FALSE(FrameSceneSubject(empty, kInitialLight, projection, camera));
    EXPECT_FALSE(FollowSceneSubject(empty, 100, camera));
    // A subject, but a projection with no shape to fit it into.
    Matrix4 flat;
    flat(0, 0) = 0.0f;
    flat(1, 1) = 0.0f;
    EXPECT_FALSE(FrameSceneSubject(m_scene, kInitialLight, flat, camera));
    for (int r = 0; r < 4; ++r) {
        EXPECT_NEAR_VEC3(camera.m_mView.Row(r), view.Row(r), 0.0f) << r;
    }
}

}  // namespace
}  // namespace kinovo
