#pragma once
// Shared look of the playing screens: the palette entries every picture keeps
// in the same place (text colours, plates, tiles, gold trim), buttons, number
// fields, the tiles and the pointer.
//
// Palette plan of every picture drawn here:
//   0 black · 1..6 greys · 7..14 table row colours (odd entries light, even
//   entries dark: 8 dark grey, 9 bright yellow) · 15 light grey · 16 shadow ·
//   17..31 plate ramp (tinted per world) · 32..191 the world's own ramps ·
//   192..239 tile ramps, 6 per tile colour · 240..254 gold trim · 255 white.
#include <string_view>

#include "gfx/palette_plan.h"
#include "raster.h"

namespace zavik::data::ui {

inline constexpr Ramp greys{1, 6};
inline constexpr Ramp plate{17, 15};
inline constexpr Ramp gold{240, 15};
// The entries the game writes its texts in.
inline constexpr std::uint8_t white = palette_plan::white, shadow = palette_plan::shadow,
                              darkGrey = palette_plan::darkGrey, highlight = palette_plan::highlight,
                              lightGrey = palette_plan::lightGrey;
inline constexpr int worldFirst = 32, worldLast = 191;

inline constexpr Ramp tileRamp(int v) { return {192 + (v - 1) * 6, 6}; }

// Entries outside 32..191, with the plate ramp running between the two tints.
PaletteBuilder basePalette(Rgb plateDark, Rgb plateLight);

// Label style of buttons and captions.
TextStyle labelStyle();
TextStyle captionStyle();  // gold with shadow

// A raised button covering x1..x2, y1..y2 (inclusive), label centred.
void button(Canvas& c, int x1, int y1, int x2, int y2, std::string_view label, Ramp face = plate);
// A sunken plate behind a number drawn right-aligned at xRight, y (shadow at
// +1, +1) with up to `digits` characters; light plates for dark text.
void numberPlate(Canvas& c, int xRight, int y, int digits, bool light);
// The move counter with the par line 9 rows below it, in one plate.
void movesAndParPlate(Canvas& c, int xRight, int y, int digits);
// Sunken wells for a 7 x 7 board whose cells start at (left + 1, top + 1).
void cellWells(Canvas& c, int left, int top, int cellW, int cellH, int tileW, int tileH, Ramp well);

// Tile picture parts: normal tiles at y 0, alternate tiles at y tileH + 1,
// tile v at x v * tileW; the pointer at (0, 188).
void drawTiles(Canvas& sheet, int tileW, int tileH);
void drawPointer(Canvas& sheet, int x, int y);

// Fills everything below a ridge line (fbm over x) with the shader.
void ridge(Canvas& c, int baseY, double amplitude, double scale, std::uint32_t seed, const Shader& shader,
           int x0 = 0, int x1 = 320);

}  // namespace zavik::data::ui
