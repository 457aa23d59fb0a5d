#pragma once
// A click area of a screen.
#include <cstdint>

namespace zavik {

// A point hits a rectangle when x1 < x < x2 and y1 < y < y2.
struct ButtonRect {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

}  // namespace zavik
