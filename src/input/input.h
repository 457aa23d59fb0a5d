#pragma once
// The mouse driver and the DOS keyboard as the game sees them.
#include <cstdint>

#include "machine/machine.h"

namespace zavik {

// The last read mouse state, in screen pixels.
struct MouseState {
    std::int16_t x = 0;        // driver column / 2, 0..319
    std::int16_t y = 0;        // 0..199
    std::int16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

struct Input {
    explicit Input(Machine& m) : machine(m) {}
    Machine& machine;
    MouseState mouse;
    // The cursor latch: a request goes to the driver only when it changes
    // the program's view of the cursor.
    bool cursorShown = false;
    bool cursorHidden = false;
};

void resetMouse(Input& in);
void showCursor(Input& in);
void hideCursor(Input& in);
void readMouse(Input& in);                 // writes mouse.x and mouse.y only
std::uint16_t readButtons(Input& in);      // changes nothing
std::uint16_t waitClick(Input& in);        // a fresh press; also in mouse.buttons
void waitForRelease(Input& in);            // until no button is down
int readKey(Input& in);
bool keyWaiting(Input& in);

// The press latch of the polling loops: true once for each press, so a
// held button does one thing; cleared by a frame with no button down.
inline bool takeNewPress(bool& latch, std::int16_t buttons) {
    if (buttons == 0) {
        latch = false;
        return false;
    }
    if (latch) return false;
    latch = true;
    return true;
}

}  // namespace zavik
