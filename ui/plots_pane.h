// The plots pane: curves of the take on show against time, tied to playback. The upper chart holds
// the joint angles chosen from the Angles menu, the lower one a chosen marker's x, y and z or a
// chosen joint's linear speed. A red cursor line stands at the current frame and follows seeks and
// playback; clicking or dragging in a chart seeks the document there; the wheel zooms the time
// axis of both charts (a right-button drag pans, "Whole take" shows it all again). The curves are
// built once per take, when the document reports it loaded: a playback tick only moves the cursor,
// so the pane keeps up with 100 ticks a second. The chosen curves are kept in the settings.
//
// The lower chart can also show any analog channel, or a force plate's force components, against
// the same time. The take's events stand as vertical lines in both charts (left red, right
// green). In "Gait cycle" mode the upper chart shows each chosen angle over the gait cycles
// instead (0 to 100 percent from a foot's strike to its next): every cycle thin, the left ones red
// and the right ones green, each side's mean thick with a band of one standard deviation about
// it, and the side's mean foot off as a dashed line where stance gives way to swing.
#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/figure_builder.h"
#include "core/joint_angles.h"
#include "core/kinetics/take_kinetics.h"
#include "core/marker_roles.h"
#include "document/document_listener.h"

class QComboBox;
class QLabel;
class QLineSeries;
class QMenu;
class QSettings;
class QToolButton;

namespace kinovo {

class CMainDoc;
class CPlotChartView;

class CPlotsPane : public QWidget, public IDocumentListener {
    Q_OBJECT
public:
    // What the lower chart shows.
    enum class Trace { markerPosition, jointSpeed, analogChannel, plateForce };

    // The pane listens to document from now on. Its choices are read from and kept in settings
    // (the application's own when null, as in the viewer).
    explicit CPlotsPane(CMainDoc* document, QSettings* settings = nullptr,
                        QWidget* parent = nullptr);
    ~CPlotsPane() override;

    void OnMotionLoaded(const CMainDoc& document) override;
    void OnPositionShown(std::uint32_t frame) override;
    void OnPlaybackTick(std::uint32_t nowMs) override;

    // The angles in the upper chart, in the order of their channels.
    std::vector<AngleChannel> AngleChannels() const;
    void SetAngleChannels(const std::vector<AngleChannel>& channels);
    Trace TraceKind() const { return m_trace; }
    MarkerId TraceMarker() const { return m_traceMarker; }
    std::size_t TraceJoint() const { return m_nTraceJoint; }
    void SetTrace(Trace trace, MarkerId marker, std::size_t joint);
    // The analog channel or the force plate (0-based) the lower chart shows in those kinds.
    void SetTraceSignal(Trace trace, std::size_t index);
    std::size_t TraceSignal() const;

    // The gait-cycle mode of the upper chart.
    void SetGaitCycleMode(bool on);
    bool GaitCycleMode() const { return m_bCycleMode; }
    // The take's gait events and the plates' forces, as measured when it was loaded.
    const TakeKinetics& Kinetics() const { return m_kinetics; }
    QToolButton* GaitCycleButton() const { return m_pCycleButton; }
    QLabel* AnglesLegend() const { return m_pAnglesLegend; }

    // The time axis of both charts: zoomed by factor about aroundTime, moved by seconds, or the
    // whole take. Never narrower than ten frames, never beyond the take.
    void ZoomTime(double factor, double aroundTime);
    void PanTime(double seconds);
    void ShowWholeTake();
    std::pair<double, double> TimeRange() const;

    // Seeks the document to the frame at time (seconds), clamped to the take.
    void SeekToTime(double time);

    // How often the curves were built from a take (a new take, a new choice), for tests and the
    // benchmark: seeks and ticks must not build them.
    std::uint64_t BuildCount() const { return m_nBuildCount; }
    // The frame the cursor stands at.
    std::uint32_t CursorFrame() const { return m_nCursorFrame; }
    CPlotChartView* AnglesView() const { return m_pAnglesView; }
    CPlotChartView* TraceView() const { return m_pTraceView; }
    QToolButton* AnglesButton() const { return m_pAnglesButton; }
    QComboBox* TraceKindBox() const { return m_pTraceKind; }
    QComboBox* TraceItemBox() const { return m_pTraceItem; }

private:
    void CreateControls();
    void LoadSettings();
    void SaveSettings() const;
    void RefreshTraceItems();
    // Builds the charts' series from the take on show.
    void BuildAngleCurves();
    void BuildTraceCurves();
    void BuildCycleCurves();
    void ShowEventMarks();
    void MoveCursor(std::uint32_t frame);
    void SetTimeRange(double min, double max);
    double Duration() const;

    CMainDoc* m_pDocument;
    QSettings* m_pSettings;
    std::unique_ptr<QSettings> m_pOwnSettings;
    CPlotChartView* m_pAnglesView = nullptr;
    CPlotChartView* m_pTraceView = nullptr;
    QLabel* m_pAnglesLegend = nullptr;
    QLabel* m_pTraceLegend = nullptr;
    QToolButton* m_pAnglesButton = nullptr;
    QMenu* m_pAnglesMenu = nullptr;
    QComboBox* m_pTraceKind = nullptr;
    QComboBox* m_pTraceItem = nullptr;
    std::vector<bool> m_shownAngles;  // by channel
    Trace m_trace = Trace::jointSpeed;
    MarkerId m_traceMarker = MarkerId::wrist_right;
    std::size_t m_nTraceJoint = kRightHandSite;
    std::size_t m_nTraceAnalog = 0;
    std::size_t m_nTracePlate = 0;
    QToolButton* m_pCycleButton = nullptr;
    bool m_bCycleMode = false;
    TakeKinetics m_kinetics;
    // The take's angles, measured once per take; empty when it has none.
    std::optional<JointAngleCurves> m_angles;
    std::uint64_t m_nBuildCount = 0;
    std::uint32_t m_nCursorFrame = 0;
    bool m_bUpdatingControls = false;
};

}  // namespace kinovo
