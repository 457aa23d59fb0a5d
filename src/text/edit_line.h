#pragma once
// The text entry line: a modal, keyboard-only line editor over the current
// screen picture.
#include <cstdint>
#include <string>
#include <string_view>

#include "input/input.h"
#include "text/font.h"

namespace zavik {

// The longest text the editor keeps (its buffer holds it and a zero).
inline constexpr int editLineMaxLength = 23;

// Filters one typed character code: the character to append, or 0 when the
// key is not taken (only 0-9, A-Z, the underscore for a space and the
// backquote get into the text).
int editLineCharacter(int code);

// x is the right edge of the typed text, y its top row; maxLen the greatest
// number of characters taken (at most editLineMaxLength). The hint is drawn
// at (hintX, hintY) unless hintY is 0. Returns on Enter (the typed text) or
// Escape (the empty text).
std::string editLine(Video& v, const Font& font, Input& in, int x, int y, int maxLen, std::string_view hint,
                     int hintX, int hintY);

}  // namespace zavik
