/*
 * Checks the three rectangle copies against a pixel-by-pixel reference: opaque, transparent
 * (source colour 0 is skipped), and a range copy that writes a nonzero source pixel only where the
 * destination pixel lies in low..high. Each case builds a fresh CopyRig, copies from page 1 onto
 * page 2, and compares page 2 with the reference. It also checks that the source, pages 3 to 5 and
 * the screen stay as they were. Further tests cover clipping at extreme coordinates, an all-zero
 * source, the pixel order of an overlapping copy, and presentation of a copy onto the screen at
 * the next delay.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "gfx/rect_copy.h"
#include "gfx_support.h"

namespace zavik::testing {
namespace {

// Source page 1: a pattern with colour 0 in every fifth pixel. Destination
// page 2: stripes of colours 10, 11 and 12.
struct CopyRig : VideoRig {
    CopyRig() {
        page(1) = patternPage(3);
        // Zeros spread through every rectangle, so the transparent and range rules always meet
        // pixels they must skip.
        for (int i = 0; i < screenBytes; i += 5) page(1)[i] = 0;
        // The destination cycles 10, 11, 12 along each row, so a range of 11..11 or 11..12 accepts
        // some destination pixels and refuses others within the same rectangle.
        for (int i = 0; i < screenBytes; ++i) page(2)[i] = static_cast<std::uint8_t>(10 + i % 3);
    }
};

enum class Rule { opaque, transparent, range };
struct RuleCase {
    const char* name;
    Rule rule;
    std::uint8_t low = 0, high = 255;
    // Expected destination pixel from source s and destination d.
    std::function<std::uint8_t(std::uint8_t, std::uint8_t)> expect;
};

// The source is always spritePage, and only the range rule reads c.low and c.high.
void copyWith(const RuleCase& c, Video& v, int sx, int sy, int w, int h, PageId dp, int dx, int dy) {
    switch (c.rule) {
        case Rule::opaque: copyRect(v, spritePage, sx, sy, w, h, dp, dx, dy); break;
        case Rule::transparent: copyRectTransparent(v, spritePage, sx, sy, w, h, dp, dx, dy); break;
        case Rule::range: copyRectOntoRange(v, spritePage, sx, sy, w, h, dp, dx, dy, c.low, c.high); break;
    }
}

const RuleCase ruleCases[] = {
    {"opaque", Rule::opaque, 0, 0, [](auto s, auto) { return s; }},
    {"transparent", Rule::transparent, 0, 0, [](auto s, auto d) { return s ? s : d; }},
    {"range 0..255 is transparent", Rule::range, 0, 255, [](auto s, auto d) { return s ? s : d; }},
    {"range 11..11 only onto 11", Rule::range, 11, 11, [](auto s, auto d) { return s && d == 11 ? s : d; }},
    {"range 11..12", Rule::range, 11, 12, [](auto s, auto d) { return s && d >= 11 ? s : d; }},
    {"range low > high writes nothing", Rule::range, 12, 11, [](auto, auto d) { return d; }},
};

// Reference: every pixel of the rectangle whose source and destination both
// lie inside the page follows the rule; nothing else changes.
void expectCopied(const RuleCase& c, int sx, int sy, int w, int h, int dx, int dy) {
    CopyRig r;
    const Page src = r.page(1), dst = r.page(2);
    copyWith(c, r.video, sx, sy, w, h, backgroundPage, dx, dy);
    Page expected = dst;
    for (int y1 = 0; y1 < 200; ++y1)
        for (int x1 = 0; x1 < 320; ++x1) {
            // Starting from 0LL keeps the arithmetic out of int, so dx = INT_MIN cannot overflow.
            // For example, x1 = 0 gives i = 2147483648, which then falls outside any width.
            const long long i = 0LL + x1 - dx, j = 0LL + y1 - dy;
            // sx + i is also formed in long long, so sx = INT_MAX with any in-page i still fits.
            const long long x0 = sx + i, y0 = sy + j;
            // A zero or negative w or h leaves this range empty, so the reference expects nothing
            // to be written.
            if (i < 0 || i >= w || j < 0 || j >= h || x0 < 0 || x0 >= 320 || y0 < 0 || y0 >= 200) continue;
            std::uint8_t& d = expected[y1 * 320 + x1];
            // d starts as the old destination pixel, and each destination pixel is visited once,
            // so the visiting order does not matter here.
            d = c.expect(src[y0 * 320 + x0], d);
        }
    std::string where = std::string(c.name) + " (" + std::to_string(sx) + "," + std::to_string(sy) + " " +
                        std::to_string(w) + "x" + std::to_string(h) + " -> " + std::to_string(dx) + "," +
                        std::to_string(dy) + ")";
    EXPECT_EQ(r.page(2), expected) << where;
    EXPECT_EQ(r.page(1), src) << where;
    // Pages 3 to 5 and the screen start black in VideoRig, so any stray write shows up as a
    // difference.
    for (int n : {3, 4, 5}) EXPECT_EQ(r.page(n), solidPage(0)) << where;
    EXPECT_EQ(r.video.screen, solidPage(0)) << where;
}

TEST(RectCopy, EachRuleInsideThePage) {
    struct Rect { int sx, sy, w, h, dx, dy; };
    const Rect rects[] = {
        {17, 23, 40, 30, 100, 90},  // an ordinary sprite
        {5, 6, 1, 1, 300, 199},     // one pixel
        {0, 10, 320, 7, 0, 150},    // whole rows
        {0, 188, 12, 12, 308, 188}, // the pointer at its clamp limit
    };
    for (const auto& c : ruleCases)
        for (const auto& q : rects) expectCopied(c, q.sx, q.sy, q.w, q.h, q.dx, q.dy);
}

TEST(RectCopy, RectanglesLeavingEitherPageAreClipped) {
    struct Rect { int sx, sy, w, h, dx, dy; };
    // Among these are zero and negative sizes, destinations starting exactly at x 320 or y 200,
    // and INT_MAX sizes where sx + w or dy + h would overflow int.
    const Rect rects[] = {
        {-5, 0, 20, 10, 50, 50},      {50, 50, 20, 10, -7, -3},   {310, 195, 20, 10, 0, 0},
        {0, 0, 20, 10, 315, 196},     {0, 0, 400, 300, 0, 0},     {10, 10, 0, 10, 0, 0},
        {10, 10, -5, -5, 0, 0},       {0, 0, 10, 10, 320, 0},     {0, 0, 10, 10, 0, 200},
        {-32768, -32768, 32767, 32767, 0, 0}, {0, 0, 100, 100, 32767, -32768},
        {-1000000, 5, 2000000, 5, 3, 3},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},   {0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MAX},
        {INT_MAX, 0, INT_MAX, 1, 0, 0},               {0, 0, INT_MIN, INT_MIN, 10, 10},
    };
    for (const auto& c : ruleCases)
        for (const auto& q : rects) expectCopied(c, q.sx, q.sy, q.w, q.h, q.dx, q.dy);
}

TEST(RectCopy, TransparentSourceOfColourZeroLeavesTheDestination) {
    CopyRig r;
    const Page before = r.page(2);
    copyRectTransparent(r.video, savedPage, 0, 0, 320, 200, backgroundPage, 0, 0);  // page 3 is all 0
    // With an all-zero source, range 0..255 behaves like the transparent copy and must write
    // nothing.
    copyRectOntoRange(r.video, savedPage, 0, 0, 320, 200, backgroundPage, 0, 0, 0, 255);
    EXPECT_EQ(r.page(2), before);
}

TEST(RectCopy, OverlappingCopyWithinAPageRunsRowByRowLeftToRight) {
    VideoRig r;
    for (int x = 0; x < 10; ++x) r.page(1)[x] = static_cast<std::uint8_t>(x + 1);
    // Page 1 starts 1..10. Each pixel is written before the pixel to its right is read, so the 1
    // is carried along and all ten pixels end up 1.
    copyRect(r.video, spritePage, 0, 0, 9, 1, spritePage, 1, 0);  // one to the right: the first pixel smears
    for (int x = 0; x < 10; ++x) EXPECT_EQ(r.page(1)[x], 1) << x;

    // The same order holds for the range copy: each pixel is tested and
    // written before the next one is read.
    VideoRig q;
    for (int x = 0; x < 10; ++x) q.page(1)[x] = 5;
    q.page(1)[0] = 7;
    // Pixel 1 holds 5, which is in range, so it becomes 7. Pixel 2 then reads that 7 as its source
    // and also becomes 7, and so on to pixel 9.
    copyRectOntoRange(q.video, spritePage, 0, 0, 9, 1, spritePage, 1, 0, 5, 5);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(q.page(1)[x], 7) << x;
}

TEST(RectCopy, ACopyOntoTheScreenIsShownAtTheNextWait) {
    CopyRig r;
    copyRect(r.video, spritePage, 0, 0, 10, 10, screenPage, 5, 5);
    // Writing into the screen buffer does not by itself present a frame; the delay does.
    EXPECT_EQ(r.platform.framesPresented(), 0u);
    delayMs(r.video, 1);
    EXPECT_EQ(r.platform.framesPresented(), 1u);
    // Destination (6,5) comes from source (1,0), which is page(1)[1].
    EXPECT_EQ(r.platform.shownScreen()[5 * 320 + 6], r.page(1)[1]);
}

}  // namespace
}  // namespace zavik::testing
