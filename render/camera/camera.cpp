#include "render/camera/camera.h"

#include <cmath>

#include "core/geometry.h"

namespace kinovo {

namespace {

// The preset angles, as the single-precision constants the presets were laid out with.
constexpr float kQuarterTurn = 1.570796f;       // pi / 2
constexpr float kEighthTurn = 0.785398f;        // pi / 4
constexpr float kThreeEighthsTurn = 2.356194f;  // 3 pi / 4
constexpr float kHalfTurn = 3.141593f;          // pi
constexpr float kFiveEighthsTurn = 3.926991f;   // 5 pi / 4

// The ten preset frames. Seen from above with +x to the right and +z upwards, the eight side
// views stand where their digits stand on a numeric keypad (8 at +z, 2 at -z, 4 at -x, 6 at +x);
// 5 looks straight down with +z up on the screen, 0 straight up. All look at the origin.
std::array<Matrix4, kPresetCount> MakePresets() {
    return {
        MatrixRotationZ(-kQuarterTurn) * MatrixRotationY(-kQuarterTurn),  // 0: from below
        MatrixRotationY(kThreeEighthsTurn),                               // 1
        MatrixRotationY(kQuarterTurn),                                    // 2
        MatrixRotationY(kEighthTurn),                                     // 3
        MatrixRotationY(kHalfTurn),                                       // 4
        MatrixRotationZ(kQuarterTurn) * MatrixRotationY(kQuarterTurn),    // 5: from above
        Matrix4::Identity(),                                              // 6
        MatrixRotationY(kFiveEighthsTurn),                                // 7
        MatrixRotationY(-kQuarterTurn),                                   // 8
        MatrixRotationY(-kEighthTurn),                                    // 9
    };
}

bool IsPresetIndex(int nPreset) {
    return nPreset >= 0 && nPreset < kPresetCount;
}

// The rotation at fraction fT of the way from mFrom's rotation to mTo's, with a zero
// translation; only the frames' upper 3 x 3 parts are read.
Matrix4 SlerpRotation(const Matrix4& mFrom, const Matrix4& mTo, float fT) {
    const Quaternion q0 = QuaternionRotationMatrix(mFrom);
    const Quaternion q1 = QuaternionRotationMatrix(mTo);
    return MatrixRotationQuaternion(QuaternionSlerp(q0, q1, fT));
}

// fT * to + (1 - fT) * from for the translation rows, element by element; fT = 0 gives from
// and fT = 1 gives to exactly.
Vector3 LerpTranslation(const Matrix4& mFrom, const Matrix4& mTo, float fT) {
    const Vector3 from = mFrom.Row(3);
    const Vector3 to = mTo.Row(3);
    const float s = 1.0f - fT;
    return {fT * to.x + s * from.x, fT * to.y + s * from.y, fT * to.z + s * from.z};
}

}  // namespace

CCamera::CCamera(float fDist)
    : m_vEye{fDist, 0.0f, 0.0f},
      m_vAt{0.0f, 0.0f, 0.0f},
      m_vUp{0.0f, 1.0f, 0.0f},
      m_fDistSaved(fDist),
      m_mPreset(MakePresets()) {
    // The frames and their saved copies start as the identity (Matrix4's default).
    m_fPresetDist.fill(fDist);
    UpdateView();
}

CCamera::~CCamera() = default;

Vector3 CCamera::EyePosition() const {
    return Vec3TransformCoord(m_vEye, m_mEyeFrame);
}

Vector3 CCamera::TargetPosition() const {
    return Vec3TransformCoord(m_vAt, m_mAtFrame);
}

Vector3 CCamera::UpDirection() const {
    // Transformed as a point: the up frame has no translation, so this is a direction.
    return Vec3TransformCoord(m_vUp, m_mUpFrame);
}

void CCamera::UpdateView() {
    m_mView = MatrixLookAtLH(EyePosition(), TargetPosition(), UpDirection());
}

void CCamera::Rotate(const Matrix4& mRotation) {
    // On the left, R acts in the camera's own axes before the frame places them in the world,
    // so the eye turns about the target (the frame's origin) and not about the world origin.
    m_mEyeFrame = mRotation * m_mEyeFrame;
    m_mAtFrame = mRotation * m_mAtFrame;
    m_mUpFrame = mRotation * m_mUpFrame;
    m_mEyeFrameSaved = m_mEyeFrame;
    m_mAtFrameSaved = m_mAtFrame;
    m_mUpFrameSaved = m_mUpFrame;
    UpdateView();
}

void CCamera::Pan(const Vector3& vOffset) {
    // The translation on the left moves the frames' origin along their own axes; the up frame
    // holds only the orientation, which a pan does not change.
    const Matrix4 mTranslation = MatrixTranslation(vOffset.x, vOffset.y, vOffset.z);
    m_mEyeFrame = mTranslation * m_mEyeFrame;
    m_mAtFrame = mTranslation * m_mAtFrame;
    m_mEyeFrameSaved = m_mEyeFrame;
    m_mAtFrameSaved = m_mAtFrame;
    UpdateView();
}

void CCamera::Zoom(float fDelta) {
    float fDist = m_vEye.x + fDelta;  // rounded to single precision
    // Written so that a NaN step also lands on the floor instead of reaching the view.
    if (!(fDist >= kMinDistance)) {
        fDist = kMinDistance;
    }
    m_vEye.x = fDist;
    m_fDistSaved = fDist;
    UpdateView();
}

bool CCamera::BlendToPreset(int nPreset, float fT) {
    if (!IsPresetIndex(nPreset)) {
        return false;
    }
    BlendToViewpoint(m_mPreset[nPreset], m_fPresetDist[nPreset], fT);
    return true;
}

void CCamera::BlendToViewpoint(const Matrix4& mPreset, float fPresetDist, float fT) {
    // Orientation: each frame turns from its saved rotation toward the preset's. A stored preset
    // may carry a translation; the quaternion reads only the rotation.
    m_mEyeFrame = SlerpRotation(m_mEyeFrameSaved, mPreset, fT);
    m_mAtFrame = SlerpRotation(m_mAtFrameSaved, mPreset, fT);
    m_mUpFrame = SlerpRotation(m_mUpFrameSaved, mPreset, fT);
    m_vEye.x = m_fDistSaved + fT * (fPresetDist - m_fDistSaved);
    // Position: the translation rows move on a straight line, so a panned target glides
    // straight to the preset's target. The up frame stays a pure rotation.
    m_mEyeFrame.SetRow(3, LerpTranslation(m_mEyeFrameSaved, mPreset, fT), 1.0f);
    m_mAtFrame.SetRow(3, LerpTranslation(m_mAtFrameSaved, mPreset, fT), 1.0f);
    UpdateView();
}

bool CCamera::ApplyPreset(int nPreset) {
    if (!IsPresetIndex(nPreset)) {
        return false;
    }
    ApplyViewpoint(m_mPreset[nPreset], m_fPresetDist[nPreset]);
    return true;
}

void CCamera::ApplyViewpoint(const Matrix4& mPreset, float fPresetDist) {
    m_mEyeFrame = mPreset;
    m_mEyeFrameSaved = mPreset;
    m_mAtFrame = mPreset;
    m_mAtFrameSaved = mPreset;
    // The up frame takes the preset's rotation only, re-orthonormalised so that rounding drift
    // of a stored frame does not accumulate, and without a translation.
    m_mUpFrame = OrthonormalizeRows(mPreset);
    m_mUpFrameSaved = m_mUpFrame;
    m_vEye.x = fPresetDist;
    m_fDistSaved = fPresetDist;
    UpdateView();
}

bool CCamera::StorePreset(int nPreset) {
    if (!IsPresetIndex(nPreset)) {
        return false;
    }
    m_fPresetDist[nPreset] = m_vEye.x;
    // The whole eye frame, translation included: recalling it restores a panned target too.
    m_mPreset[nPreset] = m_mEyeFrame;
    return true;
}

float PixelAspect(int nModeWidth, int nModeHeight, double fPhysicalWidth, double fPhysicalHeight) {
    const bool bKnown = nModeWidth > 0 && nModeHeight > 0 && fPhysicalWidth > 0.0 &&
                        fPhysicalHeight > 0.0 && std::isfinite(fPhysicalWidth) &&
                        std::isfinite(fPhysicalHeight);
    if (!bKnown) {
        return 1.0f;
    }
    // (physical width / pixels across) / (physical height / pixels down), as one quotient.
    return static_cast<float>((fPhysicalWidth * nModeHeight) / (fPhysicalHeight * nModeWidth));
}

float ProjectionAspect(float fPixelAspect, int cx, int cy) {
    if (cx <= 0 || cy <= 0 || !(fPixelAspect > 0.0f) || !std::isfinite(fPixelAspect)) {
        return 0.0f;
    }
    // The projection fills the area from edge to edge, so its aspect must be the area's shape
    // on the glass: cx pixels of fPixelAspect units wide over cy pixels of one unit high.
    return static_cast<float>(double{fPixelAspect} * (static_cast<double>(cx) / cy));
}

std::optional<Matrix4> ProjectionMatrix(float fPixelAspect, int cx, int cy) {
    const float fAspect = ProjectionAspect(fPixelAspect, cx, cy);
    if (!(fAspect > 0.0f)) {
        return std::nullopt;
    }
    return MatrixPerspectiveFovLH(kFieldOfViewY, fAspect, kNearPlane, kFarPlane);
}

}  // namespace kinovo
