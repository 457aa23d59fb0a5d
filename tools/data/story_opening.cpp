// The story's opening: the chronicle, the theft of the stones, Master Orbo
// sends his apprentice, and how the stones are laid.
#include <cmath>

#include "story.h"

namespace zavik::data::story {

using namespace paint;

namespace {

void bookCover(Image& img) {
    fillRect(img, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x2a1a10)}, {1, hex(0x120a06)}}), 0.3f, 30, 4, 501));
    glow(img, 160, 90, 170, {110, 70, 30}, 0.7f);
    // The book, leather with gold corners.
    fillRect(img, 70, 14, 180, 172,
             textured([](float x, float y) {
                 float lit = std::clamp(1.1f - (x - 70) / 260.0f - (y - 14) / 400.0f, 0.0f, 1.2f);
                 return hex(0x7a1a1a) * lit;
             }, 0.35f, 3, 3, 502));
    fillRect(img, 246, 16, 8, 170, vertical(16, 186, {{0, hex(0xf0e0c0)}, {1, hex(0xa09070)}}));
    for (float y = 18; y < 186; y += 2.0f) fillRect(img, 246, y, 8, 0.6f, flat(hex(0x706050)), 0.5f);
    frame(img, 80, 24, 160, 152, 3, hex(0x6a4a10), hex(0xffe090));
    for (auto [cx, cy] : {std::pair{78.0f, 22.0f}, {242.0f, 22.0f}, {78.0f, 178.0f}, {242.0f, 178.0f}})
        sphere(img, cx, cy, 5, hex(0x6a4a10), hex(0xd0a040), hex(0xfff0c0));
    // The mosaic emblem: a little 7 x 7 board of stones.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            int k = (r * 3 + c * 5 + r * c) % 6;
            Col col = k < 5 ? stoneColours[k] : hex(0x3a2a20);
            float x = 132 + c * 8.0f, y = 88 + r * 8.0f;
            fillRect(img, x, y, 7, 7, vertical(y, y + 7, {{0, col * 1.3f}, {1, col * 0.55f}}));
        }
    frame(img, 131, 87, 57, 57, 2, hex(0x6a4a10), hex(0xffe090));
}

void openBook(Image& img) {
    fillRect(img, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x2a1a10)}, {1, hex(0x0e0804)}}), 0.3f, 30, 4, 511));
    glow(img, 270, 40, 160, {150, 90, 30}, 0.8f);
    // Two pages bending to the spine.
    auto pageBrush = [](float x, float y) {
        float bend = std::fabs(x - 160) / 140.0f;
        Col c = lerp(hex(0xb09060), hex(0xfff0d0), std::clamp(bend * 1.4f, 0.0f, 1.0f));
        return c * (1.0f - std::clamp((y - 20) / 600.0f, 0.0f, 0.3f));
    };
    fillPolygon(img, {{20, 30}, {90, 20}, {160, 34}, {160, 184}, {90, 172}, {20, 182}}, textured(pageBrush, 0.06f, 6, 6, 512));
    fillPolygon(img, {{160, 34}, {230, 20}, {300, 30}, {300, 182}, {230, 172}, {160, 184}}, textured(pageBrush, 0.06f, 6, 6, 513));
    strokeLine(img, 160, 34, 160, 184, 1.5f, flat(hex(0x6a5030)));
    // Initial letter and ornament.
    fillRect(img, 36, 44, 22, 22, vertical(44, 66, {{0, hex(0xc03020)}, {1, hex(0x601010)}}));
    frame(img, 36, 44, 22, 22, 1, hex(0x6a4a10), hex(0xffd070));
    for (int k = 0; k < 5; ++k) crystal(img, 196 + k * 18.0f, 150, 5, stoneColours[k], 0.3f);
    // Candle.
    fillRect(img, 276, 60, 8, 40, vertical(60, 100, {{0, hex(0xfff8e8)}, {1, hex(0xb0a080)}}));
    fillEllipse(img, 280, 53, 2.5f, 6, vertical(47, 59, {{0, hex(0xffffff)}, {1, hex(0xff9020)}}));
    glow(img, 280, 53, 50, {255, 180, 80}, 0.9f);
}

// ---------------------------------------------------------------- the pages

}  // namespace

std::vector<Page> openingPages() {
    return {
        fullPage("ZAV110.QPC", bookCover,
                 {{{"DIE CHRONIK"}, 160, 36, 10, {255, 224, 140}, {30, 10, 5}, 2},
                  {{"VON ZAVIK"}, 160, 58, 10, {255, 224, 140}, {30, 10, 5}, 2}}),
        fullPage("ZAV111.QPC", openBook,
                 {{{"HÖRE, LEHRLING,", "WAS IN ZAVIK", "GESCHAH, UND WAS", "DU ZU TUN HAST..."}, 96, 76, 14, {60, 30, 20},
                   {200, 170, 120}},
                  {{"AUS DEM BUCH", "DER FARBEN"}, 230, 70, 14, {60, 30, 20}, {200, 170, 120}}}),
        framed("ZAV112.QPC",
         [](Image& v) {
             meadow(v, 1200);
             haze(v, 0, 130, hex(0x4a3a7a), 0.35f, 0.1f);
             fillEllipse(v, 164, 104, 34, 3.5f, flat({10, 30, 10}), 0.5f);
             tower(v, 138, 104, 28, 80, hex(0x9a90a0), hex(0x3a2a6a), hex(0xffe090), true);
             glow(v, 152, 40, 80, {255, 230, 200}, 0.8f);
             for (int k = 0; k < 5; ++k) {
                 float a = -2.6f + k * 0.5f;
                 strokeLine(v, 152, 40, 152 + std::cos(a) * 140, 40 - std::sin(a) * 60 + 60, 3, flat(stoneColours[k]), 0.35f);
             }
             // The mosaic in the tower wall: 7 x 7 stones, as on the board.
             fillRect(v, 140, 29, 23, 23, flat(hex(0x2a1a10)));
             for (int r = 0; r < 7; ++r)
                 for (int c = 0; c < 7; ++c)
                     fillRect(v, 142 + c * 3.0f, 31 + r * 3.0f, 2, 2, flat(stoneColours[(r * 2 + c * 3 + r * c) % 5]));
         },
         {"EINST LEUCHTETE IM TURM VON ZAVIK DAS GROSSE", "MOSAIK. SEINE NEUNUNDVIERZIG FARBSTEINE HIELTEN",
          "DIE FÜNF WELTEN ZUSAMMEN: DIE ALMWIESE, DEN",
          "MEERESGRUND, DAS STERNENMEER, DEN HERBSTWALD", "UND DAS EISLAND."}),
        framed("ZAV113.QPC",
         [](Image& v) {
             stormNight(v, 1300);
             ridge(v, 1301, 118, 16, 0.02f, flat(hex(0x101014)));
             tower(v, 40, 112, 24, 78, hex(0x4a4a50), hex(0x2a2a30), hex(0x000000), false);
             strokeLine(v, 90, 0, 100, 40, 1.5f, flat(hex(0xe0e0ff)));
             strokeLine(v, 100, 40, 94, 70, 1.2f, flat(hex(0xe0e0ff)));
             glow(v, 96, 40, 40, {160, 160, 220}, 0.5f);
             FigureStyle g = graumar();
             figure(v, 150, 120, 90, g);
             for (int k = 0; k < 5; ++k) {
                 float x = 200 + k * 22.0f, y = 30 + (k % 3) * 22.0f;
                 strokeLine(v, 172, 40, x, y, 1.0f, flat(stoneColours[k]), 0.4f);
                 stone(v, x, y, k, 5);
             }
         },
         {"DOCH IN EINER STURMNACHT KAM GRAUMAR, DER", "FARBLOSE, UND RISS ALLE STEINE AUS DEM MOSAIK.",
          "FÜNF VERLOR ER AUF DER FLUCHT, EINEN IN JEDER",
          "WELT. DIE ÜBRIGEN VIERUNDVIERZIG SCHLEPPTE ER",
          "IN SEINE FESTUNG. NUN VERBLASST ZAVIK."}),
        framed("ZAV120.QPC",
         [](Image& v) {
             Brush wall = textured(vertical(0, viewH, {{0, hex(0x3a2a20)}, {1, hex(0x1a100a)}}), 0.3f, 8, 5, 1201);
             fillRect(v, 0, 0, viewW, viewH, wall);
             for (int row = 0; row < 9; ++row) fillRect(v, 0, row * 15.0f, viewW, 1, flat(hex(0x120a06)), 0.6f);
             fillRect(v, 0, 112, viewW, 18, textured(flat(hex(0x4a3020)), 0.3f, 20, 2, 1202));
             glow(v, 150, 50, 120, {140, 90, 40}, 0.7f);
             figure(v, 110, 120, 100, orbo());
             FigureStyle a = apprentice();
             a.facingLeft = true;
             a.staff = false;
             figure(v, 200, 120, 64, a);
             for (int k = 0; k < 5; ++k) crystal(v, 244 + k * 12.0f, 60, 4, stoneColours[k] * 0.35f, 0.1f);
             fillRect(v, 236, 66, 64, 4, vertical(66, 70, {{0, hex(0x9a6a3a)}, {1, hex(0x3a2010)}}));
         },
         {"MEISTER ORBO, DER HÜTER DES MOSAIKS, RIEF", "SEINEN LEHRLING ZU SICH - DICH.",
          "\"NUR WER DIE MUSTER DER STEINE LESEN KANN,", "BRINGT SIE HEIM. GEH, UND NIMM DEINEN", "VERSTAND MIT!\""}),
        framed("ZAV121.QPC",
         [](Image& v) {
             fillRect(v, 0, 0, viewW, viewH, vertical(0, viewH, {{0, hex(0x0a0a20)}, {1, hex(0x1a1040)}}));
             stars(v, 120, 0, viewH, 1211, 0.6f);
             const int grid[7][7] = {{0, 0, 1, 0, 0, 0, 0}, {0, 2, 3, 2, 0, 0, 0}, {0, 0, 2, 0, 0, 4, 0},
                                     {0, 0, 0, 0, 4, 5, 4}, {1, 0, 0, 0, 0, 4, 0}, {2, 1, 0, 3, 0, 0, 0},
                                     {0, 0, 0, 4, 3, 0, 0}};
             for (int r = 0; r < 7; ++r)
                 for (int c = 0; c < 7; ++c) {
                     float x = 100 + c * 15.0f, y = 12 + r * 15.0f;
                     fillRect(v, x, y, 14, 14, vertical(y, y + 14, {{0, hex(0x3a3450)}, {1, hex(0x1a1428)}}));
                     int k = grid[r][c];
                     if (k > 0) {
                         Col col = stoneColours[k - 1];
                         glow(v, x + 7, y + 7, 16, col * 0.6f, 0.5f);
                         fillRect(v, x + 1, y + 1, 12, 12, vertical(y, y + 14, {{0, col * 1.35f}, {1, col * 0.5f}}));
                         fillRect(v, x + 2, y + 2, 5, 2, flat({255, 255, 255}), 0.5f);
                     }
                 }
             frame(v, 99, 11, 106, 106, 3, hex(0x5a4010), hex(0xffe090));
             glow(v, 160, 42, 30, {255, 255, 220}, 0.5f);
         },
         {"JEDER STEIN, DEN DU LEGST, WECKT SEINE NACHBARN", "UND SCHIEBT IHRE FARBE UM EINE WEITER.",
          "LEGE DIE STEINE IN DER RECHTEN FOLGE,", "UND DAS MUSTER ERWACHT. JEDER UNNÖTIGE ZUG",
          "ABER KOSTET DICH PUNKTE."}),
    };
}

}  // namespace zavik::data::story
