#include "text/file_error.h"

#include <algorithm>

#include "gfx/palette_plan.h"

namespace zavik {

namespace {

// A key or a fresh click; a button still held from the click that led here
// does not count. A click is waited out to its release, so the screen after
// the message does not take it as its own.
void waitKeyOrClick(Input& in) {
    while (readButtons(in) != 0 && !keyWaiting(in)) in.machine.waitForInput();
    for (;;) {
        if (keyWaiting(in)) {
            readKey(in);
            return;
        }
        if (readButtons(in) != 0) {
            waitForRelease(in);
            return;
        }
        in.machine.waitForInput();
    }
}

void setColour(Palette& palette, std::uint8_t colour, std::uint8_t level) {
    for (int c = 0; c < 3; ++c) palette[static_cast<std::size_t>(3 * colour + c)] = level;
}

}  // namespace

void showFileError(const ErrorScreen& screen, std::string_view message) {
    Video& v = screen.video;
    const int width = glyphAdvance * static_cast<int>(message.size());
    const int left = (screenWidth - width) / 2 - 6;
    const int right = (screenWidth + width) / 2 + 5;
    for (int y = fileErrorBandTop; y <= fileErrorBandBottom; ++y)
        for (int x = std::max(left, 0); x <= std::min(right, screenWidth - 1); ++x)
            v.screen[static_cast<std::size_t>(y * screenWidth + x)] = palette_plan::black;
    drawText(v, screen.font, screenPage, message, -1, fileErrorTextY, palette_plan::white);
    const Palette inForce = v.registers;
    Palette readable = inForce;
    setColour(readable, palette_plan::black, 0);
    setColour(readable, palette_plan::white, 63);
    sendPalette(v, readable);
    waitKeyOrClick(screen.input);
    sendPalette(v, inForce);
}

}  // namespace zavik
