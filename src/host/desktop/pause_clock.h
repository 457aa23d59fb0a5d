#pragma once
// The game's clock with the pauses taken out: while paused it stands still,
// and afterwards it goes on from the moment it stopped.
#include <cstdint>

namespace zavik {

class PauseClock {
public:
    // The game's time for a reading of the real clock.
    std::uint64_t gameMs(std::uint64_t realMs) const {
        return (paused_ ? pausedAtMs_ : realMs) - pausedTotalMs_;
    }
    bool paused() const { return paused_; }
    void pause(std::uint64_t realMs) {
        if (paused_) return;
        paused_ = true;
        pausedAtMs_ = realMs;
    }
    void resume(std::uint64_t realMs) {
        if (!paused_) return;
        paused_ = false;
        if (realMs > pausedAtMs_) pausedTotalMs_ += realMs - pausedAtMs_;
    }

private:
    bool paused_ = false;
    std::uint64_t pausedAtMs_ = 0;
    std::uint64_t pausedTotalMs_ = 0;
};

}  // namespace zavik
