// The scene view: the client area of the main window. It owns the camera and the renderer, draws
// what the document has on show on every render request and shows it stretched over the window,
// and turns the user's input into camera moves: Shift with a mouse button orbits, pans or zooms,
// the wheel zooms, the digit keys glide to preset viewpoints and Ctrl with a digit stores one. It
// listens to the document: a new take refits the skin, a seek or a playback tick draws. It also
// carries the View switches (markers, skeleton, skin) and Edit-Copy.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <bitset>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "core/kinetics/ground_reactions.h"
#include "document/document_listener.h"
#include "render/camera/camera.h"
#include "render/graphics/result_codes.h"
#include "render/scene/display_settings.h"
#include "render/scene/scene_renderer.h"
#include "ui/kind_switch.h"

class QAction;
class QPainter;

namespace kinovo {

class CMainDoc;
class CSceneRenderer;

class CSceneView : public QWidget, public IDocumentListener {
    Q_OBJECT
public:
    // A digit key glides to its preset in this many drawn frames.
    static constexpr int kBlendFrames = 20;
    // The light moves here at the first playback tick and stays.
    static constexpr Vector4 kPlaybackLight = {200, 200, 200, 1};

    explicit CSceneView(CMainDoc* document, QWidget* parent = nullptr);
    ~CSceneView() override;

    CMainDoc* GetDocument() const { return m_pDocument; }

    // Once the window and the document exist: the renderer's setup, then registration with the
    // document. A failure of the device or the effect is shown in a box naming its code and
    // returned; the program then ends. A body that cannot be drawn is reported and left out.
    HRESULT OnInitialUpdate();

    // The document's news: a new take refits the skin and draws; a seek draws; a playback tick
    // moves the light and draws.
    void OnMotionLoaded(const CMainDoc& document) override;
    void OnRenderRequested() override;
    void OnPlaybackTick(std::uint32_t nowMs) override;

    // WM_RENDER_SCENE, handled before it returns: wParam 0 renders, 1 renders and copies. Returns
    // 0, or -1 when nothing could be drawn.
    long SendRenderScene(unsigned wParam);
    long OnRenderScene(unsigned wParam, long lParam);

    // Input, as the window's events deliver it.
    void OnButtonDown(QPoint point);
    void OnMouseMove(unsigned flags, QPoint point);
    void OnMouseWheel(int zDelta);
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);

    void OnEditCopy();

    // "g_mWorldViewIT" after every camera change, then a frame.
    void RefreshViewInverse();

    void OnViewMarker() { m_display.m_bShowMarkers = !m_display.m_bShowMarkers; }
    void OnViewSkeleton() { m_display.m_bShowSkeleton = !m_display.m_bShowSkeleton; }
    void OnViewSkin() { m_display.m_bShowSkin = !m_display.m_bShowSkin; }
    // A take text's markers beyond the roles (a capture file's are always shown), and the
    // markers' names beside them.
    void OnViewAllMarkers() { m_display.m_bShowAllMarkers = !m_display.m_bShowAllMarkers; }
    void OnViewMarkerLabels() { m_display.m_bShowMarkerLabels = !m_display.m_bShowMarkerLabels; }
    // The frame-rate figure in the picture's corner (shown at start).
    void OnViewFrameRate() { m_display.m_bShowFrameRate = !m_display.m_bShowFrameRate; }

    // The subject in view (scene_view_camera.cpp). Frame: the camera backs off and aims until the
    // whole subject fits the picture. Frame on load does that for each take loaded (on at first;
    // off, a take leaves the camera where it is). Follow keeps the pelvis in the middle during
    // playback. The floor grid draws the floor and the room's axes. A sharp picture is drawn at
    // the window's own size in device pixels instead of 640 x 480 stretched. The switches are
    // remembered.
    //
    // A capture file (C3D, TRC) starts with its own settings of three switches, remembered apart
    // from the take texts' (ui/kind_switch.h): the sharp picture (on), the presets around the
    // subject (on: a digit key keeps its direction but aims at the subject and backs off until
    // it fits; off, the digits give the classic absolute viewpoints) and the floor at the feet
    // (on where the file's floor is not where its feet are: the grid and the shadows then stand
    // at the take's lowest foot). For a capture file, Frame on load frames the space the subject
    // covers over the whole take, so a walk stays in the picture.
    void OnViewFrameSubject();
    void OnViewFrameOnLoad();
    void OnViewFollow();
    void OnViewFloor();
    void OnViewSharp();
    void OnViewPresetsAroundSubject();
    void OnViewFloorAtFeet();
    // A file's model points (segment origins and axes, joint centres) beside its markers; off at
    // first, remembered.
    void OnViewModelPoints();
    // Plain drags orbit, pan and zoom as Shift-drags do (off at first, remembered); while off, a
    // plain drag says in the status bar how to navigate.
    void OnViewDragWithoutShift();
    void OnUpdateViewPresetsAroundSubject(QAction* item) const;
    void OnUpdateViewFloorAtFeet(QAction* item) const;
    void OnUpdateViewModelPoints(QAction* item) const;
    void OnUpdateViewDragWithoutShift(QAction* item) const;
    void OnUpdateViewFrameOnLoad(QAction* item) const;
    void OnUpdateViewFollow(QAction* item) const;
    void OnUpdateViewFloor(QAction* item) const;
    void OnUpdateViewSharp(QAction* item) const;
    void OnUpdateViewFrameRate(QAction* item) const;
    // The force platforms' outlines and arrows, and the arrows' scale (scene_view_forces.cpp);
    // remembered.
    void OnViewForcePlates();
    void OnViewForceScale();
    void SetForceScale(float millimetresPerNewton);
    void OnUpdateViewForcePlates(QAction* item) const;
    // The loaded take's ground reactions, which the arrows are drawn from.
    const GroundReactions& Reactions() const { return m_reactions; }
    void OnUpdateViewAllMarkers(QAction* item) const;
    void OnUpdateViewMarkerLabels(QAction* item) const;
    void OnUpdateViewMarker(QAction* item) const;
    void OnUpdateViewSkeleton(QAction* item) const;
    void OnUpdateViewSkin(QAction* item) const;

    // The back buffer's size: at first the picture is shown pixel for pixel.
    QSize sizeHint() const override { return {640, 480}; }

    std::uint64_t RenderCount() const { return m_nRenderCount; }
    std::uint64_t CopyCount() const { return m_nCopyCount; }
    // The image of the last frame drawn (640 x 480, or the window's device pixels when sharp).
    QImage LastImage() const;
    CSceneRenderer* Renderer() const { return m_pRenderer.get(); }

    std::unique_ptr<CCamera> m_pCamera;
    QPoint m_ptLast;
    // What the picture shows; the video export films with the same settings.
    DisplaySettings m_display;
    bool m_bFrameOnLoad = true;
    bool m_bFollow = false;
    bool m_bPresetsAroundSubject = false;
    bool m_bDragWithoutShift = false;

    // What the status bar says when a plain drag moves nothing.
    static QString NavigationHintText();

signals:
    // A frame has been drawn (the status bar shows its position).
    void FrameRendered();
    // Space: play or stop.
    void PlayToggleRequested();
    // Left and Right arrows: one frame back or forward.
    void StepRequested(int frames);
    // Something could not be drawn (the body's files, a failing draw): the status bar shows it.
    void DrawingProblem(const QString& text);
    // A plain drag moved nothing: the status bar tells how to navigate.
    void NavigationHint(const QString& text);
    // A new take set the switches that depend on its kind: the menu's checks follow.
    void SwitchesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDestroy();
    float ScreenPixelAspect() const;
    long Render(unsigned wParam, std::uint32_t nowMs);
    // What the frame shows of the document's markers: its roles, and the others where they show.
    SceneFrame Scene() const;
    // The names of the markers drawn, beside them on the picture as shown in the window.
    void PaintMarkerLabels(QPainter& painter) const;
    // The camera switches as last saved.
    void RestoreCameraSwitches();
    // A new take: the switches that depend on its kind take their setting for it, the feet's
    // level is measured, and the camera frames it when Frame on load is on.
    void FitSwitchesToTake(const CMainDoc& document);
    void FrameOnLoad(const CMainDoc& document);
    // A digit key's glide to its preset, or with the presets around the subject to the preset's
    // direction aimed at the subject (a preset the user stored keeps its own viewpoint).
    void GlideToPreset(int preset);
    void RestoreForceSwitches();
    void ComputeTakeForces();
    static void SaveSwitch(const char* key, bool on);
    // The picture's size and projection for a window area: its own size in sharp mode, the fixed
    // 640 x 480 otherwise.
    void FitPictureToWindow(QSize area);
    // One playback tick of following, elapsed since the last.
    void FollowTick(std::uint32_t nowMs);
    // Tells the user once (standard error and the status bar) of a problem with the picture.
    void ReportOnce(const Message& message);

    CMainDoc* m_pDocument;
    std::unique_ptr<CSceneRenderer> m_pRenderer;
    std::set<std::string> m_reported;
    std::uint64_t m_nRenderCount = 0;
    std::uint64_t m_nCopyCount = 0;
    bool m_bPainting = false;
    std::uint32_t m_nLastTickMs = 0;
    bool m_bTicking = false;
    CKindSwitch m_sharp{QStringLiteral("View/sharp"), CKindSwitch::Default::off,
                        CKindSwitch::Default::on};
    CKindSwitch m_presetsAroundSubject{QStringLiteral("View/presetsAroundSubject"),
                                       CKindSwitch::Default::off, CKindSwitch::Default::on};
    CKindSwitch m_floorAtFeet{QStringLiteral("View/floorAtFeet"), CKindSwitch::Default::off,
                              CKindSwitch::Default::automatic};
    std::bitset<kPresetCount> m_storedPresets;  // the digits the user stored a viewpoint under
    bool m_bHinted = false;                     // the drag since the last press was told of
    GroundReactions m_reactions;
};

}  // namespace kinovo
