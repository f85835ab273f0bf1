// The frame-rate counter shown in the corner of the picture. It counts every rendered frame and,
// once at least half a second has passed, turns the count into frames per second. The clock is
// passed in (milliseconds of a steady clock, as an unsigned 32-bit count that may wrap), so the
// counter can be driven exactly.
#pragma once

#include <cstdint>
#include <string>

namespace kinovo {

class CFrameRateCounter {
public:
    // Counts one frame drawn at nowMs and returns the current rate (0 until the first half
    // second has passed).
    float UpdateFrameRate(std::uint32_t nowMs);

    // The rate as the picture shows it: "%5.1f".
    static std::string Format(float rate);

private:
    bool m_bStarted = false;
    std::uint32_t m_nStartMs = 0;
    std::uint32_t m_nFrames = 0;
    float m_fRate = 0.0f;
};

// Milliseconds of the process's steady clock, wrapping like a 32-bit counter.
std::uint32_t SteadyMilliseconds();

}  // namespace kinovo
