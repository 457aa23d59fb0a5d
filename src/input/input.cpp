/*
 * Wraps the machine's mouse and keyboard for the game. The cursor functions keep Input's two latch
 * flags in step with each request. readMouse and readButtons poll the driver, and waitClick and
 * waitForRelease loop on those polls, letting the machine wait for input between them.
 */
#include "input/input.h"

namespace zavik {

void resetMouse(Input& in) {
    in.machine.resetMouse();
    in.cursorShown = false;
    // After a reset the cursor counts as hidden, so the next showCursor reaches the driver and a
    // hideCursor does not.
    in.cursorHidden = true;
}

void showCursor(Input& in) {
    if (!in.cursorHidden) return;
    in.machine.setPointerVisible(true);
    in.cursorShown = true;
    in.cursorHidden = false;
}

void hideCursor(Input& in) {
    if (!in.cursorShown) return;
    in.machine.setPointerVisible(false);
    in.cursorHidden = true;
    in.cursorShown = false;
}

void readMouse(Input& in) {
    const MouseReport r = in.machine.pollPosition();
    // The driver's column runs 0..639, and halving it gives the screen column: 317 becomes 158.
    in.mouse.x = static_cast<std::int16_t>(r.x / 2);
    in.mouse.y = static_cast<std::int16_t>(r.y);
}

std::uint16_t readButtons(Input& in) { return static_cast<std::uint16_t>(in.machine.pollMouse().buttons); }

// Between two polls that found nothing new the host may sleep until input.
std::uint16_t waitClick(Input& in) {
    // The first loop waits until every button is up, so a button still held from before is not
    // taken as the click.
    for (;;) {
        in.mouse.buttons = static_cast<std::int16_t>(readButtons(in));
        if (in.mouse.buttons == 0) break;
        in.machine.waitForInput();
    }
    for (;;) {
        readMouse(in);
        in.mouse.buttons = static_cast<std::int16_t>(readButtons(in));
        if (in.mouse.buttons != 0) break;
        in.machine.waitForInput();
    }
    return static_cast<std::uint16_t>(in.mouse.buttons);
}

void waitForRelease(Input& in) {
    while (readButtons(in) != 0) in.machine.waitForInput();
}

// Only the low byte of the machine's key code is kept.
int readKey(Input& in) { return in.machine.readKey() & 0xFF; }

bool keyWaiting(Input& in) { return in.machine.keyWaiting(); }

}  // namespace zavik
