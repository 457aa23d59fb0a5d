/*
 * Checks the palette and screen transitions against a RecordingPlatform that keeps every palette
 * and screen it is shown, together with the headless clock. Each test builds a fresh VideoRig,
 * prepares pages and the palette, runs one effect, then compares each recorded frame and the
 * elapsed milliseconds with what the effect must produce step by step. The fade, the two row
 * reveals and the dissolve are covered, including what they leave in the registers, currentPalette
 * and the screen afterwards.
 */
#include <gtest/gtest.h>

#include "gfx/palette_effects.h"
#include "gfx_support.h"

namespace zavik::testing {
namespace {

TEST(FadeToBlack, OneUnitPerStepAsManyStepsAsTheBrightestComponent) {
    struct Case { int brightest; std::uint8_t ms; };
    for (const Case c : {Case{63, 5}, Case{1, 3}, Case{20, 8}, Case{0, 10}}) {
        VideoRig r;
        // Each byte is i modulo brightest+1, so the brightest component is exactly c.brightest;
        // with 0 every byte is 0 and the fade sends nothing.
        for (int i = 0; i < paletteBytes; ++i) r.video.currentPalette[i] = static_cast<std::uint8_t>(i % (c.brightest + 1));
        const Palette picture = r.video.currentPalette;
        const auto clock = r.platform.ticksMs();
        fadeToBlack(r.video, c.ms);
        const auto& sent = r.platform.palettes;
        ASSERT_EQ(sent.size(), std::size_t(c.brightest)) << c.brightest;
        // One palette and one delay per unit of brightness: brightest 20 at 8 ms gives 20 palettes
        // and 160 ms.
        EXPECT_EQ(r.platform.ticksMs() - clock, std::uint64_t(c.brightest) * c.ms) << c.brightest;
        for (std::size_t step = 0; step < sent.size(); ++step)
            for (int i = 0; i < paletteBytes; ++i)
                ASSERT_EQ(sent[step][i], std::max(0, picture[i] - int(step) - 1)) << "step " << step << " byte " << i;
        EXPECT_EQ(r.video.registers, Palette{});
        // The fade changes only the registers; currentPalette still holds the picture, so
        // applyPalette brings it back.
        EXPECT_EQ(r.video.currentPalette, picture);
        EXPECT_EQ(r.video.screen, solidPage(0));
        applyPalette(r.video);
        EXPECT_EQ(r.video.registers, picture);
    }
}

// The screen after every step of a reveal of page 3 over a screen of 0xEE.
struct RevealCase {
    const char* name;
    void (*reveal)(Video&, PageId);
    bool (*shownAfterStep)(int row, int step);
};

TEST(Reveals, RowPairsInTheirOrderOneStepEach) {
    const RevealCase cases[] = {
        {"from centre", revealRowsFromCentre, [](int row, int i) { return row >= 99 - i && row <= 100 + i; }},
        {"from edges", revealRowsFromEdges, [](int row, int i) { return row <= i || row >= 199 - i; }},
    };
    for (const auto& c : cases) {
        VideoRig r;
        r.page(3) = patternPage(1);
        // Removing 0xEE from the pattern makes every revealed row distinguishable from the 0xEE
        // background.
        std::replace(r.page(3).begin(), r.page(3).end(), std::uint8_t{0xEE}, std::uint8_t{0});
        r.video.screen.fill(0xEE);
        const auto clock = r.platform.ticksMs();
        c.reveal(r.video, savedPage);
        ASSERT_EQ(r.platform.screens.size(), 100u) << c.name;
        EXPECT_EQ(r.platform.ticksMs() - clock, 100 * revealDelayMs) << c.name;
        for (int step = 0; step < 100; ++step)
            for (int row = 0; row < screenHeight; ++row) {
                const bool shown = c.shownAfterStep(row, step);
                const Page& s = r.platform.screens[step];
                ASSERT_TRUE(std::equal(s.begin() + row * 320, s.begin() + row * 320 + 320,
                                       (shown ? r.page(3) : solidPage(0xEE)).begin() + row * 320))
                    << c.name << " step " << step << " row " << row;
            }
        EXPECT_EQ(r.video.screen, r.page(3)) << c.name;
    }
}

TEST(Dissolve, EndsEqualToThePageInTheSameOrderEveryTime) {
    // Which pixels each shown frame has taken over, for two different pages.
    std::vector<std::vector<bool>> masks[2];
    for (int n : {1, 2}) {
        VideoRig r;
        // Solid pages of 1 and 2 against a black screen make any nonzero pixel one that has been
        // taken over.
        r.page(n) = solidPage(static_cast<std::uint8_t>(n));
        const auto clock = r.platform.ticksMs();
        dissolvePage(r.video, pageNumbered(n));
        EXPECT_EQ(r.video.screen, r.page(n));
        // Shown as an animation of about a second at 70 frames a second.
        EXPECT_GE(r.platform.screens.size(), 60u);
        EXPECT_LE(r.platform.screens.size(), 70u);
        // The clock advances by one frame time at 70 frames a second per shown screen, within 30
        // ms.
        EXPECT_NEAR(double(r.platform.ticksMs() - clock), r.platform.screens.size() * 1000.0 / 70, 30.0);
        for (const Page& s : r.platform.screens) {
            std::vector<bool> mask(screenBytes);
            for (int i = 0; i < screenBytes; ++i) mask[i] = s[i] != 0;
            masks[n - 1].push_back(mask);
        }
        // The order begins 87, 17 * 87 + 87; the first frame holds at most a
        // thousand pixels and not all of them.
        const auto& first = masks[n - 1].front();
        EXPECT_TRUE(first[87] && first[17 * 87 + 87]);
        const auto count = std::count(first.begin(), first.end(), true);
        EXPECT_GT(count, 900);
        EXPECT_LE(count, 1000);
    }
    // Equal masks for both pages mean the pixel order does not depend on the page's contents.
    EXPECT_EQ(masks[0], masks[1]);

    VideoRig r;  // a full pattern arrives whole
    r.page(4) = patternPage(2);
    r.video.screen.fill(0xEE);
    // The same dissolve must also finish with a full byte pattern, not only with solid colours.
    dissolvePage(r.video, sparePage);
    EXPECT_EQ(r.video.screen, r.page(4));
    EXPECT_EQ(r.platform.screens.back(), r.page(4));
}

}  // namespace
}  // namespace zavik::testing
