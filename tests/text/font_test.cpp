/*
 * Checks text drawing: glyph bits and cell spacing, the centring of a negative x, right- and
 * left-aligned numbers, clipping at every edge, and the loading of font files. Each case draws on
 * a fresh TextRig and reads page 3 back as a row of '.' for untouched and '#' for changed columns.
 * It then compares that row with a row built from cell starts 6 pixels apart.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gfx/gfx_support.h"
#include "machine/data_dir.h"
#include "support/test_support.h"
#include "text/font.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

constexpr std::uint8_t paper = 0xEE;  // what the page held before

// Every glyph a full block, with the unused bits 5-7 set as well.
Font blockGlyphs() {
    Font f;
    f.data.fill(0xFF);
    return f;
}

// Drawing goes to savedPage and is read from page 3, so any pixel other than paper was written by
// the call under test.
struct TextRig : VideoRig {
    TextRig() { page(3).fill(paper); }
    // Columns of row `y` of page 3 that changed.
    std::string changedColumns(int y) {
        std::string cols;
        for (int x = 0; x < screenWidth; ++x) cols += at(page(3), x, y) == paper ? '.' : '#';
        return cols;
    }
};

// The row as drawn when cells of 5 pixels start at the given columns.
std::string cellsAt(std::initializer_list<int> starts) {
    std::string cols(screenWidth, '.');
    for (int s : starts)
        for (int k = 0; k < glyphWidth; ++k)
            if (s + k >= 0 && s + k < screenWidth) cols[s + k] = '#';
    return cols;
}

// The starts of count cells from first, one every 6 pixels: 5 of glyph and 1 of gap.
std::vector<int> cellStarts(int first, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + 6 * i);
    return v;
}

std::string cellsAt(const std::vector<int>& starts) {
    std::string cols(screenWidth, '.');
    for (int s : starts)
        for (int k = 0; k < glyphWidth; ++k)
            if (s + k >= 0 && s + k < screenWidth) cols[s + k] = '#';
    return cols;
}

// Centring counts 6 pixels per character: 17 characters make 102, and (320 - 102) / 2 = 109; "AB"
// makes 12, giving 154. At 53 characters the width is 318, giving column 1. At 54 it is 324, wider
// than the page, and the first changed column is 0.
TEST(DrawText, ANegativeXCentresCountingSixPixelsPerCharacter) {
    struct Case { std::string_view text; int firstColumn; };
    const Case cases[] = {
        {"FEHLER BEIM LADEN", 109},
        {"AB", 154},
        {std::string_view("AB\0CD", 5), 154},  // the text ends at its zero
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 1},   // 53
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0},  // 54
    };
    const Font font = blockGlyphs();
    for (const auto& c : cases) {
        for (int x : {-1, -200}) {
            TextRig r;
            drawText(r.video, font, savedPage, c.text, x, 50, 255);
            const std::string row = r.changedColumns(50);
            EXPECT_EQ(int(row.find('#')), c.firstColumn) << c.text;
        }
    }
    TextRig r;
    // Empty text with a background of 0 still touches nothing, since no cell is drawn.
    drawText(r.video, font, savedPage, "", -1, 50, 255, 0);
    EXPECT_EQ(r.page(3), solidPage(paper));
}

TEST(DrawText, GlyphBitsColumnsSpacesAndBackground) {
    Font font;
    // Glyph 'A': a diagonal, bit 0 being the leftmost pixel; bits 5-7 set and ignored.
    for (int r = 0; r < 8; ++r) font.data['A' * 8 + r] = static_cast<std::uint8_t>(0xE0 | 1 << (r % 5));
    font.data['B' * 8 + 2] = 0x01;
    TextRig r;
    drawText(r.video, font, savedPage, "A B", 10, 40, 200, 3);
    // Rows 38-39 and 48-49 are checked, so nothing lands outside the 8 glyph rows; columns 15-18
    // stay paper, so neither the gap nor the space paints background.
    for (int y = 38; y < 50; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            std::uint8_t want = paper;
            const int row = y - 40;
            if (row >= 0 && row < 8) {
                if (x >= 10 && x <= 14) want = (x - 10 == row % 5) ? 200 : 3;  // 'A' cell
                if (x >= 19 && x <= 23) want = (x == 19 && row == 2) ? 200 : 3;  // 'B' after a 3-pixel space
            }
            ASSERT_EQ(at(r.page(3), x, y), want) << x << "," << y;
        }
    EXPECT_TRUE(glyphBit(font, 'A', 3, 3));
    EXPECT_FALSE(glyphBit(font, 'A', 3, 2));
}

TEST(DrawText, WithoutAFontOnlyTheBackgroundPaints) {
    TextRig r;
    const Font none;
    // An all-zero Font has no glyph bits, so only background 0 fills each 5 x 8 cell, here at
    // columns 10 and 16.
    drawText(r.video, none, savedPage, "AB", 10, 0, 255, 0);
    for (int y : {0, 7}) EXPECT_EQ(r.changedColumns(y), cellsAt({10, 16})) << y;
    EXPECT_EQ(r.changedColumns(8), std::string(320, '.'));
    EXPECT_EQ(at(r.page(3), 12, 3), 0);
    drawText(r.video, none, savedPage, "AB", 10, 100, 255);  // background -1: invisible
    EXPECT_EQ(r.changedColumns(100), std::string(320, '.'));
}

TEST(DrawNumber, EndsAtTheRightEdgeOrStartsAtColumnZero) {
    struct Case { std::int32_t value; int xRight; int firstColumn; int characters; };
    // The first cell starts at xRight minus 6 per character: 567 at 299 starts at 299 - 18 = 281,
    // and INT32_MIN is 11 characters from 320 - 66 = 254. A start that would be negative, as 20 -
    // 36 for 123456, becomes column 0, and so does an xRight of INT_MIN.
    const Case cases[] = {
        {0, 299, 293, 1},
        {-5, 299, 287, 2},
        {567, 299, 281, 3},
        {1234567, 319, 277, 7},
        {INT32_MIN, 320, 254, 11},
        {123456, 20, 0, 6},  // wider than xRight: from column 0, ending right of it
        {5, -40, 0, 1},
        {-12, INT_MIN, 0, 3},
    };
    const Font font = blockGlyphs();
    for (const auto& c : cases) {
        TextRig r;
        drawNumber(r.video, font, savedPage, c.value, c.xRight, 60, 255);
        EXPECT_EQ(r.changedColumns(60), cellsAt(cellStarts(c.firstColumn, c.characters))) << c.value;
    }
}

TEST(DrawNumber, LeftAlignedStartsWhereItIsTold) {
    const Font font = blockGlyphs();
    TextRig r;
    drawNumberLeft(r.video, font, savedPage, -42, 7, 60, 255);
    EXPECT_EQ(r.changedColumns(60), cellsAt(cellStarts(7, 3)));
    TextRig q;
    drawNumberLeft(q.video, font, savedPage, 42, -4, 60, 255);  // not centred: clipped at the left
    EXPECT_EQ(q.changedColumns(60), cellsAt(cellStarts(-4, 2)));
}

TEST(DrawText, GlyphsAreClippedToThePage) {
    const Font font = blockGlyphs();
    struct Pos { int x, y; };
    const Pos positions[] = {{-3, 10},   {316, 10},       {100, -5},      {100, 196},   {317, 197},
                             {-8, -8},   {320, 0},        {0, 200},       {100000, 5},  {5, -100000},
                             {-100000, 5}, {5, 100000},   {32767, 32767}, {-32768, -32768},
                             {INT_MAX, 5},  {INT_MIN, 5},     {5, INT_MAX},   {5, INT_MIN}};
    for (const auto& p : positions) {
        TextRig r;
        // drawNumberLeft takes a negative x as it stands; drawText would centre.
        drawNumberLeft(r.video, font, savedPage, 78, p.x, p.y, 1, 2);
        // "AB" drawn over "78" at the same place gives the same two full-block cells in foreground
        // 1, so one expected page serves both.
        if (p.x >= 0) drawText(r.video, font, savedPage, "AB", p.x, p.y, 1, 2);
        Page expected = solidPage(paper);
        // The expected pixels are computed in long long so that p.x + 10 or p.y + 8 cannot
        // overflow near INT_MAX.
        for (int y = std::max(0, p.y); y < std::min(200LL, p.y + 8LL); ++y)
            for (long long x : {0LL + p.x, p.x + 1LL, p.x + 2LL, p.x + 3LL, p.x + 4LL, p.x + 6LL, p.x + 7LL,
                                p.x + 8LL, p.x + 9LL, p.x + 10LL})
                if (x >= 0 && x < 320) expected[y * 320 + x] = 1;
        EXPECT_EQ(r.page(3), expected) << p.x << "," << p.y;
        // Clipping must not spill onto other pages or the screen, which stay zero.
        for (int n : {1, 2, 4, 5}) EXPECT_EQ(r.page(n), solidPage(0)) << p.x << "," << p.y;
        EXPECT_EQ(r.video.screen, solidPage(0));
    }
}

TEST(DrawText, PageZeroDrawsOnTheScreenShownAtTheNextWait) {
    const Font font = blockGlyphs();
    VideoRig r;
    drawText(r.video, font, screenPage, "FEHLER BEIM LADEN", -1, 10, 255);
    EXPECT_EQ(at(r.video.screen, 109, 10), 255);
    // screenPage writes into video.screen at once; the host shows it only after a delay.
    delayMs(r.video, 1);
    EXPECT_EQ(r.platform.shownScreen()[10 * 320 + 109], 255);
}

TEST(LoadFont, ReadsAtMostOneFontAndLeavesMissingGlyphsBlank) {
    TempDir dir;
    const DataDir data(dir.path());
    Font font;
    loadFont(font, data, content::font);  // missing
    EXPECT_EQ(font.data, Font{}.data);

    std::vector<std::uint8_t> shortFile(100, 0x1F);
    dir.write("SHORT.FNT", shortFile);
    loadFont(font, data, "SHORT.FNT");
    EXPECT_EQ(font.data[99], 0x1F);
    // The same Font is reused, so bytes past the 100 read keep the zeros left by the missing-file
    // load.
    EXPECT_EQ(font.data[100], 0);

    std::vector<std::uint8_t> longFile(3000);
    // Bytes i * 3 differ from their neighbours, so a shifted read fails; only the first font-sized
    // bytes are compared.
    for (std::size_t i = 0; i < longFile.size(); ++i) longFile[i] = static_cast<std::uint8_t>(i * 3);
    dir.write("LONG.FNT", longFile);
    Font other;
    loadFont(other, data, "LONG.FNT");
    EXPECT_TRUE(std::equal(other.data.begin(), other.data.end(), longFile.begin()));
}

}  // namespace
}  // namespace zavik::testing
