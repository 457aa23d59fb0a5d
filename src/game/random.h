#pragma once
// The game's pseudo-random generator: values 0..32767, seeded from the clock.
#include <cstdint>

namespace zavik {

struct Random {
    std::uint32_t state = 1;
    void seed(std::uint32_t s) { state = s; }
    // The classic linear congruential generator of the C library.
    int next() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

}  // namespace zavik
