#include "ui/playback_clock.h"

#include <algorithm>

#include "document/main_doc.h"
#include "render/scene/frame_rate.h"

namespace kinovo {

std::uint32_t CTickPacer::TicksAt(std::uint32_t nowMs) {
    if (!m_bStarted) {
        m_bStarted = true;
        m_nLastMs = nowMs;
        m_nCarryMs = 0;
        return 1;
    }
    // Unsigned differences stay right across the millisecond count's wrap.
    const std::uint32_t elapsed = nowMs - m_nLastMs + m_nCarryMs;
    m_nLastMs = nowMs;
    if (elapsed > kMaxCatchUpTicks * m_nPeriodMs) {
        m_nCarryMs = 0;
        return 1;
    }
    // A timer that fires a little early still stands for its period.
    const std::uint32_t ticks = std::max<std::uint32_t>(1, elapsed / m_nPeriodMs);
    m_nCarryMs = elapsed > ticks * m_nPeriodMs ? elapsed - ticks * m_nPeriodMs : 0;
    return ticks;
}

CPlaybackClock::CPlaybackClock(CMainDoc* document, QObject* parent)
    : QObject(parent), m_pDocument(document) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTimerPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const std::uint32_t now = SteadyMilliseconds();
        m_pDocument->Tick(now, m_pacer.TicksAt(now));
    });
}

}  // namespace kinovo
