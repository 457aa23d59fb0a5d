#include "machine/icon.h"

#include <algorithm>
#include <cmath>

namespace zavik {

namespace {

struct Rgb {
    double r, g, b;
};

// Inside a rectangle with rounded corners (all in units of the icon's size).
bool insideRounded(double x, double y, double x0, double y0, double x1, double y1, double radius) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    const double cx = std::clamp(x, x0 + radius, x1 - radius);
    const double cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The colour at a point of the unit square, or nothing outside the tile.
bool colourAt(double x, double y, Rgb& out) {
    if (!insideRounded(x, y, 0.03, 0.03, 0.97, 0.97, 0.16)) return false;
    out = {0.10 + 0.10 * (1 - y), 0.12 + 0.08 * (1 - y), 0.28 + 0.14 * (1 - y)};  // night blue, lighter at the top
    // Cell colours as the board shows them after a click in the middle:
    // the clicked cell 1 (gold), its four neighbours moved on (red), the
    // corners untouched (green).
    static const Rgb gold{0.98, 0.78, 0.20}, red{0.90, 0.26, 0.22}, green{0.30, 0.72, 0.42};
    const double cell = 0.26, gap = 0.035, start = 0.5 - 1.5 * cell - gap;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double x0 = start + column * (cell + gap), y0 = start + row * (cell + gap);
            if (!insideRounded(x, y, x0, y0, x0 + cell, y0 + cell, 0.04)) continue;
            const bool centre = row == 1 && column == 1;
            const bool edge = (row == 1) != (column == 1);
            Rgb c = centre ? gold : edge ? red : green;
            // A light upper edge gives the tiles some depth.
            if (y < y0 + cell * 0.22) c = {c.r + (1 - c.r) * 0.35, c.g + (1 - c.g) * 0.35, c.b + (1 - c.b) * 0.35};
            out = c;
        }
    }
    return true;
}

}  // namespace

std::vector<std::uint32_t> drawIcon(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0), 0);
    constexpr int samples = 4;  // per side of a pixel, for smooth edges
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    Rgb c{};
                    if (!colourAt((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size, c)) continue;
                    r += c.r, g += c.g, b += c.b;
                    ++covered;
                }
            }
            if (covered == 0) continue;
            auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / covered * 255)); };
            const std::uint32_t alpha = static_cast<std::uint32_t>(covered * 255 / (samples * samples));
            pixels[static_cast<std::size_t>(py) * size + px] =
                alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return pixels;
}

}  // namespace zavik
