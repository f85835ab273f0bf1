#include "ui/event_ticks.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <cmath>
#include <cstdlib>

namespace kinovo {

namespace {

// How near the pointer must be to a tick for its tooltip, and the tick's size, in pixels.
constexpr int kTickReach = 4;
constexpr int kTickHeight = 6;
constexpr int kTickWidth = 2;

QColor SideColour(GaitSide side) {
    switch (side) {
        case GaitSide::left:
            return QColor(0xD0, 0x30, 0x30);
        case GaitSide::right:
            return QColor(0x20, 0xA0, 0x40);
        case GaitSide::general:
            break;
    }
    return QColor(0x70, 0x70, 0x70);
}

}  // namespace

std::vector<EventTick> MakeEventTicks(const std::vector<GaitEvent>& events, double frameRate,
                                      std::uint32_t frames) {
    std::vector<EventTick> ticks;
    if (!(frameRate > 0.0)) {
        return ticks;
    }
    for (const GaitEvent& e : events) {
        // A tiny margin keeps an event written at a frame's own time on that frame.
        const double frame = std::floor(e.time * frameRate + 1e-6);
        if (!(frame >= 0.0) || frame >= static_cast<double>(frames)) {
            continue;
        }
        QString text = QString::fromStdString(e.context) + QLatin1Char(' ') +
                       QString::fromStdString(e.label) +
                       CEventTicks::tr(", %1 s").arg(e.time, 0, 'f', 2);
        if (e.detected) {
            text += CEventTicks::tr(" (detected from the force plates)");
        }
        ticks.push_back({static_cast<std::uint32_t>(frame), SideColour(e.side), text});
    }
    return ticks;
}

CEventTicks::CEventTicks(QSlider* slider) : QWidget(slider), m_pSlider(slider) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(slider->rect());
    slider->installEventFilter(this);
}

void CEventTicks::SetTicks(std::vector<EventTick> ticks) {
    m_ticks = std::move(ticks);
    update();
}

int CEventTicks::PositionOf(std::uint32_t frame) const {
    QStyleOptionSlider option;
    option.initFrom(m_pSlider);
    option.orientation = m_pSlider->orientation();
    option.minimum = m_pSlider->minimum();
    option.maximum = m_pSlider->maximum();
    option.sliderPosition = m_pSlider->value();
    const QStyle* style = m_pSlider->style();
    const QRect groove =
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, m_pSlider);
    const QRect handle =
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_pSlider);
    // The handle's middle travels from half a handle in from either end of the groove.
    const int span = groove.width() - handle.width();
    return groove.left() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(option.minimum, option.maximum, static_cast<int>(frame),
                                           std::max(span, 0));
}

QString CEventTicks::TextNear(int x) const {
    QString text;
    for (const EventTick& tick : m_ticks) {
        if (std::abs(PositionOf(tick.frame) - x) <= kTickReach) {
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + tick.text;
        }
    }
    return text;
}

void CEventTicks::paintEvent(QPaintEvent*) {
    if (m_ticks.empty() || m_pSlider->maximum() <= m_pSlider->minimum()) {
        return;
    }
    QPainter painter(this);
    for (const EventTick& tick : m_ticks) {
        painter.fillRect(PositionOf(tick.frame) - kTickWidth / 2, 0, kTickWidth, kTickHeight,
                         tick.colour);
    }
}

bool CEventTicks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSlider) {
        if (event->type() == QEvent::Resize) {
            setGeometry(m_pSlider->rect());
        } else if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QString text = TextNear(help->pos().x());
            if (!text.isEmpty()) {
                QToolTip::showText(help->globalPos(), text, m_pSlider);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kinovo
