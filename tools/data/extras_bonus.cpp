// The bonus rounds: a photo hunt. The opening, the instructions, the result
// screen, and for each of the two variants a background, a sprite sheet and
// a scene whose objects 1 and 2 are the flying targets.
#include "extras_bonus.h"

#include <cmath>

#include "extras_parts.h"
#include "texts.h"

namespace zavik::data {

using namespace paint;

namespace {

constexpr std::uint8_t foregroundClass = 0, skyClass = 1, targetClass = 2;

Group roundPalette() {
    Group g;
    g.fixed[0] = {0, 0, 0};
    g.fixed[255] = {255, 255, 255};
    extras::fixTextColours(g);
    std::vector<int> ground = range(1, bonus::skyFirst - 1);
    for (int i = bonus::skyLast + 1; i < bonus::targetFirst; ++i) ground.push_back(i);
    for (int i = bonus::targetLast + 1; i <= 255; ++i) ground.push_back(i);
    g.classes[foregroundClass] = ground;
    g.classes[skyClass] = range(bonus::skyFirst, bonus::skyLast);
    g.classes[targetClass] = range(bonus::targetFirst, bonus::targetLast);
    g.dither = 9.0f;
    return g;
}

struct Target {
    int srcX, srcY, w, h;
    int startX, startY;
    bool forward;
    int limit, restartX, restartY;
};

// Object 1 flies right to left at speed 4, object 2 left to right at speed 3.
// Restart heights leave 50 rows of jitter either way inside the sky band.
constexpr Target target1{0, 0, 28, 16, 320 - 28, 70, false, 0, 320 - 28, 80};
constexpr Target target2{0, 20, 24, 18, 0, 96, true, 320 - 24 + 1, 0, 80};

SceneEntry roundScene(const std::string& name, const std::string& background, const std::string& sprites) {
    SceneEntry s;
    s.name = name;
    s.background = background;
    s.pages[1] = sprites;
    for (const Target& t : {target1, target2}) {
        SceneObject o = moverObject({.srcPage = 1, .srcX = t.srcX, .srcY = t.srcY, .width = t.w, .height = t.h,
                                     .x = t.startX, .y = t.startY, .forward = t.forward, .limit = t.limit,
                                     .keyLow = bonus::skyFirst, .keyHigh = bonus::skyLast, .restart = true,
                                     .restartAt = t.restartX});
        o.motion.setRestart(o.motion.restartX(), static_cast<std::int16_t>(t.restartY));
        s.objects.push_back(o);
    }
    return s;
}

// ---------------------------------------------------------------- targets (painted at their sheet places)
// Each target is one picture: a mover keeps one source rectangle, an object
// switched off neither moves nor is drawn, and only objects 1 and 2 get a
// speed, so a second wing pose could not fly along with its bird. The wings
// are painted spread in mid-beat instead.

void duck(Image& img, float x, float y) {  // 28 x 16, flying left
    fillEllipse(img, x + 15, y + 10, 10, 4.5f, vertical(y + 5, y + 15, {{0, hex(0xb08050)}, {1, hex(0x5a3a20)}}));
    fillEllipse(img, x + 5, y + 7, 4, 3.5f, vertical(y + 3, y + 11, {{0, hex(0x40c060)}, {1, hex(0x105020)}}));
    fillRect(img, x + 7, y + 10, 3, 1.5f, flat(hex(0xf0f0f0)));
    fillPolygon(img, {{x + 1.5f, y + 6.5f}, {x - 0.5f, y + 8}, {x + 2, y + 8.8f}}, flat(hex(0xffc020)));
    img.blend(static_cast<int>(x + 4), static_cast<int>(y + 6), {10, 10, 10}, 1.0f);
    fillPolygon(img, {{x + 11, y + 8}, {x + 20, y + 0.5f}, {x + 23, y + 1}, {x + 19, y + 9}},
                vertical(y, y + 9, {{0, hex(0xe0c090)}, {1, hex(0x7a5030)}}));
    fillRect(img, x + 16, y + 4, 3, 1.5f, flat(hex(0x3060e0)));
    fillPolygon(img, {{x + 24, y + 9}, {x + 28, y + 8}, {x + 27, y + 12}}, flat(hex(0x4a3020)));
    // Chestnut breast under the ring, grey belly in shadow, feathers parted on the wing.
    fillEllipse(img, x + 9.5f, y + 11, 3.2f, 3, vertical(y + 8, y + 14, {{0, hex(0xb05a28)}, {1, hex(0x5a2a10)}}));
    fillRect(img, x + 7.5f, y + 9.5f, 1.2f, 3, flat(hex(0xf8f8f0)));
    fillEllipse(img, x + 16, y + 13, 7, 1.6f, flat(hex(0x3a2a1a)), 0.7f);
    for (int k = 0; k < 3; ++k)
        strokeLine(img, x + 14 + k * 2.0f, y + 8, x + 19.5f + k * 1.2f, y + 2.5f, 0.6f, flat(hex(0x5a3a20)), 0.8f);
}

void gull(Image& img, float x, float y) {  // 24 x 18, flying right
    fillPolygon(img, {{x + 1, y + 3}, {x + 8, y + 7}, {x + 12, y + 10}, {x + 7, y + 10}},
                vertical(y + 3, y + 10, {{0, hex(0xa0a8b8)}, {1, hex(0xe8ecf0)}}));
    fillPolygon(img, {{x + 23, y + 2}, {x + 16, y + 7}, {x + 12, y + 10}, {x + 17, y + 10}},
                vertical(y + 2, y + 10, {{0, hex(0xa0a8b8)}, {1, hex(0xe8ecf0)}}));
    fillPolygon(img, {{x + 1, y + 3}, {x + 3.5f, y + 4}, {x + 2, y + 5}}, flat(hex(0x202028)));
    fillPolygon(img, {{x + 23, y + 2}, {x + 20.5f, y + 3.5f}, {x + 22, y + 4.5f}}, flat(hex(0x202028)));
    fillEllipse(img, x + 12, y + 11, 6, 3, vertical(y + 8, y + 14, {{0, hex(0xffffff)}, {1, hex(0xb0b8c8)}}));
    fillEllipse(img, x + 18, y + 10, 2.8f, 2.4f, flat(hex(0xf8f8ff)));
    fillPolygon(img, {{x + 20.5f, y + 9.5f}, {x + 23.5f, y + 10.5f}, {x + 20.5f, y + 11.2f}}, flat(hex(0xffc020)));
    img.blend(static_cast<int>(x + 19), static_cast<int>(y + 9), {10, 10, 10}, 1.0f);
    fillPolygon(img, {{x + 6, y + 11}, {x + 2, y + 13}, {x + 6, y + 13}}, flat(hex(0xc0c8d0)));
    // Grey shadow along the underside, the light from above.
    fillEllipse(img, x + 12, y + 13.2f, 5, 1.1f, flat(hex(0x8890a0)), 0.7f);
    strokeLine(img, x + 4, y + 5.2f, x + 10, y + 9.5f, 0.6f, flat(hex(0x70788a)), 0.6f);
    strokeLine(img, x + 20, y + 4.2f, x + 14, y + 9.5f, 0.6f, flat(hex(0x70788a)), 0.6f);
}

void raven(Image& img, float x, float y) {  // 28 x 16, flying left, lit by the moon
    Brush feathers = vertical(y, y + 16, {{0, hex(0x8090c0)}, {0.4f, hex(0x404868)}, {1, hex(0x181828)}});
    fillEllipse(img, x + 15, y + 10, 9, 4, feathers);
    fillEllipse(img, x + 5, y + 8, 3.8f, 3.2f, feathers);
    fillPolygon(img, {{x + 1.8f, y + 7.2f}, {x - 0.5f, y + 8.6f}, {x + 2, y + 9.4f}}, flat(hex(0xd0b040)));
    img.blend(static_cast<int>(x + 4), static_cast<int>(y + 7), {255, 220, 80}, 1.0f);
    fillPolygon(img, {{x + 10, y + 8}, {x + 15, y + 2.5f}, {x + 20, y + 3}, {x + 19, y + 9}}, feathers);
    // Fingered wing tip: the long primaries stand apart against the sky.
    for (int k = 0; k < 4; ++k)
        strokeLine(img, x + 13.5f + k * 1.8f, y + 4.5f, x + 15.5f + k * 2.0f, y + 0.9f, 1.3f, feathers);
    fillPolygon(img, {{x + 22, y + 9}, {x + 28, y + 7}, {x + 27, y + 10}, {x + 28, y + 13}, {x + 23, y + 12}}, feathers);
    // Moonlight along the back.
    strokeLine(img, x + 8, y + 6.6f, x + 20, y + 6.4f, 0.7f, flat(hex(0xa0b0e0)), 0.7f);
}

void owl(Image& img, float x, float y) {  // 24 x 18, flying right
    Brush wing = vertical(y, y + 12, {{0, hex(0xe0a060)}, {1, hex(0x6a3a18)}});
    fillPolygon(img, {{x + 0.5f, y + 2}, {x + 9, y + 7}, {x + 9, y + 12}, {x + 3, y + 9}}, wing);
    fillPolygon(img, {{x + 23.5f, y + 2}, {x + 15, y + 7}, {x + 15, y + 12}, {x + 21, y + 9}}, wing);
    fillEllipse(img, x + 12, y + 10, 6, 7, vertical(y + 3, y + 17, {{0, hex(0xd09050)}, {1, hex(0x7a4a20)}}));
    fillEllipse(img, x + 12, y + 12, 3.5f, 4, flat(hex(0xf0d0a0)));
    fillEllipse(img, x + 9.8f, y + 7.5f, 2, 2, flat(hex(0xffe040)));
    fillEllipse(img, x + 14.2f, y + 7.5f, 2, 2, flat(hex(0xffe040)));
    img.blend(static_cast<int>(x + 10), static_cast<int>(y + 7), {10, 10, 10}, 1.0f);
    img.blend(static_cast<int>(x + 14), static_cast<int>(y + 7), {10, 10, 10}, 1.0f);
    fillPolygon(img, {{x + 11.2f, y + 9}, {x + 12.8f, y + 9}, {x + 12, y + 11}}, flat(hex(0x5a4020)));
    // Ear tufts, the rim of the facial disc, bars across the wings.
    fillPolygon(img, {{x + 7.5f, y + 5}, {x + 8, y + 1.5f}, {x + 10.2f, y + 4.4f}}, flat(hex(0x7a4a20)));
    fillPolygon(img, {{x + 16.5f, y + 5}, {x + 16, y + 1.5f}, {x + 13.8f, y + 4.4f}}, flat(hex(0x7a4a20)));
    strokeLine(img, x + 7.6f, y + 9.6f, x + 12, y + 11.8f, 0.6f, flat(hex(0x6a3a18)), 0.7f);
    strokeLine(img, x + 16.4f, y + 9.6f, x + 12, y + 11.8f, 0.6f, flat(hex(0x6a3a18)), 0.7f);
    for (int k = 0; k < 3; ++k) {
        strokeLine(img, x + 2 + k * 2.2f, y + 3.5f + k * 1.6f, x + 3 + k * 2.2f, y + 7 + k * 1.2f, 0.6f, flat(hex(0x4a2a10)), 0.8f);
        strokeLine(img, x + 22 - k * 2.2f, y + 3.5f + k * 1.6f, x + 21 - k * 2.2f, y + 7 + k * 1.2f, 0.6f, flat(hex(0x4a2a10)), 0.8f);
    }
}

// ---------------------------------------------------------------- backgrounds

// The counter bar along the top and the exit sign in the bottom-left corner.
void roundFrame(Image& img) {
    img.pen = foregroundClass;
    panel(img, 0, 0, 320, bonus::skyTop - 1, hex(0x100818), 0.7f, hex(0xc0a070));
    for (int y = 0; y < bonus::skyTop; ++y)
        for (int x = 0; x < img.width; ++x) img.cls[img.index(x, y)] = foregroundClass;
    fillRect(img, 0, bonus::skyTop - 2, 320, 2, flat(hex(0x3a2a18)));
    // Exit sign: a wooden board with a door.
    fillRect(img, 3, 176, 30, 21, textured(vertical(176, 197, {{0, hex(0xb07a40)}, {1, hex(0x5a3418)}}), 0.3f, 2, 6, 2301));
    frame(img, 3, 176, 30, 21, 1, hex(0x3a2010), hex(0xe0b070));
    fillPolygon(img, {{8, 181}, {14, 178}, {14, 180}, {26, 180}, {26, 182}, {14, 182}, {14, 184}}, flat(hex(0xffe8b0)));
}

Image meadowLake() {
    Image img;
    img.pen = skyClass;
    skyGradient(img, 0, bonus::skyBottom,
                {{0, hex(0x2a5aa8)}, {0.45f, hex(0x6aa0d8)}, {0.8f, hex(0xf0c8a0)}, {1, hex(0xffe0b0)}});
    glow(img, 230, 120, 110, {255, 200, 120}, 0.6f);
    cloud(img, 70, 60, 60, 10, hex(0xffffff), hex(0xa0a8c8), 2101);
    cloud(img, 250, 44, 70, 9, hex(0xffffff), hex(0xa8a0c0), 2102);
    cloud(img, 160, 96, 80, 6, hex(0xfff0e0), hex(0xc0a0a0), 2103, 0.7f);
    ridge(img, 2104, 150, 34, 0.012f, textured(vertical(110, 150, {{0, hex(0x8a88b8)}, {1, hex(0x5a6090)}}), 0.12f, 10, 5, 2105),
          1.0f, 6, 0.7f);
    haze(img, 110, 150, hex(0xe0c8c0), 0.0f, 0.45f);
    // Foreground: the lake, reeds and two trees at the edges.
    img.pen = foregroundClass;
    fillRect(img, 0, 150, 320, 50, vertical(150, 200, {{0, hex(0x5a90c0)}, {1, hex(0x1a4060)}}));
    water(img, 150, 199, hex(0x1a4a70), 0.4f, 2106);
    ridge(img, 2107, 200, 12, 0.03f, textured(vertical(186, 200, {{0, hex(0x4a7a2a)}, {1, hex(0x1a3010)}}), 0.3f, 2, 3, 2108));
    for (int k = 0; k < 40; ++k) {
        float x = 40.0f + static_cast<float>(hash2(k, 1, 2109) % 260);
        float h = 10.0f + static_cast<float>(hash2(k, 2, 2109) % 14);
        strokeLine(img, x, 199, x + 2, 199 - h, 1.0f, flat(hex(0x3a5a20)));
        if (k % 4 == 0) fillEllipse(img, x + 2, 199 - h, 1.2f, 3, flat(hex(0x5a3418)));
    }
    leafyTree(img, 14, 186, 110, hex(0x103010), hex(0x5aa040), 2110);
    leafyTree(img, 306, 190, 120, hex(0x103010), hex(0x5aa040), 2111);
    roundFrame(img);
    return img;
}

Image moonlitCastle() {
    Image img;
    img.pen = skyClass;
    skyGradient(img, 0, bonus::skyBottom, {{0, hex(0x06081c)}, {0.6f, hex(0x1a2a5a)}, {1, hex(0x4a5a8a)}});
    stars(img, 260, 0, 140, 2201, 1.0f);
    glow(img, 70, 64, 70, {110, 120, 160}, 0.8f);
    sphere(img, 70, 64, 16, hex(0x9090a0), hex(0xf0f0f8), hex(0xffffff));
    cloud(img, 200, 56, 70, 9, hex(0xa0b0d8), hex(0x303860), 2202, 0.8f);
    cloud(img, 120, 104, 90, 7, hex(0x8090c0), hex(0x283058), 2203, 0.7f);
    ridge(img, 2204, 150, 30, 0.014f, textured(vertical(110, 150, {{0, hex(0x3a4a78)}, {1, hex(0x202a50)}}), 0.12f, 10, 5, 2205),
          1.0f, 6, 0.6f);
    img.pen = foregroundClass;
    // Graumar's old castle on the right, black woods along the bottom.
    tower(img, 262, 160, 22, 96, hex(0x3a3a48), hex(0x202030), hex(0xffd070), true);
    tower(img, 292, 160, 18, 70, hex(0x34343f), hex(0x1c1c2a), hex(0xffd070), true);
    fillRect(img, 262, 130, 58, 30, textured(flat(hex(0x2a2a36)), 0.25f, 3, 3, 2206));
    ridge(img, 2207, 178, 18, 0.02f, flat(hex(0x080a14)));
    for (int k = 0; k < 14; ++k) conifer(img, 10.0f + k * 23, 176 + static_cast<float>(k % 3) * 3, 26.0f + (k % 4) * 6, hex(0x04060c), hex(0x1a2438));
    fillRect(img, 0, 178, 320, 22, vertical(178, 200, {{0, hex(0x0a0c18)}, {1, hex(0x04040a)}}));
    conifer(img, 10, 178, 104, hex(0x04060c), hex(0x1c2840));
    roundFrame(img);
    return img;
}

// ---------------------------------------------------------------- the sheet

Canvas spriteSheet(bool night, const PaletteBuilder& pal, const Group& g, Image& painted) {
    Canvas c = toCanvas(painted, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes.at(foregroundClass), col); };
    // Crosshairs, 12 x 12, centre at (6, 6): a viewfinder ring with a gap in the middle.
    auto crosshair = [&](int ox, int oy, std::uint8_t bright, std::uint8_t dark) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                int dx = x - 6, dy = y - 6;
                int d2 = dx * dx + dy * dy;
                bool ring = d2 >= 20 && d2 <= 30;
                bool cross = (dx == 0 && std::abs(dy) >= 2) || (dy == 0 && std::abs(dx) >= 2);
                if (ring || cross) c.set(ox + x, oy + y, (ring && (dx + dy) % 2) ? dark : bright);
            }
    };
    crosshair(bonus::readyX, bonus::readyY, ink(night ? Col{120, 255, 140} : Col{255, 255, 255}), ink({20, 40, 20}));
    crosshair(bonus::reloadX, bonus::reloadY, ink({255, 60, 40}), ink({60, 10, 10}));
    return c;
}

void addVariant(DataSet& set, bool night) {
    const std::string bgName = night ? "ZAV21A.QPC" : "ZAV20A.QPC";
    const std::string sheetName = night ? "ZAV21B.QPC" : "ZAV20B.QPC";
    Image bg = night ? moonlitCastle() : meadowLake();
    Image sheet;
    sheet.makeTransparent();
    sheet.pen = targetClass;
    if (night) {
        raven(sheet, target1.srcX, target1.srcY);
        owl(sheet, target2.srcX, target2.srcY);
    } else {
        duck(sheet, target1.srcX, target1.srcY);
        gull(sheet, target2.srcX, target2.srcY);
    }
    sheet.pen = foregroundClass;
    fillRect(sheet, bonus::bannerX, bonus::bannerY, bonus::bannerW, bonus::bannerH,
             vertical(bonus::bannerY, bonus::bannerY + bonus::bannerH, {{0, hex(0xfff0a0)}, {0.5f, hex(0xe0a030)}, {1, hex(0x8a4a10)}}));
    frame(sheet, bonus::bannerX + 2, bonus::bannerY + 2, bonus::bannerW - 4, bonus::bannerH - 4, 2, hex(0x6a3008), hex(0xfff8d0));
    lettering(sheet, paintedText("bonus.hitBanner"), bonus::bannerX + 43 - letteringWidth(paintedText("bonus.hitBanner"), 1.65f) / 2, bonus::bannerY + 6.5f, 1.65f,
              vertical(bonus::bannerY + 6, bonus::bannerY + 20, {{0, hex(0xff4020)}, {1, hex(0x801008)}}), hex(0xfff8e0), 1.0f);

    Group g = roundPalette();
    PaletteBuilder pal = reduce({&bg, &sheet}, g);
    Canvas bgC = toCanvas(bg, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes.at(foregroundClass), col); };
    TextStyle label;
    label.colour = ink({255, 220, 150});
    label.shadow = ink({0, 0, 0});
    drawLabel(bgC, paintedText("bonus.film"), 10, 5, label);
    // The hit banner comes over x 85..170: the labels stay clear of it.
    drawLabelRight(bgC, paintedText("bonus.hits"), bonus::bannerShownX - 3, 5, label);
    drawLabelRight(bgC, paintedText("bonus.time"), 310, 5, label);
    drawLabelCentred(bgC, paintedText(night ? "bonus.nightHeading" : "bonus.lakeHeading"), 222, 10, label);
    TextStyle exit;
    exit.colour = ink({255, 240, 200});
    exit.shadow = ink({20, 10, 0});
    drawLabelCentred(bgC, paintedText("bonus.end"), 18, 187, exit);
    Canvas sheetC = spriteSheet(night, pal, g, sheet);

    extras::store(set, bgName, bgC, pal);
    extras::store(set, sheetName, sheetC, pal, bgName);
    set.addScene(roundScene(night ? "ZAV21.ROM" : "ZAV20.ROM", bgName, sheetName));
}

// ---------------------------------------------------------------- opening, instructions, result

// A rounded rectangle (corner radius r).
FloatRegion roundedRect(float x, float y, float w, float h, float r) {
    return [=](float px, float py) {
        const float dx = std::max({x + r - px, 0.0f, px - (x + w - r)}), dy = std::max({y + r - py, 0.0f, py - (y + h - r)});
        return px >= x && px < x + w && py >= y && py < y + h && dx * dx + dy * dy <= r * r;
    };
}

// A 35 mm reflex camera seen from the front, standing on y = baseY, lit from
// the upper left: black grained leather between chrome plates, the prism
// hump with its window, the lens in rings of chrome and knurled black with
// the sky in its glass. Its shadow falls to the lower right.
void camera(Image& img, float cx, float baseY, float s, bool shadow = true) {
    const float w = 112 * s, h = 62 * s, x = cx - w / 2, y = baseY - h;
    auto lit = [=](float px, float py) { return std::clamp(1.0f - (px - x) / w * 0.7f - (py - y) / h * 0.5f, 0.0f, 1.0f); };
    if (shadow) fillEllipse(img, cx + 14 * s, baseY + 1, w * 0.58f, 5 * s, flat(hex(0x000000)), 0.45f);
    // The prism hump and its little window.
    fillPolygon(img, {{cx - 18 * s, y + 2}, {cx - 11 * s, y - 14 * s}, {cx + 11 * s, y - 14 * s}, {cx + 18 * s, y + 2}},
                [=](float px, float py) { return lerp(hex(0x1a1a20), hex(0xd8dce8), lit(px, py) * 0.9f); });
    fillRect(img, cx - 6 * s, y - 11 * s, 12 * s, 5 * s, vertical(y - 11 * s, y - 6 * s, {{0, hex(0x0a0c14)}, {1, hex(0x2a3a5a)}}));
    // Chrome top plate, the body, a chrome bottom plate.
    fillRegion(img, static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 1, static_cast<int>(baseY) + 1,
               roundedRect(x, y, w, h, 5 * s), [=](float px, float py) {
                   const float v = (py - y) / h;
                   if (v < 0.2f || v > 0.9f) {
                       const float t = v < 0.2f ? v / 0.2f : (v - 0.9f) / 0.1f;
                       return lerp(lerp(hex(0xf0f4ff), hex(0x9aa0b0), t), hex(0x3a3e48), 1.0f - lit(px, py));
                   }
                   const float grain = static_cast<float>(noise01(static_cast<int>(px * 0.7f), static_cast<int>(py * 0.7f), 2401));
                   return lerp(hex(0x0c0c10), hex(0x3a3a44), lit(px, py) * 0.8f + grain * 0.2f);
               });
    strokeLine(img, x + 3, y + 1, x + w - 4, y + 1, 0.9f, flat({255, 255, 255}), 0.8f);  // the light on the top edge
    strokeLine(img, x + 0.7f, y + 4, x + 0.7f, baseY - 4, 0.9f, flat(hex(0xc0c4d0)), 0.6f);
    // Shutter button, winding lever, the red light of the timer, the rewind knob.
    fillRect(img, x + w - 24 * s, y - 4 * s, 8 * s, 4 * s, vertical(y - 4 * s, y, {{0, hex(0xf0f0f8)}, {1, hex(0x6a6a78)}}));
    fillRect(img, x + w - 14 * s, y - 2.5f * s, 13 * s, 2.5f * s, flat(hex(0x2a2a30)));
    fillRect(img, x + 10 * s, y - 5 * s, 12 * s, 5 * s, vertical(y - 5 * s, y, {{0, hex(0xd8dce8)}, {1, hex(0x4a4e58)}}));
    fillEllipse(img, x + w - 14 * s, y + h * 0.32f, 2.6f * s, 2.6f * s, flat(hex(0xe02818)));
    fillEllipse(img, x + w - 14.8f * s, y + h * 0.32f - 0.8f * s, 1.0f * s, 1.0f * s, flat(hex(0xffb0a0)));
    // The lens: chrome mount, knurled focus ring, chrome front, glass.
    const float lx = cx, ly = y + h * 0.56f, r = 27 * s;
    fillEllipse(img, lx + 3 * s, ly + 3 * s, r + 1, r + 1, flat(hex(0x000000)), 0.5f);
    sphere(img, lx, ly, r, hex(0x2a2c34), hex(0x9aa0ac), hex(0xffffff));
    fillEllipse(img, lx, ly, r * 0.86f, r * 0.86f, [=](float px, float py) {
        const float a = std::atan2(py - ly, px - lx);
        const float knurl = std::sin(a * 36.0f) > 0 ? 1.0f : 0.55f;
        return lerp(hex(0x050508), hex(0x4a4a56), std::clamp(0.5f - 0.5f * std::sin(a + 0.8f), 0.0f, 1.0f)) * knurl;
    });
    sphere(img, lx, ly, r * 0.66f, hex(0x3a3c44), hex(0xb0b4c0), hex(0xffffff));
    fillEllipse(img, lx, ly, r * 0.54f, r * 0.54f, [=](float px, float py) {
        const float nx = (px - lx) / (r * 0.54f), ny = (py - ly) / (r * 0.54f);
        Col c = lerp(hex(0x3a60b0), hex(0x040614), std::clamp(0.5f + 0.5f * (nx + ny) * 0.7f, 0.0f, 1.0f));
        const float ring = std::hypot(nx, ny);
        if (ring > 0.55f && ring < 0.62f) c = lerp(c, hex(0xa070ff), 0.5f);  // the coating's violet ring
        return c;
    });
    fillEllipse(img, lx - r * 0.2f, ly - r * 0.22f, r * 0.16f, r * 0.1f, flat({255, 255, 255}), 0.9f);
    fillEllipse(img, lx + r * 0.2f, ly + r * 0.22f, r * 0.06f, r * 0.05f, flat(hex(0xffe0b0)), 0.7f);
}

// The lake at sunrise behind the opening and the rules: the sun low on the
// left, its rays across the sky, mountains in haze, the lake mirroring them
// and a jetty of planks running in from the bottom.
Image sunriseLake() {
    Image img;
    skyGradient(img, 0, 132, {{0, hex(0x1c3c8c)}, {0.5f, hex(0x5a8ad0)}, {0.82f, hex(0xf0c0a0)}, {1, hex(0xffe4b8)}});
    const float sunX = 74, sunY = 106;
    for (int k = 0; k < 14; ++k) {
        const float a = -3.05f + k * 0.22f;
        fillPolygon(img, {{sunX, sunY}, {sunX + std::cos(a) * 420, sunY + std::sin(a) * 420},
                          {sunX + std::cos(a + 0.09f) * 420, sunY + std::sin(a + 0.09f) * 420}},
                    flat(hex(0xfff4d0)), 0.13f);
    }
    glow(img, sunX, sunY, 150, {255, 190, 110}, 0.75f);
    glow(img, sunX, sunY, 30, {255, 240, 200}, 0.8f);
    fillEllipse(img, sunX, sunY, 11, static_cast<float>(rowsFor(11)), flat(hex(0xfffae8)));  // round as shown at 4:3
    cloud(img, 230, 46, 80, 10, hex(0xffffff), hex(0xa8a0c8), 2501);
    cloud(img, 120, 78, 60, 6, hex(0xfff0e0), hex(0xc0a0b0), 2502, 0.7f);
    ridge(img, 2503, 132, 30, 0.013f, textured(vertical(100, 132, {{0, hex(0x8a88b8)}, {1, hex(0x5a6090)}}), 0.1f, 10, 5, 2504),
          1.0f, 6, 0.7f);
    haze(img, 96, 132, hex(0xf0d0c0), 0.0f, 0.5f);
    water(img, 132, 199, hex(0x1a4a78), 0.35f, 2505);
    // The sun's path on the water.
    for (int n = 0; n < 160; ++n) {
        const float depth = static_cast<float>(noise01(n, 1, 2506));
        const float y = 134 + depth * depth * 64, u = static_cast<float>(noise01(n, 2, 2506)) * 2 - 1;
        const float x = sunX + u * (5 + depth * 34), len = 2 + 7 * static_cast<float>(noise01(n, 3, 2506));
        strokeLine(img, x - len / 2, y, x + len / 2, y, 0.8f, flat(hex(0xfff4d0)), 0.9f - 0.6f * std::fabs(u));
    }
    // Reeds along the right-hand shore, dark against the light.
    for (int k = 0; k < 30; ++k) {
        const float rx = 250 + static_cast<float>(hash2(k, 1, 2507) % 70), rh = 14 + static_cast<float>(hash2(k, 2, 2507) % 22);
        strokeLine(img, rx, 200, rx + 1.5f, 200 - rh, 1.0f, flat(hex(0x2a3a18)));
        strokeLine(img, rx + 0.5f, 200, rx + 1.5f, 200 - rh, 0.5f, flat(hex(0x8a9a50)), 0.7f);
        if (k % 3 == 0) fillEllipse(img, rx + 1.5f, 200 - rh + 2, 1.3f, 3.2f, flat(hex(0x5a3418)));
    }
    return img;
}

// The jetty the camera stands on: planks running into the picture, lit from
// the upper left, their grain along their length, posts into the water.
void jetty(Image& img) {
    const float top = 160, vx = 150;
    const std::vector<Point> outline = {{70, top}, {230, top}, {300, 200}, {0, 200}};
    for (float px : {74.0f, 226.0f}) {
        const float dx = px < vx ? -1 : 1;
        fillRect(img, px - 3 + dx * 2, top - 6, 6, 18, vertical(top - 6, top + 12, {{0, hex(0x9a7048)}, {1, hex(0x2a1a0c)}}));
    }
    fillPolygon(img, outline, [=](float px, float py) {
        const float t = (py - top) / 40.0f;
        const float across = (px - vx) / (0.5f + 0.5f * t);  // along the planks' width at this depth
        const float plank = across / 16.0f - std::floor(across / 16.0f);
        const int index = static_cast<int>(std::floor(across / 16.0f));
        float l = 0.55f + 0.25f * static_cast<float>(noise01(index, 0, 2508)) - 0.2f * (px - 70) / 230.0f;
        const float grain = static_cast<float>(valueNoise(across * 1.5, py * 0.15 + index * 7.0, 2509));
        l *= 0.8f + 0.35f * grain;
        if (plank < 0.08f) l *= 0.35f;   // the gap between two planks
        if (plank > 0.9f) l *= 1.15f;    // the lit edge of the next
        return lerp(hex(0x3a2410), hex(0xd8a868), std::clamp(l, 0.0f, 1.0f));
    });
    strokeLine(img, 70, top, 230, top, 1.0f, flat(hex(0xffe0a8)), 0.8f);  // the front edge in the sun
    for (int k = 0; k < 3; ++k) {  // nail heads along a cross board
        const float ny = top + 12 + k * 11;
        strokeLine(img, 40 - k * 20.0f, ny + 1, 262 + k * 14.0f, ny + 1, 0.7f, flat(hex(0x1a0e06)), 0.4f);
    }
}

// A developed photo lying on the table: white border, the picture, a soft
// shadow to the lower right (the lamp is at the upper left).
void photo(Image& img, float cx, float cy, float w, float h, float angle, const Image& picture) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    auto corner = [&](float u, float v, float dx = 0, float dy = 0) {
        return Point{cx + u * ca - v * sa + dx, cy + u * sa + v * ca + dy};
    };
    auto quad = [&](float hw, float hh, float dx, float dy) {
        return std::vector<Point>{corner(-hw, -hh, dx, dy), corner(hw, -hh, dx, dy), corner(hw, hh, dx, dy), corner(-hw, hh, dx, dy)};
    };
    fillPolygon(img, quad(w / 2, h / 2, 3, 4), flat(hex(0x000000)), 0.45f);
    fillPolygon(img, quad(w / 2, h / 2, 0, 0), [=](float px, float py) {
        const float u = (px - cx) * ca + (py - cy) * sa;
        return lerp(hex(0xfffcf0), hex(0xd8d0c0), std::clamp((u + w / 2) / w, 0.0f, 1.0f) * 0.6f);
    });
    const float iw = w - 8, ih = iw * picture.height / picture.width;
    const float top = -h / 2 + 4;
    fillPolygon(img, {corner(-iw / 2, top), corner(iw / 2, top), corner(iw / 2, top + ih), corner(-iw / 2, top + ih)},
                [&, ca, sa](float px, float py) {
                    const float u = (px - cx) * ca + (py - cy) * sa, v = -(px - cx) * sa + (py - cy) * ca;
                    const int sx = std::clamp(static_cast<int>((u + iw / 2) / iw * picture.width), 0, picture.width - 1);
                    const int sy = std::clamp(static_cast<int>((v - top) / ih * picture.height), 0, picture.height - 1);
                    return picture.get(sx, sy);
                });
}

// The small pictures on the photos.
Image snapshot(int kind) {
    Image pic(40, 30);
    if (kind == 1) {
        skyGradient(pic, 0, 30, {{0, hex(0x06081c)}, {1, hex(0x3a4a7a)}});
        stars(pic, 14, 0, 20, 2601, 1.0f);
        sphere(pic, 32, 7, 4, hex(0x9090a0), hex(0xf0f0f8), hex(0xffffff));
        fillRect(pic, 0, 26, 40, 4, flat(hex(0x04060c)));
        owl(pic, 8, 8);
    } else {
        skyGradient(pic, 0, 22, {{0, hex(0x2a5aa8)}, {1, hex(0xffe0b0)}});
        fillRect(pic, 0, 22, 40, 8, vertical(22, 30, {{0, hex(0x6a98c8)}, {1, hex(0x1a4060)}}));
        if (kind == 0) duck(pic, 6, 6);
        else gull(pic, 8, 5);
    }
    return pic;
}

void addOpeningAndResult(DataSet& set) {
    // ZAV999 and ZAV998 share a palette: the lake at sunrise with the camera
    // on the jetty.
    Image opening = sunriseLake();
    jetty(opening);
    camera(opening, 160, 170, 1.0f);
    duck(opening, 36, 92);
    gull(opening, 256, 86);
    letteringCentred(opening, paintedText("bonus.title"), 160, 14, 4.0f,
                     vertical(14, 42, {{0, hex(0xfff8c0)}, {0.45f, hex(0xffb020)}, {0.5f, hex(0x8a3a08)}, {0.6f, hex(0xc05010)}, {1, hex(0xffd060)}}),
                     hex(0x2a0c04), 1.8f, 3, hex(0x0a0820));

    Image rules = sunriseLake();
    haze(rules, 0, 199, hex(0x1a2a50), 0.55f, 0.55f);
    // A sheet of paper pinned over the view: its shadow falls to the lower right.
    fillRect(rules, 20, 18, 288, 172, flat(hex(0x000000)), 0.5f);
    fillRect(rules, 16, 14, 288, 172, [](float px, float py) {
        const float fibre = static_cast<float>(valueNoise(px / 14.0, py / 3.0, 2504));
        Col c = lerp(hex(0xfff6dc), hex(0xe0cca0), std::clamp((px - 16) / 288 * 0.5f + (py - 14) / 172 * 0.5f, 0.0f, 1.0f));
        return c * (0.97f + 0.05f * fibre);
    });
    fillRect(rules, 16, 14, 288, 1, flat(hex(0xffffff)), 0.8f);
    fillRect(rules, 303, 14, 1, 172, flat(hex(0xa08050)), 0.8f);
    fillRect(rules, 16, 185, 288, 1, flat(hex(0xa08050)), 0.8f);
    // A turned-up corner at the lower right.
    fillPolygon(rules, {{304, 170}, {304, 186}, {288, 186}}, flat(hex(0x0e1630)));
    fillPolygon(rules, {{304, 170}, {288, 186}, {292, 172}}, vertical(170, 186, {{0, hex(0xd8c49a)}, {1, hex(0xfff0d0)}}));
    // Pins at the top corners, lit from the upper left.
    for (float px : {30.0f, 290.0f}) {
        fillEllipse(rules, px + 2, 22, 3, 2, flat(hex(0x000000)), 0.4f);
        sphere(rules, px, 20, 3.5f, hex(0x6a0808), hex(0xd02020), hex(0xffc0b0));
    }
    camera(rules, 272, 176, 0.36f);
    duck(rules, 26, 160);

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&opening, &rules}, g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    Canvas openingC = toCanvas(opening, pal.palette(), g);
    textBlock(openingC, paintedLines("bonus.safari"), 160, 52, 10, ink({255, 255, 255}), ink({20, 20, 60}), 2);
    textBlock(openingC, paintedLines("bonus.clickToStart"), 160, 186, 10, ink({255, 245, 220}), ink({30, 15, 5}));
    Canvas rulesC = toCanvas(rules, pal.palette(), g);
    textBlock(rulesC, paintedLines("bonus.rulesHeading"), 160, 24, 12, ink({120, 30, 10}), ink({230, 200, 150}), 1);
    textBlock(rulesC,
              paintedLines("bonus.rules"),
              160, 42, 11, ink({30, 20, 10}), ink({220, 200, 160}));
    extras::store(set, "ZAV999.QPC", openingC, pal);
    extras::store(set, "ZAV998.QPC", rulesC, pal, "ZAV999.QPC");

    // ZAV997: the developed pictures on the table under the lamp, the camera
    // beside them, the score before and after on a slate.
    Image result;
    fillRect(result, 0, 0, 320, 200, [](float px, float py) {
        // Boards running across, the grain along them, the lamp's pool of light at the upper left.
        const int board = static_cast<int>(py / 25);
        const float grain = static_cast<float>(fbm(px / 40.0, py / 1.6 + board * 9.0, 3, 2601));
        const float lamp = std::clamp(1.0f - std::hypot(px - 90, (py - 50) * 1.3f) / 260.0f, 0.0f, 1.0f);
        Col c = lerp(hex(0x2a1408), hex(0x9a6434), 0.25f + 0.6f * lamp + 0.25f * (grain - 0.5f));
        if (std::fmod(py, 25.0f) < 1.2f) c = c * 0.4f;
        return c;
    });
    photo(result, 46, 62, 52, 52, -0.12f, snapshot(0));
    photo(result, 100, 74, 52, 52, 0.08f, snapshot(1));
    photo(result, 62, 122, 52, 52, 0.2f, snapshot(2));
    camera(result, 232, 64, 0.72f);
    // The slate for the scores: dark stone in a wooden frame.
    fillRect(result, 154, 100, 160, 66, flat(hex(0x000000)), 0.5f);
    fillRect(result, 150, 96, 160, 66, vertical(96, 162, {{0, hex(0xc08a50)}, {1, hex(0x5a3418)}}));
    fillRect(result, 150, 96, 160, 1, flat(hex(0xffe0b0)), 0.8f);
    fillRect(result, 150, 96, 1, 66, flat(hex(0xffe0b0)), 0.6f);
    fillRect(result, 154, 100, 152, 58, [](float px, float py) {
        const float smear = static_cast<float>(valueNoise(px / 30.0, py / 12.0, 2602));
        return lerp(hex(0x14161a), hex(0x2a2e34), smear * 0.8f);
    });
    fillRect(result, 154, 100, 152, 1, flat(hex(0x050506)));
    fillRect(result, 154, 100, 1, 58, flat(hex(0x050506)));

    Group rg = extras::ownPalette();
    PaletteBuilder rpal = reduce({&result}, rg);
    auto rink = [&](Col col) { return nearest(rpal.palette(), rg.classes[0], col); };
    Canvas resultC = toCanvas(result, rpal.palette(), rg);
    TextStyle label;
    label.colour = rink({255, 220, 150});
    label.shadow = rink({0, 0, 0});
    drawLabel(resultC, paintedText("bonus.scoreBefore"), 158, 104, label);
    drawLabel(resultC, cp437(paintedText("bonus.scoreNow")), 158, 138, label);
    textBlock(resultC, paintedLines("bonus.developed"), 80, 176, 10, rink({255, 240, 210}), rink({0, 0, 0}));
    extras::store(set, "ZAV997.QPC", resultC, rpal);
}

}  // namespace

void addBonusRounds(DataSet& set) {
    addOpeningAndResult(set);
    addVariant(set, false);
    addVariant(set, true);
}

}  // namespace zavik::data
