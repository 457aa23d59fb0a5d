// The story pages are reduced to a palette made of ramps. A gradient painted
// along one ramp must stay on that ramp and rise smoothly, never hop to a
// neighbouring ramp of a similar hue (that hop is what shows as hard bands).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "raster.h"
#include "story.h"

namespace zavik::data {
namespace {

using paint::Col;

// Two ramps of sixteen entries with close hues: blue in 1..16, teal in 17..32.
struct TwoRamps {
    PaletteBuilder builder;
    std::vector<int> allowed;
    TwoRamps() {
        builder.ramp(1, 16, {{20, 40, 120}, {180, 200, 250}});
        builder.ramp(17, 16, {{0, 40, 60}, {120, 230, 230}});
        for (int e = 1; e <= 32; ++e) allowed.push_back(e);
    }
    Col entry(int e) const {
        Rgb c = builder.colour(e);
        return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
    }
};

TEST(StoryDither, AGradientAlongOneRampStaysOnItAndRises) {
    TwoRamps p;
    // Across 120 columns from the teal ramp's darkest entry to its lightest, 8 rows deep.
    paint::Image img(120, 8);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float pos = x / 119.0f * 15;
            int i = std::min(14, static_cast<int>(pos));
            img.px[img.index(x, y)] = paint::lerp(p.entry(17 + i), p.entry(18 + i), pos - i);
        }
    Canvas c = story::ditherAlongRamps(img, p.builder.palette(), p.allowed);
    double previous = 0;
    for (int x0 = 0; x0 < img.width; x0 += 4) {
        // The mean entry over a 4 x 4 dither cell, which must never fall back.
        double sum = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = x0; x < x0 + 4; ++x) {
                int e = c.pixels[static_cast<std::size_t>(y) * img.width + x];
                ASSERT_GE(e, 17) << "column " << x << " left the teal ramp";
                ASSERT_LE(e, 32) << "column " << x << " left the teal ramp";
                sum += e;
            }
        EXPECT_GE(sum / 16, previous - 1e-9) << "columns " << x0 << ".." << x0 + 3;
        previous = sum / 16;
    }
    EXPECT_EQ(c.pixels[0], 17);
    EXPECT_EQ(c.pixels[static_cast<std::size_t>(img.width) - 1], 32);
}

TEST(StoryDither, ColoursOnAnEntryKeepItAndNoColourMixesTwoRamps) {
    TwoRamps p;
    // Midway between the blue ramp's lightest and the teal ramp's darkest
    // entry: whatever it becomes, it must come from one ramp only.
    const struct {
        Col colour;
        int entry;  // -1: any, as long as it stays on one ramp
    } cases[] = {{p.entry(5), 5}, {p.entry(24), 24}, {p.entry(16), 16}, {paint::lerp(p.entry(16), p.entry(17), 0.5f), -1}};
    for (const auto& k : cases) {
        paint::Image img(8, 8, k.colour);
        Canvas c = story::ditherAlongRamps(img, p.builder.palette(), p.allowed);
        int low = 255, high = 0;
        for (int i = 0; i < 64; ++i) {
            low = std::min(low, static_cast<int>(c.pixels[static_cast<std::size_t>(i)]));
            high = std::max(high, static_cast<int>(c.pixels[static_cast<std::size_t>(i)]));
        }
        if (k.entry >= 0) {
            EXPECT_EQ(low, k.entry);
            EXPECT_EQ(high, k.entry);
        } else {
            EXPECT_TRUE(high <= 16 || low >= 17) << "entries " << low << ".." << high;
        }
    }
}

}  // namespace
}  // namespace zavik::data
