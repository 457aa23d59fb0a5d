// Game types 1 to 4: the sea floor, outer space, an autumn forest and a
// polar night under the northern lights.
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// Puts two objects into consecutive 1-based slots, first and first + 1, marks both timed and sets
// each one's motion.words[2] to the other's number, so they point at each other. Example: first =
// 9 stores a in objects[8] as number 9 with words[2] = 10, and b in objects[9] as number 10 with
// words[2] = 9. first must be at least 1.
void timedPair(World& w, int first, SceneObject a, SceneObject b) {
    a.stateFlags |= state_flag::timed;
    b.stateFlags |= state_flag::timed;
    a.motion.words[2] = static_cast<std::int16_t>(first + 1);
    b.motion.words[2] = static_cast<std::int16_t>(first);
    // Grows the vector so index first exists. It never shrinks, and any new slots take
    // SceneObject's default value.
    if (static_cast<int>(w.objects.size()) < first + 1) w.objects.resize(static_cast<std::size_t>(first + 1));
    w.objects[static_cast<std::size_t>(first - 1)] = a;
    w.objects[static_cast<std::size_t>(first)] = b;
}

// Object numbers are 1-based, so number n goes to objects[n - 1]. The vector grows only when it is
// shorter than n, so setting number 3 on an empty vector also creates default slots for 1 and 2.
void setObject(World& w, int number, const SceneObject& o) {
    if (static_cast<int>(w.objects.size()) < number) w.objects.resize(static_cast<std::size_t>(number));
    w.objects[static_cast<std::size_t>(number - 1)] = o;
}

// Draws the fish with its head at the left: the eye is near 0.22 of the length and the tail fan is
// at the right edge. The image is returned as drawn when facingLeft is true, and mirrored
// otherwise.
Canvas fishSprite(int len, int h, Ramp body, std::uint8_t eye, bool facingLeft) {
    Canvas s(len, h);
    // For len 24 the body centre is at x 10.8 with a horizontal radius of 9.12, so the body
    // reaches about x 19.9 and overlaps the tail, which starts at 18.72.
    double cx = len * 0.45, cy = (h - 1) / 2.0;
    fillEllipseWith(s, cx, cy, len * 0.38, h / 2.0 - 0.6, [&](int x, int y) {
        // The shade darkens toward the belly, and x / 3 % 2 adds 0.1 on every other group of 3
        // columns, which gives vertical stripes.
        double t = 0.9 - 0.7 * (y / static_cast<double>(h)) + ((x / 3) % 2 ? 0.1 : 0.0);
        return body.shade(t, x, y);
    });
    fillPolygon(s, {{len * 0.78, cy + 0.5}, {len - 0.0, 0.0}, {len - 0.0, h + 0.0}}, body.at(0.45));
    // For h 11, cy is 5, so the eye sits on row 4, one row above the centre line.
    s.set(static_cast<int>(len * 0.22), static_cast<int>(cy) - 1, eye);
    if (facingLeft) return s;
    // Mirrors the image: source column x lands in column len - 1 - x, and rows are unchanged.
    Canvas m(len, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < len; ++x) m.set(len - 1 - x, y, s.get(x, y));
    return m;
}

}  // namespace

// Paints the sea scenery back to front: water, sand, rocks, weed and coral. It then builds the
// sheet with three fish, one bubble sprite used by three movers, and a clam whose closed and open
// images are linked by timedPair.
void paintSea(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({8, 22, 38}, {70, 135, 170});
    // Each ramp starts where the one before ends: 32 + 32 = 64, 64 + 16 = 80, and so on up to
    // coral, which ends at 167.
    Ramp water = p.ramp(32, 32, {{3, 14, 40}, {20, 80, 125}, {110, 205, 225}});
    Ramp sand = p.ramp(64, 16, {{70, 55, 35}, {235, 210, 150}});
    Ramp rock = p.ramp(80, 16, {{20, 20, 32}, {135, 125, 150}});
    Ramp weed = p.ramp(96, 16, {{8, 45, 20}, {120, 200, 80}});
    Ramp fishA = p.ramp(112, 16, {{90, 30, 0}, {255, 200, 80}});
    Ramp fishB = p.ramp(128, 16, {{25, 35, 85}, {220, 232, 255}});
    Ramp bubble = p.ramp(144, 8, {{110, 190, 225}, {255, 255, 255}});
    Ramp coral = p.ramp(152, 16, {{75, 18, 38}, {255, 150, 170}});
    Canvas& c = w.scenery;
    // Water lit from above, with light shafts.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        // Clipping the sine at 0 and raising it to the 6th power leaves narrow bright stripes
        // along x + 0.35y. They repeat about every 145 columns (2π·23), add at most 0.18, and fade
        // to nothing at row 200.
        double shaft = std::pow(std::max(0.0, std::sin((x + y * 0.35) / 23.0)), 6) * 0.18 * (1 - y / 200.0);
        // The base level falls from 1.0 at the top to 0 at row 175, so the water darkens with
        // depth. The fbm term adds texture of up to ±0.03.
        return water.shade(1.0 - y / 175.0 + shaft + 0.06 * (fbm(x / 20.0, y / 7.0, 3, 5) - 0.5), x, y);
    });
    // Sand floor with ripples, rocks and coral.
    for (int x = 0; x < 320; ++x) {
        // The floor's upper edge is 168 minus 14 times the column's fbm value, and sand fills from
        // there to the last row.
        int top = 168 - static_cast<int>(14 * fbm(x / 60.0, 1.0, 3, 6));
        for (int y = top; y < 200; ++y)
            c.set(x, y, sand.shade(0.75 - (y - top) / 80.0 + 0.15 * std::sin(x / 3.0 + y * 0.8) * 0.5 + 0.2 * (noise01(x, y, 7) - 0.5), x, y));
    }
    for (int i = 0; i < 7; ++i) {
        // Places seven rocks about 47 columns apart starting at x 20, each nudged right by a
        // seeded amount and given a seeded radius. All are centred on row 176 and are 1.3 times
        // wider than tall.
        double cx = 20 + i * 47 + 10 * noise01(i, 0, 8), r = 10 + 9 * noise01(i, 1, 8);
        fillEllipseWith(c, cx, 176, r * 1.3, r, [&](int x, int y) {
            // Each rock is brighter near its top edge (row 176 - r) and on its left side, where x
            // - cx is negative.
            return rock.shade(0.65 - 0.5 * (y - (176 - r)) / (2 * r) - 0.25 * (x - cx) / r + 0.25 * (fbm(x / 4.0, y / 4.0, 3, 9) - 0.5), x, y);
        });
    }
    // Seaweed swaying up from the floor.
    for (int i = 0; i < 16; ++i) {
        double bx = 8 + i * 20 + 8 * noise01(i, 2, 10), height = 40 + 90 * noise01(i, 3, 10);
        // Each stalk is a stack of one-row segments rising from row 180. The sine shifts each row
        // sideways by up to 5, and the phase i keeps neighbouring stalks from swaying in step.
        for (int k = 0; k < static_cast<int>(height); ++k) {
            double x = bx + 5 * std::sin(k / 11.0 + i);
            // The width tapers from 3.7 at the base to 2.2 at the tip. The test k % 9 < 4 picks
            // shade 0.8 for 4 of every 9 rows and 0.3 for the rest, which bands the stalk.
            thickLine(c, x, 180 - k, x + 0.5, 180 - k - 1, 2.2 + (height - k) / height * 1.5, weed.at(0.3 + 0.5 * (k % 9 < 4)));
        }
    }
    for (int i = 0; i < 5; ++i) {
        double cx = 35 + i * 64, base = 186;
        for (int b = 0; b < 6; ++b) {
            // The six branches fan from -2.4 to -0.75 radians. The sine is negative over that
            // whole span, so every tip lies above the base on row 186.
            double a = -2.4 + b * 0.33;
            thickLine(c, cx, base, cx + 14 * std::cos(a), base + 18 * std::sin(a), 2.5, coral.at(0.4 + 0.1 * b));
            fillCircle(c, cx + 14 * std::cos(a), base + 18 * std::sin(a), 2, coral.at(0.9));
        }
    }
    finishBackground(w, {water, sand}, rock);

    startSheet(w);
    SheetPacker pack(0, 48, 320, 138, 2);
    Spot f1 = putSprite(w, pack, fishSprite(24, 11, fishA, shadow, false));
    Spot f2 = putSprite(w, pack, fishSprite(16, 8, fishB, shadow, true));
    Spot f3 = putSprite(w, pack, fishSprite(30, 13, fishB, shadow, false));
    // The bubble is a ring with a single highlight pixel at its upper left.
    Canvas bub(7, 7);
    circle(bub, 3, 3, 3, bubble.at(0.6));
    bub.set(2, 2, bubble.at(1.0));
    Spot b1 = putSprite(w, pack, bub);
    // clamA is the closed shell, drawn from two ribbed halves. clamB starts as a copy of it and
    // adds a raised lid, a dark inside and a pale pearl.
    Canvas clamA(22, 12), clamB(22, 12);
    fillEllipseWith(clamA, 11, 9, 10, 3, [&](int x, int y) { return coral.shade(0.3 + 0.4 * (x % 3 == 0), x, y); });
    fillEllipseWith(clamA, 11, 6, 10, 3, [&](int x, int y) { return coral.shade(0.6 + 0.3 * (x % 3 == 0), x, y); });
    paste(clamB, clamA, 0, 0);
    fillEllipse(clamB, 11, 4, 9, 3, coral.at(0.75));
    fillEllipse(clamB, 11, 7, 6, 1.5, coral.at(0.1));
    fillCircle(clamB, 11, 7, 1.5, bubble.at(1.0));
    Spot cA = putSprite(w, pack, clamA), cB = putSprite(w, pack, clamB);
    // Reserves two 10 by 12 areas in the sheet without drawing into them, for indicatorObjects.
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    // Each mover reads its image from the packed sprite's spot with that sprite's size. All of
    // them pass the water ramp's first and last index.
    setObject(w, 3, moverObject(1, f1.x, f1.y, 24, 11, 10, 40, false, true, 296, water.first, water.last(), true, 0));
    setObject(w, 4, moverObject(1, f2.x, f2.y, 16, 8, 250, 90, false, false, 0, water.first, water.last(), true, 304));
    setObject(w, 5, moverObject(1, f3.x, f3.y, 30, 13, 120, 120, false, true, 290, water.first, water.last(), true, 0));
    setObject(w, 6, moverObject(1, b1.x, b1.y, 7, 7, 60, 150, true, false, 0, water.first, water.last(), true, 150));
    setObject(w, 7, moverObject(1, b1.x, b1.y, 7, 7, 212, 100, true, false, 0, water.first, water.last(), true, 150));
    setObject(w, 8, moverObject(1, b1.x, b1.y, 7, 7, 300, 60, true, false, 0, water.first, water.last(), true, 150));
    // The closed and open clam become objects 9 and 10 at the same place, 290,176.
    timedPair(w, 9, stillObject(1, cA.x, cA.y, 22, 12, 290, 176, true), stillObject(1, cB.x, cB.y, 22, 12, 290, 176, false));
    indicatorObjects(w, iconN, iconA);
}

// Paints a starfield with a diagonal nebula band, a ringed planet and a moon in the corner. It
// then packs a comet, a rock, a satellite and red and green lamp pairs.
void paintSpace(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({14, 16, 30}, {110, 120, 160});
    Ramp space = p.ramp(32, 16, {{0, 0, 6}, {25, 25, 60}});
    Ramp nebula = p.ramp(48, 32, {{20, 8, 45}, {115, 45, 145}, {245, 150, 205}});
    Ramp planet = p.ramp(80, 16, {{35, 15, 8}, {210, 120, 60}, {255, 220, 160}});
    Ramp metal = p.ramp(96, 16, {{18, 22, 32}, {210, 220, 235}});
    Ramp star = p.ramp(112, 8, {{90, 100, 150}, {255, 255, 255}});
    Ramp red = p.ramp(120, 8, {{70, 0, 0}, {255, 120, 100}});
    Ramp green = p.ramp(128, 8, {{0, 60, 10}, {140, 255, 140}});
    Ramp ice = p.ramp(136, 16, {{40, 70, 110}, {230, 250, 255}});
    Canvas& c = w.scenery;
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        double n = fbm(x / 55.0, y / 40.0, 5, 3);
        // Builds a Gaussian band along the line y = 0.35x + 40, centred on row 40 at the left edge
        // and near row 152 at the right. Sixty rows off that line the value falls to about 0.37.
        double band = std::exp(-std::pow((y - 0.35 * x - 40) / 60.0, 2));
        double neb = n * band * 1.6 - 0.35;
        // The nebula ramp is used only where noise times band, less 0.35, clears 0.05. Elsewhere
        // the same product slightly brightens the dark space ramp.
        if (neb > 0.05) return nebula.shade(neb * 1.3, x, y);
        return space.shade(0.25 + 0.6 * n * band, x, y);
    });
    for (int i = 0; i < 420; ++i) {
        int x = static_cast<int>(hash2(i, 0, 4) % 320), y = static_cast<int>(hash2(i, 1, 4) % 200);
        double b = noise01(i, 2, 4);
        c.set(x, y, star.at(b));
        // Only stars brighter than 0.93 get a dim four-pixel cross around them.
        if (b > 0.93) {
            c.set(x + 1, y, star.at(0.4));
            c.set(x - 1, y, star.at(0.4));
            c.set(x, y + 1, star.at(0.4));
            c.set(x, y - 1, star.at(0.4));
        }
    }
    // A ringed planet behind the boards and a moon in the corner.
    double pcx = 232, pcy = 95, pr = 58;
    fillEllipseWith(c, pcx, pcy, pr, pr, [&](int x, int y) {
        // Light comes from the upper left: lit is 0.55 at the centre, 0.88 at the left rim (lx =
        // -1) and 0.22 at the right rim.
        double lx = (x - pcx) / pr, ly = (y - pcy) / pr, lit = 0.55 - 0.55 * (lx * 0.6 + ly * 0.5);
        return planet.shade(lit + 0.15 * std::sin(y / 3.0 + 4 * fbm(x / 20.0, y / 6.0, 2, 5)), x, y);
    });
    // Draws three ring outlines about 93 pixels wide (1.6 × 58), each one pixel wider, half a
    // pixel taller and dimmer than the last. Drawn after the planet, they cross its face.
    for (int i = 0; i < 3; ++i) ellipse(c, pcx, pcy + 4, pr * 1.6 + i, pr * 0.28 + i * 0.5, ice.at(0.7 - 0.2 * i));
    // A centre at 35,178 with radius 46 runs past the left and bottom edges, so only the upper
    // right of the moon shows.
    fillEllipseWith(c, 35, 178, 46, 46, [&](int x, int y) {
        double n = fbm(x / 7.0, y / 7.0, 3, 6);
        return metal.shade(0.75 - 0.5 * ((x - 35) + (y - 178)) / 70.0 + 0.3 * (n - 0.5), x, y);
    });
    finishBackground(w, {space, nebula, planet}, metal);

    startSheet(w);
    SheetPacker pack(0, 48, 320, 138, 2);
    Canvas comet(40, 9);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 9; ++y) {
            // The tail narrows toward the head. At x 39 the divisor is 1.1, so only row 4 passes d
            // < 1; at x 0 it is 5, so all nine rows pass.
            double d = std::abs(y - 4) / (1.0 + (40 - x) / 10.0);
            // The threshold rises from 0.35 at the left to 1 at x 39, so the tail thins to
            // scattered dots at its far end while the head is solid. Brightness grows with x.
            if (d < 1 && noise01(x, y, 9) < 0.35 + x / 60.0) comet.set(x, y, ice.shade(x / 40.0 * (1 - d), x, y));
        }
    fillCircle(comet, 36, 4, 3, ice.at(1.0));
    Spot cm = putSprite(w, pack, comet);
    Canvas rockImg(12, 10);
    fillEllipseWith(rockImg, 5.5, 4.5, 5.5, 4.5, [&](int x, int y) { return metal.shade(0.5 - 0.06 * (x + y) + 0.3 * noise01(x, y, 10), x, y); });
    Spot rk = putSprite(w, pack, rockImg);
    Canvas sat(20, 9);
    fillRect(sat, 0, 2, 7, 5, ice.at(0.4));
    fillRect(sat, 13, 2, 7, 5, ice.at(0.4));
    bevelBox(sat, 7, 1, 6, 7, metal, 1);
    Spot st = putSprite(w, pack, sat);
    Canvas lampOn(5, 5), lampOff(5, 5);
    fillCircle(lampOn, 2, 2, 2, red.at(1.0));
    fillCircle(lampOff, 2, 2, 2, red.at(0.2));
    Spot l1 = putSprite(w, pack, lampOn), l0 = putSprite(w, pack, lampOff);
    Canvas gOn(5, 5), gOff(5, 5);
    fillCircle(gOn, 2, 2, 2, green.at(1.0));
    fillCircle(gOff, 2, 2, 2, green.at(0.2));
    Spot g1 = putSprite(w, pack, gOn), g0 = putSprite(w, pack, gOff);
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    setObject(w, 3, moverObject(1, cm.x, cm.y, 40, 9, 0, 30, false, true, 280, space.first, nebula.last(), true, 0));
    setObject(w, 4, moverObject(1, rk.x, rk.y, 12, 10, 200, 130, false, false, 0, space.first, nebula.last(), true, 308));
    setObject(w, 5, moverObject(1, st.x, st.y, 20, 9, 140, 8, false, true, 300, space.first, nebula.last(), true, 0));
    // 199 - 10 puts the bottom of the 10-row rock on the canvas's last row, 199.
    setObject(w, 6, moverObject(1, rk.x, rk.y, 12, 10, 150, 199 - 10, true, false, 0, space.first, nebula.last(), true, 189));
    timedPair(w, 7, stillObject(1, l1.x, l1.y, 5, 5, 300, 168, true), stillObject(1, l0.x, l0.y, 5, 5, 300, 168, false));
    // The green pair is ordered the other way round, unlit as 9 and lit as 10, so its images are
    // swapped compared with the red pair under the same true and false arguments.
    timedPair(w, 9, stillObject(1, g0.x, g0.y, 5, 5, 310, 176, true), stillObject(1, g1.x, g1.y, 5, 5, 310, 176, false));
    indicatorObjects(w, iconN, iconA);
}

// Paints a dusk sky, hazy hills, trunks with leafy crowns, a leaf-strewn floor, glowing mushrooms
// and a big trunk at the right. It then packs falling-leaf and firefly sprites.
void paintForest(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({30, 16, 8}, {175, 120, 70});
    Ramp sky = p.ramp(32, 16, {{70, 55, 120}, {200, 120, 130}, {255, 185, 100}});
    Ramp leaves = p.ramp(48, 32, {{55, 12, 5}, {195, 70, 20}, {255, 215, 80}});
    Ramp trunk = p.ramp(80, 16, {{22, 13, 8}, {130, 95, 60}});
    Ramp ground = p.ramp(96, 16, {{25, 22, 10}, {150, 120, 55}});
    Ramp haze = p.ramp(112, 16, {{60, 50, 100}, {190, 140, 160}});
    Ramp mush = p.ramp(128, 8, {{90, 10, 10}, {255, 90, 70}});
    Ramp glow = p.ramp(136, 8, {{110, 110, 20}, {255, 255, 190}});
    Canvas& c = w.scenery;
    verticalGradient(c, 0, 0, 320, 200, sky, 0.0, 1.2);
    for (int x = 0; x < 320; ++x) {
        int top = 120 - static_cast<int>(40 * fbm(x / 50.0, 3.0, 4, 14));
        for (int y = top; y < 200; ++y) c.set(x, y, haze.shade(0.6 - (y - top) / 120.0, x, y));
    }
    // Trees: trunks and autumn crowns.
    for (int i = 0; i < 9; ++i) {
        double tx = 10 + i * 38 + 14 * noise01(i, 0, 15), tw = 6 + 6 * noise01(i, 1, 15);
        fillRectWith(c, static_cast<int>(tx), 40, static_cast<int>(tw), 160, [&](int x, int y) {
            // With u = (x - tx) / tw, the term u(1 - u)·2 is 0 at both edges and 0.5 at the
            // centre. Each trunk therefore shades from 0.25 at its sides to 0.5 in the middle.
            return trunk.shade(0.25 + 0.5 * (x - tx) / tw * (1 - (x - tx) / tw) * 2 + 0.2 * (fbm(x / 2.0, y / 9.0, 2, 16) - 0.5), x, y);
        });
    }
    for (int k = 0; k < 60; ++k) {
        double cx = hash2(k, 0, 17) % 340 - 10, cy = 5 + hash2(k, 1, 17) % 95, r = 10 + hash2(k, 2, 17) % 18;
        fillEllipseWith(c, cx, cy, r * 1.2, r, [&](int x, int y) {
            double n = fbm(x / 4.0, y / 4.0, 3, 18);
            // Each crown gets darker toward its bottom, measured from its top edge at cy - r.
            double t = 0.3 + 0.7 * n - 0.3 * (y - (cy - r)) / (2 * r) + 0.15;
            // Returning the pixel already there leaves it unchanged, so trunks and sky show
            // through the gaps.
            if (n < 0.32) return c.get(x, y);  // gaps in the crown
            return leaves.shade(t, x, y);
        });
    }
    // Forest floor.
    for (int x = 0; x < 320; ++x) {
        int top = 172 - static_cast<int>(8 * fbm(x / 40.0, 4.0, 3, 19));
        for (int y = top; y < 200; ++y) {
            double n = noise01(x, y, 20);
            // Floor pixels whose noise is above 0.93 become fallen leaves. The rest is ground that
            // darkens below the floor's edge.
            c.set(x, y, n > 0.93 ? leaves.at(0.5 + 0.4 * n) : ground.shade(0.7 - (y - top) / 60.0 + 0.3 * (n - 0.5), x, y));
        }
    }
    for (int i = 0; i < 6; ++i) {
        // Places six mushrooms 13 columns apart from x 240, alternating between rows 180 and 186.
        double mx = 240 + i * 13, my = 180 + (i % 2) * 6;
        fillRect(c, static_cast<int>(mx) - 1, static_cast<int>(my), 3, 6, glow.at(0.9));
        // The cap gets a white spot wherever (x + y) % 4 is 0 and darkens from top to bottom.
        fillEllipseWith(c, mx, my, 5, 3, [&](int x, int y) { return (x + y) % 4 == 0 ? white : mush.shade(0.8 - (y - my + 3) / 6.0, x, y); });
    }
    // A big tree on the right carries two signs.
    fillRectWith(c, 262, 0, 34, 200, [&](int x, int y) {
        // A half sine across the 34 columns is 0 at both edges and 1 at the centre, so the trunk
        // shades from 0.2 at its sides to 0.8 in the middle.
        return trunk.shade(0.2 + 0.6 * std::sin((x - 262) / 34.0 * 3.14159) + 0.2 * (fbm(x / 2.5, y / 12.0, 3, 21) - 0.5), x, y);
    });
    finishBackground(w, {sky, leaves, haze}, trunk);

    startSheet(w);
    SheetPacker pack(0, 40, 320, 145, 2);
    // Each leaf is an 8 by 8 oval with a dark midrib through its centre at the given angle. seed
    // changes its mottling.
    auto leafSprite = [&](double angle, std::uint32_t seed) {
        Canvas s(8, 8);
        fillEllipseWith(s, 3.5, 3.5, 3.8, 2.0, [&](int x, int y) { return leaves.shade(0.5 + 0.4 * noise01(x, y, seed), x, y); });
        thickLine(s, 3.5 - 3.5 * std::cos(angle), 3.5 - 3.5 * std::sin(angle), 3.5 + 3.5 * std::cos(angle), 3.5 + 3.5 * std::sin(angle), 0.8, leaves.at(0.1));
        return s;
    };
    Spot lf1 = putSprite(w, pack, leafSprite(0.4, 1)), lf2 = putSprite(w, pack, leafSprite(2.2, 2));
    Canvas flyOn(5, 5), flyOff(5, 5);
    fillCircle(flyOn, 2, 2, 2, glow.at(0.6));
    flyOn.set(2, 2, glow.at(1.0));
    flyOff.set(2, 2, glow.at(0.2));
    Spot fo = putSprite(w, pack, flyOn), ff = putSprite(w, pack, flyOff);
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    // Because the leaves range directly follows the sky range, this ramp covers both, indices 32
    // through 79.
    Ramp fall{sky.first, leaves.last() - sky.first + 1};
    setObject(w, 3, moverObject(1, lf1.x, lf1.y, 8, 8, 40, 0, true, true, 170, fall.first, fall.last(), true, 0));
    setObject(w, 4, moverObject(1, lf2.x, lf2.y, 8, 8, 150, 60, true, true, 170, fall.first, fall.last(), true, 0));
    setObject(w, 5, moverObject(1, lf1.x, lf1.y, 8, 8, 232, 30, true, true, 170, fall.first, fall.last(), true, 0));
    setObject(w, 6, moverObject(1, lf2.x, lf2.y, 8, 8, 305, 100, true, true, 170, fall.first, fall.last(), true, 0));
    // The lit firefly comes first at 240,150 but the dim one comes first at 300,140, so the two
    // pairs hold opposite images under the same arguments.
    timedPair(w, 7, stillObject(1, fo.x, fo.y, 5, 5, 240, 150, true), stillObject(1, ff.x, ff.y, 5, 5, 240, 150, false));
    timedPair(w, 9, stillObject(1, ff.x, ff.y, 5, 5, 300, 140, true), stillObject(1, fo.x, fo.y, 5, 5, 300, 140, false));
    indicatorObjects(w, iconN, iconA);
}

// Paints a starry night, snowy hills, a sea strip, a snow shore and an igloo with a lit doorway.
// It then draws three light curtains straight into the sheet and packs a shooting star and a
// twinkling star beside them.
void paintPolar(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({10, 18, 40}, {120, 150, 200});
    Ramp sky = p.ramp(32, 32, {{2, 4, 20}, {18, 36, 85}, {55, 95, 135}});
    Ramp aurora = p.ramp(64, 16, {{10, 50, 45}, {70, 240, 150}, {210, 255, 230}});
    Ramp violet = p.ramp(80, 16, {{50, 10, 60}, {240, 120, 220}});
    Ramp snow = p.ramp(96, 32, {{25, 35, 65}, {150, 180, 225}, {245, 250, 255}});
    Ramp sea = p.ramp(128, 16, {{0, 8, 25}, {50, 90, 130}});
    Ramp star = p.ramp(144, 8, {{70, 80, 120}, {255, 255, 255}});
    Ramp warm = p.ramp(152, 8, {{80, 40, 0}, {255, 225, 130}});
    Canvas& c = w.scenery;
    verticalGradient(c, 0, 0, 320, 200, sky, 0.0, 1.3);
    for (int i = 0; i < 300; ++i) {
        int x = static_cast<int>(hash2(i, 0, 31) % 320), y = static_cast<int>(hash2(i, 1, 31) % 140);
        c.set(x, y, star.at(noise01(i, 2, 31)));
    }
    // A still glow of the lights low over the horizon (the moving curtains are scene objects).
    for (int x = 0; x < 320; ++x) {
        int top = 128 - static_cast<int>(30 * fbm(x / 35.0, 6.0, 4, 32));
        for (int y = top; y < 200; ++y) c.set(x, y, snow.shade(0.35 + 0.25 * (fbm(x / 20.0, y / 5.0, 3, 33)) - (y - top) / 300.0, x, y));
        int sea0 = 150;
        (void)sea0;
    }
    // The sea strip covers rows 150 to 171, over the hills.
    fillRectWith(c, 0, 150, 320, 22, [&](int x, int y) { return sea.shade(0.3 + 0.3 * std::sin(x / 5.0 + y) * 0.5 + (y - 150) / 60.0, x, y); });
    for (int x = 0; x < 320; ++x) {
        int top = 168 - static_cast<int>(10 * fbm(x / 25.0, 7.0, 3, 34));
        for (int y = top; y < 200; ++y) c.set(x, y, snow.shade(0.9 - (y - top) / 70.0 + 0.15 * (noise01(x, y, 35) - 0.5), x, y));
    }
    // An igloo with a warm doorway at the right.
    fillEllipseWith(c, 278, 168, 30, 22, [&](int x, int y) {
        // Horizontal seams fall every 7 rows from the dome's top (168 - 22 = 146), and vertical
        // joints every 11 columns shift by 5 per course. Together they give staggered blocks that
        // darken to the right.
        double t = 0.85 - 0.4 * (x - 250) / 60.0 - ((y - 146) % 7 == 0 ? 0.25 : 0) - ((x + (y / 7) * 5) % 11 == 0 ? 0.2 : 0);
        // Rows below 168 keep their existing pixel, so only the upper half of the ellipse is
        // drawn, which forms the dome.
        return y > 168 ? c.get(x, y) : snow.shade(t, x, y);
    });
    // The doorway is brightest at row 168 (shade 1.0) and dims to about 0.17 at its top, row 158.
    fillEllipseWith(c, 290, 168, 7, 10, [&](int x, int y) { return warm.shade(1.0 - (168 - y) / 12.0, x, y); });
    finishBackground(w, {sky, snow, sea}, snow);

    startSheet(w);
    // Curtains of light: full-height columns at the right edge of the sheet.
    for (int k = 0; k < 3; ++k) {
        // The strips start at x 248, 272 and 296 and together fill columns 248 to 319. The middle
        // strip uses violet.
        int x0 = 248 + k * 24;
        Ramp r = k == 1 ? violet : aurora;
        for (int y = 0; y < 200; ++y)
            for (int x = x0; x < x0 + 24; ++x) {
                // fold runs one full sine period across a strip's 24 columns and shifts with y, so
                // the folds slant.
                double fold = std::sin((x - x0) / 24.0 * 3.14159 * 2 + y / 17.0 + k) * 0.5 + 0.5;
                // Brightness peaks on rows 60, 75 and 90 for the three strips and falls off over a
                // 45-row scale.
                double v = std::exp(-std::pow((y - 60 - 15 * k) / 45.0, 2)) * (0.4 + 0.6 * fold);
                // Ordered dither sets a pixel only when v beats the scaled bayer value, so faint
                // parts become scattered pixels and the rest stays unset.
                if (v > bayer(x, y) * 0.9 + 0.08) w.sheet.set(x, y, r.shade(v, x, y));
            }
    }
    // This region spans x 130 to 245, left of the curtain columns, which begin at 248.
    SheetPacker pack(130, 40, 115, 145, 2);
    Canvas shoot(24, 3);
    // The trail brightens toward its head at x 23, which gets one extra pixel above and one below.
    for (int x = 0; x < 24; ++x) shoot.set(x, 1, star.at(x / 24.0));
    shoot.set(23, 0, star.at(0.8));
    shoot.set(23, 2, star.at(0.8));
    Spot sh = putSprite(w, pack, shoot);
    // tw1 is a bright cross and tw0 a single dimmer pixel, and timedPair later links them as
    // objects 7 and 8.
    Canvas tw1(5, 5), tw0(5, 5);
    tw1.set(2, 0, star.at(0.7));
    tw1.set(2, 4, star.at(0.7));
    tw1.set(0, 2, star.at(0.7));
    tw1.set(4, 2, star.at(0.7));
    fillRect(tw1, 1, 1, 3, 3, star.at(0.85));
    tw1.set(2, 2, star.at(1.0));
    tw0.set(2, 2, star.at(0.6));
    Spot t1 = putSprite(w, pack, tw1), t0 = putSprite(w, pack, tw0);
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    // Objects 3, 4 and 5: the game makes them 200 rows high.
    for (int k = 0; k < 3; ++k)
        setObject(w, 3 + k, moverObject(1, 248 + k * 24, 0, 24, 200, 40 + 100 * k, 0, false, k != 1, k != 1 ? 296 : 0,
                                        sky.first, sky.last(), true, k != 1 ? 0 : 296));
    setObject(w, 6, moverObject(1, sh.x, sh.y, 24, 3, 10, 20, false, true, 296, sky.first, sky.last(), true, 0));
    timedPair(w, 7, stillObject(1, t1.x, t1.y, 5, 5, 300, 10, true), stillObject(1, t0.x, t0.y, 5, 5, 300, 10, false));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
