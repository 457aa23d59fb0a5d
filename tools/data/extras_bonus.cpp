// The bonus rounds: a photo hunt. The opening, the instructions, the result
// screen, and for each of the two variants a background, a sprite sheet and
// a scene whose objects 1 and 2 are the flying targets.
#include "extras_bonus.h"

#include <cmath>

#include "extras_parts.h"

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
        SceneObject o = moverObject(1, t.srcX, t.srcY, t.w, t.h, t.startX, t.startY, false, t.forward, t.limit,
                                    bonus::skyFirst, bonus::skyLast, true, t.restartX);
        o.motion.words[10] = static_cast<std::int16_t>(t.restartY);
        s.objects.push_back(o);
    }
    return s;
}

// ---------------------------------------------------------------- targets (painted at their sheet places)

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
}

void raven(Image& img, float x, float y) {  // 28 x 16, flying left, lit by the moon
    Brush feathers = vertical(y, y + 16, {{0, hex(0x8090c0)}, {0.4f, hex(0x404868)}, {1, hex(0x181828)}});
    fillEllipse(img, x + 15, y + 10, 9, 4, feathers);
    fillEllipse(img, x + 5, y + 8, 3.8f, 3.2f, feathers);
    fillPolygon(img, {{x + 1.8f, y + 7.2f}, {x - 0.5f, y + 8.6f}, {x + 2, y + 9.4f}}, flat(hex(0xd0b040)));
    img.blend(static_cast<int>(x + 4), static_cast<int>(y + 7), {255, 220, 80}, 1.0f);
    fillPolygon(img, {{x + 10, y + 8}, {x + 16, y + 0.5f}, {x + 22, y + 2}, {x + 19, y + 9}}, feathers);
    fillPolygon(img, {{x + 22, y + 9}, {x + 28, y + 7}, {x + 28, y + 13}, {x + 23, y + 12}}, feathers);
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
    lettering(sheet, "TREFFER!", bonus::bannerX + 43 - letteringWidth("TREFFER!", 1.65f) / 2, bonus::bannerY + 6.5f, 1.65f,
              vertical(bonus::bannerY + 6, bonus::bannerY + 20, {{0, hex(0xff4020)}, {1, hex(0x801008)}}), hex(0xfff8e0), 1.0f);

    Group g = roundPalette();
    PaletteBuilder pal = reduce({&bg, &sheet}, g);
    Canvas bgC = toCanvas(bg, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes.at(foregroundClass), col); };
    TextStyle label;
    label.colour = ink({255, 220, 150});
    label.shadow = ink({0, 0, 0});
    drawLabel(bgC, "FILM", 10, 5, label);
    // The hit banner comes over x 85..170: the labels stay clear of it.
    drawLabelRight(bgC, "TREFFER", bonus::bannerShownX - 3, 5, label);
    drawLabelRight(bgC, "ZEIT", 310, 5, label);
    drawLabelCentred(bgC, night ? "FOTOSAFARI BEI NACHT" : "FOTOSAFARI AM SEE", 222, 10, label);
    TextStyle exit;
    exit.colour = ink({255, 240, 200});
    exit.shadow = ink({20, 10, 0});
    drawLabelCentred(bgC, "ENDE", 18, 187, exit);
    Canvas sheetC = spriteSheet(night, pal, g, sheet);

    extras::store(set, bgName, bgC, pal);
    extras::store(set, sheetName, sheetC, pal, bgName);
    set.addScene(roundScene(night ? "ZAV21.ROM" : "ZAV20.ROM", bgName, sheetName));
}

// ---------------------------------------------------------------- opening, instructions, result

void camera(Image& img, float x, float y, float s) {
    fillRect(img, x, y, 90 * s, 56 * s, vertical(y, y + 56 * s, {{0, hex(0x5a5a64)}, {0.2f, hex(0x2a2a30)}, {1, hex(0x101014)}}));
    fillRect(img, x, y + 14 * s, 90 * s, 30 * s, textured(flat(hex(0x3a2418)), 0.3f, 1.5f, 1.5f, 2401));
    fillRect(img, x + 10 * s, y - 8 * s, 26 * s, 9 * s, vertical(y - 8 * s, y, {{0, hex(0x6a6a74)}, {1, hex(0x2a2a30)}}));
    fillRect(img, x + 70 * s, y - 5 * s, 12 * s, 5 * s, flat(hex(0xc03020)));
    sphere(img, x + 45 * s, y + 30 * s, 22 * s, hex(0x101014), hex(0x4a4a54), hex(0xc0c0d0));
    sphere(img, x + 45 * s, y + 30 * s, 14 * s, hex(0x05060c), hex(0x203060), hex(0x80a0ff));
    glow(img, x + 40 * s, y + 24 * s, 8 * s, {255, 255, 255}, 0.8f);
    fillRect(img, x + 72 * s, y + 6 * s, 12 * s, 6 * s, vertical(y + 6 * s, y + 12 * s, {{0, hex(0xe0f0ff)}, {1, hex(0x6080a0)}}));
}

void addOpeningAndResult(DataSet& set) {
    // ZAV999 and ZAV998 share a palette: a sunny sky with a camera.
    Image opening;
    skyGradient(opening, 0, 200, {{0, hex(0x1a3a8a)}, {0.6f, hex(0x6aa0e0)}, {1, hex(0xffe0a0)}});
    for (int k = 0; k < 16; ++k) {
        float a = k * 6.2831853f / 16;
        fillPolygon(opening, {{160, 110}, {160 + std::cos(a) * 300, 110 + std::sin(a) * 300},
                              {160 + std::cos(a + 0.2f) * 300, 110 + std::sin(a + 0.2f) * 300}},
                    flat(hex(0xffffff)), 0.12f);
    }
    cloud(opening, 60, 170, 80, 14, hex(0xffffff), hex(0xb0b0d0), 2501);
    cloud(opening, 260, 176, 80, 12, hex(0xffffff), hex(0xb0b0d0), 2502);
    camera(opening, 115, 96, 1.0f);
    duck(opening, 40, 100);
    gull(opening, 250, 96);
    letteringCentred(opening, "BONUSRUNDE", 160, 18, 4.0f,
                     vertical(18, 50, {{0, hex(0xfff8c0)}, {0.5f, hex(0xffb020)}, {0.55f, hex(0xc05010)}, {1, hex(0xffd060)}}),
                     hex(0x301008), 1.8f, 3, hex(0x000000));

    Image rules;
    fillRect(rules, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x2a4a8a)}, {1, hex(0x102040)}}), 0.2f, 30, 10, 2503));
    fillRect(rules, 16, 14, 288, 172, textured(vertical(14, 186, {{0, hex(0xfff4d8)}, {1, hex(0xd8c8a0)}}), 0.04f, 12, 12, 2504));
    frame(rules, 16, 14, 288, 172, 3, hex(0x5a3a18), hex(0xe0c080));
    camera(rules, 256, 158, 0.45f);
    duck(rules, 28, 162);

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&opening, &rules}, g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    Canvas openingC = toCanvas(opening, pal.palette(), g);
    textBlock(openingC, {"FOTOSAFARI!"}, 160, 60, 10, ink({255, 255, 255}), ink({20, 20, 60}), 2);
    textBlock(openingC, {"KLICK ZUM START"}, 160, 186, 10, ink({40, 30, 20}), ink({255, 240, 200}));
    Canvas rulesC = toCanvas(rules, pal.palette(), g);
    textBlock(rulesC, {"SO GEHT DIE FOTOSAFARI"}, 160, 24, 12, ink({120, 30, 10}), ink({230, 200, 150}), 1);
    textBlock(rulesC,
              {"VÖGEL FLIEGEN VORBEI - KNIPSE SIE!", "DU HAST ZEHN AUFNAHMEN. DIE ZEIT OBEN",
               "RECHTS ZÄHLT VON 1500 RÜCKWÄRTS.", "ZIELEN MIT DER MAUS, AUSLÖSEN MIT DER",
               "MAUSTASTE. DANACH LÄDT DIE KAMERA KURZ.", "",
               "JEDER TREFFER BRINGT DIE RESTLICHE ZEIT", "ALS PUNKTE UND AM ENDE NOCH 525 DAZU.", "",
               "EIN KLICK AUF DAS SCHILD \"ENDE\" UNTEN", "LINKS BEENDET DIE RUNDE SOFORT."},
              160, 42, 11, ink({30, 20, 10}), ink({220, 200, 160}));
    extras::store(set, "ZAV999.QPC", openingC, pal);
    extras::store(set, "ZAV998.QPC", rulesC, pal, "ZAV999.QPC");

    // ZAV997: the developed pictures on a table, the score before and after.
    Image result;
    fillRect(result, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x6a4020)}, {1, hex(0x2a160a)}}), 0.35f, 40, 3, 2601));
    for (int k = 0; k < 3; ++k) {
        float x = 14 + k * 46.0f, y = 24 + (k % 2) * 10.0f;
        fillRect(result, x, y, 42, 50, flat(hex(0xf8f8f0)));
        Image photo(34, 30);
        if (k == 1) skyGradient(photo, 0, 30, {{0, hex(0x06081c)}, {1, hex(0x4a5a8a)}});
        else skyGradient(photo, 0, 30, {{0, hex(0x2a5aa8)}, {1, hex(0xffe0b0)}});
        for (int yy = 0; yy < 30; ++yy)
            for (int xx = 0; xx < 34; ++xx) result.px[result.index(static_cast<int>(x) + 4 + xx, static_cast<int>(y) + 4 + yy)] = photo.px[photo.index(xx, yy)];
        if (k == 1) owl(result, x + 9, y + 10);
        else if (k == 0) duck(result, x + 7, y + 10);
        else gull(result, x + 9, y + 10);
    }
    glow(result, 160, 60, 200, {120, 80, 40}, 0.5f);
    panel(result, 150, 100, 160, 62, hex(0x100808), 0.7f, hex(0xe0b070));
    camera(result, 196, 20, 0.8f);

    Group rg = extras::ownPalette();
    PaletteBuilder rpal = reduce({&result}, rg);
    auto rink = [&](Col col) { return nearest(rpal.palette(), rg.classes[0], col); };
    Canvas resultC = toCanvas(result, rpal.palette(), rg);
    TextStyle label;
    label.colour = rink({255, 220, 150});
    label.shadow = rink({0, 0, 0});
    drawLabel(resultC, "PUNKTE VORHER:", 158, 104, label);
    drawLabel(resultC, cp437("PUNKTE JETZT:"), 158, 138, label);
    textBlock(resultC, {"DIE FOTOS SIND ENTWICKELT!"}, 80, 176, 10, rink({255, 240, 210}), rink({0, 0, 0}));
    extras::store(set, "ZAV997.QPC", resultC, rpal);
}

}  // namespace

void addBonusRounds(DataSet& set) {
    addOpeningAndResult(set);
    addVariant(set, false);
    addVariant(set, true);
}

}  // namespace zavik::data
