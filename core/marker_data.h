// Marker data as every kind of file delivers it: the markers' names, the frame rate, and for every
// frame and marker a point with a flag saying whether the sample was recorded. Points are given in
// centimetres in marker space: y up, left-handed, the rest-pose subject's left toward +x. A
// right-handed capture room with Z up maps as (-X, Z, -Y), one with Y up as (-X, Y, Z), each scaled
// to centimetres; the readers do that, so nothing after them knows what the file was.
//
// The samples are kept as the file gave them, single-precision numbers in the file's own length
// unit, only turned onto marker space's axes (a change of sign and order, which is exact); a point
// is scaled to centimetres when it is read. So a value reaches the marker table exactly as if it
// had been converted directly, and a long recording takes half the memory it would in doubles.
//
// A capture holds its points in one such value (core/capture/capture.h): every marker of the file,
// and the points a modelling program wrote beside them, each with its kind. Per sample a flag byte
// says whether the sample was recorded and whether the load filled it in a short gap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"
#include "core/unfilled_allocator.h"

namespace kinovo {

struct Point3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A sample as kept: marker space's axes, the file's length unit.
struct Sample3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// What a point is. Markers and virtual points are positions in the room; model outputs (joint
// angles, forces, moments, powers and other scalars that modelling software stores as points) are
// not, and nothing that places or draws markers reads them.
enum class PointKind : std::uint8_t {
    marker,        // a physical marker as the cameras saw it
    virtualPoint,  // a position a model computed: a joint centre, a segment's origin or axis point
    modelOutput,   // not a position: an angle, a force, a moment, a power, a scalar
};

// The flag bits of a sample.
inline constexpr std::uint8_t kSampleRecorded = 1;  // the sample holds a position
inline constexpr std::uint8_t kSampleFilled = 2;    // ... that the load filled in a short gap

// The buffers a marker data's samples and flags are kept in.
using SampleVector = std::vector<Sample3f, UnfilledAllocator<Sample3f>>;
using SampleFlagVector = std::vector<std::uint8_t, UnfilledAllocator<std::uint8_t>>;

// How the samples of newly allocated marker data start.
enum class SampleStart {
    missing,    // every sample missing at the origin
    unwritten,  // as the memory holds them: the caller writes every sample and flag
};

class MarkerData {
public:
    MarkerData() = default;

    // Data for frames x names.size() samples at frameRate, kept in a unit of which there are
    // unitsPerCentimetre in a centimetre (10 for millimetres), every sample missing at the origin.
    // Fails, with a message, when the memory cannot be had.
    // With SampleStart::unwritten the memory is not touched here, so that a reader filling the
    // frames on several threads touches its pages side by side.
    static Result<MarkerData> Allocate(std::vector<std::string> names, std::size_t frames,
                                       double frameRate, double unitsPerCentimetre = 1.0,
                                       SampleStart start = SampleStart::missing);
    // Data of frames frames, taking over samples (frame-major, names.size() a frame, frames x
    // names.size() of them) and their flags, 1 where a sample was recorded, in the same order;
    // without flags every sample was recorded. Either vector may hold more than that, to be cut
    // off.
    static MarkerData FromRecordedSamples(std::vector<std::string> names, std::size_t frames,
                                          double frameRate, double unitsPerCentimetre,
                                          SampleVector samples, SampleFlagVector valid = {});

    std::size_t FrameCount() const { return m_nFrames; }
    std::size_t MarkerCount() const { return m_names.size(); }
    double FrameRate() const { return m_fFrameRate; }
    // The number the file gives its first frame (C3D files count from 1, or from where a trimmed
    // recording starts); 0 where the format has no frame numbers.
    long FirstFrame() const { return m_nFirstFrame; }
    void SetFirstFrame(long first) { m_nFirstFrame = first; }

    // Every point is a marker unless a reader says otherwise.
    PointKind Kind(std::size_t marker) const {
        return m_kinds.empty() ? PointKind::marker : m_kinds[marker];
    }
    void SetKind(std::size_t marker, PointKind kind);
    // A marker or a virtual point: a position in the room.
    bool IsPosition(std::size_t marker) const { return Kind(marker) != PointKind::modelOutput; }
    // How many points are positions.
    std::size_t PositionCount() const;
    const std::vector<std::string>& Names() const { return m_names; }
    const std::string& Name(std::size_t marker) const { return m_names[marker]; }

    // The first marker of that name, or nothing.
    std::optional<std::size_t> FindMarker(std::string_view name) const;

    // The sample of marker at frame in centimetres; both indices must be in range.
    Point3d Point(std::size_t frame, std::size_t marker) const {
        const Sample3f& s = m_samples[frame * m_names.size() + marker];
        return {s.x / m_fUnitsPerCentimetre, s.y / m_fUnitsPerCentimetre,
                s.z / m_fUnitsPerCentimetre};
    }
    bool IsValid(std::size_t frame, std::size_t marker) const {
        return (m_valid[frame * m_names.size() + marker] & kSampleRecorded) != 0;
    }
    // Recorded only because the load filled it in a short gap.
    bool IsFilled(std::size_t frame, std::size_t marker) const {
        return (m_valid[frame * m_names.size() + marker] & kSampleFilled) != 0;
    }
    // Stores p (centimetres), rounded to the kept precision.
    void Set(std::size_t frame, std::size_t marker, const Point3d& p, bool valid = true) {
        m_samples[frame * m_names.size() + marker] = {
            static_cast<float>(p.x * m_fUnitsPerCentimetre),
            static_cast<float>(p.y * m_fUnitsPerCentimetre),
            static_cast<float>(p.z * m_fUnitsPerCentimetre)};
        m_valid[frame * m_names.size() + marker] = valid ? 1 : 0;
    }
    void SetValid(std::size_t frame, std::size_t marker, bool valid) {
        m_valid[frame * m_names.size() + marker] = valid ? kSampleRecorded : 0;
    }
    // Marks a recorded sample as one the load filled.
    void MarkFilled(std::size_t frame, std::size_t marker) {
        m_valid[frame * m_names.size() + marker] |= kSampleFilled;
    }

    // The kept samples of one frame, marker after marker, in the data's unit: for readers that
    // fill a frame at a time.
    Sample3f* FrameSamples(std::size_t frame) { return m_samples.data() + frame * m_names.size(); }
    const Sample3f* FrameSamples(std::size_t frame) const {
        return m_samples.data() + frame * m_names.size();
    }
    std::uint8_t* FrameValidity(std::size_t frame) {
        return m_valid.data() + frame * m_names.size();
    }
    double UnitsPerCentimetre() const { return m_fUnitsPerCentimetre; }

    // How many samples of the positions are missing, over all frames.
    std::size_t MissingSampleCount() const;

private:
    std::vector<std::string> m_names;
    std::size_t m_nFrames = 0;
    double m_fFrameRate = 0.0;
    double m_fUnitsPerCentimetre = 1.0;
    long m_nFirstFrame = 0;
    std::vector<PointKind> m_kinds;  // one per point; empty: every point a marker
    SampleVector m_samples;          // frame-major: frame f, marker k at f * markers + k
    SampleFlagVector m_valid;        // the flag bits of each sample, in the same order
};

// p (centimetres) as a sample kept in a unit of which there are unitsPerCentimetre in a
// centimetre, rounded to single precision. Out of line on purpose: GCC 12's vectorizer drops the
// rounding to float where a caller divides the rounded components again in the same expression,
// which would give back the unrounded sum.
Sample3f RoundedSample(const Point3d& p, double unitsPerCentimetre);

// Stores p (centimetres) as a recorded sample of marker at frame when every coordinate is finite
// and stays within single precision in the data's unit; otherwise marks the sample missing at the
// origin, so that no infinity or NaN is ever kept. Returns whether p was stored. Both indices
// must be in range.
bool SetIfRepresentable(MarkerData& data, std::size_t frame, std::size_t marker, const Point3d& p);

}  // namespace kinovo
