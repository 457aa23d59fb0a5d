// Level end (ZAV51/ZAV52, one palette, shared with the story pictures) and
// the highscore screen (ZAV95).
#include <cmath>

#include "art_common.h"
#include "gfx/palette_plan.h"
#include "headline.h"
#include "content/content.h"
#include "level_end_palette.h"
#include "screens.h"
#include "texts.h"

namespace zavik::data {

using namespace ui;

PaletteBuilder levelEndPalette(StoryRamps& r) {
    PaletteBuilder p = basePalette({25, 14, 40}, {150, 110, 190});
    r.sky = p.ramp(32, 16, {{25, 55, 130}, {200, 225, 250}});
    r.night = p.ramp(48, 16, {{8, 5, 25}, {110, 70, 150}});
    r.green = p.ramp(64, 16, {{10, 40, 10}, {170, 220, 90}});
    r.wood = p.ramp(80, 16, {{35, 18, 8}, {215, 165, 100}});
    r.skin = p.ramp(96, 16, {{80, 40, 25}, {255, 215, 180}});
    r.red = p.ramp(112, 16, {{60, 0, 10}, {255, 110, 90}});
    r.stone = p.ramp(128, 16, {{25, 28, 40}, {210, 215, 230}});
    r.sand = p.ramp(144, 16, {{90, 60, 20}, {255, 230, 150}});
    r.water = p.ramp(160, 16, {{0, 30, 45}, {120, 230, 230}});
    r.fire = p.ramp(176, 16, {{120, 20, 0}, {255, 150, 20}, {255, 250, 200}});
    return p;
}

namespace {

// The winner's cup on the stage, lit from the upper left by the brightest
// burst: a bowl with a rolled lip, two handles, a knotted stem and a stepped
// foot, a mirror of it in the polished boards and its shadow to the right.
void trophy(Canvas& c, const StoryRamps& r, int cx) {
    const int stage = 150;
    auto metal = [&](double u, double extra, int x, int y) {  // u: -1 left rim .. 1 right rim
        double light = 0.85 - 0.55 * (u + 1) / 2 + extra;
        if (std::abs(u + 0.45) < 0.12) light = 1.0;  // the highlight down the bowl
        return gold.shade(std::clamp(light, 0.0, 1.0), x, y);
    };
    // Shadow on the boards, thrown right.
    fillEllipseWith(c, cx + 14, stage + 2, 26, 3, [&](int x, int y) { return r.wood.shade(0.15, x, y); });
    // Foot: two steps and a plinth plate.
    fillRectWith(c, cx - 19, stage - 7, 39, 7, [&](int x, int y) { return r.wood.shade(0.75 - 0.5 * (x - cx + 19) / 39.0 - (y == stage - 7 ? -0.2 : 0.0), x, y); });
    fillRect(c, cx - 19, stage - 1, 39, 1, r.wood.at(0.1));
    fillRectWith(c, cx - 13, stage - 12, 27, 5, [&](int x, int y) { return metal((x - cx) / 13.5, y == stage - 12 ? 0.15 : 0.0, x, y); });
    // Stem with a knot.
    for (int y = stage - 30; y < stage - 12; ++y) {
        double half = 2.5 + 3.5 * std::pow((y - (stage - 30)) / 18.0, 3);
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) c.set(x, y, metal((x - cx) / half, 0.0, x, y));
    }
    fillEllipseWith(c, cx, stage - 25, 5, 2.5, [&](int x, int y) { return metal((x - cx) / 5.0, 0.1, x, y); });
    // Handles: rings on both sides, lit on their upper left.
    for (int side : {-1, 1}) {
        for (double a = 0; a < 6.283; a += 0.04) {
            const double hx = cx + side * 25 + 7 * std::cos(a), hy = 86 + 10 * std::sin(a);
            for (double t = -1.2; t <= 1.2; t += 0.6) {
                const int px = static_cast<int>(std::lround(hx + t * std::cos(a))), py = static_cast<int>(std::lround(hy + t * std::sin(a)));
                c.set(px, py, gold.shade(std::clamp(0.55 - 0.35 * std::cos(a + 0.8) - 0.15 * t, 0.0, 1.0), px, py));
            }
        }
    }
    // Bowl: wide at the lip, round below, narrowing into the stem.
    for (int y = 72; y < stage - 29; ++y) {
        const double v = (y - 72) / double(stage - 29 - 72);
        const double half = 23 * std::sqrt(std::max(0.0, 1 - v * v)) + 2.5 * v;
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) c.set(x, y, metal((x - cx) / half, -0.15 * v, x, y));
    }
    // The rolled lip, seen a little from above, with the dark inside.
    fillEllipseWith(c, cx, 72, 24, 4, [&](int x, int y) { return metal((x - cx) / 24.0, 0.2, x, y); });
    fillEllipseWith(c, cx, 72, 21, 2.5, [&](int x, int y) { return gold.shade(0.1 + 0.15 * (x - cx + 21) / 42.0, x, y); });
    drawLabelCentred(c, "1", cx, 84, {.colour = gold.at(0.15), .scale = 2});
    // Sparkles on the lit rim.
    for (auto [sx, sy] : {std::pair{cx - 16, 70}, {cx - 22, 92}}) {
        for (int d = -3; d <= 3; ++d) {
            c.set(sx + d, sy, d == 0 ? white : gold.at(1.0));
            c.set(sx, sy + d, d == 0 ? white : gold.at(1.0));
        }
    }
}

}  // namespace

void addLevelEnd(DataSet& set) {
    StoryRamps r;
    PaletteBuilder pal = levelEndPalette(r);
    Canvas c;
    // A night sky of fireworks over the roofs of the town, a stage in front.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) { return r.night.shade(0.08 + y / 230.0 + 0.06 * (fbm(x / 60.0, y / 25.0, 2, 101) - 0.5), x, y); });
    struct Burst {
        double x, y, rad;
        Ramp ramp;
        int sparks;
    };
    const Burst bursts[] = {{58, 62, 34, r.fire, 30}, {168, 66, 22, r.red, 22}, {278, 50, 36, r.water, 32}, {198, 100, 14, r.sand, 16}};
    for (const Burst& b : bursts) {
        // The rocket's trail rising from below the roofs, a little wavy.
        for (double y = 140; y > b.y + 6; y -= 1.0) {
            const double t = (140 - y) / (140 - b.y);
            const int x = static_cast<int>(std::lround(b.x - 6 * (1 - t) + std::sin(y / 7.0) * 0.8));
            if (static_cast<int>(y) % 3 != 0) c.set(x, static_cast<int>(y), b.ramp.shade(0.15 + 0.45 * t, x, static_cast<int>(y)));
        }
        // Sparks fly out, each a slightly different length, and droop as they
        // fall: dim near the centre, brightening to a hot head.
        for (int k = 0; k < b.sparks; ++k) {
            const double a = (k + 0.5 * noise01(k, 0, 102)) * 3.14159265 * 2 / b.sparks;
            const double len = b.rad * (0.75 + 0.3 * noise01(k, 1, 102));
            int lastX = 0, lastY = 0;
            for (double d = len * 0.3; d < len; d += 0.7) {
                const int x = static_cast<int>(std::lround(b.x + d * std::cos(a)));
                // Round as shown at 4:3, before the droop pulls the sparks down.
                const int y = static_cast<int>(std::lround(b.y + rowsFor(d * std::sin(a)) + d * d / 150));
                if (((x + y) & 1) == 0 || d > len * 0.7) c.set(x, y, b.ramp.shade(0.25 + 0.65 * (d / len), x, y));
                lastX = x, lastY = y;
            }
            c.set(lastX, lastY, white);
            c.set(lastX, lastY + 2, b.ramp.at(0.6));  // a falling ember below the head
        }
        fillCircle(c, b.x, b.y, 1.5, b.ramp.at(1.0));
    }
    // The town behind the stage: a far row of roofs in silhouette, then
    // half-timbered houses with tiled gables, chimneys and lit windows, and
    // the church with its spire and clock; the bursts light them from the
    // front left.
    for (int x = 0; x < 320; ++x) {
        const double top = 118 + 6 * std::abs(std::fmod(x / 9.0 + 100 * noise01(x / 27, 0, 106), 2.0) - 1.0) + 4 * noise01(x / 27, 1, 106);
        for (int y = static_cast<int>(top); y < 150; ++y) c.set(x, y, r.night.shade(0.12, x, y));
    }
    struct House {
        int x0, w, wallTop, roofH;
        bool chimney;
    };
    // Two rows: the far houses first, smaller and dimmer, then the near ones
    // standing in front of them. Each shows one side wall, turned away from
    // the middle of the square, in shadow.
    const House farHouses[] = {{22, 30, 128, 12, false}, {124, 32, 127, 13, true}, {186, 28, 131, 11, true}, {244, 32, 129, 13, true}};
    const House nearHouses[] = {{-6, 32, 124, 14, true}, {50, 34, 121, 16, true}, {154, 32, 123, 15, false},
                                {210, 34, 126, 14, false}, {276, 44, 121, 16, true}};
    auto lightAt = [](int x) { return 0.12 * (1 - x / 320.0); };  // the bursts stand mostly left
    double dim = 0;  // the far row lies further from the bursts
    auto window = [&](int wx, int wy, bool lit) {
        fillRect(c, wx - 1, wy - 1, 6, 7, r.wood.at(0.05));
        fillRectWith(c, wx, wy, 4, 5, [&](int x, int y) {
            return lit ? r.fire.shade(0.75 - 0.1 * (y - wy) + 0.1 * (x < wx + 2) - dim, x, y) : r.night.shade(0.1, x, y);
        });
        fillRect(c, wx + 2, wy, 1, 5, r.wood.at(0.08));
        fillRect(c, wx, wy + 2, 4, 1, r.wood.at(0.08));
        fillRect(c, wx - 1, wy + 5, 6, 1, r.stone.at(0.35));  // the sill
    };
    auto house = [&](const House& h) {
        const int x1 = h.x0 + h.w, cx = h.x0 + h.w / 2;
        // The side wall: a slanted plane running back from one corner, its
        // eave and ridge rising as they recede; the roof's slope above it.
        const bool sideRight = cx < 160;
        const int side = 7, apexY = h.wallTop - h.roofH;
        const int edge = sideRight ? x1 : h.x0;
        const int dir = sideRight ? 1 : -1;
        const double rise = 0.45;
        for (int k = 0; k < side; ++k) {
            const int x = edge + dir * k;
            const int top = static_cast<int>(std::lround(h.wallTop - rise * k));
            for (int y = top; y < 150; ++y) {
                const bool beam = k == side - 1 || y == top;
                c.set(x, y, beam ? r.wood.at(0.03) : r.sand.shade(0.0 + 0.03 * (sideRight ? 0 : 1) - 0.2 * dim + 0.04 * (fbm(x / 3.0, y / 3.0, 2, 109) - 0.5), x, y));
            }
        }
        {
            const double ax = cx, ay = apexY, ex = edge + dir * 2.0, ey = h.wallTop;
            const double bx = dir * (side - 1.0), by = -rise * (side - 1);
            fillPolygonWith(c, std::vector<Point>{{ax, ay}, {ax + bx, ay + by}, {ex + bx, ey + by}, {ex, ey}}, [&](int x, int y) {
                const bool course = (y - h.wallTop) % 3 == 0;
                return r.red.shade((sideRight ? 0.12 : 0.2) - dim - (course ? 0.06 : 0.0), x, y);
            });
        }
        // The front: plaster between dark beams, corner posts, a floor beam, braces.
        fillRectWith(c, h.x0, h.wallTop, h.w, 150 - h.wallTop, [&](int x, int y) {
            return r.sand.shade(0.16 + lightAt(x) - dim + 0.05 * (fbm(x / 3.0, y / 3.0, 2, 107) - 0.5), x, y);
        });
        for (int x : {h.x0, h.x0 + 1, x1 - 2, x1 - 1}) fillRect(c, x, h.wallTop, 1, 150 - h.wallTop, r.wood.at(0.06));
        const int floorY = h.wallTop + (150 - h.wallTop) / 2;
        fillRect(c, h.x0, floorY, h.w, 2, r.wood.at(0.07));
        fillRect(c, h.x0, h.wallTop, h.w, 1, r.wood.at(0.05));
        line(c, h.x0 + 2, floorY - 1, h.x0 + 7, h.wallTop + 1, r.wood.at(0.07));
        line(c, x1 - 3, floorY - 1, x1 - 8, h.wallTop + 1, r.wood.at(0.07));
        for (int wx = h.x0 + 8; wx + 6 < x1 - 4; wx += 9) {
            window(wx, h.wallTop + 4, noise01(wx, h.wallTop, 103) > 0.35);
            if (floorY + 4 + 6 < 150) window(wx, floorY + 4, noise01(wx, floorY, 104) > 0.45);
        }
        // The gable: tiled, its left slope in the light, its right in shade.
        for (int y = apexY; y < h.wallTop; ++y) {
            const double half = (y - apexY) * (h.w / 2.0 + 2) / h.roofH;
            for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
                const bool course = (y - h.wallTop) % 3 == 0;
                const double t = (x < cx ? 0.32 : 0.16) + lightAt(x) - dim - (course ? 0.1 : 0.0) + 0.04 * ((x + y / 3 * 2) % 4 == 0);
                c.set(x, y, r.red.shade(t, x, y));
            }
        }
        line(c, cx, apexY, h.x0 - 2, h.wallTop, r.red.at(0.5 - dim));  // the lit barge board
        // The eave's shadow on the front wall.
        fillRectWith(c, h.x0 + 2, h.wallTop + 1, h.w - 4, 1, [&](int x, int y) { return r.sand.shade(0.02, x, y); });
        if (h.chimney) {
            const int chx = cx + dir * h.w / 5 + dir * 3, chTop = apexY + 2;
            fillRectWith(c, chx, chTop - 5, 4, 8, [&](int x, int y) { return r.stone.shade((x == chx ? 0.4 : 0.22) - dim, x, y); });
            fillRect(c, chx - 1, chTop - 6, 6, 1, r.stone.at(0.45 - dim));
        }
    };
    dim = 0.07;
    for (const House& h : farHouses) house(h);
    dim = 0;
    // The church between the houses: a stone tower, its clock, the spire.
    {
        const int tx = 92, tw = 28, top = 96;
        fillRectWith(c, tx, top, tw, 150 - top, [&](int x, int y) {
            const bool joint = (y - top) % 4 == 0 || ((x - tx + ((y - top) / 4 % 2) * 3) % 6 == 0);
            return r.stone.shade(0.28 - 0.14 * (x - tx) / tw + lightAt(x) - (joint ? 0.08 : 0.0), x, y);
        });
        fillPolygonWith(c, std::vector<Point>{{tx - 2.0, top + 0.0}, {tx + tw / 2.0, 46}, {tx + tw + 2.0, top + 0.0}},
                        [&](int x, int y) { return r.stone.shade(x < tx + tw / 2 ? 0.3 : 0.14, x, y); });
        line(c, tx + tw / 2, 40, tx + tw / 2, 46, gold.at(0.7));
        line(c, tx + tw / 2 - 2, 42, tx + tw / 2 + 2, 42, gold.at(0.7));
        const double ccx = tx + tw / 2.0 - 0.5, ccy = top + 10;
        fillEllipseWith(c, ccx, ccy, 6, 5, [&](int x, int y) { return gold.shade(0.8 - 0.1 * (x - ccx) - 0.05 * (y - ccy), x, y); });
        fillEllipse(c, ccx, ccy, 4.6, 3.8, r.sand.at(0.85));
        line(c, static_cast<int>(ccx), static_cast<int>(ccy), static_cast<int>(ccx), static_cast<int>(ccy) - 3, shadow);
        line(c, static_cast<int>(ccx), static_cast<int>(ccy), static_cast<int>(ccx) + 2, static_cast<int>(ccy), shadow);
        fillRectWith(c, tx + tw / 2 - 3, top + 22, 6, 12, [&](int x, int y) { return r.fire.shade(0.7 - 0.04 * (y - top - 22), x, y); });
        fillEllipseWith(c, tx + tw / 2.0 - 0.5, top + 22, 3, 2.5, [&](int x, int y) { return r.fire.shade(0.75, x, y); });
        fillRectWith(c, tx + tw / 2 - 4, 138, 8, 12, [&](int x, int y) { return r.wood.shade(0.2 + 0.1 * (x < tx + tw / 2), x, y); });
    }
    for (const House& h : nearHouses) house(h);
    // The stage: boards running towards the viewer, polished, lit from the
    // left by the bursts; a bright front edge.
    fillRectWith(c, 0, 150, 320, 50, [&](int x, int y) {
        const double depth = (y - 150) / 50.0;
        const double u = 160 + (x - 160) / (0.6 + depth);
        const bool joint = std::fmod(u + 1000, 18.0) < 1.2;
        const double grain = 0.08 * (fbm(u / 4.0, y / 20.0, 2, 105) - 0.5);
        return r.wood.shade(0.5 - 0.35 * depth - 0.15 * x / 320.0 + grain - (joint ? 0.22 : 0.0), x, y);
    });
    fillRect(c, 0, 150, 320, 2, gold.at(0.9));
    trophy(c, r, 240);
    headlineCentred(c, paintedText("levelEnd.heading"), 160, 7, {.scale = 4, .tracking = 1, .shadowOffset = 3}, gold, r.red.at(0.05), shadow);
    Canvas scenery = c;

    // Score board: three lines, numbers right-aligned at 154.
    auto line = [&](Canvas& k, std::string_view label, int y) {
        numberPlate(k, 155, y, 8, false);
        drawLabelRight(k, label, 101, y, captionStyle());
    };
    // A signboard of oak planks in a gilt frame, nailed at the corners,
    // standing on two stubby feet on the stage with its shadow to the right,
    // so the boards show under it before the screen ends.
    const int signTop = 156, signH = 38;
    for (int fx : {56, 144}) {
        fillRect(c, fx + 2, 198, 11, 1, r.wood.at(0.0));  // the foot's shadow on the boards
        fillRectWith(c, fx, 196, 8, 2, [&](int x, int y) { return gold.shade((x == fx ? 0.8 : 0.5) - 0.25 * (y - 196) - 0.03 * (x - fx), x, y); });
    }
    fillRect(c, 164, signTop + 2, 3, signH, r.wood.at(0.12));
    fillRectWith(c, 44, signTop, 118, signH, [&](int x, int y) {
        const int plank = (y - signTop) / 9;
        const double grain = 0.1 * (fbm(x / 18.0 + plank * 7, y / 1.3, 3, 108) - 0.5);
        return r.wood.shade(0.3 - 0.12 * (x - 44) / 118.0 + grain - ((y - signTop) % 9 == 0 ? 0.12 : 0.0), x, y);
    });
    bevelFrame(c, 44, signTop, 118, signH, 2, gold);
    for (auto [nx, ny] : {std::pair{47, signTop + 2}, {158, signTop + 2}, {47, signTop + signH - 3}, {158, signTop + signH - 3}}) {
        c.set(nx, ny, gold.at(1.0));
        c.set(nx + 1, ny + 1, gold.at(0.2));
    }
    Canvas without = c;
    line(c, paintedText("levelEnd.score"), 163);
    line(c, paintedText("levelEnd.bonus"), 173);
    line(c, paintedText("levelEnd.best"), 183);
    line(without, paintedText("levelEnd.score"), 163);
    line(without, paintedText("levelEnd.best"), 183);
    set.addPicture("ZAV51.QPC", c.toPage(), pal);
    set.setScenery("ZAV51.QPC", scenery.toPage());
    set.addPicture("ZAV52.QPC", without.toPage(), pal.palette(), pal.planned(), "ZAV51.QPC");
    set.setScenery("ZAV52.QPC", scenery.toPage());
}

void addHighscoreScreen(DataSet& set) {
    PaletteBuilder pal = basePalette({10, 14, 40}, {90, 110, 190});
    // The places 2..9 are written in entries 14 down to 7: here one run from
    // pale gold to cool silver, all light on the table's dark ground.
    for (int e = palette_plan::tableRowFirst; e <= palette_plan::tableRowLast; ++e) {
        const double u = (e - palette_plan::tableRowFirst) / 7.0;  // 0 ninth place .. 1 second place
        pal.set(e, mix({176, 186, 206}, {255, 226, 140}, u));
    }
    Ramp velvet = pal.ramp(32, 16, {{10, 4, 20}, {70, 30, 90}});
    Ramp ebony = pal.ramp(48, 16, {{4, 5, 14}, {60, 62, 96}});
    Ramp marble = pal.ramp(64, 16, {{30, 30, 45}, {200, 200, 220}});
    Ramp crimson = pal.ramp(80, 12, {{40, 4, 12}, {170, 40, 50}, {230, 110, 90}});
    Canvas c;
    // A velvet curtain behind the table, lit from the upper left: folds that
    // gather towards the top, the light pooling in the middle.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        const double gather = 1.0 + 0.25 * (1.0 - y / 200.0);
        const double u = 160 + (x - 160) * gather;
        const double phase = u / 13.0 + 0.9 * std::sin(u / 41.0) + 0.15 * fbm(u / 30.0, y / 60.0, 2, 111);
        const double fold = std::sin(phase * 2 * 3.14159);
        // The lit flank of each fold faces left; the hollows fall dark.
        const double v = 0.32 + 0.2 * fold + 0.12 * std::cos(phase * 2 * 3.14159) - 0.12 * x / 320.0 - 0.15 * std::max(0.0, 1 - y / 40.0);
        return velvet.shade(v + 0.25 * std::exp(-std::hypot(x - 160, y - 100) / 110.0), x, y);
    });
    // Two marble columns lit from the upper left: a round shaft with flutes,
    // a capital of slab and cushion, a base of ring and plinth, each throwing
    // its shadow onto the curtain to the right.
    const int shaftW = 22;
    auto cylinder = [](double u) {  // light across a round surface, u 0..1 from the left
        const double nx = 2 * u - 1, nz = std::sqrt(std::max(0.0, 1 - nx * nx));
        return std::max(0.0, -0.55 * nx + 0.8 * nz);
    };
    for (int x : {18, 280}) {
        fillRectWith(c, x + shaftW, 18, 9, 182, [&](int px, int py) {
            const double soft = (px - x - shaftW) / 9.0;
            return velvet.shade(0.08 + 0.2 * soft + 0.02 * std::sin(py / 3.0), px, py);
        });
        fillRectWith(c, x, 18, shaftW, 168, [&](int px, int py) {
            const double u = (px - x + 0.5) / shaftW;
            double lit = 0.1 + 0.8 * cylinder(u);
            const int flute = (px - x) % 4;
            if (flute == 0) lit -= 0.22;        // the groove's shadowed wall
            else if (flute == 1) lit += 0.08;   // its lit wall
            if (fbm(px / 5.0 + py / 14.0, py / 10.0, 3, 112) > 0.68) lit -= 0.1;  // veins running down
            return marble.shade(lit - 0.15 * (py < 24 ? (24 - py) / 6.0 : 0.0), px, py);
        });
        // Capital: a cushion swelling out under a square slab; base: a ring on a plinth.
        struct Band {
            int y, h, grow;
            double bulge;
        };
        for (const Band& b : {Band{4, 5, 5, 0.0}, Band{9, 6, 4, 1.0}, Band{15, 3, 1, 0.0}, Band{184, 5, 3, 1.0}, Band{189, 11, 5, 0.0}}) {
            fillRectWith(c, x - b.grow, b.y, shaftW + 2 * b.grow, b.h, [&](int px, int py) {
                const double u = (px - x + b.grow + 0.5) / (shaftW + 2.0 * b.grow);
                const double t = (py - b.y + 0.5) / b.h;
                double lit = 0.12 + 0.75 * cylinder(u);
                lit += b.bulge > 0 ? 0.25 * (0.5 - t) : (t < 0.25 ? 0.15 : 0.0);  // round bands lit above, slabs on their top edge
                if (py == b.y + b.h - 1) lit -= 0.2;
                return marble.shade(lit, px, py);
            });
        }
        // The slab's shadow under it on the cushion.
        fillRectWith(c, x - 4, 9, shaftW + 8, 1, [&](int px, int py) { return marble.shade(0.08 + 0.3 * cylinder((px - x + 4.5) / (shaftW + 8.0)), px, py); });
    }
    headlineCentred(c, paintedText("highscores.heading"), 160, 7, {.scale = 3, .tracking = 1}, gold, gold.at(0.0), shadow);
    Canvas scenery = c;
    // Table: one dark ground, lit a little from the upper left, reaching
    // further left than the names so each rank stands on its own plate
    // clear of the frame. First place is the champion: it stands alone on
    // a crimson banner at the top, and the room the game leaves under it
    // holds the column heads of the ranks that follow, on a gilt-edged band.
    const int left = 55, right = 265, top = 42, bottom = 169;
    bevelFrame(c, left - 3, top - 3, right - left + 6, bottom - top + 6, 3, gold);
    fillRectWith(c, left, top, right - left, bottom - top, [&](int x, int y) {
        const double light = 0.2 - 0.08 * (x - left) / double(right - left) - 0.06 * (y - top) / double(bottom - top);
        return ebony.shade(light + 0.05 * (fbm(x / 40.0, y / 2.0, 2, 113) - 0.5), x, y);
    });
    const int bannerTop = 44, bannerBottom = 60;
    fillRectWith(c, left, bannerTop, right - left, bannerBottom - bannerTop, [&](int x, int y) {
        const double t = 0.66 - 0.45 * (y - bannerTop) / double(bannerBottom - bannerTop - 1) - 0.15 * (x - left) / double(right - left);
        return crimson.shade(t + 0.06 * (fbm(x / 9.0, y / 3.0, 2, 114) - 0.5), x, y);
    });
    fillRect(c, left, bannerTop - 1, right - left, 1, gold.at(0.9));
    // The band of column heads: a gilt rod on top, lit on its upper edge,
    // dark wood under it, a hairline at its foot.
    const int rodTop = 60;
    const double rodShade[] = {0.95, 0.4};
    for (int i = 0; i < 2; ++i)
        fillRectWith(c, left, rodTop + i, right - left, 1, [&](int x, int y) { return gold.shade(rodShade[i] - 0.15 * (x - left) / double(right - left), x, y); });
    fillRectWith(c, left, rodTop + 2, right - left, 8, [&](int x, int y) {
        return ebony.shade(0.42 - 0.05 * (y - rodTop - 2) - 0.1 * (x - left) / double(right - left), x, y);
    });
    fillRect(c, left, rodTop + 10, right - left, 1, gold.at(0.45));
    fillRect(c, left, rodTop + 11, right - left, 1, ebony.at(0.0));
    // Rows 2..9: engraved hairlines between them, no stripes.
    for (int row = 3; row <= 9; ++row) {
        const int y = 50 + 12 * row;
        fillRect(c, left + 3, y - 3, right - left - 6, 1, ebony.at(0.0));
        fillRect(c, left + 3, y - 2, right - left - 6, 1, ebony.at(0.32));
    }
    TextStyle head{.colour = gold.at(0.85), .shadow = ebony.at(0.0)};
    const int headY = rodTop + 2;
    drawLabel(c, paintedText("highscores.name"), 80, headY, head);
    drawLabelRight(c, paintedText("highscores.score"), 200, headY, head);
    drawLabelRight(c, paintedText("highscores.level"), 230, headY, head);
    drawLabelRight(c, paintedText("highscores.from"), 260, headY, head);
    // The ranks on small raised plates left of the names: gilt for first
    // place, dark wood lined with gold for the others.
    const int plateX = left + 3, plateW = 18;
    for (int row = 1; row <= 9; ++row) {
        const int y = row == 1 ? 50 : 50 + 12 * row;
        if (row == 1) {
            bevelBox(c, plateX, y - 2, plateW, 11, gold, 1);
        } else {
            fillRect(c, plateX, y - 2, plateW, 11, gold.at(0.35));
            bevelBox(c, plateX + 1, y - 1, plateW - 2, 9, ebony, 1);
        }
        const std::string rank = std::to_string(row) + ".";
        const int textX = plateX + (plateW - textWidth(rank)) / 2 + 1;
        if (row == 1) drawLabel(c, rank, textX, y, {.colour = ebony.at(0.0)});
        else drawLabel(c, rank, textX, y, {.colour = gold.at(0.95 - 0.05 * row), .shadow = shadow});
    }
    const ButtonRect& reset = title_layout::highscoreReset;
    // The button sits inside its click field, a few pixels clear of the
    // screen's bottom edge.
    const int buttonTop = reset.y1 - 1, buttonHeight = 12;
    bevelBox(c, reset.x1, buttonTop, reset.x2 - reset.x1 + 1, buttonHeight, plate, 1);
    drawLabelCentred(c, paintedText("highscores.reset"), (reset.x1 + reset.x2 + 1) / 2, buttonTop + 3, labelStyle());
    drawLabelRight(c, paintedText("highscores.resetLabel"), 191, buttonTop + 3, {.colour = gold.at(0.7), .shadow = shadow});
    set.addPicture("ZAV95.QPC", c.toPage(), pal);
    set.setScenery("ZAV95.QPC", scenery.toPage());
}

}  // namespace zavik::data
