#pragma once
// Where the 320 x 200 picture lands in a host's output, and which screen
// pixel lies under a point of that output. Every host with a window draws and
// maps the pointer by the same rule.
#include "machine/screen.h"

namespace zavik {

inline constexpr int pictureHeight43 = 240;  // 200 rows shown 1.2 times as tall

// The largest rectangle of the picture's shape, centred, black bars around it.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
};
Letterbox letterboxFor(int outputWidth, int outputHeight, bool aspect43 = true);

// The mouse driver's position for a point of the output: 0..639 x 0..199,
// clamped to the nearest edge outside the picture. Matches nearest-neighbour
// sampling of the picture, so the driver column / 2 is the screen pixel drawn
// under the pointer.
struct DriverPoint {
    int column = 0, row = 0;
};
DriverPoint driverPosition(const Letterbox& box, double outputX, double outputY);

}  // namespace zavik
