/*
 * Fits the picture's shape into an output size using exact integer comparison and rounding, then
 * maps output points back to mouse driver cells through the same box.
 */
#include "machine/letterbox.h"

#include <algorithm>
#include <cmath>

namespace zavik {

Letterbox letterboxFor(int outputWidth, int outputHeight, bool aspect43) {
    const int shapeW = screenWidth;
    const int shapeH = aspect43 ? pictureHeight43 : screenHeight;
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0) return box;
    // Compare outputWidth/outputHeight with shapeW/shapeH without rounding.
    if (static_cast<long long>(outputWidth) * shapeH >= static_cast<long long>(outputHeight) * shapeW) {
        box.h = outputHeight;
        // The output is wider than the shape, so the box takes the full height and its width is
        // rounded to the nearest pixel. Example: 1920 x 1080 with 4:3 gives (1080*320 + 120)/240 =
        // 1440, x = 240.
        box.w = static_cast<int>((static_cast<long long>(outputHeight) * shapeW + shapeH / 2) / shapeH);
    } else {
        box.w = outputWidth;
        box.h = static_cast<int>((static_cast<long long>(outputWidth) * shapeH + shapeW / 2) / shapeW);
    }
    box.w = std::clamp(box.w, 1, outputWidth);
    box.h = std::clamp(box.h, 1, outputHeight);
    box.x = (outputWidth - box.w) / 2;
    box.y = (outputHeight - box.h) / 2;
    return box;
}

DriverPoint driverPosition(const Letterbox& box, double outputX, double outputY) {
    DriverPoint p;
    if (box.w <= 0 || box.h <= 0) return p;
    // Uses the driver's 640 columns, so each screen pixel spans two; floor plus clamp send points
    // in the bars to the nearest edge.
    const double column = std::floor((outputX - box.x) * 640.0 / box.w);
    const double row = std::floor((outputY - box.y) * static_cast<double>(screenHeight) / box.h);
    p.column = static_cast<int>(std::clamp(column, 0.0, 639.0));
    p.row = static_cast<int>(std::clamp(row, 0.0, static_cast<double>(screenHeight - 1)));
    return p;
}

}  // namespace zavik
