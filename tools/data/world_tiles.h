#pragma once
// The tiles of the five worlds, each made of the world's own material.
//
// What keeps them readable, in every material and at every size:
// - a dark outline all round, one pixel inside the cell, so the tile stands
//   off the light ground of the cell;
// - the eight colours sit on a ladder of lightness that holds for a
//   red-green colour-blind player too (the base tone of each colour is
//   fitted to its rung), so no two look alike in grey;
// - each colour carries its own symbol (circle, triangle, square, diamond,
//   plus, cross, star, heart), large in the middle of the body, in the
//   tile's darkest tone on light tiles and its lightest, shadowed or ringed
//   in the darkest, on dark ones, so a sign never reads as a shine;
// - every shape fills its cell as far as the grid and the drop shadow allow.
// Materials: painted draughtsmen (meadow), cockle shells (sea), cut gems
// (space), beech leaves (autumn), ice cubes (ice); all lit from the top left
// and laid out as shown at 4:3. The alternate set is a round marble with the
// colour's number.
#include "raster.h"

namespace zavik::data {

enum class TileMaterial { pebble, wood, shell, crystal, leaf, ice };

// Sets the six entries of every tile colour (ui::tileRamp) for the material.
void tilePalette(PaletteBuilder& p, TileMaterial material);

// Tile v (1..8) at x v * tileW: the normal set at y 0, the alternate set at
// y tileH + 1.
void drawWorldTiles(Canvas& sheet, int tileW, int tileH, TileMaterial material);

// A small picture (w x h) of tile `colour` of the normal set (or, with
// `marble`, of the alternate set) without its symbol, for the button that
// switches between the sets. Pixels outside the tile are left as they are.
void drawTileIcon(Canvas& sheet, int x, int y, int w, int h, int colour, TileMaterial material, bool marble);

// Grey lightness (0..1) a deuteranope sees for an RGB colour.
double colourBlindGrey(Rgb c);

}  // namespace zavik::data
