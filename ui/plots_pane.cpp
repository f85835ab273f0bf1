#include "ui/plots_pane.h"

#include <QAreaSeries>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/figure_builder.h"
#include "core/kinetics/angle_cycles.h"
#include "document/main_doc.h"
#include "ui/gait_model_curves.h"
#include "ui/plot_chart_view.h"
#include "ui/plot_curves.h"

namespace kinovo {

namespace {

// The settings' keys.
constexpr const char* kAnglesKey = "Plots/angles";
constexpr const char* kTraceKey = "Plots/trace";
constexpr const char* kMarkerKey = "Plots/marker";
constexpr const char* kJointKey = "Plots/joint";
constexpr const char* kModelAnglesKey = "Plots/gaitModelAngles";
constexpr const char* kAnalogKey = "Plots/analog";
constexpr const char* kPlateKey = "Plots/plate";
constexpr const char* kGaitCycleKey = "Plots/gaitCycle";

// The sides' colours in the gait-cycle mode and on the time line, as gait reports draw them.
const QColor kLeftColour(0xD0, 0x30, 0x30);
const QColor kRightColour(0x20, 0xA0, 0x40);
const QColor kGeneralColour(0x80, 0x80, 0x80);
constexpr double kCyclePen = 0.8;
constexpr double kMeanPen = 2.5;
constexpr int kBandAlpha = 60;

QColor SideColour(GaitSide side) {
    return side == GaitSide::left    ? kLeftColour
           : side == GaitSide::right ? kRightColour
                                     : kGeneralColour;
}

// The trace kinds in the order of their box.
constexpr CPlotsPane::Trace kTraceKinds[] = {
    CPlotsPane::Trace::markerPosition, CPlotsPane::Trace::jointSpeed,
    CPlotsPane::Trace::analogChannel, CPlotsPane::Trace::plateForce};

int TraceIndex(CPlotsPane::Trace trace) {
    for (int i = 0; i < 4; ++i) {
        if (kTraceKinds[i] == trace) {
            return i;
        }
    }
    return 1;
}

const char* TraceKey(CPlotsPane::Trace trace) {
    switch (trace) {
        case CPlotsPane::Trace::markerPosition:
            return "marker";
        case CPlotsPane::Trace::analogChannel:
            return "analog";
        case CPlotsPane::Trace::plateForce:
            return "plate";
        case CPlotsPane::Trace::jointSpeed:
            break;
    }
    return "speed";
}

// What a new user sees: the hitting arm and the legs of a right-handed player, and the speed of
// the racket hand.
const AngleChannel kDefaultAngles[] = {kRightShoulderAbduction, kRightElbowFlexion,
                                       kRightKneeFlexion, kTrunkRotation};

constexpr int kLegendWidth = 150;

// The narrowest time range the zoom goes to, in frames.
constexpr double kNarrowestFrames = 10.0;

// The menu's groups: a separator before each of these channels.
bool StartsGroup(AngleChannel channel) {
    return channel == kTrunkFlexion || channel == kRightHipFlexion ||
           channel == kRightKneeFlexion || channel == kRightAnkleDorsiflexion ||
           channel == kRightShoulderFlexion || channel == kRightElbowFlexion;
}

// A value axis over the points' range with a little room above and below.
void FitValueAxis(QValueAxis* axis, const std::vector<const QList<QPointF>*>& curves) {
    double low = 0.0, high = 0.0;
    bool any = false;
    for (const QList<QPointF>* points : curves) {
        for (const QPointF& p : *points) {
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            any = true;
        }
    }
    if (!any) {
        axis->setRange(0.0, 1.0);
        return;
    }
    const double room = std::max(1.0, 0.05 * (high - low));
    axis->setRange(low - room, high + room);
}

// The curves' names in their colours, beside the chart.
void ListCurves(CPlotChartView* view, QLabel* legend) {
    QString text;
    for (QAbstractSeries* series : view->chart()->series()) {
        const auto* line = static_cast<const QLineSeries*>(series);
        text += QStringLiteral("<div><span style=\"color:%1\">&#9632;</span> %2</div>")
                    .arg(line->color().name(), line->name().toHtmlEscaped());
    }
    legend->setText(text);
}

// Colours that stay apart for as many curves as a user is likely to show; the chart's theme has
// only five.
const QColor kCurveColors[] = {
    QColor(0x1F, 0x77, 0xB4), QColor(0xFF, 0x7F, 0x0E), QColor(0x2C, 0xA0, 0x2C),
    QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B), QColor(0xE3, 0x77, 0xC2),
    QColor(0x7F, 0x7F, 0x7F), QColor(0xBC, 0xBD, 0x22), QColor(0x17, 0xBE, 0xCF),
};

QLineSeries* AddSeries(CPlotChartView* view, const QString& name, const QList<QPointF>& points) {
    auto* series = new QLineSeries();
    series->setName(name);
    const qsizetype index = view->chart()->series().size();
    series->setPen(QPen(kCurveColors[index % std::size(kCurveColors)], 1.5));
    // Replacing the whole list at once builds the series in one go.
    series->replace(points);
    view->chart()->addSeries(series);
    series->attachAxis(view->TimeAxis());
    series->attachAxis(view->ValueAxis());
    return series;
}

QLineSeries* AddPenSeries(CPlotChartView* view, const QString& name, const QList<QPointF>& points,
                          const QPen& pen) {
    auto* series = new QLineSeries();
    series->setName(name);
    series->setPen(pen);
    series->replace(points);
    view->chart()->addSeries(series);
    series->attachAxis(view->TimeAxis());
    series->attachAxis(view->ValueAxis());
    return series;
}

// The band between two curves of the same percents, filled in the colour.
void AddBand(CPlotChartView* view, const QList<QPointF>& upper, const QList<QPointF>& lower,
             QColor colour) {
    auto* top = new QLineSeries();
    auto* bottom = new QLineSeries();
    top->replace(upper);
    bottom->replace(lower);
    auto* band = new QAreaSeries(top, bottom);
    // The area does not own its edges: they go with it when the chart deletes it.
    top->setParent(band);
    bottom->setParent(band);
    colour.setAlpha(kBandAlpha);
    band->setBrush(colour);
    band->setPen(Qt::NoPen);
    view->chart()->addSeries(band);
    band->attachAxis(view->TimeAxis());
    band->attachAxis(view->ValueAxis());
}

}  // namespace

CPlotsPane::CPlotsPane(CMainDoc* document, QSettings* settings, QWidget* parent)
    : QWidget(parent),
      m_pDocument(document),
      m_pSettings(settings),
      m_shownAngles(kAngleChannelCount, false),
      m_shownModelAngles(kGaitModelChannelCount, false) {
    if (m_pSettings == nullptr) {
        m_pOwnSettings = std::make_unique<QSettings>();
        m_pSettings = m_pOwnSettings.get();
    }
    CreateControls();
    LoadSettings();
    m_pDocument->AddListener(this);
    OnMotionLoaded(*m_pDocument);
}

CPlotsPane::~CPlotsPane() {
    m_pDocument->RemoveListener(this);
}

void CPlotsPane::CreateControls() {
    m_pAnglesButton = new QToolButton(this);
    m_pAnglesButton->setText(tr("Angles"));
    m_pAnglesButton->setPopupMode(QToolButton::InstantPopup);
    m_pAnglesMenu = new QMenu(m_pAnglesButton);
    for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
        const auto channel = static_cast<AngleChannel>(c);
        if (StartsGroup(channel)) {
            m_pAnglesMenu->addSeparator();
        }
        QAction* action =
            m_pAnglesMenu->addAction(QString::fromStdString(AngleChannelLabel(channel)));
        action->setCheckable(true);
        action->setData(static_cast<int>(c));
        connect(action, &QAction::toggled, this, [this, channel](bool on) {
            if (m_bUpdatingControls) {
                return;
            }
            m_shownAngles[channel] = on;
            SaveSettings();
            BuildAngleCurves();
        });
    }
    CreateGaitModelMenu();
    m_pAnglesButton->setMenu(m_pAnglesMenu);

    m_pTraceKind = new QComboBox(this);
    m_pTraceKind->addItem(tr("Marker position"));
    m_pTraceKind->addItem(tr("Joint speed"));
    m_pTraceKind->addItem(tr("Analog channel"));
    m_pTraceKind->addItem(tr("Plate force"));
    m_pTraceItem = new QComboBox(this);
    m_pTraceItem->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_pTraceKind, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_bUpdatingControls) {
            return;
        }
        SetTrace(kTraceKinds[std::clamp(index, 0, 3)], m_traceMarker, m_nTraceJoint);
    });
    connect(m_pTraceItem, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_bUpdatingControls || index < 0) {
            return;
        }
        if (m_trace == Trace::markerPosition) {
            SetTrace(m_trace, static_cast<MarkerId>(index), m_nTraceJoint);
        } else if (m_trace == Trace::jointSpeed) {
            SetTrace(m_trace, m_traceMarker, static_cast<std::size_t>(index));
        } else {
            SetTraceSignal(m_trace, static_cast<std::size_t>(index));
        }
    });
    m_pCycleButton = new QToolButton(this);
    m_pCycleButton->setText(tr("Gait cycle"));
    m_pCycleButton->setCheckable(true);
    m_pCycleButton->setToolTip(
        tr("The angles over each gait cycle, 0 to 100 % from a foot's strike to its next"));
    connect(m_pCycleButton, &QToolButton::toggled, this, [this](bool on) {
        if (!m_bUpdatingControls) {
            SetGaitCycleMode(on);
        }
    });
    auto* whole = new QPushButton(tr("Whole take"), this);
    connect(whole, &QPushButton::clicked, this, &CPlotsPane::ShowWholeTake);

    auto* controls = new QHBoxLayout();
    controls->addWidget(m_pAnglesButton);
    controls->addWidget(m_pCycleButton);
    controls->addSpacing(12);
    controls->addWidget(m_pTraceKind);
    controls->addWidget(m_pTraceItem);
    controls->addStretch(1);
    controls->addWidget(whole);

    m_pAnglesView = new CPlotChartView(tr("Angle (deg)"));
    m_pTraceView = new CPlotChartView(QString());
    m_pAnglesLegend = new QLabel();
    m_pTraceLegend = new QLabel();
    auto* splitter = new QSplitter(Qt::Vertical, this);
    for (auto [view, legend] :
         {std::pair(m_pAnglesView, m_pAnglesLegend), std::pair(m_pTraceView, m_pTraceLegend)}) {
        legend->setFixedWidth(kLegendWidth);
        legend->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        legend->setWordWrap(true);
        auto* row = new QWidget();
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(view, 1);
        rowLayout->addWidget(legend);
        splitter->addWidget(row);
    }
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    for (CPlotChartView* view : {m_pAnglesView, m_pTraceView}) {
        connect(view, &CPlotChartView::SeekRequested, this, &CPlotsPane::SeekToTime);
        connect(view, &CPlotChartView::ZoomRequested, this, &CPlotsPane::ZoomTime);
        connect(view, &CPlotChartView::PanRequested, this, &CPlotsPane::PanTime);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(controls);
    layout->addWidget(splitter, 1);
}

// The gait model's angles, one submenu per angle with its three components, under the model's
// own names.
void CPlotsPane::CreateGaitModelMenu() {
    m_pAnglesMenu->addSeparator();
    m_pModelMenu = m_pAnglesMenu->addMenu(tr("Gait model (CGM)"));
    for (std::size_t a = 0; a < cgm::kAngleCount; ++a) {
        const std::string_view name = cgm::AngleName(static_cast<cgm::Angle>(a));
        QMenu* angle = m_pModelMenu->addMenu(QString::fromLatin1(name.data(), name.size()));
        for (int component = 0; component < 3; ++component) {
            const std::size_t channel = GaitModelChannel(static_cast<cgm::Angle>(a), component);
            QAction* action =
                angle->addAction(QString::fromStdString(GaitModelChannelName(channel)));
            action->setCheckable(true);
            action->setData(static_cast<int>(channel));
            connect(action, &QAction::toggled, this, [this, channel](bool on) {
                if (m_bUpdatingControls) {
                    return;
                }
                m_shownModelAngles[channel] = on;
                SaveSettings();
                BuildAngleCurves();
            });
        }
    }
}

// The menus' check marks as the shown channels say.
void CPlotsPane::ShowCheckedChannels() {
    m_bUpdatingControls = true;
    for (QAction* action : m_pAnglesMenu->actions()) {
        if (!action->isSeparator() && action->menu() == nullptr) {
            action->setChecked(m_shownAngles[action->data().toInt()]);
        }
    }
    for (QAction* angle : m_pModelMenu->actions()) {
        for (QAction* action : angle->menu()->actions()) {
            action->setChecked(m_shownModelAngles[action->data().toInt()]);
        }
    }
    m_bUpdatingControls = false;
}

void CPlotsPane::LoadSettings() {
    const QStringList angles = m_pSettings->value(kAnglesKey).toStringList();
    if (m_pSettings->contains(kAnglesKey)) {
        for (const QString& name : angles) {
            const AngleChannel channel = FindAngleChannel(name.toStdString());
            if (channel < kAngleChannelCount) {
                m_shownAngles[channel] = true;
            }
        }
    } else {
        for (AngleChannel channel : kDefaultAngles) {
            m_shownAngles[channel] = true;
        }
    }
    m_trace = Trace::jointSpeed;
    const QString trace = m_pSettings->value(kTraceKey).toString();
    for (const Trace kind : kTraceKinds) {
        if (trace == QLatin1String(TraceKey(kind))) {
            m_trace = kind;
        }
    }
    m_nTraceAnalog = m_pSettings->value(kAnalogKey, 0).toUInt();
    m_nTracePlate = m_pSettings->value(kPlateKey, 0).toUInt();
    m_bCycleMode = m_pSettings->value(kGaitCycleKey, false).toBool();
    const QString marker = m_pSettings->value(kMarkerKey).toString();
    for (int k = 0; k < kMarkerCount; ++k) {
        if (QString::fromLatin1(MarkerName(static_cast<MarkerId>(k))) == marker) {
            m_traceMarker = static_cast<MarkerId>(k);
        }
    }
    const QString joint = m_pSettings->value(kJointKey).toString();
    for (std::size_t j = 0; j < kJointCount; ++j) {
        if (JointLabel(j) == joint) {
            m_nTraceJoint = j;
        }
    }
    for (const QString& name : m_pSettings->value(kModelAnglesKey).toStringList()) {
        if (const std::optional<std::size_t> channel = FindGaitModelChannel(name.toStdString())) {
            m_shownModelAngles[*channel] = true;
        }
    }
    ShowCheckedChannels();
    m_bUpdatingControls = true;
    m_pTraceKind->setCurrentIndex(TraceIndex(m_trace));
    m_pCycleButton->setChecked(m_bCycleMode);
    m_bUpdatingControls = false;
    RefreshTraceItems();
}

void CPlotsPane::SaveSettings() const {
    QStringList angles;
    for (AngleChannel channel : AngleChannels()) {
        angles << QString::fromLatin1(AngleChannelName(channel));
    }
    m_pSettings->setValue(kAnglesKey, angles);
    QStringList modelAngles;
    for (const std::size_t channel : GaitModelChannels()) {
        modelAngles << QString::fromStdString(GaitModelChannelName(channel));
    }
    m_pSettings->setValue(kModelAnglesKey, modelAngles);
    m_pSettings->setValue(kTraceKey, QLatin1String(TraceKey(m_trace)));
    m_pSettings->setValue(kAnalogKey, static_cast<unsigned>(m_nTraceAnalog));
    m_pSettings->setValue(kPlateKey, static_cast<unsigned>(m_nTracePlate));
    m_pSettings->setValue(kGaitCycleKey, m_bCycleMode);
    m_pSettings->setValue(kMarkerKey, QString::fromLatin1(MarkerName(m_traceMarker)));
    m_pSettings->setValue(kJointKey, JointLabel(m_nTraceJoint));
}

void CPlotsPane::RefreshTraceItems() {
    m_bUpdatingControls = true;
    m_pTraceItem->clear();
    if (m_trace == Trace::markerPosition) {
        for (int k = 0; k < kMarkerCount; ++k) {
            m_pTraceItem->addItem(QString::fromLatin1(MarkerName(static_cast<MarkerId>(k))));
        }
        m_pTraceItem->setCurrentIndex(static_cast<int>(m_traceMarker));
    } else if (m_trace == Trace::jointSpeed) {
        for (std::size_t j = 0; j < kJointCount; ++j) {
            m_pTraceItem->addItem(JointLabel(j));
        }
        m_pTraceItem->setCurrentIndex(static_cast<int>(m_nTraceJoint));
    } else if (m_trace == Trace::analogChannel) {
        const LoadedTake& take = m_pDocument->Take();
        if (take.capture) {
            for (const AnalogChannel& channel : take.capture->analog.channels) {
                m_pTraceItem->addItem(QString::fromStdString(channel.label));
            }
        }
        m_pTraceItem->setCurrentIndex(
            std::min(static_cast<int>(m_nTraceAnalog), m_pTraceItem->count() - 1));
    } else {
        for (std::size_t p = 0; p < m_kinetics.reactions.plates.size(); ++p) {
            m_pTraceItem->addItem(tr("Force plate %1").arg(p + 1));
        }
        m_pTraceItem->setCurrentIndex(
            std::min(static_cast<int>(m_nTracePlate), m_pTraceItem->count() - 1));
    }
    m_bUpdatingControls = false;
}

void CPlotsPane::SetTraceSignal(Trace trace, std::size_t index) {
    if (trace == Trace::analogChannel) {
        m_nTraceAnalog = index;
    } else if (trace == Trace::plateForce) {
        m_nTracePlate = index;
    }
    if (trace != m_trace) {
        SetTrace(trace, m_traceMarker, m_nTraceJoint);
        return;
    }
    m_bUpdatingControls = true;
    m_pTraceItem->setCurrentIndex(static_cast<int>(index));
    m_bUpdatingControls = false;
    SaveSettings();
    BuildTraceCurves();
}

std::size_t CPlotsPane::TraceSignal() const {
    return m_trace == Trace::plateForce ? m_nTracePlate : m_nTraceAnalog;
}

void CPlotsPane::SetGaitCycleMode(bool on) {
    m_bCycleMode = on;
    m_bUpdatingControls = true;
    m_pCycleButton->setChecked(on);
    m_bUpdatingControls = false;
    SaveSettings();
    BuildAngleCurves();
    ShowWholeTake();
    ShowEventMarks();
}

std::vector<AngleChannel> CPlotsPane::AngleChannels() const {
    std::vector<AngleChannel> channels;
    for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
        if (m_shownAngles[c]) {
            channels.push_back(static_cast<AngleChannel>(c));
        }
    }
    return channels;
}

void CPlotsPane::SetAngleChannels(const std::vector<AngleChannel>& channels) {
    std::fill(m_shownAngles.begin(), m_shownAngles.end(), false);
    for (AngleChannel channel : channels) {
        if (channel < kAngleChannelCount) {
            m_shownAngles[channel] = true;
        }
    }
    ShowCheckedChannels();
    SaveSettings();
    BuildAngleCurves();
}

std::vector<std::size_t> CPlotsPane::GaitModelChannels() const {
    std::vector<std::size_t> channels;
    for (std::size_t c = 0; c < kGaitModelChannelCount; ++c) {
        if (m_shownModelAngles[c]) {
            channels.push_back(c);
        }
    }
    return channels;
}

void CPlotsPane::SetGaitModelChannels(const std::vector<std::size_t>& channels) {
    std::fill(m_shownModelAngles.begin(), m_shownModelAngles.end(), false);
    for (const std::size_t channel : channels) {
        if (channel < kGaitModelChannelCount) {
            m_shownModelAngles[channel] = true;
        }
    }
    ShowCheckedChannels();
    SaveSettings();
    BuildAngleCurves();
}

void CPlotsPane::SetTrace(Trace trace, MarkerId marker, std::size_t joint) {
    const bool kindChanged = trace != m_trace;
    m_trace = trace;
    m_traceMarker = static_cast<int>(marker) < kMarkerCount ? marker : m_traceMarker;
    m_nTraceJoint = joint < kJointCount ? joint : m_nTraceJoint;
    m_bUpdatingControls = true;
    m_pTraceKind->setCurrentIndex(TraceIndex(m_trace));
    m_bUpdatingControls = false;
    if (kindChanged || m_pTraceItem->count() == 0 || m_trace == Trace::analogChannel ||
        m_trace == Trace::plateForce) {
        RefreshTraceItems();
    } else {
        m_bUpdatingControls = true;
        m_pTraceItem->setCurrentIndex(m_trace == Trace::markerPosition
                                          ? static_cast<int>(m_traceMarker)
                                          : static_cast<int>(m_nTraceJoint));
        m_bUpdatingControls = false;
    }
    SaveSettings();
    BuildTraceCurves();
}

void CPlotsPane::OnMotionLoaded(const CMainDoc& document) {
    m_angles.reset();
    if (document.Motion() != nullptr) {
        Result<JointAngleCurves> curves = ComputeJointAngleCurves(*document.Motion());
        if (curves) {
            m_angles = std::move(curves).Value();
        }
    }
    m_kinetics = ComputeTakeKinetics(document.Take());
    if (m_trace == Trace::analogChannel || m_trace == Trace::plateForce) {
        RefreshTraceItems();
    }
    BuildAngleCurves();
    BuildTraceCurves();
    ShowWholeTake();
    ShowEventMarks();
    m_nCursorFrame = ~std::uint32_t{0};
    MoveCursor(document.Frame());
}

void CPlotsPane::OnPositionShown(std::uint32_t frame) {
    MoveCursor(frame);
}

void CPlotsPane::OnPlaybackTick(std::uint32_t) {
    // A step that wrapped showed no position: the document's frame is where playback stands.
    MoveCursor(m_pDocument->Frame());
}

void CPlotsPane::MoveCursor(std::uint32_t frame) {
    const std::uint32_t count = m_pDocument->FrameCount();
    const std::uint32_t shown = count == 0 ? 0 : std::min(frame, count - 1);
    if (shown == m_nCursorFrame) {
        return;
    }
    m_nCursorFrame = shown;
    const double rate = m_pDocument->FrameRate();
    const double time = rate > 0.0 ? shown / rate : 0.0;
    m_pAnglesView->SetCursorTime(time);
    m_pTraceView->SetCursorTime(time);
}

void CPlotsPane::BuildAngleCurves() {
    QChart* chart = m_pAnglesView->chart();
    chart->removeAllSeries();
    m_pAnglesView->SetTimeline(!m_bCycleMode);
    if (m_bCycleMode) {
        BuildCycleCurves();
        return;
    }
    std::vector<QList<QPointF>> curves;
    if (m_angles) {
        for (AngleChannel channel : AngleChannels()) {
            curves.push_back(AngleCurvePoints(*m_angles, channel));
            AddSeries(m_pAnglesView, QString::fromStdString(AngleChannelLabel(channel)),
                      curves.back());
        }
    }
    // The gait model's own angles, where it solved the take.
    if (const auto& model = m_pDocument->Take().solution.gaitModel) {
        for (const std::size_t channel : GaitModelChannels()) {
            curves.push_back(GaitModelCurvePoints(*model, channel));
            AddSeries(m_pAnglesView, QString::fromStdString(GaitModelChannelName(channel)),
                      curves.back());
        }
    }
    std::vector<const QList<QPointF>*> all;
    for (const QList<QPointF>& points : curves) {
        all.push_back(&points);
    }
    FitValueAxis(m_pAnglesView->ValueAxis(), all);
    ListCurves(m_pAnglesView, m_pAnglesLegend);
    m_pAnglesView->CacheCurves();
    ++m_nBuildCount;
}

void CPlotsPane::BuildTraceCurves() {
    m_pTraceView->chart()->removeAllSeries();
    const MarkerView& roles = m_pDocument->Take().roles;
    const CFigure* figure = m_pDocument->Figure();
    const CMotionData* motion = m_pDocument->Motion();
    std::vector<QList<QPointF>> curves;
    if (m_trace == Trace::markerPosition) {
        m_pTraceView->ValueAxis()->setTitleText(tr("Position (cm)"));
        if (roles.Points() != nullptr && motion != nullptr) {
            const auto xyz = MarkerCurvePoints(roles, m_traceMarker, motion->frameRate);
            const QString name = QString::fromLatin1(MarkerName(m_traceMarker));
            const char* axes[3] = {" x", " y", " z"};
            for (int i = 0; i < 3; ++i) {
                curves.push_back(xyz[i]);
                AddSeries(m_pTraceView, name + QLatin1String(axes[i]), curves.back());
            }
        }
    } else if (m_trace == Trace::jointSpeed) {
        m_pTraceView->ValueAxis()->setTitleText(tr("Speed (cm/s)"));
        if (figure != nullptr && motion != nullptr) {
            curves.push_back(JointSpeedPoints(*figure, *motion, m_nTraceJoint));
            AddSeries(m_pTraceView, JointLabel(m_nTraceJoint) + tr(" speed"), curves.back());
        }
    } else if (m_trace == Trace::analogChannel) {
        const LoadedTake& take = m_pDocument->Take();
        const AnalogData* analog = take.capture ? &take.capture->analog : nullptr;
        if (analog != nullptr && m_nTraceAnalog < analog->ChannelCount()) {
            const AnalogChannel& channel = analog->channels[m_nTraceAnalog];
            m_pTraceView->ValueAxis()->setTitleText(
                channel.units.empty()
                    ? tr("Value")
                    : tr("Value (%1)").arg(QString::fromStdString(channel.units)));
            curves.push_back(AnalogCurvePoints(*analog, m_nTraceAnalog));
            AddSeries(m_pTraceView, QString::fromStdString(channel.label), curves.back());
        } else {
            m_pTraceView->ValueAxis()->setTitleText(tr("Value"));
        }
    } else {
        m_pTraceView->ValueAxis()->setTitleText(tr("Force (N)"));
        const char* axes[3] = {"Fx", "Fy", "Fz"};
        for (int i = 0; i < 3; ++i) {
            QList<QPointF> points = PlateForcePoints(m_kinetics.reactions, m_nTracePlate, i);
            if (points.isEmpty()) {
                break;
            }
            curves.push_back(std::move(points));
            AddSeries(m_pTraceView, tr("Plate %1 %2").arg(m_nTracePlate + 1).arg(axes[i]),
                      curves.back());
        }
    }
    std::vector<const QList<QPointF>*> all;
    for (const QList<QPointF>& points : curves) {
        all.push_back(&points);
    }
    FitValueAxis(m_pTraceView->ValueAxis(), all);
    ListCurves(m_pTraceView, m_pTraceLegend);
    m_pTraceView->CacheCurves();
    ++m_nBuildCount;
}

double CPlotsPane::Duration() const {
    const double rate = m_pDocument->FrameRate();
    const std::uint32_t count = m_pDocument->FrameCount();
    return rate > 0.0 && count > 1 ? (count - 1) / rate : 1.0;
}

void CPlotsPane::SetTimeRange(double min, double max) {
    const double duration = Duration();
    const double rate = m_pDocument->FrameRate();
    const double narrowest = std::min(duration, rate > 0.0 ? kNarrowestFrames / rate : duration);
    double width = std::clamp(max - min, narrowest, duration);
    min = std::clamp(min, 0.0, duration - width);
    if (m_bCycleMode) {
        m_pAnglesView->TimeAxis()->setRange(0.0, 100.0);
    } else {
        m_pAnglesView->TimeAxis()->setRange(min, min + width);
    }
    m_pTraceView->TimeAxis()->setRange(min, min + width);
}

void CPlotsPane::ZoomTime(double factor, double aroundTime) {
    const auto [min, max] = TimeRange();
    SetTimeRange(aroundTime - (aroundTime - min) * factor,
                 aroundTime + (max - aroundTime) * factor);
}

void CPlotsPane::PanTime(double seconds) {
    const auto [min, max] = TimeRange();
    SetTimeRange(min + seconds, max + seconds);
}

void CPlotsPane::ShowWholeTake() {
    SetTimeRange(0.0, Duration());
}

std::pair<double, double> CPlotsPane::TimeRange() const {
    return {m_pTraceView->TimeAxis()->min(), m_pTraceView->TimeAxis()->max()};
}

void CPlotsPane::SeekToTime(double time) {
    const std::uint32_t count = m_pDocument->FrameCount();
    const double rate = m_pDocument->FrameRate();
    if (count == 0 || !(rate > 0.0)) {
        return;
    }
    const double frame = std::clamp(std::round(time * rate), 0.0, count - 1.0);
    m_pDocument->SeekFrame(static_cast<std::uint32_t>(frame));
}

void CPlotsPane::BuildCycleCurves() {
    std::vector<QList<QPointF>> all;
    QString legend;
    if (m_angles && m_pDocument->Motion() != nullptr) {
        const AngleCycles cycles = NormaliseAnglesToCycles(
            *m_angles, m_pDocument->Take().solution.solved, m_kinetics.events);
        for (const AngleChannel channel : AngleChannels()) {
            const QString name = QString::fromStdString(AngleChannelLabel(channel));
            for (const GaitSide side : {GaitSide::left, GaitSide::right}) {
                std::vector<CycleCurve> curves;
                for (std::size_t i = 0; i < cycles.cycles.size(); ++i) {
                    if (cycles.cycles[i].side == side) {
                        curves.push_back(cycles.angles[i][channel]);
                    }
                }
                if (curves.empty()) {
                    continue;
                }
                const QColor colour = SideColour(side);
                const CycleStatistics stats = CycleMeanAndDeviation(curves);
                CycleCurve upper;
                CycleCurve lower;
                for (std::size_t p = 0; p < kCyclePoints; ++p) {
                    upper[p] = stats.mean[p] + stats.deviation[p];
                    lower[p] = stats.mean[p] - stats.deviation[p];
                }
                AddBand(m_pAnglesView, CyclePoints(upper), CyclePoints(lower), colour);
                for (const CycleCurve& curve : curves) {
                    all.push_back(CyclePoints(curve));
                    AddPenSeries(m_pAnglesView, QString(), all.back(), QPen(colour, kCyclePen));
                }
                all.push_back(CyclePoints(stats.mean));
                const QString sideName = side == GaitSide::left ? tr("Left") : tr("Right");
                AddPenSeries(m_pAnglesView, sideName + QStringLiteral(": ") + name, all.back(),
                             QPen(colour, kMeanPen));
                legend +=
                    QStringLiteral("<div><span style=\"color:%1\">&#9632;</span> %2</div>")
                        .arg(colour.name(),
                             (tr("%1: %2, %n cycles", nullptr, static_cast<int>(curves.size()))
                                  .arg(sideName, name))
                                 .toHtmlEscaped());
            }
        }
    }
    if (legend.isEmpty()) {
        legend = tr("No gait cycle: no foot strikes twice in the take's events or on its plates.")
                     .toHtmlEscaped();
    }
    std::vector<const QList<QPointF>*> curves;
    for (const QList<QPointF>& points : all) {
        curves.push_back(&points);
    }
    FitValueAxis(m_pAnglesView->ValueAxis(), curves);
    m_pAnglesLegend->setText(legend);
    m_pAnglesView->CacheCurves();
    ++m_nBuildCount;
}

void CPlotsPane::ShowEventMarks() {
    std::vector<ChartMark> marks;
    for (const GaitEvent& e : m_kinetics.events) {
        QString text =
            QString::fromStdString(e.context) + QLatin1Char(' ') + QString::fromStdString(e.label);
        if (e.detected) {
            text = tr("%1 (detected)").arg(text);
        }
        marks.push_back({e.time, SideColour(e.side), text, false});
    }
    m_pTraceView->SetMarks(marks);
    if (!m_bCycleMode) {
        m_pAnglesView->SetMarks(marks);
        return;
    }
    // Where stance gives way to swing: each side's mean foot off.
    std::vector<ChartMark> offs;
    const std::vector<GaitCycle> cycles = FindGaitCycles(m_kinetics.events);
    for (const GaitSide side : {GaitSide::left, GaitSide::right}) {
        if (const std::optional<double> off = MeanFootOff(cycles, side)) {
            offs.push_back(
                {*off, SideColour(side),
                 (side == GaitSide::left ? tr("Left foot off: %1 %") : tr("Right foot off: %1 %"))
                     .arg(*off, 0, 'f', 1),
                 true});
        }
    }
    m_pAnglesView->SetMarks(offs);
}

}  // namespace kinovo
