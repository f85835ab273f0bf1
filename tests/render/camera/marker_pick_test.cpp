// Picking a marker by a click on the picture: the target of any camera in the picture's middle,
// the nearest marker within a few pixels (or within its drawn sphere) picked, none behind the eye,
// and the same picks on a picture stretched over a larger window.
#include "render/camera/marker_pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry.h"

namespace kinovo {
namespace {

constexpr PictureArea kPicture = {0.0, 0.0, 640.0, 480.0};
// A drawn marker's radius in scene units (2.5 cm).
constexpr float kRadius = 0.025f;

Matrix4 Projection() {
    return *ProjectionMatrix(1.0f, 640, 480);
}

// The camera at `distance` from the origin, turned as given about its own axes.
CCamera Turned(float distance, const Matrix4& turn) {
    CCamera camera(distance);
    camera.Rotate(turn);
    return camera;
}

TEST(MarkerPick, ThePickIsTheNearestMarkerNearTheClickUnderAnyTurnOfTheCamera) {
    for (const Matrix4& turn :
         {Matrix4::Identity(), EulerRotationYZX(0.7f, 0.0f, 0.0f),
          EulerRotationYZX(-1.2f, 0.4f, 0.0f), EulerRotationYZX(2.5f, -0.3f, 0.2f)}) {
        const CCamera camera = Turned(3.0f, turn);
        const Vector3 up = camera.UpDirection();
        // The target stands in the middle, a point above it straight above the middle.
        const std::optional<PicturePoint> middle =
            ProjectToPicture({0, 0, 0}, camera, Projection(), kPicture);
        ASSERT_TRUE(middle);
        EXPECT_NEAR(middle->x, 320.0, 1e-3);
        EXPECT_NEAR(middle->y, 240.0, 1e-3);
        const std::optional<PicturePoint> above =
            ProjectToPicture(0.1f * up, camera, Projection(), kPicture);
        ASSERT_TRUE(above);
        EXPECT_NEAR(above->x, 320.0, 1e-3);
        EXPECT_LT(above->y, 240.0 - 10.0);

        const std::vector<PickCandidate> markers = {
            {7, {0, 0, 0}}, {8, 0.1f * up}, {9, camera.EyePosition() * 2.0f}};  // 9 behind the eye
        const auto pick = [&](double x, double y) {
            return PickMarker(markers, camera, Projection(), kPicture, {x, y}, kRadius);
        };
        EXPECT_EQ(pick(320.0, 240.0), 7u);
        EXPECT_EQ(pick(324.0, 238.0), 7u);
        EXPECT_EQ(pick(320.0, above->y + 1.0), 8u);
        EXPECT_EQ(pick(320.0, (240.0 + above->y) / 2.0 - 1.0), std::nullopt);  // between them
        EXPECT_EQ(pick(340.0, 240.0), std::nullopt);
        EXPECT_EQ(pick(0.0, 0.0), std::nullopt);
    }
}

TEST(MarkerPick, AMarkerDrawnLargeIsPickedAnywhereOnItsSphere) {
    const CCamera close(0.3f);  // the 2.5 cm sphere spans many pixels
    const std::vector<PickCandidate> markers = {{1, {0, 0, 0}}};
    const std::optional<PicturePoint> rim =
        ProjectToPicture(0.9f * kRadius * close.UpDirection(), close, Projection(), kPicture);
    ASSERT_TRUE(rim);
    ASSERT_GT(240.0 - rim->y, 3 * kPickPixels);
    EXPECT_EQ(PickMarker(markers, close, Projection(), kPicture, {320.0, rim->y}, kRadius), 1u);
    EXPECT_EQ(PickMarker(markers, close, Projection(), kPicture, {320.0, rim->y}, 0.0f),
              std::nullopt);
}

TEST(MarkerPick, APictureStretchedOverTheWindowPicksWhereItShowsTheMarker) {
    const CCamera camera(3.0f);
    const Vector3 up = camera.UpDirection();
    const std::vector<PickCandidate> markers = {{4, 0.2f * up}};
    const PictureArea window = {10.0, 20.0, 1280.0, 960.0};
    const std::optional<PicturePoint> small =
        ProjectToPicture(markers[0].point, camera, Projection(), kPicture);
    const std::optional<PicturePoint> large =
        ProjectToPicture(markers[0].point, camera, Projection(), window);
    ASSERT_TRUE(small && large);
    EXPECT_NEAR(large->x, 10.0 + 2.0 * small->x, 1e-3);
    EXPECT_NEAR(large->y, 20.0 + 2.0 * small->y, 1e-3);
    EXPECT_EQ(PickMarker(markers, camera, Projection(), window, *large, kRadius), 4u);
    EXPECT_EQ(PickMarker(markers, camera, Projection(), window, *small, kRadius), std::nullopt);
}

}  // namespace
}  // namespace kinovo
