#pragma once
// A host whose presentation costs nothing and whose clock moves only by
// waits, and a store that keeps nothing: what the benchmarks measure is the
// game's own drawing.
#include <cstdint>

#include "machine/host.h"
#include "machine/storage.h"

namespace zavik::bench {

class NullHost : public Host {
public:
    void show(const Frame&) override {}
    void pollEvents(PollReason, std::vector<HostEvent>& out) override {
        if (mouseSent_) return;
        mouseSent_ = true;
        HostEvent e;
        e.kind = HostEvent::Kind::pointerAt;
        e.column = mouseColumn;
        e.row = mouseRow;
        out.push_back(e);
    }
    std::uint64_t ticksMs() override { return clockMs_; }
    std::int64_t wallClockSeconds() override { return 0; }
    void sleepMs(std::uint32_t ms) override { clockMs_ += ms; }
    void waitForInput(std::uint32_t) override {}
    bool quitRequested() const override { return false; }

    // Where the pointer stands, in the mouse driver's units; no button is down.
    int mouseColumn = 320, mouseRow = 100;

private:
    std::uint64_t clockMs_ = 0;
    bool mouseSent_ = false;
};

class NullStorage : public Storage {
public:
    StoredFile load(std::size_t) override { return {}; }
    bool save(std::span<const std::uint8_t>) override { return true; }
};

}  // namespace zavik::bench
