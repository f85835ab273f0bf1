// The scene renderer's pictures read back from the device: the floor grid and the room's axes
// drawn only when asked, where the floor is; the bones of joints a method left unsolved left
// out; pictures of another size with the frame rate keeping its share of the picture, the
// projection following the picture's shape, and the clipboard copy at the picture's size.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QRect>

#include "core/figure_builder.h"
#include "render/camera/camera.h"
#include "render/camera/framing.h"
#include "render/scene/floor_grid.h"
#include "render/scene/scene_renderer.h"
#include "tests/render/changed_area.h"
#include "tests/support/subject_metrics.h"

namespace kinovo {
namespace {

constexpr QRgb kBackground = kBackgroundColor;

// Where a scene point (metres) lands in a picture of the given size.
QPointF PixelOf(const CCamera& camera, const Matrix4& projection, QSize size, const Vector3& p) {
    const Vector3 ndc = Vec3TransformCoord(p, camera.m_mView * projection);
    return {(ndc.x + 1.0) * 0.5 * size.width(), (1.0 - ndc.y) * 0.5 * size.height()};
}

// Whether a pixel within one of point has exactly the colour.
bool ColourNear(const QImage& image, QPointF point, QRgb colour) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(static_cast<int>(point.x()) + dx, static_cast<int>(point.y()) + dy);
            if (image.valid(p) && image.pixel(p) == colour) {
                return true;
            }
        }
    }
    return false;
}

QRect DrawnArea(const QImage& image) {
    return testing::ChangedArea(image, kBackground);
}

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneFiles files;
        files.effect = KINOVO_SHADER_PATH;
        ASSERT_EQ(m_renderer.Setup(1.0f, files), S_OK);
    }

    QImage Render(const SceneFrame& scene, const CCamera& camera, bool copy = false) {
        m_renderer.RefreshViewInverse(camera);
        EXPECT_TRUE(m_renderer.RenderScene(scene, camera, copy, 0).drawn);
        return m_renderer.PresentedImage();
    }

    // Looking straight down from 9 m: screen right is world +x, screen up world +z.
    static CCamera FromAbove() {
        CCamera camera(1.0f);
        camera.ApplyPreset(5);
        camera.Zoom(8.0f);
        return camera;
    }

    CSceneRenderer m_renderer;
};

TEST_F(SceneRendererTest, TheFloorGridAndTheAxesShowOnlyWhenAsked) {
    const CCamera camera = FromAbove();
    SceneFrame scene;
    scene.display.m_bShowFrameRate = false;
    const QImage without = Render(scene, camera);
    EXPECT_TRUE(DrawnArea(without).isEmpty());

    scene.display.m_bShowFloor = true;
    const QImage with = Render(scene, camera);
    const QSize size = with.size();
    const auto at = [&](const Vector3& p) {
        return PixelOf(camera, m_renderer.Projection(), size, p);
    };
    // The grid's lines at every whole metre in sight, both ways, on the floor; the middles of
    // the squares stay background.
    for (int i = -3; i <= 3; ++i) {
        EXPECT_TRUE(ColourNear(with, at({2.5f, 0.0f, static_cast<float>(i)}), kFloorGridColor))
            << i;
        EXPECT_TRUE(ColourNear(with, at({static_cast<float>(i), 0.0f, 2.5f}), kFloorGridColor))
            << i;
        const QPointF middle = at({i + 0.5f, 0.0f, 1.5f});
        EXPECT_EQ(with.pixel(middle.toPoint()), kBackground) << i;
    }
    // The x and z axes along the floor from the origin, in their colours over the grid.
    EXPECT_TRUE(ColourNear(with, at({0.25f, 0.0f, 0.0f}), kAxisXColor));
    EXPECT_TRUE(ColourNear(with, at({0.0f, 0.0f, 0.25f}), kAxisZColor));
    EXPECT_TRUE(ColourNear(with, at({-0.25f, 0.0f, 0.0f}), kFloorGridColor));
    // Nothing but the grid and the axes was drawn.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = with.pixel(x, y);
            ASSERT_TRUE(pixel == kBackground || pixel == kFloorGridColor || pixel == kAxisXColor ||
                        pixel == kAxisYColor || pixel == kAxisZColor)
                << x << ", " << y << ": " << std::hex << pixel;
        }
    }

    // From the front, raised: the y axis stands up from the origin.
    CCamera front(1.0f);
    front.ApplyPreset(2);
    front.Zoom(2.0f);
    front.Pan({0.0f, 0.3f, 0.0f});
    const QImage standing = Render(scene, front);
    EXPECT_TRUE(ColourNear(
        standing, PixelOf(front, m_renderer.Projection(), size, {0.0f, 0.3f, 0.0f}), kAxisYColor));

    // Switched off again, the picture is the one without.
    scene.display.m_bShowFloor = false;
    EXPECT_EQ(Render(scene, camera), without);
}

// A frame solved in part draws no bone for the joints left unsolved there (nor their shadows):
// without the left forearm and hand the picture loses them and nothing else; a frame solved at no
// joint, whose pose is held, and a mask of whole frames draw every bone.
TEST_F(SceneRendererTest, TheBonesOfUnsolvedJointsAreLeftOut) {
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    figure.root->translation = {0, 95, 0};
    CCamera camera(1.0f);
    camera.ApplyPreset(2);
    camera.Zoom(2.5f);
    camera.Pan({0.0f, 0.9f, 0.0f});
    SceneFrame scene;
    scene.figure = &figure;
    scene.display.m_bShowFrameRate = false;
    scene.display.m_bShowMarkers = false;
    scene.posedFrame = 1;
    const QImage whole = Render(scene, camera);

    SolvedMask mask;
    for (std::size_t j : {kLeftLowArm, kLeftHand, kLeftHandSite}) {
        mask.SetJoint(1, j, false, 3, kJointCount);
    }
    scene.solved = &mask;
    const QImage part = Render(scene, camera);
    const QSize size = part.size();
    const auto at = [&](std::size_t joint) {
        const Vector3 p = figure.GetJointPosition(joint);
        return PixelOf(camera, m_renderer.Projection(), size,
                       {kCentimetre * p.x, kCentimetre * p.y, kCentimetre * p.z});
    };
    const auto between = [&](std::size_t a, std::size_t b) { return (at(a) + at(b)) / 2.0; };
    // The left upper arm's bone stays, the forearm's (elbow to wrist) and the hand's go.
    for (const auto& [from, to, shown] : {std::tuple{kLeftUpArm, kLeftLowArm, true},
                                          {kLeftLowArm, kLeftHand, false},
                                          {kLeftHand, kLeftHandSite, false},
                                          {kRightLowArm, kRightHand, true}}) {
        const QPoint p = between(from, to).toPoint();
        EXPECT_NE(whole.pixel(p), kBackground) << from << "-" << to;
        EXPECT_EQ(part.pixel(p) != kBackground, shown) << from << "-" << to;
    }
    // What changed lies beyond the left elbow, on its side of the picture.
    QImage changed(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            changed.setPixel(x, y,
                             whole.pixel(x, y) == part.pixel(x, y) ? kBackground : 0xFFFFFFFF);
        }
    }
    const QRect area = DrawnArea(changed);
    ASSERT_FALSE(area.isEmpty());
    const double elbowX = at(kLeftLowArm).x();
    const double handX = at(kLeftHandSite).x();
    // A bone is a stretched sphere: it reaches a few pixels past the points it joins.
    EXPECT_GE(std::min(area.left(), area.right()), std::min(elbowX, handX) - 20);
    EXPECT_LE(std::max(area.left(), area.right()), std::max(elbowX, handX) + 20);

    scene.posedFrame = 0;  // solved whole
    EXPECT_EQ(Render(scene, camera), whole);
    SolvedMask held = SolvedMask::NoneOf(3);
    scene.solved = &held;
    scene.posedFrame = 1;  // solved at no joint: the held pose is drawn whole
    EXPECT_EQ(Render(scene, camera), whole);
}

TEST_F(SceneRendererTest, AnotherSizeKeepsTheFrameRateShareAndComesBackToTheSamePicture) {
    SceneFrame scene;  // the frame rate alone, on the background
    const CCamera camera(1.0f);
    const QImage small = Render(scene, camera);
    const QRect text = DrawnArea(small);
    ASSERT_FALSE(text.isEmpty());

    const struct {
        QSize size;
        double scale;  // the picture's height over 480
    } sizes[] = {{QSize(1280, 960), 2.0}, {QSize(1280, 720), 1.5}, {QSize(320, 240), 0.5}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.size.width());
        ASSERT_EQ(m_renderer.Resize(s.size), S_OK);
        EXPECT_EQ(m_renderer.PictureSize(), s.size);
        EXPECT_NEAR(AspectOf(m_renderer.Projection()),
                    static_cast<double>(s.size.width()) / s.size.height(), 1e-4);
        const QImage large = Render(scene, camera, true);
        ASSERT_EQ(large.size(), s.size);
        // Right-aligned with the margin scaled, the top and the height scaled: the same share of
        // the picture's height as at 640 x 480, measured from the right edge.
        const QRect scaled = DrawnArea(large);
        const double tolerance = 2.0 + 2.0 * s.scale;  // glyph hinting differs a little by size
        EXPECT_NEAR(s.size.width() - scaled.right(), (640 - text.right()) * s.scale, tolerance);
        EXPECT_NEAR(scaled.top(), text.top() * s.scale, tolerance);
        EXPECT_NEAR(scaled.height(), text.height() * s.scale, tolerance);
        EXPECT_NEAR(scaled.width(), text.width() * s.scale, 2 * tolerance);
        // The copy is the picture at its size.
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), s.size);
    }

    ASSERT_EQ(m_renderer.Resize(QSize(640, 480)), S_OK);
    EXPECT_EQ(Render(scene, camera), small);
}

TEST_F(SceneRendererTest, ResizingRefusesBadSizesAndSkipsTheSameSize) {
    SceneFrame scene;
    const CCamera camera(1.0f);
    const QImage drawn = Render(scene, camera);
    for (const QSize bad : {QSize(0, 480), QSize(640, -1), QSize(4097, 480), QSize()}) {
        EXPECT_EQ(m_renderer.Resize(bad), D3DERR_INVALIDCALL) << bad.width() << "x" << bad.height();
        EXPECT_EQ(m_renderer.PictureSize(), QSize(640, 480));
        EXPECT_EQ(m_renderer.PresentedImage(), drawn);
    }
    // The same size keeps the buffer and the picture presented.
    EXPECT_EQ(m_renderer.Resize(QSize(640, 480)), S_OK);
    EXPECT_EQ(m_renderer.PresentedImage(), drawn);
    // A new size shows black until the next frame is drawn.
    EXPECT_EQ(m_renderer.Resize(QSize(200, 100)), S_OK);
    const QImage cleared = m_renderer.PresentedImage();
    ASSERT_EQ(cleared.size(), QSize(200, 100));
    EXPECT_EQ(cleared.pixel(100, 50), 0xFF000000u);

    // The projection takes the picture's shape on the screen's pixels as last given.
    m_renderer.SetProjection(2.0f, 100, 100);
    ASSERT_EQ(m_renderer.Resize(QSize(300, 300)), S_OK);
    EXPECT_NEAR(AspectOf(m_renderer.Projection()), 2.0, 1e-4);

    CSceneRenderer unset;
    EXPECT_EQ(unset.Resize(QSize(640, 480)), D3DERR_INVALIDCALL);
}

// How many pixels within radius of point are darker than the background, as a shadow is.
int ShadowPixelsNear(const QImage& image, QPointF point, int radius) {
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(static_cast<int>(point.x()) + dx, static_cast<int>(point.y()) + dy);
            const QRgb c = image.valid(p) ? image.pixel(p) : kBackground;
            count += qRed(c) < qRed(kBackground) - 8 && qGreen(c) < qGreen(kBackground) - 8 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(SceneRendererTest, TheFloorAtTheFeetCarriesTheGridAndTheShadows) {
    // A subject standing 80 cm above the file's floor, seen from the front and above.
    CFigure figure;
    BuildFigure(testing::RoundSubjectMetrics(), figure);
    figure.root->translation = {0.0f, 175.0f, 0.0f};
    const float feet = figure.GetJointPosition(kLeftFoot).y;
    ASSERT_GT(feet, 70.0f);
    CCamera camera(1.0f);
    camera.ApplyPreset(2);
    camera.Zoom(5.0f);
    camera.Pan({0.0f, 2.0f, 0.0f});
    SceneFrame scene;
    scene.figure = &figure;
    scene.display.m_bShowFrameRate = false;
    scene.display.m_bShowFloor = true;
    scene.display.m_fFeetLevel = feet;
    const Vector3 foot = 0.01f * figure.GetJointPosition(kLeftFoot);
    for (const bool atFeet : {false, true}) {
        SCOPED_TRACE(atFeet ? "at the feet" : "on the file's floor");
        scene.display.m_bFloorAtFeet = atFeet;
        const QImage picture = Render(scene, camera);
        const QSize size = picture.size();
        const auto at = [&](float y, float z) {
            return PixelOf(camera, m_renderer.Projection(), size, {0.5f, y, z});
        };
        const float level = atFeet ? 0.01f * feet : 0.0f;
        const float other = atFeet ? 0.0f : 0.01f * feet;
        // The grid's line at z = 2 (behind the subject, clear of it) at the floor's height.
        EXPECT_TRUE(ColourNear(picture, at(level, 2.0f), kFloorGridColor));
        EXPECT_FALSE(ColourNear(picture, at(other, 2.0f), kFloorGridColor));
        // The body's shadow falls toward the camera from the feet, on that floor.
        const auto shadowAt = [&](float y) {
            return PixelOf(camera, m_renderer.Projection(), size, {foot.x, y, foot.z - 0.2f});
        };
        EXPECT_GT(ShadowPixelsNear(picture, shadowAt(level), 3), 10);
        EXPECT_EQ(ShadowPixelsNear(picture, shadowAt(other), 3), 0);
    }
}

}  // namespace
}  // namespace kinovo
