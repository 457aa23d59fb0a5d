// Game type 4: a polar night under the northern lights, the moon high on the
// left. Curtains of light wave, a shooting star crosses, a star twinkles
// and a polar bear plods along the shore.
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// A polar bear walking to the left: long body with the shoulder hump, low
// head, four legs, lit from the upper left, its shadow on the snow to the
// lower right (drawn in snow shades, so it shows only on snow).
Canvas polarBear(Ramp fur, Ramp snow, std::uint8_t ink) {
    Canvas s(28, 15);
    fillEllipse(s, 16, 13, 11, 1.6, snow.at(0.42));  // shadow
    auto furAt = [&](int x, int y, double lift) {
        double t = 0.72 + lift - 0.06 * (y - 4) - 0.012 * (x - 6);
        return fur.at(t);
    };
    // legs: front pair mid-stride, hind pair apart
    for (int leg : {7, 10, 18, 21}) {
        int lx = leg + (leg == 10 || leg == 21 ? 1 : 0);
        fillRectWith(s, lx, 8, 2, 5, [&](int x, int y) { return furAt(x, y, leg == 10 || leg == 21 ? -0.25 : -0.1); });
        s.set(lx, 12, fur.at(0.2));
        s.set(lx + 1, 12, fur.at(0.2));
    }
    fillEllipseWith(s, 15, 6.5, 9.5, 4.2, [&](int x, int y) { return furAt(x, y, 0.0); });  // body
    fillEllipseWith(s, 10, 5.2, 3.8, 3.4, [&](int x, int y) { return furAt(x, y, 0.06); });  // shoulder hump
    fillEllipseWith(s, 4.2, 7, 3.6, 2.3, [&](int x, int y) { return furAt(x, y, 0.04); });   // head, low
    fillEllipseWith(s, 1.6, 7.8, 1.8, 1.3, [&](int x, int y) { return furAt(x, y, -0.05); }); // snout
    s.set(5, 4, fur.at(0.55));  // ear
    s.set(0, 7, ink);           // nose
    s.set(3, 6, ink);           // eye
    s.set(24, 5, fur.at(0.6));  // stub of a tail
    return s;
}

}  // namespace

void paintPolar(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({10, 18, 40}, {120, 150, 200});
    Ramp sky = p.ramp(32, 32, {{2, 4, 20}, {18, 36, 85}, {55, 95, 135}});
    // The boards are sheets of frosted ice right after the sky's colours, so
    // the lights of the sky shine through them too.
    Ramp frost = p.ramp(64, 8, {{90, 112, 160}, {160, 182, 220}, {222, 232, 248}});
    Ramp aurora = p.ramp(72, 16, {{10, 50, 45}, {70, 240, 150}, {210, 255, 230}});
    Ramp violet = p.ramp(88, 16, {{50, 10, 60}, {240, 120, 220}});
    Ramp snow = p.ramp(104, 32, {{25, 35, 65}, {150, 180, 225}, {245, 250, 255}});
    Ramp sea = p.ramp(136, 16, {{0, 8, 25}, {50, 90, 130}});
    Ramp star = p.ramp(152, 8, {{70, 80, 120}, {255, 255, 255}});
    Ramp warm = p.ramp(160, 8, {{80, 40, 0}, {255, 225, 130}});
    Ramp fur = p.ramp(168, 8, {{70, 68, 75}, {185, 180, 170}, {250, 246, 232}});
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
    fillRectWith(c, 0, 150, 320, 22, [&](int x, int y) { return sea.shade(0.3 + 0.3 * std::sin(x / 5.0 + y) * 0.5 + (y - 150) / 60.0, x, y); });
    for (int x = 0; x < 320; ++x) {
        int top = 168 - static_cast<int>(10 * fbm(x / 25.0, 7.0, 3, 34));
        for (int y = top; y < 200; ++y) c.set(x, y, snow.shade(0.9 - (y - top) / 70.0 + 0.15 * (noise01(x, y, 35) - 0.5), x, y));
    }
    // An igloo with a warm doorway at the right.
    fillEllipseWith(c, 278, 168, 30, 22, [&](int x, int y) {
        double t = 0.85 - 0.4 * (x - 250) / 60.0 - ((y - 146) % 7 == 0 ? 0.25 : 0) - ((x + (y / 7) * 5) % 11 == 0 ? 0.2 : 0);
        return y > 168 ? c.get(x, y) : snow.shade(t, x, y);
    });
    fillEllipseWith(c, 290, 168, 7, 10, [&](int x, int y) { return warm.shade(1.0 - (168 - y) / 12.0, x, y); });
    // The boards are sheets of ice: the night shows through them, frosted.
    ColourMap cells = identityMap();
    frostInto(cells, p, {sky, snow, sea, star, warm}, frost, 0.0, 1.0);
    finishBackground(w, cells, snow);

    startSheet(w, TileMaterial::ice);
    // Curtains of light: full-height columns at the right edge of the sheet.
    for (int k = 0; k < 3; ++k) {
        int x0 = 248 + k * 24;
        Ramp r = k == 1 ? violet : aurora;
        for (int y = 0; y < 200; ++y)
            for (int x = x0; x < x0 + 24; ++x) {
                double fold = std::sin((x - x0) / 24.0 * 3.14159 * 2 + y / 17.0 + k) * 0.5 + 0.5;
                double v = std::exp(-std::pow((y - 60 - 15 * k) / 45.0, 2)) * (0.4 + 0.6 * fold);
                if (v > bayer(x, y) * 0.9 + 0.08) w.sheet.set(x, y, r.shade(v, x, y));
            }
    }
    SheetPacker pack(130, 40, 115, 145, 2);
    Canvas shoot(24, 3);
    for (int x = 0; x < 24; ++x) shoot.set(x, 1, star.at(x / 24.0));
    shoot.set(23, 0, star.at(0.8));
    shoot.set(23, 2, star.at(0.8));
    Spot sh = putSprite(w, pack, shoot);
    Canvas tw1(5, 5), tw0(5, 5);
    tw1.set(2, 0, star.at(0.7));
    tw1.set(2, 4, star.at(0.7));
    tw1.set(0, 2, star.at(0.7));
    tw1.set(4, 2, star.at(0.7));
    fillRect(tw1, 1, 1, 3, 3, star.at(0.85));
    tw1.set(2, 2, star.at(1.0));
    tw0.set(2, 2, star.at(0.6));
    Spot t1 = putSprite(w, pack, tw1), t0 = putSprite(w, pack, tw0);
    Spot bear = putSprite(w, pack, polarBear(fur, snow, shadow));
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    // Objects 3, 4 and 5: the game makes them 200 rows high.
    for (int k = 0; k < 3; ++k)
        setObject(w, 3 + k, moverObject(1, 248 + k * 24, 0, 24, 200, 40 + 100 * k, 0, false, k != 1, k != 1 ? 296 : 0,
                                        sky.first, frost.last(), true, k != 1 ? 0 : 296));
    setObject(w, 6, moverObject(1, sh.x, sh.y, 24, 3, 10, 20, false, true, 296, sky.first, sky.last(), true, 0));
    timedPair(w, 7, stillObject(1, t1.x, t1.y, 5, 5, 300, 10, true), stillObject(1, t0.x, t0.y, 5, 5, 300, 10, false));
    // The bear walks the shore below the boards, behind the plates.
    setObject(w, 9, moverObject(1, bear.x, bear.y, 28, 15, 292, 158, false, false, 0, snow.first, snow.last(), true, 292));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
