#include "ui/background_load.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <optional>
#include <stop_token>
#include <thread>

namespace kinovo {

namespace {

constexpr int kSteps = 1000;
constexpr int kPollMs = 50;

// One load at a time: a second, started from the window while the first runs, is refused.
std::atomic<bool> g_bLoading{false};

QString Tr(const char* text) {
    return QCoreApplication::translate("kinovo::BackgroundLoad", text);
}

}  // namespace

Result<LoadedTake> LoadInBackground(QWidget* window, const TakeSource& source,
                                    TakeLoadOptions options, const TakeLoadFunction& load) {
    if (g_bLoading.exchange(true)) {
        return Status::Failure(MessageId::loadBusy);
    }
    std::atomic<int> done{0};
    std::stop_source stop;
    options.stop = stop.get_token();
    options.progress = [&done](double fraction) {
        done.store(static_cast<int>(fraction * kSteps));
        return true;
    };

    QEventLoop loop;
    std::optional<Result<LoadedTake>> result;
    std::thread worker([&] {
        result.emplace(load(source, options));
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QProgressDialog dialog(Tr(QT_TRANSLATE_NOOP("kinovo::BackgroundLoad", "Loading the file...")),
                           Tr(QT_TRANSLATE_NOOP("kinovo::BackgroundLoad", "Cancel")), 0, kSteps,
                           window);
    dialog.setWindowTitle(QStringLiteral("Kinovo"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(kLoadProgressDelayMs);
    dialog.setValue(0);  // the half-second wait starts now
    QObject::connect(&dialog, &QProgressDialog::canceled, [&stop] { stop.request_stop(); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&dialog, &done] {
        // Only a step forward is shown: setting the bar back to its start would restart the
        // dialog's half-second wait.
        if (done.load() > dialog.value()) {
            dialog.setValue(done.load());
        }
    });
    poll.start(kPollMs);
    loop.exec();
    worker.join();
    poll.stop();
    g_bLoading.store(false);
    return std::move(*result);
}

}  // namespace kinovo
