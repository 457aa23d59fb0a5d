#pragma once
// The game's name as its logo: crystal letters, each in one colour of the
// game's stones, lit from the upper left. The title sequence and the title
// screen both show it, drawn by this one painter at the size they need.
#include "extras_paint.h"

namespace zavik::data {

// Width and height in pixels of the logo at `scale` (screen pixels per
// font pixel), shadow included.
int logoWidth(float scale);
int logoHeight(float scale);

// Paints the logo with its top-left corner at (left, top).
void paintLogo(paint::Image& img, float left, float top, float scale);

}  // namespace zavik::data
