#include "text/edit_line.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/game.h"

namespace zavik {

namespace {

constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;
constexpr int keyEscape = 27;
constexpr int scanDelete = 83;

void redraw(Game& g, const std::string& text, int x, int y, int hintX, int hintY) {
    copyPage(g.video, 1, 5);
    drawText(g.video, g.font, 5, text, x - 6 * static_cast<int>(text.size()), y, 255, -1);
    drawText(g.video, g.font, 5, "<", x + 2, y, 0, -1);
    if (hintY != 0 && g.hintText[0] != 0) {
        drawText(g.video, g.font, 5, std::string_view(g.hintText, strnlen(g.hintText, sizeof g.hintText)), hintX,
                 hintY, 0, -1);
    }
    showPage(g.video, 5);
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

void editLine(Game& g, int x, int y, int maxLen, int hintX, int hintY) {
    // The working text holds at most 23 characters; a longer limit would
    // write past it.
    maxLen = std::clamp(maxLen, 0, editLineMaxLength);
    std::uint8_t cursorColour = 0;
    hideCursor(g.input);
    grabScreen(g.video, 1);

    std::string text;
    redraw(g, text, x, y, hintX, hintY);
    for (;;) {
        cursorColour = cursorColour >= 200 ? 0 : static_cast<std::uint8_t>(cursorColour + 1);
        drawText(g.video, g.font, 0, "<", x + 2, y, cursorColour, -1);
        if (!keyWaiting(g.input)) {
            delayMs(g.video, 5);
            continue;
        }
        const int code = readKey(g.input);
        if (code == 0) {
            if (readKey(g.input) == scanDelete) {
                text.clear();
                redraw(g, text, x, y, hintX, hintY);
            }
            continue;
        }
        if (code == keyBackspace) {
            if (text.empty()) continue;
            text.pop_back();
            redraw(g, text, x, y, hintX, hintY);
            continue;
        }
        if (code == keyEnter) {
            std::memcpy(g.textBuffer, text.c_str(), text.size() + 1);
            return;
        }
        if (code == keyEscape) {
            g.textBuffer[0] = 0;
            return;
        }
        const int c = editLineCharacter(code);
        if (c == 0 || static_cast<int>(text.size()) >= maxLen) continue;
        text.push_back(static_cast<char>(c));
        redraw(g, text, x, y, hintX, hintY);
    }
}

}  // namespace zavik
