#pragma once
// Whether the eight tiles of a set can be told apart by a player who cannot
// tell red from green, and whether each tile stands out from the board
// behind it.
//
// Every pixel is turned into the grey such a player sees: the colour is taken
// to linear light, passed through the deuteranopia simulation of Machado,
// Oliveira and Fernandes (2009, full severity), and its luminance expressed
// as CIE lightness L* / 100. Grey differences are therefore perceptual: a
// just noticeable step is 0.01 to 0.02; 0.08 is plainly seen between two
// small neighbouring areas; 0.25 still reads on dithered, textured ground
// and a dim screen.
#include <span>
#include <string>
#include <vector>

#include "gfx/video.h"

namespace zavik::kit {

// Two tiles differ at a pixel when their greys there are this far apart.
inline constexpr double tilePixelStep = 0.08;
// Every pair of tiles differs in at least this share of its pixels.
inline constexpr double tileMinPairDifference = 0.20;
// Nine in ten outline pixels of every tile differ at least this much from
// the board pixel behind them, on every cell.
inline constexpr double tileMinOutlineContrast = 0.25;

// Grey (0 black .. 1 white) that a deuteranope sees for a colour given in
// display values 0..1, and for palette entry `index`.
double deuteranGrey(double r, double g, double b);
double deuteranGrey(const Palette& palette, int index);

struct TileCell {
    int x = 0, y = 0;  // top-left of the cell on the board picture
};

struct TileFigures {
    double pairDifference = 1.0;  // share of differing pixels of the closest pair
    int pairA = 0, pairB = 0;     // that pair (colours 1..count)
    double outlineContrast = 1.0; // tenth-percentile outline contrast, weakest tile on its weakest cell
    int weakTile = 0;             // that tile
    TileCell weakCell;            // and that cell
    double weakGround = 0;        // mean grey of the board under that tile's outline there
};

// Measures tiles 1..count of a set: tile v lies at (v * tileW, row) of
// `tiles`; colour 0 there is see-through and shows `board`, the picture
// under the board, at the cell. Both pages are seen through `palette`.
TileFigures measureTiles(const Page& tiles, const Page& board, const Palette& palette, int tileW, int tileH, int row,
                         int count, std::span<const TileCell> cells);

// "the tiles: closest pair 2 and 4 differ in 41% of pixels, weakest outline 0.38 (tile 6)"
std::string tileFigureLine(const TileFigures& f, const std::string& setName);

// The problems the figures show, worded for the data check ("" when none).
std::vector<std::string> tileProblems(const TileFigures& f, const std::string& setName);

}  // namespace zavik::kit
