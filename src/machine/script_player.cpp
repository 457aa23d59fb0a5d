/*
 * Plays queued script steps as host input. Each public call appends a Step to a deque.
 * runDueSteps, called from poll and frameShown with the host's clock, runs steps from the front
 * until one must wait, turning moves, buttons and keys into HostEvents that stay in events_ until
 * the next poll hands them out. Waits are armed when first reached, against the clock, the count
 * of shown frames or the count of the game's looks at its input. frameShown keeps the last screen
 * and palette for dumps, and poll counts looks and releases presses held back after a move.
 */
#include "machine/script_player.h"

#include <algorithm>
#include <iostream>

#include "machine/png_writer.h"

namespace zavik {

namespace {
// After this many ms a press goes through even if the game has not polled the mouse since the
// move.
constexpr std::uint64_t pressAfterMoveLimitMs = 50;

// How long a wait for N frames may last on the game clock: N frames at
// 70 Hz and one more, so that a screen animated at full speed always ends
// such a wait by its frames, rounded up to whole milliseconds.
std::uint64_t frameWaitLimitMs(std::int64_t frames) {
    // Example: 10 frames give (11*1000+69)/70 = 158 ms, which is 11000/70 rounded up; zero or
    // negative frames give no time.
    return frames <= 0 ? 0 : ((static_cast<std::uint64_t>(frames) + 1) * 1000 + 69) / 70;
}
}  // namespace

// Screen and palette start as zeros, so a dump before any shown frame writes those zeros.
ScriptPlayer::ScriptPlayer() : shownScreen_(screenBytes, 0), shownPalette_(paletteBytes, 0) {}

// The driver counts columns twice as fine as screen pixels: x 160 becomes column 320.
void ScriptPlayer::moveTo(int x, int y) { moveToDriver(x * 2, y); }
void ScriptPlayer::moveToDriver(int column, int row) { add(Step::of(Step::Kind::move, column, row)); }
void ScriptPlayer::press(int buttons) { add(Step::of(Step::Kind::buttons, buttons)); }
void ScriptPlayer::release() { add(Step::of(Step::Kind::buttons, 0)); }
// Only the low byte of the code is kept.
void ScriptPlayer::key(int code) { add(Step::of(Step::Kind::key, code & 0xFF)); }
void ScriptPlayer::extendedKey(int scanCode) {
    // An extended key is two key steps: 0, then the scan code.
    key(0);
    key(scanCode);
}
void ScriptPlayer::type(std::string_view text) {
    for (unsigned char c : text) key(c);
}
void ScriptPlayer::waitMs(std::uint32_t ms) { add(Step::of(Step::Kind::waitUntilMs, ms)); }
void ScriptPlayer::waitFrames(int frames) { add(Step::of(Step::Kind::waitFrames, frames)); }
void ScriptPlayer::waitLooks(std::uint64_t looks) {
    // The flag is read when presses run, not when they are queued, so one look wait anywhere lifts
    // the hold-back for every press in the script.
    pressesAsWritten_ = true;
    add(Step::of(Step::Kind::waitLooks, static_cast<std::int64_t>(looks)));
}
void ScriptPlayer::click(int x, int y, int buttons) {
    // The move and the press are separate steps, so the press is held back until the game has seen
    // the move.
    moveTo(x, y);
    press(buttons);
    waitMs(40);
    release();
    waitMs(40);
}
void ScriptPlayer::tap(int x, int y, int buttons) {
    // One step carries both the move and the press, which skips the hold-back. Step::of takes only
    // two values, so the buttons go into c.
    Step s = Step::of(Step::Kind::moveAndPress, x * 2, y);
    s.c = buttons;
    add(std::move(s));
    waitMs(40);
    release();
    waitMs(40);
}
void ScriptPlayer::dump(std::filesystem::path png) {
    Step s = Step::of(Step::Kind::dump);
    s.path = std::move(png);
    add(std::move(s));
}
void ScriptPlayer::call(std::function<void()> action) {
    Step s = Step::of(Step::Kind::call);
    s.action = std::move(action);
    add(std::move(s));
}
void ScriptPlayer::quit() { add(Step::of(Step::Kind::quit)); }

void ScriptPlayer::runDueSteps(std::uint64_t nowMs) {
    // Set first so that call steps, such as a later clock line, read the clock of this run.
    clockMs_ = nowMs;
    while (!quit_ && !steps_.empty()) {
        Step& s = steps_.front();
        switch (s.kind) {
            case Step::Kind::move: {
                HostEvent e;
                e.kind = HostEvent::Kind::pointerAt;
                e.column = static_cast<int>(s.a);
                e.row = static_cast<int>(s.b);
                emit(e);
                // Marks the move as unread, so the next press can wait for a mouse poll.
                moveUnseen_ = true;
                movedAtMs_ = nowMs;
                break;
            }
            case Step::Kind::moveAndPress: {
                HostEvent e;
                e.kind = HostEvent::Kind::pointerAt;
                e.column = static_cast<int>(s.a);
                e.row = static_cast<int>(s.b);
                emit(e);
                // Presses only the buttons not already down and releases none.
                for (int bit : {1, 2, 4}) {
                    if (!(s.c & bit) || (buttons_ & bit)) continue;
                    HostEvent down;
                    down.kind = HostEvent::Kind::buttonDown;
                    down.button = bit;
                    emit(down);
                }
                buttons_ |= static_cast<int>(s.c);
                break;
            }
            // Only presses are held back, and for at most 50 ms after the move. A move at 1000 ms
            // and a press run at 1020 ms without a mouse poll wait, leaving the step at the front.
            case Step::Kind::buttons: {
                // The game reads the position, then the buttons: a press that came
                // in between would be taken at the old position.
                if (s.a != 0 && !pressesAsWritten_ && moveUnseen_ && nowMs < movedAtMs_ + pressAfterMoveLimitMs)
                    return;
                // The button word as presses and releases of single buttons.
                const int word = static_cast<int>(s.a);
                // Only bits that change make events: going from 1 to 3 sends only button 2 down,
                // and 0 releases every held button.
                for (int bit : {1, 2, 4}) {
                    if ((word & bit) == (buttons_ & bit)) continue;
                    HostEvent e;
                    e.kind = (word & bit) ? HostEvent::Kind::buttonDown : HostEvent::Kind::buttonUp;
                    e.button = bit;
                    emit(e);
                }
                buttons_ = word;
                break;
            }
            case Step::Kind::key: {
                HostEvent e;
                e.kind = HostEvent::Kind::dosKey;
                e.code = static_cast<int>(s.a);
                emit(e);
                break;
            }
            case Step::Kind::waitUntilMs:
                // The target is taken when the step is first reached, so the wait counts from
                // there, not from when it was queued.
                if (!s.armed) { s.armed = true; s.b = static_cast<std::int64_t>(nowMs) + s.a; }
                if (static_cast<std::int64_t>(nowMs) < s.b) return;
                break;
            case Step::Kind::waitFrames:
                // b holds the frame target, framesBefore the frame count at arming and deadlineMs
                // the time bound.
                if (!s.armed) {
                    s.armed = true;
                    s.b = static_cast<std::int64_t>(shows_) + s.a;
                    s.framesBefore = shows_;
                    s.deadlineMs = nowMs + frameWaitLimitMs(s.a);
                }
                if (static_cast<std::int64_t>(shows_) >= s.b) break;
                // Past the deadline the wait ends anyway, with a warning only if not a single
                // frame was shown.
                if (nowMs < s.deadlineMs) return;
                if (shows_ == s.framesBefore)
                    std::cerr << "zavik: script: wait " << s.a << " frames: no frame was shown in "
                              << frameWaitLimitMs(s.a) << " ms of game time; going on\n";
                break;
            case Step::Kind::waitLooks:
                // There is no time bound: the step waits for the game's looks however long they
                // take.
                if (!s.armed) { s.armed = true; s.b = static_cast<std::int64_t>(looks_) + s.a; }
                if (static_cast<std::int64_t>(looks_) < s.b) return;
                break;
            // The write result is ignored; the last frame given to frameShown is what gets
            // written.
            case Step::Kind::dump: writeScreenPng(s.path); break;
            case Step::Kind::call: {
                // The action is moved out and its step popped before it runs, and continue skips
                // the pop at the end of the loop.
                auto action = std::move(s.action);
                steps_.pop_front();
                action();
                continue;
            }
            case Step::Kind::quit:  // the window is closed: nothing after it happens
                // Returns before the end-of-script check; the quit_ flag stops any steps left
                // behind.
                steps_.pop_front();
                closeWindow();
                return;
        }
        steps_.pop_front();
    }
    // With the flag on, an empty queue closes the window on every run.
    if (steps_.empty() && quitWhenScriptEnds_) closeWindow();
}

void ScriptPlayer::closeWindow() { quit_ = true; }

void ScriptPlayer::poll(PollReason reason, std::uint64_t nowMs, std::vector<HostEvent>& out) {
    runDueSteps(nowMs);
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
    // The position handed over now is read by this poll.
    if (reason == PollReason::mouseDriver) moveUnseen_ = false;
    // Looks are counted after the steps ran, so a look wait armed in this poll counts this poll as
    // one of its looks.
    if (reason != PollReason::other) ++looks_;
}

// Reads screenBytes from frame.screen and paletteBytes from frame.palette. The palette is copied
// and counted only when it differs. Steps run after the copy, so a dump due now writes this frame.
void ScriptPlayer::frameShown(const Frame& frame, std::uint64_t nowMs) {
    const std::uint8_t* screen = frame.screen;
    const std::uint8_t* palette = frame.palette;
    ++shows_;
    if (!std::equal(shownPalette_.begin(), shownPalette_.end(), palette)) {
        ++paletteChanges_;
        std::copy(palette, palette + paletteBytes, shownPalette_.begin());
    }
    std::copy(screen, screen + screenBytes, shownScreen_.begin());
    runDueSteps(nowMs);
}

bool ScriptPlayer::writeScreenPng(const std::filesystem::path& png) const {
    // Returns false in the build whose writer writes nothing.
    return writeIndexedPng(png, screenWidth, screenHeight, shownScreen_, shownPalette_);
}

}  // namespace zavik
