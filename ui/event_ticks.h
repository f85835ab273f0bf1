// The take's events on the player bar's slider: a short tick above the groove at each event's
// frame (left events red, right green, the others grey), and the events' labels as the tooltip
// of the slider where the pointer stands over a tick. It paints over the slider without taking
// its mouse: the slider still drags and clicks as before.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/kinetics/gait_events.h"

class QSlider;

namespace kinovo {

struct EventTick {
    std::uint32_t frame = 0;
    QColor colour;
    QString text;  // "Left Foot Strike, 1.23 s"
};

// The ticks of events on a take of `frames` frames at frameRate: each at the frame at or before
// its time, events outside the take left out.
std::vector<EventTick> MakeEventTicks(const std::vector<GaitEvent>& events, double frameRate,
                                      std::uint32_t frames);

class CEventTicks : public QWidget {
    Q_OBJECT
public:
    // Covers slider and follows its size.
    explicit CEventTicks(QSlider* slider);

    void SetTicks(std::vector<EventTick> ticks);
    const std::vector<EventTick>& Ticks() const { return m_ticks; }
    // The horizontal position of a frame on the slider, in the slider's pixels.
    int PositionOf(std::uint32_t frame) const;
    // The texts of the ticks within a few pixels of x, one a line; empty where none is.
    QString TextNear(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSlider* m_pSlider;
    std::vector<EventTick> m_ticks;
};

}  // namespace kinovo
