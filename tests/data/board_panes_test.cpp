// Behind the pieces every board is calm: the cells show their world softly,
// with no grass blades, stars or bark under a tile to fight its outline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/content.h"
#include "shared_set.h"

namespace zavik::data {
namespace {

// Lightness 0..1 of the pixel at (x, y) of a picture, in its own palette.
double lightness(const PictureEntry& picture, int x, int y) {
    const std::size_t i = 3u * picture.pixels[static_cast<std::size_t>(y * screenWidth + x)];
    return (0.299 * picture.palette[i] + 0.587 * picture.palette[i + 1] + 0.114 * picture.palette[i + 2]) / 63.0;
}

// Mean lightness step between neighbouring pixels inside the cells (their
// rims left out) of both boards.
double meanStep(const PictureEntry& picture, const content::BoardLayout& L) {
    double steps = 0;
    int count = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int col = 0; col < 7; ++col)
            for (int row = 0; row < 7; ++row) {
                const int x0 = L.boardLeft + 1 + (pass ? L.targetOffsetX : 0) + col * L.cellWidth;
                const int y0 = L.boardTop + 1 + row * L.cellHeight;
                for (int y = y0 + 2; y < y0 + L.tileHeight - 3; ++y)
                    for (int x = x0 + 2; x < x0 + L.tileWidth - 3; ++x) {
                        const double here = lightness(picture, x, y);
                        steps += std::abs(lightness(picture, x + 1, y) - here) + std::abs(lightness(picture, x, y + 1) - here);
                        count += 2;
                    }
            }
    return steps / count;
}

// A soft gradient dithered between neighbouring entries of a ramp stays
// under this; a meadow of grass blades under the glass comes to 0.046.
constexpr double calmStep = 0.03;

TEST(BoardPanes, EveryBoardIsCalmBehindItsPieces) {
    const DataSet& set = sharedDataSet();
    for (const content::GameType& type : content::gameTypes) {
        const PictureEntry* background = set.picture(type.background);
        ASSERT_NE(background, nullptr) << type.background;
        EXPECT_LT(meanStep(*background, type.layout), calmStep) << type.background;
    }
}

}  // namespace
}  // namespace zavik::data
