// Game type 1: the sea floor. Fish cross, bubbles rise, a clam opens and closes.
#include <algorithm>
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// A fish facing left or right: a body tapering to the tail, a forked tail
// fin, a dorsal fin, a gill line and an eye.
Canvas fishSprite(int len, int h, Ramp body, std::uint8_t eye, bool facingLeft) {
    Canvas s(len, h);
    const double cy = (h - 1) / 2.0, bodyLen = len * 0.74, half = h / 2.0 - 1.2;
    for (int x = 0; x < len; ++x)
        for (int y = 0; y < h; ++y) {
            double u = x / bodyLen;  // 0 nose .. 1 tail root
            if (u <= 1.0) {
                double thick = half * std::pow(std::sin(3.14159 * std::min(1.0, 0.12 + u * 0.95)), 0.7);
                double dy = y - cy;
                if (std::abs(dy) > thick) continue;
                // dark back, a lit stripe where the light from above falls, silver belly
                double frac = (dy + thick) / (2 * thick + 0.01);
                double t = 0.3 + 0.4 * frac;
                if (std::abs(frac - 0.3) < 0.09) t = 0.8;
                if (dy > thick * 0.35) t = 0.95;
                if (std::abs(u - 0.26) < 0.03 && std::abs(dy) < thick * 0.7) t = 0.2;  // gill line
                s.set(x, y, body.at(t));
            } else {
                // forked tail
                double k = (x - bodyLen) / (len - bodyLen);
                double dy = std::abs(y - cy);
                if (dy <= 1 + k * (h / 2.0 - 1) && dy >= k * h * 0.22) s.set(x, y, body.at(0.45 - 0.2 * k));
            }
        }
    // dorsal fin
    for (int i = 0; i < static_cast<int>(len * 0.22); ++i) {
        int x = static_cast<int>(len * 0.36) + i, top = static_cast<int>(cy - half) - 1 - (i < len * 0.11 ? i / 2 : (static_cast<int>(len * 0.22) - i) / 2);
        for (int y = std::max(0, top); y < static_cast<int>(cy - half) + 1; ++y) if (!s.get(x, y)) s.set(x, y, body.at(0.3));
    }
    s.set(static_cast<int>(len * 0.12), static_cast<int>(cy) - 1, eye);
    s.set(0, static_cast<int>(cy) + 1, body.at(0.2));  // mouth
    if (facingLeft) return s;
    Canvas m(len, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < len; ++x) m.set(len - 1 - x, y, s.get(x, y));
    return m;
}

// A clam on the sand, shut or open with its pearl: two ribbed shell halves
// fanning from the hinge at the back, lit from above, a shadow on the sand.
Canvas clamSprite(Ramp shell, Ramp sand, Ramp pearl, bool open) {
    Canvas s(22, 14);
    fillEllipse(s, 12, 12.2, 10, 1.6, sand.at(0.3));  // shadow on the sand
    auto half = [&](double cy, double lift, double ry, bool upper) {
        fillEllipseWith(s, 11, cy, 10, ry, [&](int x, int y) {
            double a = std::atan2(x - 11.0, upper ? 8.0 : -8.0);
            double rib = std::cos(a * 12) > 0.4 ? 0.12 : -0.08;  // ribs fan out from the hinge
            double lit = upper ? 0.75 - 0.08 * (y - (cy - ry)) : 0.45 - 0.05 * (y - cy);
            return shell.at(std::clamp(lit + lift + rib, 0.0, 1.0));
        });
    };
    if (open) {
        half(9.5, -0.1, 2.6, false);               // lower half on the sand
        fillEllipse(s, 11, 8.5, 7, 1.6, shell.at(0.1));  // the dark inside
        fillCircle(s, 11, 8, 1.6, pearl.at(0.7));
        s.set(10, 7, pearl.at(1.0));
        half(4.2, 0.05, 3.6, true);                // upper half lifted
    } else {
        half(10, -0.1, 2.4, false);
        half(8, 0.0, 3.2, true);
        for (int x = 2; x < 21; ++x) if (s.get(x, 10)) s.set(x, 10, shell.at(0.15));  // the seam
    }
    return s;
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
    Canvas clamA = clamSprite(coral, sand, bubble, false), clamB = clamSprite(coral, sand, bubble, true);
    Spot cA = putSprite(w, pack, clamA), cB = putSprite(w, pack, clamB);
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    setObject(w, 3, moverObject(1, f1.x, f1.y, 24, 11, 10, 40, false, true, 296, water.first, water.last(), true, 0));
    setObject(w, 4, moverObject(1, f2.x, f2.y, 16, 8, 250, 90, false, false, 0, water.first, water.last(), true, 304));
    setObject(w, 5, moverObject(1, f3.x, f3.y, 30, 13, 120, 120, false, true, 290, water.first, water.last(), true, 0));
    setObject(w, 6, moverObject(1, b1.x, b1.y, 7, 7, 60, 150, true, false, 0, water.first, water.last(), true, 150));
    setObject(w, 7, moverObject(1, b1.x, b1.y, 7, 7, 212, 100, true, false, 0, water.first, water.last(), true, 150));
    setObject(w, 8, moverObject(1, b1.x, b1.y, 7, 7, 300, 60, true, false, 0, water.first, water.last(), true, 150));
    timedPair(w, 9, stillObject(1, cA.x, cA.y, 22, 14, 290, 175, true), stillObject(1, cB.x, cB.y, 22, 14, 290, 175, false));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
