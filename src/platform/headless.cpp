/*
 * Replays a test script against the game in place of a real machine. Script calls such as click,
 * type, waitFrames and dump only queue Step records in steps_. runDueSteps works through that
 * queue from the front whenever the game waits, polls, reads a key or shows a frame, and it stops
 * at a step that is not yet due. Time is a game clock, clockMs_, that moves only when delayMs,
 * pollMouse or readKey advance it. show keeps a copy of the last screen and palette and counts
 * frames, so frame waits and PNG dumps use what the game really displayed.
 */
#include "platform/headless.h"

#include <algorithm>
#include <iostream>

#include "platform/png_writer.h"

namespace zavik {

namespace {
// A button press queued after a move is held back until the game has polled the new position, or
// until this many ms of game clock have passed since the move.
constexpr std::uint64_t pressAfterMoveLimitMs = 50;

// How long a wait for N frames may last on the game clock: N frames at
// 70 Hz and one more, so that a screen animated at full speed always ends
// such a wait by its frames, rounded up to whole milliseconds.
std::uint64_t frameWaitLimitMs(std::int64_t frames) {
    // Example: 7 frames give (8 * 1000 + 69) / 70 = 115 ms, since 8 frames take about 114.3 ms.
    // Zero or negative counts give no time limit.
    return frames <= 0 ? 0 : ((static_cast<std::uint64_t>(frames) + 1) * 1000 + 69) / 70;
}
}  // namespace

// Both copies start all zero, so the first show with any non-zero colour register counts as a
// palette change.
HeadlessPlatform::HeadlessPlatform() : shownScreen_(screenBytes, 0), shownPalette_(paletteBytes, 0) {}

// The driver's x covers 0..639 in mode 13h, twice the screen column, so screen pixel 100 becomes
// driver column 200.
void HeadlessPlatform::moveTo(int x, int y) { moveToDriver(x * 2, y); }
void HeadlessPlatform::moveToDriver(int column, int row) { add(Step::of(Step::Kind::move, column, row)); }
void HeadlessPlatform::press(int buttons) { add(Step::of(Step::Kind::buttons, buttons)); }
void HeadlessPlatform::release() { add(Step::of(Step::Kind::buttons, 0)); }
void HeadlessPlatform::key(int code) { add(Step::of(Step::Kind::key, code & 0xFF)); }
// The game receives an extended key as two readKey results: 0 first, then the scan code.
void HeadlessPlatform::extendedKey(int scanCode) {
    key(0);
    key(scanCode);
}
void HeadlessPlatform::type(std::string_view text) {
    // Each byte becomes one key code, so a multi-byte UTF-8 character arrives as its separate
    // bytes.
    for (unsigned char c : text) key(c);
}
// The wait is measured from the moment the step reaches the front of the queue, not from when the
// script queued it.
void HeadlessPlatform::waitMs(std::uint32_t ms) { add(Step::of(Step::Kind::waitUntilMs, ms)); }
void HeadlessPlatform::waitFrames(int frames) { add(Step::of(Step::Kind::waitFrames, frames)); }
void HeadlessPlatform::click(int x, int y, int buttons) {
    moveTo(x, y);
    press(buttons);
    // Holding and then releasing for 40 ms of game clock lets the game's polls see the pressed
    // state and then the released state.
    waitMs(40);
    release();
    waitMs(40);
}
void HeadlessPlatform::dump(std::filesystem::path png) {
    Step s = Step::of(Step::Kind::dump);
    s.path = std::move(png);
    add(std::move(s));
}
void HeadlessPlatform::call(std::function<void()> action) {
    Step s = Step::of(Step::Kind::call);
    s.action = std::move(action);
    add(std::move(s));
}
void HeadlessPlatform::quit() { add(Step::of(Step::Kind::quit)); }

// Finished steps are popped. A step that is not yet due makes the function return with that step
// still at the front, and it is checked again on the next call.
void HeadlessPlatform::runDueSteps() {
    while (!steps_.empty()) {
        Step& s = steps_.front();
        switch (s.kind) {
            case Step::Kind::move:
                mouse_.x = static_cast<int>(s.a);
                mouse_.y = static_cast<int>(s.b);
                // pollMouse clears moveUnseen_ once the game has read this position.
                moveUnseen_ = true;
                movedAtMs_ = clockMs_;
                break;
            case Step::Kind::buttons:
                // The game reads the position, then the buttons: a press that came
                // in between would be taken at the old position.
                if (s.a != 0 && moveUnseen_ && clockMs_ < movedAtMs_ + pressAfterMoveLimitMs) return;
                mouse_.buttons = static_cast<int>(s.a);
                break;
            case Step::Kind::key: keys_.push_back(static_cast<int>(s.a)); break;
            case Step::Kind::waitUntilMs:
                // Arming happens only once: the target time is stored in b and compared on every
                // later call.
                if (!s.armed) { s.armed = true; s.b = static_cast<std::int64_t>(clockMs_) + s.a; }
                if (static_cast<std::int64_t>(clockMs_) < s.b) return;
                break;
            case Step::Kind::waitFrames:
                if (!s.armed) {
                    s.armed = true;
                    // b holds the target show count. The deadline ends the wait by game time when
                    // the screen stops changing.
                    s.b = static_cast<std::int64_t>(shows_) + s.a;
                    s.framesBefore = shows_;
                    s.deadlineMs = clockMs_ + frameWaitLimitMs(s.a);
                }
                if (static_cast<std::int64_t>(shows_) >= s.b) break;
                if (clockMs_ < s.deadlineMs) return;
                // A warning is printed only when no frame at all was shown. A partly reached count
                // ends the wait silently.
                if (shows_ == s.framesBefore)
                    std::cerr << "zavik: script: wait " << s.a << " frames: no frame was shown in "
                              << frameWaitLimitMs(s.a) << " ms of game time; going on\n";
                break;
            case Step::Kind::dump: writeScreenPng(s.path); break;
            case Step::Kind::call: {
                // The action is moved out and its step popped before it runs, so the step is
                // already gone if the action queues steps or polls again. continue skips the pop
                // at the end of the loop.
                auto action = std::move(s.action);
                steps_.pop_front();
                action();
                continue;
            }
            case Step::Kind::quit:  // the window is closed: nothing after it happens
                quit_ = true;
                steps_.pop_front();
                return;
        }
        steps_.pop_front();
    }
    // Only reached when the queue is empty, not after a waiting step returns.
    if (quitWhenScriptEnds_) quit_ = true;
}

// Steps run both before and after the clock moves, so waits that end within this delay take effect
// in the same call.
void HeadlessPlatform::delayMs(std::uint32_t ms) {
    flushDisplay();
    runDueSteps();
    checkQuit();
    // The clock jumps by the whole delay: a 40 ms wait armed at 0 inside a 100 ms delay ends at
    // 100.
    clockMs_ += ms;
    runDueSteps();
}

void HeadlessPlatform::resetMouse() {
    // The count of resets is kept so a test can read it. The position is the driver's reset
    // position, the same one the SDL back end reports before any mouse event.
    ++mouseResets_;
    pointerVisible_ = false;
    mouse_.x = 320;
    mouse_.y = 100;
}

void HeadlessPlatform::setPointerVisible(bool visible) { pointerVisible_ = visible; }

MouseReport HeadlessPlatform::pollMouse() {
    flushDisplay();
    // Time passes between two polls, as it did on the real machine.
    clockMs_ += 1;
    runDueSteps();
    checkQuit();
    MouseReport r = mouse_;
    moveUnseen_ = false;
    // Clamping gives the driver's ranges, so a script may move beyond the screen.
    r.x = std::clamp(r.x, 0, 639);
    r.y = std::clamp(r.y, 0, 199);
    return r;
}

int HeadlessPlatform::readKey() {
    flushDisplay();
    for (;;) {
        runDueSteps();
        checkQuit();
        if (!keys_.empty()) {
            const int code = keys_.front();
            keys_.pop_front();
            return code;
        }
        clockMs_ += 1;  // waiting for a key: let scripted waits run out
    }
}

bool HeadlessPlatform::keyWaiting() {
    flushDisplay();
    runDueSteps();
    checkQuit();
    return !keys_.empty();
}

void HeadlessPlatform::show(const std::uint8_t* screen, const std::uint8_t* palette) {
    ++shows_;
    // Each change of the colour registers is counted. The copy is made only when something
    // differs.
    if (!std::equal(shownPalette_.begin(), shownPalette_.end(), palette)) {
        ++paletteChanges_;
        std::copy(palette, palette + paletteBytes, shownPalette_.begin());
    }
    std::copy(screen, screen + screenBytes, shownScreen_.begin());
    // Steps run after each frame, so a frame wait can end on it.
    runDueSteps();
}

bool HeadlessPlatform::writeScreenPng(const std::filesystem::path& png) const {
    return writeIndexedPng(png, screenWidth, screenHeight, shownScreen_, shownPalette_);
}

}  // namespace zavik
