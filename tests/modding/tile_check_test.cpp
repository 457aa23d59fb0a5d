// The tile check: tiles of a set tell apart in the greys a red-green
// colour-blind player sees, and every tile's outline stands off the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "art_common.h"
#include "board/board_layout.h"
#include "tile_check.h"
#include "world_tiles.h"

namespace zavik::kit {
namespace {

void setColour(Palette& p, int index, int r, int g, int b) {
    const auto k = static_cast<std::size_t>(index) * 3;
    p[k] = static_cast<std::uint8_t>(r * 63 / 255);
    p[k + 1] = static_cast<std::uint8_t>(g * 63 / 255);
    p[k + 2] = static_cast<std::uint8_t>(b * 63 / 255);
}

TEST(TileCheck, GreyIsWhatARedGreenBlindPlayerSees) {
    EXPECT_NEAR(deuteranGrey(0, 0, 0), 0.0, 1e-9);
    EXPECT_NEAR(deuteranGrey(1, 1, 1), 1.0, 1e-6);
    // This brick red and this olive green look alike to a deuteranope...
    EXPECT_NEAR(deuteranGrey(200 / 255.0, 40 / 255.0, 40 / 255.0), deuteranGrey(90 / 255.0, 130 / 255.0, 40 / 255.0), 0.02);
    // ...while blue against yellow stays far apart.
    EXPECT_GT(deuteranGrey(245 / 255.0, 220 / 255.0, 30 / 255.0) - deuteranGrey(40 / 255.0, 70 / 255.0, 230 / 255.0), 0.4);
}

// Eight square tiles of 14 x 15 with a one-pixel outline of colour 1 and a
// body of colour 10 + v; the board is colour 2 everywhere but `darkCell`.
struct Fixture {
    Page tiles{};
    Page board{};
    Palette palette{};
    std::vector<TileCell> cells;
    static constexpr int w = 14, h = 15;

    Fixture() {
        setColour(palette, 1, 12, 10, 18);     // outline: near black
        setColour(palette, 2, 200, 195, 185);  // board: light
        setColour(palette, 3, 30, 28, 35);     // dark ground
        const int greys[8] = {15, 45, 75, 150, 175, 200, 225, 255};  // a ladder of greys
        for (int v = 1; v <= 8; ++v) setColour(palette, 10 + v, greys[v - 1], greys[v - 1], greys[v - 1]);
        for (int v = 1; v <= 8; ++v)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                    tiles[static_cast<std::size_t>(y * screenWidth + v * w + x)] = static_cast<std::uint8_t>(edge ? 1 : 10 + v);
                }
        board.fill(2);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col) cells.push_back({10 + col * 15, 40 + row * 16});
    }
    void darken(TileCell cell) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) board[static_cast<std::size_t>((cell.y + y) * screenWidth + cell.x + x)] = 3;
    }
    TileFigures measure() const { return measureTiles(tiles, board, palette, w, h, 0, 8, cells); }
};

TEST(TileCheck, FindsTheClosestPairAndTheWeakestOutline) {
    {
        Fixture good;
        const TileFigures f = good.measure();
        EXPECT_GE(f.pairDifference, tileMinPairDifference);
        EXPECT_GE(f.outlineContrast, tileMinOutlineContrast);
        EXPECT_TRUE(tileProblems(f, "the tiles").empty());
    }
    {
        // Tiles 3 and 6 in a red and a green of one grey for a deuteranope.
        Fixture redGreen;
        setColour(redGreen.palette, 13, 200, 40, 40);
        setColour(redGreen.palette, 16, 90, 130, 40);
        const TileFigures f = redGreen.measure();
        EXPECT_LT(f.pairDifference, tileMinPairDifference);
        EXPECT_EQ(f.pairA, 3);
        EXPECT_EQ(f.pairB, 6);
        const auto problems = tileProblems(f, "the tiles");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("colours 3 and 6"), std::string::npos) << problems[0];
    }
    {
        // One dark cell swallows every dark outline; the check names it.
        Fixture dark;
        dark.darken({40, 72});
        const TileFigures f = dark.measure();
        EXPECT_LT(f.outlineContrast, tileMinOutlineContrast);
        EXPECT_EQ(f.weakCell.x, 40);
        EXPECT_EQ(f.weakCell.y, 72);
        const auto problems = tileProblems(f, "the tiles");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("at 40,72"), std::string::npos) << problems[0];
    }
}

// The advice follows the ground under the weak outline: a dark rim on dark
// ground is told to go light, a light rim on light ground to go dark.
TEST(TileCheck, TheRimAdviceFollowsTheGroundBehindTheTile) {
    struct Case {
        const char* what;
        std::array<int, 3> rim, ground;
        const char* advice;
    };
    for (const Case& c : {Case{"dark on dark", {12, 10, 18}, {30, 28, 35}, "the board is dark there, give the tile a light rim"},
                          Case{"light on light", {250, 250, 245}, {225, 220, 210}, "the board is light there, give the tile a dark rim"}}) {
        SCOPED_TRACE(c.what);
        Fixture f;
        setColour(f.palette, 1, c.rim[0], c.rim[1], c.rim[2]);
        setColour(f.palette, 2, c.ground[0], c.ground[1], c.ground[2]);
        const auto problems = tileProblems(f.measure(), "the tiles");
        const auto outline = std::find_if(problems.begin(), problems.end(),
                                          [](const std::string& p) { return p.find("outline") != std::string::npos; });
        ASSERT_NE(outline, problems.end()) << ::testing::PrintToString(problems);
        EXPECT_NE(outline->find(c.advice), std::string::npos) << *outline;
    }
}

TEST(TileCheck, SeeThroughPixelsShowTheBoard) {
    // Two tiles that are only an outline ring: what lies inside is the board,
    // the same for both, so they look alike whatever their body colours were.
    Fixture rings;
    for (int v : {1, 2})
        for (int y = 1; y < Fixture::h - 1; ++y)
            for (int x = 1; x < Fixture::w - 1; ++x) rings.tiles[static_cast<std::size_t>(y * screenWidth + v * Fixture::w + x)] = 0;
    const TileFigures f = rings.measure();
    EXPECT_EQ(f.pairDifference, 0.0);
    // The inner edge of the ring is outline too, and it lies on the light board.
    EXPECT_GE(f.outlineContrast, tileMinOutlineContrast);
}

// The stones and marbles all worlds once shared fail the check; the tiles of
// every world's material pass it at every tile size the game uses.
TEST(TileCheck, OldSharedStonesFailAndEveryWorldsTilesPass) {
    auto figures = [](const data::PaletteBuilder& p, const data::Canvas& sheet, int type, int row) {
        const BoardLayout& L = content::gameTypes[type].layout;
        Page board{};
        board.fill(2);  // a light, calm ground like the boards'
        std::vector<TileCell> cells{{L.boardLeft + 1, L.boardTop + 1}};
        return measureTiles(sheet.toPage(), board, p.palette(), L.tileWidth, L.tileHeight, row, 8, cells);
    };
    const data::Rgb ground{200, 190, 175};
    for (int type = 0; type < gameTypeCount; ++type) {
        const BoardLayout& L = content::gameTypes[type].layout;
        SCOPED_TRACE(type);
        data::PaletteBuilder old = data::ui::basePalette({30, 20, 10}, {200, 160, 105});
        old.set(2, ground);
        data::Canvas oldSheet;
        data::ui::drawTiles(oldSheet, L.tileWidth, L.tileHeight);
        EXPECT_LT(figures(old, oldSheet, type, 0).pairDifference, tileMinPairDifference);

        for (data::TileMaterial m : {data::TileMaterial::pebble, data::TileMaterial::wood, data::TileMaterial::shell, data::TileMaterial::crystal,
                                     data::TileMaterial::leaf, data::TileMaterial::ice}) {
            SCOPED_TRACE(static_cast<int>(m));
            data::PaletteBuilder p = data::ui::basePalette({30, 20, 10}, {200, 160, 105});
            p.set(2, ground);
            data::tilePalette(p, m);
            data::Canvas sheet;
            data::drawWorldTiles(sheet, L.tileWidth, L.tileHeight, m);
            for (int row : {0, L.tileHeight + 1}) {
                const TileFigures f = figures(p, sheet, type, row);
                EXPECT_GE(f.pairDifference, tileMinPairDifference) << tileFigureLine(f, "row " + std::to_string(row));
                EXPECT_GE(f.outlineContrast, tileMinOutlineContrast) << tileFigureLine(f, "row " + std::to_string(row));
            }
        }
    }
}

}  // namespace
}  // namespace zavik::kit
