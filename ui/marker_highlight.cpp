#include "ui/marker_highlight.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

namespace kinovo {

CMarkerHighlight::CMarkerHighlight(QWidget* view, std::function<std::optional<QPointF>()> place)
    : QWidget(view), m_place(std::move(place)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(view->rect());
    // It keeps covering the view as the view is resized.
    view->installEventFilter(this);
    show();
    raise();
}

bool CMarkerHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void CMarkerHighlight::paintEvent(QPaintEvent*) {
    const std::optional<QPointF> place = m_place();
    if (!place) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgb(kColour), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(*place, kRadius, kRadius);
}

}  // namespace kinovo
