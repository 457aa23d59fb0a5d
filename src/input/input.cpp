#include "input/input.h"

namespace zavik {

void resetMouse(Input& in) {
    in.platform.resetMouse();
    in.cursorShown = false;
    in.cursorHidden = true;
}

void showCursor(Input& in) {
    if (!in.cursorHidden) return;
    in.platform.setPointerVisible(true);
    in.cursorShown = true;
    in.cursorHidden = false;
}

void hideCursor(Input& in) {
    if (!in.cursorShown) return;
    in.platform.setPointerVisible(false);
    in.cursorHidden = true;
    in.cursorShown = false;
}

void readMouse(Input& in) {
    const MouseReport r = in.platform.pollMouse();
    in.mouse.x = static_cast<std::int16_t>(r.x / 2);
    in.mouse.y = static_cast<std::int16_t>(r.y);
}

std::uint16_t readButtons(Input& in) { return static_cast<std::uint16_t>(in.platform.pollMouse().buttons); }

std::uint16_t waitClick(Input& in) {
    do {
        in.mouse.buttons = static_cast<std::int16_t>(readButtons(in));
    } while (in.mouse.buttons != 0);
    do {
        readMouse(in);
        in.mouse.buttons = static_cast<std::int16_t>(readButtons(in));
    } while (in.mouse.buttons == 0);
    return static_cast<std::uint16_t>(in.mouse.buttons);
}

int readKey(Input& in) { return in.platform.readKey() & 0xFF; }

bool keyWaiting(Input& in) { return in.platform.keyWaiting(); }

}  // namespace zavik
