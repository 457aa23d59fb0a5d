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
// (red, green, orange: red and green above all), so their symbols part
// them as well.
constexpr std::array<TileColour, 8> tileColours = {{
    {{215, 30, 30}, 0.42, false},    // 1 red
    {{245, 130, 15}, 0.64, true},    // 2 orange
    {{245, 220, 30}, 0.86, true},    // 3 yellow
    {{40, 180, 50}, 0.53, false},    // 4 green
    {{25, 190, 215}, 0.75, true},    // 5 cyan
    {{40, 70, 230}, 0.20, false},    // 6 blue
    {{150, 45, 210}, 0.31, true},    // 7 purple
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
        case TileMaterial::wood: return {{200, 150, 90}, 0.12};      // paint on wood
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

// 9 x 8 symbols for the large tiles: eight rows are as tall as nine
// columns are wide at 4:3, so the circle is round and the square square.
const Mask& largeSymbol(int v) {
    static const std::array<Mask, 8> masks = {{
        {"..#####..", ".#######.", "#########", "#########", "#########", "#########", ".#######.", "..#####.."},
        {"....#....", "...###...", "...###...", "..#####..", "..#####..", ".#######.", ".#######.", "#########"},
        {"#########", "#########", "##.....##", "##.....##", "##.....##", "##.....##", "#########", "#########"},
        {"....#....", "...###...", "..#####..", ".#######.", ".#######.", "..#####..", "...###...", "....#...."},
        {"...###...", "...###...", "...###...", "#########", "#########", "...###...", "...###...", "...###..."},
        {"##.....##", "###...###", ".###.###.", "..#####..", "..#####..", ".###.###.", "###...###", "##.....##"},
        {"....#....", "...###...", "#########", ".#######.", "..#####..", "..##.##..", ".##...##.", ".#.....#."},
        {".##...##.", "####.####", "#########", "#########", ".#######.", "..#####..", "...###...", "....#...."},
    }};
    return masks[static_cast<std::size_t>(v - 1)];
}

// 7 x 6 symbols for the small tiles, square as shown in the same way.
const Mask& smallSymbol(int v) {
    static const std::array<Mask, 8> masks = {{
        {"..###..", ".#####.", "#######", "#######", ".#####.", "..###.."},
        {"...#...", "..###..", "..###..", ".#####.", ".#####.", "#######"},
        {"#######", "##...##", "##...##", "##...##", "##...##", "#######"},
        {"...#...", "..###..", ".#####.", ".#####.", "..###..", "...#..."},
        {"..###..", "..###..", "#######", "#######", "..###..", "..###.."},
        {"##...##", ".##.##.", "..###..", "..###..", ".##.##.", "##...##"},
        {"...#...", "#######", ".#####.", "..###..", ".##.##.", "##...##"},
        {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."},
    }};
    return masks[static_cast<std::size_t>(v - 1)];
}

// ------------------------------------------------------------ materials
// A point of the tile in material coordinates, both measured in display
// units over the half width: u runs -1..1 across the body, v -h..h down it.
struct Local {
    double u, v, h;
};

// The leaf's own axes: along the midrib (-1 at the stem's end .. 1 at the
// tip) and across it (negative on the side towards the light).
struct LeafAxes {
    double along, across;
};
LeafAxes leafAxes(Local p) {
    constexpr double lean = 0.22;
    const double v = p.v / p.h;
    return {-v * std::cos(lean) + p.u * std::sin(lean), p.u * std::cos(lean) + v * std::sin(lean)};
}

// The draughtsman of the meadow, seen a little from above: its round top
// face (vertical radius faceRadius), and the turned side below it.
constexpr double faceRadius = 0.98;
double faceCentre(Local p) { return -p.h + faceRadius; }
bool onFace(Local p) { return p.u * p.u + std::pow((p.v - faceCentre(p)) / faceRadius, 2) <= 1.0; }

// The ice cube, drawn a little from above and from the left: the front
// face, the top face above it and the right side beside it.
constexpr double cubeDepthU = 0.2, cubeDepthV = 0.26;
bool inCubeFront(Local p) {
    const double v = p.v / p.h;
    return p.u >= -1 && p.u <= 1 - cubeDepthU && v >= -1 + cubeDepthV && v <= 1;
}

// The gem: an emerald cut, an octagon of steps round a flat table.
double gemRing(Local p) {
    const double u = p.u, v = p.v / p.h;
    return std::max({std::abs(u), std::abs(v), (std::abs(u) + std::abs(v)) / 1.45});
}

bool insideMaterial(TileMaterial m, Local p, int colour) {
    const double u = p.u, v = p.v / p.h;  // v scaled to -1..1
    switch (m) {
        case TileMaterial::pebble: {
            // A flattened, slightly lopsided pebble; each colour its own stone.
            double a = std::atan2(v, u);
            double wobble = 0.06 * std::sin(3 * a + colour) + 0.04 * std::sin(5 * a + 2 * colour);
            return std::pow(std::abs(u), 2.4) + std::pow(std::abs(v), 2.4) <= 1.0 + wobble;
        }
        case TileMaterial::wood: {
            const double base = p.h - faceRadius;
            if (onFace(p)) return true;
            if (u * u + std::pow((p.v - base) / faceRadius, 2) <= 1.0) return true;
            return std::abs(u) <= 1 && p.v >= faceCentre(p) && p.v <= base;
        }
        case TileMaterial::shell: {
            // A cockle seen from above: the hinge at the top with its two
            // small ears, the round body below, its lower edge crimped by the ribs.
            if (v < -0.76) return v >= -1 && std::abs(u) <= 0.5 - 0.3 * (v + 1);  // the ears
            double dy = v - 0.06;
            double r = std::hypot(u, dy / 0.94);
            double a = std::atan2(u, v + 1.0);
            double crimp = v > 0.3 ? 0.04 * std::abs(std::sin(a * 11)) : 0.0;
            return r <= 1.0 - crimp;
        }
        case TileMaterial::crystal:
            return gemRing(p) <= 1.0;
        case TileMaterial::leaf: {
            // A beech leaf standing in the cell, leaning a little to the
            // right: the stem below, a sharp tip above, a smooth edge.
            const LeafAxes l = leafAxes(p);
            if (l.along < -0.84) return l.along > -1.0 && std::abs(l.across) < 0.12;  // stem
            double t = (l.along + 0.84) / 1.84;  // 0 at the base .. 1 at the tip
            if (t >= 1) return false;
            // Round at the base, widest below the middle, drawn out to a point.
            double half = std::min(std::pow(std::sin(pi * std::pow(t, 0.7)), 0.5), 1.9 * (1 - t));
            return std::abs(l.across) <= half;
        }
        case TileMaterial::ice: {
            // Front face, and the top and right faces receding up and to the right.
            if (inCubeFront(p)) return true;
            if (v >= -1 && v < -1 + cubeDepthV) {
                const double k = (-1 + cubeDepthV - v) / cubeDepthV;  // 0 at the front edge .. 1 at the back
                return u >= -1 + cubeDepthU * k && u <= 1 - cubeDepthU + cubeDepthU * k;
            }
            const double s = (u - (1 - cubeDepthU)) / cubeDepthU;
            return s > 0 && s <= 1 && v >= -1 + cubeDepthV * (1 - s) && v <= 1 - cubeDepthV * s;
        }
    }
    return false;
}

// Shade of a body pixel on the tile ramp (0.6 is the base tone, 0.8 lit,
// 0.4 shadow), apart from the rim light the tile painter adds. Most of a
// body keeps the base tone, so the colours stay apart; the material shows
// in its planes, lines and grain, lit from the top left. Shines sit near
// the rim, clear of the symbol in the middle.
double shadeMaterial(TileMaterial m, Local p, int x, int y, int colour) {
    const double u = p.u, v = p.v / p.h;
    switch (m) {
        case TileMaterial::pebble:
            if (std::hypot(u + 0.6, v + 0.6) < 0.16) return 1.0;  // the shine of a wet stone
            return noise01(x, y, 71 + colour) > 0.88 ? (noise01(x, y, 5) > 0.5 ? 0.8 : 0.4) : 0.6;  // grains
        case TileMaterial::wood: {
            if (!onFace(p)) {
                // The turned side, round like a drum: lit on the left, in
                // shade on the right, a groove round its middle.
                const double mid = (faceCentre(p) + p.h - faceRadius) / 2;
                const double below = std::sqrt(std::max(0.0, 1 - u * u)) * faceRadius;
                if (std::abs(p.v - (mid + below)) < 0.09) return 0.2;
                return u < -0.55 ? 0.6 : u < 0.45 ? 0.4 : 0.2;
            }
            // The top face: a lip round its rim, lit where it faces the
            // light, and the flat face with the year rings faintly through
            // the paint.
            const double fu = u, fv = (p.v - faceCentre(p)) / faceRadius, r = std::hypot(fu, fv);
            const double toLight = r > 0 ? (-fu - fv) / (r * std::sqrt(2.0)) : 0.0;
            if (r > 0.84) return toLight > 0.3 ? 1.0 : toLight < -0.4 ? 0.4 : 0.8;
            const double ring = std::hypot(fu + 0.2, fv + 0.1) * 3.0 + 0.4 * valueNoise(fu * 2, fv * 2, 93);
            return ring - std::floor(ring) < 0.12 ? 0.4 : 0.6;
        }
        case TileMaterial::shell: {
            // Ribs from the hinge, each a rounded ridge lit on its left
            // flank; growth lines across them; the shell domed to the light.
            const double a = std::atan2(u, v + 1.0) * 13.0, dist = std::hypot(u, v + 1.0);
            const double flank = std::sin(a);
            double t = flank > 0.55 ? 0.8 : flank < -0.6 ? 0.4 : 0.6;
            const double growth = dist * 4.5 + 0.3 * valueNoise(u * 3, v * 3, 95);
            if (dist > 0.7 && growth - std::floor(growth) < 0.12) t -= 0.2;
            if (u + v > 1.0) t = std::min(t, 0.4);
            if (std::hypot(u + 0.58, v + 0.3) < 0.14) t = 1.0;  // the glaze catching the light
            return t;
        }
        case TileMaterial::crystal: {
            // The crown's facets face outwards: those facing the light bright,
            // those facing away dark. The table glows from within, brightest
            // opposite the light, as a cut stone throws the light back.
            // Eight flat facets round the table, each one tone by the way it faces.
            const double ring = gemRing(p);
            if (ring <= 0.6) return u + v > 0.55 ? 0.8 : 0.6;
            const double facet = std::round(std::atan2(v, u) / (pi / 4)) * (pi / 4);
            const double toLight = std::cos(facet - std::atan2(-1.0, -1.0));
            if (ring < 0.67) return toLight > 0.1 ? 0.4 : 0.8;  // the table's rim, lit opposite the light
            if (toLight > 0.9 && ring < 0.78) return 1.0;  // a glint
            return toLight > 0.6 ? 0.8 : toLight > -0.1 ? 0.6 : toLight > -0.8 ? 0.4 : 0.2;
        }
        case TileMaterial::leaf: {
            // Folded along a raised midrib: the half towards the light lit,
            // the other in shade; side veins run out towards the tip.
            const LeafAxes l = leafAxes(p);
            if (l.along < -0.84) return 0.2;  // stem
            if (std::abs(l.across) < 0.1) return 0.8;
            const bool lit = l.across < 0;
            const double vein = std::abs(std::fmod(l.along * 2.4 - std::abs(l.across) * 1.8 + 20, 1.0) - 0.5);
            const bool onVein = vein < 0.08 && std::abs(l.across) > 0.2;
            if (lit) return onVein ? 0.8 : 0.6;
            return onVein || std::abs(l.across) > 0.55 ? 0.4 : 0.6;  // the shade deepens towards the edge
        }
        case TileMaterial::ice: {
            // Top face in the light, right side in shade, the front face
            // clear with the colour frozen inside it: lighter near the
            // lit corner, a crack along one side, a few trapped bubbles.
            if (!inCubeFront(p)) return v < -1 + cubeDepthV && u < 1 - cubeDepthU + 0.01 ? 1.0 : 0.4;
            if (u < -0.72 && v < 0.2) return 0.8;  // the lit left edge of the front
            if (std::abs(u - 0.3 * v - 0.55) < 0.06 && v > 0.35) return 0.8;  // a crack
            if (noise01(x, y, 97 + colour) > 0.95 && std::abs(u) > 0.55) return 0.8;  // bubbles
            return 0.6;
        }
    }
    return 0.6;
}

// Materials whose faces and edges are shaded plane by plane, with no rim light.
bool facetted(TileMaterial m) { return m == TileMaterial::wood || m == TileMaterial::crystal || m == TileMaterial::ice; }

// Height over width of each material's shape as shown: as tall as the
// cell allows for the shapes that are tall by nature, round for the rest.
double shownHeightOf(TileMaterial m) {
    switch (m) {
        case TileMaterial::pebble: return 1.14;
        case TileMaterial::wood: return 1.24;  // the top face and the side below it
        case TileMaterial::shell: return 1.06;
        case TileMaterial::crystal: return 1.12;  // an upright emerald cut
        case TileMaterial::leaf: return 1.3;
        case TileMaterial::ice: return 1.22;
    }
    return 1.0;
}

// Where the symbol sits (centre in display units from the body's centre),
// by material: on the face the light falls on.
Local symbolCentre(TileMaterial m, double h) {
    switch (m) {
        case TileMaterial::wood: return {0, -h + faceRadius, h};
        case TileMaterial::shell: return {0, 0.12 * h, h};
        case TileMaterial::leaf: return {0, 0.0, h};
        case TileMaterial::ice: return {-cubeDepthU / 2, cubeDepthV / 2 * h, h};
        default: return {0, 0, h};
    }
}

void drawTile(Canvas& sheet, int x0, int y0, int tileW, int tileH, int colour, TileMaterial m, bool withSymbol = true) {
    const Ramp r = tileRamp(colour);
    // The shape is laid out as shown at 4:3: u and v are display units over
    // the half width, so a disc is round in the window, not an upright egg.
    // The body keeps one pixel free all round; its shadow falls into the
    // last row and column.
    const double cx = (tileW - 1) / 2.0, cy = (tileH - 1) / 2.0;
    const double rx = (tileW - 2) / 2.0, h = std::min(unitsFor((tileH - 2) / 2.0) / rx, shownHeightOf(m));
    auto local = [&](int x, int y) { return Local{(x - cx) / rx, unitsFor(y - cy) / rx, h}; };
    auto in = [&](int x, int y) {
        return x >= 1 && y >= 1 && x <= tileW - 2 && y <= tileH - 2 && insideMaterial(m, local(x, y), colour);
    };
    for (int y = 0; y < tileH; ++y)
        for (int x = 0; x < tileW; ++x) {
            if (!in(x, y)) continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            std::uint8_t c = shadow;
            if (!edge && facetted(m)) {
                c = r.at(shadeMaterial(m, local(x, y), x0 + x, y0 + y, colour));
            } else if (!edge) {
                // Rim light just inside the outline: lit towards the upper
                // left, in shadow towards the lower right.
                const bool litRim = !in(x - 2, y) || !in(x, y - 2) || !in(x - 1, y - 1);
                const bool darkRim = !in(x + 2, y) || !in(x, y + 2) || !in(x + 1, y + 1);
                c = r.at(litRim && !darkRim ? 0.8 : darkRim && !litRim ? 0.4 : shadeMaterial(m, local(x, y), x0 + x, y0 + y, colour));
            }
            sheet.set(x0 + x, y0 + y, c);
        }
    // The tile's shadow on the board, one pixel to the lower right.
    for (int y = tileH - 1; y >= 1; --y)
        for (int x = tileW - 1; x >= 1; --x)
            if (!in(x, y) && in(x - 1, y - 1)) sheet.set(x0 + x, y0 + y, shadow);
    if (!withSymbol) return;
    // The symbol: dark ink with a lit lower edge, cut into the light tiles;
    // light ink ringed in the darkest tone on the dark ones, so it reads as
    // a sign and not as a shine.
    const bool darkInk = tileColours[static_cast<std::size_t>(colour - 1)].darkInk;
    const Mask& mask = tileW >= 18 ? largeSymbol(colour) : smallSymbol(colour);
    const int size = static_cast<int>(mask[0].size()), rows = static_cast<int>(mask.size());
    const Local centre = symbolCentre(m, h);
    const int sx = x0 + static_cast<int>(std::lround(cx + centre.u * rx - (size - 1) / 2.0));
    const int sy = y0 + static_cast<int>(std::lround(cy + rowsFor(centre.v * rx) - (rows - 1) / 2.0));
    auto ink = [&](int i, int j) { return i >= 0 && j >= 0 && i < size && j < rows && mask[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] == '#'; };
    auto body = [&](int x, int y) {
        return in(x, y) && in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1);
    };
    // On the large tiles the ring goes all round; on the small ones only a
    // shadow below and right, so that enough of the body's own tone shows.
    const bool ring = tileW >= 18;
    auto nearInk = [&](int i, int j) {
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di)
                if ((ring || (di <= 0 && dj <= 0)) && ink(i + di, j + dj)) return true;
        return false;
    };
    for (int j = -1; j <= rows; ++j)
        for (int i = -1; i <= size; ++i) {
            if (!body(sx + i - x0, sy + j - y0)) continue;
            if (ink(i, j))
                sheet.set(sx + i, sy + j, darkInk ? r.at(0.0) : r.at(1.0));
            else if (darkInk && ink(i - 1, j - 1))
                sheet.set(sx + i, sy + j, r.at(1.0));
            else if (!darkInk && nearInk(i, j))
                sheet.set(sx + i, sy + j, r.at(0.0));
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
        // The half shade and the half light either side of the base tone
        // keep to the ladder's steps, so the rungs stay apart on a lit or
        // shaded plane too, not only on the base tone.
        p.set(r.first + 2, fitGrey(base, tc.grey - 0.09));
        p.set(r.first + 3, base);
        p.set(r.first + 4, fitGrey(base, tc.grey + 0.18 * (1 - tc.grey)));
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
