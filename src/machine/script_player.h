#pragma once
// A script played as input: mouse moves, buttons, keys, waits, screen dumps
// and quits, run in order as the game polls, waits and draws. The headless
// host is driven by one alone; any other host gets one on top of the
// player's input through Machine::playScript. The clock is always the
// host's, handed in by whoever runs the steps.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "machine/screen.h"

namespace zavik {

class ScriptPlayer {
public:
    ScriptPlayer();

    // --- The script: steps run in order as the game polls, waits and draws.
    void moveTo(int x, int y);                // screen pixels: driver column 2x
    void moveToDriver(int column, int row);   // driver coordinates as they are
    // The button word from now on. A press right after a move waits until the
    // game has polled the mouse once since the move (or 50 ms have passed), so
    // a click is never read together with the position from before the move.
    void press(int buttons = 1);
    void release();
    void key(int code);                       // one character code
    void extendedKey(int scanCode);           // 0, then the scan code
    void type(std::string_view text);         // each byte as a key
    void waitMs(std::uint32_t ms);            // until the clock has moved on
    // Until that many more frames, or until the game clock has moved on by
    // as long as one frame more takes at 70 Hz: a still screen shows no
    // frames, and a run must end all the same. A wait that saw no frame
    // says so on stderr.
    void waitFrames(int frames);
    // Until the game has looked at its mouse or keyboard that many more
    // times, on any clock: how a recording keeps each event at its look. A
    // script with such waits says exactly where its presses came, so they
    // are not held back after a move.
    void waitLooks(std::uint64_t looks);
    void click(int x, int y, int buttons = 1);  // move, press 40 ms, release, 40 ms
    // As a touch screen or a pen sends it: the move and the press in the
    // same instant, then 40 ms, release, 40 ms.
    void tap(int x, int y, int buttons = 1);
    void dump(std::filesystem::path png);     // the screen as the player sees it
    void call(std::function<void()> action);  // run test code at this point
    void quit();                              // the window's close button
    // With the default true, a script that has run out counts as a quit
    // request, so a run always ends.
    void setQuitWhenScriptEnds(bool on) { quitWhenScriptEnds_ = on; }
    void setWallClock(std::int64_t seconds) { wallClock_ = seconds; }
    // The wall clock reads `seconds` from the host's `nowMs` on.
    void setWallClockAt(std::int64_t seconds, std::uint64_t nowMs) {
        wallClock_ = seconds - static_cast<std::int64_t>(nowMs / 1000) + startSeconds_.value_or(0);
    }
    bool scriptDone() const { return steps_.empty(); }
    // The host's clock when the steps last ran (0 before they ever ran).
    std::uint64_t clockMs() const { return clockMs_; }

    // --- What was shown.
    const std::vector<std::uint8_t>& shownScreen() const { return shownScreen_; }
    const std::vector<std::uint8_t>& shownPalette() const { return shownPalette_; }
    std::uint64_t paletteChanges() const { return paletteChanges_; }
    std::uint64_t framesPresented() const { return shows_; }
    // Writes the last shown screen through its palette as an RGB PNG.
    bool writeScreenPng(const std::filesystem::path& png) const;

    // --- Played by a host or the machine, on the host's clock.
    // A frame was shown: kept for dumps and counted for frame waits.
    void frameShown(const Frame& frame, std::uint64_t nowMs);
    // Runs what is due and appends the events it made.
    void poll(PollReason reason, std::uint64_t nowMs, std::vector<HostEvent>& out);
    // The script closed the window.
    bool scriptQuit() const { return quit_; }
    // The script's clock line moved on by the host's clock since the game
    // first read it: a game that reads the clock at its start reads the
    // clock line however long the host took to get there.
    std::int64_t wallClockAt(std::uint64_t nowMs) {
        if (!startSeconds_) startSeconds_ = static_cast<std::int64_t>(nowMs / 1000);
        return wallClock_ + static_cast<std::int64_t>(nowMs / 1000) - *startSeconds_;
    }

private:
    struct Step {
        enum class Kind { move, moveAndPress, buttons, key, waitUntilMs, waitFrames, waitLooks, dump, call, quit };
        Kind kind = Kind::quit;
        std::int64_t a = 0, b = 0, c = 0;
        std::uint64_t deadlineMs = 0, framesBefore = 0;  // frame waits
        std::filesystem::path path;
        std::function<void()> action;
        bool armed = false;  // waits: target computed when the step is reached
        static Step of(Kind kind, std::int64_t a = 0, std::int64_t b = 0) {
            Step s;
            s.kind = kind;
            s.a = a;
            s.b = b;
            return s;
        }
    };
    void add(Step step) { steps_.push_back(std::move(step)); }
    // Runs every step that is due; returns when the front step must wait.
    void runDueSteps(std::uint64_t nowMs);
    void closeWindow();  // from now on the game sees only a quit

    void emit(HostEvent e) { events_.push_back(e); }

    std::deque<Step> steps_;
    std::vector<HostEvent> events_;  // made by steps, not yet polled
    int buttons_ = 0;                // the button word the script has set
    std::uint64_t clockMs_ = 0;
    std::int64_t wallClock_ = 1'700'000'000;
    std::optional<std::int64_t> startSeconds_;  // the host's clock at the game's first reading
    std::uint64_t looks_ = 0;      // the game's looks at its input so far
    bool pressesAsWritten_ = false;  // no hold-back after a move
    bool quit_ = false;
    bool quitWhenScriptEnds_ = true;
    bool moveUnseen_ = false;  // moved since the last mouse poll
    std::uint64_t movedAtMs_ = 0;
    std::vector<std::uint8_t> shownScreen_;
    std::vector<std::uint8_t> shownPalette_;
    std::uint64_t paletteChanges_ = 0;
    std::uint64_t shows_ = 0;
};

}  // namespace zavik
