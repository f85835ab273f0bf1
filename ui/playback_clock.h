// The playback clock: a 10 ms timer, the shortest period of the classic platform, whose every tick
// goes to the document with the time of a steady clock. At step 1 a 100 Hz take plays in real
// time. A tick that comes late, because drawing the last frame took longer than a period, stands
// for every period that has passed: the take skips frames and keeps its own time, and the frame
// rate figure tells how many frames were drawn. The document decides what a tick does; tests give
// it ticks of their own instead.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

namespace kinovo {

class CMainDoc;

// How many timer periods each tick stands for, from the times the ticks come at: one for a tick
// on time, more for a late one, the fraction of a period carried to the next. A stall longer than
// kMaxCatchUpTicks periods (a modal dialog, a suspended process) is not caught up: playback goes
// on from where it was.
class CTickPacer {
public:
    static constexpr std::uint32_t kMaxCatchUpTicks = 25;

    explicit CTickPacer(std::uint32_t periodMs) : m_nPeriodMs(periodMs) {}

    // The periods the tick at nowMs stands for: 1 for the first tick after Restart.
    std::uint32_t TicksAt(std::uint32_t nowMs);
    void Restart() { m_bStarted = false; }

private:
    std::uint32_t m_nPeriodMs;
    std::uint32_t m_nLastMs = 0;
    std::uint32_t m_nCarryMs = 0;
    bool m_bStarted = false;
};

class CPlaybackClock : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimerPeriodMs = 10;

    explicit CPlaybackClock(CMainDoc* document, QObject* parent = nullptr);

    void Start() {
        m_pacer.Restart();
        m_timer.start();
    }
    void Stop() { m_timer.stop(); }
    bool IsRunning() const { return m_timer.isActive(); }

private:
    CMainDoc* m_pDocument;
    QTimer m_timer;
    CTickPacer m_pacer{kTimerPeriodMs};
};

}  // namespace kinovo
