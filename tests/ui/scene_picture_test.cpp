// What the viewer draws, read back pixel by pixel: background and frame rate, marker spheres where
// the camera puts the markers, bones around the joints, shadows on the floor, the skinned body, the
// View switches, and the clipboard copy.
#include <QImage>
#include <cmath>

#include "core/figure_builder.h"
#include "render/scene/skin_mesh.h"
#include "resources/shipped_takes.h"
#include "tests/ui/scene_fixture.h"

namespace kinovo {
namespace {

using namespace testing;

using ScenePictureTest = SceneFixture;

TEST_F(ScenePictureTest, WithoutATakeOnlyTheBackgroundAndTheFrameRateShow) {
    const QImage image = Render();
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_EQ(CountPixels(image, IsBackground),
              640 * 480 - CountPixels(
                              image, [](QRgb p) { return !IsBackground(p); }, kFrameRateArea));
    // The rate is drawn in white, right-aligned inside the image.
    const int white = CountPixels(
        image, [](QRgb p) { return qGray(p) > 200; }, kFrameRateArea);
    EXPECT_GT(white, 20);
    EXPECT_GT(CountPixels(
                  image, [](QRgb p) { return qGray(p) > 200; }, QRect(560, 0, 80, 150)),
              0);
}

TEST_F(ScenePictureTest, MarkersAreRedSpheresWhereTheCameraPutsThemAndNowhereElse) {
    LoadTake();
    FrameTheSubject();
    Show(true, false, false);
    const QImage image = Render();
    std::vector<QPointF> projected;
    int inside = 0;
    for (int k = 0; k < kMarkerCount; ++k) {
        const Point3d p = Doc()->Take().roles.Point(0, static_cast<std::size_t>(k));
        projected.push_back(
            Project({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}));
        if (QRectF(4, 4, 632, 472).contains(projected.back())) {
            EXPECT_TRUE(AnyNear(image, projected.back(), 3, IsMarkerRed)) << "marker " << k;
            ++inside;
        }
    }
    EXPECT_GE(inside, 26);  // all but the hands' and maybe the wrists' at the picture's edges
    // A 2.5 cm sphere 3.5 m away is a few pixels across: no red farther than 12 pixels from a
    // projected marker.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!IsMarkerRed(image.pixel(x, y))) {
                continue;
            }
            bool nearMarker = false;
            for (const QPointF& p : projected) {
                nearMarker = nearMarker || std::hypot(p.x() - x, p.y() - y) <= 12.0;
            }
            ASSERT_TRUE(nearMarker) << "red pixel at " << x << ", " << y;
        }
    }
}

TEST_F(ScenePictureTest, BonesSpanTheJointsAndTheirShadowsDarkenTheFloor) {
    LoadTake();
    FrameTheSubject();
    Show(false, true, false);
    QImage image = Render();
    const std::pair<std::size_t, std::size_t> bones[] = {
        {kRightUpLeg, kRightLowLeg}, {kLeftLowLeg, kLeftFoot},   {kChest, kNeck},
        {kLeftUpArm, kLeftLowArm},   {kRightLowArm, kRightHand},
    };
    for (const auto& [from, to] : bones) {
        const QPointF mid = (ProjectJoint(from) + ProjectJoint(to)) / 2;
        EXPECT_TRUE(AnyNear(image, mid, 2, [](QRgb p) { return !IsBackground(p); }))
            << from << "-" << to;
    }
    EXPECT_EQ(CountPixels(image, IsMarkerRed), 0);

    // From above, the bones' shadows lie darker than the background on the floor; without the
    // skeleton there is no shadow at all.
    LookDown();
    image = Render();
    EXPECT_GT(CountPixels(image, IsShadow), 200);
    Show(false, false, false);
    EXPECT_EQ(CountPixels(Render(), IsShadow), 0);
}

TEST_F(ScenePictureTest, ViewSwitchesRemoveTheirPass) {
    LoadTake();
    FrameTheSubject();
    Show(true, true, false);
    const QImage all = Render();
    EXPECT_GT(CountPixels(all, IsMarkerRed), 0);
    Show(false, true, false);
    EXPECT_EQ(CountPixels(Render(), IsMarkerRed), 0);
    Show(false, false, false);
    const QImage none = Render();
    const auto notBackground = [](QRgb p) { return !IsBackground(p); };
    EXPECT_EQ(CountPixels(none, notBackground), CountPixels(none, notBackground, kFrameRateArea));
}

TEST_F(ScenePictureTest, TheClipboardGetsTheBackBufferAtItsOwnSizeWhateverTheWindow) {
    LoadTake();
    FrameTheSubject();
    for (QSize size : {QSize(900, 300), QSize(320, 700)}) {
        Frame()->resize(size);
        QApplication::processEvents();
        View()->OnEditCopy();
        const QImage copied = QApplication::clipboard()->image();
        ASSERT_EQ(copied.size(), QSize(640, 480));
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
                  View()->LastImage().convertToFormat(QImage::Format_RGB32));
    }
}

class SkinPictureTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterShippedTakes();
        // The shipped backhand: the subject mid-stroke at several frames.
        Frame()->Action(ID_TAKE_BACKHAND_1)->trigger();
        ASSERT_GT(Doc()->FrameCount(), 1000u);
        ASSERT_TRUE(View()->Renderer()->Skin()->HasMesh());
    }
    void TearDown() override {
        for (int id = 132; id <= 139; ++id) {
            UnregisterTakeText(id);
        }
        SceneFixture::TearDown();
    }
};

TEST_F(SkinPictureTest, TheBodyCoversTheSkeletonAndCastsAShadow) {
    const std::size_t covered[] = {kHips,       kChest,       kNeck,       kRightLowLeg,
                                   kLeftLowLeg, kRightLowArm, kLeftLowArm, kHead};
    for (std::uint32_t frame : {150u, 700u, 1200u}) {
        Doc()->SeekFrame(frame);
        FrameTheSubject(4.5f, 0.9f);
        Show(false, false, true);
        const QImage skin = Render();
        Show(false, false, false);
        const QImage empty = Render();
        for (std::size_t joint : covered) {
            const QPointF p = ProjectJoint(joint);
            EXPECT_TRUE(AnyNear(skin, p, 2, [](QRgb q) { return !IsBackground(q); }))
                << "joint " << joint << " at frame " << frame;
            EXPECT_FALSE(AnyNear(empty, p, 2, [](QRgb q) { return !IsBackground(q); }));
        }
    }
    LookDown(5.0f);
    Show(false, false, true);
    EXPECT_GT(CountPixels(Render(), IsShadow), 500);
    Show(false, false, false);
    EXPECT_EQ(CountPixels(Render(), IsShadow), 0);
}

}  // namespace
}  // namespace kinovo
