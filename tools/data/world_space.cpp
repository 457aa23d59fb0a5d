// Game type 2: outer space, a ringed planet, a comet and a satellite with blinking lights.
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

void paintSpace(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({14, 16, 30}, {110, 120, 160});
    Ramp space = p.ramp(32, 16, {{0, 0, 6}, {25, 25, 60}});
    Ramp nebula = p.ramp(48, 32, {{20, 8, 45}, {115, 45, 145}, {245, 150, 205}});
    // The boards are panes of lit glass; movers keyed to space pass over them.
    Ramp glass = p.ramp(80, 8, {{70, 80, 125}, {150, 160, 205}, {215, 220, 245}});
    Ramp planet = p.ramp(88, 16, {{35, 15, 8}, {210, 120, 60}, {255, 220, 160}});
    Ramp metal = p.ramp(104, 16, {{18, 22, 32}, {210, 220, 235}});
    Ramp star = p.ramp(120, 8, {{90, 100, 150}, {255, 255, 255}});
    Ramp red = p.ramp(128, 8, {{70, 0, 0}, {255, 120, 100}});
    Ramp green = p.ramp(136, 8, {{0, 60, 10}, {140, 255, 140}});
    Ramp ice = p.ramp(144, 16, {{40, 70, 110}, {230, 250, 255}});
    Canvas& c = w.scenery;
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        double n = fbm(x / 55.0, y / 40.0, 5, 3);
        double band = std::exp(-std::pow((y - 0.35 * x - 40) / 60.0, 2));
        double neb = n * band * 1.6 - 0.35;
        if (neb > 0.05) return nebula.shade(neb * 1.3, x, y);
        return space.shade(0.25 + 0.6 * n * band, x, y);
    });
    for (int i = 0; i < 420; ++i) {
        int x = static_cast<int>(hash2(i, 0, 4) % 320), y = static_cast<int>(hash2(i, 1, 4) % 200);
        double b = noise01(i, 2, 4);
        c.set(x, y, star.at(b));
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
        double lx = (x - pcx) / pr, ly = (y - pcy) / pr, lit = 0.55 - 0.55 * (lx * 0.6 + ly * 0.5);
        return planet.shade(lit + 0.15 * std::sin(y / 3.0 + 4 * fbm(x / 20.0, y / 6.0, 2, 5)), x, y);
    });
    for (int i = 0; i < 3; ++i) ellipse(c, pcx, pcy + 4, pr * 1.6 + i, pr * 0.28 + i * 0.5, ice.at(0.7 - 0.2 * i));
    fillEllipseWith(c, 35, 178, 46, 46, [&](int x, int y) {
        double n = fbm(x / 7.0, y / 7.0, 3, 6);
        return metal.shade(0.75 - 0.5 * ((x - 35) + (y - 178)) / 70.0 + 0.3 * (n - 0.5), x, y);
    });
    ColourMap cells = identityMap();
    frostInto(cells, p, {space, nebula, planet, metal, star, ice}, glass, 0.3, 1.0);
    finishBackground(w, cells, metal);

    startSheet(w, TileMaterial::crystal);
    SheetPacker pack(0, 48, 320, 138, 2);
    Canvas comet(40, 9);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 9; ++y) {
            double d = std::abs(y - 4) / (1.0 + (40 - x) / 10.0);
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
    setObject(w, 3, moverObject(1, cm.x, cm.y, 40, 9, 0, 30, false, true, 280, space.first, glass.last(), true, 0));
    setObject(w, 4, moverObject(1, rk.x, rk.y, 12, 10, 200, 130, false, false, 0, space.first, glass.last(), true, 308));
    setObject(w, 5, moverObject(1, st.x, st.y, 20, 9, 140, 8, false, true, 300, space.first, glass.last(), true, 0));
    setObject(w, 6, moverObject(1, rk.x, rk.y, 12, 10, 150, 199 - 10, true, false, 0, space.first, glass.last(), true, 189));
    timedPair(w, 7, stillObject(1, l1.x, l1.y, 5, 5, 300, 168, true), stillObject(1, l0.x, l0.y, 5, 5, 300, 168, false));
    timedPair(w, 9, stillObject(1, g0.x, g0.y, 5, 5, 310, 176, true), stillObject(1, g1.x, g1.y, 5, 5, 310, 176, false));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
