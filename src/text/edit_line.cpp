#include "text/edit_line.h"

#include <algorithm>

#include "gfx/palette_plan.h"

namespace zavik {

namespace {

constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;
constexpr int keyEscape = 27;
constexpr int scanDelete = 83;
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
    drawText(l.v, l.font, workPage, text, l.x - 6 * static_cast<int>(text.size()), l.y, palette_plan::white);
    drawText(l.v, l.font, workPage, "<", l.x + 2, l.y, palette_plan::black);
    if (l.hintY != 0 && !l.hint.empty())
        drawText(l.v, l.font, workPage, l.hint, l.hintX, l.hintY, palette_plan::black);
    showPage(l.v, workPage);
}

}  // namespace

int editLineCharacter(int code) {
    // The band between digits and capitals and the one between capitals and
    // small letters are dropped; the second ends at 95, so the backquote passes.
    if (code >= 58 && code <= 64) code = 0;
    if (code >= 91 && code <= 95) code = 0;
    if (code == 32) code = 95;
    if (code < 48 || code > 122) return 0;
    if (code >= 97 && code <= 122) code -= 32;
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
        if (code == 0) {
            if (readKey(in) == scanDelete) {
                text.clear();
                redraw(line, text);
            }
            continue;
        }
        if (code == keyBackspace) {
            if (text.empty()) continue;
            text.pop_back();
            redraw(line, text);
            continue;
        }
        if (code == keyEnter) return text;
        if (code == keyEscape) return {};
        const int c = editLineCharacter(code);
        if (c == 0 || static_cast<int>(text.size()) >= maxLen) continue;
        text.push_back(static_cast<char>(c));
        redraw(line, text);
    }
}

}  // namespace zavik
