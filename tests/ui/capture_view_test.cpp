// The viewer on capture files, pixels read back: a walk stays in the picture from its first frame
// to its last without a key pressed, every digit preset shows at least half of the subject, a
// file's model points stay hidden until asked for, the floor goes where the feet are, and the
// switches that differ for capture files keep the classic settings for the built-in takes, each
// remembered for its own kind. A frame nothing is solved at shows its markers and says so; a
// plain drag tells how to navigate, or navigates when asked to. The real recordings are read from
// beside the project and the tests that need them skip without them.
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QStatusBar>
#include <filesystem>
#include <set>

#include "render/camera/framing.h"
#include "render/scene/feet_level.h"
#include "render/scene/floor_grid.h"
#include "render/scene/scene_composition.h"
#include "render/scene/subject_points.h"
#include "tests/support/c3d_writer.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/vector_assertions.h"
#include "tests/ui/scene_fixture.h"

namespace kinovo {
namespace {

using namespace testing;

bool IsOtherMarkerBlue(QRgb pixel) {
    return qBlue(pixel) > 170 && qBlue(pixel) > qRed(pixel) + 60;
}

bool IsAnyMarker(QRgb pixel) {
    return IsMarkerRed(pixel) || IsOtherMarkerBlue(pixel);
}

// The blobs of pixels passing test: spheres drawn apart are one blob each (spheres that overlap
// on the screen count as one).
int Blobs(const QImage& image, const std::function<bool(QRgb)>& test) {
    std::vector<char> seen(static_cast<std::size_t>(image.width()) * image.height(), 0);
    int blobs = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            char& mark = seen[static_cast<std::size_t>(y) * image.width() + x];
            if (mark || !test(image.pixel(x, y))) {
                continue;
            }
            ++blobs;
            std::vector<QPoint> stack = {QPoint(x, y)};
            mark = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!image.valid(q)) {
                        continue;
                    }
                    char& next = seen[static_cast<std::size_t>(q.y()) * image.width() + q.x()];
                    if (!next && test(image.pixel(q))) {
                        next = 1;
                        stack.push_back(q);
                    }
                }
            }
        }
    }
    return blobs;
}

std::string RealRecording(const char* name) {
    return (std::filesystem::path(KINOVO_REALDATA_DIR) / name).string();
}

class CaptureViewTest : public SceneFixture {
protected:
    // Opens a real recording; false (the test then skips) where the recordings are absent.
    bool OpenRecording(const char* name) {
        const std::string path = RealRecording(name);
        if (!std::filesystem::is_regular_file(path)) {
            return false;
        }
        EXPECT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)))
            << (messages.empty() ? "" : messages.front());
        return Doc()->FrameCount() > 0;
    }

    // What frame f shows of the subject (its markers, and its joints where solved), in metres.
    std::vector<Vector3> SubjectAt(std::uint32_t f) {
        Doc()->SeekFrame(f);
        return SubjectPoints(ComposeScene(Doc()->Take(), Doc()->Figure(), f, Doc()->PosedFrame(),
                                          View()->m_display));
    }

    // The share of points in front of the eye and inside the picture.
    double ShareInPicture(const std::vector<Vector3>& points) const {
        const Matrix4 viewProjection =
            View()->m_pCamera->m_mView * View()->Renderer()->Projection();
        std::size_t inside = 0;
        for (const Vector3& p : points) {
            const Vector4 clip = Vec4Transform({p.x, p.y, p.z, 1.0f}, viewProjection);
            inside +=
                clip.w > 0.0f && std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w ? 1 : 0;
        }
        return points.empty() ? 0.0 : static_cast<double>(inside) / points.size();
    }

    bool Checked(int command) const { return Frame()->Action(command)->isChecked(); }
};

#define SKIP_WITHOUT_RECORDING(name)                                                        \
    if (!OpenRecording(name)) {                                                             \
        GTEST_SKIP() << "the real recordings are not here (" << KINOVO_REALDATA_DIR << ")"; \
    }

TEST_F(CaptureViewTest, AWalkStaysInThePictureFromItsFirstFrameToItsLast) {
    for (const char* walk : {"vicon_plugingait_flatfoot.c3d", "rehazenter_2014001_c1_01.c3d"}) {
        SCOPED_TRACE(walk);
        SKIP_WITHOUT_RECORDING(walk);
        const std::uint32_t last = Doc()->FrameCount() - 1;
        for (const std::uint32_t f : {0u, last / 2, last}) {
            SCOPED_TRACE(f);
            const std::vector<Vector3> subject = SubjectAt(f);
            ASSERT_FALSE(subject.empty());
            EXPECT_GE(ShareInPicture(subject), 0.99);
            // And drawn: its markers are in the picture.
            EXPECT_GT(CountPixels(Render(), IsAnyMarker, Render().rect()), 200);
        }
    }
}

TEST_F(CaptureViewTest, EveryDigitPresetShowsAtLeastHalfOfTheSubject) {
    SKIP_WITHOUT_RECORDING("rehazenter_2014001_c1_01.c3d");
    EXPECT_TRUE(Checked(ID_VIEW_PRESETS_AROUND_SUBJECT));
    const std::vector<Vector3> subject = SubjectAt(200);
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        View()->OnKeyDown(Qt::Key_0 + digit, Qt::NoModifier);
        EXPECT_GE(ShareInPicture(subject), 0.5);
        EXPECT_GT(CountPixels(Render(), IsAnyMarker, Render().rect()), 100);
    }
    // Switched off, the digits give the fixed viewpoints again, aimed at the room's origin.
    Frame()->Action(ID_VIEW_PRESETS_AROUND_SUBJECT)->trigger();
    View()->OnKeyDown(Qt::Key_2, Qt::NoModifier);
    CCamera fixed(1.0f);
    fixed.ApplyPreset(2);
    EXPECT_NEAR_VEC3(View()->m_pCamera->EyePosition(), fixed.EyePosition(), 1e-5f);
    EXPECT_NEAR_VEC3(View()->m_pCamera->TargetPosition(), (Vector3{}), 1e-5f);
}

TEST_F(CaptureViewTest, APlugInGaitFilesModelPointsStayHiddenUntilAskedFor) {
    SKIP_WITHOUT_RECORDING("vicon_plugingait_flatfoot.c3d");
    const MarkerData& points = Doc()->Take().capture->points;
    int physical = 0, computed = 0;
    for (std::size_t k = 0; k < points.MarkerCount(); ++k) {
        physical += points.Kind(k) == PointKind::marker ? 1 : 0;
        computed += points.Kind(k) == PointKind::virtualPoint ? 1 : 0;
    }
    // Telling the model's points from the markers is the load's work (they are marked as virtual
    // points by their landmarks); the view only leaves out what is marked.
    if (computed == 0) {
        GTEST_SKIP() << "the load marks none of this file's points as a virtual point";
    }
    Doc()->SeekFrame(150);
    Show(true, false, false);
    EXPECT_FALSE(Checked(ID_VIEW_MODEL_POINTS));
    // The markers beside the roles that the picture draws are the file's physical ones.
    const SceneFrame scene = ComposeScene(Doc()->Take(), nullptr, 150, 150, View()->m_display);
    ASSERT_NE(scene.others.view, nullptr);
    const MarkerView& others = *scene.others.view;
    std::size_t drawn = 0;
    for (std::size_t k = 0; k < others.MarkerCount(); ++k) {
        drawn += scene.others.Shows(k) ? 1 : 0;
    }
    EXPECT_GT(drawn, 5u);
    EXPECT_LE(drawn, static_cast<std::size_t>(physical));
    const int hidden = Blobs(Render(), IsOtherMarkerBlue);
    EXPECT_GT(hidden, 5);
    Frame()->Action(ID_VIEW_MODEL_POINTS)->trigger();
    EXPECT_TRUE(QSettings().value("View/modelPoints").toBool());
    EXPECT_GT(Blobs(Render(), IsOtherMarkerBlue), hidden);  // the segment origins and axes
}

// A standing subject recorded with its feet's markers feetCm above the file's floor, its gaps
// as given.
std::string StandingCapture(const std::string& name, double feetCm,
                            const std::map<std::string, std::pair<int, int>>& gaps = {}) {
    CFigure figure;
    BuildFigure(RoundSubjectMetrics(), figure);
    C3dWriter writer;
    writer.frameRate = 100.0;
    writer.frames = 200;
    for (int k = 0; k < kMarkerCount; ++k) {
        writer.labels.emplace_back(MarkerName(static_cast<MarkerId>(k)));
    }
    figure.root->translation = {0, 95, 0};
    const MarkerFrame pose = RestPoseMarkers(figure);
    const double liftMm = 10.0 * (feetCm - pose.at(MarkerId::foot_left).y);
    writer.sample = [pose, gaps, liftMm, labels = writer.labels](std::size_t f, std::size_t k) {
        const Vector3 p = pose.at(static_cast<MarkerId>(k));
        C3dSample s{-10.0 * p.x, -10.0 * p.z, 10.0 * p.y + liftMm, 1.0};
        const auto gap = gaps.find(labels[k]);
        if (gap != gaps.end() && static_cast<int>(f) >= gap->second.first &&
            static_cast<int>(f) < gap->second.second) {
            s.residual = -1.0;
        }
        return s;
    };
    return WriteTestFile(name, writer.Bytes());
}

// The rows of the picture the floor grid was drawn on.
std::set<int> GridRows(const QImage& picture) {
    std::set<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == kFloorGridColor) {
                rows.insert(y);
                break;
            }
        }
    }
    return rows;
}

TEST_F(CaptureViewTest, TheFloorGoesWhereTheFeetAreWhenTheFilesFloorIsNot) {
    const std::string raised = StandingCapture("viewer_raised.c3d", 80.0);
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(raised)));
    const std::optional<FeetLevel> feet = FeetLevelOf(Doc()->Take());
    ASSERT_TRUE(feet.has_value());
    EXPECT_NEAR(feet->level, 80.0f, 0.1f);
    EXPECT_TRUE(Checked(ID_VIEW_FLOOR_AT_FEET));  // on by itself
    Show(false, true, false);
    View()->m_display.m_bShowFloor = true;
    View()->m_display.m_bShowFrameRate = false;
    // The eye level with the feet, looking across the floor: a floor at the feet is seen edge on,
    // as one line through the middle of the picture; the file's floor lies below it.
    FrameTheSubject(4.0f, 0.01f * feet->level);
    const std::set<int> atFeet = GridRows(Render());
    ASSERT_FALSE(atFeet.empty());
    EXPECT_GE(*atFeet.begin(), 238);
    EXPECT_LE(*atFeet.rbegin(), 242);
    // Switched off, the grid is back on the file's floor; the choice is the capture files'.
    Frame()->Action(ID_VIEW_FLOOR_AT_FEET)->trigger();
    const std::set<int> onFileFloor = GridRows(Render());
    ASSERT_FALSE(onFileFloor.empty());
    EXPECT_GT(*onFileFloor.begin(), 250);
    EXPECT_FALSE(QSettings().value("CaptureFiles/floorAtFeet").toBool());
    // A file whose feet are on its floor keeps it there by itself (with the choice forgotten).
    QSettings().remove("CaptureFiles/floorAtFeet");
    ASSERT_TRUE(
        Frame()->OpenTakeFile(QString::fromStdString(StandingCapture("viewer_floor.c3d", 2.0))));
    EXPECT_FALSE(Checked(ID_VIEW_FLOOR_AT_FEET));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(raised)));
    EXPECT_TRUE(Checked(ID_VIEW_FLOOR_AT_FEET));
}

TEST_F(CaptureViewTest, CaptureFilesHaveSwitchesOfTheirOwnAndTheBuiltInTakesKeepTheClassicOnes) {
    const std::string capture = StandingCapture("viewer_kinds.c3d", 2.0);
    const QSize window = (QSizeF(View()->size()) * View()->devicePixelRatioF()).toSize();
    const struct {
        int command;
        bool takes, captures;
    } switches[] = {{ID_VIEW_SHARP, false, true},
                    {ID_VIEW_PRESETS_AROUND_SUBJECT, false, true},
                    {ID_VIEW_FLOOR_AT_FEET, false, false},  // these feet are on the floor
                    {ID_VIEW_MODEL_POINTS, false, false},
                    {ID_VIEW_DRAG_WITHOUT_SHIFT, false, false}};
    LoadTake();
    for (const auto& s : switches) {
        EXPECT_EQ(Checked(s.command), s.takes) << s.command;
    }
    EXPECT_EQ(Render().size(), QSize(640, 480));  // the classic picture, stretched
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(capture)));
    for (const auto& s : switches) {
        EXPECT_EQ(Checked(s.command), s.captures) << s.command;
    }
    EXPECT_EQ(Render().size(), window);  // sharp

    // Switched off for capture files, the sharp picture stays off for them and on for no take.
    Frame()->Action(ID_VIEW_SHARP)->trigger();
    EXPECT_EQ(Render().size(), QSize(640, 480));
    LoadTake();
    EXPECT_FALSE(Checked(ID_VIEW_SHARP));
    Frame()->Action(ID_VIEW_SHARP)->trigger();  // on for the built-in takes
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(capture)));
    EXPECT_FALSE(Checked(ID_VIEW_SHARP));
    LoadTake();
    EXPECT_TRUE(Checked(ID_VIEW_SHARP));
    EXPECT_TRUE(QSettings().value("View/sharp").toBool());
    EXPECT_FALSE(QSettings().value("CaptureFiles/sharp").toBool());

    // The model points are one switch for every take, remembered.
    Frame()->Action(ID_VIEW_MODEL_POINTS)->trigger();
    EXPECT_TRUE(View()->m_display.m_bShowModelPoints);
    EXPECT_TRUE(QSettings().value("View/modelPoints").toBool());
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(capture)));
    EXPECT_TRUE(Checked(ID_VIEW_MODEL_POINTS));
}

TEST_F(CaptureViewTest, AFrameNothingIsSolvedAtShowsItsMarkersAndSaysSo) {
    // Without the pelvis no joint can be solved.
    const std::string path = StandingCapture("viewer_gap.c3d", 2.0, {{"root", {50, 120}}});
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    View()->m_display.m_bShowFrameRate = false;  // its white figure is no bone
    FrameTheSubject(3.5f, 0.9f);
    const auto grey = [](QRgb p) {
        return std::abs(qRed(p) - qGreen(p)) < 8 && std::abs(qGreen(p) - qBlue(p)) < 8 &&
               qRed(p) > 0x60;
    };
    const struct {
        std::uint32_t frame;
        bool solved;
    } frames[] = {{40, true}, {80, false}, {150, true}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        Doc()->SeekFrame(f.frame);
        EXPECT_EQ(Frame()->FramePane()->text().endsWith(Ui("未解決", "not solved")), !f.solved)
            << Frame()->FramePane()->text().toStdString();
        // Without a solved joint the bones are gone; the markers are drawn all the same.
        Show(false, true, false);
        const int bones = CountPixels(Render(), grey);
        EXPECT_EQ(bones > 200, f.solved) << bones;
        EXPECT_EQ(bones == 0, !f.solved) << bones;
        Show(true, false, false);
        EXPECT_GT(CountPixels(Render(), IsMarkerRed), 200);
    }
}

class DragHintTest : public CaptureViewTest {
protected:
    void Drag(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 200),
                          View()->mapToGlobal(QPointF(200, 200)), button, button, modifiers);
        QApplication::sendEvent(View(), &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(260, 230),
                         View()->mapToGlobal(QPointF(260, 230)), Qt::NoButton, button, modifiers);
        QApplication::sendEvent(View(), &move);
    }
};

TEST_F(DragHintTest, APlainDragSaysHowToNavigateOrNavigatesWhenAsked) {
    LoadTake();
    const QString hint =
        Ui("Shift を押しながらドラッグで回転 (右ボタン: 平行移動、中ボタン: ズーム)",
           "Hold Shift and drag to orbit (right button: pan, middle: zoom)");
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Frame()->m_wndStatusBar->clearMessage();
        const CCamera before = *View()->m_pCamera;
        Drag(button, Qt::NoModifier);
        EXPECT_EQ(Frame()->m_wndStatusBar->currentMessage(), hint) << button;
        EXPECT_NEAR_VEC3(View()->m_pCamera->EyePosition(), before.EyePosition(), 1e-6f);
    }
    // With Shift the drag orbits and nothing is said.
    Frame()->m_wndStatusBar->clearMessage();
    const CCamera before = *View()->m_pCamera;
    Drag(Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(Frame()->m_wndStatusBar->currentMessage().isEmpty());
    const Vector3 orbited = View()->m_pCamera->EyePosition();
    EXPECT_GT(Vec3Length(orbited - before.EyePosition()), 0.01f);

    // Drag without Shift: the plain drag orbits as the Shift-drag did.
    Frame()->Action(ID_VIEW_DRAG_WITHOUT_SHIFT)->trigger();
    EXPECT_TRUE(QSettings().value("View/dragWithoutShift").toBool());
    *View()->m_pCamera = before;
    Drag(Qt::LeftButton, Qt::NoModifier);
    EXPECT_NEAR_VEC3(View()->m_pCamera->EyePosition(), orbited, 1e-5f);
    EXPECT_TRUE(Frame()->m_wndStatusBar->currentMessage().isEmpty());
    // Ctrl still moves nothing.
    const Vector3 now = View()->m_pCamera->EyePosition();
    Drag(Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NEAR_VEC3(View()->m_pCamera->EyePosition(), now, 1e-6f);
}

}  // namespace
}  // namespace kinovo
