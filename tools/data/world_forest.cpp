// Game type 3: an autumn forest at dusk; leaves fall and fireflies glow.
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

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
            return trunk.shade(0.25 + 0.5 * (x - tx) / tw * (1 - (x - tx) / tw) * 2 + 0.2 * (fbm(x / 2.0, y / 9.0, 2, 16) - 0.5), x, y);
        });
    }
    for (int k = 0; k < 60; ++k) {
        double cx = hash2(k, 0, 17) % 340 - 10, cy = 5 + hash2(k, 1, 17) % 95, r = 10 + hash2(k, 2, 17) % 18;
        fillEllipseWith(c, cx, cy, r * 1.2, r, [&](int x, int y) {
            double n = fbm(x / 4.0, y / 4.0, 3, 18);
            double t = 0.3 + 0.7 * n - 0.3 * (y - (cy - r)) / (2 * r) + 0.15;
            if (n < 0.32) return c.get(x, y);  // gaps in the crown
            return leaves.shade(t, x, y);
        });
    }
    // Forest floor.
    for (int x = 0; x < 320; ++x) {
        int top = 172 - static_cast<int>(8 * fbm(x / 40.0, 4.0, 3, 19));
        for (int y = top; y < 200; ++y) {
            double n = noise01(x, y, 20);
            c.set(x, y, n > 0.93 ? leaves.at(0.5 + 0.4 * n) : ground.shade(0.7 - (y - top) / 60.0 + 0.3 * (n - 0.5), x, y));
        }
    }
    for (int i = 0; i < 6; ++i) {
        double mx = 240 + i * 13, my = 180 + (i % 2) * 6;
        fillRect(c, static_cast<int>(mx) - 1, static_cast<int>(my), 3, 6, glow.at(0.9));
        fillEllipseWith(c, mx, my, 5, 3, [&](int x, int y) { return (x + y) % 4 == 0 ? white : mush.shade(0.8 - (y - my + 3) / 6.0, x, y); });
    }
    // A big tree on the right carries two signs.
    fillRectWith(c, 262, 0, 34, 200, [&](int x, int y) {
        return trunk.shade(0.2 + 0.6 * std::sin((x - 262) / 34.0 * 3.14159) + 0.2 * (fbm(x / 2.5, y / 12.0, 3, 21) - 0.5), x, y);
    });
    finishBackground(w, liftWithin({sky, leaves, haze, trunk, ground, mush, glow}, 0.5, 1.0), trunk);

    startSheet(w, TileMaterial::leaf);
    SheetPacker pack(0, 40, 320, 145, 2);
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
    Ramp fall{sky.first, leaves.last() - sky.first + 1};
    setObject(w, 3, moverObject(1, lf1.x, lf1.y, 8, 8, 40, 0, true, true, 170, fall.first, fall.last(), true, 0));
    setObject(w, 4, moverObject(1, lf2.x, lf2.y, 8, 8, 150, 60, true, true, 170, fall.first, fall.last(), true, 0));
    setObject(w, 5, moverObject(1, lf1.x, lf1.y, 8, 8, 232, 30, true, true, 170, fall.first, fall.last(), true, 0));
    setObject(w, 6, moverObject(1, lf2.x, lf2.y, 8, 8, 305, 100, true, true, 170, fall.first, fall.last(), true, 0));
    timedPair(w, 7, stillObject(1, fo.x, fo.y, 5, 5, 240, 150, true), stillObject(1, ff.x, ff.y, 5, 5, 240, 150, false));
    timedPair(w, 9, stillObject(1, ff.x, ff.y, 5, 5, 300, 140, true), stillObject(1, fo.x, fo.y, 5, 5, 300, 140, false));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
