#pragma once
// A back end whose presentation costs nothing and whose clock moves only by
// waits: what the benchmarks measure is the game's own drawing.
#include <cstdint>

#include "platform/platform.h"

namespace zavik::bench {

class NullPlatform : public Platform {
public:
    void delayMs(std::uint32_t ms) override { clockMs_ += ms; }
    std::uint64_t ticksMs() override { return clockMs_; }
    std::int64_t wallClockSeconds() override { return 0; }
    void resetMouse() override {}
    void setPointerVisible(bool) override {}
    MouseReport pollMouse() override { return mouse; }
    int readKey() override { return 13; }
    bool keyWaiting() override { return false; }
    bool quitRequested() override { return false; }

    MouseReport mouse;  // what every poll reports

protected:
    void show(const std::uint8_t*, const std::uint8_t*) override {}

private:
    std::uint64_t clockMs_ = 0;
};

}  // namespace zavik::bench
