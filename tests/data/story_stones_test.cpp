// The stones the story tells of are the board's own: each world's stone is
// a tile of that world's set in one of the first five colours, which every
// level's board shows, and no two worlds share a colour.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "story.h"

namespace zavik::data {
namespace {

constexpr int side = 48;

bool samePixel(const paint::Image& a, int ax, int ay, const paint::Image& b, int bx, int by) {
    const std::size_t i = a.index(ax, ay), j = b.index(bx, by);
    if (a.opaque[i] != b.opaque[j]) return false;
    if (!a.opaque[i]) return true;
    const paint::Col p = a.px[i], q = b.px[j];
    return std::abs(p.r - q.r) < 1 && std::abs(p.g - q.g) < 1 && std::abs(p.b - q.b) < 1;
}

// Does `tile` (w x h) lie somewhere in `page`, with nothing else painted there?
bool showsTile(const paint::Image& page, const paint::Image& tile) {
    for (int oy = 0; oy + tile.height <= page.height; ++oy)
        for (int ox = 0; ox + tile.width <= page.width; ++ox) {
            bool all = true;
            for (int y = 0; y < tile.height && all; ++y)
                for (int x = 0; x < tile.width && all; ++x) all = samePixel(page, ox + x, oy + y, tile, x, y);
            if (all) return true;
        }
    return false;
}

// The board colour (1..8) and material of the tile the stone of world k is, if any.
std::optional<std::pair<int, TileMaterial>> tileOfStone(int k) {
    paint::Image page(side, side);
    page.makeTransparent();
    story::stone(page, side / 2.0f, side / 2.0f, k, 8);
    for (TileMaterial m : {TileMaterial::wood, TileMaterial::shell, TileMaterial::crystal, TileMaterial::leaf, TileMaterial::ice})
        for (int colour = 1; colour <= 8; ++colour) {
            paint::Image tile(16, 13);
            tile.makeTransparent();
            story::boardTile(tile, 0, 0, 16, 13, colour, m);
            if (showsTile(page, tile)) return std::pair{colour, m};
        }
    return std::nullopt;
}

TEST(StoryStones, EachWorldsStoneIsABoardTileInAColourEveryLevelShows) {
    const TileMaterial worlds[5] = {TileMaterial::wood, TileMaterial::shell, TileMaterial::crystal, TileMaterial::leaf, TileMaterial::ice};
    std::set<int> colours;
    for (int k = 0; k < 5; ++k) {
        const auto tile = tileOfStone(k);
        ASSERT_TRUE(tile) << "the stone of world " << k << " is no board tile";
        EXPECT_EQ(tile->second, worlds[k]) << "world " << k << " shows another world's material";
        EXPECT_LE(tile->first, 5) << "world " << k << " has colour " << tile->first << ", which a five-colour level never shows";
        colours.insert(tile->first);
    }
    EXPECT_EQ(colours.size(), 5u) << "two worlds share a stone colour";
}

}  // namespace
}  // namespace zavik::data
