// Game type 3: an autumn forest late in the day, the low sun behind the
// trees at the upper left. Leaves fall, a squirrel runs along the floor, fireflies blink. The
// buttons are signs: RÜCK nailed to a trunk, ENDE hanging from a branch of
// the old oak on the right, NEU nailed to the oak itself.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "board/board_layout.h"
#include "world_glass.h"
#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// The light comes from the upper left: lit side left, shadows fall to the right.
constexpr double sunX = 24, sunY = 60;

// A trunk from (x, top) down to `bottom`, `width` wide at the foot and
// narrower above, round under the light from the right, with bark furrows
// that run along it.
void barkTrunk(Canvas& c, double x, int top, int bottom, double width, Ramp bark, std::uint32_t seed, bool roots = true) {
    for (int y = top; y < bottom; ++y) {
        double k = static_cast<double>(y - top) / std::max(1, bottom - top);
        double wy = width * (0.72 + 0.28 * k) + (roots && k > 0.9 ? (k - 0.9) * width * 4 : 0);  // roots flare at the foot
        double left = x - wy / 2, right = x + wy / 2;
        for (int px = static_cast<int>(std::floor(left)); px <= static_cast<int>(std::ceil(right)); ++px) {
            double across = (px + 0.5 - left) / wy;  // 0 left edge .. 1 right edge
            if (across < 0 || across > 1) continue;
            double round = 0.18 + 0.55 * std::pow(1 - across, 1.4);
            // furrows: dark wavy lines along the trunk
            double furrow = std::sin((across * 7 + 0.6 * fbm(px / 3.0, y / 14.0, 2, seed)) * 3.14159 * 1.6);
            double t = round + (furrow > 0.75 ? -0.18 : furrow < -0.85 ? 0.08 : 0.0);
            c.set(px, y, bark.shade(t, px, y));
        }
    }
}

// A branch as a tapering stroke from (x0, y0) to (x1, y1), lit on its upper side.
void branch(Canvas& c, double x0, double y0, double x1, double y1, double w0, double w1, Ramp bark) {
    int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0)) + 1;
    for (int i = 0; i <= steps; ++i) {
        double k = static_cast<double>(i) / steps, x = x0 + (x1 - x0) * k, y = y0 + (y1 - y0) * k, w = w0 + (w1 - w0) * k;
        for (int dy = static_cast<int>(-w / 2); dy <= static_cast<int>(w / 2); ++dy)
            c.set(static_cast<int>(x), static_cast<int>(y) + dy, bark.at(dy < 0 ? 0.55 : 0.25));
    }
}

// A crown of leaf clusters over the area of the given circles: a dark mass
// first (no sky shows through inside), then clusters, each a small dome lit
// from the upper left, brighter towards the outside and the light.
void leafCrown(Canvas& c, const std::vector<std::array<double, 3>>& blobs, Ramp leaves, std::uint32_t seed) {
    for (const auto& b : blobs)
        fillEllipseWith(c, b[0], b[1], b[2] * 1.15, b[2], [&](int x, int y) { return leaves.shade(0.12 + 0.06 * noise01(x, y, seed), x, y); });
    int n = 0;
    for (const auto& b : blobs) {
        int clusters = static_cast<int>(b[2] * b[2] / 5);
        for (int i = 0; i < clusters; ++i, ++n) {
            double a = noise01(n, 1, seed) * 6.2832, d = std::sqrt(noise01(n, 2, seed)) * b[2] * 0.95;
            double cx = b[0] + std::cos(a) * d * 1.15, cy = b[1] + std::sin(a) * d;
            double r = 2.2 + 2.3 * noise01(n, 3, seed);
            // outer, upper and left clusters catch more light
            double lightHere = 0.3 + 0.25 * (d / b[2]) - 0.2 * (cx - b[0]) / b[2] - 0.15 * (cy - b[1]) / b[2];
            fillEllipseWith(c, cx, cy, r * 1.2, r, [&](int x, int y) {
                double lit = (-(x - cx) - (y - cy)) / (2.4 * r);  // upper left of the cluster is lit
                double leaf = (hash2(x, y * 3, seed + 7) % 5 == 0) ? 0.06 : 0.0;
                return leaves.shade(std::clamp(lightHere + 0.25 * lit + leaf, 0.08, 1.0), x, y);
            });
        }
    }
}

// A small leaf lying on the floor: a short oval, its stem end darker.
void litterLeaf(Canvas& c, int x, int y, double t, Ramp leaves, bool pointsLeft) {
    fillRect(c, x, y, 3, 1, leaves.at(t));
    c.set(x + 1, y - 1, leaves.at(t + 0.12));  // the lit upper edge
    c.set(pointsLeft ? x - 1 : x + 3, y, leaves.at(t - 0.25));
}

// A falling leaf: an oval turned by `angle`, lit on one half, a dark midrib and stem.
Canvas leafSprite(Ramp leaves, double angle, double tone) {
    Canvas s(8, 8);
    const double ca = std::cos(angle), sa = std::sin(angle);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            double u = (x - 3.5) * ca + (y - 3.5) * sa, v = -(x - 3.5) * sa + (y - 3.5) * ca;
            if (u * u / 12.0 + v * v / 3.2 > 1) continue;
            s.set(x, y, std::abs(v) < 0.45 ? leaves.at(tone - 0.25) : leaves.at(tone + (v < 0 ? 0.12 : -0.06)));
        }
    // A dark edge on the shaded side, so the leaf reads on the crowns too.
    Canvas edged = s;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (s.get(x, y) == 0 && ((x > 0 && s.get(x - 1, y)) || (y > 0 && s.get(x, y - 1)))) edged.set(x, y, leaves.at(0.0));
    s = edged;
    s.set(std::clamp(static_cast<int>(std::lround(3.5 - 3.9 * ca)), 0, 7), std::clamp(static_cast<int>(std::lround(3.5 - 3.9 * sa)), 0, 7),
          leaves.at(0.1));
    return s;
}

Canvas squirrelSprite(Ramp fur, Ramp dark) {
    // Running to the right: body, head with ear, bushy tail raised behind.
    Canvas s(16, 10);
    fillEllipseWith(s, 7, 6.5, 3.8, 2.2, [&](int x, int y) { return fur.at(y < 6 ? 0.62 : 0.42 + 0.02 * x); });
    fillEllipseWith(s, 11.2, 5, 2.0, 1.8, [&](int x, int y) { return fur.at(y < 5 ? 0.66 : 0.5 + 0.01 * x); });
    s.set(12, 2, fur.at(0.5));  // ear
    s.set(12, 3, fur.at(0.55));
    s.set(12, 4, dark.at(0.0));  // eye
    s.set(13, 6, fur.at(0.3));   // nose side
    // tail: a curl of lighter fur behind
    fillEllipseWith(s, 2.6, 3.4, 2.4, 3.2, [&](int x, int y) { return fur.at(0.55 + 0.08 * ((x + y) % 2)); });
    fillEllipse(s, 3.2, 4.4, 1.0, 1.6, 0);
    // legs stretched in a leap
    s.set(4, 8, fur.at(0.3));
    s.set(3, 9, fur.at(0.25));
    s.set(10, 8, fur.at(0.3));
    s.set(11, 9, fur.at(0.25));
    return s;
}

}  // namespace

void paintForest(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({34, 18, 8}, {190, 135, 80});
    Ramp sky = p.ramp(32, 16, {{55, 40, 100}, {175, 100, 140}, {250, 170, 110}, {255, 228, 160}});
    Ramp leaves = p.ramp(48, 32, {{40, 8, 6}, {140, 38, 12}, {225, 105, 25}, {255, 195, 70}, {255, 240, 170}});
    // The boards are panes of smoky glass over the shaded forest floor: cool
    // and quiet, so that every leaf stone, the orange ones too, stands out.
    Ramp shade = p.ramp(80, 24, {{34, 44, 52}, {70, 86, 92}, {120, 136, 134}});  // fine steps: a calm glass
    Ramp trunk = p.ramp(104, 16, {{16, 9, 8}, {70, 48, 38}, {160, 120, 85}, {225, 180, 120}});
    Ramp ground = p.ramp(120, 16, {{20, 12, 8}, {85, 55, 28}, {175, 130, 65}});
    Ramp haze = p.ramp(136, 16, {{62, 46, 95}, {130, 90, 130}, {215, 150, 150}});
    Ramp mush = p.ramp(152, 8, {{80, 10, 10}, {230, 70, 50}, {255, 200, 180}});
    Ramp glow = p.ramp(160, 8, {{90, 100, 20}, {230, 250, 120}, {255, 255, 220}});
    Ramp fur = p.ramp(168, 8, {{60, 22, 8}, {170, 75, 25}, {245, 160, 80}});
    Ramp rope = p.ramp(176, 8, {{50, 38, 20}, {200, 170, 110}});
    Canvas& c = w.scenery;

    // Dusk sky, glowing where the sun sets behind the trees.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        double glowHere = std::exp(-std::hypot((x - sunX) / 1.6, y - sunY) / 70.0);
        return sky.shade(0.15 + y / 260.0 + 0.75 * glowHere, x, y);
    });
    // Far woods: rows of misty crowns, lighter towards the sun.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 320; ++x) {
            double h = fbm(x / (9.0 + 6 * row), row * 3.0, 3, 40 + row);
            int top = 92 + 22 * row - static_cast<int>(34 * h);
            for (int y = top; y < 200; ++y) {
                double t = 0.55 - 0.25 * row + 0.35 * std::exp(-std::abs(x - sunX) / 90.0) - (y - top) / 220.0;
                c.set(x, y, haze.shade(t, x, y));
            }
        }
    // Ground under the trees.
    auto groundTop = [](int x) { return 166 - static_cast<int>(7 * fbm(x / 40.0, 4.0, 3, 19)); };
    for (int x = 0; x < 320; ++x)
        for (int y = groundTop(x); y < 200; ++y) {
            double t = 0.55 - (y - groundTop(x)) / 70.0 + 0.25 * std::exp(-std::abs(x - sunX) / 60.0) +
                       0.12 * (fbm(x / 7.0, y / 2.0, 2, 20) - 0.5);
            c.set(x, y, ground.shade(t, x, y));
        }
    // Trees of the middle row: trunks with long shadows to the left.
    struct Tree {
        double x, width;
    };
    const Tree trees[] = {{46, 14}, {98, 9}, {142, 11}, {196, 8}, {226, 10}};
    for (const Tree& t : trees) {
        int foot = groundTop(static_cast<int>(t.x));
        for (int k = 0; k < 70; ++k)  // shadow on the floor, long in the low light
            for (int dy = 0; dy < 3; ++dy) {
                int sx = static_cast<int>(t.x + t.width / 2 + k), sy = foot + 2 + dy + k / 12;
                if (sy < 200 && c.get(sx, sy) >= ground.first && c.get(sx, sy) <= ground.last())
                    c.set(sx, sy, ground.at(std::max(0.0, (c.get(sx, sy) - ground.first) / 15.0 - 0.3)));
            }
        barkTrunk(c, t.x, 0, foot + 3, t.width, trunk, static_cast<std::uint32_t>(t.x));
    }
    // The old oak on the right, its branch reaching over ENDE.
    barkTrunk(c, 271, 0, groundTop(271) + 4, 38, trunk, 77);
    branch(c, 256, 12, 214, 3, 7, 3, trunk);
    branch(c, 236, 8, 226, -2, 3, 2, trunk);
    for (int k = 0; k < 90; ++k)
        for (int dy = 0; dy < 4; ++dy) {
            int sx = 290 + k, sy = groundTop(290) + 3 + dy + k / 14;
            if (sy < 200 && c.get(sx, sy) >= ground.first && c.get(sx, sy) <= ground.last())
                c.set(sx, sy, ground.at(std::max(0.0, (c.get(sx, sy) - ground.first) / 15.0 - 0.3)));
        }
    // Boughs of the oak reach right into its crowns beside the post.
    branch(c, 286, 66, 313, 50, 6, 3, trunk);
    branch(c, 300, 58, 306, 40, 3, 2, trunk);
    branch(c, 286, 96, 298, 86, 5, 2, trunk);
    branch(c, 286, 30, 306, 16, 6, 3, trunk);
    // Crowns: leaf clusters, lit from the upper left.
    leafCrown(c, {{20, 18, 24}, {62, 8, 22}, {40, 44, 16}, {8, 60, 12}}, leaves, 101);
    leafCrown(c, {{110, 20, 22}, {150, 10, 24}, {130, 46, 15}, {175, 38, 14}}, leaves, 102);
    leafCrown(c, {{205, 22, 18}, {196, 56, 12}, {305, 10, 24}, {312, 52, 16}, {296, 84, 10}}, leaves, 103);
    // The trunk that carries RÜCK stands in front of its crown.
    barkTrunk(c, trees[0].x, 0, 30, trees[0].width * 0.8, trunk, 46, false);
    // Leaf litter in drifts along the floor, more where the light falls.
    for (int i = 0; i < 420; ++i) {
        int x = static_cast<int>(hash2(i, 0, 21) % 320);
        int y = groundTop(x) + 1 + static_cast<int>(hash2(i, 1, 21) % 34);
        if (fbm(x / 25.0, y / 6.0, 2, 22) < 0.45) continue;  // drifts, not an even sprinkle
        double t = 0.3 + 0.45 * noise01(i, 2, 21) + 0.2 * std::exp(-std::abs(x - sunX) / 70.0) - (y - groundTop(x)) / 120.0;
        litterLeaf(c, x, y, t, leaves, hash2(i, 3, 21) % 2 == 0);
    }
    // Toadstools in a ring at the foot of the oak, shadows to the right.
    for (int i = 0; i < 5; ++i) {
        double mx = 262 + i * 9, my = groundTop(static_cast<int>(mx)) + 12 + (i % 2) * 4;
        fillEllipse(c, mx + 3, my + 4, 4, 1.2, ground.at(0.05));
        fillRectWith(c, static_cast<int>(mx) - 1, static_cast<int>(my), 3, 5, [&](int x, int) { return glow.at(x < mx ? 0.85 : 0.6); });
        fillEllipseWith(c, mx, my, 4.5, 2.6, [&](int x, int y) {
            if (y > my) return mush.at(0.2);
            bool spot = hash2(x, y, 23) % 5 == 0;
            return spot ? mush.at(1.0) : mush.shade(0.4 + 0.4 * (mx + 4 - x) / 9.0 - (y - my) * 0.05, x, y);
        });
    }
    // Ropes of the ENDE sign down from the branch; shadows behind the nailed signs.
    const ButtonRect& end = content::gameTypes[3].buttons.end;
    for (int x : {end.x1 + 3, end.x2 - 3}) {
        int from = x < 226 ? 4 : 8;
        for (int y = from; y < end.y1; ++y) c.set(x, y, rope.at(y % 2 ? 0.8 : 0.5));
    }
    auto signShadow = [&](const ButtonRect& r) {
        for (int y = r.y1 + 2; y <= r.y2 + 2; ++y)
            for (int x = r.x1 + 2; x <= r.x2 + 2; ++x) {
                std::uint8_t under = c.get(x, y);
                if (trunk.contains(under)) c.set(x, y, trunk.at(0.0));
            }
    };
    signShadow(content::gameTypes[3].buttons.undo);
    signShadow(content::gameTypes[3].buttons.clear);

    ColourMap cells = identityMap();
    frostInto(cells, p, {sky, leaves, trunk, ground, haze, mush, glow, fur, rope}, shade, 0.3, 0.8);
    finishBackground(w, cells, trunk);
    // Smoky glass behind the pieces: the wood only as a faint change of
    // light through it, a soft sheen across it.
    calmPanes(w, cells, {.tint = [&](std::uint8_t) { return shade; }, .lo = 0.5, .hi = 0.72, .blur = 4, .sheen = 0.1});

    startSheet(w, TileMaterial::leaf);
    SheetPacker pack(0, 40, 320, 145, 2);
    Spot lf[4];
    for (int i = 0; i < 4; ++i) lf[i] = putSprite(w, pack, leafSprite(leaves, 0.5 + i * 1.3, 0.45 + 0.12 * i));
    Spot sq = putSprite(w, pack, squirrelSprite(fur, trunk));
    // A firefly's glow fades from its bright body outwards.
    Canvas flyOn(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const double d = std::hypot(x - 2, unitsFor(y - 2));
            if (d < 2.6) flyOn.set(x, y, glow.shade(1.0 - d / 2.6, x, y));
        }
    flyOn.set(2, 2, glow.at(1.0));
    Spot fo = putSprite(w, pack, flyOn);
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);

    // Leaves fall where the wood shows: between the two boards and right of
    // the post, and a few drift on the wind above the boards; none crosses
    // a board or the console.
    const int fallLow = sky.first, fallHigh = haze.last();
    struct Fall {
        int x, y, restartAt, limit;
        bool vertical;
    };
    const Fall falls[] = {
        {114, 40, 14, 152, true}, {290, 20, 14, 152, true}, {306, 110, 14, 152, true},
        {40, 18, 0, 222, false},  {150, 32, 0, 222, false},
    };
    for (int i = 0; i < static_cast<int>(std::size(falls)); ++i) {
        const Fall& f = falls[i];
        Spot s = lf[i % 4];
        setObject(w, 8 + i, moverObject({.srcPage = 1, .srcX = s.x, .srcY = s.y, .width = 8, .height = 8, .x = f.x,
                                         .y = f.y, .vertical = f.vertical, .forward = true, .limit = f.limit,
                                         .keyLow = fallLow, .keyHigh = fallHigh, .restart = true,
                                         .restartAt = f.restartAt}));
    }
    // A firefly glows by the toadstools, then elsewhere, then elsewhere
    // again: one ring of objects, since with the scene's one frame counter
    // only the lowest timed object that is on ever switches.
    const Spot fireflyAt[] = {{290, 140}, {306, 124}, {296, 104}, {312, 146}};
    for (int i = 0; i < 4; ++i) {
        SceneObject o = stillObject({.srcPage = 1, .srcX = fo.x, .srcY = fo.y, .width = 5, .height = 5,
                                     .x = fireflyAt[i].x, .y = fireflyAt[i].y, .on = i == 0});
        o.stateFlags |= state_flag::timed;
        o.motion.setSuccessor(static_cast<std::int16_t>(3 + (i + 1) % 4));
        setObject(w, 3 + i, o);
    }
    // The squirrel scurries on the floor by the oak right of the console, over
    // the far woods and the floor (ground and haze are neighbours).
    setObject(w, 7, moverObject({.srcPage = 1, .srcX = sq.x, .srcY = sq.y, .width = 16, .height = 10, .x = 284,
                                 .y = 150, .forward = true, .limit = 303, .keyLow = ground.first,
                                 .keyHigh = haze.last(), .restart = true, .restartAt = 284}));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
