#pragma once
// The three wipes: a frame closing in from the border (in one colour or
// uncovering the work page), and the work page opening out from the middle.
#include <cstdint>

#include "gfx/video.h"

namespace zavik {

void closeInColour(Video& v, std::uint8_t colour, std::uint8_t msPerStep);
void closeInPage(Video& v, std::uint8_t msPerStep);
void openOutPage(Video& v, std::uint8_t msPerStep);

}  // namespace zavik
