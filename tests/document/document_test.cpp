// The document's playback rules, driven without windows or clocks: seeking, the playback tick with
// its wrap and its step, loading a take while playing, and what its listeners hear.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "core/io/take_texts.h"
#include "core/refined/refined_method.h"
#include "document/main_doc.h"
#include "tests/support/drifting_take.h"

namespace kinovo {
namespace {

// Records everything the document says, in order, as the player bar, a view and the status bar
// would hear it.
struct Recorder : IDocumentListener {
    void OnMotionLoaded(const CMainDoc& document) override {
        events.push_back("loaded " + std::to_string(document.FrameCount()));
    }
    void OnPositionShown(std::uint32_t frame) override {
        shown.push_back(frame);
        events.push_back("shown " + std::to_string(frame));
    }
    void OnRenderRequested() override { events.push_back("render"); }
    void OnPlaybackTick(std::uint32_t nowMs) override {
        events.push_back("tick " + std::to_string(nowMs));
    }
    void OnPlayingChanged(bool playing) override { events.push_back(playing ? "play" : "stop"); }
    void OnTitleChanged(const std::string& title) override { events.push_back("title " + title); }
    void OnMessage(const Message& message) override { messages.push_back(FormatMessage(message)); }

    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    std::vector<std::string> events;
    std::vector<std::uint32_t> shown;
    std::vector<std::string> messages;
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() { doc.AddListener(&listener); }

    // A motion of `frames` frames whose root stands at x = frame, so a pose names its frame.
    void GiveMotion(std::uint32_t frames, double rate = 100.0) {
        auto figure = std::make_unique<CFigure>();
        BuildFigure(BodyMetrics{}, *figure);
        auto motion = std::make_unique<CMotionData>();
        ASSERT_TRUE(motion->Allocate(frames, kJointCount));
        motion->frameRate = rate;
        for (std::uint32_t f = 0; f < frames; ++f) {
            motion->rootPositions[f] = {static_cast<float>(f), 0, 0};
        }
        doc.ShowMotion(std::move(figure), std::move(motion), {});
        listener = Recorder{};
    }
    int Posed() const { return static_cast<int>(doc.Figure()->root->translation.x); }

    Recorder listener;
    CMainDoc doc;
};

TEST_F(DocumentTest, StepsPoseOneStepBehindTheBarAndWrapToTheStart) {
    GiveMotion(10);
    doc.SetStep(3);
    struct Step {
        int posed;
        std::uint32_t frame;
        bool result;
        std::uint32_t barShows;
    } steps[] = {
        {0, 3, true, 3}, {3, 6, true, 6},
        {6, 9, true, 9}, {9, 0, false, 9},  // the wrap leaves the bar on the previous step's frame
        {0, 3, true, 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(doc.StepFrame(), s.result);
        EXPECT_EQ(Posed(), s.posed);
        EXPECT_EQ(doc.Frame(), s.frame);
        EXPECT_EQ(listener.shown.back(), s.barShows);
    }
    EXPECT_EQ(listener.shown.size(), 4u);
    EXPECT_EQ(listener.Count("render"), 0);  // a step alone draws nothing
}

TEST_F(DocumentTest, TicksStepOnlyWhilePlayingAndCarryTheirTime) {
    GiveMotion(10);
    doc.Tick(1000);
    EXPECT_TRUE(listener.events.empty());  // stopped: a tick does nothing at all
    doc.Play();
    doc.Tick(1010);
    doc.Tick(1020);
    doc.Stop();
    doc.Tick(1030);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"play", "shown 1", "tick 1010", "shown 2",
                                                         "tick 1020", "stop"}));
    EXPECT_EQ(Posed(), 1);  // the pose lags the shown frame by one step
    // A wrapping tick still draws, but shows no frame.
    doc.SeekFrame(9);
    doc.Play();
    listener = Recorder{};
    doc.Tick(2000);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"tick 2000"}));
    EXPECT_EQ(doc.Frame(), 0u);
}

TEST_F(DocumentTest, UnusualStepsKeepPlaybackInsideTheTake) {
    struct Case {
        std::uint32_t step;
        std::uint32_t start;
        std::vector<int> posed;
    } cases[] = {
        {0, 4, {4, 4, 4}},                     // step 0 keeps posing the same frame
        {10, 0, {0, 0, 0}},                    // a step of the whole take poses 0 and wraps
        {25, 0, {0, 0}},                       // beyond it too
        {4294967293u, 7, {7, 4, 1, 0, 0, 0}},  // "-3": back three frames, then held at 0
    };
    for (const Case& c : cases) {
        GiveMotion(10);
        doc.SetStep(c.step);
        doc.SeekFrame(c.start);
        for (int expected : c.posed) {
            doc.StepFrame();
            EXPECT_EQ(Posed(), expected) << "step " << c.step;
            EXPECT_LT(doc.Frame(), 10u);
        }
    }
}

TEST_F(DocumentTest, TicksAdvanceByStepTimesSpeedTimesRateCarryingFractions) {
    struct Case {
        double rate;
        double speed;
        std::uint32_t step;
        std::vector<std::uint32_t> frames;  // after each tick
    } cases[] = {
        {100.0, 1.0, 1, {1, 2, 3, 4}},     // the specified pace: one step a tick
        {100.0, 1.0, 3, {3, 6, 9, 12}},    //
        {120.0, 1.0, 1, {1, 2, 3, 4, 6}},  // 1.2 a tick: the fifth tick catches up a frame
        {100.0, 0.25, 1, {0, 0, 0, 1, 1}}, {100.0, 4.0, 1, {4, 8, 12}},
        {100.0, 10.0, 1, {4, 8}},       // brought down to 4x
        {50.0, 0.01, 5, {0, 0, 0, 1}},  // brought up to 0.1x
    };
    for (const Case& c : cases) {
        GiveMotion(100, c.rate);
        doc.SetStep(c.step);
        doc.SetSpeed(c.speed);
        doc.Play();
        std::vector<std::uint32_t> frames;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            doc.Tick(static_cast<std::uint32_t>(10 * i));
            frames.push_back(doc.Frame());
        }
        EXPECT_EQ(frames, c.frames) << c.rate << " Hz at " << c.speed << "x, step " << c.step;
        doc.Stop();
    }
}

TEST_F(DocumentTest, ALateTickAdvancesAsFarAsTheTicksItStandsFor) {
    // Ticks standing for 1, 3 and 2 timer periods: a late tick skips frames, never time.
    const struct {
        double rate;
        double speed;
        std::vector<std::uint32_t> ticks;
        std::vector<std::uint32_t> frames;
    } cases[] = {
        {100.0, 1.0, {1, 3, 2}, {1, 4, 6}},
        {120.0, 1.0, {1, 3, 2}, {1, 4, 7}},  // 1.2, then 3.6 (4.8), then 2.4 (7.2)
        {100.0, 0.5, {3, 1, 2}, {1, 2, 3}},  // halves carried: 1.5, 2.0, 3.0
    };
    for (const auto& c : cases) {
        GiveMotion(100, c.rate);
        doc.SetSpeed(c.speed);
        doc.Play();
        std::vector<std::uint32_t> frames;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            doc.Tick(static_cast<std::uint32_t>(10 * i), c.ticks[i]);
            frames.push_back(doc.Frame());
        }
        EXPECT_EQ(frames, c.frames) << c.rate << " Hz at " << c.speed << "x";
        doc.Stop();
    }
}

TEST_F(DocumentTest, WithoutLoopPlaybackStopsOnTheLastFrame) {
    GiveMotion(10);
    EXPECT_TRUE(doc.Loops());
    doc.SetLoop(false);
    doc.SetStep(4);
    doc.Play();
    for (std::uint32_t now : {0u, 10u, 20u, 30u}) {
        doc.Tick(now);
    }
    EXPECT_FALSE(doc.IsPlaying());
    EXPECT_EQ(doc.Frame(), 9u);
    EXPECT_EQ(Posed(), 9);  // the end is posed, not one step behind
    EXPECT_EQ(listener.shown, (std::vector<std::uint32_t>{4, 8, 9}));
    EXPECT_EQ(listener.Count("stop"), 1);
    // Played again from there with looping back on, it wraps as specified.
    doc.SetLoop(true);
    doc.Play();
    doc.Tick(40);
    EXPECT_EQ(doc.Frame(), 0u);
}

TEST_F(DocumentTest, SeekShowsThenDrawsAndKeepsTheRequestedFrame) {
    GiveMotion(100);
    doc.SeekFrame(5);
    EXPECT_EQ(Posed(), 5);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"shown 5", "render"}));
    doc.SeekFrame(4294967293u);
    EXPECT_EQ(Posed(), 99);
    EXPECT_EQ(doc.Frame(), 4294967293u);
    EXPECT_EQ(listener.Count("render"), 2);
}

TEST_F(DocumentTest, SeekAndStepBeforeAnyTakeOnlyMoveTheBar) {
    doc.SeekFrame(12);
    EXPECT_EQ(doc.Frame(), 12u);
    EXPECT_EQ(listener.shown.back(), 12u);
    EXPECT_EQ(listener.Count("render"), 1);
    EXPECT_TRUE(doc.StepFrame());
    EXPECT_EQ(doc.Frame(), 12u);
    EXPECT_EQ(listener.shown.size(), 2u);
}

TEST_F(DocumentTest, ANewTakeStartsAtFrameZeroAndKeepsPlayingAtTheSameStep) {
    const std::string text = testing::DriftingTakeText(60);
    RegisterTakeText(131, text);
    GiveMotion(10);
    doc.SetStep(4);
    doc.SeekFrame(8);
    doc.Play();
    listener = Recorder{};
    EXPECT_TRUE(doc.LoadMotion(131));
    EXPECT_EQ(doc.FrameCount(), 60u);
    EXPECT_EQ(doc.FrameRate(), 100.0);
    EXPECT_EQ(doc.Frame(), 0u);
    EXPECT_EQ(doc.Step(), 4u);
    EXPECT_TRUE(doc.IsPlaying());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"loaded 60"}));
    EXPECT_NEAR(doc.Figure()->root->translation.x, 0.0f, 1e-3f);
    doc.Tick(0);
    doc.Tick(10);
    EXPECT_NEAR(doc.Figure()->root->translation.x, 4.0f, 1e-3f);
    UnregisterTakeText(131);
}

TEST_F(DocumentTest, ATakeThatDoesNotLoadIsToldAndLeavesNothingToPlay) {
    EXPECT_TRUE(doc.LoadMotion(4711));
    EXPECT_EQ(listener.messages, (std::vector<std::string>{"Take 4711 is not available."}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"loaded 0"}));
    EXPECT_EQ(doc.FrameCount(), 0u);
    EXPECT_FALSE(doc.StepFrame());  // nothing to play: every step wraps to 0
    EXPECT_EQ(doc.Frame(), 0u);
}

TEST_F(DocumentTest, AFileThatCannotBeUsedKeepsTheTakeOnShow) {
    GiveMotion(10);
    const std::string path = ::testing::TempDir() + "document_test_short.txt";
    std::ofstream(path) << "Field Time 1:root:X \\n";
    EXPECT_FALSE(doc.LoadMotionFromFile(path));
    EXPECT_EQ(
        listener.messages,
        (std::vector<std::string>{"The take holds no frame records: it is empty or not a take."}));
    EXPECT_EQ(doc.FrameCount(), 10u);
    EXPECT_EQ(doc.Title(), "Untitled");

    std::ofstream(path) << testing::DriftingTakeText(50);
    EXPECT_TRUE(doc.LoadMotionFromFile(path));
    EXPECT_EQ(doc.FrameCount(), 50u);
    EXPECT_EQ(doc.Title(), "document_test_short.txt");
    EXPECT_EQ(listener.Count("title document_test_short.txt"), 1);
    doc.OnNewDocument();
    EXPECT_EQ(doc.Title(), "Untitled");
    EXPECT_EQ(doc.FrameCount(), 50u);
    // A built-in take after a file: the caption stops naming the file.
    std::ofstream(path) << testing::DriftingTakeText(50);
    EXPECT_TRUE(doc.LoadMotionFromFile(path));
    const std::string builtIn = testing::DriftingTakeText(20);  // registered by view: kept alive
    RegisterTakeText(131, builtIn);
    EXPECT_TRUE(doc.LoadMotion(131));
    UnregisterTakeText(131);
    EXPECT_EQ(doc.Title(), "Untitled");
    EXPECT_EQ(doc.FilePath(), "");
    std::remove(path.c_str());
}

// A take of the skin-marker variant, which either method can solve.
std::string SkinTakePath() {
    return std::string(KINOVO_SKIN_TAKES_DIR) + "/take_130.txt";
}

TEST_F(DocumentTest, ChangingTheMethodSolvesTheTakeOnShowAgainAtItsFrame) {
    ASSERT_TRUE(doc.LoadMotionFromFile(SkinTakePath()));
    EXPECT_EQ(doc.Method(), "classic");  // a take text keeps the classic method
    EXPECT_EQ(doc.ResidualReportText(), "");
    const float classicThigh = doc.Body().thighLength;
    const std::uint32_t frame = doc.FrameCount() / 2;
    doc.SeekFrame(frame);
    listener = Recorder{};

    doc.SetMethod(&RefinedMethod());
    EXPECT_EQ(doc.LoadOptions().method, &RefinedMethod());
    EXPECT_EQ(doc.Method(), "refined");
    EXPECT_EQ(listener.Count("loaded " + std::to_string(doc.FrameCount())), 1);
    EXPECT_EQ(doc.Frame(), frame);
    EXPECT_EQ(doc.PosedFrame(), frame);
    EXPECT_EQ(doc.Title(), "take_130.txt");
    EXPECT_NE(doc.Body().thighLength, classicThigh);
    // The method's report, for its dialog: every frame solved, every reported joint.
    const std::string& report = doc.ResidualReportText();
    const std::string frames = std::to_string(doc.FrameCount());
    EXPECT_NE(report.find(frames + " of " + frames + " frames solved"), std::string::npos)
        << report;
    for (const char* joint : {"left hip", "right knee", "left elbow", "right wrist"}) {
        EXPECT_NE(report.find(joint), std::string::npos) << joint;
    }

    doc.SetMethod(nullptr);
    EXPECT_EQ(doc.Method(), "classic");
    EXPECT_EQ(doc.ResidualReportText(), "");
    EXPECT_EQ(doc.Body().thighLength, classicThigh);
}

TEST_F(DocumentTest, AMethodThatCannotSolveTheTakeSaysWhyAndLeavesItsMarkers) {
    TakeLoadOptions options;
    options.settings.lowPass = {true, 60.0};  // above 0.45 x the take's 100 frames per second
    doc.SetLoadOptions(options);
    doc.SetMethod(&RefinedMethod());
    ASSERT_TRUE(doc.LoadMotionFromFile(SkinTakePath()));
    EXPECT_FALSE(doc.HasMotion());
    EXPECT_GT(doc.FrameCount(), 0u);
    EXPECT_EQ(doc.Method(), "");
    EXPECT_EQ(doc.ResidualReportText(), "");
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0], FormatMessage(doc.Summary().methodFailure));
    EXPECT_NE(listener.messages[0].find("The low-pass cut-off of 60 Hz is refused"),
              std::string::npos);
}

TEST_F(DocumentTest, AListenerThatLeavesHearsNoMore) {
    GiveMotion(10);
    Recorder second;
    doc.AddListener(&second);
    doc.SeekFrame(3);
    doc.RemoveListener(&listener);
    doc.SeekFrame(4);
    EXPECT_EQ(listener.shown, (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(second.shown, (std::vector<std::uint32_t>{3, 4}));
}

}  // namespace
}  // namespace kinovo
