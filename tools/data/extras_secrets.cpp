// The three secret pictures of the title screen and the two extra title
// pictures (hints) shown once per run.
#include <cmath>
#include <stdexcept>

#include "extras_parts.h"

namespace zavik::data {

using namespace paint;

namespace {

void parchment(Image& img, int x, int y, int w, int h, std::uint32_t seed) {
    fillRect(img, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
             textured(vertical(static_cast<float>(y), static_cast<float>(y + h), {{0, hex(0xfffbe6)}, {1, hex(0xe0d8c4)}}), 0.03f,
                      10, 10, seed));
    frame(img, x, y, w, h, 3, hex(0x5a3a18), hex(0xe8c890));
}

void candle(Image& img, float x, float y) {
    fillRect(img, x - 4, y, 8, 36, vertical(y, y + 36, {{0, hex(0xfff8e8)}, {1, hex(0xb0a080)}}));
    fillEllipse(img, x, y - 6, 2.5f, 6, vertical(y - 12, y, {{0, hex(0xffffff)}, {1, hex(0xff9020)}}));
    glow(img, x, y - 6, 60, {255, 170, 70}, 0.9f);
}

Image desk(std::uint32_t seed) {
    Image img;
    fillRect(img, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x3a2414)}, {1, hex(0x140a04)}}), 0.22f, 50, 3, seed));
    return img;
}

void treasure(Image& img, float cx, float baseY) {
    glow(img, cx, baseY - 30, 110, {255, 200, 80}, 0.9f);
    for (int k = 0; k < 40; ++k) {
        float x = cx - 40 + static_cast<float>(hash2(k, 1, 77) % 80), y = baseY - 28 - static_cast<float>(hash2(k, 2, 77) % 14);
        sphere(img, x, y, 3.2f, hex(0x8a5a10), hex(0xffc030), hex(0xfff8c0));
    }
    fillRect(img, cx - 44, baseY - 26, 88, 26, textured(vertical(baseY - 26, baseY, {{0, hex(0x9a5a28)}, {1, hex(0x3a1a08)}}), 0.3f, 2, 10, 78));
    frame(img, static_cast<int>(cx - 44), static_cast<int>(baseY - 26), 88, 26, 2, hex(0x6a4a10), hex(0xffe090));
    fillPolygon(img, {{cx - 44, baseY - 30}, {cx - 40, baseY - 56}, {cx + 40, baseY - 56}, {cx + 44, baseY - 30}},
                textured(vertical(baseY - 56, baseY - 30, {{0, hex(0xb06a30)}, {1, hex(0x4a2410)}}), 0.3f, 2, 10, 79), 0.0f);
    crystal(img, cx - 20, baseY - 40, 7, hex(0xff3a4a));
    crystal(img, cx + 18, baseY - 38, 6, hex(0x50e070));
    crystal(img, cx, baseY - 44, 8, hex(0x3a90ff));
}

void cat(Image& img, float cx, float cy) {
    Brush fur = textured(vertical(cy - 20, cy + 16, {{0, hex(0xffb060)}, {1, hex(0x8a4a18)}}), 0.25f, 2, 2, 81);
    fillEllipse(img, cx, cy, 34, 16, fur);
    fillEllipse(img, cx - 30, cy + 2, 13, 11, fur);
    fillPolygon(img, {{cx - 40, cy - 4}, {cx - 38, cy - 16}, {cx - 31, cy - 8}}, fur);
    fillPolygon(img, {{cx - 27, cy - 8}, {cx - 20, cy - 15}, {cx - 20, cy - 4}}, fur);
    strokeLine(img, cx - 36, cy + 2, cx - 31, cy + 3, 1, flat(hex(0x3a1a08)));
    strokeLine(img, cx - 27, cy + 2, cx - 22, cy + 3, 1, flat(hex(0x3a1a08)));
    for (int k = 0; k < 5; ++k) strokeLine(img, cx - 10 + k * 9.0f, cy - 14, cx - 6 + k * 9.0f, cy + 6, 2, flat(hex(0xa05010)), 0.5f);
    strokeLine(img, cx + 30, cy + 6, cx + 46, cy + 14, 5, fur);
}

}  // namespace

void addSecrets(DataSet& set) {
    // 1: the mosaic master's treasure, 5000 points.
    {
        Image img = desk(3001);
        treasure(img, 160, 150);
        panel(img, 10, 160, 300, 34, hex(0x000000), 0.6f, hex(0xffe090));
        Group g = extras::ownPalette();
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, {"GEHEIMNIS!"}, 160, 10, 10, ink({255, 230, 120}), ink({20, 10, 0}), 3);
        textBlock(c, {"DU HAST ORBOS SCHATZKISTE GEFUNDEN.", "DAFÜR GIBT ES 5000 PUNKTE!"}, 160, 166, 12,
                  ink({255, 255, 255}), ink({0, 0, 0}));
        extras::store(set, "ZAV202.QPC", c, pal);
    }
    // 2: the master's cat asleep by the fire, 5000 points.
    {
        Image img = desk(3002);
        fillRect(img, 0, 150, 320, 50, textured(flat(hex(0x6a2020)), 0.18f, 6, 6, 3003));
        for (int k = 0; k < 8; ++k) fillRect(img, 0, 156 + k * 6.0f, 320, 1, flat(hex(0xd0a040)), 0.35f);
        fillRect(img, 200, 40, 110, 110, textured(flat(hex(0x5a5058)), 0.3f, 4, 3, 3004));
        fillRect(img, 216, 70, 78, 80, flat(hex(0x100806)));
        for (int k = 0; k < 6; ++k)
            fillEllipse(img, 236 + k * 8.0f, 134 - (k % 2) * 8.0f, 6, 16 - (k % 3) * 3.0f,
                        vertical(110, 150, {{0, hex(0xffe070)}, {1, hex(0xff4010)}}), 0.9f);
        glow(img, 255, 130, 150, {255, 130, 40}, 0.8f);
        cat(img, 120, 150);
        Group g = extras::ownPalette();
        g.dither = 5.0f;  // the fire's glow and the rug: calmer dither, a smaller file
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, {"PSST!"}, 90, 20, 10, ink({255, 230, 120}), ink({20, 10, 0}), 3);
        textBlock(c, {"DU HAST MIKESCH GEWECKT,", "ORBOS ALTEN KATER. ER", "SCHNURRT UND SCHENKT DIR", "5000 PUNKTE."}, 90,
                  56, 11, ink({255, 245, 225}), ink({0, 0, 0}));
        extras::store(set, "ZAV203.QPC", c, pal);
    }
    // 3: Graumar's first painting, worth exactly one point.
    {
        Image img = desk(3005);
        fillRect(img, 96, 18, 128, 100, textured(flat(hex(0xf0e8d8)), 0.06f, 6, 6, 3006));
        frame(img, 96, 18, 128, 100, 5, hex(0x5a3a10), hex(0xf0d080));
        // A child's drawing: a house, a sun, a crooked tree, all slightly grey.
        fillRect(img, 130, 70, 34, 30, flat(hex(0xb08080)));
        fillPolygon(img, {{126, 72}, {147, 50}, {168, 72}}, flat(hex(0x807070)));
        fillRect(img, 143, 84, 8, 16, flat(hex(0x605050)));
        sphere(img, 200, 40, 9, hex(0xb0a060), hex(0xe0d080), hex(0xfff0c0));
        for (int k = 0; k < 8; ++k) {
            float a = k * 0.785f;
            strokeLine(img, 200 + std::cos(a) * 12, 40 + std::sin(a) * 12, 200 + std::cos(a) * 17, 40 + std::sin(a) * 17, 1.2f,
                       flat(hex(0xc0b070)));
        }
        strokeLine(img, 112, 100, 114, 70, 2.5f, flat(hex(0x6a5040)));
        fillEllipse(img, 114, 64, 10, 9, flat(hex(0x7a9a70)));
        fillRect(img, 100, 100, 120, 14, flat(hex(0x8aa080)), 0.8f);
        candle(img, 40, 120);
        Group g = extras::ownPalette();
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, {"GRAUMARS ERSTES BILD"}, 160, 132, 10, ink({255, 230, 150}), ink({0, 0, 0}), 2);
        textBlock(c, {"ER ÜBT NOCH. ALS DANK FÜRS ANSCHAUEN", "SCHENKT ER DIR EINEN PUNKT. EINEN GANZEN!"}, 160,
                  160, 12, ink({255, 245, 225}), ink({0, 0, 0}));
        extras::store(set, "ZAV204.QPC", c, pal);
    }
}

void addTitleExtras(DataSet& set) {
    // Two hint pages on parchment; the second is shown with the first's colours.
    Image first = desk(3101);
    parchment(first, 30, 14, 260, 172, 3102);
    candle(first, 296, 150);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const Col cols[] = {hex(0xff3a4a), hex(0x3a90ff), hex(0x50e070)};
            bool on = (r == 1) || (c == 1);
            float x = 136 + c * 17.0f, y = 112 + r * 17.0f;
            fillRect(first, x, y, 16, 16, vertical(y, y + 16, {{0, hex(0x6a5a4a)}, {1, hex(0x3a2a20)}}));
            if (on) {
                Col col = cols[(r + c) % 3];
                fillRect(first, x + 1, y + 1, 14, 14, vertical(y, y + 16, {{0, col * 1.3f}, {1, col * 0.55f}}));
            }
        }
    Image second = desk(3103);
    parchment(second, 30, 14, 260, 172, 3104);
    candle(second, 24, 150);
    crystal(second, 230, 150, 9, hex(0xffc030));
    crystal(second, 252, 156, 7, hex(0xb060ff));

    // The game shows both pages in the title screen's colours: it loads the
    // first with its palette but never sends it. So they are drawn for the
    // title's palette, and the files carry that palette too.
    const PictureEntry* title = set.picture("ZAV0A.QPC");
    if (!title) throw std::logic_error("the hint pages need the title screen's palette");
    Group g;
    g.dither = 5.0f;
    g.classes[0] = plannedEntries(title->planned);
    const Palette& pal = title->palette;
    auto ink = [&](Col col) { return nearest(pal, g.classes[0], col); };
    Canvas a = toCanvas(first, pal, g);
    textBlock(a, {"WUSSTEST DU SCHON?"}, 160, 26, 10, ink({120, 30, 10}), ink({230, 200, 150}), 2);
    textBlock(a, {"EIN STEIN FÄNGT IMMER MIT DER ERSTEN FARBE", "AN. ER SCHIEBT DIE FARBE SEINER NACHBARN",
                  "UM EINS WEITER - NIE SEINE EIGENE.", "", "DARUM HAT DER STEIN, DEN DU ZULETZT LEGST,",
                  "IMMER DIE ERSTE FARBE."},
              160, 48, 10, ink({40, 25, 10}), ink({225, 205, 160}));
    Canvas b = toCanvas(second, pal, g);
    textBlock(b, {"NOCH EIN TIPP"}, 160, 26, 10, ink({120, 30, 10}), ink({230, 200, 150}), 2);
    textBlock(b, {"AUF DEM TITELBILD SIND DREI GEHEIMNISSE", "VERSTECKT. WER GENAU HINSIEHT UND KLICKT,",
                  "WIRD BELOHNT - MEISTENS.", "", "UND WER DIE RECHTE MAUSTASTE DRÜCKT,",
                  "GEHT AUF FOTOSAFARI.", "", "VIEL SPASS WÜNSCHT KRAVENTIX!"},
              160, 48, 11, ink({40, 25, 10}), ink({225, 205, 160}));
    set.addPicture("ZAV0D.QPC", a.toPage(), pal, title->planned, "ZAV0A.QPC");
    set.addPicture("ZAV0E.QPC", b.toPage(), pal, title->planned, "ZAV0A.QPC");
}

}  // namespace zavik::data
