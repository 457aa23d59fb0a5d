// Game type 1: under the sea, seen from inside a diving bell. The two grids
// are its brass-framed windows onto one scene: light from the surface at the
// upper left falls in slanting rays, a kelp forest stands on the rocks at the
// left, a sunken ship lies on the sand at the right. Fish swim past behind
// the glass and out into the open water beside it; weed sways and a clam
// opens and closes by the window; bubbles rise from it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// Where the open water beside the windows begins (the target's frame ends
// two columns before it).
constexpr int stripLeft = 290;
// Where the floor lies (its top row at x).
int sandTop(int x) { return 124 + static_cast<int>(10 * fbm(x / 55.0, 1.0, 3, 6)); }

// Brightness of the open water at (x, y): light near the surface and towards
// the upper left, darker with depth, slanting rays from the sun above the
// upper left that fade as they go down.
double waterLight(int x, int y) {
    const double depth = y / 160.0;
    double t = 0.88 - 0.72 * std::pow(depth, 0.85) + 0.16 * std::exp(-std::hypot(x + 20.0, y + 20.0) / 120.0);
    const double angle = std::atan2(x + 60.0, y + 140.0);  // rays fan out from above the top left
    const double band = std::sin(angle * 19.0 + 1.4 * std::sin(angle * 7.0)) + 0.4 * std::sin(angle * 47.0);
    t += 0.26 * std::pow(std::max(0.0, band / 1.4), 2) * std::max(0.0, 1.0 - y / 130.0);
    if (y < 5) t += 0.1 * (std::sin(x / 3.5 + 2 * std::sin(x / 11.0)) > 0.4 - 0.25 * y);  // the surface's glitter
    return t;
}

// A fish facing right, drawn for the screen as shown: a body lit from the
// upper left, a forked tail fin, a dorsal and a belly fin, an eye with its
// glint. `tone` turns a shade 0..1 into a colour, so the same fish can be
// painted in its own colours or as a shadow behind the glass; `bands` puts
// two light bands across the body (a clownfish).
Canvas fishSprite(int w, int h, const std::function<std::uint8_t(double)>& tone, std::uint8_t eye, std::uint8_t glint,
                  bool bands, bool facingLeft) {
    Canvas s(w, h);
    const double cx = w * 0.56, cy = (h - 1) / 2.0, front = w * 0.42, back = w * 0.4, ry = h / 2.0 - 1.6;
    const double tailRoot = cx - back * 0.92;
    // Fins first, the body lies over their roots.
    std::vector<Point> tail{{tailRoot + 2, cy + 0.5}, {0.2, cy - h * 0.46 + 0.5}, {w * 0.1, cy + 0.5}, {0.2, cy + h * 0.46 + 0.5}};
    fillPolygonWith(s, tail, [&](int x, int y) { return tone(0.35 + 0.25 * (y < cy) - 0.12 * ((x + y) % 3 == 0)); });
    fillPolygonWith(s, std::vector<Point>{{cx - back * 0.45, cy - ry + 1.2}, {cx - back * 0.2, cy - ry - 2.6}, {cx + front * 0.25, cy - ry + 0.8}},
                    [&](int, int) { return tone(0.5); });
    fillPolygonWith(s, std::vector<Point>{{cx - back * 0.1, cy + ry - 0.8}, {cx - back * 0.3, cy + ry + 2.2}, {cx + front * 0.15, cy + ry - 0.4}},
                    [&](int, int) { return tone(0.25); });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double u = px >= cx ? (px - cx) / front : (px - cx) / back;
            if (std::abs(u) > 1) continue;
            const double half = ry * std::sqrt(1 - u * u) * (u < 0 ? 1 - 0.45 * -u : 1.0);
            const double v = (py - cy) / std::max(0.6, half);
            if (std::abs(v) > 1) continue;
            double t = 0.12 + 0.9 * litFrom(u * 0.8, unitsFor(v) * 0.7);
            if (v > 0.45) t = std::max(t, 0.62);                      // the pale belly
            if (std::abs(u - 0.45) < 0.05 && std::abs(v) < 0.75) t -= 0.25;  // gill line
            if (bands && (std::abs(u - 0.3) < 0.1 || std::abs(u + 0.35) < 0.09)) t = std::abs(v) > 0.85 ? 0.05 : 0.98;
            s.set(x, y, tone(std::clamp(t, 0.0, 1.0)));
        }
    const int ex = static_cast<int>(cx + front * 0.62), ey = static_cast<int>(cy - ry * 0.25);
    s.set(ex, ey, eye);
    s.set(ex + 1, ey, eye);
    s.set(ex, ey + 1, eye);
    s.set(ex + 1, ey + 1, eye);
    s.set(ex, ey, glint);
    if (!facingLeft) return s;
    Canvas m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.set(w - 1 - x, y, s.get(x, y));
    return m;
}

// A sea turtle swimming to the left, drawn for the screen as shown: a domed
// shell lit from the upper left with the seams of its plates, the head
// reaching forward, a long front flipper swept back and a small hind one.
Canvas turtleSprite(const std::function<std::uint8_t(double)>& shell, const std::function<std::uint8_t(double)>& skin,
                    std::uint8_t eye) {
    Canvas s(28, 14);
    fillPolygonWith(s, std::vector<Point>{{9, 8}, {13, 9}, {21, 13.5}, {15, 13.5}}, [&](int x, int) { return skin(0.55 - 0.03 * (x - 9)); });
    fillPolygonWith(s, std::vector<Point>{{21, 9}, {26, 11}, {27, 12.5}, {22, 11.5}}, [&](int, int) { return skin(0.3); });
    fillPolygonWith(s, std::vector<Point>{{24, 6}, {27.5, 7}, {24, 8}}, [&](int, int) { return skin(0.35); });
    const double hx = 4.5, hy = 6.5;
    fillDiscWith(s, hx, hy, 3.2, [&](int x, int y) { return skin(0.15 + 0.8 * litFrom((x - hx) / 3.2, unitsFor(y - hy) / 3.2)); });
    thickLine(s, 6, 6.5, 9, 7.5, 2.2, skin(0.4));
    s.set(static_cast<int>(hx) - 1, static_cast<int>(hy) - 1, eye);
    const double cx = 16, cy = 6.2, rx = 9, ry = 6;
    fillOvalWith(s, cx, cy, rx, ry, [&](int x, int y) {
        const double nx = (x + 0.5 - cx) / rx, ny = unitsFor(y + 0.5 - cy) / ry;
        double t = 0.1 + 0.85 * litFrom(nx, ny);
        const bool seam = (std::abs(nx) < 0.9 && (x == 12 || x == 16 || x == 20)) || (y == static_cast<int>(cy) && std::abs(nx) < 0.75);
        if (seam) t -= 0.3;
        if (ny > 0.7) t = 0.5;  // the rim of the shell
        return shell(std::clamp(t, 0.0, 1.0));
    });
    return s;
}

// A clam on the sand, shut or open with its pearl: two ribbed shell halves
// fanning from the hinge at the back, lit from above, a shadow on the sand.
Canvas clamSprite(Ramp shell, Ramp sand, Ramp pearl, bool open) {
    Canvas s(22, 14);
    fillEllipse(s, 12, 12.2, 10, 1.6, sand.at(0.3));  // shadow on the sand
    auto half = [&](double cy, double lift, double ry, bool upper) {
        fillOvalWith(s, 11, cy, 10, unitsFor(ry), [&](int x, int y) {
            double a = std::atan2(x - 11.0, upper ? 8.0 : -8.0);
            double rib = std::cos(a * 12) > 0.4 ? 0.12 : -0.08;  // ribs fan out from the hinge
            double lit = upper ? 0.75 - 0.08 * (y - (cy - ry)) : 0.45 - 0.05 * (y - cy);
            return shell.at(std::clamp(lit + lift + rib, 0.0, 1.0));
        });
    };
    if (open) {
        half(9.5, -0.1, 2.6, false);  // lower half on the sand
        fillEllipse(s, 11, 8.5, 7, 1.6, shell.at(0.1));  // the dark inside
        fillDisc(s, 11, 8, 1.8, pearl.at(0.7));
        s.set(10, 7, pearl.at(1.0));
        half(4.2, 0.05, 3.6, true);  // upper half lifted
    } else {
        half(10, -0.1, 2.4, false);
        half(8, 0.0, 3.2, true);
        for (int x = 2; x < 21; ++x)
            if (s.get(x, 10)) s.set(x, 10, shell.at(0.15));  // the seam
    }
    return s;
}

constexpr int frondWidth = 24, frondHeight = 84;

// A kelp frond rooted at the bottom centre, bent by the swell: `bend`
// swings it from one side to the other.
void kelpStalk(Canvas& c, Ramp kelp, double baseX, int baseY, int height, std::uint32_t seed, double bend);
Canvas frondSprite(Ramp kelp, double bend, std::uint32_t seed) {
    Canvas s(frondWidth, frondHeight);
    kelpStalk(s, kelp, frondWidth / 2.0 - 2, frondHeight - 1, frondHeight - 2, seed, bend);
    return s;
}

// A kelp stalk painted on the scenery: a wavering stem from the rock up
// towards the light, long blades floating up off it to either side, each lit
// on its upper side.
void kelpStalk(Canvas& c, Ramp kelp, double baseX, int baseY, int height, std::uint32_t seed, double bend) {
    auto stemX = [&](int k) { const double up = static_cast<double>(k) / height; return baseX + 3 * std::sin(k / 15.0 + seed) + 7 * bend * up * up; };
    int next = 4;
    for (int k = 0; k < height; ++k) {
        const double up = static_cast<double>(k) / height, x = stemX(k);
        const int y = baseY - k;
        c.set(static_cast<int>(x), y, kelp.shade(0.3 + 0.25 * up, static_cast<int>(x), y));
        if (k < next) continue;
        next = k + 5 + static_cast<int>(5 * noise01(k, 1, seed));
        const double side = noise01(k, 2, seed) > 0.5 ? 1.0 : -1.0, len = 6 + 7 * noise01(k, 3, seed);
        for (int i = 1; i < static_cast<int>(len); ++i) {
            const double lx = x + side * i * 0.9, ly = y - i * (0.35 + 0.3 * noise01(k, 4, seed));
            const double half = 1.3 * std::sin(3.14159 * i / len);
            for (int d = -static_cast<int>(std::ceil(half)); d <= static_cast<int>(std::ceil(half)); ++d) {
                if (std::abs(d) > half + 0.3) continue;
                const double t = 0.45 + 0.25 * up - 0.18 * d / (half + 0.5) + 0.1 * (d < 0 && i < len / 2);
                const int py = static_cast<int>(ly) + d;
                c.set(static_cast<int>(lx), py, kelp.shade(t, static_cast<int>(lx), py));
            }
        }
    }
}

// A boulder half sunk in the sand: lit on its upper left, cracks and
// crusts on it, its shadow to the lower right.
void boulder(Canvas& c, Ramp rock, Ramp sand, double cx, double cy, double r, std::uint32_t seed) {
    fillOvalWith(c, cx + r * 0.5, cy + r * 0.45, r * 1.35, r * 0.4, [&](int x, int y) { return sand.shade(0.25, x, y); });
    fillOvalWith(c, cx, cy, r * 1.2, r, [&](int x, int y) {
        const double nx = (x - cx) / (r * 1.2), ny = unitsFor(y - cy) / r;
        double t = 0.08 + 0.85 * litFrom(nx, ny);
        if (std::abs(fbm(x / 3.0, y / 5.0, 2, seed) - 0.5) < 0.03) t -= 0.18;  // cracks
        t += 0.14 * (fbm(x / 2.0, y / 2.0, 2, seed + 1) - 0.5);
        return rock.shade(t, x, y);
    });
}

// The sunken ship on the floor behind the target, lying a little over on
// its side: the bow raised at the left, the stern castle at the right with
// its dark windows, planked strakes following the sheer and lit along the
// top, a row of gunports, a breach, the stump of the mast leaning to the
// left and weed on the rail.
double sheerLine(double x) {  // the top edge of the hull at x
    if (x < 262) return 96 + 10 * std::sin(3.14159 * (x - 152) / 120.0) - 0.05 * (x - 152);
    return 86 - 0.3 * (x - 262);
}

void wreck(Canvas& c, Ramp wood, Ramp kelp) {
    std::vector<Point> hull;
    for (double x = 150; x <= 276; x += 2) hull.push_back({x, sheerLine(x)});
    for (Point q : {Point{276, 78}, Point{279, 78}, Point{276, 128}, Point{230, 136}, Point{190, 136}, Point{166, 126}, Point{154, 108}})
        hull.push_back(q);
    fillPolygonWith(c, hull, [&](int x, int y) {
        const double below = y - sheerLine(std::min(x, 261)) + (x > 261 ? 0.3 * (x - 261) * 0.0 : 0.0);
        const int strake = static_cast<int>(std::floor(below / 5.0));
        const double inStrake = below / 5.0 - strake;
        double t = 0.5 - 0.009 * below - 0.0015 * (x - 150);
        if (inStrake < 0.22) t = 0.06;      // the seam under each strake
        else if (inStrake < 0.45) t += 0.08;
        if (noise01(x / 5, strake, 41) > 0.9) t -= 0.15;  // boards gone dark
        return wood.shade(std::clamp(t, 0.04, 0.9), x, y);
    });
    // Stern castle: a raised block with its windows, lit on its left face.
    fillRectWith(c, 262, 80, 14, 20, [&](int x, int y) { return wood.shade(0.42 - 0.01 * (y - 80) - ((y - 80) % 5 == 4 ? 0.3 : 0.0), x, y); });
    for (int i = 0; i < 2; ++i) {
        fillRect(c, 264 + 6 * i, 84, 4, 5, wood.at(0.75));
        fillRect(c, 265 + 6 * i, 85, 3, 4, wood.at(0.0));
    }
    thickLine(c, 262, 79, 277, 77, 1.4, wood.at(0.85));
    // Gunports along the hull, each a dark square under a lit lid.
    for (int x = 172; x < 250; x += 15) {
        const int y = static_cast<int>(sheerLine(x)) + 7;
        fillRect(c, x, y - 1, 5, 1, wood.at(0.8));
        fillRect(c, x, y, 5, 4, wood.at(0.0));
    }
    // The breach where the planks gave way.
    fillOvalWith(c, 222, 122, 7, 4, [&](int x, int y) { return wood.shade(0.02 + 0.1 * (y > 123), x, y); });
    for (int i = 0; i < 5; ++i) thickLine(c, 215 + 3.5 * i, 118 + (i % 2), 214 + 3.5 * i, 126 - (i % 2) * 2, 0.9, wood.at(0.55));
    // The rail along the sheer, catching the light.
    for (double x = 151; x < 262; x += 0.5) c.set(static_cast<int>(x), static_cast<int>(sheerLine(x)), wood.at(0.85));
    // The broken mast: lit on its left, the splintered top, a yard hanging off it.
    for (double s = 0; s <= 1.0; s += 0.008) {
        const double x = 212 - 26 * s, y = 104 - 66 * s;
        c.set(static_cast<int>(x) - 1, static_cast<int>(y), wood.at(0.75));
        c.set(static_cast<int>(x), static_cast<int>(y), wood.at(0.45));
        c.set(static_cast<int>(x) + 1, static_cast<int>(y), wood.at(0.15));
    }
    for (int i = 0; i < 3; ++i) thickLine(c, 186, 39, 184 + 2 * i, 33 - (i % 2) * 3, 0.9, wood.at(0.55));
    thickLine(c, 190, 58, 222, 74, 1.4, wood.at(0.3));
    thickLine(c, 190, 57, 222, 73, 0.8, wood.at(0.7));
    // Weed on the rail.
    for (int i = 0; i < 11; ++i) {
        const double wx = 158 + i * 10 + 4 * noise01(i, 1, 43);
        const int len = 3 + static_cast<int>(7 * noise01(i, 2, 43));
        for (int k = 1; k < len; ++k)
            c.set(static_cast<int>(wx + std::sin(k * 0.8 + i)), static_cast<int>(sheerLine(wx)) - k, kelp.at(0.3 + 0.4 * (k % 2)));
    }
}

// Brain coral and a sea fan on the sand: the coral lit on its upper left
// with its winding grooves, the fan a lattice of ribs in a half disc.
void coralClump(Canvas& c, Ramp coral, Ramp sand, double cx, double baseY, double r) {
    fillOvalWith(c, cx + r * 0.4, baseY + 1, r * 1.3, 2, [&](int x, int y) { return sand.shade(0.2, x, y); });
    fillOvalWith(c, cx, baseY - rowsFor(r * 0.7), r, r * 0.8, [&](int x, int y) {
        const double nx = (x - cx) / r, ny = unitsFor(y - (baseY - rowsFor(r * 0.7))) / (r * 0.8);
        const double groove = std::sin((x - cx) * 1.4 + 2.4 * std::sin((y - baseY) * 0.9)) > 0.6 ? -0.22 : 0.0;
        return coral.shade(0.1 + 0.85 * litFrom(nx, ny) + groove, x, y);
    });
}

void seaFan(Canvas& c, Ramp coral, double cx, double baseY, double r) {
    for (int y = static_cast<int>(baseY - r); y < baseY; ++y)
        for (int x = static_cast<int>(cx - r); x < cx + r; ++x) {
            const double dx = x - cx, dy = unitsFor(baseY - y), d = std::hypot(dx, dy), a = std::atan2(dx, dy);
            if (d > r - 3 * std::abs(std::sin(a * 3)) || std::abs(a) > 1.15) continue;
            const bool rib = std::abs(std::sin(a * 8)) < 0.2, thread = std::fmod(d + 2 * std::sin(a * 5), 3.5) < 0.9;
            if (rib || thread) c.set(x, y, coral.at(0.3 + 0.45 * (dx < 0) + 0.15 * rib));
        }
}

// The whole scene, as if there were no windows.
void paintSeaScene(Canvas& c, Ramp water, Ramp sand, Ramp rock, Ramp wood, Ramp kelp, Ramp coral) {
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) { return water.shade(waterLight(x, y), x, y); });
    // A far reef in the haze: a ridge of rock a few shades darker than the water.
    for (int x = 0; x < 320; ++x) {
        const int top = 92 + static_cast<int>(22 * fbm(x / 40.0, 3.0, 4, 11));
        for (int y = top; y < 200; ++y) c.set(x, y, water.shade(waterLight(x, y) - 0.12 - 0.1 * fbm(x / 8.0, y / 6.0, 2, 12), x, y));
    }
    // Sand: ripples along the floor, the dancing light of the surface, darker at the front.
    for (int x = 0; x < 320; ++x) {
        const int top = sandTop(x);
        for (int y = top; y < 200; ++y) {
            const double ripple = std::sin(x / 5.0 + 7.5 * fbm(x / 40.0, y / 9.0, 2, 12) + y * 0.25);
            const double a = std::abs(std::sin(x * 0.19 + 1.6 * std::sin(y * 0.55 + x * 0.05)));
            const double b = std::abs(std::sin(x * 0.11 - y * 0.7 + 1.2 * std::sin(x * 0.09)));
            const double caustic = std::pow(1 - std::min(a, b), 10);
            const double t = 0.68 - (y - top) / 60.0 + 0.08 * (ripple > 0.55) - 0.07 * (ripple < -0.75) + 0.25 * caustic - 0.002 * x;
            c.set(x, y, sand.shade(t, x, y));
        }
    }
    wreck(c, wood, kelp);
    // Rocks at the left with the kelp forest on them, leaning to the light.
    boulder(c, rock, sand, 26, 124, 20, 21);
    boulder(c, rock, sand, 66, 132, 14, 22);
    boulder(c, rock, sand, 8, 142, 12, 23);
    boulder(c, rock, sand, 140, 140, 9, 24);
    for (int i = 0; i < 7; ++i)
        kelpStalk(c, kelp, 10 + i * 14 + 6 * noise01(i, 1, 31), 128 - static_cast<int>(6 * noise01(i, 2, 31)),
                  60 + static_cast<int>(60 * noise01(i, 3, 31)), 31 + i, 1.0);
    coralClump(c, coral, sand, 104, 146, 9);
    coralClump(c, coral, sand, 160, 150, 7);
    seaFan(c, coral, 120, 146, 14);
    coralClump(c, coral, sand, 250, 150, 8);
    seaFan(c, coral, 272, 152, 12);
    // The reef beside the windows, in the open water: a rock with coral on it.
    boulder(c, rock, sand, 314, 138, 13, 25);
    boulder(c, rock, sand, 309, 122, 9, 26);
    coralClump(c, coral, sand, 304, 112, 5);
    seaFan(c, coral, 316, 114, 9);
    for (int i = 0; i < 7; ++i)  // an anemone on the lower rock, its tentacles lit at the tips
        thickLine(c, 300, 132, 300 + 5 * std::cos(-2.6 + i * 0.35), 132 + 6 * std::sin(-2.6 + i * 0.35), 0.9, coral.at(0.55 + 0.06 * i));
}

// The brass frame of the windows, over whatever the kit drew there: a
// round rod round each window, a wider post between them and right of the
// target, rivets along the posts.
void brassFrames(Canvas& c, Ramp brass) {
    auto column = [&](int x, int y0, int y1, std::initializer_list<double> profile) {
        int i = 0;
        for (double t : profile) {
            for (int y = y0; y <= y1; ++y) c.set(x + i, y, brass.shade(t - 0.0015 * y, x + i, y));
            ++i;
        }
    };
    auto row = [&](int y, int x0, int x1, std::initializer_list<double> profile) {
        int i = 0;
        for (double t : profile) {
            for (int x = x0; x <= x1; ++x) c.set(x, y + i, brass.shade(t - 0.0008 * x, x, y + i));
            ++i;
        }
    };
    row(0, 0, 289, {0.9, 0.55});
    row(156, 0, 289, {0.45, 0.15});
    column(0, 1, 156, {0.9, 0.55});
    column(142, 1, 156, {0.85, 0.6, 0.35, 0.15});
    column(286, 1, 156, {0.85, 0.6, 0.35, 0.15});
    // Rivets on the posts at every bar of the grids.
    for (int x : {143, 287})
        for (int y = 12; y < 156; y += 22) {
            c.set(x, y, brass.at(1.0));
            c.set(x + 1, y, brass.at(0.5));
            c.set(x + 1, y + 1, brass.at(0.05));
            c.set(x, y + 1, brass.at(0.3));
        }
    // The corners where the rods meet the posts, lit on the upper left.
    for (int x : {0, 142, 286}) c.set(x, 0, brass.at(1.0));
}

}  // namespace

void paintSea(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({26, 22, 20}, {205, 192, 165});  // driftwood, washed grey
    // The water outside, then the glass (the water, the floor, the growth and
    // the wreck seen through it) right after it: one key range lets a fish
    // swim through both, another keeps its shadow to the panes.
    Ramp water = p.ramp(32, 20, {{4, 16, 40}, {14, 58, 98}, {48, 136, 170}, {165, 232, 240}});
    Ramp paneWater = p.ramp(52, 16, {{16, 46, 70}, {30, 88, 118}, {100, 170, 186}});
    Ramp paneFloor = p.ramp(68, 12, {{70, 66, 58}, {122, 112, 86}, {196, 180, 132}});
    Ramp paneGrowth = p.ramp(80, 8, {{12, 38, 34}, {42, 94, 62}, {124, 168, 104}});
    Ramp paneWreck = p.ramp(88, 6, {{60, 50, 46}, {118, 96, 74}, {190, 162, 118}});
    const int paneFirst = paneWater.first, paneLast = paneWreck.last();
    Ramp fishShadow = p.ramp(94, 4, {{20, 48, 70}, {34, 70, 92}});
    Ramp sand = p.ramp(98, 14, {{52, 44, 40}, {150, 128, 92}, {236, 216, 160}});
    Ramp rock = p.ramp(112, 12, {{12, 16, 28}, {64, 74, 90}, {160, 160, 150}});
    Ramp wood = p.ramp(124, 12, {{14, 12, 14}, {78, 58, 42}, {170, 140, 98}});
    Ramp kelp = p.ramp(136, 10, {{6, 26, 16}, {52, 104, 38}, {175, 205, 90}});
    Ramp coral = p.ramp(146, 10, {{64, 14, 34}, {196, 78, 88}, {255, 190, 160}});
    Ramp fishA = p.ramp(156, 8, {{70, 20, 0}, {230, 110, 20}, {255, 236, 170}});
    Ramp fishB = p.ramp(164, 8, {{16, 26, 64}, {80, 122, 168}, {232, 242, 255}});
    Ramp bubble = p.ramp(172, 4, {{120, 200, 225}, {255, 255, 255}});
    Ramp brass = p.ramp(176, 8, {{34, 24, 10}, {130, 96, 40}, {236, 200, 120}});
    Ramp bronze = p.ramp(184, 4, {{14, 12, 10}, {84, 64, 36}, {110, 86, 48}, {150, 120, 70}});  // the bars between the panes

    Canvas& c = w.scenery;
    paintSeaScene(c, water, sand, rock, wood, kelp, coral);

    // Through the glass each thing keeps its own shading, squeezed into a
    // narrow, mid-dark part of its pane tint, so the stones stand out.
    ColourMap cells = identityMap();
    liftInto(cells, water, paneWater, 0.4, 1.0);
    liftInto(cells, sand, paneFloor, 0.4, 1.0);
    liftInto(cells, rock, paneFloor, 0.35, 0.85);
    liftInto(cells, coral, paneFloor, 0.3, 0.9);
    liftInto(cells, kelp, paneGrowth, 0.4, 1.0);
    liftInto(cells, wood, paneWreck, 0.3, 1.0);
    finishBackground(w, cells, bronze);
    brassFrames(w.background, brass);

    startSheet(w, TileMaterial::shell);
    SheetPacker pack(0, 48, 320, 138, 2);
    // Each fish twice, swimming in step: its shadow behind the glass, drawn
    // first over the panes only, then the fish in its own colours over the
    // open water and the panes, where the shadow already hides it.
    auto own = [](Ramp r) { return [r](double t) { return r.at(t); }; };
    auto behindGlass = [=](double t) { return fishShadow.at(t); };
    struct Fish {
        int w, h;
        Ramp body;
        bool bands, facingLeft;
        int y, startX;
    };
    const Fish fishes[] = {{22, 11, fishA, true, false, 34, 0}, {28, 12, fishB, false, true, 66, 292}, {16, 8, fishA, true, false, 96, 120}};
    int slot = 3;
    for (const Fish& f : fishes) {
        const Spot ghost = putSprite(w, pack, fishSprite(f.w, f.h, behindGlass, fishShadow.at(0.0), fishShadow.at(1.0), false, f.facingLeft));
        const Spot vivid = putSprite(w, pack, fishSprite(f.w, f.h, own(f.body), shadow, 255, f.bands, f.facingLeft));
        for (auto [spot, low] : {std::pair{ghost, paneFirst}, std::pair{vivid, water.first}})
            setObject(w, slot++, moverObject({.srcPage = 1, .srcX = spot.x, .srcY = spot.y, .width = f.w, .height = f.h,
                                              .x = f.startX, .y = f.y, .forward = !f.facingLeft,
                                              .limit = f.facingLeft ? 0 : 320 - f.w, .keyLow = low, .keyHigh = paneLast,
                                              .restart = true, .restartAt = f.facingLeft ? 320 - f.w : 0}));
    }
    // A turtle near the surface, the same way.
    const Spot turtleShadow = putSprite(w, pack, turtleSprite(behindGlass, behindGlass, fishShadow.at(0.0)));
    const Spot turtle = putSprite(w, pack, turtleSprite(own(wood), own(kelp), shadow));
    for (auto [spot, low] : {std::pair{turtleShadow, paneFirst}, std::pair{turtle, water.first}})
        setObject(w, slot++, moverObject({.srcPage = 1, .srcX = spot.x, .srcY = spot.y, .width = 28, .height = 14,
                                          .x = 200, .y = 10, .forward = false, .limit = 0, .keyLow = low,
                                          .keyHigh = paneLast, .restart = true, .restartAt = 320 - 28}));
    Canvas bub(5, 5);
    fillDisc(bub, 2, 2, 2.2, bubble.at(0.4));
    bub.set(2, 2, 0);
    bub.set(1, 1, bubble.at(1.0));
    const Spot b1 = putSprite(w, pack, bub);
    for (auto [x, y] : {std::pair{300, 140}, std::pair{306, 96}})
        setObject(w, slot++, moverObject({.srcPage = 1, .srcX = b1.x, .srcY = b1.y, .width = 5, .height = 5, .x = x, .y = y,
                                          .vertical = true, .forward = false, .limit = 0, .keyLow = water.first,
                                          .keyHigh = water.last(), .restart = true, .restartAt = 146}));
    // The weed and the clam in the open water right of the target, in two
    // pictures that take turns: the fronds swing from one side to the other
    // while the clam opens. (Of the timed objects of a scene only the first
    // one that is on ever gets its turn, so everything that switches is one
    // picture.)
    const int cornerX = stripLeft, cornerY = 58, cornerW = 30, cornerH = 98;
    Canvas corner[2] = {Canvas(cornerW, cornerH), Canvas(cornerW, cornerH)};
    for (int k = 0; k < 2; ++k) {
        paste(corner[k], frondSprite(kelp, k ? 0.5 : -0.6, 21), 0, 0, true);
        paste(corner[k], frondSprite(kelp, k ? -0.6 : 0.5, 26), 8, 14, true);
        paste(corner[k], clamSprite(coral, sand, bubble, k == 1), 294 - cornerX, 140 - cornerY, true);
    }
    const Spot cA = putSprite(w, pack, corner[0]), cB = putSprite(w, pack, corner[1]);
    timedPair(w, slot, stillObject({.srcPage = 1, .srcX = cA.x, .srcY = cA.y, .width = cornerW, .height = cornerH,
                                    .x = cornerX, .y = cornerY, .on = true}),
              stillObject({.srcPage = 1, .srcX = cB.x, .srcY = cB.y, .width = cornerW, .height = cornerH,
                           .x = cornerX, .y = cornerY, .on = false}));
    const Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
