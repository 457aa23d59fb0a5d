#pragma once
// The palette of the level end screen, which the story pictures share
// (they are shown with it). Ramps run dark to light.
#include "raster.h"

namespace zavik::data {

struct StoryRamps {
    Ramp sky, night, green, wood, skin, red, stone, sand, water, fire;
};

// Entries 0..31 and 192..255 as in art_common.h (text colours, plates,
// tile colours, gold, white); 32..191 the ramps above, 16 entries each.
PaletteBuilder levelEndPalette(StoryRamps& ramps);

}  // namespace zavik::data
