// The story's end: Graumar's fortress, the stones laid before him, and the
// finale with the mosaic shining again.
#include <cmath>

#include "story.h"

namespace zavik::data::story {

using namespace paint;

std::vector<Page> fortressPages() {
    return {
        framed("ZAV180.QPC",
         [](Image& v) {
             stormNight(v, 1800);
             ridge(v, 1801, 126, 30, 0.015f, textured(flat(hex(0x3a3a40)), 0.3f, 6, 4, 1802), 1.0f, 5, 0.8f);
             fortress(v, 120, 110, 1.1f);
             haze(v, 60, 130, hex(0x5a5a60), 0.1f, 0.5f);
             FigureStyle a = apprentice();
             figure(v, 50, 128, 40, a);
         },
         {"HINTER DEM EIS, WO ALLE FARBEN ENDEN, STEHT", "GRAUMARS FESTUNG. IHRE MAUERN SIND AUS",
          "STAUB UND SCHWEIGEN GEBAUT, UND KEIN VOGEL", "SINGT DORT. DEINE FÜNF STEINE WAREN DAS",
          "EINZIGE LICHT WEIT UND BREIT."}),
        framed("ZAV181.QPC",
         [](Image& v) {
             fillRect(v, 0, 0, viewW, viewH, textured(vertical(0, viewH, {{0, hex(0x1a1a1e)}, {1, hex(0x3a3a40)}}), 0.25f, 10, 6, 1810));
             for (int k = 0; k < 5; ++k) fillRect(v, 20 + k * 64.0f, 0, 14, viewH, vertical(0, viewH, {{0, hex(0x2a2a30)}, {1, hex(0x505058)}}));
             // A heap of grey stones.
             for (int k = 0; k < 40; ++k) {
                 float x = 150 + (static_cast<float>(hash2(k, 1, 1811) % 100) - 50) * (1 - k / 60.0f);
                 float y = 126 - static_cast<float>(k) * 0.8f + static_cast<float>(hash2(k, 2, 1811) % 6);
                 crystal(v, x, y, 5, hex(0x8a8a90), 0.0f);
             }
             figure(v, 150, 88, 56, graumar());
         },
         {"IN DER GROSSEN HALLE SASS GRAUMAR AUF EINEM", "BERG ERLOSCHENER STEINE. \"WOZU FARBEN?\"",
          "RIEF ER. \"SIE VERBLASSEN DOCH ALLE! ICH", "HABE SIE NUR VOR DEM VERBLASSEN BEWAHRT.\""}),
        framed("ZAV190.QPC",
         [](Image& v) {
             fillRect(v, 0, 0, viewW, viewH, textured(vertical(0, viewH, {{0, hex(0x1a1a1e)}, {1, hex(0x3a3a40)}}), 0.25f, 10, 6, 1900));
             figure(v, 240, 124, 80, graumar());
             FigureStyle a = apprentice();
             figure(v, 60, 124, 56, a);
             for (int k = 0; k < 5; ++k) {
                 float x = 110 + k * 20.0f;
                 glow(v, x, 112, 20, stoneColours[k] * 0.7f, 0.6f);
                 stone(v, x, 112, k, 6);
                 strokeLine(v, x, 106, x + 40, 30, 2, flat(stoneColours[k]), 0.3f);
             }
         },
         {"DU ANTWORTETEST NICHT. DU LEGTEST DIE FÜNF", "STEINE VOR IHM AUS, EINEN NACH DEM ANDEREN,",
          "IN DER RECHTEN FOLGE. UND DAS MUSTER", "BEGANN ZU LEUCHTEN, HELLER ALS JE ZUVOR."}),
        framed("ZAV191.QPC",
         [](Image& v) {
             fillRect(v, 0, 0, viewW, viewH, vertical(0, viewH, {{0, hex(0x2a2040)}, {1, hex(0x5a4a6a)}}));
             glow(v, 150, 60, 160, {255, 220, 160}, 0.9f);
             figure(v, 150, 124, 86, graumarRedeemed());
             for (int k = 0; k < 30; ++k) {
                 float a = k * 0.21f;
                 stone(v, 150 + std::cos(a) * (60 + k), 60 + std::sin(a) * (30 + k * 0.5f), k % 5, 4);
             }
         },
         {"DAS LICHT FIEL AUF GRAUMAR, UND ZUM ERSTEN", "MAL SEIT HUNDERT JAHREN SAH ER FARBE. ER",
          "WEINTE - UND DANN LACHTE ER. \"NIMM SIE",
          "ALLE\", SAGTE ER, \"UND ZEIG MIR, WIE MAN", "SIE LEGT.\""}),
    };
}

// The finale: the tower with the mosaic restored, fireworks over the valley.
Page finalePage() {
    return fullPage(
        "ZAV200.QPC",
        [](Image& img) {
            skyGradient(img, 0, 200, {{0, hex(0x06061a)}, {0.5f, hex(0x1a1a50)}, {0.75f, hex(0x5a3a7a)}, {1, hex(0x2a1a30)}});
            stars(img, 300, 0, 140, 2001, 1.0f);
            // Fireworks in the five colours.
            for (int k = 0; k < 5; ++k) {
                float cx = 40.0f + k * 60 + (k % 2) * 10, cy = 48.0f + (k % 3) * 16;
                glow(img, cx, cy, 40, stoneColours[k] * 0.5f, 0.8f);
                for (int r = 0; r < 18; ++r) {
                    float a = r * 6.2831853f / 18;
                    strokeLine(img, cx + std::cos(a) * 5, cy + std::sin(a) * 5, cx + std::cos(a) * 22, cy + std::sin(a) * 22 + 3, 1.0f,
                               flat(lerp(stoneColours[k], Col{255, 255, 255}, 0.4f)), 0.8f);
                }
            }
            ridge(img, 2002, 165, 40, 0.012f, textured(vertical(120, 170, {{0, hex(0x3a3060)}, {1, hex(0x1a1430)}}), 0.2f, 10, 5, 2003), 1.0f,
                  6, 0.6f);
            water(img, 168, 199, hex(0x0a0a30), 0.3f, 2004);
            // The tower and its shining mosaic.
            tower(img, 146, 168, 28, 110, hex(0xa098b0), hex(0x4a2a8a), hex(0xffe090), true);
            glow(img, 160, 70, 120, {255, 230, 180}, 0.7f);
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) {
                    Col col = stoneColours[(r * 2 + c * 3 + r * c) % 5];
                    float x = 139 + c * 6.0f, y = 60 + r * 6.0f;
                    fillRect(img, x, y, 5, 5, vertical(y, y + 5, {{0, col * 1.3f}, {1, col * 0.6f}}));
                }
            frame(img, 138, 59, 43, 43, 2, hex(0x6a4a10), hex(0xffe090));
            FigureStyle a = apprentice();
            figure(img, 100, 178, 40, a);
            FigureStyle o = orbo();
            o.facingLeft = true;
            figure(img, 215, 178, 46, o);
            FigureStyle gm = graumarRedeemed();
            gm.facingLeft = true;
            figure(img, 250, 180, 44, gm);
            panel(img, 0, 172, 320, 28, hex(0x000000), 0.45f, hex(0x8a7aaa));
        },
        {{{"DANKE, MEISTER!"}, 160, 6, 10, {255, 230, 140}, {0, 0, 0}, 2},
         {{"DAS MOSAIK LEUCHTET WIEDER! ORBO NENNT DICH NUN", "MEISTER - UND GRAUMAR MALT JETZT BILDER. ENDE."}, 160, 176,
          11}});
}

}  // namespace zavik::data::story
