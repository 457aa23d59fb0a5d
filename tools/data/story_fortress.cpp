// The story's end: Graumar's fortress, the stones laid before him, and the
// finale with the mosaic shining again.
#include <cmath>

#include "story.h"

namespace zavik::data::story {

using namespace paint;

namespace {

// Graumar's hall: grey stone walls in courses, round pillars lit from the
// high window at the upper left, a floor of flags.
void greyHall(Image& v, std::uint32_t seed) {
    fillRect(v, 0, 0, static_cast<float>(v.width), static_cast<float>(v.height),
             [seed](float x, float y) {
                 int row = static_cast<int>(y / 9);
                 float col = (x + (row % 2) * 11) / 22;
                 float lit = std::clamp(0.75f - x / 500.0f - y / 400.0f, 0.0f, 1.0f);
                 lit *= 0.9f + 0.2f * static_cast<float>(noise01(row, static_cast<int>(col), seed));
                 Col c = lerp(hex(0x16161a), hex(0x5a5a62), lit);
                 if (y - row * 9 < 1 || col - std::floor(col) < 0.05f) c = c * 0.6f;
                 return c;
             });
    fillRect(v, 0, 112, static_cast<float>(v.width), 18,
             textured(vertical(112, 130, {{0, hex(0x34343a)}, {1, hex(0x505058)}}), 0.2f, 16, 2, seed + 1));
    for (int k = 0; k < 5; ++k) {
        float px = 20 + k * 64.0f, pw = 16;
        fillEllipse(v, px + pw + 5, 113, 12, 2.5f, flat({0, 0, 0}), 0.4f);
        fillRect(v, px, 0, pw, 112, [=](float x, float) {
            float u = (x - px) / pw;  // round: lit at the left third, dark at the right edge
            float lit = std::clamp(1.0f - std::fabs(u - 0.3f) * 1.6f, 0.0f, 1.0f);
            return lerp(hex(0x1e1e24), hex(0x7a7a84), lit * lit);
        });
        fillRect(v, px - 3, 104, pw + 6, 8, vertical(104, 112, {{0, hex(0x70707a)}, {1, hex(0x26262c)}}));
        fillRect(v, px - 3, 0, pw + 6, 7, vertical(0, 7, {{0, hex(0x26262c)}, {1, hex(0x6a6a74)}}));
    }
    glow(v, 30, 10, 120, {90, 90, 110}, 0.35f);
    // The high window between the first pillars: an arch of pale sky behind
    // bars, and the shaft of light it lets fall across the hall to the floor.
    const Tones t = tones();
    const float wx = 50, wy = 12, ww = 20, wh = 30;
    auto inWindow = [=](float x, float y) {
        return x > wx && x < wx + ww && y < wy + wh && (y > wy + ww / 2 || std::hypot(x - wx - ww / 2, y - wy - ww / 2) < ww / 2);
    };
    fillRegion(v, static_cast<int>(wx) - 3, static_cast<int>(wy) - 3, static_cast<int>(wx + ww) + 3, static_cast<int>(wy + wh) + 4,
               [=](float x, float y) { return inWindow(x - 2, y - 2) || inWindow(x + 2, y + 2); }, flat(t(Tone::stone, 0.1f)));
    fillRegion(v, static_cast<int>(wx), static_cast<int>(wy), static_cast<int>(wx + ww), static_cast<int>(wy + wh), inWindow,
               [=](float x, float y) {
                   bool bar = std::fmod(x - wx, 6.7f) < 1.2f || std::fabs(y - wy - 18) < 0.7f;
                   return bar ? t(Tone::stone, 0.12f) : t(Tone::stone, 0.95f - (y - wy) / 120);
               });
    fillPolygon(v, {{wx + 2, wy + 4}, {wx + ww, wy + wh}, {wx + ww + 110, 118}, {wx + 40, 124}},
                [=](float, float y) { return t(Tone::stone, 0.85f - y / 400); }, 0.22f);
    fillEllipse(v, wx + 80, 121, 38, 4.5f, flat(t(Tone::stone, 0.8f)), 0.3f);
}

// A heap of dead grey stones: a mound packed with rounded stones, each lit
// at its upper left, the heap shading off to the right.
void stoneHeap(Image& v, float cx, float baseY, float halfW, float height) {
    fillEllipse(v, cx + 10, baseY, halfW + 10, 4, flat({0, 0, 0}), 0.45f);
    for (int k = 0; k < 140; ++k) {
        float u = (static_cast<float>(noise01(k, 1, 1811)) - 0.5f) * 2;  // -1..1 across
        float top = baseY - height * (1 - u * u);
        float t = static_cast<float>(noise01(k, 2, 1811));
        float y = baseY - (baseY - top) * (1 - t * t) + 2;
        float x = cx + u * halfW;
        float r = 3.0f + static_cast<float>(noise01(k, 3, 1811)) * 3;
        float side = 1.0f - 0.35f * (u + 1) / 2;
        sphere(v, x, y, r, hex(0x26262c) * side, hex(0x6a6a72) * side, hex(0xb0b0b8) * side);
    }
}

}  // namespace

std::vector<Page> fortressPages() {
    return {
        framed("ZAV180.QPC",
         [](Image& v) {
             stormNight(v, 1800);
             // A bare plain of grey scree, streaked along the ground, and a trodden
             // path that runs from the apprentice up to the gate.
             const Tones t = tones();
             ridge(v, 1801, 101, 12, 0.02f, [=](float, float y) { return t(Tone::stone, 0.12f + (y - 90) * 0.008f); }, 1.0f, 4, 0.6f);
             fillRect(v, 0, 100, viewW, viewH - 100, [=](float x, float y) {
                 float near = (y - 100) / 30.0f;
                 float streak = static_cast<float>(valueNoise(x / (14.0 + 30 * near), y / (0.9 + near), 1802));
                 float pathX = 186 + (y - 110) / 20.0f * (60 - 186);
                 float onPath = y > 108 ? std::max(0.0f, 1 - std::fabs(x - pathX) / (3 + 9 * near)) : 0.0f;
                 return t(Tone::stone, 0.26f + near * 0.12f + (streak - 0.5f) * 0.12f + onPath * 0.2f);
             });
             fortress(v, 120, 110, 1.1f);
             FigureStyle a = apprentice();
             figure(v, 50, 128, 40, a);
         },
         {"HINTER DEM EIS, WO ALLE FARBEN ENDEN, STEHT", "GRAUMARS FESTUNG. IHRE MAUERN SIND AUS",
          "STAUB UND SCHWEIGEN GEBAUT, UND KEIN VOGEL", "SINGT DORT. DEINE FÜNF STEINE WAREN DAS",
          "EINZIGE LICHT WEIT UND BREIT."}),
        framed("ZAV181.QPC",
         [](Image& v) {
             greyHall(v, 1810);
             stoneHeap(v, 150, 126, 80, 36);
             figure(v, 150, 88, 56, graumar());
         },
         {"IN DER GROSSEN HALLE SASS GRAUMAR AUF EINEM", "BERG ERLOSCHENER STEINE. \"WOZU FARBEN?\"",
          "RIEF ER. \"SIE VERBLASSEN DOCH ALLE! ICH", "HABE SIE NUR VOR DEM VERBLASSEN BEWAHRT.\""}),
        framed("ZAV190.QPC",
         [](Image& v) {
             greyHall(v, 1900);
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
             // The grey hall gives way to light: dusk violet, and a warm halo round Graumar.
             const Tones t = tones();
             fillRect(v, 0, 0, viewW, viewH, [=](float x, float y) {
                 if (y > 112) {  // the hall's flags, lit in a pool round his feet
                     float pool = std::max(0.0f, 1 - std::hypot(x - 150, (y - 124) * 4) / 130);
                     bool joint = std::fmod(y - 112, 6.0f) < 0.8f || std::fmod(x - 150 + (y - 112) * (x - 150) / 40, 24.0f) < 1.0f;
                     return t(Tone::night, 0.42f + pool * 0.5f - (joint ? 0.15f : 0.0f));
                 }
                 float dx = x - 150, dy = y - 56;
                 float r = std::hypot(dx, dy * 1.2f);
                 if (r < 18) return t(Tone::skin, 1.0f - r / 18 * 0.25f);
                 // Rays of light spreading from him, fading outwards.
                 float ray = std::sin(std::atan2(dy, dx) * 9);
                 float beam = std::clamp((ray - 0.1f) * 1.5f, 0.0f, 1.0f) * std::max(0.0f, 1 - r / 130);
                 return t(Tone::night, 0.55f - r / 400 + beam * 0.5f + std::max(0.0f, 1 - r / 60) * 0.3f);
             });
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
            towerOfZavik(img, 146, 28, 168, 56, 6, 62);
            // The grassy bank in front, where the three stand to watch, lit by the mosaic.
            const Tones t = tones();
            const Crest bank = crest(2005, 167, 3, 0.03f, 3, 320);
            ImageTarget grass(img, [=](float x, float y) {
                float lit = std::max(0.0f, 1 - std::fabs(x - 160) / 170) * 0.35f;
                float blade = static_cast<float>(noise01(static_cast<int>(x + (y - bank(x)) * 0.4f), static_cast<int>(y / 2), 2006));
                return t(Tone::green, 0.08f + lit + (blade - 0.5f) * 0.08f - (y - bank(x)) * 0.01f);
            });
            fillBelow(grass, [=](double x) { return bank(static_cast<float>(x)); }, 0, 320);
            FigureStyle a = apprentice();
            figure(img, 100, 171, 40, a);
            FigureStyle o = orbo();
            o.facingLeft = true;
            figure(img, 215, 171, 46, o);
            FigureStyle gm = graumarRedeemed();
            gm.facingLeft = true;
            figure(img, 250, 172, 44, gm);
            panel(img, 0, 172, 320, 28, hex(0x000000), 0.45f, hex(0x8a7aaa));
        },
        {{{"DANKE, MEISTER!"}, 160, 6, 10, {255, 230, 140}, {0, 0, 0}, 2},
         {{"DAS MOSAIK LEUCHTET WIEDER! ORBO NENNT DICH NUN", "MEISTER - UND GRAUMAR MALT JETZT BILDER. ENDE."}, 160, 176,
          11}});
}

}  // namespace zavik::data::story
