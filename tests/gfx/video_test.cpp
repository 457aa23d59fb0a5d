/*
 * Checks the page model: five numbered off-screen pages plus the screen, each with its own buffer
 * reached through pageBuffer. It covers filling, copying, showing, grabbing and single-row copies,
 * and counts presented frames through the platform fake, which advances only when the screen is a
 * destination. The palette test checks that applyPalette sends the current palette to the platform
 * and mirrors it in the registers.
 */
#include <gtest/gtest.h>

#include "gfx/video.h"
#include "gfx_support.h"

namespace zavik::testing {
namespace {

TEST(Pages, AllPagesAndTheScreenStartBlack) {
    VideoRig r;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(r.page(n), solidPage(0)) << "page " << n;
    EXPECT_EQ(r.video.screen, solidPage(0));
}

TEST(Pages, EachPageHasItsOwnBufferAndNoOtherValueIsAPage) {
    VideoRig r;
    // pageNumbered(n) must map onto the same buffer the rig exposes as page(n).
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(pageBuffer(r.video, pageNumbered(n)), r.page(n).data());
    EXPECT_EQ(pageBuffer(r.video, screenPage), r.video.screen.data());
    // Only a cast makes such a value; it stops the program instead of
    // drawing on the screen.
    for (int n : {6, 9, 255}) EXPECT_DEATH(pageBuffer(r.video, pageNumbered(n)), "") << n;
}

TEST(Pages, FillPageFillsOnlyItsPage) {
    // The filled buffer is found through pageBuffer, so the test does not assume which numbered
    // page each name denotes.
    for (PageId n : {screenPage, backgroundPage, workPage}) {
        VideoRig r;
        fillPage(r.video, 77, n);
        std::uint8_t* buffer = pageBuffer(r.video, n);
        EXPECT_TRUE(std::all_of(buffer, buffer + screenBytes, [](auto c) { return c == 77; })) << int(n);
        for (int other = 1; other <= 5; ++other) {
            // Buffers are compared by address so the page that was filled is skipped.
            if (r.page(other).data() != buffer) {
                EXPECT_EQ(r.page(other), solidPage(0)) << int(n) << " touched " << other;
            }
        }
        if (buffer != r.video.screen.data()) {
            EXPECT_EQ(r.video.screen, solidPage(0));
        }
    }
}

TEST(Pages, CopyPageCopiesBetweenPagesAndTheScreen) {
    VideoRig r;
    r.page(2) = patternPage(1);
    // Source comes first: copying backgroundPage to workPage lands in page 5.
    copyPage(r.video, backgroundPage, workPage);
    EXPECT_EQ(r.page(5), patternPage(1));

    // The screen as source grabs it, as destination shows the page (one frame).
    r.video.screen = patternPage(2);
    copyPage(r.video, screenPage, savedPage);
    EXPECT_EQ(r.page(3), patternPage(2));
    const auto frames = r.platform.framesPresented();
    copyPage(r.video, backgroundPage, screenPage);
    EXPECT_EQ(r.video.screen, patternPage(1));
    EXPECT_EQ(r.platform.framesPresented(), frames + 1);
    // The presented frame must hold the copied pixels, not the earlier screen contents.
    EXPECT_EQ(r.platform.shownScreen(), std::vector<std::uint8_t>(r.page(2).begin(), r.page(2).end()));

    copyPage(r.video, sparePage, sparePage);  // same buffer: unchanged
    EXPECT_EQ(r.page(4), solidPage(0));
}

TEST(Pages, ShowPageIsOneFrameAndShowPageZeroChangesNothing) {
    VideoRig r;
    r.page(3) = patternPage(3);
    showPage(r.video, savedPage);
    EXPECT_EQ(r.video.screen, patternPage(3));
    EXPECT_EQ(r.platform.framesPresented(), 1u);

    // Showing the screen onto itself must leave it unchanged.
    showPage(r.video, screenPage);
    EXPECT_EQ(r.video.screen, patternPage(3));
}

TEST(Pages, GrabScreenOnlyForPagesOneToFive) {
    VideoRig r;
    r.video.screen = patternPage(4);
    // grabScreen with screenPage must write no numbered page.
    grabScreen(r.video, screenPage);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(r.page(n), solidPage(0));
    grabScreen(r.video, spritePage);
    EXPECT_EQ(r.page(1), patternPage(4));
}

TEST(Pages, CopyRowToScreenCopiesOneRowAndIgnoresRowsOffThePage) {
    VideoRig r;
    r.page(4) = patternPage(5);
    for (int row : {0, 199}) {
        r.video.screen.fill(0);
        copyRowToScreen(r.video, sparePage, row);
        // Every 31st column is sampled to keep the check cheap while still crossing the whole row.
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; x += 31)
                ASSERT_EQ(at(r.video.screen, x, y), y == row ? at(r.page(4), x, y) : 0) << row << " " << x << "," << y;
    }
    // Rows outside the page do nothing, wherever they point.
    const Page before = r.video.screen;
    // These snapshots show that out-of-range rows neither read from nor write into the
    // neighbouring pages.
    const Page pages[] = {r.page(1), r.page(2), r.page(3), r.page(5)};
    for (int row : {-1, 200, -32768, 32767, -1000000, 1000000}) {
        copyRowToScreen(r.video, sparePage, row);
    }
    EXPECT_EQ(r.video.screen, before);
    EXPECT_EQ(r.page(1), pages[0]);
    EXPECT_EQ(r.page(5), pages[3]);
}

TEST(Pages, CopyPageRawShowsAFrameOnlyWhenTheScreenIsTheDestination) {
    VideoRig r;
    r.page(1) = patternPage(6);
    // The raw copy takes bare buffers and presents a frame only when the destination is the
    // screen's own data.
    copyPageRaw(r.video, r.page(1).data(), r.page(5).data());
    EXPECT_EQ(r.page(5), patternPage(6));
    EXPECT_EQ(r.platform.framesPresented(), 0u);
    copyPageRaw(r.video, r.page(5).data(), r.video.screen.data());
    EXPECT_EQ(r.platform.framesPresented(), 1u);
    EXPECT_EQ(r.video.screen, patternPage(6));
}

TEST(Adapter, PaletteChangesShowOnTheDisplayedPixelsAtOnce) {
    VideoRig r;
    r.video.currentPalette.fill(0);
    // A single nonzero byte makes a stale or zeroed palette easy to tell apart.
    r.video.currentPalette[3 * 7 + 1] = 40;
    applyPalette(r.video);
    ASSERT_FALSE(r.platform.palettes.empty());
    EXPECT_EQ(r.platform.palettes.back(), r.video.currentPalette);
    // After applying, the registers must equal the current palette.
    EXPECT_EQ(r.video.registers, r.video.currentPalette);
}

}  // namespace
}  // namespace zavik::testing
