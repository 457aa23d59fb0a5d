/*
 * Loads a 256-glyph bitmap font and paints strings and numbers with it into a video page. Every
 * draw goes through one glyph painter, which clips each pixel to the page, moves the pen 6 pixels
 * per glyph and 3 per space, and tells the video when the visible screen was drawn on.
 */
#include "text/font.h"

#include <algorithm>
#include <string>

#include "machine/data_dir.h"

namespace zavik {

void loadFont(Font& font, const DataDir& data, std::string_view name) {
    auto file = data.read(name, fontBytes);
    if (!file) return;  // a missing font leaves every glyph blank
    std::copy(file->begin(), file->end(), font.data.begin());
}

bool glyphBit(const Font& font, int code, int row, int column) {
    // The masks keep every lookup inside the 2048-byte table: code 0x141 reads glyph 0x41 and row
    // 9 reads row 1.
    return (font.data[(code & 0xFF) * 8 + (row & 7)] >> (column & 7)) & 1;
}

namespace {

// The pen runs in 64 bits: no position a caller passes can overflow it.
void drawGlyphs(Video& v, std::uint8_t* page, const Font& font, std::string_view text, std::int64_t x,
                std::int64_t y, int colour, int background) {
    for (unsigned char c : text) {
        // A space is never looked up in the font: it only moves the pen 3 pixels.
        if (c == ' ') {
            x += 3;
            continue;
        }
        for (int r = 0; r < glyphHeight; ++r) {
            const std::int64_t py = y + r;
            if (py < 0 || py >= screenHeight) continue;
            for (int k = 0; k < glyphWidth; ++k) {
                const std::int64_t px = x + k;
                if (px < 0 || px >= screenWidth) continue;
                if (glyphBit(font, c, r, k)) {
                    page[py * screenWidth + px] = static_cast<std::uint8_t>(colour);
                } else if (background >= 0) {
                    page[py * screenWidth + px] = static_cast<std::uint8_t>(background);
                }
            }
        }
        // Five glyph columns plus one blank column, so each glyph takes 6 pixels.
        x += glyphWidth + 1;
    }
    // Only a draw onto the visible screen page reports a change.
    if (v.isScreen(page)) v.screenChanged();
}

}  // namespace

void drawText(Video& v, const Font& font, PageId page, std::string_view text, int x, int y, int colour,
              int background) {
    // Text ends at its first zero byte, as the game's strings did.
    text = text.substr(0, text.find('\0'));
    // Centring counts 6 pixels for every character: 17 characters give (320 - 102) / 2 = 109. A
    // text wider than the page starts at 0.
    if (x < 0) x = std::max(0, (screenWidth - 6 * static_cast<int>(text.size())) / 2);
    drawGlyphs(v, pageBuffer(v, page), font, text, x, y, colour, background);
}

void drawNumber(Video& v, const Font& font, PageId page, std::int32_t value, int xRight, int y, int colour,
                int background) {
    const std::string digits = std::to_string(value);
    // Right alignment puts the last digit just left of xRight: 1234 with xRight 100 starts at 100
    // - 24 = 76. A result below 0 is raised to 0.
    const std::int64_t x = std::max<std::int64_t>(0, std::int64_t{xRight} - 6 * static_cast<std::int64_t>(digits.size()));
    drawGlyphs(v, pageBuffer(v, page), font, digits, x, y, colour, background);
}

void drawNumberLeft(Video& v, const Font& font, PageId page, std::int32_t value, int x, int y, int colour,
                    int background) {
    drawGlyphs(v, pageBuffer(v, page), font, std::to_string(value), x, y, colour, background);
}

}  // namespace zavik
