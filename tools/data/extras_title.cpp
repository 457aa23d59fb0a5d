// The start-up pictures: the studio logo, the title sequence with the name
// entry, and the two extra title pictures.
#include <cmath>

#include "extras_parts.h"

namespace zavik::data {

using namespace paint;

namespace {

const char* const studio = "KRAVENTIX";

// The master's speech bubble on the name-entry strip (screen rows, final place).
constexpr float bubbleX = 104, bubbleY = 38, bubbleW = 82, bubbleH = 52;

// Gold chrome for big letters between rows y0 and y1.
Brush goldChrome(float y0, float y1) {
    return vertical(y0, y1, {{0.0f, {255, 252, 225}},
                             {0.42f, {255, 205, 90}},
                             {0.5f, {140, 66, 22}},
                             {0.62f, {200, 110, 35}},
                             {1.0f, {255, 228, 140}}});
}

// Crystal colours for the game's name, one per letter.
Brush rainbowGlass(float x0, float x1, float y0, float y1) {
    return [=](float x, float y) {
        float t = (x - x0) / (x1 - x0);
        Col hue = gradientAt({{0.0f, {255, 70, 90}},
                              {0.25f, {255, 190, 60}},
                              {0.5f, {90, 230, 110}},
                              {0.75f, {70, 170, 255}},
                              {1.0f, {190, 100, 255}}},
                             t);
        float v = (y - y0) / (y1 - y0);
        float light = v < 0.45f ? 1.25f - v * 0.5f : 0.55f + (v - 0.45f) * 0.6f;
        Col c = hue * light;
        if (v < 0.2f) c = lerp(c, Col{255, 255, 255}, 0.5f - v * 2.2f);
        return c;
    };
}

// A night sky over a dark land: used behind the logo.
Image logoBackground() {
    Image img;
    skyGradient(img, 0, 200,
                {{0.0f, hex(0x02030c)}, {0.45f, hex(0x140c34)}, {0.72f, hex(0x4a1f5c)}, {0.86f, hex(0xb0506a)},
                 {1.0f, hex(0xf0a070)}});
    // A faint nebula band across the sky.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 320; ++x) {
            float band = std::exp(-std::pow((y - 40 - x * 0.18f) / 38.0f, 2.0f));
            float n = static_cast<float>(fbm(x / 40.0, y / 25.0, 5, 17));
            float k = band * std::max(0.0f, n - 0.35f) * 1.6f;
            std::size_t i = img.index(x, y);
            img.px[i] = img.px[i] + lerp(Col{60, 30, 120}, Col{40, 140, 170}, static_cast<float>(fbm(x / 60.0, y / 60.0, 2, 5))) * k;
        }
    stars(img, 420, 0, 150, 11, 0.9f);
    glow(img, 160, 200, 170, {120, 60, 40}, 0.8f);
    ridge(img, 3, 178, 26, 0.012f, vertical(150, 200, {{0, hex(0x2a1430)}, {1, hex(0x0c0610)}}), 1.0f, 5, 0.5f);
    ridge(img, 8, 194, 14, 0.02f, flat(hex(0x07040a)));
    return img;
}

void addLogoImpl(DataSet& set) {
    const std::string word = studio;
    const float scale = 4.2f;
    const float wordX = 160 - letteringWidth(word, scale) / 2;

    // QRT0: the wordmark at the top (rises from the bottom edge to row 65) and
    // the "presents" plate at (0, 155) (rises to (135, 131)).
    Image sprites;
    sprites.makeTransparent();
    lettering(sprites, word, wordX, 3, scale, goldChrome(3, 3 + 8 * scale), hex(0x200c18), 1.6f);
    fillRect(sprites, 0, 155, 100, 16,
             vertical(155, 171, {{0, hex(0x5a3a8a)}, {0.5f, hex(0x2a1850)}, {1, hex(0x120826)}}));
    frame(sprites, 1, 156, 98, 14, 1, hex(0x6a4a20), hex(0xffd890));

    // QRT2: the same wordmark where the strip stops, over the night sky.
    Image back = logoBackground();
    const int wordTop = 65 + 3;
    glow(back, 160, wordTop + 16, 150, {70, 40, 90}, 0.8f);
    lettering(back, word, wordX, wordTop, scale, goldChrome(wordTop, wordTop + 8 * scale), hex(0x200c18), 1.6f, 2.5f,
              hex(0x05020a));
    glow(back, wordX + 12, wordTop + 4, 14, {255, 240, 200}, 0.9f);
    glow(back, wordX + letteringWidth(word, scale) - 10, wordTop + 20, 10, {255, 240, 200}, 0.7f);

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&sprites, &back}, g);
    Canvas top = toCanvas(sprites, pal.palette(), g);
    Canvas bottom = toCanvas(back, pal.palette(), g);
    TextStyle plate;
    plate.colour = nearest(pal.palette(), g.classes[0], {255, 225, 140});
    plate.shadow = nearest(pal.palette(), g.classes[0], {20, 8, 30});
    drawLabelCentred(top, cp437("PRÄSENTIERT"), 50, 159, plate);
    TextStyle small;
    small.colour = nearest(pal.palette(), g.classes[0], {200, 170, 220});
    small.shadow = nearest(pal.palette(), g.classes[0], {10, 5, 20});
    drawLabelCentred(bottom, "SOFTWARE F\x9A" "R DENKER", 160, 112, small);
    extras::store(set, "QRT0.QPC", top, pal);
    extras::store(set, "QRT2.QPC", bottom, pal, "QRT0.QPC");
}

// ---------------------------------------------------------------- title sequence

// The valley of Zavik at dusk: sky, far mountains, the lake.
void valley(Image& img, bool night) {
    if (night)
        skyGradient(img, 0, 130,
                    {{0, hex(0x040818)}, {0.5f, hex(0x142a5a)}, {0.85f, hex(0x3a5a8a)}, {1, hex(0x8a7a9a)}});
    else
        skyGradient(img, 0, 130,
                    {{0, hex(0x1a1648)}, {0.35f, hex(0x5a3a78)}, {0.7f, hex(0xd07060)}, {1, hex(0xffc070)}});
    stars(img, night ? 260 : 90, 0, night ? 110 : 60, night ? 23 : 29, night ? 1.0f : 0.6f);
    if (night) {
        glow(img, 250, 38, 70, {90, 110, 150}, 0.7f);
        sphere(img, 250, 38, 13, hex(0x8a8a9a), hex(0xe8e8f0), hex(0xffffff));
        fillEllipse(img, 245, 35, 3, 2, flat(hex(0xb0b0c0)), 0.6f);
        fillEllipse(img, 254, 43, 2.5f, 2, flat(hex(0xb0b0c0)), 0.5f);
    } else {
        glow(img, 160, 128, 160, {255, 150, 60}, 0.7f);
        sphere(img, 160, 124, 16, hex(0xffa040), hex(0xffd070), hex(0xfff0c0));
    }
    cloud(img, 70, 50, 60, 9, night ? hex(0x8a9ac0) : hex(0xffc0a0), night ? hex(0x2a3050) : hex(0x804060), 41, 0.7f);
    cloud(img, 230, 76, 70, 7, night ? hex(0x8090b0) : hex(0xffd0a0), night ? hex(0x303050) : hex(0x904868), 43, 0.6f);
    Col farTop = night ? hex(0x4a5a80) : hex(0x8a5a8a), farBottom = night ? hex(0x202a48) : hex(0x4a2a58);
    ridge(img, 51, 128, 48, 0.011f, textured(vertical(80, 130, {{0, farTop}, {1, farBottom}}), 0.15f, 12, 6, 52), 1.0f,
          6, 0.7f);
    ridge(img, 57, 140, 26, 0.018f,
          textured(vertical(110, 140, {{0, night ? hex(0x1a2a3a) : hex(0x3a3050)}, {1, night ? hex(0x0a1420) : hex(0x1a1228)}}),
                   0.25f, 6, 4, 58),
          1.0f, 5, 0.3f);
    haze(img, 100, 140, night ? hex(0x5a6a90) : hex(0xe09080), 0.0f, 0.35f);
    water(img, 140, 199, night ? hex(0x0a1830) : hex(0x302040), 0.35f, 61);
}

// A rocky cliff with the tower of colours on it (foreground of ZAV93).
void towerCliff(Image& img, float x, float baseY) {
    Brush rock = textured(
        [=](float px, float py) {
            float lit = std::clamp(0.6f - (px - x) / 120.0f, 0.0f, 1.0f);
            return lerp(hex(0x1a1420), hex(0x6a5a70), lit) * (1.0f - std::clamp((py - baseY) / 120.0f, 0.0f, 0.5f));
        },
        0.35f, 5, 4, 77);
    fillPolygon(img,
                {{x - 90, 200}, {x - 60, baseY + 20}, {x - 30, baseY + 4}, {x, baseY}, {x + 50, baseY + 6},
                 {x + 70, baseY + 30}, {x + 95, baseY + 60}, {x + 120, 200}},
                rock);
    tower(img, x - 10, baseY + 4, 26, 70, hex(0x8a8090), hex(0x3a2a6a), hex(0xffe090), true);
    // The mosaic at the top of the tower: a small window of colour stones.
    const Col stones[] = {hex(0xff4a5a), hex(0xffc040), hex(0x50e070), hex(0x40a0ff), hex(0xc060ff)};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            fillRect(img, x - 3 + c * 4, baseY - 56 + r * 4, 3, 3, flat(stones[(r * 3 + c) % 5]));
    glow(img, x + 3, baseY - 52, 40, {200, 160, 255}, 0.7f);
}

void addTitleSequenceImpl(DataSet& set) {
    // ZAV94: the title card.
    Image title;
    valley(title, false);
    towerCliff(title, 60, 120);
    conifer(title, 270, 170, 40, hex(0x0a1410), hex(0x2a4a30));
    conifer(title, 295, 178, 52, hex(0x0a1410), hex(0x2a4a30));
    const std::string name = "ZAVIK";
    const float nameScale = 8.0f;
    glow(title, 185, 50, 120, {90, 50, 110}, 0.8f);
    letteringCentred(title, name, 185, 18, nameScale, rainbowGlass(185 - 140, 185 + 140, 18, 18 + 8 * nameScale),
                     hex(0x12081c), 2.0f, 3.0f, hex(0x000000));
    for (float sx : {120.0f, 205.0f, 248.0f}) glow(title, sx, 22, 8, {255, 255, 255}, 1.0f);

    // ZAV92A and ZAV93: the valley at night, then the cliff with the tower
    // rises in front of it.
    Image nightValley;
    valley(nightValley, true);
    Image cliff;
    cliff.makeTransparent();
    {
        // Everything below row 194 of the strip never shows; the strip stops with its top at row 3.
        Image work;
        work.makeTransparent();
        towerCliff(work, 70, 96);
        Brush grass = textured(vertical(150, 197, {{0, hex(0x1a2a1a)}, {1, hex(0x050a06)}}), 0.3f, 4, 2, 88);
        ridge(work, 91, 176, 12, 0.03f, grass);
        conifer(work, 230, 184, 60, hex(0x050c08), hex(0x1a3a28));
        conifer(work, 262, 190, 84, hex(0x050c08), hex(0x1a3a28));
        conifer(work, 300, 186, 70, hex(0x050c08), hex(0x1a3a28));
        conifer(work, 150, 186, 34, hex(0x050c08), hex(0x1a3a28));
        // Moonlight on the tower's edge.
        glow(work, 60, 40, 30, {60, 70, 110}, 0.5f);
        for (int y = 0; y < 194; ++y)
            for (int x = 0; x < 320; ++x) {
                std::size_t from = work.index(x, y + extras::stripFinalY), to = cliff.index(x, y);
                cliff.px[to] = work.px[from];
                cliff.opaque[to] = work.opaque[from];
            }
    }
    // The night valley shows its own copy of the ground below the strip.
    {
        Brush grass = textured(vertical(150, 200, {{0, hex(0x1a2a1a)}, {1, hex(0x050a06)}}), 0.3f, 4, 2, 88);
        fillRect(nightValley, 0, 196, 320, 4, grass);
    }

    // ZAV90A and ZAV91: the master's study; the master and his book rise in
    // from the right and ask for the player's name.
    Image study;
    {
        Brush wall = textured(vertical(0, 200, {{0, hex(0x2a1e1a)}, {0.6f, hex(0x4a362a)}, {1, hex(0x1a120e)}}), 0.3f,
                               9, 5, 101);
        fillRect(study, 0, 0, 320, 200, wall);
        // Stone blocks.
        for (int row = 0; row < 12; ++row) {
            float y = row * 16.0f;
            fillRect(study, 0, y, 320, 1.2f, flat(hex(0x140c08)), 0.7f);
            for (int k = 0; k < 8; ++k) {
                float x = k * 44.0f + (row % 2) * 22.0f;
                fillRect(study, x, y, 1.2f, 16, flat(hex(0x140c08)), 0.6f);
            }
        }
        // An arched window with the night sky.
        Image sky(320, 200);
        valley(sky, true);
        fillRegion(
            study, 20, 20, 100, 130,
            [](float x, float y) { return x > 26 && x < 94 && y < 126 && (y > 56 || std::hypot(x - 60, y - 56) < 34); },
            [&sky](float x, float y) { return sky.get(static_cast<int>(x * 2.2f + 40), static_cast<int>(y * 1.1f)); });
        frame(study, 26, 22, 68, 104, 4, hex(0x2a1a10), hex(0xa08060));
        fillRect(study, 59, 22, 2.5f, 104, flat(hex(0x3a2414)));
        fillRect(study, 26, 72, 68, 2.5f, flat(hex(0x3a2414)));
        // A shelf with jars of colour.
        fillRect(study, 0, 150, 110, 6, vertical(150, 156, {{0, hex(0x9a6a3a)}, {1, hex(0x3a2010)}}));
        const Col jars[] = {hex(0xff4a5a), hex(0xffc040), hex(0x50e070), hex(0x40a0ff), hex(0xc060ff)};
        for (int k = 0; k < 5; ++k) {
            float jx = 10 + k * 20.0f;
            fillRect(study, jx, 134, 12, 16, vertical(134, 150, {{0, jars[k] * 1.1f}, {1, jars[k] * 0.4f}}), 0.9f);
            fillRect(study, jx + 2, 131, 8, 3, flat(hex(0x6a4a2a)));
            fillRect(study, jx + 2, 136, 2, 10, flat({255, 255, 255}), 0.35f);
        }
        fillRect(study, 0, 156, 320, 44, textured(vertical(156, 200, {{0, hex(0x3a2a1a)}, {1, hex(0x140c08)}}), 0.3f, 20, 2, 103));
        // Candle light.
        glow(study, 150, 120, 140, {120, 70, 20}, 0.7f);
    }
    Image master;
    master.makeTransparent();
    {
        Image work;
        work.makeTransparent();
        // Lectern with the open book.
        fillPolygon(work, {{160, 200}, {172, 150}, {262, 150}, {274, 200}},
                    textured(vertical(150, 200, {{0, hex(0x8a5a30)}, {1, hex(0x2a1408)}}), 0.25f, 2, 12, 111));
        fillPolygon(work, {{150, 150}, {215, 134}, {284, 150}, {215, 160}},
                    vertical(134, 160, {{0, hex(0xfff0c8)}, {1, hex(0xc0a070)}}));
        strokeLine(work, 215, 134, 215, 160, 1.2f, flat(hex(0x7a5a30)));
        for (int k = 0; k < 5; ++k) {
            strokeLine(work, 160 + k * 2, 148 - k * 2.5f, 205, 137 + k * 2.5f, 0.8f, flat(hex(0x6a5a4a)), 0.5f);
            strokeLine(work, 225, 137 + k * 2.5f, 270 - k * 2, 148 - k * 2.5f, 0.8f, flat(hex(0x6a5a4a)), 0.5f);
        }
        // Candle on the lectern.
        fillRect(work, 276, 132, 5, 16, vertical(132, 148, {{0, hex(0xfff8e0)}, {1, hex(0xc0b090)}}));
        fillEllipse(work, 278.5f, 128, 2, 4, vertical(124, 132, {{0, hex(0xffffff)}, {1, hex(0xffa020)}}));
        glow(work, 278, 128, 40, {255, 160, 60}, 0.8f);
        // Master Orbo behind the lectern.
        FigureStyle orbo;
        orbo.robe = hex(0x2a2a6a);
        orbo.robeLight = hex(0x6a6ac8);
        orbo.hat = hex(0x2a2a7a);
        orbo.beard = true;
        orbo.facingLeft = true;
        figure(work, 225, 154, 130, orbo);
        glow(work, 196, 36, 30, {255, 220, 120}, 0.5f);
        // His words in a bubble left of the staff, clear of its glowing orb.
        fillPolygon(work, {{bubbleX + bubbleW - 2, bubbleY + 18}, {bubbleX + bubbleW + 8, bubbleY + 28},
                           {bubbleX + bubbleW - 2, bubbleY + 30}},
                    flat(hex(0xd8b870)));
        fillRect(work, bubbleX, bubbleY, bubbleW, bubbleH, vertical(bubbleY, bubbleY + bubbleH, {{0, hex(0x2a1a44)}, {1, hex(0x120a20)}}));
        frame(work, static_cast<int>(bubbleX), static_cast<int>(bubbleY), static_cast<int>(bubbleW), static_cast<int>(bubbleH),
              2, hex(0x5a3a18), hex(0xffd890));
        // The name plate under the book: the game writes the name here.
        const int plateTop = extras::nameRow - 4;
        fillRect(work, 108, static_cast<float>(plateTop), 146, 16,
                 vertical(static_cast<float>(plateTop), static_cast<float>(plateTop + 16),
                          {{0, hex(0x3a2a5a)}, {1, hex(0x140a24)}}));
        frame(work, 108, plateTop, 146, 16, 2, hex(0x5a3a18), hex(0xffd890));
        fillRect(work, 174, static_cast<float>(extras::nameRow - 2), 78, 12, flat(hex(0x0a0614)));
        for (int y = 0; y < 194; ++y)
            for (int x = 100; x < 320; ++x) {
                std::size_t from = work.index(x, y + extras::stripFinalY), to = master.index(x, y);
                master.px[to] = work.px[from];
                master.opaque[to] = work.opaque[from];
            }
    }

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&title, &nightValley, &cliff, &study, &master}, g);
    Canvas titleC = toCanvas(title, pal.palette(), g);
    auto ink = [&](Col c) { return nearest(pal.palette(), g.classes[0], c); };
    TextStyle sub;
    sub.colour = ink({255, 235, 190});
    sub.shadow = ink({20, 10, 30});
    drawLabelCentred(titleC, "DAS SPIEL DER FARBEN", 185, 92, sub);
    TextStyle credit;
    credit.colour = ink({220, 190, 230});
    credit.shadow = ink({10, 5, 15});
    drawLabelRight(titleC, std::string("EIN SPIEL VON ") + studio, 314, 188, credit);

    Canvas masterC = toCanvas(master, pal.palette(), g);
    TextStyle label;
    label.colour = ink({255, 220, 140});
    label.shadow = ink({10, 5, 15});
    drawLabel(masterC, "DEIN NAME:", 114, extras::nameRow - extras::stripFinalY, label);
    TextStyle speech;
    speech.colour = ink({255, 245, 220});
    speech.shadow = ink({10, 5, 15});
    const int speechX = static_cast<int>(bubbleX + bubbleW / 2), speechY = static_cast<int>(bubbleY) + 6 - extras::stripFinalY;
    int line = 0;
    for (const char* words : {"WILLKOMMEN,", "LEHRLING!", "WIE SOLL ICH", "DICH NENNEN?"})
        drawLabelCentred(masterC, words, speechX, speechY + 11 * line++, speech);

    Canvas cliffC = toCanvas(cliff, pal.palette(), g);
    drawLabelRight(cliffC, "KLICK!", 314, 180, credit);

    extras::store(set, "ZAV94.QPC", titleC, pal);
    extras::store(set, "ZAV90A.QPC", toCanvas(study, pal.palette(), g), pal, "ZAV94.QPC");
    extras::store(set, "ZAV91.QPC", masterC, pal, "ZAV94.QPC");
    extras::store(set, "ZAV92A.QPC", toCanvas(nightValley, pal.palette(), g), pal, "ZAV94.QPC");
    extras::store(set, "ZAV93.QPC", cliffC, pal, "ZAV94.QPC");
}

}  // namespace

void addLogo(DataSet& set) { addLogoImpl(set); }
void addTitleSequence(DataSet& set) { addTitleSequenceImpl(set); }

}  // namespace zavik::data
