// Our own scaling into the window: every picture row as tall as the next in
// the sharp mode, whole multiples in the integer mode, the black bars, and
// only changed rows drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/desktop/scaler.h"
#include "machine/screen.h"

namespace zavik {
namespace {

// Picture row r is red r, green 255 on odd rows: an output row shows which
// two rows it mixes (red, rounded down, is the upper one) and by how much
// (green).
std::vector<std::uint32_t> rowPicture() {
    std::vector<std::uint32_t> p(screenBytes);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            p[y * screenWidth + x] = 0xFF000000u | static_cast<std::uint32_t>(y) << 16 | (y % 2 ? 0xFF00u : 0u);
    return p;
}

struct Scaled {
    Letterbox box;
    int width, height;
    std::vector<std::uint32_t> out;
    std::uint32_t at(int x, int y) const { return out[static_cast<std::size_t>(y) * width + x]; }
};

Scaled scaleOnce(int width, int height, Scaling scaling, const std::vector<std::uint32_t>& picture) {
    PictureScaler scaler;
    scaler.configure(width, height, true, scaling);
    Scaled s{scaler.box(), width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 1)};
    scaler.scale(picture.data(), s.out.data(), width);
    return s;
}

// How many output rows each picture row fills, summed over the mixed rows by
// their share; and the largest run of mixed rows in a row.
struct RowWeights {
    std::vector<double> weight = std::vector<double>(screenHeight, 0.0);
    int longestMixedRun = 0;
};
RowWeights rowWeights(const Scaled& s) {
    RowWeights w;
    int run = 0;
    for (int y = s.box.y; y < s.box.y + s.box.h; ++y) {
        const std::uint32_t c = s.at(s.box.x + s.box.w / 2, y);
        const int upper = static_cast<int>(c >> 16 & 0xFF);
        const double green = (c >> 8 & 0xFF) / 255.0;
        const double lowerShare = upper % 2 ? 1.0 - green : green;  // of row upper + 1
        w.weight[upper] += 1.0 - lowerShare;
        if (upper + 1 < screenHeight) w.weight[upper + 1] += lowerShare;
        const bool mixed = lowerShare > 0.01 && lowerShare < 0.99;
        run = mixed ? run + 1 : 0;
        w.longestMixedRun = std::max(w.longestMixedRun, run);
    }
    return w;
}

TEST(SharpScaling, EveryRowIsEquallyTallAndOnlyEdgesAreMixed) {
    // 4.8, 3.6, 2.4 and 5.4 window rows a picture row.
    for (const auto& [width, height] : {std::pair{1280, 960}, {960, 720}, {640, 480}, {1440, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Scaled s = scaleOnce(width, height, Scaling::sharp, rowPicture());
        ASSERT_EQ(s.box.h, height);
        const RowWeights w = rowWeights(s);
        const double tall = static_cast<double>(height) / screenHeight;
        for (int y = 0; y < screenHeight; ++y) EXPECT_NEAR(w.weight[y], tall, 0.03) << "picture row " << y;
        EXPECT_LE(w.longestMixedRun, 1) << "a pixel edge is smoothed over one window row at most";
    }
}

TEST(SharpScaling, NearestNeighbourIsTheUnevenOneItReplaces) {
    const RowWeights w = rowWeights(scaleOnce(1280, 960, Scaling::nearest, rowPicture()));
    double shortest = 99, tallest = 0;
    for (double h : w.weight) shortest = std::min(shortest, h), tallest = std::max(tallest, h);
    EXPECT_EQ(shortest, 4.0);
    EXPECT_EQ(tallest, 5.0);
    EXPECT_EQ(w.longestMixedRun, 0);
}

TEST(SharpScaling, ColumnsShareTheSameRule) {
    for (int width : {1000, 1280, 700}) {
        const AxisMap map = mapAxis(screenWidth, width, Scaling::sharp);
        std::vector<double> weight(screenWidth, 0.0);
        for (int i = 0; i < width; ++i) {
            weight[map.first[i]] += 1.0 - map.mix[i] / 256.0;
            if (map.mix[i]) weight[map.first[i] + 1] += map.mix[i] / 256.0;
        }
        for (int x = 0; x < screenWidth; ++x)
            EXPECT_NEAR(weight[x], static_cast<double>(width) / screenWidth, 0.01) << width << " column " << x;
    }
}

TEST(IntegerScaling, WholeFactorsCentredWithRowsNoShorterThanColumns) {
    struct Case {
        int width, height;
        bool aspect43;
        Letterbox box;
    } cases[] = {
        {1280, 960, true, {160, 80, 960, 800}},    // 3 x 4 (1.33) is nearer 1.2 than 4 x 4
        {1600, 1200, true, {0, 0, 1600, 1200}},    // 5 x 6: exactly 4:3
        {1920, 1080, true, {320, 40, 1280, 1000}}, // 4 x 5 (1.25)
        {640, 480, true, {0, 40, 640, 400}},       // 2 x 2: 1 x 2 is further off
        {1280, 800, false, {0, 0, 1280, 800}},
        {330, 250, true, {5, 25, 320, 200}},
    };
    for (const Case& c : cases) {
        const Letterbox b = pictureBox(c.width, c.height, c.aspect43, Scaling::integer);
        EXPECT_EQ(std::tie(b.x, b.y, b.w, b.h), std::tie(c.box.x, c.box.y, c.box.w, c.box.h))
            << c.width << "x" << c.height;
    }
    const Scaled s = scaleOnce(1600, 1200, Scaling::integer, rowPicture());
    const RowWeights w = rowWeights(s);
    for (int y = 0; y < screenHeight; ++y) ASSERT_EQ(w.weight[y], 6.0) << "picture row " << y;
}

std::size_t areaOf(const std::vector<PictureScaler::Rect>& rects) {
    std::size_t area = 0;
    for (const auto& r : rects) area += static_cast<std::size_t>(r.w) * r.h;
    return area;
}

TEST(PictureScaler, DrawsBarsAndThenOnlyWhatChanged) {
    std::vector<std::uint32_t> picture(screenBytes, 0xFF102030u);
    PictureScaler scaler;
    const int width = 640, height = 600;  // bars of 60 rows above and below
    scaler.configure(width, height, true, Scaling::sharp);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height, 0x12345678u);
    auto rects = scaler.scale(picture.data(), out.data(), width);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(areaOf(rects), static_cast<std::size_t>(width) * height);
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[static_cast<std::size_t>(599) * width + 639], 0xFF000000u);
    EXPECT_EQ(out[static_cast<std::size_t>(300) * width + 320], 0xFF102030u);

    EXPECT_TRUE(scaler.scale(picture.data(), out.data(), width).empty()) << "the same picture is not drawn again";

    // One pixel near the top left and one near the bottom right: two small
    // rectangles, not the rows between them.
    picture[100 * screenWidth + 7] = 0xFFFFFFFFu;
    picture[190 * screenWidth + 300] = 0xFFFFFFFFu;
    std::fill(out.begin(), out.end(), 0u);
    rects = scaler.scale(picture.data(), out.data(), width);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_LE(areaOf(rects), 2u * (2 * PictureScaler::blockWidth + 1) * (3 * PictureScaler::blockHeight));
    EXPECT_EQ(out[static_cast<std::size_t>(60 + 241) * width + 15], 0xFFFFFFFFu);
    EXPECT_EQ(out[static_cast<std::size_t>(60 + 250) * width + 15], 0u) << "an unchanged row was written";
    EXPECT_EQ(out[static_cast<std::size_t>(60 + 241) * width + 300], 0u) << "an unchanged column was written";

    // A reset draws everything again, bars included, at the same size.
    std::fill(out.begin(), out.end(), 0u);
    scaler.reset();
    rects = scaler.scale(picture.data(), out.data(), width);
    EXPECT_EQ(areaOf(rects), static_cast<std::size_t>(width) * height);
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[static_cast<std::size_t>(300) * width + 320], 0xFF102030u);
    EXPECT_TRUE(scaler.scale(picture.data(), out.data(), width).empty()) << "only once";

    // A new size draws everything again.
    scaler.configure(1000, 600, true, Scaling::sharp);
    std::vector<std::uint32_t> wide(1000 * 600, 0);
    rects = scaler.scale(picture.data(), wide.data(), 1000);
    EXPECT_EQ(areaOf(rects), 1000u * 600u);
    EXPECT_EQ(wide[300 * 1000 + 10], 0xFF000000u) << "the bar at the left";
    EXPECT_EQ(wide[300 * 1000 + 500], 0xFF102030u);
}

// Sprites moving over a busy picture, scaled piece by piece, give exactly the
// window a fresh scale of the last picture gives, in every mode and at sizes
// where pixel edges fall inside window pixels; and only the rectangles sent
// differ from what was there before.
TEST(PictureScaler, PieceByPieceEqualsAFreshScale) {
    struct Case {
        int width, height;
        Scaling scaling;
    } cases[] = {{1013, 777, Scaling::sharp}, {1280, 960, Scaling::sharp}, {999, 750, Scaling::nearest},
                 {1280, 960, Scaling::integer}};
    for (const Case& c : cases) {
        std::vector<std::uint32_t> picture(screenBytes);
        for (int i = 0; i < screenBytes; ++i) picture[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        PictureScaler scaler;
        scaler.configure(c.width, c.height, true, c.scaling);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width) * c.height);
        scaler.scale(picture.data(), out.data(), c.width);
        unsigned seed = 1;
        auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
        for (int step = 0; step < 30; ++step) {
            for (int sprite = 0; sprite < 3; ++sprite) {
                const int x0 = static_cast<int>(next() % (screenWidth - 20)), y0 = static_cast<int>(next() % (screenHeight - 20));
                for (int y = y0; y < y0 + 1 + static_cast<int>(next() % 20); ++y)
                    for (int x = x0; x < x0 + 1 + static_cast<int>(next() % 20); ++x)
                        picture[y * screenWidth + x] = 0xFF000000u | next() << 8;
            }
            const std::vector<std::uint32_t> before = out;
            const auto rects = scaler.scale(picture.data(), out.data(), c.width);
            for (std::size_t i = 0; i < out.size(); ++i) {
                if (out[i] == before[i]) continue;
                const int x = static_cast<int>(i % c.width), y = static_cast<int>(i / c.width);
                const bool sent = std::any_of(rects.begin(), rects.end(), [&](const auto& r) {
                    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                });
                ASSERT_TRUE(sent) << "window pixel " << x << "," << y << " changed but was not sent";
            }
        }
        const Scaled fresh = scaleOnce(c.width, c.height, c.scaling, picture);
        ASSERT_EQ(out, fresh.out) << c.width << "x" << c.height << " " << nameOf(c.scaling);
    }
}

TEST(ScalingNames, ReadAndWritten) {
    for (Scaling s : {Scaling::sharp, Scaling::nearest, Scaling::integer}) EXPECT_EQ(scalingNamed(nameOf(s)), s);
    EXPECT_FALSE(scalingNamed("bilinear"));
    EXPECT_FALSE(scalingNamed(""));
}

}  // namespace
}  // namespace zavik
