// Game type 0: an alpine meadow on a summer day, the sun high at the upper
// left. A linden spreads its crown in front of the peaks, a farmhouse with
// a timbered gable stands on the right behind a fence. Clouds and birds
// drift over the sky and pass behind the peaks and the tree; smoke rises
// from the chimney; butterflies cross the meadow.
#include <algorithm>
#include <cmath>
#include <span>

#include "world_glass.h"
#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// A spruce: a thin trunk and tiers of drooping branches, each tier wider
// than the one above, lit from the sun on the left, a ragged lower edge.
void pineTree(Canvas& c, int x, int baseY, double height, Ramp needles, Ramp bark) {
    fillRect(c, x, baseY - 3, 1, 4, bark.at(0.2));
    const int tiers = std::max(3, static_cast<int>(height / 4));
    for (int k = 0; k < tiers; ++k) {
        double topY = baseY - height + k * height / (tiers + 0.5);
        double tierH = height / tiers * 1.6, half = 1.2 + (k + 1) * height * 0.34 / tiers;
        for (int dy = 0; dy <= static_cast<int>(tierH); ++dy) {
            double span = half * dy / tierH;
            int y = static_cast<int>(topY) + dy;
            for (int dx = static_cast<int>(-span); dx <= static_cast<int>(span); ++dx) {
                // branch tips droop: the outer part of the lowest rows is ragged
                if (dy == static_cast<int>(tierH) && (x + dx + k) % 2 == 0) continue;
                double t = dx < 0 ? 0.62 - 0.04 * dy : 0.3 - 0.03 * dy;
                if (dy == static_cast<int>(tierH) - 1) t -= 0.12;  // shade under each tier
                c.set(x + dx, y, needles.at(std::clamp(t, 0.0, 1.0)));
            }
        }
    }
}

// A broad-leaved crown: branches fan out from the trunk's top, leaves
// gather in clumps, each clump lit on its upper left and shaded below; the
// whole crown is lit from the upper left and darkest underneath.
void leafCrown(Canvas& c, double cx, double cy, double rx, double ry, Ramp leaf, Ramp bark, std::uint32_t seed) {
    for (int i = 0; i < 7; ++i) {
        double a = -2.7 + i * 0.9;
        thickLine(c, cx, cy + ry * 0.9, cx + rx * 0.7 * std::cos(a), cy + ry * 0.55 * std::sin(a), 2.2 - 0.15 * i, bark.at(0.15));
    }
    struct Clump {
        double x, y, r, lit;
    };
    std::vector<Clump> clumps;
    for (int i = 0; clumps.size() < 90 && i < 400; ++i) {
        double u = noise01(i, 1, seed) * 2 - 1, v = noise01(i, 2, seed) * 2 - 1;
        if (u * u + v * v > 1) continue;
        double lit = 0.55 - 0.3 * u - 0.35 * v - 0.15 * std::hypot(u, v) * (v > 0);
        clumps.push_back({cx + u * rx, cy + v * ry, 3.0 + 3.5 * noise01(i, 3, seed), lit});
    }
    // The shaded clumps first, so the lit ones lie on top like the outer leaves.
    std::sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.lit < b.lit; });
    for (const Clump& k : clumps)
        fillEllipseWith(c, k.x, k.y, k.r * 1.25, k.r, [&](int x, int y) {
            double dx = (x - k.x) / k.r, dy = (y - k.y) / k.r;
            double t = k.lit + 0.3 * (-0.55 * dx - 0.8 * dy) - 0.08;
            if (noise01(x, y, seed + 7) > 0.8) t += 0.18;  // single leaves catching the light
            if (dx + dy > 1.0) t -= 0.2;                 // the clump's own shadow edge
            return leaf.at(std::clamp(t, 0.0, 1.0));
        });
}

// A split-rail fence from x0 to x1 with its bottom at y: posts lit on the
// left, two rails, each post casting a short shadow to the lower right.
void fence(Canvas& c, int x0, int x1, int y, Ramp wood, Ramp grass) {
    for (int x = x0; x <= x1; x += 11) {
        fillRect(c, x + 2, y, 4, 2, grass.at(0.2));  // shadow on the grass
        fillRect(c, x, y - 13, 1, 13, wood.at(0.75));
        fillRect(c, x + 1, y - 13, 1, 13, wood.at(0.45));
        fillRect(c, x + 2, y - 12, 1, 12, wood.at(0.2));
        c.set(x, y - 14, wood.at(0.6));
        c.set(x + 1, y - 14, wood.at(0.4));
    }
    for (int ry : {y - 11, y - 6}) {
        fillRect(c, x0, ry, x1 - x0 + 3, 1, wood.at(0.7));
        fillRect(c, x0, ry + 1, x1 - x0 + 3, 1, wood.at(0.3));
    }
}

}  // namespace

namespace {

// The sun, round as shown: white-hot in the middle, warmer towards the
// limb, the steps dithered so no ring shows.
void paintSunDisc(Canvas& c, int cx, int cy, Ramp sun) {
    fillDiscWith(c, cx, cy, 9.5, [&](int x, int y) {
        double d = std::hypot(x - cx, unitsFor(y - cy)) / 9.5;
        return sun.shade(1.0 - 0.45 * d * d, x, y);
    });
}

// A mountain: its summit, how far its foot spreads to either side, and
// where its ridge runs down (how far right of the summit it reaches the foot).
struct Peak {
    double x, y, spread, ridgeDrift;
};
const Peak farPeaks[] = {{20, 34, 70, 10}, {88, 22, 80, 14}, {170, 30, 75, 8}, {236, 18, 85, 16}, {304, 32, 70, 10}};
const Peak nearPeaks[] = {{-10, 58, 60, 8}, {60, 46, 70, 12}, {140, 54, 60, 10}, {205, 44, 72, 12}, {285, 50, 62, 9}};

// A range of peaks as shaded masses under one light from the upper left:
// each face towards the light lit, the face beyond the ridge in shade,
// gullies running down the fall line, snow above the snow line lit and
// shaded the same way. `tone` sets how light the range is (the far range
// is paler in the haze).
void paintRange(Canvas& c, std::span<const Peak> peaks, Ramp rock, Ramp snow, double tone, int snowLine, std::uint32_t seed) {
    for (int x = 0; x < screenWidth; ++x)
        for (int y = 0; y < screenHeight; ++y) {
            // The peak in front here is the one whose flank is highest at x.
            const Peak* front = nullptr;
            double top = 1e9;
            for (const Peak& p : peaks) {
                const double rough = 5 * (fbm(x / 7.0, p.x, 3, seed) - 0.5);
                const double flank = p.y + std::abs(x - p.x) * (120 - p.y) / p.spread + rough;
                if (flank < top) top = flank, front = &p;
            }
            if (y < top || !front) continue;
            const double down = (y - front->y) / (120 - front->y);  // 0 at the summit .. 1 at the foot
            const double ridgeX = front->x + front->ridgeDrift * down + 3 * (fbm(y / 6.0, front->x, 2, seed + 1) - 0.5);
            const bool lit = x < ridgeX;
            // Gullies follow the fall line of each face.
            const double fall = lit ? (x - front->x) + 0.55 * (y - front->y) : (x - front->x) - 0.55 * (y - front->y);
            const double gully = fbm(fall / 3.0, y / 40.0, 2, seed + 2);
            const double haze = 0.12 * (y - top) / 60.0;
            double t = tone + (lit ? 0.22 : -0.08) + (gully > 0.62 ? -0.12 : 0.0) - haze;
            const int line = snowLine + static_cast<int>(10 * fbm(x / 9.0, 1.0, 3, seed + 3) + 8 * (gully - 0.5));
            if (y < line && y < top + 22) {
                c.set(x, y, snow.shade(lit ? 0.95 - (gully > 0.62 ? 0.2 : 0.0) : 0.35 + 0.1 * gully, x, y));
                continue;
            }
            c.set(x, y, rock.shade(std::clamp(t, 0.0, 1.0), x, y));
        }
}

}  // namespace

void paintMeadow(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({32, 20, 10}, {200, 160, 105});
    Ramp sky = p.ramp(32, 16, {{30, 65, 155}, {95, 145, 225}, {220, 232, 245}});
    Ramp sun = p.ramp(48, 8, {{255, 185, 60}, {255, 255, 225}});  // next to the sky: clouds pass in front of it
    Ramp mount = p.ramp(56, 16, {{45, 55, 95}, {105, 115, 160}, {175, 185, 215}});
    Ramp snow = p.ramp(72, 8, {{150, 165, 210}, {250, 252, 255}});
    Ramp meadow = p.ramp(80, 24, {{15, 45, 12}, {65, 135, 32}, {190, 225, 95}});
    Ramp wood = p.ramp(104, 16, {{32, 18, 8}, {115, 72, 32}, {215, 165, 100}});
    Ramp cloud = p.ramp(120, 8, {{135, 145, 175}, {255, 255, 255}});
    Ramp bird = p.ramp(128, 4, {{15, 15, 25}, {105, 95, 90}});
    Ramp pine = p.ramp(132, 16, {{5, 22, 14}, {35, 85, 42}, {100, 150, 80}});
    Ramp roof = p.ramp(148, 12, {{55, 10, 10}, {165, 40, 28}, {240, 125, 90}});
    Ramp flower = p.ramp(160, 8, {{140, 35, 115}, {255, 205, 240}});
    Ramp plaster = p.ramp(168, 12, {{70, 66, 70}, {175, 165, 150}, {255, 248, 230}});
    Ramp leaf = p.ramp(180, 12, {{8, 30, 10}, {50, 110, 30}, {170, 215, 80}});

    Canvas& c = w.scenery;
    // Sky, brighter around the sun.
    // The sun's glow fades softly into the sky, with no edge and no rays.
    auto skyAt = [](int x, int y) {
        const double d = std::hypot(x - 48, unitsFor(y - 26));
        return y / 125.0 + 0.35 * std::exp(-d / 30.0) + 0.3 * std::exp(-std::pow(d / 17.0, 2));
    };
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) { return sky.shade(skyAt(x, y), x, y); });
    paintSunDisc(c, 48, 26, sun);
    paintRange(c, farPeaks, mount, snow, 0.62, 52, 31);
    paintRange(c, nearPeaks, mount, snow, 0.3, 60, 37);
    // Green hills with a band of spruces.
    std::vector<int> hillTop(320);
    for (int x = 0; x < 320; ++x) {
        int top = 108 - static_cast<int>(26 * fbm(x / 70.0, 2.0, 4, 21));
        hillTop[static_cast<std::size_t>(x)] = top;
        for (int y = top; y < 200; ++y) {
            double t = 0.75 - (y - top) / 140.0 + 0.3 * (fbm(x / 6.0, y / 3.0, 3, 22) - 0.5);
            c.set(x, y, meadow.shade(t, x, y));
        }
    }
    for (int x = 0; x < 320; ++x)
        if (hash2(x, 0, 23) % 5 == 0 && (x < 240 || x > 318)) pineTree(c, x, hillTop[static_cast<std::size_t>(x)] + 6, 10 + 10 * noise01(x, 1, 23), pine, wood);
    // The linden: a trunk with bark along it, its crown against the peaks.
    const double tx = 106;
    fillPolygonWith(c, std::vector<Point>{{tx - 5, 150}, {tx - 2.5, 70}, {tx + 3.5, 70}, {tx + 7, 150}}, [&](int x, int y) {
        double across = (x - (tx - 4 + 0.02 * (150 - y))) / 10.0;  // 0 lit edge .. 1 shaded edge
        double t = 0.75 - 0.6 * across + 0.3 * (fbm(x / 1.3, y / 7.0, 2, 25) - 0.5);
        return wood.shade(t, x, y);
    });
    leafCrown(c, tx, 44, 40, 30, leaf, wood, 26);
    // The sky shows through a few gaps between the clumps.
    for (int i = 0; i < 9; ++i) {
        double a = noise01(i, 1, 27) * 6.283, r = 0.35 + 0.45 * noise01(i, 2, 27);
        int hx = static_cast<int>(tx + 40 * r * std::cos(a)), hy = static_cast<int>(44 + 30 * r * std::sin(a)) - 6;
        int size = 1 + static_cast<int>(noise01(i, 3, 27) * 2.5);
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size + 1 - dy; ++dx) c.set(hx + dx, hy + dy, sky.shade((hy + dy) / 125.0, hx + dx, hy + dy));
        c.set(hx + size, hy + size - 1, leaf.at(0.1));  // the leaves' shadow on the gap's lower edge
    }
    // Foreground meadow: grass in blades leaning with the wind, lighter
    // tips, flowers among them.
    for (int x = 0; x < 320; ++x) {
        int top = 138 - static_cast<int>(10 * fbm(x / 50.0, 5.0, 3, 31));
        for (int y = top; y < 200; ++y) c.set(x, y, meadow.shade(0.62 - (y - top) / 120.0, x, y));
    }
    for (int i = 0; i < 2600; ++i) {
        int x = static_cast<int>(hash2(i, 1, 34) % 330) - 5, y = 130 + static_cast<int>(hash2(i, 2, 34) % 72);
        int top = 138 - static_cast<int>(10 * fbm(x / 50.0, 5.0, 3, 31));
        if (y < top + 2) continue;
        double len = 3 + 4 * noise01(i, 3, 34) * (0.5 + (y - top) / 60.0);
        double lean = 0.35 + 0.3 * noise01(i, 4, 34);
        double depth = (y - top) / 70.0;
        bool lit = noise01(i, 5, 34) > 0.45;
        for (int k = 0; k < static_cast<int>(len); ++k) {
            double t = (lit ? 0.85 : 0.35) - depth * 0.35 + 0.12 * k / len;
            c.set(x + static_cast<int>(k * lean), y - k, meadow.at(std::clamp(t, 0.05, 1.0)));
        }
    }
    for (int i = 0; i < 220; ++i) {
        int x = static_cast<int>(hash2(i, 1, 33) % 320), y = 142 + static_cast<int>(hash2(i, 2, 33) % 58);
        c.set(x, y, flower.at(0.6 + 0.4 * noise01(i, 3, 33)));
        c.set(x + 1, y, flower.at(0.3));
        c.set(x, y + 1, meadow.at(0.15));
    }
    // A fence along the meadow's rise.
    fence(c, -3, 250, 142, wood, meadow);

    // The farmhouse on the right: a stone base, a whitewashed gable with
    // dark timbers, a wide roof throwing its shadow under the eaves, the
    // side wall in shade, its shadow on the grass.
    const int gx0 = 262, gx1 = 300, baseY = 136, eaveY = 100;
    fillPolygon(c, {{300, 138}, {319, 138}, {319, 141}, {304, 141}}, meadow.at(0.15));
    fillRectWith(c, gx1, eaveY + 2, 19, baseY - eaveY - 2, [&](int x, int y) { return plaster.shade(0.3 - 0.01 * (x - gx1) + (y > 127 ? -0.1 : 0), x, y); });
    fillRectWith(c, gx0, eaveY, gx1 - gx0, baseY - eaveY, [&](int x, int y) { return plaster.shade(0.82 - 0.004 * (x - gx0) + 0.08 * (fbm(x / 3.0, y / 3.0, 2, 43) - 0.5), x, y); });
    fillPolygonWith(c, std::vector<Point>{{gx0, eaveY + 1}, {(gx0 + gx1) / 2.0, 78}, {double(gx1), eaveY + 1}}, [&](int x, int y) {
        return plaster.shade(0.85 + 0.08 * (fbm(x / 3.0, y / 3.0, 2, 44) - 0.5), x, y);
    });
    // stone base
    fillRectWith(c, gx0, 127, gx1 - gx0, baseY - 127, [&](int x, int y) {
        bool joint = (y - 127) % 4 == 3 || (x + ((y - 127) / 4) * 3) % 7 == 0;
        return mount.shade(joint ? 0.15 : 0.62 - 0.005 * (x - gx0) + 0.2 * (noise01(x / 3, y / 2, 45) - 0.5), x, y);
    });
    // timbers: sill, floor beam, corner posts, braces, king post in the gable
    for (int y : {126, 112, eaveY}) fillRect(c, gx0, y, gx1 - gx0, 2, wood.at(0.2));
    for (int x : {gx0, gx1 - 2}) fillRect(c, x, eaveY, 2, 27, wood.at(0.2));
    thickLine(c, gx0 + 2, 112, gx0 + 11, 102, 1.4, wood.at(0.2));
    thickLine(c, gx1 - 3, 112, gx1 - 12, 102, 1.4, wood.at(0.2));
    fillRect(c, (gx0 + gx1) / 2 - 1, 84, 2, 16, wood.at(0.2));
    // windows with shutters and warm panes, a door
    auto window = [&](int x, int y, int ww, int wh) {
        fillRect(c, x - 3, y, 3, wh, pine.at(0.35));
        fillRect(c, x + ww, y, 3, wh, pine.at(0.25));
        fillRect(c, x - 1, y - 1, ww + 2, wh + 2, wood.at(0.1));
        fillRectWith(c, x, y, ww, wh, [&](int px, int py) { return sun.shade(0.15 + 0.5 * (py - y) / wh + (px - x + py - y < 3 ? 0.4 : 0), px, py); });
        fillRect(c, x + ww / 2, y, 1, wh, wood.at(0.15));
        fillRect(c, x - 1, y + wh + 1, ww + 2, 1, plaster.at(0.3));  // shadow of the sill
        for (int i = 0; i < ww; i += 2) c.set(x + i, y + wh, flower.at(0.8));  // flower box
    };
    window(267, 115, 7, 7);
    window(281, 86, 6, 7);
    fillRectWith(c, 286, 114, 9, 13, [&](int x, int y) { return wood.shade(x == 286 ? 0.15 : 0.45 - 0.02 * (y - 114), x, y); });
    fillRect(c, 293, 120, 1, 1, sun.at(1.0));
    fillRect(c, 285, 113, 11, 1, wood.at(0.1));
    // the side windows in shade
    fillRect(c, 306, 114, 6, 6, wood.at(0.05));
    fillRect(c, 307, 115, 4, 4, mount.at(0.2));
    c.set(307, 115, mount.at(0.5));
    // Roof: the side plane in half light, the front edge with its bargeboard
    // lit on the left, a shadow strip under the eaves.
    fillPolygonWith(c, std::vector<Point>{{281, 75}, {320, 84}, {320, 105}, {303, 103}}, [&](int x, int y) {
        double tiles = ((x + 2 * y) % 5 == 0) ? -0.15 : 0.0;
        return roof.shade(0.45 + tiles - 0.006 * (y - 75) + 0.15 * (fbm(x / 3.0, y / 2.0, 2, 42) - 0.5), x, y);
    });
    thickLine(c, 281, 75, 256, 103, 3.2, roof.at(0.85));
    thickLine(c, 281, 75, 305, 103, 3.0, roof.at(0.4));
    thickLine(c, 282, 77, 258, 104, 1.0, wood.at(0.8));
    thickLine(c, 282, 77, 303, 104, 1.0, wood.at(0.25));
    fillRect(c, gx0, eaveY + 1, gx1 - gx0, 2, plaster.at(0.35));
    // chimney on the ridge, lit on its left
    fillRectWith(c, 300, 68, 7, 14, [&](int x, int y) {
        bool joint = (y - 68) % 3 == 2;
        return roof.shade(x < 302 ? 0.7 : joint ? 0.1 : 0.3, x, y);
    });
    fillRect(c, 299, 66, 9, 2, mount.at(0.4));
    // a short fence beside the house and its gate post
    fence(c, 302, 318, 139, wood, meadow);

    const std::vector<Ramp> seen{sky, mount, snow, meadow, pine, wood, roof, flower, cloud, sun, plaster, leaf};
    const ColourMap cells = liftWithin(seen, 0.5, 1.0);
    finishBackground(w, cells, wood);
    // Behind the pieces the panes are frosted glass in the cool grey of the
    // far peaks: the landscape only as a soft change of light, the same calm
    // ground on every cell, so that no stone sits on sky or on grass of its
    // own colour.
    calmPanes(w, cells, {.tint = [=](std::uint8_t) { return mount; }, .lo = 0.54, .hi = 0.78, .blur = 4, .sheen = 0.08});

    // Sprites and scene.
    startSheet(w, TileMaterial::wood);
    SheetPacker pack(0, 40, 320, 146, 2);
    Spot cloudA = putSprite(w, pack, puffSprite(48, 16, cloud, 51));
    Spot cloudB = putSprite(w, pack, puffSprite(34, 12, cloud, 52));
    Canvas birdImg(9, 5);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 1}, {5, 2}, {6, 2}, {7, 1}, {8, 0}, {4, 2}, {4, 3}})
        birdImg.set(x, y, bird.at(0.1));
    Spot birdSpot = putSprite(w, pack, birdImg);
    Spot smoke1 = putSprite(w, pack, puffSprite(14, 20, cloud, 61));
    Spot smoke2 = putSprite(w, pack, puffSprite(14, 20, cloud, 67));
    // Butterflies: a brimstone and a pink one, wings raised, dark body.
    auto butterfly = [&](Ramp wing) {
        Canvas b(7, 6);
        for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {5, 0}, {6, 0}, {4, 1}, {5, 1}, {6, 1}, {4, 2}, {5, 2}, {1, 3}, {2, 3}, {4, 3}, {5, 3}})
            b.set(x, y, wing.at(y == 0 || x == 0 || x == 6 ? 1.0 : 0.6));
        for (int y = 1; y < 5; ++y) b.set(3, y, bird.at(0.0));
        return b;
    };
    Spot flyA = putSprite(w, pack, butterfly(sun)), flyB = putSprite(w, pack, butterfly(flower));
    Spot iconNormal = pack.place(10, 12), iconAlt = pack.place(10, 12);

    // Everything moves where the landscape shows: clouds, birds and a
    // swallow in the sky left of the signboard, smoke from the chimney and
    // butterflies in the window by the house, one rising between the boards.
    // None crosses a board or the console (the sky ends at x 164 above row
    // 38 and at x 130 below it; the window is x 254..310, rows 39..139; the
    // boards' frames leave x 125..138 free between them).
    const int skyLow = sky.first, skyHigh = sun.last();
    auto& o = w.objects;
    o.resize(12);
    o[0] = moverObject({.srcPage = 1, .srcX = cloudA.x, .srcY = cloudA.y, .width = 48, .height = 16, .x = 20,
                        .y = 6, .forward = true, .limit = 164 - 48, .keyLow = skyLow, .keyHigh = skyHigh,
                        .restart = true, .restartAt = 0});
    o[1] = moverObject({.srcPage = 1, .srcX = cloudB.x, .srcY = cloudB.y, .width = 34, .height = 12, .x = 0,
                        .y = 22, .forward = true, .limit = 128, .keyLow = skyLow, .keyHigh = skyHigh,
                        .restart = true, .restartAt = 0});
    o[2] = moverObject({.srcPage = 1, .srcX = birdSpot.x, .srcY = birdSpot.y, .width = 9, .height = 5, .x = 60,
                        .y = 9, .forward = true, .limit = 164 - 9, .keyLow = skyLow, .keyHigh = skyHigh,
                        .restart = true, .restartAt = 0});
    o[3] = moverObject({.srcPage = 1, .srcX = birdSpot.x, .srcY = birdSpot.y, .width = 9, .height = 5, .x = 150,
                        .y = 30, .forward = false, .limit = 0, .keyLow = skyLow, .keyHigh = skyHigh,
                        .restart = true, .restartAt = 150});
    o[4] = moverObject({.srcPage = 1, .srcX = birdSpot.x, .srcY = birdSpot.y, .width = 9, .height = 5, .x = 154,
                        .y = 16, .forward = false, .limit = 0, .keyLow = skyLow, .keyHigh = skyHigh,
                        .restart = true, .restartAt = 154});
    // Chimney smoke: a timed pair.
    o[5] = stillObject({.srcPage = 1, .srcX = smoke1.x, .srcY = smoke1.y, .width = 14, .height = 20, .x = 296,
                        .y = 46, .on = true});
    o[6] = stillObject({.srcPage = 1, .srcX = smoke2.x, .srcY = smoke2.y, .width = 14, .height = 20, .x = 296,
                        .y = 46, .on = false});
    // Only the lowest timed object that is on ever switches (the scene has
    // one frame counter), so the smoke is the one timed pair; a swallow and
    // a butterfly take the two places after it.
    o[7] = moverObject({.srcPage = 1, .srcX = birdSpot.x, .srcY = birdSpot.y, .width = 9, .height = 5, .x = 20,
                        .y = 44, .forward = true, .limit = 130 - 9, .keyLow = skyLow, .keyHigh = skyHigh,
                        .restart = true, .restartAt = 0});
    o[8] = moverObject({.srcPage = 1, .srcX = flyA.x, .srcY = flyA.y, .width = 7, .height = 6, .x = 128,
                        .y = 150, .vertical = true, .forward = false, .limit = 66, .keyLow = skyLow,
                        .keyHigh = leaf.last(), .restart = true, .restartAt = 188});
    for (int i : {5, 6}) o[static_cast<std::size_t>(i)].stateFlags |= state_flag::timed;
    o[5].motion.setSuccessor(7);
    o[6].motion.setSuccessor(6);
    o[9] = moverObject({.srcPage = 1, .srcX = birdSpot.x, .srcY = birdSpot.y, .width = 9, .height = 5, .x = 100,
                        .y = 36, .forward = false, .limit = 0, .keyLow = skyLow, .keyHigh = skyHigh,
                        .restart = true, .restartAt = 121});
    indicatorObjects(w, iconNormal, iconAlt);
    // Two butterflies flutter over the grass and the house in the window.
    setObject(w, 13, moverObject({.srcPage = 1, .srcX = flyB.x, .srcY = flyB.y, .width = 7, .height = 6, .x = 290,
                                  .y = 128, .forward = false, .limit = 256, .keyLow = skyLow,
                                  .keyHigh = leaf.last(), .restart = true, .restartAt = 302}));
    setObject(w, 14, moverObject({.srcPage = 1, .srcX = flyA.x, .srcY = flyA.y, .width = 7, .height = 6, .x = 262,
                                  .y = 118, .forward = true, .limit = 302, .keyLow = skyLow,
                                  .keyHigh = leaf.last(), .restart = true, .restartAt = 256}));
}

}  // namespace zavik::data
