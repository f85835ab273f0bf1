// A small random generator for tests that build many cases from a seed: the same seed gives the
// same cases on every machine and library, which std::uniform_int_distribution does not promise.
#pragma once

#include <cstdint>

namespace kinovo::testing {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}

    // A number from 0 to n - 1.
    std::uint32_t Below(std::uint32_t n) {
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(m_state >> 33) % n;
    }

private:
    std::uint64_t m_state;
};

}  // namespace kinovo::testing
