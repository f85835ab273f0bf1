// A long load in the viewer: the window keeps working, a progress bar shows after half a second,
// Cancel ends the load and leaves the take on show as it was; one load at a time.
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <thread>

#include "tests/support/app_fixture.h"
#include "ui/background_load.h"
#include "ui/command_ids.h"

namespace kinovo {
namespace {

using BackgroundLoadTest = testing::AppFixture;

// A load that tells of a third of its way and then waits for Cancel, as reading a long file does;
// after ten seconds without one it gives up and fails the test.
Result<LoadedTake> LoadUntilCancelled(const TakeSource&, const TakeLoadOptions& options) {
    options.progress(0.3);
    for (int waited = 0; !options.stop.stop_requested(); waited += 5) {
        if (waited > 10000) {
            return Status::Failure("never cancelled");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return CancelledLoad();
}

TEST_F(BackgroundLoadTest, ALongLoadShowsItsProgressAndCancelEndsIt) {
    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    int ticks = 0;
    QTimer window;  // the window's own work goes on meanwhile
    QObject::connect(&window, &QTimer::timeout, [&ticks] { ++ticks; });
    window.start(20);
    int shownAt = -1;
    int shownValue = -1;
    QElapsedTimer clock;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = Frame()->findChild<QProgressDialog*>();
        if (dialog != nullptr && dialog->isVisible() && shownAt < 0) {
            shownAt = static_cast<int>(clock.elapsed());
            shownValue = dialog->value();
            // A second load meanwhile is refused.
            const Result<LoadedTake> second =
                LoadInBackground(Frame(), TakeSource::BuiltIn(131), {}, LoadUntilCancelled);
            EXPECT_FALSE(second);
            EXPECT_FALSE(IsCancelledLoad(second.GetStatus()));
            dialog->findChild<QPushButton*>()->click();  // Cancel, as the user clicks it
        }
    });
    watch.start(10);
    clock.start();
    const Result<LoadedTake> loaded =
        LoadInBackground(Frame(), TakeSource::BuiltIn(131), {}, LoadUntilCancelled);
    EXPECT_TRUE(IsCancelledLoad(loaded.GetStatus()));
    EXPECT_GE(shownAt, kLoadProgressDelayMs - 50);
    EXPECT_EQ(shownValue, 300);  // of 1000
    EXPECT_GT(ticks, 10);
}

TEST_F(BackgroundLoadTest, ACancelledFileLeavesTheTakeOnShowAndSaysNothing) {
    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    Doc()->SetTakeLoader([](const TakeSource&, const TakeLoadOptions&) -> Result<LoadedTake> {
        return CancelledLoad();
    });
    EXPECT_FALSE(Frame()->OpenTakeFile(QStringLiteral("/nowhere/long.c3d")));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Doc()->FrameCount(), 200u);
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - Kinovo");
}

}  // namespace
}  // namespace kinovo
