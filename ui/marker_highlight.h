// A ring drawn over the scene view around one marker, so the user sees which of the file's markers
// a choice means. It is a transparent child laid over the view: the view draws as ever, the ring
// follows the camera and the frame on show, and clicks pass through it to the view.
#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

namespace kinovo {

class CMarkerHighlight : public QWidget {
public:
    // place: where the ring stands now, in the view's pixels; nothing hides it.
    CMarkerHighlight(QWidget* view, std::function<std::optional<QPointF>()> place);

    // The ring's radius in pixels and its colour, which no marker, bone or floor has.
    static constexpr int kRadius = 11;
    static constexpr QRgb kColour = 0xFFFFE000;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<std::optional<QPointF>()> m_place;
};

}  // namespace kinovo
