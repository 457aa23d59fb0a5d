#pragma once
// Painted headlines: broad-nib capitals of their own, built up into thick letters
// with a bevelled rim lit from the upper left, a darker lower half of the
// face, a dark outline and a drop shadow to the lower right. Every big
// heading of the game uses these, so they read as one family.
#include <functional>
#include <string_view>

#include "extras_paint.h"
#include "raster.h"

namespace zavik::data {

enum class HeadlinePart { shadow, outline, face };

struct HeadlineLook {
    int scale = 3;        // screen pixels per font pixel
    int tracking = 2;     // free font columns between letters
    int shadowOffset = 2; // screen pixels down and right
};

// Called once per painted pixel, back to front; `light` is 0 (deep shade)
// .. 1 (full light) on the face and 0 elsewhere.
using HeadlinePen = std::function<void(int x, int y, HeadlinePart part, double light)>;

// `text` is in font codes (see cp437). Width of the face in pixels.
int headlineWidth(std::string_view text, const HeadlineLook& look);
void paintHeadline(std::string_view text, int left, int top, const HeadlineLook& look, const HeadlinePen& pen);

// On a palette picture: the face shaded over `face`, outline and shadow in
// single entries. Centred on centreX with its cap tops at y.
void headlineCentred(Canvas& c, std::string_view text, int centreX, int y, const HeadlineLook& look, Ramp face,
                     std::uint8_t outline, std::uint8_t shadow);

// On a painted picture (before its colours are chosen): the face runs
// through `dark`, `mid` and `light`.
void headlineCentred(paint::Image& img, std::string_view text, int centreX, int y, const HeadlineLook& look,
                     paint::Col dark, paint::Col mid, paint::Col light, paint::Col outline, paint::Col shadow);

}  // namespace zavik::data
