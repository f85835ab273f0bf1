#include "render/scene/scene_renderer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "render/camera/camera.h"
#include "render/graphics/effect_parser.h"
#include "render/graphics/matrix_stack.h"
#include "render/graphics/sphere.h"
#include "render/scene/floor_grid.h"
#include "render/scene/skin_mesh.h"

namespace kinovo {

namespace {

const Vector4 kBoneColor = {0.8f, 0.8f, 0.8f, 1.0f};
const Vector4 kMarkerColor = {1.0f, 0.2f, 0.2f, 1.0f};
// Markers that feed no role: a cool blue, apart from the red of the roles and the grey bones.
const Vector4 kOtherMarkerColor = {0.25f, 0.6f, 1.0f, 1.0f};
// A pose held over frames whose markers were not recorded: darker and without colour.
const Vector4 kHeldBoneColor = {0.45f, 0.45f, 0.45f, 1.0f};

Vector4 Greyed(const Vector4& c) {
    const float grey = 0.5f * (0.3f * c.x + 0.59f * c.y + 0.11f * c.z);
    return {grey, grey, grey, c.w};
}

// Where the frame rate is drawn: right-aligned in a rectangle that ends 20 pixels inside the image
// as it starts 20 pixels in from the left, so the whole text shows ({20, 20, 620, 140} at 640 x
// 480). Both numbers are for a picture kFontReferenceHeight high and scale with the height.
constexpr int kFrameRateMargin = 20;
constexpr int kFrameRateBottom = 140;

// pixels of the 480-pixel picture, in a picture pictureHeight high; unchanged at 480.
int ScaledToPicture(int pixels, int pictureHeight) {
    return static_cast<int>(
        std::lround(static_cast<double>(pixels) * pictureHeight / kFontReferenceHeight));
}

}  // namespace

CSceneRenderer::CSceneRenderer() = default;

HRESULT CSceneRenderer::Setup(float pixelAspect, const SceneFiles& files, QSize pictureSize) {
    m_fPixelAspect = pixelAspect;
    HRESULT hr = InitDevice(pictureSize);
    if (SUCCEEDED(hr)) {
        hr = InitRenderStates(pixelAspect);
    }
    if (SUCCEEDED(hr)) {
        hr = InitEffect(files.effect);
    }
    if (SUCCEEDED(hr)) {
        InitScene(files.landmarks, files.mesh);
    }
    return hr;
}

CSceneRenderer::~CSceneRenderer() {
    // Everything made on the device goes before it.
    m_pSkin.reset();
    m_pFont.reset();
    m_pOriginAxes.reset();
    m_pFloorGrid.reset();
    m_pSphere.reset();
    m_pEffect.reset();
    m_pDevice.reset();
}

HRESULT CSceneRenderer::InitDevice(QSize pictureSize) {
    auto device = std::make_unique<CGraphicsDevice>();
    const HRESULT hr = device->Create(pictureSize.width(), pictureSize.height());
    if (FAILED(hr)) {
        return hr;
    }
    m_pDevice = std::move(device);
    // x86-64 computes in SSE: no floating-point precision to restore after the device exists.
    return S_OK;
}

HRESULT CSceneRenderer::InitRenderStates(float pixelAspect) {
    m_pDevice->SetRenderState(RenderState::kZEnable, 1);
    m_pDevice->SetRenderState(RenderState::kDitherEnable, 0);
    m_pDevice->SetRenderState(RenderState::kMultisampleAntialias, 0);
    m_pDevice->SetRenderState(RenderState::kSpecularEnable, 0);
    m_pDevice->SetRenderState(RenderState::kLighting, 0);
    Viewport viewport;
    const HRESULT hr = m_pDevice->GetViewport(&viewport);
    if (FAILED(hr)) {
        return hr;
    }
    SetProjection(pixelAspect, viewport.width, viewport.height);
    CreateFont();
    return S_OK;
}

void CSceneRenderer::CreateFont() {
    // Without a font the frame rate is not drawn; nothing else depends on it.
    m_pFont.reset();
    CGraphicsFont::Create(m_pDevice.get(), ScaledToPicture(kFontHeight, m_pDevice->Height()),
                          &m_pFont);
}

HRESULT CSceneRenderer::InitEffect(const std::string& effectPath) {
    const HRESULT hr = CreateEffectFromFile(m_pDevice.get(), effectPath, &m_pEffect);
    if (FAILED(hr)) {
        return hr;
    }
    struct Lookup {
        EffectHandle* handle;
        const char* name;
        bool technique;
    };
    const Lookup lookups[] = {
        {&m_hPhongShader, "PhongShader", true},
        {&m_hPlaneShadowShader, "PlaneShadowShader", true},
        {&m_hBodyShader, "BodyShader", true},
        {&m_hBodyShadowShader, "BodyShadowShader", true},
        {&m_hWorld, "g_mWorld", false},
        {&m_hWorldI, "g_mWorldI", false},
        {&m_hWorldViewProj, "g_mWorldViewProj", false},
        {&m_hWorldViewIT, "g_mWorldViewIT", false},
        {&m_hViewProj, "g_mViewProj", false},
        {&m_hEyePos, "g_vEyePos", false},
        {&m_hLightPosL, "g_vLightPosL", false},
        {&m_hLightPosG, "g_vLightPosG", false},
        {&m_hAmbiColor, "g_vAmbiColor", false},
        {&m_hDiffColor, "g_vDiffColor", false},
        {&m_hMatrixPallet, "g_mMatrixPallet", false},
    };
    // The box says only E_FAIL: standard error says what the file lacks, as it gives a compiler's
    // log.
    std::vector<std::string_view> techniques;
    std::vector<std::string_view> parameters;
    for (const Lookup& lookup : lookups) {
        (lookup.technique ? techniques : parameters).push_back(lookup.name);
    }
    const std::string missing =
        DescribeMissingEffectNames(m_pEffect->GetDescription(), techniques, parameters);
    if (!missing.empty()) {
        std::fprintf(stderr, "%s: error: %s\n", effectPath.c_str(), missing.c_str());
    }
    for (const Lookup& lookup : lookups) {
        *lookup.handle = lookup.technique ? m_pEffect->GetTechniqueByName(lookup.name)
                                          : m_pEffect->GetParameterByName(lookup.name);
        if (!*lookup.handle) {
            m_pEffect.reset();
            return E_FAIL;
        }
    }
    // The shadows' light as the effect file gives it, until the light is moved.
    m_pEffect->GetVector(m_hLightPosG, &m_vShadowLight);
    return S_OK;
}

void CSceneRenderer::InitScene(const std::string& landmarkPath, const std::string& meshPath) {
    m_pSkin = std::make_unique<CSkinMesh>();
    m_skinStatus = m_pSkin->LoadSkin(landmarkPath, meshPath, m_pDevice.get());
    if (m_skinStatus) {
        m_pSkin->AssignBlendWeights();
    }
    m_vLightPos = kInitialLight;
    CreateSphere(m_pDevice.get(), 0.5f, 10, 10, &m_pSphere);
    // Without them the floor is not drawn; nothing else depends on them.
    CLineList::Create(m_pDevice.get(), FloorGridLines(), &m_pFloorGrid);
    CLineList::Create(m_pDevice.get(), OriginAxesLines(), &m_pOriginAxes);
}

void CSceneRenderer::FitSkin(const BodyMetrics& body) {
    if (m_pSkin && m_pSkin->HasMesh()) {
        m_pSkin->FitToBody(body);
    }
}

void CSceneRenderer::SetProjection(float pixelAspect, int cx, int cy) {
    m_fPixelAspect = pixelAspect;
    if (const auto projection = ProjectionMatrix(pixelAspect, cx, cy)) {
        m_mProj = *projection;
    }
}

HRESULT CSceneRenderer::Resize(QSize pictureSize) {
    if (!m_pDevice) {
        return D3DERR_INVALIDCALL;
    }
    const int oldHeight = m_pDevice->Height();
    const HRESULT hr = m_pDevice->ResizeBackBuffer(pictureSize.width(), pictureSize.height());
    if (FAILED(hr)) {
        return hr;
    }
    if (m_pDevice->Height() != oldHeight) {
        CreateFont();
    }
    SetProjection(m_fPixelAspect, m_pDevice->Width(), m_pDevice->Height());
    return S_OK;
}

void CSceneRenderer::RefreshViewInverse(const CCamera& camera) {
    if (m_pEffect) {
        m_pEffect->SetMatrix(m_hWorldViewIT, MatrixTranspose(MatrixInverse(camera.m_mView)));
    }
}

void CSceneRenderer::SetLightPosition(const Vector4& position) {
    m_vLightPos = position;
    m_vShadowLight = position;
    if (m_pEffect) {
        m_pEffect->SetVector(m_hLightPosG, ShadowLight());
    }
}

FrameOutcome CSceneRenderer::RenderScene(const SceneFrame& scene, const CCamera& camera,
                                         bool copyToClipboard, std::uint32_t nowMs) {
    FrameOutcome outcome;
    if (!IsReady() || FAILED(m_pDevice->BeginScene())) {
        return outcome;
    }
    // Every part is drawn even when one fails; the first failure is the frame's.
    const auto keep = [&outcome](HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(outcome.drawing)) {
            outcome.drawing = hr;
        }
    };
    keep(m_pDevice->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackgroundColor, 1.0f, 0));
    SetFloorLevel(kCentimetre * scene.display.FloorLevel());
    if (scene.display.m_bShowFloor) {
        keep(DrawFloor(camera));
    }
    // The plates lie on the floor: painted over it, under the subject and its shadow.
    keep(DrawLines(scene.plateOutlines, camera, false));
    m_pEffect->SetTechnique(m_hPhongShader);
    const Vector4 bones = scene.poseHeld ? kHeldBoneColor : kBoneColor;
    SetColors(bones, bones);
    if (scene.display.m_bShowSkeleton) {
        keep(DrawSkeleton(scene.figure, scene.solved, scene.posedFrame, camera));
    }
    if (scene.display.m_bShowSkin) {
        keep(DrawSkin(scene.figure, scene.poseHeld, camera));
    }
    for (const SceneBody& body : scene.moreBodies) {
        if (scene.display.m_bShowSkeleton) {
            m_pEffect->SetTechnique(m_hPhongShader);
            const Vector4 colour = body.poseHeld ? kHeldBoneColor : kBoneColor;
            SetColors(colour, colour);
            keep(DrawSkeleton(body.figure, body.solved, scene.posedFrame, camera));
        }
        if (scene.display.m_bShowMarkers) {
            keep(DrawMarkerSet(body.roles, scene.frame, kMarkerColor, camera));
        }
    }
    if (scene.display.m_bShowMarkers) {
        keep(scene.roles.view != nullptr
                 ? DrawMarkerSet(scene.roles, scene.frame, kMarkerColor, camera)
                 : DrawMarkers(scene.markers, scene.frame, camera));
        keep(DrawMarkerSet(scene.others, scene.frame, kOtherMarkerColor, camera));
    }
    if (scene.display.m_bShowFloor) {
        keep(DrawOriginAxes(camera));
    }
    // Over everything: the arrow starts under the foot that bears it.
    keep(DrawLines(scene.forceArrows, camera, false));
    const float rate = m_frameRate.UpdateFrameRate(nowMs);
    if (scene.display.m_bShowFrameRate) {
        DrawFrameRate(rate);
    }
    if (copyToClipboard) {
        outcome.copy = CopyImageToClipboard();
    }
    if (FAILED(m_pDevice->EndScene())) {
        return outcome;
    }
    if (m_pDevice->Present() == D3DERR_DEVICELOST &&
        m_pDevice->TestCooperativeLevel() == D3DERR_DEVICENOTRESET) {
        m_pDevice->Reset();
    }
    outcome.drawn = true;
    return outcome;
}

Vector4 CSceneRenderer::ShadowLight() const {
    // The shadow techniques flatten onto y = 0 of the world they are given: they are given the
    // world moved down by the floor's height, and the light with it (a direction, w = 0, does not
    // move), and the flattened shadow is moved back up before the view (FloorViewProjection;
    // g_mViewProj is read by the shadow passes alone).
    const Vector4& light = m_vShadowLight;
    return {light.x, light.y - m_fFloorLevel * light.w, light.z, light.w};
}

void CSceneRenderer::SetFloorLevel(float height) {
    // On the file's floor "g_vLightPosG" keeps whatever it was given: the effect's own value until
    // the light is first moved.
    if (height == m_fFloorLevel) {
        return;
    }
    m_fFloorLevel = height;
    m_pEffect->SetVector(m_hLightPosG, ShadowLight());
}

Matrix4 CSceneRenderer::FloorViewProjection(const CCamera& camera) const {
    const Matrix4 viewProjection = camera.m_mView * m_mProj;
    // On the file's floor the product is used as it is, so the picture stays bit for bit.
    return m_fFloorLevel == 0.0f ? viewProjection
                                 : MatrixTranslation(0.0f, m_fFloorLevel, 0.0f) * viewProjection;
}

Matrix4 CSceneRenderer::OnShadowFloor(const Matrix4& W) const {
    return m_fFloorLevel == 0.0f ? W : W * MatrixTranslation(0.0f, -m_fFloorLevel, 0.0f);
}

HRESULT CSceneRenderer::DrawFloor(const CCamera& camera) {
    // Painted over the background before anything else and without depth: the shadows, which
    // lie on the same plane, and the subject are drawn over it.
    return m_pFloorGrid ? m_pFloorGrid->Draw(FloorViewProjection(camera), false) : S_OK;
}

HRESULT CSceneRenderer::DrawLines(std::span<const LineVertex> lines, const CCamera& camera,
                                  bool depthTest) {
    if (lines.empty()) {
        return S_OK;
    }
    // Made for the frame: a few dozen segments that change with it.
    std::unique_ptr<CLineList> list;
    const HRESULT hr = CLineList::Create(m_pDevice.get(), lines, &list);
    return FAILED(hr) ? hr : list->Draw(camera.m_mView * m_mProj, depthTest);
}

HRESULT CSceneRenderer::DrawOriginAxes(const CCamera& camera) {
    // Drawn after the subject and tested against its depth: a body in front of an axis hides it,
    // an axis in front of the body shows.
    return m_pOriginAxes ? m_pOriginAxes->Draw(FloorViewProjection(camera), true) : S_OK;
}

void CSceneRenderer::DrawFrameRate(float rate) {
    if (!m_pFont) {
        return;
    }
    const int height = m_pDevice->Height();
    const int margin = ScaledToPicture(kFrameRateMargin, height);
    const TextRect area = {margin, margin, m_pDevice->Width() - margin,
                           ScaledToPicture(kFrameRateBottom, height)};
    m_pFont->DrawText(CFrameRateCounter::Format(rate), area, DT_RIGHT, 0xFFFFFFFF);
}

QImage CSceneRenderer::PresentedImage() const {
    return m_pDevice ? m_pDevice->GetPresentedImage() : QImage();
}

QSize CSceneRenderer::PictureSize() const {
    return m_pDevice ? QSize(m_pDevice->Width(), m_pDevice->Height()) : QSize();
}

void CSceneRenderer::SetColors(const Vector4& ambient, const Vector4& diffuse) {
    m_pEffect->SetVector(m_hAmbiColor, ambient);
    m_pEffect->SetVector(m_hDiffColor, diffuse);
}

void CSceneRenderer::SetObjectParameters(const Matrix4& W, const CCamera& camera) {
    const Matrix4 Wi = MatrixInverse(W);
    m_pEffect->SetMatrix(m_hWorld, W);
    m_pEffect->SetMatrix(m_hWorldI, Wi);
    // Eye and light in the object's own frame, so the shader lights in object space.
    const Vector3 eye = Vec3TransformCoord(camera.m_vEye, camera.m_mEyeFrame);
    m_pEffect->SetVector(m_hEyePos, Vec4Transform({eye.x, eye.y, eye.z, 0.0f}, Wi));
    m_pEffect->SetVector(m_hLightPosL, Vec4Transform(m_vLightPos, Wi));
    const Matrix4 viewProjection = camera.m_mView * m_mProj;
    m_pEffect->SetMatrix(m_hWorldViewProj, W * viewProjection);
    m_pEffect->SetMatrix(m_hViewProj, FloorViewProjection(camera));
}

HRESULT CSceneRenderer::DrawMesh(CGraphicsMesh* mesh, std::uint32_t subset, const Matrix4& W,
                                 const CCamera& camera) {
    if (mesh == nullptr) {
        return S_OK;
    }
    SetObjectParameters(W, camera);
    std::uint32_t passes = 0;
    const HRESULT hr = m_pEffect->Begin(&passes, 0);
    if (FAILED(hr)) {
        return hr;
    }
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        m_pEffect->BeginPass(pass);
        mesh->DrawSubset(subset);
        m_pEffect->EndPass();
    }
    return m_pEffect->End();
}

HRESULT CSceneRenderer::DrawRigidMesh(CGraphicsMesh* mesh, const Matrix4& W,
                                      const CCamera& camera) {
    return DrawMesh(mesh, 0, W, camera);
}

HRESULT CSceneRenderer::DrawSkinSubset(std::uint32_t subset, const Matrix4& W,
                                       const CCamera& camera) {
    return DrawMesh(m_pSkin->Mesh(), subset, W, camera);
}

HRESULT CSceneRenderer::DrawSkeleton(const CFigure* figure, const SolvedMask* solved,
                                     std::uint32_t posedFrame, const CCamera& camera) {
    if (figure == nullptr || !figure->root) {
        return S_OK;
    }
    // A joint's rotation places the bones from it to its children; where the method left the
    // joint unsolved, those bones stand for nothing the markers gave and are not drawn (nor their
    // shadows). A frame solved at no joint holds an earlier pose, drawn whole (greyed).
    std::vector<const CJoint*> unsolved;
    if (solved != nullptr && !solved->IsFrameSolved(posedFrame) &&
        solved->IsSolved(posedFrame, 0)) {
        for (std::size_t j = 0; j < figure->JointCount(); ++j) {
            if (!solved->IsSolved(posedFrame, j)) {
                unsolved.push_back(figure->joints[j]);
            }
        }
    }
    CMatrixStack stack;
    stack.LoadIdentity();
    stack.Scale(kCentimetre, kCentimetre, kCentimetre);
    stack.MultMatrixLocal(figure->root->GetLocalMatrix());
    // The root has no bone; each child draws its own and its subtree's.
    HRESULT first = S_OK;
    for (std::size_t i = 0; i < figure->root->GetChildCount(); ++i) {
        const HRESULT hr = DrawJointSubtree(*figure->root->ChildJoint(i), stack, camera, unsolved);
        first = FAILED(first) ? first : hr;
    }
    return first;
}

HRESULT CSceneRenderer::DrawJointSubtree(const CJoint& joint, CMatrixStack& stack,
                                         const CCamera& camera,
                                         const std::vector<const CJoint*>& unsolved) {
    HRESULT first = S_OK;
    if (std::find(unsolved.begin(), unsolved.end(), joint.ParentJoint()) == unsolved.end()) {
        // The bone from the parent's origin to this joint: first its shadow, then the lit bone.
        stack.Push();
        stack.MultMatrixLocal(joint.boneShape);
        m_pEffect->SetTechnique(m_hPlaneShadowShader);
        first = DrawRigidMesh(m_pSphere.get(), OnShadowFloor(stack.GetTop()), camera);
        m_pEffect->SetTechnique(m_hPhongShader);
        const HRESULT lit = DrawRigidMesh(m_pSphere.get(), stack.GetTop(), camera);
        first = FAILED(first) ? first : lit;
        stack.Pop();
    }

    stack.Push();
    stack.MultMatrixLocal(joint.GetLocalMatrix());
    for (std::size_t i = 0; i < joint.GetChildCount(); ++i) {
        const HRESULT hr = DrawJointSubtree(*joint.ChildJoint(i), stack, camera, unsolved);
        first = FAILED(first) ? first : hr;
    }
    stack.Pop();
    return first;
}

HRESULT CSceneRenderer::DrawSphereAt(const Vector3& p, const CCamera& camera) {
    const Matrix4 W = MatrixScaling(kMarkerScale, kMarkerScale, kMarkerScale) *
                      MatrixTranslation(kCentimetre * p.x, kCentimetre * p.y, kCentimetre * p.z);
    return DrawRigidMesh(m_pSphere.get(), W, camera);
}

HRESULT CSceneRenderer::DrawMarkers(const CMatrix* markers, std::uint32_t frame,
                                    const CCamera& camera) {
    // The document keeps the current frame inside the take; a frame outside draws nothing.
    if (markers == nullptr || frame >= markers->FrameCount()) {
        return S_OK;
    }
    m_pEffect->SetTechnique(m_hPhongShader);
    SetColors(kMarkerColor, kMarkerColor);
    const int markerCount = static_cast<int>(markers->data->size2 / 3);
    HRESULT first = S_OK;
    for (int k = 0; k < markerCount && k < kMarkerCount; ++k) {
        const HRESULT hr =
            DrawSphereAt(MarkerPoint(*markers, static_cast<MarkerId>(k), frame), camera);
        first = FAILED(first) ? first : hr;
    }
    return first;
}

HRESULT CSceneRenderer::DrawMarkerSet(const MarkerSet& set, std::uint32_t frame,
                                      const Vector4& color, const CCamera& camera) {
    if (set.view == nullptr || frame >= set.view->FrameCount() || set.view->MarkerCount() == 0) {
        return S_OK;
    }
    m_pEffect->SetTechnique(m_hPhongShader);
    SetColors(color, color);
    HRESULT first = S_OK;
    for (std::size_t k = 0; k < set.view->MarkerCount(); ++k) {
        Point3d p;
        if (!set.Shows(k) || !set.view->Read(frame, k, p)) {
            continue;
        }
        // In single precision, as the marker table's points are read.
        const HRESULT hr = DrawSphereAt(
            {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}, camera);
        first = FAILED(first) ? first : hr;
    }
    return first;
}

HRESULT CSceneRenderer::DrawSkin(const CFigure* figure, bool held, const CCamera& camera) {
    if (figure == nullptr || !figure->root || !m_pSkin || !m_pSkin->HasMesh()) {
        return S_OK;
    }
    HRESULT first = S_OK;
    Matrix4 palette[kPaletteSize];
    m_pSkin->ComputeMatrixPalette(*figure, palette);
    m_pEffect->SetMatrixArray(m_hMatrixPallet, palette, kPaletteSize);
    // The body stands at the root's position; the root's rotation is inside the palette.
    const Vector3 t = figure->root->translation;
    const Matrix4 W =
        MatrixTranslation(t.x, t.y, t.z) * MatrixScaling(kCentimetre, kCentimetre, kCentimetre);
    for (std::uint32_t i = 0; i < m_pSkin->MaterialCount(); ++i) {
        const SkinMaterial& material = m_pSkin->Material(i);
        const auto rgba = [](const ColorValue& c) { return Vector4{c.r, c.g, c.b, c.a}; };
        const Vector4 ambient = rgba(material.ambient), diffuse = rgba(material.diffuse);
        SetColors(held ? Greyed(ambient) : ambient, held ? Greyed(diffuse) : diffuse);
        m_pEffect->SetTechnique(m_hBodyShader);
        const HRESULT body = DrawSkinSubset(i, W, camera);
        m_pEffect->SetTechnique(m_hBodyShadowShader);
        const HRESULT shadow = DrawSkinSubset(i, OnShadowFloor(W), camera);
        first = FAILED(first) ? first : FAILED(body) ? body : shadow;
    }
    return first;
}

HRESULT CSceneRenderer::CopyImageToClipboard() {
    const QImage image = m_pDevice->ReadBackBuffer();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (image.isNull() || clipboard == nullptr) {
        return E_FAIL;
    }
    clipboard->setImage(image);
    return S_OK;
}

}  // namespace kinovo
