// Game type 2: deep space. A gas giant with a tilted ring rises in the lower
// right, a cratered moon hangs in the upper right, a nebula of violet and
// teal gas drifts across the stars. The light comes from a far sun at the
// upper left. The boards are panes of tinted crystal: the scene shows
// through them in its own hues, deepened. A comet, a satellite and tumbling
// rocks cross the view; stars flare and a station's beacons blink in turn.
#include <algorithm>
#include <cmath>
#include <utility>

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

// A station beacon's two sprites: lit with a glint, and dark.
std::pair<Spot, Spot> beaconLamps(World& w, SheetPacker& pack, Ramp lamp) {
    Canvas on(5, 5), off(5, 5);
    fillCircle(on, 2, 2, 2, lamp.at(0.7));
    on.set(2, 2, lamp.at(1.0));
    on.set(1, 1, white);
    fillCircle(off, 2, 2, 1, lamp.at(0.1));
    return {putSprite(w, pack, on), putSprite(w, pack, off)};
}

}  // namespace

void paintSpace(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({14, 16, 30}, {110, 120, 160});
    // Everything a mover may pass over lies in one run: space, stars, gas
    // and the crystal panes; the planet, moon and station come after it, so
    // comets and rocks pass behind them.
    Ramp space = p.ramp(32, 16, {{1, 1, 8}, {10, 12, 34}, {28, 26, 70}});
    Ramp star = p.ramp(48, 8, {{70, 80, 130}, {200, 210, 255}, {255, 255, 255}});
    Ramp nebula = p.ramp(56, 24, {{22, 8, 48}, {88, 26, 120}, {190, 70, 170}, {250, 170, 215}});
    Ramp teal = p.ramp(80, 12, {{6, 28, 52}, {20, 95, 125}, {120, 215, 220}});
    Ramp glass = p.ramp(92, 16, {{58, 64, 150}, {96, 110, 200}, {185, 200, 250}});
    Ramp violetGlass = p.ramp(108, 12, {{92, 56, 152}, {160, 92, 200}, {236, 170, 236}});
    Ramp tealGlass = p.ramp(120, 8, {{44, 86, 150}, {110, 185, 215}});
    Ramp amberGlass = p.ramp(128, 12, {{112, 70, 120}, {190, 120, 120}, {250, 210, 170}});
    const int moverKeyHigh = amberGlass.last();
    Ramp planet = p.ramp(140, 20, {{18, 6, 10}, {95, 38, 22}, {190, 105, 50}, {245, 190, 120}, {255, 240, 205}});
    Ramp moon = p.ramp(160, 12, {{10, 10, 18}, {90, 88, 100}, {225, 222, 215}});
    Ramp ring = p.ramp(172, 8, {{40, 44, 70}, {215, 225, 240}});
    Ramp red = p.ramp(180, 4, {{70, 0, 0}, {255, 110, 90}});
    Ramp green = p.ramp(184, 4, {{0, 60, 10}, {140, 255, 150}});
    Ramp foil = p.ramp(188, 4, {{90, 60, 10}, {255, 220, 110}});
    Canvas& c = w.scenery;

    // Deep space, a little lighter towards the sun; the nebula: a violet band
    // of torn gas with darker dust lanes, a teal glow near its head.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        double glow = 0.25 * std::exp(-std::hypot(x + 20, y + 10) / 120.0);
        double n = fbm(x / 48.0, y / 36.0, 5, 3);
        double wisps = fbm(x / 14.0 + y / 30.0, y / 9.0, 4, 8);  // streaks along the band
        double along = y - 0.42 * x - 26;
        double band = std::exp(-std::pow(along / (48 + 22 * n), 2));
        double dust = fbm(x / 22.0, y / 16.0, 3, 5);
        double gas = band * (0.55 + 0.9 * (n - 0.5) + 0.5 * (wisps - 0.5)) - (dust > 0.62 ? 0.35 : 0.0);
        double head = std::exp(-std::pow(std::hypot(x - 70, y - 48) / 52.0, 2)) * (0.4 + n);
        if (head > 0.38 && head > gas) return teal.shade(std::min(1.0, (head - 0.38) * 1.6 + 0.15 * wisps), x, y);
        if (gas > 0.2) return nebula.shade(std::min(1.0, (gas - 0.2) * 1.25), x, y);
        return space.shade(0.15 + glow + 0.5 * std::max(0.0, gas + 0.05) + 0.08 * n, x, y);
    });
    // Stars: many faint, some bright, a few with rays.
    for (int i = 0; i < 520; ++i) {
        int x = static_cast<int>(hash2(i, 0, 4) % 320), y = static_cast<int>(hash2(i, 1, 4) % 200);
        double b = noise01(i, 2, 4);
        b = b * b;
        c.set(x, y, star.at(0.2 + 0.8 * b));
        if (b > 0.8) paste(c, sparkle(2, star, 0.9), x - 2, y - 2);
    }

    // The far sun itself, small and white, in a halo at the upper left.
    fillRectWith(c, 0, 0, 60, 50, [&](int x, int y) {
        double d = std::hypot(x - 14, y - 11);
        double t = 1.15 - d / 22.0;
        return t < 0.3 ? c.get(x, y) : star.shade(std::min(1.0, t), x, y);
    });
    paste(c, sparkle(7, star, 1.0), 7, 4);
    fillCircle(c, 14, 11, 2, 255);

    // The gas giant: bands that swirl, lit from the upper left, a thin
    // blue-white limb on the lit edge, the night side almost black.
    const double pcx = 236, pcy = 164, pr = 60;
    const double tilt = -0.32, ringA = 112, ringB = 19;  // ring radii, tilt in radians
    auto ringAt = [&](double dx, double dy, double& u, double& v) {
        u = (dx * std::cos(tilt) + dy * std::sin(tilt)) / ringA;
        v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / ringB;
        return std::hypot(u, v);
    };
    auto ringBand = [&](double d) {
        if (d < 0.66 || d > 1.0) return -1.0;
        if (d > 0.80 && d < 0.84) return -1.0;  // the gap in the ring
        return d < 0.80 ? 0.75 - 0.5 * (0.80 - d) : 0.55 + 0.6 * (1.0 - d);
    };
    // Planet, ring and moon are laid out as shown at 4:3 (dy in display units).
    fillDiscWith(c, pcx, pcy, pr, [&](int x, int y) {
        double dx = x - pcx, dy = unitsFor(y - pcy);
        double lit = sphereLight(dx, dy, pr);
        double latitude = dy / pr + 0.08 * dx / pr;
        double swirl = 0.12 * std::sin(latitude * 19 + 5 * fbm(x / 26.0, y / 5.0, 3, 6)) + 0.08 * (fbm(x / 9.0, y / 3.0, 2, 7) - 0.5);
        double t = 0.06 + 0.85 * lit + swirl * (0.3 + lit);
        // the ring's shadow falls on the planet just below the ring's far arc
        double u, v;
        double d = ringAt(dx + 10, dy + 9, u, v);
        if (v < 0 && ringBand(d) > 0) t *= 0.35;
        double rim = std::hypot(dx, dy) / pr;
        if (rim > 0.94 && lit > 0.35) return ring.shade(0.55 + 0.5 * lit, x, y);
        return planet.shade(t, x, y);
    });
    // The ring: its near half in front of the planet, its far half behind.
    fillRectWith(c, 80, 90, 240, 110, [&](int x, int y) -> std::uint8_t {
        double dx = x - pcx, dy = unitsFor(y - pcy), u, v;
        double d = ringAt(dx, dy, u, v);
        double band = ringBand(d);
        bool behindPlanet = std::hypot(dx, dy) <= pr && v < 0;
        if (band < 0 || behindPlanet) return c.get(x, y);
        bool shadowed = v > 0 && u > 0.1 && std::hypot(dx, dy) < pr * 1.4 && u < 0.62;  // planet's shadow across the ring
        return ring.shade(shadowed ? band * 0.3 : band + 0.15 * (1 - u), x, y);
    });

    // The moon: craters lit from the same side, the dark side barely there.
    const double mcx = 306, mcy = 30, mr = 17;
    fillDiscWith(c, mcx, mcy, mr, [&](int x, int y) {
        double dx = x - mcx, dy = unitsFor(y - mcy);
        double lit = sphereLight(dx, dy, mr);
        double t = 0.05 + 0.9 * lit + 0.18 * (fbm(x / 4.0, y / 4.0, 3, 12) - 0.5);
        return moon.shade(t, x, y);
    });
    for (auto [cx, cy, r] : {std::tuple{300.0, 24.0, 3.5}, {309.0, 33.0, 2.5}, {297.0, 36.0, 2.0}, {313.0, 20.0, 2.0}}) {
        // a crater: dark on the side towards the light, lit rim away from it
        fillDiscWith(c, cx, cy, r, [&, cx, cy, r](int x, int y) {
            double a = ((x - cx) * lightX + unitsFor(y - cy) * lightY) / r;
            double base = sphereLight(x - mcx, unitsFor(y - mcy), mr);
            return moon.shade(base * (a > 0.2 ? 0.45 : a < -0.5 ? 1.15 : 0.8), x, y);
        });
    }

    // A station on the right edge: a hull, two panels and the beacons' posts.
    fillRectWith(c, 300, 150, 14, 6, [&](int x, int y) { return moon.shade(y == 150 ? 0.9 : 0.55 - 0.05 * (y - 150), x, y); });
    fillRect(c, 300, 156, 14, 1, moon.at(0.1));
    for (int top : {138, 157}) {
        fillRect(c, 302, top - 1, 10, 13, moon.at(0.15));
        fillRectWith(c, 303, top, 8, 11, [&](int x, int y) {
            bool cell = (x - 303) % 3 != 2 && (y - top) % 4 != 3;
            return cell ? glass.at(0.45 - 0.04 * (x - 303) + (y == top ? 0.3 : 0.0)) : moon.at(0.5);
        });
    }
    fillRectWith(c, 301, 151, 13, 4, [&](int x, int y) { return foil.at(y == 151 ? 1.0 : x > 310 ? 0.2 : 0.6); });
    fillRect(c, 306, 168, 1, 6, moon.at(0.4));
    fillRect(c, 316, 152, 3, 1, moon.at(0.4));

    // The panes: every colour of the scene seen through tinted crystal,
    // deepened and kept in its own hue, never so dark that a tile's dark
    // outline could vanish into it.
    ColourMap cells = identityMap();
    frostInto(cells, p, {space, star, moon, ring, red, green, foil}, glass, 0.0, 1.0);
    frostInto(cells, p, {nebula}, violetGlass, 0.0, 1.0);
    frostInto(cells, p, {teal}, tealGlass, 0.0, 1.0);
    frostInto(cells, p, {planet}, amberGlass, 0.0, 1.0);
    finishBackground(w, cells, ring);
    // Behind the pieces the crystal is calm: the scene only as soft light
    // in the pane's tint, a broad sheen of the far sun across it.
    calmPanes(w, cells, {.tint = [&](std::uint8_t behind) {
                             return nebula.contains(behind) ? violetGlass : teal.contains(behind) ? tealGlass
                                    : planet.contains(behind) ? amberGlass : glass;
                         },
                         .lo = 0.2, .hi = 0.85, .blur = 5, .sheen = 0.1});

    startSheet(w, TileMaterial::crystal);
    SheetPacker pack(0, 48, 320, 138, 2);
    // The comet: a bright head, a tail of ice streaming away from the sun.
    Canvas comet(44, 9);
    for (int x = 0; x < 44; ++x)
        for (int y = 0; y < 9; ++y) {
            double d = std::abs(y - 4 - (44 - x) * 0.04) / (0.6 + (44 - x) / 11.0);
            double t = x / 44.0 * (1 - d);
            if (d < 1 && noise01(x, y, 9) < 0.25 + x / 50.0) comet.set(x, y, (t > 0.5 ? ring : star).at(std::clamp(t, 0.1, 1.0)));
        }
    fillCircle(comet, 40, 4, 2, star.at(1.0));
    comet.set(41, 3, 255);
    Spot cm = putSprite(w, pack, comet);
    // Rocks lit from the upper left.
    Canvas rockImg(12, 10);
    fillEllipseWith(rockImg, 5.5, 4.5, 5.5, 4.2, [&](int x, int y) {
        double lit = sphereLight(x - 5.5, y - 4.5, 5.5);
        return moon.shade(0.08 + 0.8 * lit + 0.25 * (noise01(x, y, 10) - 0.5), x, y);
    });
    rockImg.set(3, 3, moon.at(0.2));
    rockImg.set(7, 6, moon.at(0.1));
    Spot rk = putSprite(w, pack, rockImg);
    // The satellite: a gold body, two blue panels with cells, an antenna.
    Canvas sat(26, 11);
    for (int side : {0, 16}) {
        fillRect(sat, side, 3, 10, 5, glass.at(0.1));
        for (int x = side; x < side + 10; ++x)
            for (int y = 3; y < 8; ++y)
                if ((x - side) % 3 != 2 && y != 5) sat.set(x, y, glass.at(0.55 - 0.04 * (x - side) + (y == 3 ? 0.3 : 0.0)));
    }
    fillRect(sat, 10, 5, 6, 1, moon.at(0.5));
    fillRectWith(sat, 11, 2, 4, 7, [&](int x, int y) { return foil.at(x == 11 || y == 2 ? 1.0 : x == 14 ? 0.2 : 0.6); });
    fillRect(sat, 13, 0, 1, 2, moon.at(0.8));
    sat.set(12, 0, moon.at(0.9));
    Spot st = putSprite(w, pack, sat);
    auto [l1, l0] = beaconLamps(w, pack, red);
    auto [g1, g0] = beaconLamps(w, pack, green);
    // Unlit, the beacons are part of the station.
    for (Canvas* c : {&w.background, &w.scenery}) {
        paste(*c, crop(w.sheet, l0.x, l0.y, 5, 5), 304, 136);
        paste(*c, crop(w.sheet, g0.x, g0.y, 5, 5), 315, 150);
    }
    // Twinkling stars: a big sparkle and its calm state.
    Spot sparkBig = putSprite(w, pack, sparkle(4, star, 1.0)), sparkSmall = putSprite(w, pack, sparkle(1, star, 0.7));
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    const int key = space.first;
    // The comet sweeps across above the boards, the satellite drifts the
    // other way, rocks tumble down the right and across the bottom.
    setObject(w, 3, moverObject({.srcPage = 1, .srcX = cm.x, .srcY = cm.y, .width = 44, .height = 9, .x = 0,
                                 .y = 28, .forward = true, .limit = 320 - 44, .keyLow = key,
                                 .keyHigh = moverKeyHigh, .restart = true, .restartAt = 0}));
    setObject(w, 4, moverObject({.srcPage = 1, .srcX = rk.x, .srcY = rk.y, .width = 12, .height = 10, .x = 290,
                                 .y = 130, .forward = false, .limit = 0, .keyLow = key, .keyHigh = moverKeyHigh,
                                 .restart = true, .restartAt = 308}));
    setObject(w, 5, moverObject({.srcPage = 1, .srcX = st.x, .srcY = st.y, .width = 26, .height = 11, .x = 290,
                                 .y = 92, .forward = false, .limit = 0, .keyLow = key, .keyHigh = moverKeyHigh,
                                 .restart = true, .restartAt = 294}));
    setObject(w, 6, moverObject({.srcPage = 1, .srcX = rk.x, .srcY = rk.y, .width = 12, .height = 10, .x = 146,
                                 .y = 0, .vertical = true, .forward = true, .limit = 190, .keyLow = key,
                                 .keyHigh = moverKeyHigh, .restart = true, .restartAt = 0}));
    // Lights that come and go in turn round the edge of the view: the
    // station's red and green beacons, stars flaring. The scene has one
    // frame counter for all timed objects and only the lowest one that is on
    // ever switches, so independent blinkers would leave all but one still;
    // one ring of objects hands the light on from each to the next instead.
    struct Flash {
        Spot image;
        int size, x, y;
    };
    const Flash flashes[] = {{l1, 5, 304, 136}, {sparkBig, 9, 292, 104}, {g1, 5, 315, 150}, {sparkBig, 9, 302, 57},
                             {l1, 5, 304, 136}, {sparkSmall, 3, 299, 120}, {g1, 5, 315, 150}, {sparkBig, 9, 306, 84}};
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
