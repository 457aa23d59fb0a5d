#include "world_glass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/board_layout.h"

namespace zavik::data {

namespace {

// Summed lightness of the scenery, for box averages in constant time.
struct LightnessTable {
    std::vector<double> sum;  // (w + 1) x (h + 1)

    explicit LightnessTable(const World& w) : sum(static_cast<std::size_t>((screenWidth + 1) * (screenHeight + 1)), 0.0) {
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const Rgb c = w.palette.colour(w.scenery.get(x, y));
                const double l = (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
                at(x + 1, y + 1) = l + at(x, y + 1) + at(x + 1, y) - at(x, y);
            }
    }
    double& at(int x, int y) { return sum[static_cast<std::size_t>(y * (screenWidth + 1) + x)]; }
    double average(int x0, int y0, int x1, int y1) {  // inclusive, clipped
        x0 = std::clamp(x0, 0, screenWidth - 1), x1 = std::clamp(x1, 0, screenWidth - 1);
        y0 = std::clamp(y0, 0, screenHeight - 1), y1 = std::clamp(y1, 0, screenHeight - 1);
        const double s = at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
        return s / ((x1 - x0 + 1) * (y1 - y0 + 1));
    }
};

}  // namespace

void calmPanes(World& w, const ColourMap& cells, const PaneLook& look) {
    LightnessTable light(w);
    // The cell pixels still showing the scenery (not drawn over since),
    // with the scenery's blurred lightness there.
    struct PanePixel {
        int x, y;
        double lightness;
    };
    std::vector<PanePixel> pane;
    forEachPanePixel(w.type, [&](int x, int y) {
        if (w.background.get(x, y) == cells[w.scenery.get(x, y)])
            pane.push_back({x, y, light.average(x - look.blur, y - look.blur, x + look.blur, y + look.blur)});
    });
    if (pane.empty()) return;
    // The scenery's lightness is stretched over lo..hi, however dim or
    // even it is behind the boards.
    auto [darkest, lightest] = std::minmax_element(pane.begin(), pane.end(),
                                                   [](const PanePixel& a, const PanePixel& b) { return a.lightness < b.lightness; });
    const double low = darkest->lightness, span = std::max(0.05, lightest->lightness - low);
    for (const PanePixel& px : pane) {
        // The sheen: a broad soft band across the panes, as a window
        // catches a light at the upper left.
        const double band = std::cos((px.x + 1.3 * px.y) / 52.0);
        const double t = look.lo + (look.hi - look.lo) * (px.lightness - low) / span + look.sheen * std::max(0.0, band * band * band);
        const Ramp tint = look.tint(w.scenery.get(px.x, px.y));
        const double shade = std::clamp(t, 0.0, 1.0);
        w.background.set(px.x, px.y, look.dither ? tint.shade(shade, px.x, px.y) : tint.at(shade));
    }
}

}  // namespace zavik::data
