#pragma once
// The PC the game was written for, built once over any host: the adapter's
// screen and colour registers shown 70 times a second at most, the timer,
// the mouse driver with its arrow and position, the DOS keyboard buffer and
// the wall clock. The game reaches the host only through this.
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <vector>

#include "machine/host.h"
#include "machine/input_recorder.h"
#include "machine/script_player.h"
#include "machine/screen.h"

namespace zavik {

// The mouse driver's answer to "position and buttons": column 0..639 (the
// driver's range in mode 13h), row 0..199, button word bit 0 left, bit 1
// right, bit 2 middle.
struct MouseReport {
    int x = 0;
    int y = 0;
    int buttons = 0;
};

// Thrown by the machine once the player asked to close the window; the
// program entry catches it and takes the farewell path of the quit button.
struct QuitRequested : std::exception {
    const char* what() const noexcept override { return "quit requested"; }
};

// Thrown by the machine when the player types Esc during a stretch the game
// marked as skippable (setEscapeSkips).
struct EscapePressed : std::exception {
    const char* what() const noexcept override { return "escape pressed"; }
};

class Machine {
public:
    explicit Machine(Host& host) : host_(host) {}
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Host& host() { return host_; }
    // Everything the game receives from the host from now on is written to
    // the recorder as a script (nothing when null). It must outlive its use.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // Plays a script on top of the host's input, on the host's clock: its
    // clock line seeds the game, it sees every frame (for its dumps and frame
    // waits), and its quit closes the window. While the host is paused the
    // script waits too. Null stops it; it must outlive its use.
    void playScript(ScriptPlayer* script) { script_ = script; }

    // --- Display -------------------------------------------------------------
    // The game's screen bytes and colour registers (6-bit values) live in the
    // graphics code; the machine shows them.
    void attachDisplay(const std::uint8_t* screen, const std::uint8_t* palette) {
        screen_ = screen;
        palette_ = palette;
    }
    // The screen or the colour registers changed: shown no later than the
    // next wait, input poll or frame.
    void markDisplayChanged() { displayChanged_ = true; }
    // One whole frame: waits for the next 70 Hz slot, then shows the screen.
    void presentFrame();
    // Shows a pending change now (no pacing).
    void flushDisplay();
    std::uint64_t framesPresented() const { return framesPresented_; }
    // How often the game has looked at the mouse or the keyboard so far.
    std::uint64_t looksDone() const { return looksDone_; }

    // --- Timer ---------------------------------------------------------------
    void delayMs(std::uint32_t ms);  // shows pending changes first
    std::uint64_t ticksMs() { return host_.ticksMs(); }
    std::int64_t wallClockSeconds();

    // --- Mouse driver ----------------------------------------------------------
    void resetMouse();  // position to the middle, arrow hidden
    void setPointerVisible(bool visible);
    bool pointerVisible() const { return pointerVisible_; }
    int pointerRequests() const { return pointerRequests_; }  // show and hide requests so far
    MouseReport pollMouse();
    // The same call by a caller that keeps only the position: it does not
    // count as having shown a press, so a quick click is not used up by it.
    MouseReport pollPosition();
    // The arrow keys of a host step between these cells (a board on the
    // screen); an empty grid lets them glide everywhere again.
    void setPointerGrid(const PointerGrid& grid) { host_.setPointerGrid(grid); }
    // The caller only waits for the mouse: lets the host sleep until input.
    void waitForInput();

    // --- Keyboard (DOS console) ------------------------------------------------
    // A character code, or 0 followed by the scan code on the next call.
    int readKey();
    bool keyWaiting();
    // Empties the keyboard buffer (keys typed before a question was asked).
    void clearKeys() { keys_.clear(); }

    // While on, an Esc typed by the player ends what the game is doing: the
    // next wait, frame or poll throws EscapePressed.
    void setEscapeSkips(bool on) {
        escapeSkips_ = on;
        escapeTyped_ = false;
    }

    bool quitRequested() const { return host_.quitRequested() || (script_ && script_->scriptQuit()); }

private:
    Frame frame() const;
    void pumpEvents(PollReason reason);
    void pollDriver();
    std::uint32_t idleWaitMs() const;
    void handle(const HostEvent& e);
    void checkQuit() {
        if (!quitRequested()) return;
        if (recorder_) recorder_->quit(looksBeforePump_);
        throw QuitRequested{};
    }
    void checkInterrupts() {
        checkQuit();
        if (!escapeTyped_) return;
        escapeTyped_ = false;
        throw EscapePressed{};
    }

    Host& host_;
    std::vector<HostEvent> events_;  // reused by every poll
    InputRecorder* recorder_ = nullptr;
    std::uint64_t looksDone_ = 0;
    // A close seen by a look ends the game before that look answers.
    std::uint64_t looksBeforePump_ = 0;
    ScriptPlayer* script_ = nullptr;

    const std::uint8_t* screen_ = nullptr;
    const std::uint8_t* palette_ = nullptr;
    bool displayChanged_ = false;
    std::uint64_t framesPresented_ = 0;
    double nextFrameMs_ = -1.0;
    // The arrow moved or changed: shown again soon even if the game shows
    // nothing new (it only polls while it waits for a click).
    bool redrawWanted_ = false;
    bool arrowShownOrHidden_ = false;  // shown at once, not held back like a move
    // None yet: the first move is drawn at once, however young the host's clock.
    std::optional<std::uint64_t> lastRefreshMs_;

    bool pointerVisible_ = false;
    int pointerRequests_ = 0;
    int column_ = 320, row_ = 100;  // where the driver's reset puts it
    int buttonsHeld_ = 0;
    // A click shorter than the gap between two polls still counts: its
    // buttons are reported by every poll of a short time after the first
    // poll that saw them (the game reads the position, then the buttons;
    // a poll for the position alone does not use the click up).
    int shortPressButtons_ = 0;
    std::uint64_t shortPressSeenMs_ = 0;  // 0: no poll has reported it yet
    int unseenPresses_ = 0;  // went down since the last poll that reported buttons
    // A press is taken where it happened. The game reads the position, then
    // the buttons; on the old PC the pointer had always arrived before the
    // button went down. A touch screen or a pen sends both at once: a press
    // that came with a move after the game's last look at the position is
    // kept from the next look at the buttons, so the game reads the new
    // position first. A caller that looks at the buttons only sees it one
    // look later.
    bool positionJustRead_ = false;   // the last driver call was a look at the position
    bool movedSinceRead_ = false;     // ... and the pointer has moved since
    int pressesAfterMove_ = 0;        // went down after that move

    std::deque<int> keys_;
    bool escapeSkips_ = false;
    bool escapeTyped_ = false;
};

}  // namespace zavik
