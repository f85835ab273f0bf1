// The orbit camera of the 3-D view and the view's perspective projection. The eye sits at a
// distance from a target point and looks at it; the camera turns about the target, pans eye and
// target together, changes the distance, glides to ten preset viewpoints bound to the digit keys
// and stores the current viewpoint into one of them. It is pure math on the reconstruction's math
// layer: the scene view feeds it input and hands its view matrix to the renderer.
//
// Conventions: row vectors (p * M), products applied left to right, left-handed with y up.
#pragma once

#include <array>
#include <optional>

#include "core/math3d.h"

namespace kinovo {

// One preset per digit key, 0 to 9.
inline constexpr int kPresetCount = 10;

// The distance Zoom never goes below, so the eye never reaches the target.
inline constexpr float kMinDistance = 0.01f;

// The camera's state is three frames that place an eye point, a target point and an up point
// given in frames of their own: eye (d, 0, 0), target (0, 0, 0), up (0, 1, 0). The eye and target
// frames always hold the same matrix, so the camera's own axes are the rows of that matrix: x
// from the target toward the eye, y up on the screen, z to the right on the screen. Every
// operation keeps a copy of the frames and the distance as they were when it finished (the
// "resting state"); a blend toward a preset interpolates from that copy, so the successive steps
// of one glide all start from the same place.
//
// The fields are public because the renderer reads m_mView and places the eye from m_vEye and
// m_mEyeFrame; they are changed only through the operations below.
class CCamera {
public:
    // A camera looking from (fDist, 0, 0) at the origin with up +y; every preset keeps fDist.
    explicit CCamera(float fDist);
    virtual ~CCamera();

    // Recomputes m_mView from the eye, target and up points. Every operation below but
    // StorePreset ends with it.
    void UpdateView();

    // Turns the camera about its own axes around the target: R stands on the left of the frames.
    void Rotate(const Matrix4& mRotation);
    // Moves eye and target together by v given in the camera's own axes.
    void Pan(const Vector3& vOffset);
    // Adds fDelta to the distance, never going below kMinDistance.
    void Zoom(float fDelta);

    // One step of a glide from the resting state to preset nPreset, at fraction fT (0 gives the
    // resting state, 1 the preset): orientation by spherical interpolation, distance and the
    // translation rows linearly. The resting state is left as it was. A glide of the view ends
    // with ApplyPreset.
    // The three preset operations return false and change nothing for an index outside 0 to 9.
    bool BlendToPreset(int nPreset, float fT);
    // Takes preset nPreset as the current and the resting state.
    bool ApplyPreset(int nPreset);
    // Stores the current eye frame (a pan included) and distance into preset nPreset. The view
    // is not recomputed: nothing that shows changes.
    bool StorePreset(int nPreset);
    // The same glide and arrival for a viewpoint that is no preset of the camera's: an eye frame
    // (orientation and target) and a distance, as a preset holds them.
    void BlendToViewpoint(const Matrix4& mFrame, float fDist, float fT);
    void ApplyViewpoint(const Matrix4& mFrame, float fDist);

    // The camera distance d, which is the x of m_vEye.
    float Distance() const { return m_vEye.x; }
    Vector3 EyePosition() const;
    Vector3 TargetPosition() const;
    Vector3 UpDirection() const;

    Matrix4 m_mView;  // the view matrix
    Vector3 m_vEye;   // (d, 0, 0) in the eye frame
    Vector3 m_vAt;    // (0, 0, 0) in the target frame
    Vector3 m_vUp;    // (0, 1, 0) in the up frame
    Matrix4 m_mEyeFrame;
    Matrix4 m_mAtFrame;
    Matrix4 m_mUpFrame;  // the eye frame's rotation, without translation
    Matrix4 m_mEyeFrameSaved;
    Matrix4 m_mAtFrameSaved;
    Matrix4 m_mUpFrameSaved;
    float m_fDistSaved = 0.0f;
    std::array<Matrix4, kPresetCount> m_mPreset;
    std::array<float, kPresetCount> m_fPresetDist{};
};

// The view's perspective projection: vertical field of view pi/4, depth from 0.1 to 100.
inline constexpr float kFieldOfViewY = 0.785398f;
inline constexpr float kNearPlane = 0.1f;
inline constexpr float kFarPlane = 100.0f;

// The shape of one physical pixel of the screen, its width over its height, from the display
// mode in pixels and the screen's physical size in any one unit (Qt gives millimetres). Square
// pixels give 1. An unknown physical size (zero, negative or not finite, as virtual screens
// report it) or an empty mode is taken as square pixels, today's common case.
float PixelAspect(int nModeWidth, int nModeHeight, double fPhysicalWidth, double fPhysicalHeight);

// The aspect ratio the projection needs for an undistorted picture in an area of cx by cy screen
// pixels: the area's physical width over its height, fPixelAspect * cx / cy. A 640 x 480 image
// stretched over the area is drawn with this aspect too. On a 4:3 monitor fPixelAspect is
// (4 * H) / (3 * W) for a W x H mode, which gives the classic (4 * H) / (3 * W) * (cx / cy).
// Returns 0 for an empty area or a pixel aspect that is not positive.
float ProjectionAspect(float fPixelAspect, int cx, int cy);

// The projection matrix for an area of cx by cy pixels on a screen of the given pixel aspect;
// nothing for an empty area (a minimised window), so the caller keeps its previous projection.
std::optional<Matrix4> ProjectionMatrix(float fPixelAspect, int cx, int cy);

}  // namespace kinovo
