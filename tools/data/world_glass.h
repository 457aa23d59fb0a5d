#pragma once
// The panes of a board that show the world behind them softened, so the
// pieces lie on a calm ground: each cell pixel takes the lightness of the
// scenery around it, blurred, squeezed into a narrow part of the pane's
// ramp and dithered (or in plain steps), with a soft sheen of the light
// from the top left.
#include <cstdint>
#include <functional>

#include "board/board_layout.h"
#include "content/content.h"
#include "world_kit.h"

namespace zavik::data {

struct PaneLook {
    // Ramp a cell pixel is tinted in, by the scenery colour behind it.
    std::function<Ramp(std::uint8_t scenery)> tint;
    double lo = 0.3, hi = 0.7;  // part of the ramp the scenery's lightness is stretched over
    int blur = 4;               // half width of the box the lightness is averaged over
    double sheen = 0.08;        // how much lighter the sheen band is
    bool dither = true;         // false: plain ramp steps, for clear glass
};

// Calls f(x, y) for every pixel inside the cells of both boards of game
// type `type`, the one-pixel rim of each cell left out; board first, then
// the target, column by column.
template <class F>
void forEachPanePixel(int type, F&& f) {
    const BoardLayout& L = content::gameTypes[type].layout;
    for (int pass = 0; pass < 2; ++pass)
        for (int col = 0; col < 7; ++col)
            for (int row = 0; row < 7; ++row) {
                const int cx = L.boardLeft + 1 + (pass ? L.targetOffsetX : 0) + col * L.cellWidth;
                const int cy = L.boardTop + 1 + row * L.cellHeight;
                for (int y = cy + 1; y < cy + L.tileHeight - 1; ++y)
                    for (int x = cx + 1; x < cx + L.tileWidth - 1; ++x) f(x, y);
            }
}

// Re-shades the insides of the cells of both boards of w.background that
// still show the scenery through `cells` (what finishBackground was given);
// frames, rims and the console stay as they are.
void calmPanes(World& w, const ColourMap& cells, const PaneLook& look);

}  // namespace zavik::data
