// The player bar: Play and Stop, the frame slider, the frame edit with its spin and the step edit
// with its spin, then the viewer's own controls: one frame back and forward, the playback speed and
// the loop switch. It keeps its own frame, step, speed and loop, keeps its controls in step with
// each other, and tells its owner what the user did through the player messages. It listens to the
// document: a new take sets its range, a shown frame moves it, the end of playback unchecks
// nothing (the loop switch is the user's alone).
#pragma once

#include <QWidget>
#include <cstdint>

#include "document/document_listener.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace kinovo {

class CEventTicks;

class CSpinButton;

// Receives the player messages, synchronously.
class IPlayerBarOwner {
public:
    virtual ~IPlayerBarOwner() = default;
    virtual long OnPlayerMessage(unsigned message) = 0;
};

class CPlayerBar : public QWidget, public IDocumentListener {
    Q_OBJECT
public:
    explicit CPlayerBar(QWidget* parent = nullptr);

    // Remembers the owner and shows the initial frame and step.
    void Create(IPlayerBarOwner* owner);

    // Prepares the bar for a newly loaded motion: frame 0, slider and spins spanning 0 to last.
    void SetLastFrame(std::uint32_t last);
    // Shows frame: the bar's frame, the slider (redrawn), the frame spin (low 16 bits), then both
    // edits. The bar sends no player message back for it.
    void ShowFrame(std::uint32_t frame);

    // The document's news: the range of a new take (0 to 0 for a take without frames), and the
    // frame it shows.
    void OnMotionLoaded(const CMainDoc& document) override;
    void OnPositionShown(std::uint32_t frame) override { ShowFrame(frame); }

    // The data exchange between the fields and the two edits.
    void TransferToControls();
    // Reads the frame edit, then the step edit. A text holding no number is reported, its edit
    // gets the focus with all its text selected, and the exchange stops there.
    bool TransferFromControls();

    // The frame and the step the bar holds; the owner reads them on a player message.
    std::uint32_t Frame() const { return m_nFrame; }
    std::uint32_t Step() const { return m_nStep; }
    // The playback speed (0.1 to 4, 1 at start) and the loop switch (on at start).
    double Speed() const;
    bool Loops() const;

    // The controls, as the dialog template lays them out.
    CSpinButton* m_spinFrame;
    QSlider* m_sliderFrame;
    CSpinButton* m_spinStep;
    QPushButton* m_btnPlay;
    QPushButton* m_btnStop;
    QLineEdit* m_editFrame;
    QLineEdit* m_editStep;
    // The viewer's own controls, after the template's.
    QToolButton* m_btnFrameBack;
    QToolButton* m_btnFrameForward;
    QDoubleSpinBox* m_spinSpeed;
    QCheckBox* m_checkLoop;
    // The take's events as ticks on the slider, with their labels as tooltips.
    CEventTicks* m_pEventTicks;

private:
    void OnSliderMoved();
    void OnFrameSpin(int position);
    void OnStepSpin(int position);
    void OnFrameEditChanged();
    void OnStepEditChanged();
    void Send(unsigned message);
    // Sets a control without its change counting as the user's.
    template <typename Change>
    void Quietly(Change change);
    void LayOut();
    void AddTips();

    IPlayerBarOwner* m_pOwner = nullptr;
    std::uint32_t m_nFrame = 0;
    std::uint32_t m_nStep = 1;
    bool m_bQuiet = false;
};

}  // namespace kinovo
