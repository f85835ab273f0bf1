#include "core/progress.h"

#include <algorithm>
#include <utility>

namespace kinovo {

Progress::Progress() : m_pShared(std::make_shared<Shared>()) {}

Progress::Progress(std::function<bool(double fraction)> tell, std::stop_token stop)
    : m_pShared(std::make_shared<Shared>(Shared{std::move(tell), std::move(stop), false})) {}

bool Progress::Tell(double fraction) {
    if (Cancelled()) {
        return false;
    }
    const double whole = m_fFrom + (m_fTo - m_fFrom) * std::clamp(fraction, 0.0, 1.0);
    if (m_pShared->tell && !m_pShared->tell(std::clamp(whole, 0.0, 1.0))) {
        m_pShared->cancelled = true;
    }
    return !m_pShared->cancelled;
}

bool Progress::Cancelled() {
    // The stop can be requested at any time; once seen, the work stays cancelled.
    m_pShared->cancelled = m_pShared->cancelled || m_pShared->stop.stop_requested();
    return m_pShared->cancelled;
}

Progress Progress::Stage(double from, double to) const {
    Progress stage = *this;
    stage.m_fFrom = m_fFrom + (m_fTo - m_fFrom) * from;
    stage.m_fTo = m_fFrom + (m_fTo - m_fFrom) * to;
    return stage;
}

std::function<bool(double fraction)> Progress::Function() {
    return [self = *this](double fraction) mutable { return self.Tell(fraction); };
}

}  // namespace kinovo
