// Game type 2: deep space. The boards are panes of smoked crystal that
// show deep space calmly: a little darker towards the lower right, two
// broad faint clouds of gas, sparse dim stars and a few brighter ones. Right of them a small cratered moon and a ringed planet hang
// in a strip of stars and violet gas; a meteor, a tumbling rock and a
// satellite cross that strip, stars flare in turn.
#include <algorithm>
#include <cmath>
#include <utility>

#include "board/board_layout.h"
#include "world_glass.h"
#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// The far sun's direction (towards the light), normalised.
constexpr double lightX = -0.62, lightY = -0.55, lightZ = 0.56;

// Lambert light on a sphere point given by its offset from the centre.
double sphereLight(double dx, double dy, double r) {
    double nx = dx / r, ny = dy / r, nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    return std::max(0.0, nx * lightX + ny * lightY + nz * lightZ);
}

// A four-pointed sparkle of size 2r+1, centre white, arms fading.
Canvas sparkle(int r, Ramp star, double brightness) {
    Canvas s(2 * r + 1, 2 * r + 1);
    for (int d = 1; d <= r; ++d) {
        std::uint8_t c = star.at(brightness * (1.0 - 0.75 * d / r));
        s.set(r + d, r, c);
        s.set(r - d, r, c);
        s.set(r, r + d, c);
        s.set(r, r - d, c);
    }
    s.set(r, r, star.at(brightness));
    return s;
}

}  // namespace

void paintSpace(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({14, 16, 30}, {110, 120, 160});
    // Everything a mover may pass over lies in one run: space, stars and
    // gas; the planet and moon come after it, so rocks pass behind them.
    Ramp space = p.ramp(32, 16, {{1, 1, 8}, {10, 12, 34}, {28, 26, 70}});
    Ramp star = p.ramp(48, 8, {{70, 80, 130}, {200, 210, 255}, {255, 255, 255}});
    Ramp nebula = p.ramp(56, 24, {{22, 8, 48}, {88, 26, 120}, {190, 70, 170}, {250, 170, 215}});
    Ramp glass = p.ramp(92, 16, {{58, 64, 150}, {96, 110, 200}, {185, 200, 250}});
    // The panes: fine steps, so the glow through them has no edges.
    Ramp pane = p.ramp(108, 32, {{26, 28, 66}, {62, 64, 128}, {118, 112, 188}});
    const int moverKeyHigh = nebula.last();
    Ramp planet = p.ramp(140, 20, {{18, 6, 10}, {95, 38, 22}, {190, 105, 50}, {245, 190, 120}, {255, 240, 205}});
    Ramp moon = p.ramp(160, 12, {{10, 10, 18}, {90, 88, 100}, {225, 222, 215}});
    Ramp ring = p.ramp(172, 8, {{40, 44, 70}, {215, 225, 240}});
    Ramp red = p.ramp(180, 4, {{70, 0, 0}, {255, 110, 90}});
    Ramp green = p.ramp(184, 4, {{0, 60, 10}, {140, 255, 150}});
    Ramp foil = p.ramp(188, 4, {{90, 60, 10}, {255, 220, 110}});
    Canvas& c = w.scenery;

    // The strip of open space right of the boards (the boards' frames end at
    // x 291, the console begins at row 158).
    constexpr int stripX = 292;
    // Behind the boards: only the calm dark, a faint glow towards the far
    // sun at the upper left, no stars, no gas. Right of them: the nebula, a
    // violet band of torn gas with darker dust lanes.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        if (x < stripX) return space.shade(0.2 + 0.6 * std::exp(-std::hypot(x + 30, unitsFor(y + 20)) / 170.0), x, y);
        double n = fbm(x / 30.0, y / 36.0, 5, 3);
        double wisps = fbm(x / 10.0 + y / 30.0, y / 7.0, 4, 8);  // streaks along the band
        double along = y + 0.8 * (x - stripX) - 88;
        double band = std::exp(-std::pow(along / (22 + 10 * n), 2));
        double dust = fbm(x / 16.0, y / 12.0, 3, 5);
        double gas = band * (0.55 + 0.9 * (n - 0.5) + 0.5 * (wisps - 0.5)) - (dust > 0.64 ? 0.3 : 0.0);
        if (gas > 0.2) return nebula.shade(std::min(0.8, (gas - 0.2) * 1.1), x, y);
        return space.shade(0.15 + 0.5 * std::max(0.0, gas + 0.05) + 0.08 * n, x, y);
    });
    // Stars in the strip: many faint, some bright, a few with rays.
    for (int i = 0; i < 90; ++i) {
        int x = stripX + 1 + static_cast<int>(hash2(i, 0, 4) % 26), y = 1 + static_cast<int>(hash2(i, 1, 4) % 155);
        double b = noise01(i, 2, 4);
        b = b * b;
        c.set(x, y, star.at(0.2 + 0.8 * b));
        if (b > 0.85 && x > stripX + 2 && x < 317) paste(c, sparkle(2, star, 0.9), x - 2, y - 2);
    }

    // The ringed planet low in the strip: bands that swirl, lit from the
    // upper left, a thin limb on the lit edge, the night side almost black.
    // Planet, ring and moon are laid out as shown at 4:3 (dy in display units).
    const double pcx = 305, pcy = 128, pr = 8;
    const double tilt = -0.3, ringA = 13, ringB = 4.6;  // ring radii, tilt in radians
    auto ringAt = [&](double dx, double dy, double& u, double& v) {
        u = (dx * std::cos(tilt) + dy * std::sin(tilt)) / ringA;
        v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / ringB;
        return std::hypot(u, v);
    };
    auto ringBand = [&](double d) {
        if (d < 0.66 || d > 1.0) return -1.0;
        return 0.95 - 0.7 * std::abs(d - 0.8);
    };
    fillDiscWith(c, pcx, pcy, pr, [&](int x, int y) {
        double dx = x + 0.5 - pcx, dy = unitsFor(y + 0.5 - pcy);
        double lit = sphereLight(dx, dy, pr);
        double latitude = dy / pr + 0.15 * dx / pr;
        double swirl = 0.1 * std::sin(latitude * 8.5);
        double t = 0.04 + 0.9 * lit + swirl * (0.3 + lit);
        double u, v;
        double d = ringAt(dx + 1.5, dy + 1.5, u, v);
        if (v < 0 && ringBand(d) > 0) t *= 0.4;  // the ring's shadow just below its far arc
        if (std::hypot(dx, dy) / pr > 0.86 && lit > 0.45) return ring.shade(0.5 + 0.5 * lit, x, y);
        return planet.shade(t, x, y);
    });
    // The ring: its near half in front of the planet, its far half behind.
    fillRectWith(c, stripX, 110, 320 - stripX, 36, [&](int x, int y) -> std::uint8_t {
        double dx = x + 0.5 - pcx, dy = unitsFor(y + 0.5 - pcy), u, v;
        double d = ringAt(dx, dy, u, v);
        double band = ringBand(d);
        bool behindPlanet = std::hypot(dx, dy) <= pr && v < 0;
        if (band < 0 || behindPlanet) return c.get(x, y);
        return ring.shade(band - 0.25 * std::max(0.0, u), x, y);  // dimmer away from the light
    });

    // The moon high in the strip: craters lit from the same side, the dark
    // side barely there.
    const double mcx = 305, mcy = 20, mr = 9;
    fillDiscWith(c, mcx, mcy, mr, [&](int x, int y) {
        double dx = x + 0.5 - mcx, dy = unitsFor(y + 0.5 - mcy);
        double lit = sphereLight(dx, dy, mr);
        double t = 0.05 + 0.9 * lit + 0.14 * (fbm(x / 3.0, y / 3.0, 3, 12) - 0.5);
        return moon.shade(t, x, y);
    });
    for (auto [cx, cy, r] : {std::tuple{302.0, 17.0, 2.4}, {308.5, 23.0, 1.8}, {300.5, 23.5, 1.3}}) {
        // a crater: dark on the side towards the light, lit rim away from it
        fillDiscWith(c, cx, cy, r, [&, cx, cy, r](int x, int y) {
            double a = ((x + 0.5 - cx) * lightX + unitsFor(y + 0.5 - cy) * lightY) / r;
            double base = sphereLight(x + 0.5 - mcx, unitsFor(y + 0.5 - mcy), mr);
            return moon.shade(base * (a > 0.2 ? 0.45 : a < -0.5 ? 1.15 : 0.8), x, y);
        });
    }

    // The panes: every colour behind them goes to the smoked crystal.
    ColourMap cells = identityMap();
    frostInto(cells, p, {space, star, nebula, glass, moon, ring, planet, red, green, foil}, pane, 0.3, 0.6);
    finishBackground(w, cells, ring);
    // Behind the pieces the crystal is calm: the dark of space as a soft
    // glow towards the far sun, a broad sheen across it.
    calmPanes(w, cells, {.tint = [&](std::uint8_t) { return pane; }, .lo = 0.54, .hi = 0.86, .blur = 5, .sheen = 0.08});
    // Through the crystal: deep space, a touch darker towards the lower
    // right, one or two broad faint clouds of gas and sparse dim stars, all
    // within a narrow band of the pane's ramp so every stone stands out.
    {
        auto wash = [&](int x, int y) {
            const double dx1 = (x - 70) / 85.0, dy1 = unitsFor(y - 60) / 60.0;
            const double dx2 = (x - 215) / 70.0, dy2 = unitsFor(y - 115) / 50.0;
            const double shape = 0.9 * std::exp(-(dx1 * dx1 + dy1 * dy1 + 0.8 * dx1 * dy1)) +
                                 0.7 * std::exp(-(dx2 * dx2 + dy2 * dy2 - 0.7 * dx2 * dy2));
            return shape * (0.6 + 0.8 * (fbm(x / 38.0, y / 30.0, 3, 21) - 0.5));
        };
        forEachPanePixel(w.type, [&](int x, int y) {
            const int k = w.background.get(x, y);
            if (k < pane.first || k > pane.last()) return;
            const double depth = (x / 291.0 + y / 158.0) / 2 - 0.5;  // -0.5 upper left .. 0.5 lower right
            const double t = 0.66 - 0.22 * depth + 0.3 * (wash(x, y) - 0.25);
            w.background.set(x, y, pane.shade(t, x, y));
            const std::uint32_t h = hash2(x, y, 23) % 1000;
            if (h < 5) w.background.set(x, y, pane.at(0.92 + 0.08 * noise01(x, y, 24)));
        });
        // A few brighter stars with a faint cross, where the pane is open.
        auto open = [&](int x, int y) {
            const int k = w.background.get(x, y);
            return k >= pane.first && k <= pane.last();
        };
        for (int i = 0, placed = 0; i < 400 && placed < 14; ++i) {
            const int x = 1 + static_cast<int>(hash2(i, 0, 25) % 290), y = 1 + static_cast<int>(hash2(i, 1, 25) % 156);
            if (!open(x, y) || !open(x - 1, y) || !open(x + 1, y) || !open(x, y - 1) || !open(x, y + 1)) continue;
            w.background.set(x, y, star.at(0.7));
            for (auto [ax, ay] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) w.background.set(x + ax, y + ay, pane.at(1.0));
            ++placed;
        }
    }
    // The two frames are bolted to one strut, so no night shows between them.
    for (int y = 1; y <= 158; ++y)
        for (int x = 144; x <= 147; ++x) {
            const bool bolt = (y - 3) % 22 == 11 && x == 145;
            const double t = bolt ? 0.95 : x == 144 ? 0.7 : x == 147 ? 0.2 : 0.45;
            w.background.set(x, y, ring.at(t));
        }

    startSheet(w, TileMaterial::crystal);
    SheetPacker pack(0, 48, 320, 138, 2);
    // A meteor: a white-hot head, its trail fading upwards behind it.
    Canvas meteor(5, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 5; ++x) {
            const double across = std::abs(x - 2) / (0.6 + y / 9.0);
            if (across > 1 || noise01(x, y, 9) > 0.3 + y / 16.0) continue;
            const double t = y / 17.0 * (1 - 0.6 * across);
            meteor.set(x, y, (t > 0.6 ? ring : star).at(std::clamp(t, 0.1, 1.0)));
        }
    fillDisc(meteor, 2.5, 15.5, 1.8, star.at(1.0));
    meteor.set(2, 15, 255);
    Spot mt = putSprite(w, pack, meteor);
    // A rock lit from the upper left.
    Canvas rockImg(10, 8);
    fillOvalWith(rockImg, 5, 4, 4.6, 4.2, [&](int x, int y) {
        double lit = sphereLight(x + 0.5 - 5, unitsFor(y + 0.5 - 4), 4.6);
        return moon.shade(0.08 + 0.8 * lit + 0.25 * (noise01(x, y, 10) - 0.5), x, y);
    });
    rockImg.set(3, 3, moon.at(0.2));
    rockImg.set(6, 5, moon.at(0.1));
    Spot rk = putSprite(w, pack, rockImg);
    // The satellite: a gold body, two blue panels with cells, an antenna.
    Canvas sat(24, 11);
    for (int side : {0, 15}) {
        fillRect(sat, side, 3, 9, 5, glass.at(0.1));
        for (int x = side; x < side + 9; ++x)
            for (int y = 3; y < 8; ++y)
                if ((x - side) % 3 != 2 && y != 5) sat.set(x, y, glass.at(0.55 - 0.04 * (x - side) + (y == 3 ? 0.3 : 0.0)));
    }
    fillRect(sat, 9, 5, 6, 1, moon.at(0.5));
    fillRectWith(sat, 10, 2, 4, 7, [&](int x, int y) { return foil.at(x == 10 || y == 2 ? 1.0 : x == 13 ? 0.2 : 0.6); });
    fillRect(sat, 12, 0, 1, 2, moon.at(0.8));
    sat.set(11, 0, moon.at(0.9));
    sat.set(12, 9, red.at(0.9));  // its lamp
    Spot st = putSprite(w, pack, sat);
    // Twinkling stars: a big sparkle and a small one.
    Spot sparkBig = putSprite(w, pack, sparkle(4, star, 1.0)), sparkSmall = putSprite(w, pack, sparkle(1, star, 0.7));
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    const int key = space.first;
    // All that moves keeps to the strip: the meteor falls, a rock tumbles
    // down behind moon and planet, the satellite climbs.
    setObject(w, 3, moverObject({.srcPage = 1, .srcX = mt.x, .srcY = mt.y, .width = 5, .height = 18, .x = 300,
                                 .y = 0, .vertical = true, .forward = true, .limit = 139, .keyLow = key,
                                 .keyHigh = moverKeyHigh, .restart = true, .restartAt = 0}));
    setObject(w, 4, moverObject({.srcPage = 1, .srcX = rk.x, .srcY = rk.y, .width = 10, .height = 8, .x = 306,
                                 .y = 60, .vertical = true, .forward = true, .limit = 149, .keyLow = key,
                                 .keyHigh = moverKeyHigh, .restart = true, .restartAt = 1}));
    setObject(w, 5, moverObject({.srcPage = 1, .srcX = st.x, .srcY = st.y, .width = 24, .height = 11, .x = 294,
                                 .y = 100, .vertical = true, .forward = false, .limit = 0, .keyLow = key,
                                 .keyHigh = moverKeyHigh, .restart = true, .restartAt = 146}));
    // Stars flare in turn. The scene has one frame counter for all timed
    // objects and only the lowest one that is on ever switches, so
    // independent blinkers would leave all but one still; one ring of
    // objects hands the light on from each to the next instead.
    struct Flash {
        Spot image;
        int size, x, y;
    };
    const Flash flashes[] = {{sparkBig, 9, 296, 38}, {sparkSmall, 3, 312, 60}, {sparkBig, 9, 306, 76},
                             {sparkSmall, 3, 295, 96}, {sparkBig, 9, 294, 146}, {sparkSmall, 3, 314, 108},
                             {sparkBig, 9, 308, 40}, {sparkSmall, 3, 298, 150}};
    const int firstFlash = 7, flashCount = static_cast<int>(std::size(flashes));
    for (int i = 0; i < flashCount; ++i) {
        const Flash& f = flashes[i];
        SceneObject o = stillObject({.srcPage = 1, .srcX = f.image.x, .srcY = f.image.y, .width = f.size,
                                     .height = f.size, .x = f.x, .y = f.y, .on = i == 0});
        o.stateFlags |= state_flag::timed;
        o.motion.setSuccessor(static_cast<std::int16_t>(firstFlash + (i + 1) % flashCount));
        setObject(w, firstFlash + i, o);
    }
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
