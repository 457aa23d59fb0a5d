// The title group, all drawn for one palette: the title screen, the level
// picker (a raw page shown with the title's colours) and the scene viewer's
// picture, whose moving pieces come from its own film strip.
#include <algorithm>
#include <cmath>
#include <string>

#include "art_common.h"
#include "board/board_layout.h"
#include "content/content.h"
#include "logo.h"
#include "screens.h"
#include "texts.h"

namespace zavik::data {

using namespace ui;

namespace {

struct TitleRamps {
    Ramp sky, hills, ground, lake, stone, wood, glow, star, tree;
};

// The logo takes the entries after the scenery's ramps.
constexpr int logoFirst = 152, logoLast = 191;

PaletteBuilder titlePalette(TitleRamps& r) {
    PaletteBuilder p = basePalette({28, 16, 30}, {150, 110, 140});
    r.sky = p.ramp(32, 24, {{14, 8, 42}, {62, 32, 92}, {150, 62, 112}, {238, 122, 82}, {255, 208, 128}});
    r.hills = p.ramp(56, 12, {{18, 12, 38}, {66, 44, 92}, {170, 104, 130}});
    r.ground = p.ramp(68, 12, {{6, 10, 12}, {30, 44, 32}, {104, 112, 62}});
    r.lake = p.ramp(80, 16, {{8, 8, 30}, {58, 46, 104}, {160, 90, 130}, {250, 170, 110}});
    r.stone = p.ramp(96, 12, {{22, 16, 30}, {104, 90, 112}, {228, 204, 176}});
    r.wood = p.ramp(108, 12, {{30, 16, 10}, {120, 75, 40}, {215, 165, 100}});
    r.glow = p.ramp(120, 8, {{120, 50, 0}, {255, 240, 150}});
    r.star = p.ramp(128, 8, {{110, 104, 150}, {255, 255, 235}});
    r.tree = p.ramp(136, 16, {{6, 6, 10}, {34, 40, 30}, {92, 96, 54}, {170, 150, 80}});
    return p;
}

using namespace title_layout;

// The light of the set sun comes from low on the left; everything is lit on
// its left and throws its shadow to the right along the ground.
constexpr int waterline = 103;
constexpr double sunX = 60;

double groundTop(int x) { return 93 - 7 * fbm(x / 16.0, 3.5, 3, 82); }

void sky(Canvas& c, const TitleRamps& r) {
    fillRectWith(c, 0, 0, 320, waterline, [&](int x, int y) {
        double sunset = 0.3 * std::exp(-std::pow((x - sunX) / 110.0, 2)) * (y / 100.0);
        // thin bands of cloud, lit from below
        double band = fbm(x / 45.0, y / 3.0, 3, 71);
        double cloud = y > 40 && band > 0.62 ? 0.12 : 0.0;
        return r.sky.shade(y / 112.0 + sunset + cloud, x, y);
    });
    for (int i = 0; i < 70; ++i) {
        int x = static_cast<int>(hash2(i, 0, 72) % 320), y = static_cast<int>(hash2(i, 1, 72) % 40);
        if (std::abs(x - sunX) > 50) c.set(x, y, r.star.at(0.3 + 0.7 * noise01(i, 2, 72)));
    }
    // The moon, lit from the sun's side, in the first hidden spot.
    const ButtonRect& m = secretSpots[0];
    const double mx = (m.x1 + m.x2) / 2.0 + 0.5, my = (m.y1 + m.y2) / 2.0;
    // Round as shown at 4:3: a row is 1.2 times as tall as a pixel is wide.
    fillEllipse(c, mx, my, 5.2, rowsFor(5.2), r.star.at(0.35));
    fillEllipse(c, mx - 0.8, my + 0.3, 4.6, rowsFor(4.6), r.star.at(0.8));
    fillEllipse(c, mx - 1.5, my + 0.7, 3.2, rowsFor(3.2), r.star.at(1.0));
    c.set(static_cast<int>(mx) + 1, static_cast<int>(my) - 2, r.star.at(0.55));
    c.set(static_cast<int>(mx) - 2, static_cast<int>(my) + 2, r.star.at(0.7));
}

// The mountains across the lake, drawn like every range of the game: each
// peak a spine that wanders down from its summit, the planes left of it in
// the last light of the sun (low on the left), the right ones in shadow,
// snow lying in the gullies of the lit upper planes. A far row, paler in
// the haze, then a nearer one.
void mountains(Canvas& c, const TitleRamps& r) {
    struct Peak {
        double x, top, halfWidth;
    };
    const Peak peaks[] = {{-6, 58, 56}, {54, 50, 62}, {122, 60, 52}, {186, 48, 64}, {246, 57, 52}, {308, 50, 58},
                          {18, 72, 42}, {88, 69, 40}, {152, 75, 38}, {216, 67, 44}, {278, 73, 40}, {334, 70, 36}};
    const int base = waterline;
    int index = 0;
    for (const Peak& pk : peaks) {
        const bool far = index < 6;
        for (int x = static_cast<int>(pk.x - pk.halfWidth); x < pk.x + pk.halfWidth; ++x) {
            if (x < 0 || x >= 320) continue;
            const double d = std::abs(x - pk.x) / pk.halfWidth;
            const double top = pk.top + (base - pk.top) * std::pow(d, 0.8) + 3 * (fbm(x / 6.0, index, 3, 73) - 0.5);
            for (int y = static_cast<int>(top); y < base; ++y) {
                const double spine = pk.x + 5 * (fbm(y / 9.0, index, 2, 74) - 0.5) + (y - pk.top) * 0.15;
                const bool lit = x < spine;
                const double down = (y - pk.top) / double(base - pk.top);
                const double gully = fbm((x - (y - pk.top) * (lit ? -0.6 : 0.6)) / 2.2, y / 24.0, 2, 75 + index);
                double t = lit ? 0.74 - 0.34 * down : 0.3 - 0.12 * down;
                t += 0.16 * (gully - 0.5);
                if (far) t = 0.18 + 0.75 * t;  // the haze flattens the far row
                if (y - top < 1.2 && lit) t += 0.15;  // the sun catches the crest
                const bool snow = down < 0.34 + 0.16 * (gully - 0.5) && gully > 0.36;
                if (snow && lit) c.set(x, y, r.stone.shade(std::clamp((far ? 0.62 : 0.8) - 0.4 * down + 0.15 * (gully - 0.5), 0.3, 1.0), x, y));
                else if (snow) c.set(x, y, r.hills.shade(std::clamp(t + 0.22, 0.0, 1.0), x, y));
                else c.set(x, y, r.hills.shade(std::clamp(t, 0.02, 1.0), x, y));
            }
        }
        ++index;
    }
}

// The near shore the tower and tree stand on, grass in upright strokes.
void shore(Canvas& c, const TitleRamps& r) {
    for (int x = 0; x < 320; ++x) {
        const double t0 = groundTop(x);
        for (int y = static_cast<int>(t0); y < waterline; ++y) {
            double stroke = fbm(x / 1.3, y / 5.0, 2, 83) - 0.5;
            double t = 0.5 - 0.25 * (y - t0) / (waterline - t0) + 0.4 * stroke + 0.15 * (x < sunX + 80);
            if (y - t0 < 1.0) t += 0.25;
            c.set(x, y, r.ground.shade(t, x, y));
        }
        // tufts standing out of the crest
        if (hash2(x, 0, 84) % 5 == 0) c.set(x, static_cast<int>(t0) - 1, r.ground.at(0.45));
        c.set(x, waterline - 1, r.ground.at(0.08));
    }
    // Bushes along the crest, lit on their upper left.
    for (int k = 0; k < 16; ++k) {
        double bx = 8 + k * 20 + 8 * noise01(k, 0, 85), br = 3 + 3 * noise01(k, 1, 85);
        if (std::abs(bx - 113) < 22 || std::abs(bx - 266) < 24) continue;  // room for tower and tree
        double by = groundTop(static_cast<int>(bx)) + 1;
        fillEllipseWith(c, bx, by, br * 1.4, br, [&](int x, int y) {
            double l = 0.45 - 0.3 * ((x - bx) / br + (y - by) / br) + 0.3 * (fbm(x / 1.5, y / 1.5, 2, 86) - 0.5);
            return r.ground.shade(l, x, y);
        });
    }
}

// A shadow thrown to the right along the ground from an object standing at
// x0..x1 on the ground.
void castShadow(Canvas& c, const TitleRamps& r, int x0, int x1, int length) {
    for (int x = x0; x < x1 + length; ++x) {
        double fade = x < x1 ? 1.0 : 1.0 - double(x - x1) / length;
        int rows = static_cast<int>(std::lround(3 * fade)) + 1;
        for (int y = waterline - 1 - rows; y < waterline - 1; ++y)
            if (r.ground.contains(c.get(x, y))) c.set(x, y, r.ground.shade(0.04 + 0.12 * (1 - fade), x, y));
    }
}

// The tower of Zavik over the second hidden spot, as in the title pictures
// and the story: round, of pale stone in courses, lit from the left, under
// a cone of slate, the great mosaic shining in its wall.
void tower(Canvas& c, const TitleRamps& r) {
    const ButtonRect& spot = secretSpots[1];
    // Slim, and its cone ends below the logo above it.
    const int x0 = spot.x1 + 5, x1 = spot.x2 - 6, w = x1 - x0 + 1;  // 102..121
    const int top = spot.y1 + 16, base = waterline - 2;
    auto lit = [&](double x) {  // round body: light from the left
        const double u = (x - x0 + 0.5) / w;
        return 0.64 + 0.4 * std::sin(u * 3.14159) * (1.1 - u) + (u < 0.12 ? 0.08 : 0.0) - 0.28 * u;
    };
    fillRectWith(c, x0, top, w, base - top + 1, [&](int x, int y) {
        const int course = (base - y) / 4;
        const double u = (x - x0 + 0.5) / w;
        const bool joint = (base - y) % 4 == 0;
        const bool block = static_cast<int>(x - x0 + (course % 2) * 4 + (u - 0.5) * 6 + 64) % 8 == 0;
        return r.stone.shade(lit(x) - (joint ? 0.12 : 0.0) - (block ? 0.07 : 0.0) + 0.04 * (noise01(course, x / 8, 75) - 0.5), x, y);
    });
    // The cone in courses of violet slate, as tall as the tower is wide,
    // its eaves over the wall.
    const double apexX = x0 + w / 2.0, roofH = w * 1.1;
    fillPolygonWith(c, std::vector<Point>{{x0 - 3.0, top + 2.0}, {apexX, top + 2 - roofH}, {x1 + 4.0, top + 2.0}}, [&](int x, int y) {
        const double u = (x - x0 + 3) / (w + 7.0);
        const bool slate = (y - top) % 3 == 0;
        return r.sky.shade(0.4 - 0.3 * u - (slate ? 0.05 : 0.0), x, y);
    });
    fillRect(c, x0 - 3, top + 2, w + 7, 1, r.sky.at(0.02));  // the eaves' shadow on the wall
    // The mosaic: seven by seven stones in a gilt frame, glowing.
    const int cell = 2, side = 7 * cell, mx = x0 + (w - side) / 2, my = top + 6;
    frameRect(c, mx - 2, my - 2, side + 4, side + 4, gold.at(0.35));
    frameRect(c, mx - 1, my - 1, side + 2, side + 2, gold.at(0.9));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            const Ramp stone = tileRamp(1 + (row * 2 + col * 3 + row * col) % 7);
            fillRect(c, mx + col * cell, my + row * cell, cell, cell, stone.at(0.55));
            c.set(mx + col * cell, my + row * cell, stone.at(0.8));
        }
    // A window lit from inside, and the arched door at the foot.
    const int slitX = x0 + w / 2 - 1;
    for (int wy = my + side + 5; wy < base - 18; wy += 11) {
        fillRect(c, slitX - 1, wy - 1, 4, 7, r.stone.at(0.15));
        fillRectWith(c, slitX, wy, 2, 5, [&](int x, int y) { return r.glow.shade(0.95 - (y - wy) / 10.0, x, y); });
    }
    const int dx = x0 + w / 2 - 4, dy = base - 11;
    fillRect(c, dx - 1, dy - 1, 10, 13, r.stone.at(0.12));
    fillEllipse(c, dx + 3.5, dy, 5, 3, r.stone.at(0.12));
    fillRectWith(c, dx, dy, 8, 12, [&](int x, int y) {
        return r.wood.shade(0.45 - 0.2 * (x - dx) / 8.0 + ((x - dx) % 3 == 0 ? -0.2 : 0.0), x, y);
    });
    fillEllipseWith(c, dx + 3.5, dy + 0.5, 3.5, 2, [&](int x, int y) { return r.wood.shade(0.4, x, y); });
    c.set(dx + 6, dy + 6, r.glow.at(1.0));
    fillRectWith(c, x0 - 2, base - 1, w + 4, 3, [&](int x, int y) { return r.stone.shade(lit(x) - 0.3 - 0.1 * (y - base), x, y); });
    castShadow(c, r, x1 + 2, x1 + 2, 26);
}

// The old tree over the third hidden spot: roots in the ground, bark along
// the trunk, leaves in clumps lit from the left, a hollow with an owl.
void oldTree(Canvas& c, const TitleRamps& r) {
    const ButtonRect& spot = secretSpots[2];
    const double cx = (spot.x1 + spot.x2) / 2.0 + 3;  // 265.5
    const int base = waterline - 2;
    auto halfWidth = [&](int y) {
        double u = (base - y) / double(base - 40);  // 0 at the foot, 1 at the fork
        return 5.8 + 9.5 * std::pow(std::max(0.0, 1 - u * 4), 2) - 1.0 * u;
    };
    auto bark = [&](int x, int y, double left, double right) {
        double u = (x - left) / std::max(1.0, right - left);
        double shade = 0.62 * std::cos((u - 0.15) * 2.4) - 0.05;
        double stroke = 0.3 * (fbm(x / 1.2, y / 9.0, 2, 76) - 0.5);
        return r.tree.shade(shade * 0.6 + 0.05 + stroke, x, y);
    };
    for (int y = 40; y <= base; ++y) {
        double bend = 2.0 * std::sin((base - y) / 18.0);
        double left = cx + bend - halfWidth(y), right = cx + bend + halfWidth(y);
        for (int x = static_cast<int>(left); x <= static_cast<int>(right); ++x) c.set(x, y, bark(x, y, left, right));
    }
    // Three limbs from the fork into the crown.
    const double limbs[4][4] = {{cx - 2, 48, cx - 26, 30}, {cx + 1, 44, cx - 2, 14}, {cx + 3, 48, cx + 27, 32}, {cx - 1, 52, cx - 14, 40}};
    for (const auto& l : limbs) {
        for (int k = 0; k <= 20; ++k) {
            double t = k / 20.0, x = l[0] + (l[2] - l[0]) * t, y = l[1] + (l[3] - l[1]) * t, w = 5.0 - 3.0 * t;
            for (int dx = static_cast<int>(-w); dx <= static_cast<int>(w); ++dx)
                c.set(static_cast<int>(x) + dx, static_cast<int>(y), bark(static_cast<int>(x) + dx, static_cast<int>(y), x - w, x + w));
        }
    }
    // Leaf clumps: back row darker, front row lit; each lit on its upper left.
    struct Clump { double x, y, r; double light; };
    std::vector<Clump> clumps;
    // Clumps gather at the ends of the limbs, so the crown is broad and
    // broken, with the limbs showing between them.
    for (int k = 0; k < 36; ++k) {
        const auto& l = limbs[k % 4];
        double a = noise01(k, 0, 77) * 6.283, d = std::sqrt(noise01(k, 1, 77));
        const double along = 0.55 + 0.45 * noise01(k, 3, 77);
        clumps.push_back({l[0] + (l[2] - l[0]) * along + std::cos(a) * d * 13, l[1] + (l[3] - l[1]) * along + std::sin(a) * d * 8 - 3,
                          5 + 4 * noise01(k, 2, 77), 0.0});
    }
    std::sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.y < b.y; });
    for (const Clump& cl : clumps) {
        fillEllipseWith(c, cl.x, cl.y, cl.r, cl.r * 0.8, [&](int x, int y) {
            double dx = (x - cl.x) / cl.r, dy = (y - cl.y) / (cl.r * 0.8), edge = dx * dx + dy * dy;
            double leaves = fbm(x / 1.6, y / 1.3, 2, 78);
            if (edge > 0.6 && leaves < 0.42) return c.get(x, y);  // ragged rim, sky between the leaves
            double light = 0.55 - 0.35 * (dx + dy) + 0.35 * (leaves - 0.5) - 0.25 * ((cl.x - cx) / 30.0 + 0.4);
            return r.tree.shade(std::clamp(light, 0.05, 0.95) * 0.85 + 0.08, x, y);
        });
    }
    // The hollow and the owl's eyes.
    fillEllipse(c, cx, 78, 3.5, 5.5, r.tree.at(0.0));
    c.set(static_cast<int>(cx) - 1, 76, r.glow.at(1.0));
    c.set(static_cast<int>(cx) + 2, 76, r.glow.at(1.0));
    // Roots into the ground and the shadow thrown right.
    for (int k = -2; k <= 2; ++k)
        thickLine(c, cx + k * 4, base - 6, cx + k * 7.5, base + 1, 1.5, r.tree.at(0.15 - 0.03 * k));
    castShadow(c, r, static_cast<int>(cx + halfWidth(base)), static_cast<int>(cx + halfWidth(base)), 22);
}

// The lake mirrors everything above the waterline, darker, broken into
// ripples that run along the water.
void lake(Canvas& c, const TitleRamps& r, int bottom) {
    auto rampT = [&](std::uint8_t colour) {
        for (auto [ramp, k] : {std::pair{r.sky, 1.0}, {r.hills, 0.55}, {r.ground, 0.3}, {r.stone, 0.6}, {r.tree, 0.3},
                               {r.glow, 0.9}, {r.star, 0.95}, {r.wood, 0.4}})
            if (ramp.contains(colour)) return k * (colour - ramp.first) / (ramp.count - 1.0);
        return 0.3;
    };
    const Canvas above = c;
    for (int y = waterline; y < bottom; ++y) {
        const int d = y - waterline;
        for (int x = 0; x < 320; ++x) {
            double wobble = std::sin(y * 0.9 + std::sin(x / 9.0) * 1.5) * (1 + d / 25.0);
            int sx = std::clamp(x + static_cast<int>(std::lround(wobble)), 0, 319), sy = waterline - 1 - d * 11 / 10;
            double t = sy >= 0 ? rampT(above.get(sx, sy)) : 0.0;
            t = t * 0.8 - d / 260.0;
            // long crests catching the sky, troughs in shade
            double ripple = std::sin(y * 1.7 + 5 * fbm(x / 30.0, y / 4.0, 2, 61));
            if (ripple > 0.9) t += 0.12 + d / 400.0;
            if (ripple < -0.93) t -= 0.08;
            // the sun's glitter path, in short dashes
            if (std::abs(x - sunX) < 6 + d / 8.0 && y % 2 == 0 && fbm(x / 3.0, y, 1, 62) > 0.55) t += 0.25;
            c.set(x, y, r.lake.shade(t, x, y));
        }
    }
    for (int x = 0; x < 320; ++x) c.set(x, waterline, r.lake.at(0.55));  // the bright edge of the water
}

// The shared logo in the title's colours: painted in full colour, then
// given its own run of palette entries.
void logo(Canvas& c, PaletteBuilder& pal, int x, int y, float scale) {
    paint::Image img;
    img.makeTransparent();
    paintLogo(img, static_cast<float>(x), static_cast<float>(y), scale);
    paint::Group g;
    g.classes[0] = paint::range(logoFirst, logoLast);
    g.dither = 6.0f;
    PaletteBuilder own = paint::reduce({&img}, g);
    for (int e = logoFirst; e <= logoLast; ++e) pal.set(e, own.colour(e));
    paste(c, paint::toCanvas(img, pal.palette(), g), 0, 0);
}

Canvas titleScenery(const TitleRamps& r, PaletteBuilder& pal) {
    Canvas c;
    sky(c, r);
    mountains(c, r);
    shore(c, r);
    tower(c, r);
    oldTree(c, r);
    lake(c, r, 200);
    logo(c, pal, 4, 1, 4.0f);
    return c;
}

// Planks 9 rows high, butted at staggered joints, grain along each plank,
// under a gilded moulding that throws a shadow on the top plank.
void woodPanel(Canvas& c, const TitleRamps& r, int x, int y, int w, int h) {
    fillRectWith(c, x, y, w, h, [&](int px, int py) {
        const int plank = (py - y) / 9, row = (py - y) % 9;
        const int joint = (px + static_cast<int>(hash2(plank, 0, 80) % 97)) % 97;
        double t = 0.34 + 0.06 * (noise01(plank, 1, 80) - 0.5) + 0.28 * (fbm(px / 24.0, py / 1.5, 3, 81) - 0.5);
        if (row == 0) t -= 0.22;                    // the gap between planks
        if (row == 1) t += 0.1;                     // the plank's lit upper edge
        if (joint == 0) t -= 0.22;
        if (joint == 1) t += 0.08;
        return r.wood.shade(t, px, py);
    });
    fillRect(c, x, y, w, 1, gold.at(0.95));
    fillRect(c, x, y + 1, w, 1, gold.at(0.55));
    fillRect(c, x, y + 2, w, 1, gold.at(0.2));
    for (int px = x; px < x + w; ++px) c.set(px, y + 3, r.wood.at(0.05));  // shadow under the moulding
}

// A groove cut round a group of controls: dark on the top and left, lit on
// the bottom and right edge, as a cut in wood lit from the upper left.
void groove(Canvas& c, const TitleRamps& r, int x, int y, int w, int h) {
    frameRect(c, x, y, w, h, r.wood.at(0.05));
    frameRect(c, x + 1, y + 1, w - 2, h - 2, r.wood.at(0.6));
    fillRect(c, x + 1, y + 1, w - 3, 1, r.wood.at(0.15));
    fillRect(c, x + 1, y + 1, 1, h - 3, r.wood.at(0.15));
}

// The five worlds as small paintings, each the motif of its board: the
// meadow's sun and tree, the sea's fish, the ringed planet, the autumn oak,
// the igloo under the northern lights. Drawn pixel by pixel, 12 x 14.
void worldIcon(Canvas& c, int type, int x, int y) {
    static const char* const icons[5][14] = {
        {"SSSSSSSSSSSS", "SsYSSSSSSSSS", "sYYYSSSSgSSS", "SYYySSSgGGgS", "SSySSSgGGGGg", "SSSSSSGGGGGg",
         "SSSSSSgGGGgd", "SSSSSSSdBddS", "SSSGGGSSBSSS", "SGGGGGGGBGGS", "GGGGGGGGbGGG", "gGgGGgGGgGgG",
         "gggdgggdgggg", "dgdddgdddgdd"},
        {"LLLLLLLLLLLL", "CLCCCLCCCLCC", "CCCCCCCCCCCC", "CCCCCCCCCCCC", "CCCCOOOCCCCC", "CCCOYOOOCCOC",
         "CCOKOOOOOOoC", "CCOOOOOOoCOC", "CCCoOooCCCCC", "CgCCCCCCCCgC", "cCgCcCCCcCgc", "cgcccccccgcc",
         "TgTTTtTTTgTT", "tTtTTTTtTTtT"},
        {"NNNNNNNNNNWN", "NWNNNNNNNNNN", "NNNNNNNNNNNN", "NNNNOOOONNNN", "NNNYOOOOoNNN", "NNYOOOOOooNN",
         "yYYYYYYYYYYy", "NNOOOOOOooNN", "NNNoOOOooNNN", "NNNNooooNNNN", "NNNNNNNNNNNN", "NNNWNNNNNNWN",
         "NNNNNNNNNNNN", "NWNNNNNNNNNN"},
        {"VVVVVVVVVVVV", "VVVVVOOVVVVV", "VVVOOYOOOVVV", "VVOYYOOOOoVV", "VOOYOOOOOooV", "VOOOOOOOoooV",
         "VVOOOOOooooV", "VVooOoooooVV", "VVVVoBBoVVVV", "VVVVVBbVVOVV", "VOVVVBbVVVVV", "VVVVBBbbVVVV",
         "RoRROBbRRoRR", "RRRRRRRRRRRR"},
        {"NNNNNNNNNNNN", "NNAANNNNNNNN", "NNNAAANNNNNN", "NNNNNAAAANNN", "NNNNNNNNAAAN", "NNNNNNNNNNNN",
         "NNNNWWWwNNNN", "NNNWWWWWwwNN", "NNWWWWWWWwwN", "NNWWKKWWWwwN", "NWWWKKWWWwwN", "wwwwKKwwwwww",
         "WWWWWWWWWWWW", "wwWwwwwWwwww"},
    };
    auto colour = [&](char k) -> std::uint8_t {
        switch (k) {
            case 'S': return tileRamp(5).at(0.65);
            case 's': return tileRamp(3).at(0.95);
            case 'L': return tileRamp(5).at(0.8);
            case 'C': return tileRamp(5).at(0.45);
            case 'c': return tileRamp(6).at(0.3);
            case 'Y': return tileRamp(3).at(0.75);
            case 'y': return tileRamp(3).at(0.5);
            case 'G': return tileRamp(4).at(0.55);
            case 'g': return tileRamp(4).at(0.35);
            case 'd': return tileRamp(4).at(0.15);
            case 'A': return tileRamp(4).at(0.7);
            case 'B': return gold.at(0.2);
            case 'b': return gold.at(0.08);
            case 'O': return tileRamp(2).at(0.5);
            case 'o': return tileRamp(2).at(0.3);
            case 'R': return tileRamp(1).at(0.3);
            case 'T': return gold.at(0.7);
            case 't': return gold.at(0.55);
            case 'N': return tileRamp(6).at(0.12);
            case 'V': return tileRamp(7).at(0.2);
            case 'W': return white;
            case 'w': return tileRamp(5).at(0.85);
            default: return shadow;
        }
    };
    const auto& icon = icons[static_cast<std::size_t>(type)];
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 12; ++col) c.set(x + col, y + row, colour(icon[row][col]));
    frameRect(c, x - 1, y - 1, 14, 16, gold.at(0.7));
}

// A button over a click area; the plate widens evenly where the label
// needs more room, so every label keeps a margin of a few pixels.
void titleButton(Canvas& c, const ButtonRect& area, std::string_view label) {
    TextStyle s = labelStyle();
    int x1 = area.x1, x2 = area.x2;
    int grow = std::max(0, textWidth(label, s) + 8 - (x2 - x1 + 1));
    x1 -= grow / 2;
    x2 += grow - grow / 2;
    bevelBox(c, x1, area.y1, x2 - x1 + 1, area.y2 - area.y1 + 1, plate, 1);
    drawLabelCentred(c, label, (x1 + x2 + 1) / 2, area.y1 + 3, s);
}

// A plate over a click area of the level picker, one row above it; a
// labelled one widens evenly so its label keeps a margin.
void pickerBox(Canvas& c, const ButtonRect& area, Ramp face, std::string_view label = {}) {
    int x1 = std::max(0, static_cast<int>(area.x1)), x2 = area.x2;
    const int grow = label.empty() ? 0 : std::max(0, textWidth(label, labelStyle()) + 6 - (x2 - x1 + 1));
    x1 -= grow / 2;
    x2 += grow - grow / 2;
    bevelBox(c, x1, area.y1 - 1, x2 - x1 + 1, area.y2 - area.y1 + 2, face, 1);
}

}  // namespace

void addTitleScreens(DataSet& set) {
    TitleRamps r;
    PaletteBuilder pal = titlePalette(r);
    Canvas scenery = titleScenery(r, pal);

    // Title screen: the control panel over the lower part.
    Canvas title = scenery;
    woodPanel(title, r, 0, 104, 320, 96);
    Canvas titleScenery = title;
    groove(title, r, 6, 106, 88, 44);
    groove(title, r, 196, 115, 112, 30);
    drawLabel(title, paintedText("title.worlds"), 12, 108, captionStyle());
    for (int t = 0; t < gameTypeCount; ++t) {
        const ButtonRect& f = content::gameTypes[t].titleField;
        worldIcon(title, t, f.x1 + 1, f.y1 + 1);
        fillRect(title, 16 * t + 15, 135, 8, 10, shadow);  // slot of the selection mark
        frameRect(title, 16 * t + 14, 134, 10, 12, gold.at(0.6));
    }
    numberPlate(title, 300, 120, 8, false);
    numberPlate(title, 300, 130, 8, false);
    fillRect(title, 300 - 51, 127, 54, 1, shadow);
    drawLabelRight(title, paintedText("title.score"), 245, 120, captionStyle());
    drawLabelRight(title, paintedText("title.best"), 245, 130, captionStyle());
    titleButton(title, levelPickerButton, paintedText("title.levelPicker"));
    titleButton(title, startButton, paintedText("title.start"));
    titleButton(title, highscoresButton, paintedText("title.highscores"));
    titleButton(title, sceneButton, paintedText("title.scene"));
    titleButton(title, quitButton, paintedText("title.quit"));
    numberPlate(title, 41, 185, 3, false);
    drawLabel(title, "KRAVENTIX", 110, 188, {.colour = gold.at(0.6), .shadow = shadow});
    set.addPicture("ZAV0A.QPC", title.toPage(), pal);
    set.setScenery("ZAV0A.QPC", titleScenery.toPage());

    // Level picker: a panel at the left; the lake stays open.
    Canvas picker = scenery;
    woodPanel(picker, r, 0, 44, 50, 96);
    frameRect(picker, 0, 44, 50, 96, gold.at(0.8));
    fillRect(picker, 50, 45, 1, 96, r.wood.at(0.0));  // the panel's edge in shadow
    Canvas pickerScenery = picker;
    drawLabelCentred(picker, paintedText("picker.level"), 25, 50, captionStyle());
    pickerBox(picker, pickerCancel, plate, paintedText("picker.cancel"));
    drawLabelCentred(picker, paintedText("picker.cancel"), (pickerCancel.x1 + pickerCancel.x2 + 1) / 2, pickerCancel.y1 + 1, labelStyle());
    pickerBox(picker, pickerAccept, plate, paintedText("picker.accept"));
    drawLabelCentred(picker, paintedText("picker.accept"), (pickerAccept.x1 + pickerAccept.x2 + 1) / 2, pickerAccept.y1 + 1, labelStyle());
    pickerBox(picker, pickerFewer, gold);
    const double fewerX = (std::max<int>(0, pickerFewer.x1) + pickerFewer.x2) / 2.0 + 0.5, moreX = (pickerMore.x1 + pickerMore.x2) / 2.0 + 0.5;
    const double arrowY = (pickerFewer.y1 + pickerFewer.y2) / 2.0;
    fillPolygon(picker, {{fewerX - 4, arrowY - 4}, {fewerX + 4, arrowY - 4}, {fewerX, arrowY + 3}}, shadow);
    pickerBox(picker, pickerMore, gold);
    fillPolygon(picker, {{moreX - 4, arrowY + 3}, {moreX + 4, arrowY + 3}, {moreX, arrowY - 4}}, shadow);
    numberPlate(picker, 32, 115, 3, false);
    // The remark after the first bonus round is written straight onto the
    // dark water, which needs no plate of its own to carry white letters.
    drawLabel(picker, paintedText("picker.heading"), 120, 186, {.colour = gold.at(0.9), .shadow = shadow});
    set.addRawPicture("ZAV0C.PIC", picker.toPage(), "ZAV0A.QPC");
    set.setScenery("ZAV0C.PIC", pickerScenery.toPage());

    // Scene viewer: the lake at dusk, seen as a film: the actors wait in the
    // frames of a strip that unwinds from a projector's reel at the lower
    // right (the scene takes images from page 2 only, so they stay in the
    // picture).
    Canvas viewer = scenery;
    const int fy = 182;  // top of the actors' frames, 14 rows high
    // The film base: dark amber celluloid with a sheen along its upper edge,
    // and square sprocket holes along both edges through which the lake shows.
    fillRectWith(viewer, 0, 178, 276, 22, [&](int x, int y) {
        return r.wood.shade(0.1 + 0.22 * (y == 178) + 0.07 * (y == 179) - 0.06 * (y == 199) + 0.05 * (fbm(x / 7.0, y / 2.0, 2, 87) - 0.5), x, y);
    });
    for (int x = 2; x < 272; x += 6) {
        for (int y : {179, 197}) {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 3; ++dx) viewer.set(x + dx, y + dy, scenery.get(x + dx, y + dy));
            fillRect(viewer, x, y + 2, 3, 1, r.wood.at(0.3));  // the lit lower lip of the hole
        }
    }
    // Four frames, each a little picture: the tower at dusk, then the night
    // sky with its bat and stars, the sunset cloud, and the lake with the
    // boat and a jumping fish. The actors' frames are colour 0 behind them:
    // the scene leaves out only colour 0, so any other backing would travel
    // with the actor as a box. What is painted around the actors (a moon,
    // faint stars, ripples) lies outside the pieces the scene takes.
    struct Frame {
        int x0, w;
    };
    const Frame frames[] = {{4, 40}, {48, 52}, {104, 56}, {164, 60}};
    for (const Frame& f : frames) {
        fillRect(viewer, f.x0, fy, f.w, 14, 0);
        fillRect(viewer, f.x0 - 1, fy - 1, f.w + 2, 1, r.wood.at(0.4));
        fillRect(viewer, f.x0 - 1, fy + 14, f.w + 2, 1, r.wood.at(0.25));
        for (int x : {f.x0 - 1, f.x0 + f.w}) fillRect(viewer, x, fy, 1, 14, r.wood.at(x < f.x0 ? 0.4 : 0.25));
    }
    // The opening frame: the tower of Zavik on its shore under the dusk.
    {
        const Frame& f = frames[0];
        fillRectWith(viewer, f.x0, fy, f.w, 10, [&](int x, int y) { return r.sky.shade(0.3 + 0.55 * (y - fy) / 10.0, x, y); });
        for (int x = f.x0; x < f.x0 + f.w; ++x) {
            const int ridge = fy + 6 + static_cast<int>(2 * std::abs(std::sin(x / 4.0)) + 1.5 * std::sin(x / 9.0));
            for (int y = ridge; y < fy + 10; ++y) viewer.set(x, y, r.hills.shade(x % 8 < 4 ? 0.5 : 0.3, x, y));
        }
        fillRectWith(viewer, f.x0, fy + 10, f.w, 4, [&](int x, int y) { return r.lake.shade(0.35 - 0.08 * (y - fy - 10), x, y); });
        const int tx = f.x0 + 12;
        fillRectWith(viewer, tx, fy + 4, 4, 6, [&](int x, int y) { return r.stone.shade(x == tx ? 0.95 : 0.7, x, y); });
        fillPolygon(viewer, {{tx - 1.0, fy + 4.5}, {tx + 2.0, fy + 0.0}, {tx + 5.0, fy + 4.5}}, r.sky.at(0.3));
        viewer.set(tx + 1, fy + 6, r.glow.at(1.0));
        fillRect(viewer, tx, fy + 10, 4, 2, r.lake.at(0.6));  // its mirror
        fillRect(viewer, f.x0, fy + 10, f.w, 1, r.lake.at(0.7));
    }
    const int batX = frames[1].x0 + 3, starOnX = frames[1].x0 + 19, starOffX = frames[1].x0 + 29;
    const int cloudX = frames[2].x0 + 2, boatX = frames[3].x0 + 2, fishX = frames[3].x0 + 40;
    // Around the night's actors: a crescent moon and a few faint stars.
    {
        const double mx = frames[1].x0 + 44.5, my = fy + 8.5;
        fillEllipse(viewer, mx, my, 3.5, rowsFor(3.5), r.star.at(0.9));
        fillEllipse(viewer, mx + 1.6, my - 0.8, 3.0, rowsFor(3.0), 0);
        for (auto [sx, sy] : {std::pair{frames[1].x0 + 8, fy + 11}, {frames[1].x0 + 24, fy + 9}, {frames[1].x0 + 33, fy + 12}, {frames[1].x0 + 49, fy + 2}})
            viewer.set(sx, sy, r.star.at(0.45));
    }
    // Beside the cloud, the first star of the evening.
    viewer.set(frames[2].x0 + 50, fy + 4, r.star.at(0.8));
    viewer.set(frames[2].x0 + 47, fy + 10, r.star.at(0.4));
    // Under the fish, the rings it leaves on the water.
    for (int x = fishX - 3; x < frames[3].x0 + frames[3].w; ++x)
        for (int y = fy + 10; y < fy + 14; ++y)
            if ((x + 2 * y) % 5 < 2) viewer.set(x, y, r.lake.shade(0.25 + 0.1 * (y - fy - 10), x, y));
    fillRect(viewer, fishX + 2, fy + 10, 10, 1, r.lake.at(0.75));
    // The reel the strip comes off, round as seen on a 4:3 screen: wound film
    // between two pressed-steel flanges with three holes, lit from the left.
    const double rx = 27, ry = rx / 1.2, rcx = 291, rcy = 199 - ry;
    fillEllipseWith(viewer, rcx, rcy, rx, ry, [&](int x, int y) {
        const double dx = (x - rcx) / rx, dy = (y - rcy) / ry, d = std::hypot(dx, dy);
        const double lit = 0.55 - 0.35 * dx - 0.25 * dy;
        if (d > 0.92) return r.stone.shade(lit + 0.2, x, y);                        // the rolled rim
        if (d < 0.2) return r.stone.shade(lit + 0.1 - 0.3 * (d > 0.14), x, y);      // the hub
        if (d < 0.62) return r.wood.shade(0.12 + 0.1 * lit + 0.05 * std::sin(d * 90), x, y);  // wound film
        return r.stone.shade(lit - 0.1, x, y);
    });
    for (int k = 0; k < 3; ++k) {
        const double a = -1.57 + k * 2.094, hx = rcx + std::cos(a) * rx * 0.41, hy = rcy + std::sin(a) * ry * 0.41;
        fillEllipseWith(viewer, hx, hy, 6, 5, [&](int x, int y) { return r.wood.shade(0.04 + 0.05 * ((x - hx) / 6 > 0.3), x, y); });
    }
    fillCircle(viewer, rcx, rcy, 1.2, shadow);
    // The bat: wings spread, scalloped trailing edges, ears up.
    const char* const bat[] = {
        "....#.#....",
        "#...###...#",
        "##.#####.##",
        "###########",
        ".##.###.##.",
        ".#...#...#.",
    };
    // A dark violet body with the dusk on the upper edges of the wings, so
    // the bat reads in its black frame and as a silhouette against the sky.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x) {
            if (bat[y][x] != '#') continue;
            const bool upperEdge = y == 0 || bat[y - 1][x] != '#';
            viewer.set(batX + x, fy + 1 + y, upperEdge ? r.hills.at(0.62) : r.hills.at(y < 2 && x > 3 && x < 7 ? 0.3 : 0.16));
        }
    // A goldfish jumping along, lit from the left.
    fillEllipseWith(viewer, fishX + 7, fy + 4, 6, 3, [&](int x, int y) { return r.glow.shade(0.95 - (y - fy) / 9.0 - (x - fishX) / 30.0, x, y); });
    fillPolygon(viewer, {{fishX + 12.0, fy + 4.5}, {fishX + 16.0, fy + 1.0}, {fishX + 16.0, fy + 8.0}}, r.glow.at(0.2));
    viewer.set(fishX + 3, fy + 3, shadow);
    viewer.set(fishX + 8, fy + 1, r.glow.at(0.3));
    // A cloud lit from below by the sunset: pale rim at its foot, dusk above.
    for (int k = 0; k < 5; ++k) {
        const double bx = cloudX + 6 + k * 7, by = fy + 8 - (k % 2) * 2;
        fillEllipseWith(viewer, bx, by, 7, 4.5, [&](int x, int y) { return r.sky.shade(0.3 + 0.5 * (y - fy) / 12.0 + 0.1 * (x - cloudX) / 40.0, x, y); });
    }
    fillRectWith(viewer, cloudX + 2, fy + 11, 36, 1, [&](int x, int y) { return r.sky.shade(0.95, x, y); });
    // Stars, one lit and one out.
    fillRect(viewer, starOnX + 1, fy + 1, 3, 3, r.star.at(1.0));
    viewer.set(starOnX + 2, fy, r.star.at(0.7));
    viewer.set(starOnX + 2, fy + 4, r.star.at(0.7));
    viewer.set(starOnX, fy + 2, r.star.at(0.7));
    viewer.set(starOnX + 4, fy + 2, r.star.at(0.7));
    viewer.set(starOffX + 2, fy + 2, r.star.at(0.3));
    // The fisherman's boat: a shaded hull, a sail lit from the left, the
    // fisherman with his lantern.
    fillPolygonWith(viewer, std::vector<Point>{{boatX + 0.0, fy + 9.0}, {boatX + 30.0, fy + 9.0}, {boatX + 25.0, fy + 13.5}, {boatX + 4.0, fy + 13.5}},
                    [&](int x, int y) { return r.wood.shade(0.55 - (y - fy - 9) / 8.0 - (x - boatX) / 70.0, x, y); });
    fillRect(viewer, boatX + 1, fy + 9, 29, 1, r.wood.at(0.85));
    fillPolygonWith(viewer, std::vector<Point>{{boatX + 14.0, fy + 0.0}, {boatX + 14.0, fy + 8.0}, {boatX + 24.0, fy + 8.0}},
                    [&](int x, int y) { return r.star.shade(1.0 - (x - boatX - 14) / 14.0, x, y); });
    fillRect(viewer, boatX + 13, fy, 1, 9, r.wood.at(0.1));
    fillRect(viewer, boatX + 6, fy + 4, 3, 5, r.tree.at(0.05));  // the fisherman
    fillRect(viewer, boatX + 6, fy + 2, 3, 2, r.tree.at(0.15));
    viewer.set(boatX + 4, fy + 5, r.glow.at(1.0));               // his lantern
    viewer.set(boatX + 4, fy + 6, r.glow.at(0.6));
    set.addPicture("ZAV10A.QPC", viewer.toPage(), pal.palette(), pal.planned(), "ZAV0A.QPC");

    auto still = [&](int sx, int w, int h, int x, int y, bool on) {
        return stillObject({.srcPage = 2, .srcX = sx, .srcY = fy, .width = w, .height = h, .x = x, .y = y, .on = on});
    };
    std::vector<SceneObject> o;
    Ramp skyKey = r.sky, lakeKey = r.lake;
    o.push_back(moverObject({.srcPage = 2, .srcX = cloudX, .srcY = fy, .width = 40, .height = 14, .x = 10, .y = 20,
                             .forward = true, .limit = 280, .keyLow = skyKey.first, .keyHigh = skyKey.last(),
                             .restart = true, .restartAt = 0}));
    o.push_back(moverObject({.srcPage = 2, .srcX = cloudX, .srcY = fy, .width = 40, .height = 14, .x = 200, .y = 55,
                             .forward = false, .limit = 0, .keyLow = skyKey.first, .keyHigh = skyKey.last(),
                             .restart = true, .restartAt = 280}));
    o.push_back(moverObject({.srcPage = 2, .srcX = batX, .srcY = fy, .width = 11, .height = 8, .x = 300, .y = 40,
                             .forward = false, .limit = 0, .keyLow = skyKey.first, .keyHigh = skyKey.last(),
                             .restart = true, .restartAt = 309}));
    o.push_back(moverObject({.srcPage = 2, .srcX = batX, .srcY = fy, .width = 11, .height = 8, .x = 60, .y = 34,
                             .forward = true, .limit = 309, .keyLow = skyKey.first, .keyHigh = skyKey.last(),
                             .restart = true, .restartAt = 0}));
    o.push_back(moverObject({.srcPage = 2, .srcX = fishX, .srcY = fy, .width = 16, .height = 9, .x = 20, .y = 150,
                             .forward = true, .limit = 304, .keyLow = lakeKey.first, .keyHigh = lakeKey.last(),
                             .restart = true, .restartAt = 0}));
    o.push_back(moverObject({.srcPage = 2, .srcX = fishX, .srcY = fy, .width = 16, .height = 9, .x = 160, .y = 165,
                             .forward = true, .limit = 304, .keyLow = lakeKey.first, .keyHigh = lakeKey.last(),
                             .restart = true, .restartAt = 0}));
    o.push_back(moverObject({.srcPage = 2, .srcX = boatX, .srcY = fy, .width = 30, .height = 14, .x = 0, .y = 112,
                             .forward = true, .limit = 290, .keyLow = lakeKey.first, .keyHigh = lakeKey.last(),
                             .restart = true, .restartAt = 0}));
    // Twinkling stars: timed pairs, each pointing at its partner.
    const int starsAt[3][2] = {{40, 8}, {200, 14}, {300, 30}};
    for (int k = 0; k < 3; ++k) {
        int n = static_cast<int>(o.size()) + 1;
        SceneObject a = still(starOnX, 5, 5, starsAt[k][0], starsAt[k][1], true);
        SceneObject b = still(starOffX, 5, 5, starsAt[k][0], starsAt[k][1], false);
        a.stateFlags |= state_flag::timed;
        b.stateFlags |= state_flag::timed;
        a.motion.setSuccessor(static_cast<std::int16_t>(n + 1));
        b.motion.setSuccessor(static_cast<std::int16_t>(n));
        o.push_back(a);
        o.push_back(b);
    }
    SceneEntry s;
    s.name = "ZAV10.ROM";
    s.objects = o;
    s.background = "ZAV10A.QPC";
    s.pages = {{2, "ZAV10A.QPC"}};
    set.addScene(std::move(s));
}

}  // namespace zavik::data
