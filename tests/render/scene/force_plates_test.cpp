// The force platforms in real pictures read back from the device: each plate's outline on the
// floor where its corners put it, the force as an arrow standing from the centre of pressure as
// long as the scale makes it, no arrow at a frame under the threshold, and nothing at all unless
// the display asks for the plates.
#include <gtest/gtest.h>

#include <memory>

#include "render/camera/camera.h"
#include "render/scene/force_plate_lines.h"
#include "render/scene/scene_composition.h"
#include "render/scene/scene_renderer.h"

namespace kinovo {
namespace {

QPointF PixelOf(const CCamera& camera, const Matrix4& projection, QSize size, const Vector3& p) {
    const Vector3 ndc = Vec3TransformCoord(p, camera.m_mView * projection);
    return {(ndc.x + 1.0) * 0.5 * size.width(), (1.0 - ndc.y) * 0.5 * size.height()};
}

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

std::size_t CountColour(const QImage& image, QRgb colour) {
    std::size_t n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// A Z-up room in millimetres with one 500 x 400 plate around its origin, bearing 600 N straight up
// at (100, 50) at frames 0 and 1 and nothing at frame 2.
struct PlateTake {
    LoadedTake take;
    GroundReactions reactions;
};

PlateTake MakePlateTake() {
    PlateTake out;
    auto capture = std::make_shared<Capture>();
    capture->info.units = "mm";
    capture->points = MarkerData::Allocate({"A"}, 3, 100.0, 10.0).Value();
    ForcePlatform plate;
    plate.type = 2;
    plate.corners = {{{250, -200, 0}, {-250, -200, 0}, {-250, 200, 0}, {250, 200, 0}}};
    capture->forcePlatforms.plates.push_back(plate);
    out.take.capture = capture;
    GroundReactions& r = out.reactions;
    r.sampleCount = 3;
    r.samplesPerFrame = 1;
    r.rate = 100.0;
    PlateReactions reactions;
    reactions.computed = true;
    reactions.force = {0, 0, 600, 0, 0, 600, 0, 0, 0};
    const float none = std::numeric_limits<float>::quiet_NaN();
    reactions.centre = {100, 50, 0, 100, 50, 0, none, none, none};
    reactions.freeMoment = {0, 0, none};
    r.plates.push_back(reactions);
    return out;
}

// The room's (X, Y, Z) in mm in the scene (metres, y up): (-X, Z, -Y) / 1000.
Vector3 Scene(float x, float y, float z) {
    return {-x / 1000.0f, z / 1000.0f, -y / 1000.0f};
}

class ForcePlatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneFiles files;
        files.effect = KINOVO_SHADER_PATH;
        ASSERT_EQ(m_renderer.Setup(1.0f, files), S_OK);
        m_plates = MakePlateTake();
        m_display.m_bShowFrameRate = false;
        m_display.m_bShowMarkers = false;
        m_display.m_bShowSkeleton = false;
        m_display.m_bShowForcePlates = true;
    }

    QImage Render(std::uint32_t frame, const CCamera& camera) {
        const SceneFrame scene =
            ComposeScene(m_plates.take, nullptr, frame, frame, m_display, &m_plates.reactions);
        m_renderer.RefreshViewInverse(camera);
        EXPECT_TRUE(m_renderer.RenderScene(scene, camera, false, 0).drawn);
        return m_renderer.PresentedImage();
    }

    QPointF At(const CCamera& camera, const QImage& image, const Vector3& p) {
        return PixelOf(camera, m_renderer.Projection(), image.size(), p);
    }

    static CCamera FromAbove() {
        CCamera camera(1.0f);
        camera.ApplyPreset(5);
        camera.Zoom(2.0f);
        return camera;
    }

    static CCamera FromTheFront() {
        CCamera camera(1.0f);
        camera.ApplyPreset(2);
        camera.Zoom(1.5f);
        camera.Pan({0.0f, 0.4f, 0.0f});
        return camera;
    }

    CSceneRenderer m_renderer;
    PlateTake m_plates;
    DisplaySettings m_display;
};

TEST_F(ForcePlatesTest, ThePlatesOutlineLiesWhereItsCornersAre) {
    const CCamera camera = FromAbove();
    const QImage image = Render(2, camera);  // no load: the outline alone
    for (const auto& [x, y] :
         {std::pair{0.0f, 200.0f}, {0.0f, -200.0f}, {250.0f, 0.0f}, {-250.0f, 0.0f}}) {
        EXPECT_TRUE(ColourNear(image, At(camera, image, Scene(x, y, 0)), kPlateOutlineColor))
            << x << ", " << y;
    }
    EXPECT_FALSE(ColourNear(image, At(camera, image, Scene(0, 0, 0)), kPlateOutlineColor));
    EXPECT_EQ(CountColour(image, kForceArrowColor), 0u);
}

TEST_F(ForcePlatesTest, TheForceStandsAsAnArrowFromTheCentreOfPressureAsLongAsTheScaleSays) {
    const CCamera camera = FromTheFront();
    const QImage image = Render(0, camera);
    // 600 N at 1 mm per newton: 0.6 m up from (100, 50).
    EXPECT_TRUE(ColourNear(image, At(camera, image, Scene(100, 50, 300)), kForceArrowColor));
    EXPECT_TRUE(ColourNear(image, At(camera, image, Scene(100, 50, 550)), kForceArrowColor));
    EXPECT_FALSE(ColourNear(image, At(camera, image, Scene(100, 50, 700)), kForceArrowColor));
    // At half a millimetre per newton the arrow ends at 0.3 m.
    m_display.m_fForceScale = 0.5f;
    const QImage half = Render(0, camera);
    EXPECT_TRUE(ColourNear(half, At(camera, half, Scene(100, 50, 150)), kForceArrowColor));
    EXPECT_FALSE(ColourNear(half, At(camera, half, Scene(100, 50, 450)), kForceArrowColor));
    // Under the threshold there is no arrow.
    EXPECT_EQ(CountColour(Render(2, camera), kForceArrowColor), 0u);
}

TEST_F(ForcePlatesTest, NothingShowsUnlessTheDisplayAsksForThePlates) {
    const CCamera camera = FromTheFront();
    m_display.m_bShowForcePlates = false;
    const QImage image = Render(0, camera);
    EXPECT_EQ(CountColour(image, kForceArrowColor), 0u);
    EXPECT_EQ(CountColour(image, kPlateOutlineColor), 0u);
}

}  // namespace
}  // namespace kinovo
