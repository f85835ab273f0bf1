#include "ui/plot_chart_view.h"

#include <QGraphicsLineItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kinovo {

namespace {

// One wheel notch (120) zooms by this factor.
constexpr double kZoomPerNotch = 0.8;
// About this many labelled ticks along the time axis, at 1, 2 or 5 times a power of ten seconds.
constexpr double kTimeTicks = 6.0;
constexpr double kValueTicks = 4.0;

// The plot area's fixed margins inside the view: the value axis's labels and title on the left,
// the time axis's below. Fixed, so that the charts of the pane line up and their cursors stand
// one above the other.
constexpr int kAreaLeft = 64;
constexpr int kAreaTop = 12;
constexpr int kAreaRight = 24;
constexpr int kAreaBottom = 46;

double NiceInterval(double span, double ticks) {
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double step : {1.0, 2.0, 5.0}) {
        if (raw <= step * power) {
            return step * power;
        }
    }
    return 10.0 * power;
}

}  // namespace

CPlotChartView::CPlotChartView(const QString& valueTitle, QWidget* parent)
    : QChartView(new QChart(), parent),
      m_pTimeAxis(new QValueAxis()),
      m_pValueAxis(new QValueAxis()),
      m_pCursor(new QGraphicsLineItem()) {
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    // The pane lists the curves beside the chart: a legend inside it would take a width that
    // depends on the names, and the charts would no longer line up.
    c->legend()->hide();
    c->setMargins(QMargins(4, 4, 4, 4));
    m_pTimeAxis->setTitleText(tr("Time (s)"));
    m_pTimeAxis->setLabelFormat(QStringLiteral("%.4g"));
    m_pTimeAxis->setTickType(QValueAxis::TicksDynamic);
    m_pTimeAxis->setTickAnchor(0.0);
    m_pValueAxis->setTitleText(valueTitle);
    m_pValueAxis->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(m_pTimeAxis, Qt::AlignBottom);
    c->addAxis(m_pValueAxis, Qt::AlignLeft);
    // The cursor lies above the curves, in the chart's own coordinates.
    m_pCursor->setParentItem(c);
    m_pCursor->setZValue(1000);
    m_pCursor->setPen(QPen(QColor(0xD0, 0x20, 0x20), 1.5));
    connect(c, &QChart::plotAreaChanged, this, [this] {
        PlaceCursor();
        PlaceMarks();
    });
    connect(m_pTimeAxis, &QValueAxis::rangeChanged, this, [this](qreal min, qreal max) {
        if (max > min) {
            m_pTimeAxis->setTickInterval(NiceInterval(max - min, kTimeTicks));
        }
        PlaceCursor();
        PlaceMarks();
        CacheCurves();
    });
    m_pValueAxis->setTickType(QValueAxis::TicksDynamic);
    m_pValueAxis->setTickAnchor(0.0);
    connect(m_pValueAxis, &QValueAxis::rangeChanged, this, [this](qreal min, qreal max) {
        if (max > min) {
            m_pValueAxis->setTickInterval(NiceInterval(max - min, kValueTicks));
        }
    });
    setRubberBand(QChartView::NoRubberBand);
    setMinimumHeight(120);
}

void CPlotChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    const QSizeF size = chart()->size();
    const QRectF area(kAreaLeft, kAreaTop, std::max(10.0, size.width() - kAreaLeft - kAreaRight),
                      std::max(10.0, size.height() - kAreaTop - kAreaBottom));
    chart()->setPlotArea(area);
    CacheCurves();
}

void CPlotChartView::CacheCurves() {
    // The curves keep a picture of themselves: moving the cursor then repaints its strip from
    // those pictures instead of stroking thousands of points again. They are the chart's own
    // painted items (a type of their own); its texts, lines and rectangles are cheap to draw
    // and are left as they are.
    for (QGraphicsItem* item : scene()->items()) {
        if (item != m_pCursor && item->type() >= QGraphicsItem::UserType &&
            std::find(m_markLines.begin(), m_markLines.end(), item) == m_markLines.end()) {
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        }
    }
}

void CPlotChartView::SetCursorTime(double time) {
    m_fCursorTime = time;
    PlaceCursor();
}

void CPlotChartView::SetMarks(std::vector<ChartMark> marks) {
    for (QGraphicsLineItem* line : m_markLines) {
        delete line;
    }
    m_markLines.clear();
    m_marks = std::move(marks);
    for (const ChartMark& mark : m_marks) {
        auto* line = new QGraphicsLineItem(chart());
        // Under the cursor, over the curves.
        line->setZValue(900);
        QPen pen(mark.colour, 1.0);
        pen.setStyle(mark.dashed ? Qt::DashLine : Qt::DotLine);
        line->setPen(pen);
        line->setToolTip(mark.text);
        m_markLines.push_back(line);
    }
    PlaceMarks();
}

std::size_t CPlotChartView::VisibleMarkCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_markLines.begin(), m_markLines.end(),
                      [](const QGraphicsLineItem* line) { return line->isVisible(); }));
}

void CPlotChartView::PlaceMarks() {
    const QRectF area = chart()->plotArea();
    const double min = m_pTimeAxis->min(), max = m_pTimeAxis->max();
    for (std::size_t i = 0; i < m_markLines.size(); ++i) {
        const double at = m_marks[i].x;
        if (!(max > min) || at < min || at > max || area.isEmpty()) {
            m_markLines[i]->setVisible(false);
            continue;
        }
        const double x = area.left() + (at - min) / (max - min) * area.width();
        m_markLines[i]->setLine(x, area.top(), x, area.bottom());
        m_markLines[i]->setVisible(true);
    }
}

void CPlotChartView::SetTimeline(bool timeline) {
    m_bTimeline = timeline;
    m_pTimeAxis->setTitleText(timeline ? tr("Time (s)") : tr("Gait cycle (%)"));
    PlaceCursor();
}

void CPlotChartView::PlaceCursor() {
    const QRectF area = chart()->plotArea();
    const double min = m_pTimeAxis->min(), max = m_pTimeAxis->max();
    if (!m_bTimeline || !(max > min) || m_fCursorTime < min || m_fCursorTime > max ||
        area.isEmpty()) {
        m_pCursor->setVisible(false);
        return;
    }
    const double x = area.left() + (m_fCursorTime - min) / (max - min) * area.width();
    m_pCursor->setLine(x, area.top(), x, area.bottom());
    m_pCursor->setVisible(true);
}

double CPlotChartView::TimeAt(const QPoint& point) const {
    const QRectF area = chart()->plotArea();
    const double min = m_pTimeAxis->min(), max = m_pTimeAxis->max();
    if (area.width() <= 0.0) {
        return min;
    }
    const QPointF inChart = chart()->mapFromScene(mapToScene(point));
    const double fraction = std::clamp((inChart.x() - area.left()) / area.width(), 0.0, 1.0);
    return min + fraction * (max - min);
}

int CPlotChartView::PositionOf(double time) const {
    const QRectF area = chart()->plotArea();
    const double min = m_pTimeAxis->min(), max = m_pTimeAxis->max();
    const double x = area.left() + (time - min) / (max > min ? max - min : 1.0) * area.width();
    return mapFromScene(chart()->mapToScene(QPointF(x, area.center().y()))).x();
}

void CPlotChartView::mousePressEvent(QMouseEvent* event) {
    if (!m_bTimeline) {
        QChartView::mousePressEvent(event);
    } else if (event->button() == Qt::LeftButton) {
        emit SeekRequested(TimeAt(event->position().toPoint()));
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        m_nPanFrom = event->position().toPoint().x();
        event->accept();
    } else {
        QChartView::mousePressEvent(event);
    }
}

void CPlotChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bTimeline) {
        QChartView::mouseMoveEvent(event);
    } else if (event->buttons() & Qt::LeftButton) {
        emit SeekRequested(TimeAt(event->position().toPoint()));
        event->accept();
    } else if ((event->buttons() & Qt::RightButton) && m_nPanFrom >= 0) {
        const int x = event->position().toPoint().x();
        const double width = chart()->plotArea().width();
        if (width > 0.0 && x != m_nPanFrom) {
            // Dragging right shows earlier times.
            emit PanRequested((m_nPanFrom - x) / width * (m_pTimeAxis->max() - m_pTimeAxis->min()));
        }
        m_nPanFrom = x;
        event->accept();
    } else {
        QChartView::mouseMoveEvent(event);
    }
}

void CPlotChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        m_nPanFrom = -1;
    }
    event->accept();
}

void CPlotChartView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0 && m_bTimeline) {
        emit ZoomRequested(std::pow(kZoomPerNotch, delta / 120.0),
                           TimeAt(event->position().toPoint()));
    }
    event->accept();
}

}  // namespace kinovo
