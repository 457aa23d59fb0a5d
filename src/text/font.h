#pragma once
// The 5 x 8 bitmap font and text and number drawing.
#include <array>
#include <cstdint>
#include <string_view>

#include "gfx/video.h"

namespace zavik {

class DataDir;

inline constexpr int glyphWidth = 5;
inline constexpr int glyphHeight = 8;
inline constexpr std::size_t fontBytes = 2048;  // 256 glyphs of 8 row bytes

struct Font {
    // Row r of glyph c is byte 8 * c + r; bit 2^k is column k from the left.
    std::array<std::uint8_t, fontBytes> data{};
};

void loadFont(Font& font, const DataDir& data, std::string_view name);
bool glyphBit(const Font& font, int code, int row, int column);

// A negative x centres the text on the 320-pixel width; a negative
// background leaves the pixels under the glyphs untouched. Pixels that would
// fall outside the page are dropped.
void drawText(Video& v, const Font& font, PageId page, std::string_view text, int x, int y, int colour,
              int background = -1);
void drawNumber(Video& v, const Font& font, PageId page, std::int32_t value, int xRight, int y, int colour,
                int background = -1);
void drawNumberLeft(Video& v, const Font& font, PageId page, std::int32_t value, int x, int y, int colour,
                    int background = -1);

}  // namespace zavik
