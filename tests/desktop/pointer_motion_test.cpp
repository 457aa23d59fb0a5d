// The arrow without a mouse: a tap steps, a held direction speeds up to a
// top speed, a stick moves slower when pushed a little, and nothing drifts.
#include <gtest/gtest.h>

#include <cmath>

#include "host/desktop/pointer_motion.h"

namespace zavik {
namespace {

// The way gone along x from `fromMs` to `toMs`, advanced in 10 ms steps.
double travelled(PointerMotion& m, std::uint64_t fromMs, std::uint64_t toMs) {
    double total = 0.0;
    for (std::uint64_t t = fromMs + 10; t <= toMs; t += 10) {
        double dx = 0.0, dy = 0.0;
        m.advance(t, dx, dy);
        total += dx;
    }
    return total;
}

TEST(PointerMotion, ATapStepsAndAHeldKeySpeedsUpToTheTopSpeed) {
    PointerMotion m;
    double dx = 0.0, dy = 0.0;
    m.setKeys(1, 0, 1000, dx, dy);
    EXPECT_EQ(dx, PointerMotion::tapPixels);
    EXPECT_EQ(dy, 0.0);
    const double first = travelled(m, 1000, 1250);
    const double second = travelled(m, 1250, 1500);
    EXPECT_GT(second, 1.5 * first) << "held longer, faster";
    travelled(m, 1500, 3000);
    const double late = travelled(m, 3000, 4000);
    EXPECT_NEAR(late, PointerMotion::topSpeed, 1.0) << "no faster than the top speed";
    m.setKeys(0, 0, 4000, dx, dy);
    EXPECT_EQ(dx, 0.0) << "letting go is no step";
    EXPECT_FALSE(m.moving());
    EXPECT_EQ(travelled(m, 4000, 5000), 0.0);

    // A second direction steps only along itself; diagonals are no faster.
    m.setKeys(1, 0, 5000, dx, dy);
    m.setKeys(1, 1, 5000, dx, dy);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, PointerMotion::tapPixels);
    double x = 0.0, y = 0.0;
    m.advance(6000, x, y);
    PointerMotion straight;
    straight.setKeys(1, 0, 5000, dx, dy);
    double sx = 0.0, sy = 0.0;
    straight.advance(6000, sx, sy);
    EXPECT_NEAR(std::hypot(x, y), sx, 1e-9);
}

TEST(PointerMotion, AStickMovesByHowFarItIsPushedAndRestsInsideTheDeadZone) {
    PointerMotion full, half, resting;
    full.setStick(1.0, 0.0, 0);
    half.setStick(0.5, 0.0, 0);
    resting.setStick(0.15, -0.1, 0);
    EXPECT_FALSE(resting.moving());
    const double fullWay = travelled(full, 0, 1000), halfWay = travelled(half, 0, 1000);
    EXPECT_GT(halfWay, 0.0);
    EXPECT_LT(halfWay, fullWay / 3);
    EXPECT_EQ(travelled(resting, 0, 1000), 0.0);
    full.setStick(-1.0, 0.0, 1000);  // turned round without resting: keeps its speed
    EXPECT_LT(travelled(full, 1000, 1100), -20.0);
}

}  // namespace
}  // namespace zavik
