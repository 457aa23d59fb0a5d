#pragma once
// The arrow moved by the arrow keys or a game controller instead of a mouse.
// The speed grows while a direction is held: a tap moves a couple of pixels,
// a held key crosses the screen in about a second and a half. A stick moves
// slower when pushed only a little.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zavik {

class PointerMotion {
public:
    static constexpr double tapPixels = 2.0;      // a fresh press moves at once by this much
    static constexpr double startSpeed = 40.0;    // pixels a second
    static constexpr double acceleration = 400.0; // pixels a second, per second held
    static constexpr double topSpeed = 320.0;
    static constexpr double deadZone = 0.2;       // of a stick's reach

    // Directions held on keys or a pad: -1, 0 or 1 on each axis. A new
    // direction steps at once by `tapPixels` (returned in dx, dy).
    void setKeys(int x, int y, std::uint64_t nowMs, double& dx, double& dy) {
        dx = dy = 0.0;
        if ((x != 0 && x != keyX_) || (y != 0 && y != keyY_)) {
            dx = (x != keyX_ ? x : 0) * tapPixels;
            dy = (y != keyY_ ? y : 0) * tapPixels;
        }
        keyX_ = x;
        keyY_ = y;
        restart(nowMs);
    }
    // A stick's deflection, -1..1 on each axis.
    void setStick(double x, double y, std::uint64_t nowMs) {
        const double length = std::hypot(x, y);
        const double wasMoving = stickX_ != 0.0 || stickY_ != 0.0;
        if (length <= deadZone) {
            stickX_ = stickY_ = 0.0;
        } else {
            // Past the dead zone the push counts from nothing up to full.
            const double push = std::min(1.0, (length - deadZone) / (1.0 - deadZone));
            stickX_ = x / length * push * push;
            stickY_ = y / length * push * push;
        }
        if (!wasMoving) restart(nowMs);
    }
    bool moving() const { return keyX_ != 0 || keyY_ != 0 || stickX_ != 0.0 || stickY_ != 0.0; }

    // The way gone since the last call, in screen pixels.
    void advance(std::uint64_t nowMs, double& dx, double& dy) {
        dx = dy = 0.0;
        if (!moving() || nowMs <= lastMs_) {
            lastMs_ = std::max(lastMs_, nowMs);
            return;
        }
        // The distance of the speed ramp between the two moments.
        auto way = [&](double t) {
            const double rampEnd = (topSpeed - startSpeed) / acceleration;
            if (t <= rampEnd) return startSpeed * t + acceleration * t * t / 2;
            return startSpeed * rampEnd + acceleration * rampEnd * rampEnd / 2 + topSpeed * (t - rampEnd);
        };
        const double from = static_cast<double>(lastMs_ - heldSinceMs_) / 1000.0;
        const double to = static_cast<double>(nowMs - heldSinceMs_) / 1000.0;
        const double distance = way(to) - way(from);
        lastMs_ = nowMs;
        double x = keyX_ + stickX_, y = keyY_ + stickY_;
        const double length = std::hypot(x, y);
        if (length > 1.0) x /= length, y /= length;
        dx = x * distance;
        dy = y * distance;
    }

private:
    void restart(std::uint64_t nowMs) {
        heldSinceMs_ = nowMs;
        lastMs_ = nowMs;
    }

    int keyX_ = 0, keyY_ = 0;
    double stickX_ = 0.0, stickY_ = 0.0;
    std::uint64_t heldSinceMs_ = 0, lastMs_ = 0;
};

}  // namespace zavik
