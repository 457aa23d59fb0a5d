/*
 * Measures how readable a set of tiles stays for a red-green colour-blind player and turns the
 * results into report lines. Each palette colour is reduced to one lightness as such a player
 * would see it. measureTiles then compares, in every given cell, each pair of tiles pixel by pixel
 * and each tile's outline against the board behind it, keeping the closest pair and the weakest
 * outline over all cells. tileFigureLine states those figures, and tileProblems gives advice only
 * where they fall below the minimums.
 */
#include "tile_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace zavik::kit {

namespace {

// sRGB decoding of one 0..1 component into linear light, so the channel mix works on amounts of
// light; for example 0.5 becomes about 0.214.
double linear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Computes all 256 greys once, so each pixel in measureTiles costs one table lookup.
std::array<double, 256> greysOf(const Palette& palette) {
    std::array<double, 256> g{};
    for (int i = 0; i < 256; ++i) g[static_cast<std::size_t>(i)] = deuteranGrey(palette, i);
    return g;
}

std::uint8_t pixel(const Page& p, int x, int y) { return p[static_cast<std::size_t>(y) * screenWidth + x]; }

std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100);
    return text;
}

std::string twoPlaces(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

// The palette holds three entries per index, each 0..63. Index 5 reads entries 15 to 17, and
// dividing by 63 maps each to 0..1.
double deuteranGrey(const Palette& palette, int index) {
    const auto k = static_cast<std::size_t>(index) * 3;
    return deuteranGrey(palette[k] / 63.0, palette[k + 1] / 63.0, palette[k + 2] / 63.0);
}

// Mixes the linear channels into the colour a deuteranope perceives, clamps each to 0..1, weighs
// them into luminance and converts that to CIE lightness scaled to 0..1. White stays 1.0 and black
// 0. Pure red comes out near 0.60 and pure green near 0.85, so red and green still differ in
// lightness.
double deuteranGrey(double red, double green, double blue) {
    const double r = linear(red), g = linear(green), b = linear(blue);
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    const double sr = unit(0.367322 * r + 0.860646 * g - 0.227968 * b);
    const double sg = unit(0.280085 * r + 0.672501 * g + 0.047413 * b);
    const double sb = unit(-0.011820 * r + 0.042940 * g + 0.968881 * b);
    const double luminance = 0.2126 * sr + 0.7152 * sg + 0.0722 * sb;
    const double lightness = luminance > 216.0 / 24389 ? 116 * std::cbrt(luminance) - 16 : luminance * 24389.0 / 27;
    return lightness / 100;
}

TileFigures measureTiles(const Page& tiles, const Page& board, const Palette& palette, int tileW, int tileH, int row,
                         int count, std::span<const TileCell> cells) {
    const std::array<double, 256> grey = greysOf(palette);
    const auto at = [&](const Page& p, int x, int y) { return grey[pixel(p, x, y)]; };
    // Tile v occupies columns v*tileW onward of tiles, starting at row `row`, and index 0 there is
    // transparent. Coordinates outside the tile's box count as outside, so an opaque pixel on the
    // box border is always an outline pixel.
    const auto inside = [&](int v, int x, int y) {
        return x >= 0 && y >= 0 && x < tileW && y < tileH && pixel(tiles, v * tileW + x, row + y) != 0;
    };
    TileFigures f;
    for (const TileCell& cell : cells) {
        // What a player sees of tile v at pixel (x, y) of this cell.
        const auto seen = [&](int v, int x, int y) {
            return inside(v, x, y) ? at(tiles, v * tileW + x, row + y) : at(board, cell.x + x, cell.y + y);
        };
        // Tiles are numbered 1..count and each unordered pair is visited once. A pixel counts as
        // differing when the two seen greys differ by at least tilePixelStep; transparent pixels
        // show the board, so shape differences count too. For example, 40 differing pixels in a
        // 16x16 tile give 40/256, reported as 16%.
        for (int a = 1; a <= count; ++a)
            for (int b = a + 1; b <= count; ++b) {
                int differing = 0;
                for (int y = 0; y < tileH; ++y)
                    for (int x = 0; x < tileW; ++x) differing += std::abs(seen(a, x, y) - seen(b, x, y)) >= tilePixelStep;
                const double share = differing / static_cast<double>(tileW * tileH);
                // The strict < keeps the earliest of equal shares.
                if (share < f.pairDifference) f = {share, a, b, f.outlineContrast, f.weakTile, f.weakCell};
            }
        for (int v = 1; v <= count; ++v) {
            std::vector<double> contrasts;
            double ground = 0;
            for (int y = 0; y < tileH; ++y)
                for (int x = 0; x < tileW; ++x) {
                    if (!inside(v, x, y)) continue;
                    const bool edge = !inside(v, x - 1, y) || !inside(v, x + 1, y) || !inside(v, x, y - 1) || !inside(v, x, y + 1);
                    if (!edge) continue;
                    contrasts.push_back(std::abs(at(tiles, v * tileW + x, row + y) - at(board, cell.x + x, cell.y + y)));
                    ground += at(board, cell.x + x, cell.y + y);
                }
            if (contrasts.empty()) continue;  // an empty tile is reported on its own
            // The element at index size/10 after nth_element is the tenth-percentile contrast
            // rather than the minimum, so a few stray pixels cannot decide it. With 45 outline
            // pixels it is the fifth smallest.
            const auto tenth = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 10);
            std::nth_element(contrasts.begin(), tenth, contrasts.end());
            if (*tenth < f.outlineContrast) {
                f.outlineContrast = *tenth;
                f.weakTile = v;
                f.weakCell = cell;
                // The average board lightness behind this outline; tileProblems uses it to choose
                // between light-rim and dark-rim advice.
                f.weakGround = ground / static_cast<double>(contrasts.size());
            }
        }
    }
    return f;
}

std::string tileFigureLine(const TileFigures& f, const std::string& setName) {
    return setName + ": closest pair " + std::to_string(f.pairA) + " and " + std::to_string(f.pairB) + " differ in " +
           percent(f.pairDifference) + " of pixels, weakest outline " + twoPlaces(f.outlineContrast) + " (tile " +
           std::to_string(f.weakTile) + ")";
}

// Returns an empty list when both figures reach their minimums, otherwise one line per figure that
// falls short.
std::vector<std::string> tileProblems(const TileFigures& f, const std::string& setName) {
    std::vector<std::string> out;
    if (f.pairDifference < tileMinPairDifference)
        out.push_back(setName + " for colours " + std::to_string(f.pairA) + " and " + std::to_string(f.pairB) +
                      " differ in only " + percent(f.pairDifference) +
                      " of their pixels for a red-green colour-blind player (at least " + percent(tileMinPairDifference) +
                      "): give them different brightness or a different shape or symbol");
    if (f.outlineContrast < tileMinOutlineContrast)
        out.push_back(setName + " for colour " + std::to_string(f.weakTile) + ": its outline differs in lightness by " +
                      twoPlaces(f.outlineContrast) + " from the board behind it at " + std::to_string(f.weakCell.x) + "," +
                      std::to_string(f.weakCell.y) + " (at least " + twoPlaces(tileMinOutlineContrast) +
                      " needed): " +
                      (f.weakGround < 0.5 ? "the board is dark there, give the tile a light rim or the cells a lighter ground"
                                          : "the board is light there, give the tile a dark rim or the cells a darker ground"));
    return out;
}

}  // namespace zavik::kit
