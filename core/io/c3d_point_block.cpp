#include "core/io/c3d_point_block.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/frame_blocks.h"
#include "core/io/c3d_numbers.h"

namespace kinovo {

namespace {

// Whether a point turned onto marker space can be kept: finite, and within single precision.
bool Keepable(double x, double y, double z) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return std::fabs(x) <= kLargest && std::fabs(y) <= kLargest && std::fabs(z) <= kLargest;
}

// Any storage and any matrix: each point through the matrix in double precision.
template <C3dProcessor kProcessor, bool kFloat>
void ReadFrames(const std::byte* data, std::size_t frameBytes, const RoomToMarker& map,
                std::size_t first, std::size_t end, MarkerData& out) {
    const std::size_t points = out.MarkerCount();
    const double(&m)[3][3] = map.m;
    for (std::size_t f = first; f < end; ++f) {
        const std::byte* p = data + f * frameBytes;
        Sample3f* frame = out.FrameSamples(f);
        std::uint8_t* valid = out.FrameValidity(f);
        for (std::size_t k = 0; k < points; ++k) {
            double X, Y, Z;
            bool recorded;
            if constexpr (kFloat) {
                X = ReadC3dFloat(p, kProcessor);
                Y = ReadC3dFloat(p + 4, kProcessor);
                Z = ReadC3dFloat(p + 8, kProcessor);
                // A NaN residual fails the comparison too.
                recorded = ReadC3dFloat(p + 12, kProcessor) >= 0.0f;
                p += kC3dFloatPointBytes;
            } else {
                X = ReadC3dInt(p, kProcessor);
                Y = ReadC3dInt(p + 2, kProcessor);
                Z = ReadC3dInt(p + 4, kProcessor);
                recorded = ReadC3dInt(p + 6, kProcessor) >= 0;
                p += kC3dIntegerPointBytes;
            }
            const Point3d q{m[0][0] * X + m[0][1] * Y + m[0][2] * Z,
                            m[1][0] * X + m[1][1] * Y + m[1][2] * Z,
                            m[2][0] * X + m[2][1] * Y + m[2][2] * Z};
            // NaN or infinity in any coordinate reaches every component through the matrix, and
            // fails the comparisons.
            const bool ok =
                recorded && !(X == 0.0 && Y == 0.0 && Z == 0.0) && Keepable(q.x, q.y, q.z);
            frame[k] = ok ? Sample3f{static_cast<float>(q.x), static_cast<float>(q.y),
                                     static_cast<float>(q.z)}
                          : Sample3f{};
            valid[k] = ok ? 1 : 0;
        }
    }
}

// The room's axes turned onto marker space as a signed permutation: marker axis a is the room's
// axis axis[a] times sign[a]. Every up axis and direction gives one; a scale other than 1 does not.
struct AxisPermutation {
    int axis[3] = {0, 1, 2};
    bool negated[3] = {false, false, false};
};

std::optional<AxisPermutation> AsPermutation(const RoomToMarker& map) {
    AxisPermutation permutation;
    bool used[3] = {false, false, false};
    for (int a = 0; a < 3; ++a) {
        int found = 0;
        for (int r = 0; r < 3; ++r) {
            const double v = map.m[a][r];
            if (v == 1.0 || v == -1.0) {
                permutation.axis[a] = r;
                permutation.negated[a] = v < 0.0;
                ++found;
            } else if (v != 0.0) {
                return std::nullopt;
            }
        }
        if (found != 1 || used[permutation.axis[a]]) {
            return std::nullopt;
        }
        used[permutation.axis[a]] = true;
    }
    return permutation;
}

#if defined(__SSE2__)

// Intel floats whose axes are only permuted and signed, as nearly every float file's are: a point
// is one 16-byte load, its checks four lane comparisons, its turn onto marker space a shuffle and
// a sign flip, and a missing point is masked to the origin, all without a branch. Adding +0 makes
// a zero +0, as the matrix product does, so the samples are those of the general path bit for bit.
template <int kX, int kY, int kZ>
void ReadPermutedIntelFloats(const std::byte* data, std::size_t frameBytes,
                             const AxisPermutation& axes, std::size_t first, std::size_t end,
                             MarkerData& out) {
    const std::size_t points = out.MarkerCount();
    const __m128 signs = _mm_castsi128_ps(_mm_set_epi32(0, axes.negated[2] ? INT32_MIN : 0,
                                                        axes.negated[1] ? INT32_MIN : 0,
                                                        axes.negated[0] ? INT32_MIN : 0));
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(INT32_MAX));
    const __m128 infinity = _mm_set1_ps(std::numeric_limits<float>::infinity());
    const __m128 zero = _mm_setzero_ps();
    for (std::size_t f = first; f < end; ++f) {
        const auto* p = reinterpret_cast<const float*>(data + f * frameBytes);
        float* frame = reinterpret_cast<float*>(out.FrameSamples(f));
        std::uint8_t* valid = out.FrameValidity(f);
        for (std::size_t k = 0; k < points; ++k, p += 4, frame += 3) {
            const __m128 room = _mm_loadu_ps(p);  // x, y, z, residual
            const int finite = _mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(room, magnitude), infinity));
            const int nonZero = _mm_movemask_ps(_mm_cmpneq_ps(room, zero));
            const int notNegative = _mm_movemask_ps(_mm_cmpge_ps(room, zero));
            const bool ok = ((finite & 7) == 7) & ((nonZero & 7) != 0) & ((notNegative >> 3) & 1);
            const __m128 keep = _mm_castsi128_ps(_mm_set1_epi32(-static_cast<int>(ok)));
            const __m128 turned = _mm_add_ps(
                _mm_xor_ps(_mm_shuffle_ps(room, room, _MM_SHUFFLE(3, kZ, kY, kX)), signs), zero);
            const __m128 kept = _mm_and_ps(turned, keep);
            _mm_storel_pi(reinterpret_cast<__m64*>(frame), kept);
            _mm_store_ss(frame + 2, _mm_movehl_ps(kept, kept));
            valid[k] = static_cast<std::uint8_t>(ok);
        }
    }
}

// The permuted reading for the permutation the file's axes make.
bool ReadPermutedIntelFloatsOf(const AxisPermutation& axes, std::size_t frameBytes,
                               const std::byte* data, std::size_t first, std::size_t end,
                               MarkerData& out) {
    const int code = axes.axis[0] * 100 + axes.axis[1] * 10 + axes.axis[2];
    switch (code) {
        case 12:
            ReadPermutedIntelFloats<0, 1, 2>(data, frameBytes, axes, first, end, out);
            return true;
        case 21:
            ReadPermutedIntelFloats<0, 2, 1>(data, frameBytes, axes, first, end, out);
            return true;
        case 102:
            ReadPermutedIntelFloats<1, 0, 2>(data, frameBytes, axes, first, end, out);
            return true;
        case 120:
            ReadPermutedIntelFloats<1, 2, 0>(data, frameBytes, axes, first, end, out);
            return true;
        case 201:
            ReadPermutedIntelFloats<2, 0, 1>(data, frameBytes, axes, first, end, out);
            return true;
        case 210:
            ReadPermutedIntelFloats<2, 1, 0>(data, frameBytes, axes, first, end, out);
            return true;
        default:
            return false;
    }
}

#endif

template <C3dProcessor kProcessor>
void ReadFrameRange(const C3dLayout& layout, const std::byte* data, const RoomToMarker& map,
                    std::size_t first, std::size_t end, MarkerData& out) {
    if (!layout.floats) {
        ReadFrames<kProcessor, false>(data, layout.frameBytes, map, first, end, out);
        return;
    }
#if defined(__SSE2__)
    if constexpr (kProcessor == C3dProcessor::intel) {
        if (const std::optional<AxisPermutation> axes = AsPermutation(map);
            axes && ReadPermutedIntelFloatsOf(*axes, layout.frameBytes, data, first, end, out)) {
            return;
        }
    }
#endif
    ReadFrames<kProcessor, true>(data, layout.frameBytes, map, first, end, out);
}

// Frames below this many bytes of points are read on one thread: starting threads costs more.
constexpr std::size_t kBytesPerReadingThread = std::size_t{2} << 20;

}  // namespace

void ReadC3dPointBlock(const C3dLayout& layout, const std::byte* data, const RoomToMarker& map,
                       unsigned threads, MarkerData& out) {
    const std::size_t frames = out.FrameCount();
    const std::size_t bytes = frames * layout.frameBytes;
    const unsigned cores = UsableCores();
    const auto n = static_cast<unsigned>(
        std::clamp<std::size_t>(bytes / kBytesPerReadingThread, 1, threads == 0 ? cores : threads));
    const std::size_t run = (frames + n - 1) / n;
    RunSideBySide(n, [&](unsigned t) {
        const std::size_t first = std::min(frames, t * run);
        const std::size_t end = std::min(frames, first + run);
        switch (layout.processor) {
            case C3dProcessor::dec:
                ReadFrameRange<C3dProcessor::dec>(layout, data, map, first, end, out);
                return;
            case C3dProcessor::mips:
                ReadFrameRange<C3dProcessor::mips>(layout, data, map, first, end, out);
                return;
            case C3dProcessor::intel:
                break;
        }
        ReadFrameRange<C3dProcessor::intel>(layout, data, map, first, end, out);
    });
}

}  // namespace kinovo
