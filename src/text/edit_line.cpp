#include "text/edit_line.h"

#include <algorithm>

#include "gfx/palette_plan.h"
#include "machine/keymap.h"

namespace zavik {

namespace {

// The screen as it was when typing began, redrawn under the text each time.
constexpr PageId underLinePage = spritePage;

struct Line {
    Video& v;
    const Font& font;
    int x, y;
    std::string_view hint;
    int hintX, hintY;
};

void redraw(const Line& l, const std::string& text) {
    copyPage(l.v, underLinePage, workPage);
    drawText(l.v, l.font, workPage, text, l.x - glyphAdvance * static_cast<int>(text.size()), l.y, palette_plan::white);
    drawText(l.v, l.font, workPage, "<", l.x + 2, l.y, palette_plan::black);
    if (l.hintY != 0 && !l.hint.empty())
        drawText(l.v, l.font, workPage, l.hint, l.hintX, l.hintY, palette_plan::black);
    showPage(l.v, workPage);
}

}  // namespace

int editLineCharacter(int code) {
    // The band between digits and capitals and the one between capitals and
    // small letters are dropped; the second ends at 95, so the backquote passes.
    if (code >= ':' && code <= '@') code = 0;
    if (code >= '[' && code <= '_') code = 0;
    if (code == ' ') code = '_';
    if (code < '0' || code > 'z') return 0;
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return code;
}

std::string editLine(Video& v, const Font& font, Input& in, int x, int y, int maxLen, std::string_view hint,
                     int hintX, int hintY) {
    // The working text holds at most 23 characters; a longer limit would
    // write past it.
    maxLen = std::clamp(maxLen, 0, editLineMaxLength);
    std::uint8_t cursorColour = 0;
    hideCursor(in);
    grabScreen(v, underLinePage);
    const Line line{v, font, x, y, hint, hintX, hintY};

    std::string text;
    redraw(line, text);
    for (;;) {
        cursorColour = cursorColour >= 200 ? 0 : static_cast<std::uint8_t>(cursorColour + 1);
        drawText(v, font, screenPage, "<", x + 2, y, cursorColour);
        if (!keyWaiting(in)) {
            delayMs(v, 5);
            continue;
        }
        const int code = readKey(in);
        if (code == dos_key::extended) {
            if (readKey(in) == dos_scan::del) {
                text.clear();
                redraw(line, text);
            }
            continue;
        }
        if (code == dos_key::backspace) {
            if (text.empty()) continue;
            text.pop_back();
            redraw(line, text);
            continue;
        }
        if (code == dos_key::enter) return text;
        if (code == dos_key::escape) return {};
        const int c = editLineCharacter(code);
        if (c == 0 || static_cast<int>(text.size()) >= maxLen) continue;
        text.push_back(static_cast<char>(c));
        redraw(line, text);
    }
}

}  // namespace zavik
