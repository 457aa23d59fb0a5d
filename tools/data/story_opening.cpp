// The story's opening: the chronicle, the theft of the stones, Master Orbo
// sends his apprentice, and how the stones are laid.
#include <cmath>

#include "figures.h"
#include "story.h"
#include "texts.h"

namespace zavik::data::story {

using namespace paint;

namespace {

// A dark oak table top, its grain running across, lit from `lightX`.
Brush tableTop(const Tones& t, float lightX, float lightY, std::uint32_t seed) {
    return [=](float x, float y) {
        float grain = static_cast<float>(fbm(x / 60.0, y / 2.2 + std::sin(x / 37.0) * 0.8, 3, seed));
        float light = std::max(0.0f, 1.0f - std::hypot(x - lightX, (y - lightY) * 1.3f) / 260.0f);
        return t(Tone::wood, 0.04f + light * 0.32f + (grain - 0.5f) * 0.14f);
    };
}

// The chronicle lying closed on the table, lit from the upper left: a cover
// of pebbled red leather worn lighter at its edges, a tooled border, brass
// corners, a clasp, the page block showing along the right and bottom, and
// the gilded title pressed into the leather.
void bookCover(Image& img) {
    const Tones t = tones();
    const float x0 = 66, y0 = 12, x1 = 246, y1 = 182;  // the cover
    const float thick = 7;                               // the page block under it
    fillRect(img, 0, 0, 320, 200, tableTop(t, 60, 20, 501));
    // The book's shadow on the table, to the lower right.
    fillPolygon(img, {{x0 + 10, y1 + thick}, {x1 + thick, y0 + 10}, {x1 + thick + 12, y0 + 18}, {x1 + thick + 12, y1 + thick + 10},
                      {x0 + 20, y1 + thick + 10}},
                flat({0, 0, 0}), 0.55f);
    // The page block: the edges of the leaves, a line per few leaves, in shade.
    fillPolygon(img, {{x1, y0 + 3}, {x1 + thick, y0 + 3 + thick}, {x1 + thick, y1 + thick}, {x0 + 3 + thick, y1 + thick}, {x0 + 3, y1}, {x1, y1}},
                [=](float x, float y) {
                    bool right = x > x1;
                    float leaf = static_cast<float>(noise01(right ? static_cast<int>(x * 2) : static_cast<int>(y * 2), 3, 503));
                    return t(Tone::sand, (right ? 0.55f : 0.4f) + leaf * 0.12f - ((right ? static_cast<int>(x) : static_cast<int>(y)) % 2) * 0.1f);
                });
    // The back cover's edge below the pages.
    strokeLine(img, x0 + 3 + thick, y1 + thick, x1 + thick, y1 + thick, 1.5f, flat(t(Tone::red, 0.12f)));
    strokeLine(img, x1 + thick, y0 + 3 + thick, x1 + thick, y1 + thick, 1.5f, flat(t(Tone::red, 0.12f)));
    // The leather: pebbled grain and a few creases, worn and lighter along the edges.
    fillRect(img, x0, y0, x1 - x0, y1 - y0, [=](float x, float y) {
        float lit = 0.62f - (x - x0) / (x1 - x0) * 0.28f - (y - y0) / (y1 - y0) * 0.18f;
        float pebble = static_cast<float>(valueNoise(x / 1.4, y / 1.4, 504));
        float crease = std::fabs(static_cast<float>(fbm(x / 70.0, y / 55.0, 2, 505)) - 0.5f);
        float edge = std::min({x - x0, x1 - x, y - y0, y1 - y});
        float wear = std::max(0.0f, 1 - edge / 5.0f) * 0.18f;
        return t(Tone::red, lit + (pebble - 0.5f) * 0.1f - (crease < 0.006f ? 0.1f : 0.0f) + wear);
    });
    // The rounded spine side: a raised band down the left, lit on its crest.
    fillRect(img, x0, y0, 9, y1 - y0, [=](float x, float) {
        float u = (x - x0) / 9;
        return t(Tone::red, 0.5f + 0.35f * std::sin(u * 3.14159f) - u * 0.3f);
    });
    for (float by : {y0 + 22, y1 - 26})
        fillRect(img, x0, by, 9, 4, [=](float x, float y) { return t(Tone::red, 0.78f - (y - by) * 0.15f - (x - x0) / 30); });
    // The tooled border: a groove pressed in, dark on its upper left, light on its lower right.
    auto groove = [&](float inset) {
        float a = x0 + inset, b = y0 + inset, c = x1 - inset + 4.5f, d = y1 - inset;
        Col dark = t(Tone::red, 0.12f), light = t(Tone::red, 0.8f);
        strokeLine(img, a, b, c, b, 0.8f, flat(dark));
        strokeLine(img, a, b, a, d, 0.8f, flat(dark));
        strokeLine(img, a + 1, d + 1, c + 1, d + 1, 0.8f, flat(light));
        strokeLine(img, c + 1, b + 1, c + 1, d + 1, 0.8f, flat(light));
    };
    groove(13);
    groove(17);
    // Brass corner fittings with a lobed edge and a rivet, lit from the upper left.
    auto corner = [&](float cx, float cy, float sx, float sy) {
        // A triangle over the corner whose inner edge is cut in three lobes.
        std::vector<Point> plate{{cx, cy}, {cx + sx * 24, cy}};
        for (int k = 1; k < 12; ++k) {
            float u = k / 12.0f;
            float lobe = 2.5f * std::fabs(std::sin(u * 3.14159f * 3));
            float along = 24 * (1 - u), across = 24 * u;
            plate.push_back({cx + sx * (along - lobe * 0.7f), cy + sy * (across - lobe * 0.7f)});
        }
        plate.push_back({cx, cy + sy * 24});
        fillPolygon(img, plate, [=](float x, float y) {
            float lit = 0.75f - ((x - cx) * sx + (y - cy) * sy) / 60.0f - (sx + sy) * 0.1f;
            return t(Tone::sand, lit + 0.1f * std::sin((x + y) * 0.6f));
        });
        // Its bevelled edge and a rivet.
        strokeLine(img, cx + sx * 24, cy, cx, cy + sy * 24, 0.8f, flat(t(Tone::sand, sx + sy > 0 ? 0.3f : 0.95f)), 0.8f);
        fillEllipse(img, cx + sx * 7, cy + sy * 7, 2.4f, 2.4f, flat(t(Tone::sand, 0.25f)));
        fillEllipse(img, cx + sx * 7 - 0.7f, cy + sy * 7 - 0.7f, 1.3f, 1.3f, flat(t(Tone::sand, 1.0f)));
    };
    corner(x0, y0, 1, 1);
    corner(x1, y0, -1, 1);
    corner(x0, y1, 1, -1);
    corner(x1, y1, -1, -1);
    // The clasp over the fore-edge.
    fillRect(img, x1 - 8, 92, 16, 14, [=](float x, float y) { return t(Tone::sand, 0.8f - (x - x1 + 8) / 30 - (y - 92) / 30); });
    fillEllipse(img, x1 + 2, 99, 2.5f, 2.5f, flat(t(Tone::sand, 0.2f)));
    fillRect(img, x1 - 8, 106, 16, 1.5f, flat({0, 0, 0}), 0.5f);
    // The mosaic emblem: a little 7 x 7 board of stones sunk into the leather.
    const float mx = 128, my = 96, cell = 8;
    fillRect(img, mx - 4, my - 4, cell * 7 + 8, cell * 7 + 8, flat(t(Tone::red, 0.08f)));
    fillRect(img, mx - 4, my - 4, cell * 7 + 8, 2, flat({0, 0, 0}), 0.6f);
    fillRect(img, mx - 4, my - 4, 2, cell * 7 + 8, flat({0, 0, 0}), 0.6f);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            int k = (r * 3 + c * 5 + r * c) % 6;
            float x = mx + c * cell, y = my + r * cell;
            if (k == 5) continue;
            // The board's own stones, set into the leather.
            mosaicStone(img, x, y, cell, stoneColours[k]);
        }
    // A gilt fillet around it, raised.
    auto fillet = [&](float a, float b, float w, float h) {
        strokeLine(img, a, b, a + w, b, 1.2f, flat(t(Tone::sand, 0.95f)));
        strokeLine(img, a, b, a, b + h, 1.2f, flat(t(Tone::sand, 0.95f)));
        strokeLine(img, a, b + h, a + w, b + h, 1.2f, flat(t(Tone::sand, 0.35f)));
        strokeLine(img, a + w, b, a + w, b + h, 1.2f, flat(t(Tone::sand, 0.35f)));
    };
    fillet(mx - 6, my - 6, cell * 7 + 11, cell * 7 + 11);
    // The title, gilded and pressed in.
    headline(img, paintedLines("story.coverTitle"), 158, 30, 2, t(Tone::red, 0.85f));
}

// The illuminated initial of the open book, two text lines tall.
constexpr float initialX = 32, initialY = 72, initialSize = 26;

// The chronicle open on the table by candlelight: two curved pages of laid
// paper sinking into the gutter, the leaves stacked under them, the corner of
// the right page lifted, and a candle on the right whose light falls over
// the pages from the upper right; the book's shadow falls to the left.
void openBook(Image& img) {
    const Tones t = tones();
    const float candleX = 300, flameY = 30;
    fillRect(img, 0, 0, 320, 200, tableTop(t, candleX, flameY + 40, 511));
    // The top edge of each page: rising from the gutter, falling to the outer corner.
    auto topEdge = [](float x) {
        float u = std::fabs(x - 156) / 130.0f;  // 0 at the gutter, 1 at the outer edge
        return 34 - 16 * std::sin(std::min(u, 1.0f) * 2.2f) + 4 * u;
    };
    auto bottomEdge = [](float x) {
        float u = std::fabs(x - 156) / 130.0f;
        return 182 - 12 * std::sin(std::min(u, 1.0f) * 2.2f) + 2 * u;
    };
    // Shadow of the book, to the lower left.
    fillPolygon(img, {{18, 40}, {26, 194}, {150, 198}, {280, 192}, {280, 186}, {12, 186}}, flat({0, 0, 0}), 0.5f);
    // The cover showing around the leaves, then the stacked leaves.
    fillPolygon(img, {{22, 28}, {156, 36}, {290, 28}, {292, 188}, {156, 192}, {20, 190}},
                [=](float x, float y) { return t(Tone::red, 0.2f + (x / 320) * 0.2f - y / 800); });
    for (int leaf = 4; leaf >= 1; --leaf) {
        float d = leaf * 1.5f;
        fillRegion(img, 24, 10, 290, 192, [=](float x, float y) {
            return x > 26 - d * 0.6f && x < 286 + d * 0.6f && y > topEdge(x) + d && y < bottomEdge(x) + d;
        }, [=](float x, float) { return t(Tone::sand, 0.5f + x / 1200 - leaf * 0.04f); });
    }
    // The open pages: paper fibres, darker into the gutter, lit by the candle from the right.
    fillRegion(img, 26, 10, 286, 190, [=](float x, float y) { return x > 27 && x < 285 && y > topEdge(x) && y < bottomEdge(x); },
               [=](float x, float y) {
                   float gutter = std::fabs(x - 156);
                   float sink = gutter < 22 ? (1 - gutter / 22) * (1 - gutter / 22) * 0.45f : 0.0f;
                   float candle = std::max(0.0f, 1.0f - std::hypot(x - candleX, (y - flameY) * 1.2f) / 330.0f);
                   float fibre = static_cast<float>(valueNoise(x / 5.0, y / 1.2, 512)) - 0.5f;
                   float fleck = noise01(static_cast<int>(x), static_cast<int>(y), 513) > 0.985 ? -0.08f : 0.0f;
                   // The left page bends away from the candle.
                   float turn = x < 156 ? -0.06f : 0.04f;
                   return t(Tone::sand, 0.62f + candle * 0.36f + turn - sink + fibre * 0.05f + fleck);
               });
    // The lifted corner of the right page: its curled underside, shaded.
    fillPolygon(img, {{286, bottomEdge(286) - 20}, {286, bottomEdge(286)}, {268, bottomEdge(268)}}, tableTop(t, candleX, flameY + 40, 511));
    fillPolygon(img, {{286, bottomEdge(286) - 20}, {266, bottomEdge(266) + 1}, {276, bottomEdge(276) - 8}},
                [=](float x, float) { return t(Tone::sand, 0.45f + (x - 266) / 80); });
    strokeLine(img, 286, bottomEdge(286) - 20, 266, bottomEdge(266) + 1, 0.7f, flat(t(Tone::sand, 0.3f)));
    // The gutter's crease.
    strokeLine(img, 156, topEdge(156) + 1, 156, bottomEdge(156) - 1, 1.0f, flat(t(Tone::sand, 0.15f)));
    // An illuminated initial two lines tall: a gilt frame, a red ground, a
    // vine; the first two lines run on beside it, the rest below.
    const float ix = initialX, iy = initialY, is = initialSize;
    fillRect(img, ix, iy, is, is, [=](float x, float y) { return t(Tone::red, 0.55f - (x - ix + y - iy) / 80); });
    for (int k = 0; k < 12; ++k) {
        float a = k * 0.75f;
        fillEllipse(img, ix + is / 2 + std::cos(a) * (is / 2 - 3), iy + is / 2 + std::sin(a) * (is / 2 - 3), 1.2f, 1.2f,
                    flat(t(Tone::green, 0.7f)));
    }
    const std::string initial = cp437(paintedText("story.initial"));
    lettering(img, initial, ix + (is - letteringWidth(initial, 3)) / 2, iy + (is - 21) / 2, 3, flat(t(Tone::sand, 1.0f)),
              t(Tone::red, 0.05f), 0.7f, 1, t(Tone::red, 0.02f));
    strokeLine(img, ix, iy, ix + is, iy, 1.2f, flat(t(Tone::sand, 0.95f)));
    strokeLine(img, ix, iy, ix, iy + is, 1.2f, flat(t(Tone::sand, 0.95f)));
    strokeLine(img, ix, iy + is, ix + is, iy + is, 1.2f, flat(t(Tone::sand, 0.4f)));
    strokeLine(img, ix + is, iy, ix + is, iy + is, 1.2f, flat(t(Tone::sand, 0.4f)));
    for (int k = 0; k < 5; ++k) stone(img, 194 + k * 17.0f, 150, k, 7);
    // The candle in a brass holder beside the book, its shadow thrown to the left.
    fillEllipse(img, candleX, 110, 12, 3.5f, [=](float x, float y) { return t(Tone::sand, 0.85f - (x - candleX + 12) / 40 - (y - 107) / 12); });
    fillRect(img, candleX - 2, 98, 4, 12, [=](float x, float) { return t(Tone::sand, 0.8f - (x - candleX + 2) / 8); });
    fillEllipse(img, candleX, 98, 7, 2.2f, [=](float x, float) { return t(Tone::sand, 0.9f - (x - candleX + 7) / 20); });
    fillRect(img, candleX - 5, flameY + 10, 10, 88 - flameY - 10 + 10, [=](float x, float y) {
        float u = (x - candleX + 5) / 10;
        return t(Tone::skin, 0.95f - u * 0.4f - (y - flameY) / 400);
    });
    // Wax run down the front, a blackened wick, the flame.
    strokeLine(img, candleX - 2, flameY + 10, candleX - 2.5f, flameY + 22, 1.3f, flat(t(Tone::skin, 1.0f)));
    strokeLine(img, candleX, flameY + 10, candleX, flameY + 6, 0.8f, flat({20, 10, 5}));
    fillEllipse(img, candleX, flameY, 7, 10, [=](float x, float y) {
        return t(Tone::fire, 0.75f - std::hypot(x - candleX, (y - flameY) * 0.7f) / 14);
    }, 0.5f);
    fillEllipse(img, candleX, flameY, 2.6f, 6, [=](float, float y) { return t(Tone::fire, 1.0f - (y - flameY + 6) / 24); });
    fillEllipse(img, candleX, flameY + 2, 1.1f, 2.5f, flat(t(Tone::fire, 1.0f)));
}

// ---------------------------------------------------------------- the pages

// Captions are centred, so a flush-left paragraph is one caption per line.
std::vector<Caption> flushLeft(const std::vector<std::string>& lines, int left, int y, int lineHeight) {
    std::vector<Caption> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back({{lines[i]}, left + textWidth(cp437(lines[i])) / 2, y + static_cast<int>(i) * lineHeight, lineHeight,
                       {60, 30, 20}, {200, 170, 120}});
    return out;
}

std::vector<Caption> bookPageText() {
    const int beside = static_cast<int>(initialX + initialSize) + 4;
    std::vector<Caption> out = flushLeft(paintedLines("story.bookOpening"), beside, initialY + 4, 14);
    for (Caption& c : flushLeft(paintedLines("story.bookGoesOn"), static_cast<int>(initialX) + 1, initialY + 32, 14))
        out.push_back(std::move(c));
    out.push_back({paintedLines("story.bookSource"), 230, 70, 14, {60, 30, 20}, {200, 170, 120}});
    return out;
}

}  // namespace

std::vector<Page> openingPages() {
    return {
        // The title is gilded onto the cover by the painter.
        fullPage("ZAV110.QPC", bookCover, {}),
        fullPage("ZAV111.QPC", openBook,
                 // The initial H is painted: the first two lines run on beside it.
                 bookPageText()),
        framed("ZAV112.QPC",
         [](Image& v) {
             meadow(v, 1200);
             towerOfZavik(v, 140, 26, 106, 30, 3.2f, 36);
             // The colours streaming out of the mosaic over the land.
             for (int k = 0; k < 5; ++k) {
                 float a = -2.6f + k * 0.5f, cx = 153, cy = 47;
                 strokeLine(v, cx + std::cos(a) * 14, cy - std::sin(a) * 6 + 7, cx + std::cos(a) * 150, cy - std::sin(a) * 60 + 70, 3,
                            flat(stoneColours[k]), 0.3f);
             }
         },
         paintedLines("story.ZAV112")),
        framed("ZAV113.QPC",
         [](Image& v) {
             stormNight(v, 1300);
             const Tones t = tones();
             // A rocky rise, its edges caught by the lightning on the left.
             const Crest rise = crest(1301, 118, 16, 0.02f, 4, viewW);
             fillRegion(v, 0, 90, viewW - 1, viewH - 1, [=](float x, float y) { return y >= rise(x); }, [=](float x, float y) {
                 float d = y - rise(x);
                 float rim = d < 1.5f ? 0.25f * std::max(0.0f, 1 - x / 200) : 0.0f;
                 float rock = static_cast<float>(valueNoise(x / 6.0 + y * 0.4, y / 3.0, 1302));
                 return t(Tone::stone, 0.1f + rim + (rock - 0.5f) * 0.08f - d * 0.004f);
             });
             towerOfZavik(v, 28, 24, 112, 40, 2.6f, 46, false);
             // The bolt: a jagged main stroke with forks, a bright core in a paler sheath.
             std::vector<Point> bolt{{96, 0}};
             for (int k = 1; k <= 11; ++k)
                 bolt.push_back({96 + (static_cast<float>(noise01(k, 1, 1303)) - 0.5f) * 14 + k * 0.6f, k * 9.4f});
             for (std::size_t k = 0; k + 1 < bolt.size(); ++k) {
                 const Point& a = bolt[k];
                 const Point& b = bolt[k + 1];
                 strokeLine(v, a.x, a.y, b.x, b.y, 2.6f, flat(t(Tone::stone, 0.7f)), 0.5f);
                 strokeLine(v, a.x, a.y, b.x, b.y, 1.1f, flat({255, 255, 255}));
                 if (k == 3 || k == 6) {
                     float fx = b.x + (k == 3 ? 12.0f : -10.0f), fy = b.y + 12;
                     strokeLine(v, b.x, b.y, fx, fy, 0.8f, flat(t(Tone::stone, 0.9f)));
                 }
             }
             // Rain slanting in the wind.
             for (int k = 0; k < 260; ++k) {
                 float x = static_cast<float>(noise01(k, 2, 1304)) * (viewW + 40) - 20, y = static_cast<float>(noise01(k, 3, 1304)) * viewH;
                 float len = 4 + 4 * static_cast<float>(noise01(k, 4, 1304));
                 strokeLine(v, x, y, x - len * 0.35f, y + len, 0.5f, flat(t(Tone::stone, 0.55f)), 0.45f);
             }
             // Graumar, dark against the storm, the flash drawing his edges;
             // his shadow thrown away from it.
             fillEllipse(v, 150 + 90 * 0.13f, 120, 90 * 0.27f, 90 * 0.04f, flat({0, 0, 0}), 0.42f);
             Pose fleeing = posed(false, Arm::point, Arm::hang, {-1, -0.4}, 0.9f);
             fleeing.shadow = false;
             rimLit(v, t(Tone::sky, 0.95f), 0.78f, [&](Image& fig) { person(fig, Who::graumar, 150, 120, 90, fleeing); });
             // The stones fly from his pointing hand.
             const float handX = 189, handY = 50;
             for (int k = 0; k < 5; ++k) {
                 float x = 212 + k * 20.0f, y = 30 + (k % 3) * 22.0f;
                 strokeLine(v, handX, handY, x, y, 1.0f, flat(stoneColours[k]), 0.4f);
                 worldStone(v, x, y, k, 5);
             }
         },
         paintedLines("story.ZAV113")),
        framed("ZAV120.QPC",
         [](Image& v) {
             // Orbo's study: a wall of upright planks and a floor of boards running
             // towards us, both lit by the orb on his staff.
             const Tones t = tones();
             const float lightX = 138, lightY = 16;  // the orb on his staff
             auto light = [=](float x, float y) { return std::max(0.0f, 1.0f - std::hypot(x - lightX, (y - lightY) * 1.1f) / 190.0f); };
             fillRect(v, 0, 0, viewW, 112, [=](float x, float y) {
                 int plank = static_cast<int>(x / 19);
                 float u = x / 19 - plank;
                 float grain = static_cast<float>(valueNoise(x / 1.2 + plank * 7, y / 14.0, 1201));
                 float knot = std::hypot(x - (plank * 19 + 9), y - 20 - (plank * 37 % 70)) < 2.2f ? -0.1f : 0.0f;
                 float edge = u < 0.06f ? -0.16f : u > 0.94f ? 0.06f : 0.0f;  // the joint in shade, the next plank's lit edge
                 return t(Tone::wood, 0.1f + light(x, y) * 0.5f + (grain - 0.5f) * 0.1f + edge + knot);
             });
             // The skirting board and the floor.
             fillRect(v, 0, 108, viewW, 4, [=](float x, float y) { return t(Tone::wood, 0.2f + light(x, y) * 0.4f - (y - 108) * 0.04f); });
             fillRect(v, 0, 112, viewW, 18, [=](float x, float y) {
                 float across = (x - 160) / ((y - 40) / 72.0f);  // boards run towards a point above the floor
                 float board = across / 22;
                 float u = board - std::floor(board);
                 float grain = static_cast<float>(valueNoise(across / 1.5, y / 6.0, 1202));
                 return t(Tone::wood, 0.14f + light(x, y) * 0.45f + (grain - 0.5f) * 0.1f - (u < 0.07f ? 0.12f : 0.0f));
             });
             // The shelf with the five dull stones waiting, on two brackets, its shadow on the wall.
             fillRect(v, 238, 70, 62, 5, flat({0, 0, 0}), 0.35f);
             for (float bx : {246.0f, 288.0f})
                 fillPolygon(v, {{bx, 70}, {bx + 3, 70}, {bx + 3, 80}}, flat(t(Tone::wood, 0.2f)));
             Pose master;
             master.farArm = Arm::staff;
             master.nearArm = Arm::offer;
             master.light = {0.3, -1};
             person(v, Who::orbo, 104, 121, 92, master);
             Pose pupil;
             pupil.facingLeft = true;
             pupil.light = {-0.8, -0.8};
             pupil.stride = 0.7f;  // just come in at his call
             person(v, Who::apprentice, 196, 122, 62, pupil);
             for (int k = 0; k < 5; ++k) drainedStone(v, 239 + k * 12, 58, 10, k * 9, 0.8f);
             fillRect(v, 236, 66, 64, 4, [=](float, float y) { return t(Tone::wood, 0.75f - (y - 66) * 0.15f); });
         },
         paintedLines("story.ZAV120")),
        framed("ZAV121.QPC",
         [](Image& v) {
             // The board lying on Orbo's table, lit from the upper left; the stone
             // just laid shines, and arrows show the four neighbours it wakes.
             const Tones t = tones();
             fillRect(v, 0, 0, viewW, viewH, tableTop(t, 60, 0, 1210));
             const float bx = 100, by = 12, cell = 15, side = cell * 7;
             fillPolygon(v, {{bx + side + 4, by + 6}, {bx + side + 12, by + 14}, {bx + side + 12, by + side + 12}, {bx + 10, by + side + 12},
                             {bx + 2, by + side + 4}},
                         flat({0, 0, 0}), 0.5f);
             // The tray: a raised rim, lit on its upper and left sides.
             fillRect(v, bx - 5, by - 5, side + 10, side + 10, [=](float x, float y) {
                 bool lit = (x - bx) + (y - by) < side && (x < bx || y < by);
                 float grain = static_cast<float>(valueNoise(x / 9.0, y / 1.5, 1212));
                 return t(Tone::wood, (lit ? 0.62f : 0.3f) + (grain - 0.5f) * 0.1f);
             });
             const int grid[7][7] = {{0, 0, 1, 0, 0, 0, 0}, {0, 2, 3, 2, 0, 0, 0}, {0, 0, 2, 0, 0, 4, 0},
                                     {0, 0, 0, 0, 4, 5, 4}, {1, 0, 0, 0, 0, 4, 0}, {2, 1, 0, 3, 0, 0, 0},
                                     {0, 0, 0, 4, 3, 0, 0}};
             for (int r = 0; r < 7; ++r)
                 for (int c = 0; c < 7; ++c) {
                     float x = bx + c * cell, y = by + r * cell;
                     // Each well sunk into the wood: its upper-left inner edge in shade.
                     fillRect(v, x, y, cell, cell, [=](float px, float py) {
                         float edge = std::min(px - x, py - y);
                         return t(Tone::wood, edge < 1.5f ? 0.06f : 0.16f + ((px - x) + (py - y)) / (cell * 12));
                     });
                     int k = grid[r][c];
                     if (k == 0) continue;
                     // The stones as the first world's board shows them.
                     boardTile(v, static_cast<int>(x) + 1, static_cast<int>(y) + 2, static_cast<int>(cell) - 2,
                               static_cast<int>(cell) - 4, k, TileMaterial::wood);
                 }
             // The stone just laid and its neighbours.
             const float lx = bx + 5 * cell + cell / 2, ly = by + 3 * cell + cell / 2;
             for (float d : {-7.0f, 7.0f}) {
                 strokeLine(v, lx - 7, ly + d, lx + 7, ly + d, 0.8f, flat(t(Tone::sand, 1.0f)));
                 strokeLine(v, lx + d, ly - 7, lx + d, ly + 7, 0.8f, flat(t(Tone::sand, 1.0f)));
             }
             for (auto [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
                 float ax = lx + dx * 9.5f, ay = ly + dy * 9.5f;
                 std::vector<Point> head{{ax + dx * 5, ay + dy * 5}, {ax - dy * 4, ay + dx * 4}, {ax + dy * 4, ay - dx * 4}};
                 std::vector<Point> rim{{ax + dx * 6.5f, ay + dy * 6.5f}, {ax - dy * 5.5f - dx, ay + dx * 5.5f - dy}, {ax + dy * 5.5f - dx, ay - dx * 5.5f - dy}};
                 fillPolygon(v, rim, flat(t(Tone::wood, 0.02f)));
                 fillPolygon(v, head, flat(t(Tone::sand, 1.0f)));
             }
             // Spare stones lying on the table, each with its shadow.
             for (int k = 0; k < 5; ++k) {
                 float sx = 40 + (k % 3) * 16.0f + (k / 3) * 8, sy = 70 + (k / 3) * 18.0f + (k % 2) * 4;
                 fillEllipse(v, sx + 3, sy + 5, 6, 2, flat({0, 0, 0}), 0.4f);
                 worldStone(v, sx, sy, k, 6);
             }
         },
         paintedLines("story.ZAV121")),
    };
}

}  // namespace zavik::data::story
