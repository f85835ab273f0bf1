// The scene renderer: everything the 3-D view draws with, prepared once (device, render states,
// projection, font, effect with its techniques and parameters, skin, light, sphere), and the
// drawing of one frame: bones with their shadows, the skinned body with its shadow, the markers of
// the current frame as red spheres, the frame rate, and on request a floor grid with the room's
// axes; the grid and the shadows stand on the file's floor or, on request, at the take's feet. It
// needs no window: the scene view shows its presented image, and the headless renderer writes the
// same image to files. The picture is 640 x 480 unless the owner asks for another size, at the
// setup or later (a view drawing at its own size in device pixels).
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/body_metrics.h"
#include "core/capture/marker_view.h"
#include "core/marker_table.h"
#include "core/math3d.h"
#include "core/result.h"
#include "core/skeleton.h"
#include "core/solved_mask.h"
#include "render/graphics/effect.h"
#include "render/graphics/graphics_device.h"
#include "render/graphics/graphics_font.h"
#include "render/graphics/graphics_mesh.h"
#include "render/graphics/line_list.h"
#include "render/graphics/result_codes.h"
#include "render/scene/display_settings.h"
#include "render/scene/frame_rate.h"
#include "render/skin/palette_slots.h"

namespace kinovo {

class CCamera;
class CMatrixStack;
class CSkinMesh;

// Markers of a take to draw: every marker of the view, where its sample was recorded.
struct MarkerSet {
    const MarkerView* view = nullptr;
    // Only the markers the cameras recorded (PointKind::marker), and what is read from them alone:
    // the points a modelling program computed beside them are left out.
    bool markersOnly = false;

    // Whether marker k of the view is drawn.
    bool Shows(std::size_t k) const {
        if (!markersOnly) {
            return true;
        }
        for (const ViewTerm& term : view->Terms(k)) {
            if (view->Points()->Kind(term.point) != PointKind::marker) {
                return false;
            }
        }
        return true;
    }
};

// A further body of a recording of several subjects: its posed skeleton and its roles, drawn
// beside the first body's (the body mesh is the first body's alone).
struct SceneBody {
    const CFigure* figure = nullptr;
    MarkerSet roles;
    bool poseHeld = false;
    const SolvedMask* solved = nullptr;  // as the scene frame's, at its posed frame
};

// What one frame shows.
struct SceneFrame {
    const CFigure* figure = nullptr;   // the posed skeleton, or none
    const CMatrix* markers = nullptr;  // the marker table, or none
    std::uint32_t frame = 0;           // the row whose markers are drawn
    // The roles drawn in red: from this set where it is given (a missing sample is left out),
    // else from the marker table.
    MarkerSet roles;
    // Further markers of the take (every marker of a capture file), in their own colour.
    MarkerSet others;
    // What is shown; the labels are painted over the picture by its owner (marker_labels.h).
    DisplaySettings display;
    // The pose is held from an earlier frame (markers it needs were not recorded here): the
    // skeleton and the body are drawn greyed.
    bool poseHeld = false;
    // The other subjects of the recording, where it has several.
    std::vector<SceneBody> moreBodies;
    // Which joints the method solved, and the frame the figure is posed at: the bones from a
    // joint unsolved there are left out (a lower-body set shows no trunk or arms). Null: every
    // bone.
    const SolvedMask* solved = nullptr;
    std::uint32_t posedFrame = 0;
    // The force platforms' outlines and force arrows (scene space), where they show.
    std::vector<LineVertex> plateOutlines;
    std::vector<LineVertex> forceArrows;
};

inline constexpr std::uint32_t kBackgroundColor = 0xFF40403C;
// Where the light stands after the setup (scene units), until SetLightPosition moves it.
inline constexpr Vector4 kInitialLight = {0, 200, 50, 1};
inline constexpr float kMarkerScale = 0.05f;  // the radius-0.5 sphere becomes 2.5 cm
inline constexpr float kCentimetre = 0.01f;   // the scene is drawn in metres
// The frame rate's line height in a picture kFontReferenceHeight pixels high; other pictures scale
// it, and its margins, with their height, so the text takes the same share of any picture.
inline constexpr int kFontHeight = 56;
inline constexpr int kFontReferenceHeight = 480;

// How one frame went: whether it was drawn at all, the first failure met while drawing (the
// frame is finished and presented even so), and the result of its copy to the clipboard.
struct FrameOutcome {
    bool drawn = false;
    HRESULT drawing = S_OK;
    HRESULT copy = S_OK;
};

// The files the scene is drawn with, read from the working directory unless told otherwise.
struct SceneFiles {
    std::string effect = "MyShader.fx";
    std::string landmarks = "low_land.txt";
    std::string mesh = "low.x";
};

class CSceneRenderer {
public:
    CSceneRenderer();
    virtual ~CSceneRenderer();
    CSceneRenderer(const CSceneRenderer&) = delete;
    CSceneRenderer& operator=(const CSceneRenderer&) = delete;

    // The whole setup, in order: device, render states, effect, then the scene (the skin from the
    // landmark and mesh files, the light, the sphere). The first failure of the device, the render
    // states or the effect is returned and ends the setup; a skin that cannot be made only leaves
    // the body out (SkinStatus says why). pixelAspect is the screen's pixel width over height (1
    // for square pixels). The picture is 640 x 480 unless another size is asked for (a video
    // file's); the projection's aspect follows it.
    HRESULT Setup(float pixelAspect, const SceneFiles& files = {},
                  QSize pictureSize = QSize(CGraphicsDevice::kBackBufferWidth,
                                            CGraphicsDevice::kBackBufferHeight));

    // Why the body is not drawn: a failure naming the file, or success when the skin is ready.
    const Status& SkinStatus() const { return m_skinStatus; }

    // A new take: the skin is refitted to the subject.
    void FitSkin(const BodyMetrics& body);

    // The projection for a client area of cx x cy pixels; kept when the area is empty.
    void SetProjection(float pixelAspect, int cx, int cy);

    // Draws the pictures at pictureSize (device pixels) from the next frame on. When the size
    // changes, the back buffer is made anew (the presented image is black at the new size until
    // the next frame) and the frame rate's font and margins are scaled to the new height; the
    // effect, meshes and skin stay. Whatever the size, the projection then takes the picture's own
    // aspect on a screen of the pixel aspect last given to Setup or SetProjection: an owner that
    // stretches the picture over an area of another shape sets the projection for that area
    // afterwards, as the viewer does for its 640 x 480 picture. D3DERR_INVALIDCALL before the
    // setup or for a side outside 1 to 4096, leaving everything as it was.
    HRESULT Resize(QSize pictureSize);

    // The renderer's part of a camera change: "g_mWorldViewIT" := the transpose of the view's
    // inverse. It is set nowhere else.
    void RefreshViewInverse(const CCamera& camera);

    // Moves the light, for the shadows too.
    void SetLightPosition(const Vector4& position);

    // Draws one frame with the camera and presents it; with copyToClipboard, the finished image
    // (at the picture's current size) also goes to the clipboard. Nothing is drawn before the
    // setup, or when the scene cannot begin or end.
    FrameOutcome RenderScene(const SceneFrame& scene, const CCamera& camera, bool copyToClipboard,
                             std::uint32_t nowMs);

    // The image of the last frame presented.
    QImage PresentedImage() const;
    // The size of the pictures drawn; empty before the setup.
    QSize PictureSize() const;

    bool IsReady() const { return m_pDevice != nullptr && m_pEffect != nullptr; }
    const Matrix4& Projection() const { return m_mProj; }
    const Vector4& LightPosition() const { return m_vLightPos; }
    CEffect* Effect() const { return m_pEffect.get(); }
    CSkinMesh* Skin() const { return m_pSkin.get(); }

private:
    HRESULT InitDevice(QSize pictureSize);
    HRESULT InitRenderStates(float pixelAspect);
    HRESULT InitEffect(const std::string& effectPath);
    void InitScene(const std::string& landmarkPath, const std::string& meshPath);
    void CreateFont();
    // The floor the grid and the shadows stand on, metres above y = 0, for the frame being drawn.
    void SetFloorLevel(float height);
    Vector4 ShadowLight() const;
    Matrix4 FloorViewProjection(const CCamera& camera) const;
    // A shadow's world matrix, for the shadow techniques' flattening onto the floor.
    Matrix4 OnShadowFloor(const Matrix4& W) const;
    HRESULT DrawFloor(const CCamera& camera);
    HRESULT DrawLines(std::span<const LineVertex> lines, const CCamera& camera, bool depthTest);
    HRESULT DrawOriginAxes(const CCamera& camera);
    void DrawFrameRate(float rate);
    HRESULT DrawRigidMesh(CGraphicsMesh* mesh, const Matrix4& W, const CCamera& camera);
    HRESULT DrawSkinSubset(std::uint32_t subset, const Matrix4& W, const CCamera& camera);
    HRESULT DrawMesh(CGraphicsMesh* mesh, std::uint32_t subset, const Matrix4& W,
                     const CCamera& camera);
    void SetObjectParameters(const Matrix4& W, const CCamera& camera);
    HRESULT DrawSkeleton(const CFigure* figure, const SolvedMask* solved, std::uint32_t posedFrame,
                         const CCamera& camera);
    HRESULT DrawJointSubtree(const CJoint& joint, CMatrixStack& stack, const CCamera& camera,
                             const std::vector<const CJoint*>& unsolved);
    HRESULT DrawMarkers(const CMatrix* markers, std::uint32_t frame, const CCamera& camera);
    HRESULT DrawMarkerSet(const MarkerSet& set, std::uint32_t frame, const Vector4& color,
                          const CCamera& camera);
    HRESULT DrawSphereAt(const Vector3& p, const CCamera& camera);
    HRESULT DrawSkin(const CFigure* figure, bool held, const CCamera& camera);
    void SetColors(const Vector4& ambient, const Vector4& diffuse);
    HRESULT CopyImageToClipboard();

    // Members named as the view's graphics members have always been named.
    std::unique_ptr<CGraphicsDevice> m_pDevice;
    std::unique_ptr<CGraphicsFont> m_pFont;
    std::unique_ptr<CEffect> m_pEffect;
    EffectHandle m_hPhongShader, m_hPlaneShadowShader, m_hBodyShadowShader;
    EffectHandle m_hWorld, m_hWorldI, m_hWorldViewProj, m_hWorldViewIT, m_hViewProj, m_hEyePos,
        m_hLightPosL, m_hLightPosG, m_hAmbiColor, m_hDiffColor;
    EffectHandle m_hBodyShader, m_hMatrixPallet;
    Matrix4 m_mProj;
    Vector4 m_vLightPos;
    std::unique_ptr<CGraphicsMesh> m_pSphere;
    std::unique_ptr<CLineList> m_pFloorGrid;
    std::unique_ptr<CLineList> m_pOriginAxes;
    float m_fPixelAspect = 1.0f;  // the screen's, as last given
    float m_fFloorLevel = 0.0f;   // metres above y = 0, for the frame being drawn
    // "g_vLightPosG" as it is on the file's floor: the effect's own value, then the light's.
    Vector4 m_vShadowLight;
    std::unique_ptr<CSkinMesh> m_pSkin;
    Status m_skinStatus;
    CFrameRateCounter m_frameRate;
};

}  // namespace kinovo
