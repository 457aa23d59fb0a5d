/*
 * Checks three wipes that paint the screen toward a goal, either solid colour 7 or page 5, in 100
 * presented steps. The platform fake records every presented screen and the tick clock. Selected
 * steps are compared with each case's paintedAfter predicate, and pixels not yet painted must
 * still hold oldColour.
 */
#include <gtest/gtest.h>

#include "gfx/transitions.h"
#include "gfx_support.h"

namespace zavik::testing {
namespace {

// Page 5 has this colour replaced by 1 before each run, so an unpainted pixel can never match a
// painted one by chance.
constexpr std::uint8_t oldColour = 0xEE;

struct WipeCase {
    const char* name;
    void (*wipe)(Video&, std::uint8_t ms);
    // Whether (x, y) has been painted after step k.
    bool (*paintedAfter)(int x, int y, int k);
    bool colour;  // paints colour 7 instead of page 5
};

// At step k, the ring k pixels in from every edge is painted. At k = 99, x <= 99 or x >= 220
// covers every column, so the whole screen is done.
bool closedIn(int x, int y, int k) { return x <= k || x >= 319 - k || y <= k || y >= 199 - k; }

const WipeCase wipes[] = {
    {"closeInColour", [](Video& v, std::uint8_t ms) { closeInColour(v, 7, ms); }, closedIn, true},
    {"closeInPage", closeInPage, closedIn, false},
    {"openOutPage", openOutPage,
     [](int x, int y, int t) {
         const int k = 99 - t;  // bands grow out from columns 99 and 220 and rows 99 and 100
         const bool columns = (x >= k && x <= 99) || (x >= 220 && x <= 319 - k);
         // Row 99 - s (and 100 + s) was drawn at step s from x = s + 1 to 318 - s.
         const int s = y <= 99 ? 99 - y : y - 100;
         // Row bands also shrink by one pixel at each end per step, so row 99 spans x 1..318 at
         // step 0.
         const bool rows = s <= t && x >= s + 1 && x <= 318 - s;
         return columns || rows;
     },
     false},
};

TEST(Wipes, EveryStepPaintsItsBandAndTheEndIsThePicture) {
    for (const auto& c : wipes) {
        // With ms = 0 all 100 screens are still presented and no time passes, so only the end
        // picture and the frame count are checked.
        for (std::uint8_t ms : {std::uint8_t{5}, std::uint8_t{0}}) {
            VideoRig r;
            r.page(5) = patternPage(4);
            std::replace(r.page(5).begin(), r.page(5).end(), oldColour, std::uint8_t{1});
            const Page goal = c.colour ? solidPage(7) : r.page(5);
            r.video.screen.fill(oldColour);
            const auto clock = r.platform.ticksMs();
            c.wipe(r.video, ms);

            EXPECT_EQ(r.video.screen, goal) << c.name;
            ASSERT_EQ(r.platform.screens.size(), 100u) << c.name << " ms " << int(ms);
            // Each of the 100 steps waits ms milliseconds.
            EXPECT_EQ(r.platform.ticksMs() - clock, 100u * ms) << c.name;
            if (ms == 0) continue;
            for (int k : {0, 1, 50, 98, 99}) {
                const Page& s = r.platform.screens[k];
                for (int y = 0; y < screenHeight; ++y)
                    for (int x = 0; x < screenWidth; ++x)
                        ASSERT_EQ(at(s, x, y), c.paintedAfter(x, y, k) ? at(goal, x, y) : oldColour)
                            << c.name << " step " << k << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace zavik::testing
