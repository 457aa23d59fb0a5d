#pragma once
// What a host gives the machine: a place to show a frame, raw input events, a
// clock and a way to wait. Nothing of the old PC lives here; the machine
// (machine.h) turns these into the services the game knew. Hosts: SDL for
// players, headless for tests and scripts, web for a browser page.
#include <cstdint>
#include <vector>

#include "machine/letterbox.h"

namespace zavik {

// One picture as the adapter would show it, with the mouse driver's arrow.
struct Frame {
    const std::uint8_t* screen = nullptr;   // 320 x 200 colour indices
    const std::uint8_t* palette = nullptr;  // 256 x RGB, 6-bit values
    bool pointerVisible = false;
    int pointerX = 0, pointerY = 0;  // screen pixel under the arrow's tip
};

// Keys a host reports by name; characters come as text.
enum class HostKey {
    enter, escape, backspace, tab, del, insert, home, end, pageUp, pageDown, up, down, left, right,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

struct HostEvent {
    enum class Kind {
        pointerMoved,  // x, y in output pixels of a picture drawn in `picture`
        pointerAt,     // column, row in the mouse driver's own units (0..639 x 0..199)
        buttonDown,    // button: 1 left, 2 right, 4 middle
        buttonUp,
        allButtonsUp,  // the window lost the mouse
        text,          // one typed character
        key,           // a named key
        dosKey,        // one DOS character code as it is (0..255)
    };
    Kind kind = Kind::dosKey;
    double x = 0, y = 0;
    Letterbox picture;
    int column = 0, row = 0;
    int button = 0;
    char32_t character = 0;
    HostKey key = HostKey::enter;
    int code = 0;
};

// Cells the arrow keys step between instead of gliding, in screen pixels:
// `columns` x `rows` cells of equal size from (left, top). None when empty.
struct PointerGrid {
    int left = 0, top = 0;
    int cellWidth = 0, cellHeight = 0;
    int columns = 0, rows = 0;
    bool empty() const { return columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0; }
    bool operator==(const PointerGrid&) const = default;
};

// Why the machine asks for events. A host whose clock only moves when the
// machine does something (the scripted host) lets a call of the mouse driver
// and each look at the keyboard inside a blocking key read take 1 ms, as
// they took time on the real machine; hosts on a real clock ignore it.
enum class PollReason { mouseDriver, keyStatus, keyRead, other };

class Host {
public:
    virtual ~Host() = default;

    // A new picture.
    virtual void show(const Frame& frame) = 0;
    // The same picture again with the arrow somewhere else.
    virtual void refresh(const Frame& frame) { show(frame); }
    // Appends what happened since the last call; never blocks.
    virtual void pollEvents(PollReason reason, std::vector<HostEvent>& out) = 0;
    // The player closed the window (seen by the last poll of events).
    virtual bool quitRequested() const = 0;
    // Where keys that move the arrow step from cell to cell (empty: nowhere).
    // Only a host that moves the arrow by keys has a use for it.
    virtual void setPointerGrid(const PointerGrid& grid) { (void)grid; }
    // The game stands still (a paused window): input is held back.
    virtual bool paused() const { return false; }
    virtual std::uint64_t ticksMs() = 0;           // monotonic
    virtual std::int64_t wallClockSeconds() = 0;  // seconds since 1970
    // Lets up to `ms` pass; may return earlier when input arrives.
    virtual void sleepMs(std::uint32_t ms) = 0;
    // The game has nothing to do until input arrives: blocks until then, at
    // most `ms`. A scripted host returns at once (its time moves by polls).
    virtual void waitForInput(std::uint32_t ms) = 0;
};

}  // namespace zavik
