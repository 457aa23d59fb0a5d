/*
 * Emulates display pacing, the timer, the mouse driver and the keyboard buffer on top of a Host.
 * Game-facing calls flush pending display changes and pump host and script events through
 * handle(). handle() updates the pointer, buttons and key queue and reports each change to the
 * recorder. After the pump, the call checks for quit or Esc, both of which throw. pumpEvents
 * counts a look for every poll other than PollReason::other, and it redraws a moved arrow at most
 * every 8 ms unless the arrow was just shown or hidden. The mouse polls layer short-press and
 * press-after-move bookkeeping over the held buttons.
 */
#include "machine/machine.h"

#include <algorithm>

#include "machine/keymap.h"

namespace zavik {

namespace {
constexpr std::uint64_t redrawIntervalMs = 8;  // between two redraws for a moved arrow
constexpr std::uint64_t shortPressMs = 20;     // how long a quick click stays visible
// Longest sleep while only waiting: hosts wake at once on input, so this
// only bounds how often an idle program looks around.
constexpr std::uint32_t inputWaitMs = 50;
}  // namespace

Frame Machine::frame() const {
    Frame f;
    f.screen = screen_;
    f.palette = palette_;
    f.pointerVisible = pointerVisible_;
    f.pointerX = column_ / 2;
    f.pointerY = row_;
    return f;
}

void Machine::presentFrame() {
    checkInterrupts();
    const double now = static_cast<double>(ticksMs());
    // Resynchronising when more than four intervals behind avoids a burst of unpaced frames trying
    // to catch up.
    if (nextFrameMs_ < 0.0 || now - nextFrameMs_ > 4 * frameIntervalMs) {
        nextFrameMs_ = now;  // first frame, or we fell far behind: start afresh
    } else if (now < nextFrameMs_) {
        const bool changed = displayChanged_;
        displayChanged_ = false;  // the frame below shows it; do not show it twice
        delayMs(static_cast<std::uint32_t>(nextFrameMs_ - now + 0.5));
        displayChanged_ = changed;
    }
    // Advancing the slot rather than setting it from now keeps the average rate steady even when a
    // sleep overshoots.
    nextFrameMs_ += frameIntervalMs;
    displayChanged_ = true;
    flushDisplay();
}

void Machine::flushDisplay() {
    if (!displayChanged_ || screen_ == nullptr) return;
    displayChanged_ = false;
    ++framesPresented_;
    redrawWanted_ = false;
    arrowShownOrHidden_ = false;
    host_.show(frame());
    if (script_) script_->frameShown(frame(), host_.ticksMs());
}

void Machine::pumpEvents(PollReason reason) {
    events_.clear();
    host_.pollEvents(reason, events_);
    if (script_ && !host_.paused()) script_->poll(reason, host_.ticksMs(), events_);
    const std::uint64_t now = host_.ticksMs();
    // Saved before the events are handled, so a quit found after this pump is recorded at the look
    // count before this look.
    looksBeforePump_ = looksDone_;
    for (const HostEvent& e : events_) handle(e);
    // Delay pumps are not looks by the game, so they do not advance the count the recorder stamps
    // with.
    if (reason != PollReason::other) ++looksDone_;
    if (!redrawWanted_ || screen_ == nullptr) return;
    // Example: the arrow is refreshed at 100 ms and moves again at 104 ms; it waits for a pump at
    // 108 ms or later, while a show or hide refreshes at once.
    if (arrowShownOrHidden_ || !lastRefreshMs_ || now - *lastRefreshMs_ >= redrawIntervalMs) {
        redrawWanted_ = false;
        arrowShownOrHidden_ = false;
        lastRefreshMs_ = now;
        host_.refresh(frame());
    }
}

std::int64_t Machine::wallClockSeconds() {
    const std::int64_t seconds = script_ ? script_->wallClockAt(host_.ticksMs()) : host_.wallClockSeconds();
    if (recorder_) recorder_->clockRead(seconds);
    return seconds;
}

void Machine::handle(const HostEvent& e) {
    using Kind = HostEvent::Kind;
    // Snapshots taken before the event, so the recorder below writes only what this event changed.
    const int buttonsBefore = buttonsHeld_;
    const std::size_t keysBefore = keys_.size();
    const int xBefore = column_ / 2, yBefore = row_;
    switch (e.kind) {
        case Kind::pointerMoved:
        case Kind::pointerAt: {
            DriverPoint p{e.column, e.row};
            // pointerMoved carries an output point, mapped here through its letterbox; pointerAt
            // already carries driver cells.
            if (e.kind == Kind::pointerMoved) p = driverPosition(e.picture, e.x, e.y);
            const int column = std::clamp(p.column, 0, 639);
            const int row = std::clamp(p.row, 0, screenHeight - 1);
            // Redraws only when the screen pixel under the arrow changes: columns 10 and 11 share
            // pixel 5.
            if (pointerVisible_ && (column / 2 != column_ / 2 || row != row_)) redrawWanted_ = true;
            if (positionJustRead_ && (column != column_ || row != row_)) movedSinceRead_ = true;
            column_ = column;
            row_ = row;
            break;
        }
        case Kind::buttonDown:
            buttonsHeld_ |= e.button;
            unseenPresses_ |= e.button;
            if (movedSinceRead_) pressesAfterMove_ |= e.button;
            break;
        case Kind::buttonUp:
            buttonsHeld_ &= ~e.button;
            // Let go before any poll saw it: still reported for a moment.
            shortPressButtons_ |= unseenPresses_ & e.button;
            break;
        case Kind::allButtonsUp: buttonsHeld_ = 0; break;
        case Kind::text:
            if (const int code = dosCodeOfCharacter(e.character); code != 0) keys_.push_back(code);
            break;
        case Kind::key:
            for (int code : dosCodesOfKey(e.key)) keys_.push_back(code);
            break;
        case Kind::dosKey: keys_.push_back(e.code & 0xFF); break;
    }
    // Only the codes this event added are searched; 27 is Esc.
    if (escapeSkips_ && std::find(keys_.begin() + static_cast<std::ptrdiff_t>(keysBefore), keys_.end(), 27) != keys_.end())
        escapeTyped_ = true;
    if (!recorder_) return;
    // Stamped with the looks before it: the game sees it at its next look.
    if (column_ / 2 != xBefore || row_ != yBefore) recorder_->moved(looksDone_, column_ / 2, row_);
    if (buttonsHeld_ != buttonsBefore) recorder_->buttons(looksDone_, buttonsHeld_);
    for (std::size_t i = keysBefore; i < keys_.size(); ++i) recorder_->key(looksDone_, keys_[i]);
}

void Machine::delayMs(std::uint32_t ms) {
    flushDisplay();
    pumpEvents(PollReason::other);
    checkInterrupts();
    const std::uint64_t end = host_.ticksMs() + ms;
    for (std::uint64_t now = host_.ticksMs(); now < end; now = host_.ticksMs()) {
        host_.sleepMs(static_cast<std::uint32_t>(end - now));
        pumpEvents(PollReason::other);
        // Past the deadline no check is made, so a quit or Esc from the last pump surfaces at the
        // next call.
        if (host_.ticksMs() < end) checkInterrupts();
    }
}

void Machine::resetMouse() {
    pointerVisible_ = false;
    column_ = 320;
    row_ = 100;
    shortPressButtons_ = 0;
    shortPressSeenMs_ = 0;
    positionJustRead_ = movedSinceRead_ = false;
    pressesAfterMove_ = 0;
    redrawWanted_ = true;
    arrowShownOrHidden_ = true;
}

void Machine::setPointerVisible(bool visible) {
    // Counts every request, including ones that change nothing.
    ++pointerRequests_;
    if (pointerVisible_ == visible) return;
    pointerVisible_ = visible;
    redrawWanted_ = true;
    arrowShownOrHidden_ = true;
}

void Machine::pollDriver() {
    flushDisplay();
    pumpEvents(PollReason::mouseDriver);
    checkInterrupts();
}

MouseReport Machine::pollPosition() {
    pollDriver();
    // Whatever went down with the move is now taken at its position.
    positionJustRead_ = true;
    movedSinceRead_ = false;
    pressesAfterMove_ = 0;
    return MouseReport{column_, row_, buttonsHeld_ | shortPressButtons_};
}

MouseReport Machine::pollMouse() {
    pollDriver();
    const int kept = pressesAfterMove_;  // the game has not read their position yet
    positionJustRead_ = movedSinceRead_ = false;
    pressesAfterMove_ = 0;
    const std::uint64_t now = host_.ticksMs();
    // A reported short press lasts 20 ms from the first poll that reported it; e.g. if it was
    // first seen at 500 ms, a poll at 520 ms or later clears it.
    if (shortPressButtons_ != 0 && shortPressSeenMs_ != 0 && now - shortPressSeenMs_ >= shortPressMs) {
        shortPressButtons_ = 0;
        shortPressSeenMs_ = 0;
    }
    if ((shortPressButtons_ & ~kept) != 0 && shortPressSeenMs_ == 0)
        shortPressSeenMs_ = std::max<std::uint64_t>(now, 1);
    unseenPresses_ &= kept;  // a kept press let go before the next look is still a click
    return MouseReport{column_, row_, (buttonsHeld_ | shortPressButtons_) & ~kept};
}

std::uint32_t Machine::idleWaitMs() const {
    // A moved arrow still to be drawn is drawn on time.
    return redrawWanted_ ? static_cast<std::uint32_t>(redrawIntervalMs) : inputWaitMs;
}

void Machine::waitForInput() {
    host_.waitForInput(idleWaitMs());
}

int Machine::readKey() {
    flushDisplay();
    pumpEvents(PollReason::keyStatus);
    checkInterrupts();
    // Blocks until a key arrives; each wait is bounded by idleWaitMs, so a pending arrow redraw
    // still happens while waiting.
    while (keys_.empty()) {
        host_.waitForInput(idleWaitMs());
        pumpEvents(PollReason::keyRead);
        checkInterrupts();
    }
    const int code = keys_.front();
    keys_.pop_front();
    return code;
}

bool Machine::keyWaiting() {
    flushDisplay();
    pumpEvents(PollReason::keyStatus);
    checkInterrupts();
    return !keys_.empty();
}

}  // namespace zavik
