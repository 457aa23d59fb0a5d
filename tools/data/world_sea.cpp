// Game type 1: the sea floor. Fish cross, bubbles rise, a clam opens and closes.
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

Canvas fishSprite(int len, int h, Ramp body, std::uint8_t eye, bool facingLeft) {
    Canvas s(len, h);
    double cx = len * 0.45, cy = (h - 1) / 2.0;
    fillEllipseWith(s, cx, cy, len * 0.38, h / 2.0 - 0.6, [&](int x, int y) {
        double t = 0.9 - 0.7 * (y / static_cast<double>(h)) + ((x / 3) % 2 ? 0.1 : 0.0);
        return body.shade(t, x, y);
    });
    fillPolygon(s, {{len * 0.78, cy + 0.5}, {len - 0.0, 0.0}, {len - 0.0, h + 0.0}}, body.at(0.45));
    s.set(static_cast<int>(len * 0.22), static_cast<int>(cy) - 1, eye);
    if (facingLeft) return s;
    Canvas m(len, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < len; ++x) m.set(len - 1 - x, y, s.get(x, y));
    return m;
}
}  // namespace

void paintSea(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({8, 22, 38}, {70, 135, 170});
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
        double shaft = std::pow(std::max(0.0, std::sin((x + y * 0.35) / 23.0)), 6) * 0.18 * (1 - y / 200.0);
        return water.shade(1.0 - y / 175.0 + shaft + 0.06 * (fbm(x / 20.0, y / 7.0, 3, 5) - 0.5), x, y);
    });
    // Sand floor with ripples, rocks and coral.
    for (int x = 0; x < 320; ++x) {
        int top = 168 - static_cast<int>(14 * fbm(x / 60.0, 1.0, 3, 6));
        for (int y = top; y < 200; ++y)
            c.set(x, y, sand.shade(0.75 - (y - top) / 80.0 + 0.15 * std::sin(x / 3.0 + y * 0.8) * 0.5 + 0.2 * (noise01(x, y, 7) - 0.5), x, y));
    }
    for (int i = 0; i < 7; ++i) {
        double cx = 20 + i * 47 + 10 * noise01(i, 0, 8), r = 10 + 9 * noise01(i, 1, 8);
        fillEllipseWith(c, cx, 176, r * 1.3, r, [&](int x, int y) {
            return rock.shade(0.65 - 0.5 * (y - (176 - r)) / (2 * r) - 0.25 * (x - cx) / r + 0.25 * (fbm(x / 4.0, y / 4.0, 3, 9) - 0.5), x, y);
        });
    }
    // Seaweed swaying up from the floor.
    for (int i = 0; i < 16; ++i) {
        double bx = 8 + i * 20 + 8 * noise01(i, 2, 10), height = 40 + 90 * noise01(i, 3, 10);
        for (int k = 0; k < static_cast<int>(height); ++k) {
            double x = bx + 5 * std::sin(k / 11.0 + i);
            thickLine(c, x, 180 - k, x + 0.5, 180 - k - 1, 2.2 + (height - k) / height * 1.5, weed.at(0.3 + 0.5 * (k % 9 < 4)));
        }
    }
    for (int i = 0; i < 5; ++i) {
        double cx = 35 + i * 64, base = 186;
        for (int b = 0; b < 6; ++b) {
            double a = -2.4 + b * 0.33;
            thickLine(c, cx, base, cx + 14 * std::cos(a), base + 18 * std::sin(a), 2.5, coral.at(0.4 + 0.1 * b));
            fillCircle(c, cx + 14 * std::cos(a), base + 18 * std::sin(a), 2, coral.at(0.9));
        }
    }
    finishBackground(w, liftWithin({water, sand, rock, weed, coral}, 0.55, 1.0), rock);

    startSheet(w, TileMaterial::shell);
    SheetPacker pack(0, 48, 320, 138, 2);
    Spot f1 = putSprite(w, pack, fishSprite(24, 11, fishA, shadow, false));
    Spot f2 = putSprite(w, pack, fishSprite(16, 8, fishB, shadow, true));
    Spot f3 = putSprite(w, pack, fishSprite(30, 13, fishB, shadow, false));
    Canvas bub(7, 7);
    circle(bub, 3, 3, 3, bubble.at(0.6));
    bub.set(2, 2, bubble.at(1.0));
    Spot b1 = putSprite(w, pack, bub);
    Canvas clamA(22, 12), clamB(22, 12);
    fillEllipseWith(clamA, 11, 9, 10, 3, [&](int x, int y) { return coral.shade(0.3 + 0.4 * (x % 3 == 0), x, y); });
    fillEllipseWith(clamA, 11, 6, 10, 3, [&](int x, int y) { return coral.shade(0.6 + 0.3 * (x % 3 == 0), x, y); });
    paste(clamB, clamA, 0, 0);
    fillEllipse(clamB, 11, 4, 9, 3, coral.at(0.75));
    fillEllipse(clamB, 11, 7, 6, 1.5, coral.at(0.1));
    fillCircle(clamB, 11, 7, 1.5, bubble.at(1.0));
    Spot cA = putSprite(w, pack, clamA), cB = putSprite(w, pack, clamB);
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    setObject(w, 3, moverObject(1, f1.x, f1.y, 24, 11, 10, 40, false, true, 296, water.first, water.last(), true, 0));
    setObject(w, 4, moverObject(1, f2.x, f2.y, 16, 8, 250, 90, false, false, 0, water.first, water.last(), true, 304));
    setObject(w, 5, moverObject(1, f3.x, f3.y, 30, 13, 120, 120, false, true, 290, water.first, water.last(), true, 0));
    setObject(w, 6, moverObject(1, b1.x, b1.y, 7, 7, 60, 150, true, false, 0, water.first, water.last(), true, 150));
    setObject(w, 7, moverObject(1, b1.x, b1.y, 7, 7, 212, 100, true, false, 0, water.first, water.last(), true, 150));
    setObject(w, 8, moverObject(1, b1.x, b1.y, 7, 7, 300, 60, true, false, 0, water.first, water.last(), true, 150));
    timedPair(w, 9, stillObject(1, cA.x, cA.y, 22, 12, 290, 176, true), stillObject(1, cB.x, cB.y, 22, 12, 290, 176, false));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
