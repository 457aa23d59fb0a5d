#include "world_tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art_common.h"
#include "tile_check.h"

namespace zavik::data {

using namespace ui;

namespace {

constexpr double pi = 3.14159265358979;

// Lightness rung of each colour's base tone (as a deuteranope sees it), and
// its hue: blue, purple, red, green, orange, cyan, yellow, white from dark
// to light, 0.11 apart. Most of a body is this one tone, so neighbouring
// rungs differ at nearly every pixel.
struct TileColour {
    Rgb hue;
    double grey;
    bool darkInk;  // symbol and number in dark ink, else in white
};
// Neighbours on the ladder take opposite inks where the body allows both
// (red, green, orange), so their symbols part them as well.
constexpr std::array<TileColour, 8> tileColours = {{
    {{215, 30, 30}, 0.42, false},    // 1 red
    {{245, 130, 15}, 0.64, false},   // 2 orange
    {{245, 220, 30}, 0.86, true},    // 3 yellow
    {{40, 180, 50}, 0.53, true},     // 4 green
    {{25, 190, 215}, 0.75, true},    // 5 cyan
    {{40, 70, 230}, 0.20, false},    // 6 blue
    {{150, 45, 210}, 0.31, false},   // 7 purple
    {{235, 235, 240}, 0.97, true},   // 8 white
}};

// The tone each material leans towards, and how far.
struct MaterialTone {
    Rgb tone;
    double amount;
};
MaterialTone toneOf(TileMaterial m) {
    switch (m) {
        case TileMaterial::pebble: return {{150, 140, 120}, 0.25};   // weathered stone
        case TileMaterial::shell: return {{255, 220, 200}, 0.20};    // mother of pearl
        case TileMaterial::crystal: return {{120, 90, 255}, 0.08};   // cold glassy light
        case TileMaterial::leaf: return {{190, 120, 40}, 0.18};      // autumn warmth
        case TileMaterial::ice: return {{190, 225, 255}, 0.30};      // frozen, blue-white
    }
    return {{128, 128, 128}, 0};
}

// Scales c towards black or white until its grey is `target`.
Rgb fitGrey(Rgb c, double target) {
    auto at = [&](double m) {
        if (m <= 1) return Rgb{static_cast<int>(std::lround(c.r * m)), static_cast<int>(std::lround(c.g * m)), static_cast<int>(std::lround(c.b * m))};
        return mix(c, {255, 255, 255}, m - 1);
    };
    double lo = 0, hi = 2;
    for (int i = 0; i < 40; ++i) {
        double m = (lo + hi) / 2;
        (colourBlindGrey(at(m)) < target ? lo : hi) = m;
    }
    return at((lo + hi) / 2);
}

// ------------------------------------------------------------ symbols
using Mask = std::vector<std::string>;

// 7 x 7 symbols for the small tiles, drawn pixel by pixel, so a ring of
// the tile's own colour stays around them.
const Mask& smallSymbol(int v) {
    static const std::array<Mask, 8> masks = {{
        {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
        {"...#...", "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######"},
        {"#######", "#######", "##...##", "##...##", "##...##", "#######", "#######"},
        {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
        {"..###..", "..###..", "#######", "#######", "#######", "..###..", "..###.."},
        {"##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"},
        {"...#...", "...#...", "#######", ".#####.", "..###..", ".##.##.", ".#...#."},
        {".##.##.", "#######", "#######", ".#####.", "..###..", "...#...", "......."},
    }};
    return masks[static_cast<std::size_t>(v - 1)];
}

// 11 x 11 symbols for the large tiles.
const Mask& largeSymbol(int v) {
    static const std::array<Mask, 8> masks = {{
        {"...#####...", ".#########.", ".#########.", "###########", "###########", "###########", "###########", "###########", ".#########.", ".#########.", "...#####..."},
        {".....#.....", ".....#.....", "....###....", "....###....", "...#####...", "...#####...", "..#######..", "..#######..", ".#########.", ".#########.", "###########"},
        {"###########", "###########", "##.......##", "##.......##", "##.......##", "##.......##", "##.......##", "##.......##", "##.......##", "###########", "###########"},
        {".....#.....", "....###....", "...#####...", "..#######..", ".#########.", "###########", ".#########.", "..#######..", "...#####...", "....###....", ".....#....."},
        {"....###....", "....###....", "....###....", "....###....", "###########", "###########", "###########", "....###....", "....###....", "....###....", "....###...."},
        {"##.......##", "###.....###", ".###...###.", "..###.###..", "...#####...", "....###....", "...#####...", "..###.###..", ".###...###.", "###.....###", "##.......##"},
        {".....#.....", ".....#.....", "....###....", "....###....", "###########", ".#########.", "..#######..", "...#####...", "..###.###..", ".##.....##.", ".#.......#."},
        {".###...###.", "#####.#####", "###########", "###########", "###########", ".#########.", "..#######..", "...#####...", "....###....", ".....#.....", "..........."},
    }};
    return masks[static_cast<std::size_t>(v - 1)];
}

// ------------------------------------------------------------ materials
// A point of the tile in material coordinates: u, v in -1..1 across the
// inner rectangle (one pixel left free all round).
struct Local {
    double u, v;
};

bool insideMaterial(TileMaterial m, Local p, int colour) {
    const double u = p.u, v = p.v;
    switch (m) {
        case TileMaterial::pebble: {
            // A flattened, slightly lopsided pebble; each colour its own stone.
            double a = std::atan2(v, u);
            double wobble = 0.06 * std::sin(3 * a + colour) + 0.04 * std::sin(5 * a + 2 * colour);
            return std::pow(std::abs(u), 2.4) + std::pow(std::abs(v), 2.4) <= 1.0 + wobble;
        }
        case TileMaterial::shell: {
            // A scallop: a fan with a scalloped top edge, the hinge below with two ears.
            // The ears are a short bar across the hinge, wider than the fan's foot.
            if (v > 0.58 && v < 0.9 && std::abs(u) <= 0.56 - 0.25 * (v - 0.58)) return true;
            double dx = u, dy = v - 1.0;
            double r = std::hypot(dx, dy), a = std::atan2(dx, -dy);
            double edge = 1.95 - 0.09 * std::abs(std::sin(a * 6.5));
            return r <= edge && std::abs(a) <= 0.98;
        }
        case TileMaterial::crystal:
            // A cut gem: a hexagon with points at top and bottom.
            return std::abs(u) <= 1.0 && std::abs(v) + 0.42 * std::abs(u) <= 1.0;
        case TileMaterial::leaf: {
            // A beech leaf lying across the cell: the stem at the lower left,
            // a sharp tip at the upper right, a toothed edge.
            double along = (u - v) / std::sqrt(2.0), across = (u + v) / std::sqrt(2.0);
            if (along < -1.12) return along > -1.5 && across > -0.2 && across < 0.12;  // stem
            double t = (along + 1.12) / 2.54;  // 0 at the base .. 1 at the tip
            if (t >= 1) return false;
            double half = 0.94 * std::pow(std::sin(pi * std::pow(t, 0.8)), 0.65);
            half -= 0.1 * (t * 6 - std::floor(t * 6));  // the teeth
            return std::abs(across) <= half;
        }
        case TileMaterial::ice:
            // A block with soft corners.
            return std::pow(std::abs(u), 6) + std::pow(std::abs(v), 6) <= 1.0;
    }
    return false;
}

// Shade of a body pixel on the tile ramp (0.6 is the base tone, 0.8 lit,
// 0.4 shadow), apart from the rim light the tile painter adds. Most of a
// body keeps the base tone; the material shows in a few lines and grains.
double shadeMaterial(TileMaterial m, Local p, int x, int y, int colour) {
    const double u = p.u, v = p.v;
    switch (m) {
        case TileMaterial::pebble:
            if (std::hypot(u + 0.45, v + 0.45) < 0.2) return 1.0;  // the shine of a wet stone
            return noise01(x, y, 71 + colour) > 0.88 ? (noise01(x, y, 5) > 0.5 ? 0.8 : 0.4) : 0.6;  // grains
        case TileMaterial::shell: {
            double a = std::atan2(u, -(v - 1.0));
            return std::cos(a * 13) > 0.8 ? 0.8 : 0.6;  // ribs run from the hinge
        }
        case TileMaterial::crystal: {
            bool table = std::abs(u) <= 0.62 && std::abs(v) + 0.42 * std::abs(u) <= 0.64;
            if (table) return 0.6;
            double facet = std::cos(std::atan2(v, u) + 2.3);  // 1 facing the light at the upper left
            return facet > 0.7 ? 0.8 : facet > -0.3 ? 0.6 : 0.4;
        }
        case TileMaterial::leaf: {
            // A sunken midrib; side veins run out towards the tip.
            double along = (u - v) / std::sqrt(2.0), across = (u + v) / std::sqrt(2.0);
            if (std::abs(across) < 0.08) return 0.4;
            double vein = std::abs(std::fmod(along * 2.4 - std::abs(across) * 2.0 + 20, 1.0) - 0.5);
            return vein < 0.06 && std::abs(across) > 0.5 ? 0.4 : 0.6;
        }
        case TileMaterial::ice:
            return std::abs(u + v + 0.9) < 0.1 ? 1.0 : 0.6;  // a glint across the corner
    }
    return 0.6;
}

// Height over width of each material's shape as shown.
double shownHeightOf(TileMaterial m) {
    switch (m) {
        case TileMaterial::pebble: return 1.14;
        case TileMaterial::shell: return 1.3;
        case TileMaterial::crystal: return 1.2;  // a gem standing on its point
        case TileMaterial::leaf: return 1.32;
        case TileMaterial::ice: return 1.14;
    }
    return 1.0;
}

// A symbol mask with its rows thinned to what looks square at 4:3.
Mask shownMask(const Mask& m) {
    const int rows = static_cast<int>(std::lround(rowsFor(static_cast<double>(m.size()))));
    Mask out;
    for (int j = 0; j < rows; ++j)
        out.push_back(m[static_cast<std::size_t>(std::min<int>(static_cast<int>(m.size()) - 1,
                                                                static_cast<int>((j + 0.5) * m.size() / rows)))]);
    return out;
}

// Where the symbol sits (centre in tile pixels), by material.
void symbolCentre(TileMaterial m, int tileW, int tileH, int& cx, int& cy) {
    cx = (tileW - 1) / 2;
    cy = (tileH - 1) / 2;
    if (m == TileMaterial::shell) cy -= tileH >= 20 ? 2 : 1;
}

void drawTile(Canvas& sheet, int x0, int y0, int tileW, int tileH, int colour, TileMaterial m, bool withSymbol = true) {
    const Ramp r = tileRamp(colour);
    // The shape is laid out as shown at 4:3: u and v are display units over
    // the radii, so a pebble is round in the window, not an upright egg.
    const double cx = (tileW - 1) / 2.0, cy = (tileH - 1) / 2.0;
    const double rx = (tileW - 2) / 2.0, ry = std::min(unitsFor((tileH - 2) / 2.0), rx * shownHeightOf(m));
    auto local = [&](int x, int y) { return Local{(x - cx) / rx, unitsFor(y - cy) / ry}; };
    auto in = [&](int x, int y) {
        return x >= 1 && y >= 1 && x <= tileW - 2 && y <= tileH - 2 && insideMaterial(m, local(x, y), colour);
    };
    for (int y = 0; y < tileH; ++y)
        for (int x = 0; x < tileW; ++x) {
            if (!in(x, y)) continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            std::uint8_t c = shadow;
            if (!edge) {
                // Rim light just inside the outline: lit towards the upper
                // left, in shadow towards the lower right.
                const bool litRim = !in(x - 2, y) || !in(x, y - 2) || !in(x - 1, y - 1);
                const bool darkRim = !in(x + 2, y) || !in(x, y + 2) || !in(x + 1, y + 1);
                c = r.at(litRim && !darkRim ? 0.8 : darkRim && !litRim ? 0.4 : shadeMaterial(m, local(x, y), x0 + x, y0 + y, colour));
            }
            sheet.set(x0 + x, y0 + y, c);
        }
    if (!withSymbol) return;
    // The symbol: engraved (dark, lit lower edge) in light tiles, raised
    // (white, shadow below right) in dark ones.
    const bool light = tileColours[static_cast<std::size_t>(colour - 1)].darkInk;
    const Mask mask = shownMask(std::min(tileW, tileH) >= 18 ? largeSymbol(colour) : smallSymbol(colour));
    const int size = static_cast<int>(mask[0].size()), rows = static_cast<int>(mask.size());
    int scx, scy;
    symbolCentre(m, tileW, tileH, scx, scy);
    const int sx = x0 + scx - size / 2, sy = y0 + scy - rows / 2;
    auto ink = [&](int i, int j) { return i >= 0 && j >= 0 && i < size && j < rows && mask[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] == '#'; };
    auto body = [&](int x, int y) {
        return in(x, y) && in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1);
    };
    for (int j = -1; j <= rows; ++j)
        for (int i = -1; i <= size; ++i) {
            if (!body(sx + i - x0, sy + j - y0)) continue;
            if (ink(i, j))
                sheet.set(sx + i, sy + j, light ? shadow : white);
            else if (ink(i - 1, j - 1))
                sheet.set(sx + i, sy + j, light ? r.at(1.0) : r.at(0.0));
        }
}

void drawMarble(Canvas& sheet, int x0, int y0, int tileW, int tileH, int colour, bool withNumber = true) {
    const Ramp r = tileRamp(colour);
    const double cx = x0 + (tileW - 1) / 2.0, cy = y0 + (tileH - 1) / 2.0;
    // Nearly round as shown at 4:3 (a little taller, so the digit fits).
    const double rx = (tileW - 2) / 2.0, ry = std::min((tileH - 2) / 2.0, rowsFor(rx * 1.18));
    fillEllipse(sheet, cx, cy, rx, ry, shadow);
    fillEllipseWith(sheet, cx, cy, rx - 1, ry - 1, [&](int px, int py) {
        double u = (px - cx) / rx, v = (py - cy) / ry;
        double spot = std::hypot(u + 0.4, v + 0.45);
        return r.at(spot < 0.16 ? 1.0 : spot < 0.3 ? 0.8 : u + v > 1.0 ? 0.4 : 0.6);
    });
    if (!withNumber) return;
    const bool light = tileColours[static_cast<std::size_t>(colour - 1)].darkInk;
    // On the large marbles the digit is bold (drawn twice, a pixel apart):
    // a two-fold digit would not fit a round marble.
    const bool bold = rx >= 8;
    TextStyle s{.colour = light ? shadow : white, .shadow = light ? r.at(1.0) : shadow};
    std::string digit(1, static_cast<char>('0' + colour));
    const int dx = static_cast<int>(std::lround(cx)) - 2 - (bold ? 1 : 0), dy = static_cast<int>(std::lround(cy)) - 3;
    if (bold) drawLabel(sheet, digit, dx + 1, dy, s);
    s.shadow = bold ? -1 : s.shadow;
    drawLabel(sheet, digit, dx, dy, s);
}

}  // namespace

double colourBlindGrey(Rgb c) { return kit::deuteranGrey(c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void tilePalette(PaletteBuilder& p, TileMaterial material) {
    const MaterialTone tone = toneOf(material);
    for (int v = 1; v <= 8; ++v) {
        const TileColour& tc = tileColours[static_cast<std::size_t>(v - 1)];
        const Rgb base = fitGrey(mix(tc.hue, tone.tone, tone.amount), tc.grey);
        const Ramp r = tileRamp(v);
        p.set(r.first + 0, mix({0, 0, 0}, base, 0.3));
        p.set(r.first + 1, mix({0, 0, 0}, base, 0.62));
        p.set(r.first + 2, mix({0, 0, 0}, base, 0.84));
        p.set(r.first + 3, base);
        p.set(r.first + 4, mix(base, {255, 255, 255}, 0.38));
        p.set(r.first + 5, mix(base, {255, 255, 255}, 0.75));
    }
}

void drawWorldTiles(Canvas& sheet, int tileW, int tileH, TileMaterial material) {
    for (int v = 1; v <= 8; ++v) {
        drawTile(sheet, v * tileW, 0, tileW, tileH, v, material);
        drawMarble(sheet, v * tileW, tileH + 1, tileW, tileH, v);
    }
}

void drawTileIcon(Canvas& sheet, int x, int y, int w, int h, int colour, TileMaterial material, bool marble) {
    if (marble)
        drawMarble(sheet, x, y, w, h, colour, false);
    else
        drawTile(sheet, x, y, w, h, colour, material, false);
}

}  // namespace zavik::data
