#pragma once

#include <cstdint>

// The classic linear congruential generator (multiplier 214013, increment 2531011, output bits
// 16 to 30). It is fixed here rather than taken from the C library, so a stored profile reads
// back the same with every build.
class FixedRandom {
public:
    explicit FixedRandom(std::uint32_t seed) : m_state(seed) {}

    // The next value, 0 to 32767.
    int next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

private:
    std::uint32_t m_state;
};
