// One chart of the plots pane: a Qt Charts view whose horizontal axis is the take's time, with a
// cursor line at the frame on show. It turns the mouse into requests the pane acts on: a click or
// a drag with the left button asks to seek to the time under the pointer, the wheel to zoom the
// time axis about it, a drag with the right button to pan. Moving the cursor changes one line
// item of the scene, so only the thin strip it leaves and enters is repainted.
#pragma once

#include <QChartView>
#include <QColor>
#include <QString>
#include <QValueAxis>
#include <vector>

class QGraphicsLineItem;

namespace kinovo {

// A vertical line across the plot area at x along the horizontal axis: an event on the time line,
// or the foot off that parts stance from swing in a gait cycle; its text is for tooltips and tests.
struct ChartMark {
    double x = 0.0;
    QColor colour;
    QString text;
    // Dashed (a foot off in a cycle) or dotted (an event on the time line, kept apart from the
    // solid cursor).
    bool dashed = false;
};

class CPlotChartView : public QChartView {
    Q_OBJECT
public:
    // A chart with a time axis ("Time (s)") and a value axis titled valueTitle, no series yet.
    explicit CPlotChartView(const QString& valueTitle, QWidget* parent = nullptr);

    QValueAxis* TimeAxis() const { return m_pTimeAxis; }
    QValueAxis* ValueAxis() const { return m_pValueAxis; }

    // Lets the chart's items (curves, axes, grid) keep pictures of themselves; called once their
    // series are in place.
    void CacheCurves();

    // Puts the cursor at time (seconds); hidden outside the time axis's range.
    void SetCursorTime(double time);
    double CursorTime() const { return m_fCursorTime; }
    const QGraphicsLineItem* CursorLine() const { return m_pCursor; }

    // The vertical lines drawn across the plot area, replacing the last ones; each hidden outside
    // the horizontal axis's range.
    void SetMarks(std::vector<ChartMark> marks);
    const std::vector<ChartMark>& Marks() const { return m_marks; }
    std::size_t VisibleMarkCount() const;

    // Whether the horizontal axis is the take's time (clicks seek, the wheel zooms, a right drag
    // pans, the cursor shows) or something else (the percent of a gait cycle), where the mouse
    // asks for nothing and the cursor is hidden.
    void SetTimeline(bool timeline);
    bool IsTimeline() const { return m_bTimeline; }

    // The time under a point of the view, along the plot area (clamped to the time axis), and
    // the view's horizontal position of a time: the inverse.
    double TimeAt(const QPoint& point) const;
    int PositionOf(double time) const;

signals:
    void SeekRequested(double time);
    // factor below 1 zooms in, above 1 out, keeping aroundTime where it is.
    void ZoomRequested(double factor, double aroundTime);
    void PanRequested(double seconds);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceCursor();
    void PlaceMarks();

    QValueAxis* m_pTimeAxis;
    QValueAxis* m_pValueAxis;
    QGraphicsLineItem* m_pCursor;
    double m_fCursorTime = 0.0;
    int m_nPanFrom = -1;  // the x a right-button drag last stood at
    std::vector<ChartMark> m_marks;
    std::vector<QGraphicsLineItem*> m_markLines;  // one per mark
    bool m_bTimeline = true;
};

}  // namespace kinovo
