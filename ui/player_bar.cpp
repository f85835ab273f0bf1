#include "ui/player_bar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "core/kinetics/take_kinetics.h"
#include "document/main_doc.h"
#include "ui/command_ids.h"
#include "ui/dialog_units.h"
#include "ui/event_ticks.h"
#include "ui/messages.h"
#include "ui/spin_button.h"
#include "ui/unsigned_field.h"
#include "ui/window_messages.h"

namespace kinovo {

namespace {

std::uint16_t Low16(std::uint32_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

QLineEdit* MakeNumberEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A frame-step button: held down, it repeats.
QToolButton* MakeFrameButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    return button;
}

QDoubleSpinBox* MakeSpeedSpin(QWidget* parent) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(kMinimumSpeed, kMaximumSpeed);
    spin->setDecimals(2);
    spin->setSingleStep(0.1);
    spin->setValue(1.0);
    spin->setSuffix(QStringLiteral("x"));
    spin->setAlignment(Qt::AlignRight);
    // A typed speed counts once it is finished, not at every digit.
    spin->setKeyboardTracking(false);
    return spin;
}

}  // namespace

CPlayerBar::CPlayerBar(QWidget* parent)
    : QWidget(parent),
      m_spinFrame(new CSpinButton(this)),
      m_sliderFrame(new QSlider(Qt::Horizontal, this)),
      m_spinStep(new CSpinButton(this)),
      m_btnPlay(new QPushButton(QStringLiteral("Play"), this)),
      m_btnStop(new QPushButton(QStringLiteral("Stop"), this)),
      m_editFrame(MakeNumberEdit(this)),
      m_editStep(MakeNumberEdit(this)),
      m_btnFrameBack(MakeFrameButton(Qt::LeftArrow, this)),
      m_btnFrameForward(MakeFrameButton(Qt::RightArrow, this)),
      m_spinSpeed(MakeSpeedSpin(this)),
      m_checkLoop(new QCheckBox(tr("Loop"), this)),
      m_pEventTicks(new CEventTicks(m_sliderFrame)) {
    m_checkLoop->setChecked(true);
    m_sliderFrame->setTickPosition(QSlider::NoTicks);
    m_sliderFrame->setRange(0, 0);
    // Tab order is the creation order of the controls.
    setTabOrder(m_btnPlay, m_btnStop);
    setTabOrder(m_btnStop, m_sliderFrame);
    setTabOrder(m_sliderFrame, m_editFrame);
    setTabOrder(m_editFrame, m_editStep);
    setTabOrder(m_editStep, m_btnFrameBack);
    setTabOrder(m_btnFrameBack, m_btnFrameForward);
    setTabOrder(m_btnFrameForward, m_spinSpeed);
    setTabOrder(m_spinSpeed, m_checkLoop);
    LayOut();
    AddTips();

    connect(m_btnPlay, &QPushButton::clicked, this, [this] { Send(WM_PLAYER_PLAY); });
    connect(m_btnStop, &QPushButton::clicked, this, [this] { Send(WM_PLAYER_STOP); });
    connect(m_sliderFrame, &QSlider::valueChanged, this, [this] {
        if (!m_bQuiet) {
            OnSliderMoved();
        }
    });
    connect(m_btnFrameBack, &QToolButton::clicked, this, [this] { Send(WM_PLAYER_FRAME_BACK); });
    connect(m_btnFrameForward, &QToolButton::clicked, this,
            [this] { Send(WM_PLAYER_FRAME_FORWARD); });
    connect(m_spinSpeed, &QDoubleSpinBox::valueChanged, this, [this] { Send(WM_PLAYER_SPEED); });
    connect(m_checkLoop, &QCheckBox::toggled, this, [this] { Send(WM_PLAYER_LOOP); });
    connect(m_spinFrame, &CSpinButton::Scrolled, this, &CPlayerBar::OnFrameSpin);
    connect(m_spinStep, &CSpinButton::Scrolled, this, &CPlayerBar::OnStepSpin);
    // textEdited comes only from the user's own editing, never from setText.
    connect(m_editFrame, &QLineEdit::textEdited, this, [this] {
        if (!m_bQuiet) {
            OnFrameEditChanged();
        }
    });
    connect(m_editStep, &QLineEdit::textEdited, this, [this] {
        if (!m_bQuiet) {
            OnStepEditChanged();
        }
    });
}

void CPlayerBar::LayOut() {
    // The bar's template: 335 x 26 dialog units.
    const DialogUnits du(font());
    m_btnPlay->setGeometry(du.ToPixels(2, 3, 37, 18));
    m_btnStop->setGeometry(du.ToPixels(40, 3, 37, 18));
    m_sliderFrame->setGeometry(du.ToPixels(81, 5, 160, 15));
    m_editFrame->setGeometry(du.ToPixels(243, 5, 30, 14));
    m_spinFrame->setGeometry(du.ToPixels(274, 4, 13, 17));
    m_editStep->setGeometry(du.ToPixels(289, 5, 30, 14));
    m_spinStep->setGeometry(du.ToPixels(320, 4, 10, 17));
    // The viewer's own controls continue the row to the right of the template's 335 units.
    m_btnFrameBack->setGeometry(du.ToPixels(336, 4, 16, 17));
    m_btnFrameForward->setGeometry(du.ToPixels(353, 4, 16, 17));
    m_spinSpeed->setGeometry(du.ToPixels(372, 5, 38, 14));
    m_checkLoop->setGeometry(du.ToPixels(414, 5, 36, 14));
    setFixedSize(du.X(452), du.Y(26));
}

void CPlayerBar::AddTips() {
    m_btnPlay->setToolTip(tr("Play (Space)"));
    m_btnStop->setToolTip(tr("Stop (Space)"));
    m_sliderFrame->setToolTip(tr("The frame shown: drag to choose one"));
    m_editFrame->setToolTip(tr("The frame shown: type a frame number"));
    m_spinFrame->setToolTip(tr("The previous or the next frame"));
    m_editStep->setToolTip(tr("Frames each playback tick advances (100 ticks a second at 1x)"));
    m_spinStep->setToolTip(tr("A smaller or a larger step"));
    m_btnFrameBack->setToolTip(tr("One frame back (Left arrow)"));
    m_btnFrameForward->setToolTip(tr("One frame forward (Right arrow)"));
    m_spinSpeed->setToolTip(
        tr("Playback speed, 0.1x to 4x; at 1x the take plays at its own frame rate"));
    m_checkLoop->setToolTip(
        tr("Start again at the first frame after the last; off: stop at the last"));
}

double CPlayerBar::Speed() const {
    return m_spinSpeed->value();
}

bool CPlayerBar::Loops() const {
    return m_checkLoop->isChecked();
}

void CPlayerBar::Create(IPlayerBarOwner* owner) {
    m_pOwner = owner;
    TransferToControls();
}

template <typename Change>
void CPlayerBar::Quietly(Change change) {
    const bool wasQuiet = m_bQuiet;
    m_bQuiet = true;
    change();
    m_bQuiet = wasQuiet;
}

void CPlayerBar::TransferToControls() {
    Quietly([this] {
        m_editFrame->setText(QString::fromStdString(WriteUnsignedField(m_nFrame)));
        m_editStep->setText(QString::fromStdString(WriteUnsignedField(m_nStep)));
    });
}

bool CPlayerBar::TransferFromControls() {
    for (auto [edit, field] :
         {std::pair{m_editFrame, &m_nFrame}, std::pair{m_editStep, &m_nStep}}) {
        const auto value = ReadUnsignedField(edit->text().toStdString());
        if (!value) {
            // The wording the bar has always used, in either language.
            ShowMessage(QStringLiteral("Please enter a positive integer."));
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        *field = *value;
    }
    return true;
}

void CPlayerBar::SetLastFrame(std::uint32_t last) {
    m_nFrame = 0;
    Quietly([&] {
        m_sliderFrame->setRange(0, static_cast<int>(last));
        m_sliderFrame->setValue(0);
    });
    m_spinFrame->SetRange(0, Low16(last));
    m_spinFrame->SetPos(0);
    m_spinStep->SetRange(0, Low16(last));
    TransferToControls();
}

void CPlayerBar::OnMotionLoaded(const CMainDoc& document) {
    // A take without frames leaves the bar at 0 to 0 rather than a last frame of 2^32 - 1.
    const std::uint32_t frames = document.FrameCount();
    SetLastFrame(frames > 0 ? frames - 1 : 0);
    const std::vector<GaitEvent> events = ComputeTakeKinetics(document.Take()).events;
    m_pEventTicks->SetTicks(MakeEventTicks(events, document.FrameRate(), frames));
}

void CPlayerBar::ShowFrame(std::uint32_t frame) {
    m_nFrame = frame;
    Quietly([&] { m_sliderFrame->setValue(static_cast<int>(frame)); });
    m_spinFrame->SetPos(Low16(frame));
    TransferToControls();
}

void CPlayerBar::OnSliderMoved() {
    m_nFrame = static_cast<std::uint32_t>(m_sliderFrame->value());
    m_spinFrame->SetPos(Low16(m_nFrame));
    TransferToControls();
    Send(WM_PLAYER_SEEK);
}

void CPlayerBar::OnFrameSpin(int position) {
    m_nFrame = static_cast<std::uint32_t>(position);
    Quietly([&] { m_sliderFrame->setValue(position); });
    TransferToControls();
    Send(WM_PLAYER_SEEK);
}

void CPlayerBar::OnStepSpin(int position) {
    m_nStep = static_cast<std::uint32_t>(position);
    m_spinStep->SetPos(Low16(m_nStep));
    TransferToControls();
    Send(WM_PLAYER_SEEK_STEP);
}

void CPlayerBar::OnFrameEditChanged() {
    TransferFromControls();
    // A typed frame beyond the slider's range is clamped into it (unsigned comparisons).
    const auto low = static_cast<std::uint32_t>(m_sliderFrame->minimum());
    const auto high = static_cast<std::uint32_t>(m_sliderFrame->maximum());
    if (m_nFrame < low) {
        m_nFrame = low;
    }
    if (m_nFrame > high) {
        m_nFrame = high;
    }
    Quietly([&] { m_sliderFrame->setValue(static_cast<int>(m_nFrame)); });
    m_spinFrame->SetPos(Low16(m_nFrame));
    TransferToControls();
    Send(WM_PLAYER_SEEK);
}

void CPlayerBar::OnStepEditChanged() {
    // The step is used as typed; the step spin goes on from its own position.
    TransferFromControls();
    Send(WM_PLAYER_SEEK_STEP);
}

void CPlayerBar::Send(unsigned message) {
    if (m_pOwner != nullptr) {
        m_pOwner->OnPlayerMessage(message);
    }
}

}  // namespace kinovo
