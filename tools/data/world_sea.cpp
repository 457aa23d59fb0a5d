// Game type 1: the sea floor. Fish cross, bubbles rise, weed sways and a clam opens and closes.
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


// Right of the target the weed is not painted on the floor: it sways in
// the pictures of the reef corner.
constexpr double swayLeft = 282;
constexpr int frondWidth = 16, frondHeight = 64;

// A frond of weed rooted at the bottom centre, bent by the swell: `phase`
// swings it from one side to the other. Lit on its left, a dark rib inside.
Canvas frondSprite(Ramp weed, double phase, std::uint32_t seed) {
    Canvas s(frondWidth, frondHeight);
    for (int k = 0; k < frondHeight - 2; ++k) {
        const double up = static_cast<double>(k) / frondHeight;
        const double x = frondWidth / 2.0 + phase * 6.5 * up * up + 1.2 * std::sin(k / 7.0 + seed);
        const double half = 0.9 + 1.4 * (1 - up);
        const int y = frondHeight - 1 - k;
        for (int px = static_cast<int>(std::floor(x - half)); px <= static_cast<int>(std::ceil(x + half)); ++px) {
            const double across = (px + 0.5 - x) / half;
            if (std::abs(across) > 1.0 || px < 0 || px >= frondWidth) continue;
            const double t = 0.62 - 0.32 * across + 0.15 * up - (std::abs(across) < 0.25 && k % 5 < 3 ? 0.18 : 0.0);
            s.set(px, y, weed.at(std::clamp(t, 0.05, 1.0)));
        }
    }
    return s;
}

// Shade of a round body at (x, y) lit from the upper left (above the water).
double roundLight(double x, double y, double cx, double cy, double rx, double ry) {
    double nx = (x - cx) / rx, ny = (y - cy) / ry;
    double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    return std::clamp(0.45 * (-0.45 * nx - 0.75 * ny + 0.5 * nz) + 0.35, 0.0, 1.0);
}

// Height of the sand at x (its top row).
int sandTop(int x) { return 130 - static_cast<int>(14 * fbm(x / 60.0, 1.0, 3, 6)); }

// The water and the floor: light falls from the surface in slanting shafts,
// the water darkens with depth, the light plays in ripples over the sand,
// boulders and weed stand on the sand with their shadows, and a reef rises
// at the right.
void paintSeaFloor(Canvas& c, Ramp water, Ramp sand, Ramp rock, Ramp weed, Ramp coral) {
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        double depth = y / 200.0;
        double band = std::sin((x + y * 0.45) / 19.0) + 0.6 * std::sin((x + y * 0.45) / 7.3 + 1.7);
        double shaft = std::pow(std::max(0.0, band / 1.6), 3) * 0.32 * (1 - depth);
        double surface = y < 7 ? 0.12 * (std::sin(x / 4.0 + 2 * std::sin(x / 13.0)) > 0.6 - y * 0.2) : 0.0;
        return water.shade(1.0 - std::pow(depth, 0.9) * 1.05 + shaft + surface, x, y);
    });
    // Sand: ripples along the floor, the dancing light of the surface, darker at the front.
    for (int x = 0; x < 320; ++x) {
        int top = sandTop(x);
        for (int y = top; y < 200; ++y) {
            double ripple = std::sin(x / 5.0 + 2.5 * fbm(x / 40.0, y / 9.0, 2, 12) * 3 + y * 0.25);
            double a = std::abs(std::sin(x * 0.19 + 1.6 * std::sin(y * 0.55 + x * 0.05)));
            double b = std::abs(std::sin(x * 0.11 - y * 0.7 + 1.2 * std::sin(x * 0.09)));
            double caustic = std::pow(1 - std::min(a, b), 10);
            double t = 0.72 - (y - top) / 70.0 + 0.09 * (ripple > 0.55) - 0.07 * (ripple < -0.75) + 0.3 * caustic;
            c.set(x, y, sand.shade(t + 0.08 * (noise01(x, y, 7) - 0.5), x, y));
        }
    }
    // Boulders half sunk in the sand, their shadows falling to the lower right.
    for (int i = 0; i < 7; ++i) {
        double cx = 20 + i * 47 + 10 * noise01(i, 0, 8), r = 9 + 8 * noise01(i, 1, 8), cy = 140;
        fillEllipseWith(c, cx + r * 0.6, cy + r * 0.35, r * 1.4, r * 0.45, [&](int x, int y) {
            return sand.shade(std::max(0.0, 0.38 - (y - 138) / 90.0), x, y);
        });
        fillEllipseWith(c, cx, cy, r * 1.25, r, [&](int x, int y) {
            if (y > cy + r * 0.45) return c.get(x, y);
            double t = roundLight(x, y, cx, cy - r * 0.2, r * 1.25, r * 1.1);
            double crack = std::abs(fbm(x / 3.0, y / 9.0, 2, 9) - 0.5) < 0.025 ? -0.15 : 0.0;
            return rock.shade(t + crack + 0.15 * (fbm(x / 5.0, y / 3.0, 2, 9) - 0.5), x, y);
        });
    }
    // Weed: blades lit on the left, shaded on the right, a dark rib down the middle.
    for (int i = 0; i < 16; ++i) {
        double bx = 8 + i * 20 + 8 * noise01(i, 2, 10), height = 40 + 90 * noise01(i, 3, 10);
        if (bx > swayLeft) continue;  // right of the target the weed is a swaying sprite
        int base = sandTop(static_cast<int>(bx)) + 8;
        for (int k = 0; k < static_cast<int>(height); ++k) {
            double x = bx + 5 * std::sin(k / 11.0 + i), half = 0.8 + (height - k) / height * 1.6;
            for (int px = static_cast<int>(std::floor(x - half)); px <= static_cast<int>(std::ceil(x + half)); ++px) {
                double s = (px + 0.5 - x) / half;
                if (std::abs(s) > 1.0) continue;
                double t = 0.62 - 0.35 * s + 0.12 * (1 - (base - k) / 200.0) - (std::abs(s) < 0.2 && k % 5 < 3 ? 0.18 : 0.0);
                c.set(px, base - k, weed.shade(t, px, base - k));
            }
        }
    }
    // Coral clumps: branches lit at their tips, a shadow at the foot.
    for (int i = 0; i < 4; ++i) {
        double cx = 35 + i * 64, base = 186;
        fillEllipseWith(c, cx + 5, base + 1, 12, 2, [&](int x, int y) { return sand.shade(0.3, x, y); });
        for (int b = 0; b < 6; ++b) {
            double a = -2.4 + b * 0.33, tx = cx + 14 * std::cos(a), ty = base + 18 * std::sin(a);
            thickLine(c, cx, base, tx, ty, 2.5, coral.at(0.25 + 0.08 * b));
            thickLine(c, cx - 0.6, base - 0.6, tx - 0.6, ty - 0.6, 1.0, coral.at(0.55 + 0.05 * b));
            fillCircle(c, tx, ty, 2, coral.at(0.8));
            c.set(static_cast<int>(tx) - 1, static_cast<int>(ty) - 1, coral.at(1.0));
        }
    }
    // The reef at the right: a rock wall crowned with brain corals, staghorn and a fan.
    for (int x = 282; x < 320; ++x) {
        int top = 92 + static_cast<int>(40 * std::pow(std::max(0.0, (300 - x) / 18.0), 2) + 10 * fbm(x / 9.0, 3.0, 3, 14));
        for (int y = top; y < 200; ++y) {
            double face = 0.7 - 0.02 * (x - 282) - (y - top) / 260.0;
            double ledge = std::sin(y / 6.0 + 3 * fbm(x / 14.0, y / 6.0, 2, 15)) > 0.75 ? 0.18 : 0.0;
            c.set(x, y, rock.shade(face + ledge + 0.12 * (fbm(x / 3.0, y / 5.0, 2, 16) - 0.5) - (y - top < 2 ? -0.25 : 0), x, y));
        }
    }
    struct Dome { double x, y, r; };
    for (Dome d : {Dome{306, 96, 9}, Dome{292, 128, 7}, Dome{314, 140, 6}, Dome{300, 166, 8}, Dome{287, 188, 6}}) {
        fillEllipseWith(c, d.x + 2, d.y + 2, d.r, d.r * 0.8, [&](int x, int y) { return rock.shade(0.1, x, y); });
        fillEllipseWith(c, d.x, d.y, d.r, d.r * 0.8, [&](int x, int y) {
            double groove = std::sin((x - d.x) * 1.3 + 2.2 * std::sin((y - d.y) * 0.9)) > 0.55 ? -0.2 : 0.0;
            return weed.shade(roundLight(x, y, d.x, d.y, d.r, d.r * 0.8) * 1.3 + groove + 0.1, x, y);
        });
    }
    for (int b = 0; b < 7; ++b) {  // staghorn
        double a = -2.0 + b * 0.22, x0 = 296, y0 = 112, x1 = x0 + 16 * std::cos(a), y1 = y0 + 22 * std::sin(a);
        thickLine(c, x0, y0, x1, y1, 2.0, coral.at(0.3));
        thickLine(c, x0 - 0.7, y0, x1 - 0.7, y1, 0.9, coral.at(0.7));
        c.set(static_cast<int>(x1), static_cast<int>(y1), coral.at(1.0));
    }
    // A sea fan: a lattice of ribs and cross threads spread in a half disc.
    for (int y = 132; y < 160; ++y)
        for (int x = 290; x < 320; ++x) {
            double dx = x - 308.0, dy = 158.0 - y, r = std::hypot(dx, dy), a = std::atan2(dx, dy);
            if (r > 22 - 3 * std::abs(std::sin(a * 3)) || std::abs(a) > 1.1) continue;
            bool rib = std::abs(std::sin(a * 9)) < 0.22, thread = std::fmod(r + 2 * std::sin(a * 5), 4.0) < 1.0;
            if (rib || thread) c.set(x, y, coral.at(0.35 + 0.5 * (dx < 0) + 0.15 * rib));
        }
    // Shells on the sand in the open strip, each with its shadow.
    for (int i = 0; i < 6; ++i) {
        double sx = 116 + i * 34 + 8 * noise01(i, 5, 17), sy = 150 + 5 * noise01(i, 6, 17);
        fillEllipseWith(c, sx + 2, sy + 2, 3.5, 1.2, [&](int x, int y) { return sand.shade(0.25, x, y); });
        fillEllipseWith(c, sx, sy, 3.5, 2.5, [&](int x, int y) {
            double rib = std::cos(std::atan2(x - sx, sy + 3 - y) * 7) > 0.3 ? 0.15 : -0.1;
            return coral.shade(roundLight(x, y, sx, sy, 3.5, 2.5) + 0.35 + rib, x, y);
        });
    }
}

}  // namespace

void paintSea(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({26, 22, 20}, {205, 192, 165});  // driftwood, washed grey
    Ramp water = p.ramp(32, 32, {{3, 14, 40}, {20, 80, 125}, {110, 205, 225}});
    Ramp sand = p.ramp(64, 16, {{70, 55, 35}, {235, 210, 150}});
    Ramp rock = p.ramp(80, 16, {{20, 20, 32}, {135, 125, 150}});
    Ramp weed = p.ramp(96, 16, {{8, 45, 20}, {120, 200, 80}});
    Ramp fishA = p.ramp(112, 16, {{90, 30, 0}, {255, 200, 80}});
    Ramp fishB = p.ramp(128, 16, {{25, 35, 85}, {220, 232, 255}});
    Ramp bubble = p.ramp(144, 8, {{110, 190, 225}, {255, 255, 255}});
    Ramp coral = p.ramp(152, 16, {{75, 18, 38}, {255, 150, 170}});
    Canvas& c = w.scenery;
    paintSeaFloor(c, water, sand, rock, weed, coral);
    // The cells are calm water: the floor shows through them as a pale
    // haze, so the pieces stand on an even ground.
    ColourMap cells = identityMap();
    frostInto(cells, p, {water, sand, rock, weed, coral}, water, 0.62, 0.86);
    finishBackground(w, cells, rock);

    startSheet(w, TileMaterial::shell);
    SheetPacker pack(0, 48, 320, 138, 2);
    Spot f1 = putSprite(w, pack, fishSprite(24, 11, fishA, shadow, false));
    Spot f2 = putSprite(w, pack, fishSprite(16, 8, fishB, shadow, true));
    Spot f3 = putSprite(w, pack, fishSprite(30, 13, fishB, shadow, false));
    Canvas bub(7, 7);
    disc(bub, 3, 3, 3, bubble.at(0.6));
    bub.set(2, 2, bubble.at(1.0));
    Spot b1 = putSprite(w, pack, bub);
    // The reef corner right of the target in two pictures that take turns:
    // the fronds swing from one side to the other while the clam opens.
    // (Of the timed objects of a scene only the first one that is on ever
    // gets its turn, so everything that switches is one picture.)
    const int cornerX = 283, cornerY = 34, cornerW = 34, cornerH = 123;
    Canvas corner[2] = {Canvas(cornerW, cornerH), Canvas(cornerW, cornerH)};
    for (int k = 0; k < 2; ++k) {
        paste(corner[k], frondSprite(weed, k ? 0.6 : -1.0, 21), 0, 0, true);
        paste(corner[k], frondSprite(weed, k ? -1.0 : 0.6, 22), 16, 12, true);
        paste(corner[k], clamSprite(coral, sand, bubble, k == 1), 294 - cornerX, 142 - cornerY, true);
    }
    Spot cA = putSprite(w, pack, corner[0]), cB = putSprite(w, pack, corner[1]);
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    setObject(w, 3, moverObject({.srcPage = 1, .srcX = f1.x, .srcY = f1.y, .width = 24, .height = 11, .x = 10,
                                 .y = 40, .forward = true, .limit = 296, .keyLow = water.first,
                                 .keyHigh = water.last(), .restart = true, .restartAt = 0}));
    setObject(w, 4, moverObject({.srcPage = 1, .srcX = f2.x, .srcY = f2.y, .width = 16, .height = 8, .x = 250,
                                 .y = 90, .forward = false, .limit = 0, .keyLow = water.first,
                                 .keyHigh = water.last(), .restart = true, .restartAt = 304}));
    setObject(w, 5, moverObject({.srcPage = 1, .srcX = f3.x, .srcY = f3.y, .width = 30, .height = 13, .x = 120,
                                 .y = 96, .forward = true, .limit = 290, .keyLow = water.first,
                                 .keyHigh = water.last(), .restart = true, .restartAt = 0}));
    setObject(w, 6, moverObject({.srcPage = 1, .srcX = b1.x, .srcY = b1.y, .width = 7, .height = 7, .x = 60,
                                 .y = 150, .vertical = true, .forward = false, .limit = 0, .keyLow = water.first,
                                 .keyHigh = water.last(), .restart = true, .restartAt = 150}));
    setObject(w, 7, moverObject({.srcPage = 1, .srcX = b1.x, .srcY = b1.y, .width = 7, .height = 7, .x = 212,
                                 .y = 100, .vertical = true, .forward = false, .limit = 0, .keyLow = water.first,
                                 .keyHigh = water.last(), .restart = true, .restartAt = 150}));
    setObject(w, 8, moverObject({.srcPage = 1, .srcX = b1.x, .srcY = b1.y, .width = 7, .height = 7, .x = 300,
                                 .y = 60, .vertical = true, .forward = false, .limit = 0, .keyLow = water.first,
                                 .keyHigh = water.last(), .restart = true, .restartAt = 150}));
    timedPair(w, 9, stillObject({.srcPage = 1, .srcX = cA.x, .srcY = cA.y, .width = cornerW, .height = cornerH,
                                 .x = cornerX, .y = cornerY, .on = true}),
              stillObject({.srcPage = 1, .srcX = cB.x, .srcY = cB.y, .width = cornerW, .height = cornerH,
                           .x = cornerX, .y = cornerY, .on = false}));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
