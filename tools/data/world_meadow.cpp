// Game type 0: an alpine meadow on a summer day. Clouds and birds drift over
// the sky and pass behind the peaks; smoke rises from the hut; the sun pulses.
#include <algorithm>
#include <cmath>

#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

// A spruce: a thin trunk and tiers of drooping branches, each tier wider
// than the one above, lit from the sun on the left, a ragged lower edge.
void pineTree(Canvas& c, int x, int baseY, double height, Ramp needles, Ramp bark) {
    fillRect(c, x, baseY - 3, 1, 4, bark.at(0.2));
    const int tiers = std::max(3, static_cast<int>(height / 4));
    for (int k = 0; k < tiers; ++k) {
        double topY = baseY - height + k * height / (tiers + 0.5);
        double tierH = height / tiers * 1.6, half = 1.2 + (k + 1) * height * 0.34 / tiers;
        for (int dy = 0; dy <= static_cast<int>(tierH); ++dy) {
            double span = half * dy / tierH;
            int y = static_cast<int>(topY) + dy;
            for (int dx = static_cast<int>(-span); dx <= static_cast<int>(span); ++dx) {
                // branch tips droop: the outer part of the lowest rows is ragged
                if (dy == static_cast<int>(tierH) && (x + dx + k) % 2 == 0) continue;
                double t = dx < 0 ? 0.62 - 0.04 * dy : 0.3 - 0.03 * dy;
                if (dy == static_cast<int>(tierH) - 1) t -= 0.12;  // shade under each tier
                c.set(x + dx, y, needles.at(std::clamp(t, 0.0, 1.0)));
            }
        }
    }
}

}  // namespace

void paintMeadow(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({32, 20, 10}, {200, 160, 105});
    Ramp sky = p.ramp(32, 24, {{30, 65, 155}, {95, 145, 225}, {220, 232, 245}});
    Ramp cloud = p.ramp(56, 8, {{135, 145, 175}, {255, 255, 255}});
    Ramp mount = p.ramp(64, 16, {{45, 55, 95}, {105, 115, 160}, {175, 185, 215}});
    Ramp snow = p.ramp(80, 8, {{150, 165, 210}, {250, 252, 255}});
    Ramp meadow = p.ramp(88, 24, {{15, 45, 12}, {65, 135, 32}, {190, 225, 95}});
    Ramp wood = p.ramp(112, 16, {{32, 18, 8}, {115, 72, 32}, {215, 165, 100}});
    Ramp sun = p.ramp(128, 8, {{255, 185, 60}, {255, 255, 225}});
    Ramp bird = p.ramp(136, 8, {{15, 15, 25}, {105, 95, 90}});
    Ramp pine = p.ramp(144, 16, {{5, 22, 14}, {35, 85, 42}, {100, 150, 80}});
    Ramp roof = p.ramp(160, 16, {{55, 10, 10}, {165, 40, 28}, {240, 125, 90}});
    Ramp flower = p.ramp(176, 8, {{140, 35, 115}, {255, 205, 240}});

    Canvas& c = w.scenery;
    // Sky, brighter around the sun.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        double t = y / 125.0 + 0.35 * std::exp(-std::hypot(x - 48, y - 26) / 30.0);
        return sky.shade(t, x, y);
    });
    fillCircle(c, 48, 26, 9, sun.at(0.7));
    fillCircle(c, 46, 24, 5, sun.at(1.0));
    // Far range with snow above the snow line.
    for (int x = 0; x < 320; ++x) {
        double h = fbm(x / 45.0, 0.3, 5, 11);
        int top = 95 - static_cast<int>(65 * h);
        for (int y = top; y < 200; ++y) {
            double slope = fbm(x / 45.0 + 0.03, 0.3, 5, 11) - h;  // light from the left
            double n = 0.4 * fbm(x / 9.0, y / 6.0, 3, 12) + 0.6 * fbm(x / 2.2, y / 18.0, 3, 14);  // streaks down the face
            double t = 0.45 + slope * 18 + 0.35 * (n - 0.5) - (y - top) / 160.0;
            int snowLine = 52 + static_cast<int>(10 * fbm(x / 12.0, 1.0, 2, 13));
            if (y < snowLine && y < top + 14 + static_cast<int>(8 * n))
                c.set(x, y, snow.shade(t + 0.35, x, y));
            else
                c.set(x, y, mount.shade(t, x, y));
        }
    }
    // Green hills with a band of pines.
    for (int x = 0; x < 320; ++x) {
        int top = 108 - static_cast<int>(26 * fbm(x / 70.0, 2.0, 4, 21));
        for (int y = top; y < 200; ++y) {
            double t = 0.75 - (y - top) / 140.0 + 0.3 * (fbm(x / 6.0, y / 3.0, 3, 22) - 0.5);
            c.set(x, y, meadow.shade(t, x, y));
        }
        if (hash2(x, 0, 23) % 5 == 0) pineTree(c, x, top + 6, 10 + 10 * noise01(x, 1, 23), pine, wood);
    }
    // Foreground meadow with grass strokes and flowers.
    for (int x = 0; x < 320; ++x) {
        int top = 138 - static_cast<int>(10 * fbm(x / 50.0, 5.0, 3, 31));
        for (int y = top; y < 200; ++y) {
            double streak = fbm(x / 1.5, y / 9.0, 2, 32);
            double t = 0.8 - (y - top) / 110.0 + 0.45 * (streak - 0.5);
            c.set(x, y, meadow.shade(t, x, y));
        }
    }
    for (int i = 0; i < 260; ++i) {
        int x = static_cast<int>(hash2(i, 1, 33) % 320), y = 140 + static_cast<int>(hash2(i, 2, 33) % 60);
        c.set(x, y, flower.at(0.6 + 0.4 * noise01(i, 3, 33)));
        c.set(x, y + 1, meadow.at(0.2));
    }
    // The hut on the right.
    fillRectWith(c, 262, 108, 50, 36, [&](int x, int y) {
        double plank = (y - 108) % 6 == 0 ? 0.15 : 0.55 + 0.2 * (fbm(x / 8.0, y / 2.0, 2, 41) - 0.5);
        return wood.shade(plank - (x > 300 ? 0.15 : 0.0), x, y);
    });
    fillPolygonWith(c, std::vector<Point>{{254, 110}, {287, 82}, {320, 110}}, [&](int x, int y) {
        return roof.shade(0.35 + 0.35 * (x < 287 ? 1 : 0) + 0.25 * (fbm(x / 3.0, y / 2.0, 2, 42) - 0.5), x, y);
    });
    fillRect(c, 298, 84, 7, 14, wood.at(0.2));
    fillRect(c, 297, 82, 9, 3, wood.at(0.35));
    bevelBox(c, 272, 116, 12, 11, wood, 1, true);
    fillRectWith(c, 273, 117, 10, 9, [&](int x, int y) { return sun.shade(0.3 + 0.5 * ((y - 117) / 9.0), x, y); });
    fillRect(c, 277, 117, 1, 9, wood.at(0.2));
    fillRect(c, 290, 120, 12, 24, wood.at(0.25));
    finishBackground(w, liftWithin({sky, mount, snow, meadow, pine, wood, roof, flower, cloud, sun}, 0.5, 1.0), wood);

    // Sprites and scene.
    startSheet(w, TileMaterial::pebble);
    SheetPacker pack(0, 40, 320, 146, 2);
    Spot cloudA = putSprite(w, pack, puffSprite(48, 16, cloud, 51));
    Spot cloudB = putSprite(w, pack, puffSprite(34, 12, cloud, 52));
    Spot cloudC = putSprite(w, pack, puffSprite(60, 18, cloud, 53));
    Canvas birdImg(9, 5);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 1}, {5, 2}, {6, 2}, {7, 1}, {8, 0}, {4, 2}, {4, 3}})
        birdImg.set(x, y, bird.at(0.1));
    Spot birdSpot = putSprite(w, pack, birdImg);
    Spot smoke1 = putSprite(w, pack, puffSprite(14, 20, cloud, 61));
    Spot smoke2 = putSprite(w, pack, puffSprite(14, 20, cloud, 67));
    auto sunRays = [&](double phase) {
        Canvas s(31, 31);
        for (int i = 0; i < 12; ++i) {
            double a = phase + i * 3.14159265 / 6;
            thickLine(s, 15 + 11 * std::cos(a), 15 + 11 * std::sin(a), 15 + 15 * std::cos(a), 15 + 15 * std::sin(a), 1.2, sun.at(0.45));
        }
        fillCircle(s, 15, 15, 9, sun.at(0.7));
        fillCircle(s, 13, 13, 5, sun.at(1.0));
        return s;
    };
    Spot sunA = putSprite(w, pack, sunRays(0));
    Spot sunB = putSprite(w, pack, sunRays(3.14159265 / 12));
    Spot iconNormal = pack.place(10, 12), iconAlt = pack.place(10, 12);

    auto& o = w.objects;
    o.resize(12);
    o[0] = moverObject(1, cloudA.x, cloudA.y, 48, 16, 20, 6, false, true, 320 - 48, sky.first, sky.last(), true, 0);
    o[1] = moverObject(1, cloudB.x, cloudB.y, 34, 12, 150, 22, false, true, 320 - 34, sky.first, sky.last(), true, 0);
    o[2] = moverObject(1, cloudC.x, cloudC.y, 60, 18, 230, 38, false, true, 320 - 60, sky.first, sky.last(), true, 0);
    o[3] = moverObject(1, birdSpot.x, birdSpot.y, 9, 5, 300, 30, false, false, 0, sky.first, sky.last(), true, 311);
    o[4] = moverObject(1, birdSpot.x, birdSpot.y, 9, 5, 200, 16, false, false, 0, sky.first, sky.last(), true, 311);
    // Chimney smoke and the sun: two timed pairs.
    o[5] = stillObject(1, smoke1.x, smoke1.y, 14, 20, 295, 62, true);
    o[6] = stillObject(1, smoke2.x, smoke2.y, 14, 20, 295, 62, false);
    o[7] = stillObject(1, sunA.x, sunA.y, 31, 31, 33, 11, true);
    o[8] = stillObject(1, sunB.x, sunB.y, 31, 31, 33, 11, false);
    for (int i : {5, 6, 7, 8}) o[static_cast<std::size_t>(i)].stateFlags |= state_flag::timed;
    o[5].motion.words[2] = 7;
    o[6].motion.words[2] = 6;
    o[7].motion.words[2] = 9;
    o[8].motion.words[2] = 8;
    o[9] = moverObject(1, cloudB.x, cloudB.y, 34, 12, 90, 44, false, true, 320 - 34, sky.first, sky.last(), true, 0);
    indicatorObjects(w, iconNormal, iconAlt);
}

}  // namespace zavik::data
