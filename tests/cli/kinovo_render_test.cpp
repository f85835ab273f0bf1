// kinovo-render: its command line, the program as a user runs it (the subject framed by default,
// from any folder, at any size; help, version and usage errors), its pictures against the
// viewer's own copies, and its videos decoded.
#include <sys/wait.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <optional>

#include "cli/render_options.h"
#include "render/scene/floor_grid.h"
#include "render/scene/force_plate_lines.h"
#include "tests/render/changed_area.h"
#include "tests/support/video_reader.h"
#include "tests/ui/scene_fixture.h"

namespace kinovo {
namespace {

using namespace testing;

TEST(RenderOptions, ReadTheFramesTheViewAndTheSwitches) {
    const auto options = ParseRenderOptions({"130", "--frames", "10:50:5", "--out", "pictures",
                                             "--skin", "--no-markers", "--floor", "--preset", "5",
                                             "--distance", "3.5", "--height", "-0.25"});
    ASSERT_TRUE(options) << options.Message();
    EXPECT_EQ(options.Value().take.takeId, 130);
    EXPECT_EQ(options.Value().first, 10u);
    EXPECT_EQ(options.Value().end, 50u);
    EXPECT_EQ(options.Value().step, 5u);
    EXPECT_TRUE(options.Value().skin);
    EXPECT_FALSE(options.Value().markers);
    EXPECT_TRUE(options.Value().skeleton);
    EXPECT_TRUE(options.Value().floor);
    EXPECT_EQ(options.Value().preset, 5);
    EXPECT_EQ(options.Value().distance, 3.5f);
    EXPECT_EQ(options.Value().height, -0.25f);
    EXPECT_FALSE(options.Value().FramesSubject());

    // Without --distance and --height the camera frames the subject; either one places it.
    const auto framed = ParseRenderOptions({"take.c3d", "--frames", "0:9", "--out", "x"});
    ASSERT_TRUE(framed) << framed.Message();
    EXPECT_EQ(framed.Value().take.path, "take.c3d");
    EXPECT_TRUE(framed.Value().FramesSubject());
    EXPECT_FALSE(framed.Value().floor);
    EXPECT_EQ(framed.Value().preset, 2);
    for (const char* option : {"--distance", "--height"}) {
        const auto placed =
            ParseRenderOptions({"130", "--frames", "0:9", "--out", "x", option, "2"});
        ASSERT_TRUE(placed) << placed.Message();
        EXPECT_FALSE(placed.Value().FramesSubject()) << option;
    }

    const struct {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"130", "--out", "x"}, "no --frames"},
        {{"130", "--frames", "5:2", "--out", "x"}, "--frames"},    // backwards
        {{"130", "--frames", "0:9:0", "--out", "x"}, "--frames"},  // no step
        {{"130", "--frames", "0:9", "--out", "x", "--preset", "12"}, "--preset"},
        {{"130", "--frames", "0:9", "--out", "x", "--distance", "0"}, "--distance"},
        {{"130", "--frames", "0:9", "--out", "x", "--height", "high"}, "--height"},
        {{"--frames", "0:9", "--out", "x"}, "TAKE"},  // no take
        {{"130", "131", "--frames", "0:9", "--out", "x"}, "131"},
        {{"130", "--frames", "0:9"}, "no --out"},  // nowhere to write
        {{"130", "--frames", "0:9", "--out", "x", "--zoom", "2"}, "--zoom"},
        {{"99999999999", "--frames", "0:9", "--out", "x"}, "no such take"},
    };
    for (const auto& b : bad) {
        const auto parsed = ParseRenderOptions(b.args);
        EXPECT_FALSE(parsed) << b.says;
        EXPECT_NE(parsed.Message().find(b.says), std::string::npos) << parsed.Message();
    }
}

TEST(RenderOptions, TheFloorAtTheFeetIsTheViewersUnlessSaid) {
    const struct {
        const char* value;
        std::optional<bool> floorAtFeet;
    } cases[] = {{nullptr, std::nullopt}, {"auto", std::nullopt}, {"on", true}, {"off", false}};
    for (const auto& c : cases) {
        std::vector<std::string> args = {"130", "--frames", "0:9", "--out", "x"};
        if (c.value != nullptr) {
            args.insert(args.end(), {"--floor-at-feet", c.value});
        }
        const auto parsed = ParseRenderOptions(args);
        ASSERT_TRUE(parsed) << parsed.Message();
        EXPECT_EQ(parsed.Value().floorAtFeet, c.floorAtFeet) << (c.value ? c.value : "none");
        EXPECT_FALSE(parsed.Value().modelPoints);
    }
    const auto shown =
        ParseRenderOptions({"130", "--frames", "0:9", "--out", "x", "--model-points"});
    ASSERT_TRUE(shown) << shown.Message();
    EXPECT_TRUE(shown.Value().modelPoints);
    const auto bad =
        ParseRenderOptions({"130", "--frames", "0:9", "--out", "x", "--floor-at-feet", "yes"});
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.Message().find("--floor-at-feet takes auto, on or off"), std::string::npos);
}

TEST(RenderOptions, ReadAVideoItsRateAndSize) {
    const auto video =
        ParseRenderOptions({"130", "--video", "out.mp4", "--fps", "29.97", "--size", "1280x720"});
    ASSERT_TRUE(video) << video.Message();
    EXPECT_EQ(video.Value().videoPath, "out.mp4");
    EXPECT_DOUBLE_EQ(video.Value().fps, 29.97f);
    EXPECT_EQ(video.Value().pictureWidth, 1280);
    EXPECT_EQ(video.Value().pictureHeight, 720);
    // The whole take unless --frames limits it.
    EXPECT_EQ(video.Value().first, 0u);
    EXPECT_EQ(video.Value().end, std::numeric_limits<std::uint32_t>::max());
    const auto ranged = ParseRenderOptions({"130", "--video", "a.mp4", "--frames", "5:9"});
    ASSERT_TRUE(ranged) << ranged.Message();
    EXPECT_EQ(ranged.Value().end, 9u);
    EXPECT_DOUBLE_EQ(ranged.Value().fps, 0.0);  // the take's own
    const auto pictures =
        ParseRenderOptions({"130", "--frames", "0:9", "--out", "x", "--size", "321x240"});
    ASSERT_TRUE(pictures) << pictures.Message();
    EXPECT_EQ(pictures.Value().pictureWidth, 321);

    const struct {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"130", "--video", "a.mp4", "--size", "321x240"}, "even"},
        {{"130", "--video", "a.mp4", "--size", "640"}, "WxH"},
        {{"130", "--video", "a.mp4", "--size", "0x480"}, "WxH"},
        {{"130", "--video", "a.mp4", "--size", "4097x480"}, "WxH"},
        {{"130", "--video", "a.mp4", "--fps", "0"}, "--fps"},
        {{"130", "--video", "a.mp4", "--fps", "fast"}, "--fps"},
        {{"130", "--video", "a.mp4", "--frames", "0:9:2"}, "A:B"},
        {{"130", "--video", "a.mp4", "--out", "x"}, "exclude"},
        {{"130", "--frames", "0:9", "--out", "x", "--fps", "25"}, "--fps is for --video"},
        {{"130", "--video"}, "--video"},
    };
    for (const auto& b : bad) {
        const auto parsed = ParseRenderOptions(b.args);
        EXPECT_FALSE(parsed) << b.says;
        EXPECT_NE(parsed.Message().find(b.says), std::string::npos) << parsed.Message();
    }
}

TEST(RenderOptions, HelpAndVersionNeedNothingElse) {
    const auto help = ParseRenderOptions({"--help"});
    ASSERT_TRUE(help) << help.Message();
    const std::string& text = help.Value().text;
    for (const char* says :
         {"--frames A:B[:STEP]", "--out DIR", "--video OUT.mp4", "--fps N", "--size WxH", "--skin",
          "--no-markers", "--no-skeleton", "--model-points", "--floor",
          "--floor-at-feet auto|on|off", "--preset N", "--distance M", "--height M", "--version",
          "-h, --help"}) {
        EXPECT_NE(text.find(says), std::string::npos) << says;
    }
    // One usage block, first; no parser's leftovers.
    EXPECT_EQ(text.rfind("usage: kinovo-render ", 0), 0u) << text;
    EXPECT_EQ(text.find("usage:", 1), std::string::npos);
    EXPECT_EQ(text.find("Usage:"), std::string::npos);
    for (const char* leftover : {"{false}", "TEXT", "REQUIRED"}) {
        EXPECT_EQ(text.find(leftover), std::string::npos) << leftover;
    }
    const auto version = ParseRenderOptions({"130", "--version"});
    ASSERT_TRUE(version) << version.Message();
    EXPECT_EQ(version.Value().text, "kinovo-render " KINOVO_VERSION "\n");
}

struct RenderRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadText(const QString& path) {
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs kinovo-render with the arguments in folder, with or without a display.
RenderRun RunRender(const std::string& arguments, const QTemporaryDir& folder,
                    bool display = true) {
    const QString out = folder.filePath("stdout.txt");
    const QString err = folder.filePath("stderr.txt");
    const std::string command = "cd '" + folder.path().toStdString() + "' && " +
                                (display ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                KINOVO_RENDER_PATH + " " + arguments + " >'" + out.toStdString() +
                                "' 2>'" + err.toStdString() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out), ReadText(err)};
}

QImage Picture(const QTemporaryDir& folder, const char* name) {
    return QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
}

// The subject well inside the picture, clear of every edge, and filling a good share of it.
void ExpectFramed(const QImage& image) {
    const QRect drawn = ChangedArea(image, kBackground);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_GT(drawn.left(), 0);
    EXPECT_GT(drawn.top(), 0);
    EXPECT_LT(drawn.right(), image.width() - 1);
    EXPECT_LT(drawn.bottom(), image.height() - 1);
    EXPECT_GT(drawn.height(), image.height() * 6 / 10) << drawn.height();
    // Horizontally about the middle: the box's centre is the picture's.
    EXPECT_NEAR(drawn.center().x(), image.width() / 2, image.width() / 8);
    EXPECT_GT(CountPixels(image, IsMarkerRed, image.rect()), 0);
}

// From a folder without the viewer's files: they are found beside the program.
TEST(KinovoRender, FramesTheSubjectByDefaultFromAnyFolder) {
    QTemporaryDir folder;
    const RenderRun run = RunRender("130 --frames 0:10 --out pictures", folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QDir(folder.filePath("pictures")).entryList(QDir::Files).size(), 10);
    for (const char* name : {"pictures/frame_000000.png", "pictures/frame_000009.png"}) {
        SCOPED_TRACE(name);
        const QImage image = Picture(folder, name);
        ASSERT_EQ(image.size(), QSize(640, 480));
        ExpectFramed(image);
    }

    // Other shapes, the body and other directions are framed too; the floor shows when asked.
    const struct {
        const char* arguments;
        QSize size;
    } runs[] = {
        {"130 --frames 40:41 --out wide --size 1280x720 --skin", QSize(1280, 720)},
        {"131 --frames 40:41 --out tall --size 300x600 --preset 3", QSize(300, 600)},
        {"132 --frames 40:41 --out floor --floor --no-skeleton", QSize(640, 480)},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.arguments);
        const RenderRun another = RunRender(r.arguments, folder);
        ASSERT_EQ(another.status, 0) << another.err;
        // The body's files were found as well: the program has nothing to complain of.
        EXPECT_EQ(another.err.find("kinovo-render:"), std::string::npos) << another.err;
        const QString name = QString::fromLatin1(r.arguments).section(' ', 4, 4);
        const QImage image = Picture(folder, (name + "/frame_000040.png").toLatin1().constData());
        ASSERT_EQ(image.size(), r.size);
        if (name != "floor") {
            ExpectFramed(image);
        } else {
            EXPECT_GT(CountPixels(
                          image, [](QRgb p) { return p == kFloorGridColor; }, image.rect()),
                      500);
        }
    }
}

TEST(RenderOptions, ReadTheForcePlatesAndTheirScale) {
    const auto options = ParseRenderOptions(
        {"walk.c3d", "--frames", "0:9", "--out", "x", "--forces", "--force-scale", "0.5"});
    ASSERT_TRUE(options) << options.Message();
    EXPECT_TRUE(options.Value().forces);
    EXPECT_EQ(options.Value().forceScale, 0.5f);
    const auto plain = ParseRenderOptions({"walk.c3d", "--frames", "0:9", "--out", "x"});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain.Value().forces);
    EXPECT_FALSE(ParseRenderOptions(
        {"walk.c3d", "--frames", "0:9", "--out", "x", "--forces", "--force-scale", "0"}));
}

TEST(KinovoRender, DrawsTheForcePlatesWhenAsked) {
    const std::string walk = std::string(KINOVO_REALDATA_DIR) + "/vicon_plugingait_flatfoot.c3d";
    if (!QFileInfo::exists(QString::fromStdString(walk))) {
        GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR << ").";
    }
    QTemporaryDir folder;
    // Frame 154: the left foot stands on the first plate with about 480 N.
    const RenderRun with = RunRender(walk + " --frames 154:155 --out with --forces", folder);
    ASSERT_EQ(with.status, 0) << with.err;
    const RenderRun without = RunRender(walk + " --frames 154:155 --out without", folder);
    ASSERT_EQ(without.status, 0) << without.err;
    const auto arrow = [](QRgb p) { return p == kForceArrowColor; };
    const auto outline = [](QRgb p) { return p == kPlateOutlineColor; };
    const QImage shown = Picture(folder, "with/frame_000154.png");
    EXPECT_GT(CountPixels(shown, arrow, shown.rect()), 50);
    EXPECT_GT(CountPixels(shown, outline, shown.rect()), 50);
    const QImage plain = Picture(folder, "without/frame_000154.png");
    EXPECT_EQ(CountPixels(plain, arrow, plain.rect()), 0);
    EXPECT_EQ(CountPixels(plain, outline, plain.rect()), 0);
}

// The viewer answers --help and --version without a display, as the other tools do.
TEST(KinovoViewer, HelpAndVersionNeedNoDisplay) {
    QTemporaryDir folder;
    const std::string out = folder.filePath("out.txt").toStdString();
    for (const auto& [argument, expected] :
         {std::pair{"--help", "usage: kinovo [FILE]\n"}, std::pair{"-h", "usage: kinovo [FILE]\n"},
          std::pair{"--version", "kinovo " KINOVO_VERSION "\n"}}) {
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                    KINOVO_VIEWER_PATH + " " + argument + " >'" + out + "'";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << argument;
        EXPECT_EQ(ReadText(folder.filePath("out.txt")).rfind(expected, 0), 0u) << argument;
    }
}

TEST(KinovoRender, HelpAndVersionNeedNoDisplayAndUsageErrorsExitWithTwo) {
    QTemporaryDir folder;
    const RenderRun help = RunRender("--help", folder, false);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: kinovo-render (TAKE_ID | FILE) --frames"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("--floor"), std::string::npos);
    const RenderRun version = RunRender("--version", folder, false);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kinovo-render " KINOVO_VERSION "\n");

    for (const char* arguments :
         {"130 --frames 0:9", "130 --frames 0:9 --out x --bogus", "--frames 0:9 --out x",
          "130 --frames 9:0 --out x", "130 --video a.mp4 --size 641x480", "130 --frames"}) {
        const RenderRun bad = RunRender(arguments, folder, false);
        EXPECT_EQ(bad.status, 2) << arguments;
        EXPECT_EQ(bad.err.rfind("kinovo-render: ", 0), 0u) << bad.err;
        EXPECT_NE(bad.err.find("usage: kinovo-render"), std::string::npos) << bad.err;
        EXPECT_EQ(bad.out, "") << arguments;
    }
    // Good options without a display: the drawing needs one.
    const RenderRun headless = RunRender("130 --frames 0:1 --out x", folder, false);
    EXPECT_EQ(headless.status, 1);
    EXPECT_NE(headless.err.find("no display"), std::string::npos) << headless.err;
}

using KinovoRenderTest = SceneFixture;

// A video of a take file at a chosen rate and size, decoded: every frame of the take's time is
// there; a progress line tells how far it got. A folder that does not exist gets no file.
TEST_F(KinovoRenderTest, FilmsATakeIntoAVideoFile) {
    QTemporaryDir dir;
    const std::string take = dir.filePath("walk.txt").toStdString();
    std::ofstream(take) << DriftingTakeText(60);
    const std::string video = dir.filePath("walk.mp4").toStdString();
    const std::string errors = dir.filePath("errors.txt").toStdString();
    const auto run = [&](const std::string& target) {
        const std::string command = std::string(KINOVO_RENDER_PATH) + " " + take + " --video " +
                                    target + " --fps 50 --size 320x240 --distance 3.5 2>" + errors;
        const int status = std::system(command.c_str());
        std::ifstream file(errors);
        std::stringstream text;
        text << file.rdbuf();
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str());
    };
    const auto [status, said] = run(video);
    ASSERT_EQ(status, 0) << said;
    EXPECT_NE(said.find("frame 30 of 30\n"), std::string::npos) << said;
    const auto decoded = DecodeVideo(video, [](std::uint32_t) { return false; });
    ASSERT_TRUE(decoded.opened);
    EXPECT_EQ(decoded.frameCount, 30u);  // 60 frames at 100 a second, filmed at 50
    EXPECT_EQ(decoded.width, 320);
    EXPECT_EQ(decoded.height, 240);

    const std::string nowhere = dir.filePath("none/walk.mp4").toStdString();
    const auto [failed, why] = run(nowhere);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(why.find("kinovo-render: Cannot write the video \"" + nowhere + "\""),
              std::string::npos)
        << why;
    EXPECT_FALSE(QDir(dir.filePath("none")).exists());
}

TEST_F(KinovoRenderTest, ItsPicturesAreTheViewersCopiesOfTheSameFrames) {
    QTemporaryDir dir;
    const std::string take = dir.filePath("walk.txt").toStdString();
    std::ofstream(take) << DriftingTakeText(60);
    const std::string out = dir.filePath("pictures").toStdString();
    // From build/ui, where the viewer's effect and body files lie, like the viewer itself.
    const std::string command = std::string(KINOVO_RENDER_PATH) + " " + take +
                                " --frames 10:40:15 --out " + out +
                                " --preset 2 --distance 3.5 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    EXPECT_EQ(QDir(QString::fromStdString(out)).entryList(QDir::Files),
              (QStringList{"frame_000010.png", "frame_000025.png"}));

    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(take)));
    View()->resize(640, 480);
    CCamera& camera = *View()->m_pCamera;
    camera.ApplyPreset(2);
    camera.Zoom(2.5f);
    for (std::uint32_t frame : {10u, 25u}) {
        Doc()->SeekFrame(frame);
        View()->OnEditCopy();
        const QImage copied =
            QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        const QImage rendered =
            QImage(
                QDir(QString::fromStdString(out))
                    .filePath(QStringLiteral("frame_%1.png").arg(frame, 6, 10, QLatin1Char('0'))))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.size(), QSize(640, 480));
        EXPECT_GT(CountPixels(rendered, IsMarkerRed), 0);
        // The viewer's copy carries its frame rate; the files leave it out.
        EXPECT_EQ(rendered.copy(0, 150, 640, 330), copied.copy(0, 150, 640, 330)) << frame;
    }
}

}  // namespace
}  // namespace kinovo
