#pragma once
// The headless host: no window, a virtual clock that advances by every wait
// instead of sleeping, a script as its only input and screen dumps. Same
// script, same screens.
#include <cstdint>
#include <utility>
#include <vector>

#include "machine/host.h"
#include "machine/script_player.h"

namespace zavik {

// The script steps (moveTo, click, dump, ...) and what was shown are the
// player's; this adds the clock they run on.
class HeadlessHost : public Host, public ScriptPlayer {
public:
    HeadlessHost() = default;
    // Plays a script loaded before.
    explicit HeadlessHost(ScriptPlayer&& script) : ScriptPlayer(std::move(script)) {}

    void setClockMs(std::uint64_t ms) { clockMs_ = ms; }

    // --- Host.
    void show(const Frame& frame) override { frameShown(frame, clockMs_); }
    void refresh(const Frame&) override {}  // the arrow is not part of a dump
    void pollEvents(PollReason reason, std::vector<HostEvent>& out) override;
    std::uint64_t ticksMs() override { return clockMs_; }
    std::int64_t wallClockSeconds() override { return wallClockAt(clockMs_); }
    void sleepMs(std::uint32_t ms) override { clockMs_ += ms; }
    void waitForInput(std::uint32_t) override {}  // time moves by the polls
    bool quitRequested() const override { return scriptQuit(); }

private:
    std::uint64_t clockMs_ = 0;
};

}  // namespace zavik
