// Game type 4: a polar night under the northern lights, the moon high on the
// left. Curtains of light wave, a shooting star crosses, a star twinkles
// and a polar bear plods along the foot of the range.
#include <algorithm>
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// The northern lights on the tile picture: three curtains side by side up
// to its right edge, right of the sprites. On screen they hang in the sky
// between the target's frame and the right edge, clear of both boards.
constexpr int curtainWidth = 32, curtainHeight = 150, curtainLeft = 320 - 3 * curtainWidth;
constexpr int auroraLeft = 220, auroraRight = 320;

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


// The mountains across the water: peaks lit by the moon on their left faces,
// in shadow on the right, snow streaked down the slopes along the gullies.
void paintRange(Canvas& c, Ramp snow) {
    struct Peak { double x, top, halfWidth; };
    const Peak peaks[] = {{30, 104, 70}, {120, 96, 60}, {205, 110, 55}, {265, 92, 62}, {320, 108, 50},
                          {75, 122, 45}, {165, 124, 42}, {240, 128, 40}, {300, 126, 38}};
    int index = 0;
    for (const Peak& pk : peaks) {
        const double base = 150, far = index < 5 ? 0.0 : 1.0;  // the first five stand behind
        for (int x = static_cast<int>(pk.x - pk.halfWidth); x < pk.x + pk.halfWidth; ++x) {
            if (x < 0 || x >= 320) continue;
            double d = std::abs(x - pk.x) / pk.halfWidth;
            double top = pk.top + (base - pk.top) * std::pow(d, 0.85) + 5 * (fbm(x / 7.0, index, 3, 40) - 0.5);
            for (int y = static_cast<int>(top); y < base; ++y) {
                // the spine wanders down from the summit; left of it is lit
                double spine = pk.x + 6 * (fbm(y / 11.0, index, 2, 41) - 0.5) + (y - pk.top) * 0.12;
                bool lit = x < spine;
                double down = (y - top) / (base - pk.top);
                double gully = fbm((x - (y - pk.top) * (lit ? -0.55 : 0.55)) / 2.3, y / 28.0, 2, 42 + index);
                double t = lit ? 0.88 - 0.25 * down : 0.42 - 0.12 * down;
                t += 0.22 * (gully - 0.5) * (lit ? 1.0 : 0.8);
                t -= 0.12 * far * (1 - down) - 0.06 * far;
                if (y - top < 1.5 && lit) t += 0.1;  // the moon catches the crest
                c.set(x, y, snow.shade(std::clamp(t - 0.25 * down * down, 0.05, 1.0), x, y));
            }
        }
        ++index;
    }
}

// The shore: drifts piled by the wind from the left, their windward sides
// lit, a sharp shadowed lee, fine wind streaks along them.
void paintDrifts(Canvas& c, Ramp snow) {
    for (int x = 0; x < 320; ++x) {
        int top = 168 - static_cast<int>(10 * fbm(x / 25.0, 7.0, 3, 34));
        for (int y = top; y < 200; ++y) {
            double phase = x / 46.0 - (y - 168) / 14.0 + 1.4 * fbm(x / 70.0, y / 25.0, 2, 36);
            double f = phase - std::floor(phase);
            double t = f < 0.82 ? 0.62 + 0.34 * f : 0.5 - 0.6 * (f - 0.82);
            if (y - top < 2) t += 0.1;
            t += 0.06 * (fbm(x / 9.0, y * 1.5, 2, 35) - 0.5) - (y - top) / 160.0;
            c.set(x, y, snow.shade(t, x, y));
        }
    }
}

// The igloo: courses of snow blocks up the dome, lit from the upper left,
// its shadow on the snow to the right, and the warm light of the entrance
// and a window spilling onto the snow (`lit`: the snow's ramp in lamplight).
void paintIgloo(Canvas& c, Ramp snow, Ramp warm, Ramp lit) {
    const double cx = 278, cy = 158, rx = 30, ry = 22;  // standing on the shore above the console
    fillEllipseWith(c, cx + 12, cy + 1, rx, 4, [&](int x, int y) { return snow.shade(0.4 + (y - cy) / 30.0, x, y); });
    fillEllipseWith(c, cx, cy, rx, ry, [&](int x, int y) {
        if (y > cy) return c.get(x, y);
        double nx = (x - cx) / rx, ny = (y - cy) / ry, nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
        double light = 0.3 + 0.6 * std::clamp(-0.55 * nx - 0.5 * ny + 0.45 * nz, 0.0, 1.0);
        double course = std::asin(std::clamp(-ny, 0.0, 1.0)) / 1.5708 * 6.0;  // rows by height on the dome
        int row = static_cast<int>(course);
        double along = (std::atan2(nx, nz) / 3.14159 + 1) * (14 - 2 * row) + row * 0.5;
        bool joint = course - row < 0.14 || along - std::floor(along) < 0.1;
        if (joint) light -= 0.22;
        else if (course - row < 0.3) light += 0.06;  // the top edge of each block catches light
        return snow.shade(light, x, y);
    });
    // The entrance tunnel standing out of the dome, lit from the left, its arch rimmed dark.
    fillEllipseWith(c, 292, cy + 1, 10, 13, [&](int x, int y) {
        if (y > cy + 1) return c.get(x, y);
        return snow.at(0.18);
    });
    fillEllipseWith(c, 292, cy + 1, 9, 12, [&](int x, int y) {
        if (y > cy + 1) return c.get(x, y);
        double t = 0.8 - 0.045 * (x - 283) - ((static_cast<int>(y) - 147) % 4 == 0 ? 0.18 : 0.0);
        return snow.shade(t, x, y);
    });
    fillEllipseWith(c, 292, cy + 1, 5, 8, [&](int, int y) { return warm.at(1.0 - (cy + 1 - y) / 9.0); });
    // Its warm light spills over the snow and the dome round the door,
    // fading with distance: the snow keeps its own shading and takes on the
    // warmth in plain steps.
    for (int y = static_cast<int>(cy) - 24; y < 200; ++y)
        for (int x = 250; x < 320; ++x) {
            const int under = c.get(x, y);
            if (!snow.contains(under)) continue;
            double glow = std::max(0.0, 1 - std::hypot((x - 292) / 24.0, (y - cy + 2) / 14.0));
            if (glow < 0.1) continue;
            double t = static_cast<double>(under - snow.first) / (snow.count - 1);
            c.set(x, y, lit.at(std::min(1.0, t + 0.22 * glow)));
        }
    // A window of ice in the dome glowing from inside.
    fillRect(c, 262, 141, 6, 5, snow.at(0.2));
    fillRectWith(c, 263, 142, 4, 3, [&](int x, int y) { return warm.at(0.95 - 0.15 * (y - 142) - 0.05 * (x - 263)); });
}

}  // namespace

void paintPolar(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({10, 18, 40}, {120, 150, 200});
    Ramp sky = p.ramp(32, 32, {{2, 4, 20}, {18, 36, 85}, {55, 95, 135}});
    // The boards are sheets of frosted ice right after the sky's colours, so
    // the lights of the sky shine through them too.
    Ramp frost = p.ramp(64, 8, {{90, 112, 160}, {160, 182, 220}, {222, 232, 248}});
    // The lights start from the colour of the night around them, so their
    // edges melt into the sky.
    Ramp aurora = p.ramp(72, 16, {{8, 18, 48}, {14, 70, 80}, {40, 170, 120}, {90, 240, 160}, {215, 255, 230}});
    Ramp violet = p.ramp(88, 16, {{8, 18, 48}, {50, 30, 90}, {140, 60, 160}, {240, 130, 225}});
    Ramp snow = p.ramp(104, 32, {{25, 35, 65}, {150, 180, 225}, {245, 250, 255}});
    Ramp sea = p.ramp(136, 16, {{0, 8, 25}, {50, 90, 130}});
    Ramp star = p.ramp(152, 8, {{70, 80, 120}, {255, 255, 255}});
    Ramp warm = p.ramp(160, 8, {{80, 40, 0}, {255, 225, 130}});
    Ramp fur = p.ramp(168, 8, {{70, 68, 75}, {185, 180, 170}, {250, 246, 232}});
    Ramp lamplit = p.ramp(176, 16, {{32, 38, 66}, {165, 172, 205}, {255, 240, 215}});
    Canvas& c = w.scenery;
    verticalGradient(c, 0, 0, 320, 200, sky, 0.0, 1.3);
    for (int i = 0; i < 300; ++i) {
        int x = static_cast<int>(hash2(i, 0, 31) % 320), y = static_cast<int>(hash2(i, 1, 31) % 140);
        c.set(x, y, star.at(noise01(i, 2, 31)));
    }
    paintRange(c, snow);
    fillRectWith(c, 0, 150, 320, 22, [&](int x, int y) {
        double swell = std::sin(x / 9.0 + 0.8 * std::sin(y * 1.3)) > 0.7 ? 0.12 : 0.0;
        return sea.shade(0.25 + swell + (y - 150) / 50.0, x, y);
    });
    // Floes drifting on the dark water, lit on top, a dark waterline under them.
    for (int i = 0; i < 9; ++i) {
        double fx = 12 + i * 36 + 14 * noise01(i, 0, 37), fy = 154 + 12 * noise01(i, 1, 37), fw = 6 + 10 * noise01(i, 2, 37);
        fillEllipseWith(c, fx, fy + 1, fw, 1.6, [&](int x, int y) { (void)x; (void)y; return sea.at(0.05); });
        fillEllipseWith(c, fx, fy, fw, 1.4, [&](int x, int y) {
            return snow.shade(0.75 - 0.012 * (x - fx) - 0.2 * (y - fy + 1.4), x, y);
        });
    }
    paintDrifts(c, snow);
    paintIgloo(c, snow, warm, lamplit);
    // The boards are sheets of ice: the night shows through them, frosted.
    ColourMap cells = identityMap();
    frostInto(cells, p, {sky, snow, sea, star, warm, lamplit}, frost, 0.1, 0.7);
    finishBackground(w, cells, snow);

    startSheet(w, TileMaterial::ice);
    // Curtains of light: full-height columns at the right edge of the sheet,
    // each a hanging sheet with a bright lower hem, rays rising from it and
    // fading upward, folds swinging along it; plain ramp steps, no dither.
    for (int k = 0; k < 3; ++k) {
        const int x0 = curtainLeft + k * curtainWidth;
        const Ramp r = k == 1 ? violet : aurora;
        for (int y = 0; y < curtainHeight; ++y)
            for (int x = x0; x < x0 + curtainWidth; ++x) {
                const double u = (x - x0 + 0.5) / curtainWidth;
                const double across = std::pow(std::sin(3.14159 * u), 2.2);
                const double hem = 78 + 12 * k + 9 * std::sin(u * 6.3 + k * 1.7);
                const double fold = 0.55 + 0.45 * std::sin(2 * 3.14159 * (u * 3.2 + 0.25 * std::sin(y / 19.0 + k)));
                const double rise = y <= hem ? std::exp(-(hem - y) / (34.0 + 10 * k)) : std::exp(-std::pow((y - hem) / 5.0, 2));
                const double top = std::clamp((y - 6) / 40.0, 0.0, 1.0);  // gone before the sprite's top
                const double v = rise * across * (0.35 + 0.65 * fold) * top * top;
                if (v > 0.035) w.sheet.set(x, y, r.at(std::min(1.0, v * 1.15)));
            }
    }
    SheetPacker pack(130, 40, curtainLeft - 132, 145, 2);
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
    // The game stretches objects 3 to 5 to the full height, across the
    // boards and the console, so they stay empty.
    for (int k = 3; k <= 5; ++k) setObject(w, k, SceneObject{});
    // The shooting star crosses the sky above the boards.
    setObject(w, 6, moverObject({.srcPage = 1, .srcX = sh.x, .srcY = sh.y, .width = 24, .height = 3, .x = 10,
                                 .y = 20, .forward = true, .limit = 296, .keyLow = sky.first, .keyHigh = sky.last(),
                                 .restart = true, .restartAt = 0}));
    timedPair(w, 7, stillObject({.srcPage = 1, .srcX = t1.x, .srcY = t1.y, .width = 5, .height = 5, .x = 300,
                                 .y = 10, .on = true}),
              stillObject({.srcPage = 1, .srcX = t0.x, .srcY = t0.y, .width = 5, .height = 5, .x = 300, .y = 10,
                           .on = false}));
    // The bear plods along the snowfield above the igloo, right of the
    // target, where the range behind it is snow all the way.
    setObject(w, 9, moverObject({.srcPage = 1, .srcX = bear.x, .srcY = bear.y, .width = 28, .height = 15,
                                 .x = auroraRight - 28, .y = 121, .forward = false, .limit = auroraLeft + 16,
                                 .keyLow = snow.first, .keyHigh = snow.last(), .restart = true,
                                 .restartAt = auroraRight - 28}));
    // The curtains sway to and fro in the sky right of the target, only over
    // the night, so the mountains stand in front of them.
    const int sway = auroraRight - auroraLeft - curtainWidth;
    for (int k = 0; k < 3; ++k) {
        const bool forward = k != 1;
        const int start = auroraLeft + (k * sway) / 3;
        setObject(w, 10 + k, moverObject({.srcPage = 1, .srcX = curtainLeft + k * curtainWidth, .srcY = 0,
                                          .width = curtainWidth, .height = curtainHeight, .x = start, .y = 0,
                                          .forward = forward, .limit = forward ? auroraLeft + sway : auroraLeft,
                                          .keyLow = sky.first, .keyHigh = sky.last(), .restart = true,
                                          .restartAt = forward ? auroraLeft : auroraLeft + sway}));
    }
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
