// The subject's points in scene space: the posed skeleton's joints where the renderer draws them,
// the markers of the current frame without the unrecorded ones, only what the frame shows; and the
// point a following camera tracks.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/figure_builder.h"
#include "render/scene/subject_points.h"
#include "tests/support/marker_frames.h"
#include "tests/support/subject_metrics.h"
#include "tests/support/vector_assertions.h"

namespace kinovo {
namespace {

using testing::FillTable;
using testing::MarkerFrame;

constexpr float kTol = 1e-5f;

bool Holds(const std::vector<Vector3>& points, const Vector3& p) {
    return std::any_of(points.begin(), points.end(),
                       [&](const Vector3& q) { return Vec3Length(q - p) < kTol; });
}

class SubjectPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildFigure(testing::RoundSubjectMetrics(), m_figure);
        m_figure.root->translation = {30.0f, 95.0f, -40.0f};
        m_figure.root->rotation = QuaternionRotationMatrix(MatrixRotationY(0.6f));
        // Two frames of three markers; the second marker was not recorded at frame 1.
        m_data = MarkerData::Allocate({"a", "b", "c"}, 2, 100.0).Value();
        for (std::size_t f = 0; f < 2; ++f) {
            for (std::size_t k = 0; k < 3; ++k) {
                m_data.Set(f, k, {10.0 * k, 100.0 + f, -20.0}, !(f == 1 && k == 1));
            }
        }
        m_all = MarkerView(m_data);
        // A table whose frame 0 has the root marker and the head marker; the others not carried.
        FillTable(m_table,
                  {MarkerFrame{{MarkerId::root, {30, 95, -40}}, {MarkerId::head, {31, 170, -41}}}});
    }

    SceneFrame Scene(std::uint32_t frame) {
        SceneFrame scene;
        scene.figure = &m_figure;
        scene.markers = &m_table;
        scene.frame = frame;
        scene.roles = {&m_all};
        return scene;
    }

    CFigure m_figure;
    MarkerData m_data;
    CMatrix m_table;
    MarkerView m_all;  // every marker of m_data, made with it
};

TEST_F(SubjectPointsTest, JointsAreWhereTheRendererDrawsThem) {
    std::vector<Vector3> points;
    AppendFigurePoints(m_figure, points);
    ASSERT_EQ(points.size(), m_figure.JointCount());
    // The root's origin is the room position its frame carries; the rest follow from it.
    EXPECT_NEAR_VEC3(points[0], (Vector3{0.30f, 0.95f, -0.40f}), kTol);
    for (std::size_t j = 1; j < m_figure.JointCount(); ++j) {
        EXPECT_NEAR_VEC3(points[j], kCentimetre * m_figure.GetJointPosition(j), kTol) << j;
    }
    // The head is well above the hips, the feet near the floor: metres, not centimetres.
    EXPECT_GT(points[kHead].y, points[kHips].y + 0.4f);
    EXPECT_LT(points[kLeftFoot].y, 0.3f);

    CFigure unbuilt;
    AppendFigurePoints(unbuilt, points);
    EXPECT_EQ(points.size(), m_figure.JointCount());
}

TEST_F(SubjectPointsTest, OnlyRecordedMarkersOfTheFrameCount) {
    std::vector<Vector3> points;
    AppendMarkerSetPoints({&m_all}, 1, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(Holds(points, {0.0f, 1.01f, -0.2f}));
    EXPECT_TRUE(Holds(points, {0.2f, 1.01f, -0.2f}));
    // A frame outside the data, or no view, gives nothing.
    AppendMarkerSetPoints({}, 0, points);
    AppendMarkerSetPoints({&m_all}, 2, points);
    EXPECT_EQ(points.size(), 2u);

    // The table keeps roles no column carried at the origin: they are not positions.
    points.clear();
    AppendTablePoints(m_table, 0, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(Holds(points, {0.30f, 0.95f, -0.40f}));
    EXPECT_TRUE(Holds(points, {0.31f, 1.70f, -0.41f}));
    AppendTablePoints(m_table, 1, points);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(SubjectPointsTest, TheFrameGivesWhatItShows) {
    const std::size_t joints = m_figure.JointCount();
    const struct {
        bool markers, skeleton, skin, roleSet;
        std::size_t expected;
    } cases[] = {
        {true, true, false, true, joints + 3},
        {true, false, false, true, 3},
        {false, false, true, true, joints},  // the body stands on the joints
        {false, false, false, true, 0},
        {true, false, false, false, 2},  // no role set: the table's roles
    };
    for (const auto& c : cases) {
        SceneFrame scene = Scene(0);
        scene.display.m_bShowMarkers = c.markers;
        scene.display.m_bShowSkeleton = c.skeleton;
        scene.display.m_bShowSkin = c.skin;
        if (!c.roleSet) {
            scene.roles = {};
        }
        EXPECT_EQ(SubjectPoints(scene).size(), c.expected)
            << c.markers << c.skeleton << c.skin << c.roleSet;
    }
    // The other markers count too.
    SceneFrame scene = Scene(1);
    scene.display.m_bShowSkeleton = false;
    scene.others = {&m_all};
    EXPECT_EQ(SubjectPoints(scene).size(), 4u);
}

// Each point's shadow lies on the floor on the ray from the light through it, as the shadow
// techniques draw it; a point above the light casts none.
TEST(SubjectShadows, FallOnTheFloorAwayFromTheLight) {
    const Vector4 light = {0.5f, 3.0f, 1.0f, 1.0f};
    std::vector<Vector3> points = {{0.0f, 1.5f, 0.0f}, {-1.0f, 0.2f, 2.0f}, {0.0f, 3.5f, 0.0f}};
    AppendShadowPoints(light, points);
    ASSERT_EQ(points.size(), 5u);
    const Vector3 from = {light.x, light.y, light.z};
    for (std::size_t i = 0; i < 2; ++i) {
        const Vector3 shadow = points[3 + i];
        EXPECT_EQ(shadow.y, 0.0f);
        const Vector3 ray = Vec3Normalize(points[i] - from);
        EXPECT_NEAR(Vec3Length(Vec3Cross(Vec3Normalize(shadow - from), ray)), 0.0f, kTol) << i;
        // Beyond the point, away from the light.
        EXPECT_GT(Vec3Dot(shadow - points[i], ray), 0.0f) << i;
    }
    // A light from straight above, far away: the shadows lie right below the points.
    std::vector<Vector3> below = {{0.4f, 1.2f, -0.3f}};
    AppendShadowPoints({0.0f, 1.0f, 0.0f, 0.0f}, below);
    ASSERT_EQ(below.size(), 2u);
    EXPECT_NEAR_VEC3(below[1], (Vector3{0.4f, 0.0f, -0.3f}), kTol);
}

TEST_F(SubjectPointsTest, TheAnchorIsThePelvisElseTheMarkersMiddle) {
    SceneFrame scene = Scene(0);
    ASSERT_TRUE(SubjectAnchor(scene));
    EXPECT_NEAR_VEC3(*SubjectAnchor(scene), (Vector3{0.30f, 0.95f, -0.40f}), kTol);

    scene.figure = nullptr;
    ASSERT_TRUE(SubjectAnchor(scene));
    EXPECT_NEAR_VEC3(*SubjectAnchor(scene), (Vector3{0.1f, 1.0f, -0.2f}), kTol);

    scene.roles = {};
    scene.markers = nullptr;
    EXPECT_FALSE(SubjectAnchor(scene));
}

}  // namespace
}  // namespace kinovo
