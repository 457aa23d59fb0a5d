// The story: ten chapters after the first ten solved levels of a run. The
// pictures of chapters 1 to 9 are shown with the colours of the level-end
// screen, so they are painted freely and then mapped onto its palette; the
// finale has colours of its own.
//
// The tale: Graumar the colourless stole the 49 stones of the great mosaic of
// Zavik; five he lost on his flight, one in each world of the game (the
// alpine meadow, the sea floor, the sea of stars, the autumn forest, the ice
// land), the other 44 he keeps in his fortress.
// The player, Master Orbo's apprentice, solves their patterns to bring them
// home.
#include <cmath>
#include <cstdio>
#include <functional>

#include "extras_parts.h"

namespace zavik::data {

using namespace paint;

namespace {

constexpr int viewW = 304, viewH = 130;  // the illustration
constexpr int viewX = 8, viewY = 7;
constexpr int textTop = 146;

const Col stoneColours[5] = {hex(0xff3a4a), hex(0x3a90ff), hex(0x50e070), hex(0xffc030), hex(0xb060ff)};

FigureStyle apprentice() {
    FigureStyle s;
    s.robe = hex(0x1a5a3a);
    s.robeLight = hex(0x5ac080);
    s.hat = hex(0x1a4a2a);
    s.hatPointed = false;
    s.orb = hex(0xfff0a0);
    return s;
}

FigureStyle orbo() {
    FigureStyle s;
    s.robe = hex(0x2a2a6a);
    s.robeLight = hex(0x6a6ac8);
    s.hat = hex(0x2a2a7a);
    s.beard = true;
    return s;
}

FigureStyle graumar() {
    FigureStyle s;
    s.robe = hex(0x2a2a2e);
    s.robeLight = hex(0x707078);
    s.hat = hex(0x3a3a40);
    s.skin = hex(0xa0a0a4);
    s.orb = hex(0xb0b0b8);
    s.beard = true;
    return s;
}

// ---------------------------------------------------------------- backdrops (viewport coordinates)

void meadow(Image& v, std::uint32_t seed) {
    skyGradient(v, 0, 80, {{0, hex(0x3a70c8)}, {0.7f, hex(0x8ab8e8)}, {1, hex(0xd8e8f0)}});
    cloud(v, 60, 24, 46, 8, hex(0xffffff), hex(0x9aa8c8), seed + 1);
    cloud(v, 220, 16, 56, 7, hex(0xffffff), hex(0x9aa8c8), seed + 2);
    ridge(v, seed + 3, 80, 50, 0.012f, textured(vertical(30, 80, {{0, hex(0x8a90b0)}, {1, hex(0x5a6088)}}), 0.15f, 10, 5, seed),
          1.0f, 6, 0.7f);
    haze(v, 40, 82, hex(0xc0d0e8), 0.0f, 0.4f);
    ridge(v, seed + 4, 96, 20, 0.015f,
          textured(vertical(76, 130, {{0, hex(0x70b040)}, {1, hex(0x2a6020)}}), 0.25f, 6, 3, seed + 5));
    ridge(v, seed + 6, 114, 10, 0.02f,
          textured(vertical(100, 130, {{0, hex(0x5aa030)}, {1, hex(0x1a4a14)}}), 0.3f, 3, 2, seed + 7));
    for (int k = 0; k < 160; ++k) {
        float x = static_cast<float>(hash2(k, 1, seed) % viewW);
        float y = 104 + static_cast<float>(hash2(k, 2, seed) % 26);
        Col c = k % 3 == 0 ? hex(0xfff070) : k % 3 == 1 ? hex(0xff80a0) : hex(0xffffff);
        v.blend(static_cast<int>(x), static_cast<int>(y), c, 0.9f);
    }
}

void seaShore(Image& v) {
    skyGradient(v, 0, 70, {{0, hex(0x2a5aa8)}, {0.8f, hex(0x90c0e8)}, {1, hex(0xe0f0f8)}});
    cloud(v, 240, 22, 50, 8, hex(0xffffff), hex(0x90a0c0), 311);
    glow(v, 60, 24, 50, {255, 240, 180}, 0.8f);
    sphere(v, 60, 24, 9, hex(0xffe080), hex(0xfff0b0), hex(0xffffff));
    fillRect(v, 0, 70, viewW, 60, vertical(70, 130, {{0, hex(0x2a70b0)}, {1, hex(0x0a2a5a)}}));
    water(v, 70, 129, hex(0x1a5a9a), 0.55f, 313);
    ridge(v, 315, 130, 26, 0.02f, textured(vertical(100, 130, {{0, hex(0xe8d098)}, {1, hex(0xa08050)}}), 0.2f, 3, 2, 316));
}

void underwater(Image& v, std::uint32_t seed) {
    skyGradient(v, 0, viewH, {{0, hex(0x3aa0c8)}, {0.5f, hex(0x14608a)}, {1, hex(0x062038)}});
    for (int k = 0; k < 6; ++k) {
        float x = 30.0f + k * 50;
        fillPolygon(v, {{x, 0}, {x + 14, 0}, {x + 40, viewH}, {x + 10, viewH}}, flat(hex(0xc0f0ff)), 0.08f);
    }
    ridge(v, seed, 124, 14, 0.03f, textured(vertical(100, 130, {{0, hex(0xc0a070)}, {1, hex(0x5a4028)}}), 0.3f, 3, 2, seed + 1));
    for (int k = 0; k < 9; ++k) {
        float x = 12.0f + k * 34 + static_cast<float>(hash2(k, 3, seed) % 12);
        float h = 40.0f + static_cast<float>(hash2(k, 4, seed) % 50);
        for (float y = 0; y < h; y += 1.0f) {
            float sway = std::sin(y * 0.12f + k) * 4;
            v.blend(static_cast<int>(x + sway), static_cast<int>(126 - y), lerp(hex(0x1a5a20), hex(0x60c050), y / h), 0.9f);
            v.blend(static_cast<int>(x + sway + 1), static_cast<int>(126 - y), hex(0x2a7a30), 0.7f);
        }
    }
    for (int k = 0; k < 40; ++k) {
        float x = static_cast<float>(hash2(k, 5, seed) % viewW), y = static_cast<float>(hash2(k, 6, seed) % 110);
        float r = 0.8f + static_cast<float>(hash2(k, 7, seed) % 3) * 0.6f;
        fillEllipse(v, x, y, r, r, flat(hex(0xd0f8ff)), 0.5f);
    }
}

void fish(Image& v, float x, float y, float s, Col c, bool left) {
    float d = left ? -1.0f : 1.0f;
    fillEllipse(v, x, y, 6 * s, 3 * s, vertical(y - 3 * s, y + 3 * s, {{0, c * 1.3f}, {1, c * 0.5f}}));
    fillPolygon(v, {{x - d * 5 * s, y}, {x - d * 10 * s, y - 3 * s}, {x - d * 10 * s, y + 3 * s}}, flat(c * 0.8f));
    v.blend(static_cast<int>(x + d * 3.5f * s), static_cast<int>(y - 0.5f * s), {10, 10, 20}, 1.0f);
}

void space(Image& v, std::uint32_t seed) {
    fillRect(v, 0, 0, viewW, viewH, flat(hex(0x04040e)));
    for (int y = 0; y < viewH; ++y)
        for (int x = 0; x < viewW; ++x) {
            float n = static_cast<float>(fbm(x / 50.0, y / 35.0, 5, seed));
            float k = std::max(0.0f, n - 0.45f) * 2.2f;
            std::size_t i = v.index(x, y);
            v.px[i] = v.px[i] + lerp(hex(0x602080), hex(0x2080a0), static_cast<float>(fbm(x / 90.0, y / 90.0, 2, seed + 1))) * k;
        }
    stars(v, 300, 0, viewH, seed + 2, 1.0f);
}

void planet(Image& v, float cx, float cy, float r, Col dark, Col mid, Col light, bool ring) {
    auto ringBand = [&](bool back) {
        fillRegion(
            v, static_cast<int>(cx - r * 2.2f), static_cast<int>(cy - r), static_cast<int>(cx + r * 2.2f),
            static_cast<int>(cy + r),
            [=](float x, float y) {
                float dx = (x - cx) / (r * 2.1f), dy = (y - cy) / (r * 0.45f);
                float d = dx * dx + dy * dy;
                bool behind = y < cy;
                return d < 1 && d > 0.55f && behind == back;
            },
            vertical(cy - r * 0.45f, cy + r * 0.45f, {{0, hex(0xe0c8a0)}, {1, hex(0x806040)}}), 0.85f);
    };
    if (ring) ringBand(true);
    sphere(v, cx, cy, r, dark, mid, light);
    for (int b = -2; b <= 2; ++b)
        fillRegion(
            v, static_cast<int>(cx - r), static_cast<int>(cy + b * r * 0.3f - 2), static_cast<int>(cx + r),
            static_cast<int>(cy + b * r * 0.3f + 2),
            [=](float x, float y) {
                return std::hypot(x - cx, y - cy) < r - 0.5f && std::fabs(y - (cy + b * r * 0.3f)) < r * 0.06f;
            },
            flat(dark), 0.35f);
    if (ring) ringBand(false);
}

void autumn(Image& v, std::uint32_t seed) {
    skyGradient(v, 0, viewH, {{0, hex(0x6a4a7a)}, {0.5f, hex(0xe09060)}, {1, hex(0xffd090)}});
    glow(v, 200, 70, 120, {255, 180, 80}, 0.6f);
    for (int k = 0; k < 7; ++k) {
        float x = 10.0f + k * 48 + static_cast<float>(hash2(k, 1, seed) % 20);
        leafyTree(v, x, 118, 80 + static_cast<float>(hash2(k, 2, seed) % 30), hex(0x7a2a10), hex(0xffa030), seed + k);
    }
    haze(v, 60, 120, hex(0xffc080), 0.15f, 0.3f);
    ridge(v, seed + 9, 122, 6, 0.03f, textured(vertical(110, 130, {{0, hex(0xc06020)}, {1, hex(0x4a2010)}}), 0.4f, 2, 2, seed + 10));
    for (int k = 0; k < 50; ++k) {
        float x = static_cast<float>(hash2(k, 11, seed) % viewW), y = static_cast<float>(hash2(k, 12, seed) % 110);
        fillEllipse(v, x, y, 1.6f, 0.9f, flat(k % 2 ? hex(0xff9020) : hex(0xd04010)), 0.9f);
    }
}

void iceLand(Image& v, std::uint32_t seed, bool aurora) {
    skyGradient(v, 0, 90, {{0, hex(0x020818)}, {0.6f, hex(0x0a2448)}, {1, hex(0x2a4a70)}});
    stars(v, 200, 0, 80, seed, 0.9f);
    if (aurora)
        for (int x = 0; x < viewW; ++x) {
            float top = 20 + 14 * std::sin(x * 0.03f + 1) + 8 * std::sin(x * 0.071f);
            for (int y = static_cast<int>(top); y < top + 45 && y < 90; ++y) {
                float t = (y - top) / 45.0f;
                float k = (1 - t) * (0.4f + 0.6f * static_cast<float>(fbm(x / 8.0, y / 40.0, 2, seed + 1)));
                v.px[v.index(x, y)] = v.px[v.index(x, y)] + lerp(hex(0x40ff90), hex(0xa040ff), t) * (k * 0.6f);
            }
        }
    ridge(v, seed + 2, 92, 40, 0.014f,
          textured(vertical(50, 92, {{0, hex(0xe0f0ff)}, {0.5f, hex(0x90b0d8)}, {1, hex(0x4a6a98)}}), 0.15f, 6, 4, seed + 3),
          1.0f, 5, 0.8f);
    fillRect(v, 0, 92, viewW, 38, textured(vertical(92, 130, {{0, hex(0xa0c0e0)}, {1, hex(0xf0f8ff)}}), 0.08f, 14, 3, seed + 4));
}

void igloo(Image& v, float cx, float baseY, float r, bool glowing) {
    fillRegion(
        v, static_cast<int>(cx - r), static_cast<int>(baseY - r), static_cast<int>(cx + r), static_cast<int>(baseY),
        [=](float x, float y) { return std::hypot(x - cx, y - baseY) < r && y < baseY; },
        [=](float x, float y) {
            float lit = std::clamp(0.7f - (x - cx) / (r * 1.6f) - (y - baseY + r) / (r * 3), 0.0f, 1.0f);
            Col c = lerp(hex(0x6a8ab8), hex(0xf8fcff), lit);
            float row = std::fmod((baseY - y) / (r / 4), 1.0f);
            if (row < 0.12f) c = c * 0.8f;
            return c;
        });
    fillRegion(
        v, static_cast<int>(cx - r * 0.3f), static_cast<int>(baseY - r * 0.45f), static_cast<int>(cx + r * 0.3f),
        static_cast<int>(baseY),
        [=](float x, float y) { return std::hypot(x - cx, (y - baseY) * 0.75f) < r * 0.3f; },
        flat(glowing ? hex(0xffd070) : hex(0x1a2030)));
    if (glowing) glow(v, cx, baseY - 4, r * 1.2f, {255, 180, 60}, 0.6f);
}

void stormNight(Image& v, std::uint32_t seed) {
    skyGradient(v, 0, viewH, {{0, hex(0x0a0a12)}, {0.6f, hex(0x2a2a38)}, {1, hex(0x4a4a58)}});
    for (int k = 0; k < 5; ++k)
        cloud(v, 30.0f + k * 64, 18.0f + (k % 2) * 10, 60, 12, hex(0x8a8a98), hex(0x1a1a22), seed + k, 0.9f);
}

void fortress(Image& v, float x, float baseY, float scale) {
    Brush wall = textured(vertical(baseY - 80 * scale, baseY, {{0, hex(0x6a6a70)}, {1, hex(0x2a2a30)}}), 0.25f, 4, 3, 444);
    fillRect(v, x, baseY - 50 * scale, 120 * scale, 50 * scale, wall);
    for (int k = 0; k < 4; ++k) {
        float tx = x - 6 * scale + k * 40 * scale;
        fillRect(v, tx, baseY - 80 * scale, 14 * scale, 80 * scale, wall);
        for (int c = 0; c < 3; ++c)
            fillRect(v, tx + c * 5 * scale, baseY - 84 * scale, 3 * scale, 4 * scale, wall);
        fillRect(v, tx + 5 * scale, baseY - 64 * scale, 3 * scale, 6 * scale, flat(hex(0x101014)));
    }
    for (int c = 0; c < 12; ++c) fillRect(v, x + c * 10 * scale, baseY - 54 * scale, 5 * scale, 4 * scale, wall);
    fillRegion(
        v, static_cast<int>(x + 45 * scale), static_cast<int>(baseY - 30 * scale), static_cast<int>(x + 75 * scale),
        static_cast<int>(baseY),
        [=](float px, float py) {
            return std::fabs(px - (x + 60 * scale)) < 12 * scale &&
                   (py > baseY - 18 * scale || std::hypot(px - (x + 60 * scale), py - (baseY - 18 * scale)) < 12 * scale);
        },
        flat(hex(0x0a0a0e)));
}

// The open chronicle, used by the opening pictures.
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

struct StoryPage {
    const char* name;
    std::function<void(Image&)> paint;  // the illustration, in viewport coordinates
    std::vector<std::string> text;      // up to five lines
    bool fullPage = false;              // paints the whole 320 x 200 itself (text included in `text`)
};

void stone(Image& v, float x, float y, int k, float size = 6) { crystal(v, x, y, size, stoneColours[k], 0.8f); }

std::vector<StoryPage> pages() {
    return {
        {"ZAV110.QPC", bookCover, {}, true},
        {"ZAV111.QPC", openBook, {}, true},
        {"ZAV112.QPC",
         [](Image& v) {
             meadow(v, 1200);
             haze(v, 0, 130, hex(0x4a3a7a), 0.35f, 0.1f);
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
          "MEERESGRUND, DAS STERNENMEER, DEN HERBSTWALD", "UND DAS EISLAND."}},
        {"ZAV113.QPC",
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
          "IN SEINE FESTUNG. NUN VERBLASST ZAVIK."}},
        {"ZAV120.QPC",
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
          "\"NUR WER DIE MUSTER DER STEINE LESEN KANN,", "BRINGT SIE HEIM. GEH, UND NIMM DEINEN", "VERSTAND MIT!\""}},
        {"ZAV121.QPC",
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
          "ABER KOSTET DICH PUNKTE."}},
        {"ZAV130.QPC",
         [](Image& v) {
             meadow(v, 1300);
             fillRect(v, 220, 78, 40, 26, textured(vertical(78, 104, {{0, hex(0xa06a3a)}, {1, hex(0x4a2a10)}}), 0.3f, 2, 8, 1302));
             fillPolygon(v, {{214, 80}, {240, 62}, {266, 80}}, vertical(62, 80, {{0, hex(0xd04030)}, {1, hex(0x701810)}}));
             fillRect(v, 236, 90, 7, 14, flat(hex(0x2a1408)));
             FigureStyle a = apprentice();
             figure(v, 100, 124, 56, a);
             stone(v, 170, 88, 0, 7);
         },
         {"DEINE REISE BEGANN AUF DER ALMWIESE. ZWISCHEN", "ENZIAN UND SCHMETTERLINGEN ERWACHTE UNTER",
          "DEINEN HÄNDEN DAS ERSTE MUSTER, UND DER ERSTE", "STEIN KEHRTE HEIM - ROT WIE DER MORGEN."}},
        {"ZAV131.QPC",
         [](Image& v) {
             meadow(v, 1310);
             haze(v, 0, 130, hex(0x404050), 0.25f, 0.25f);
             // A fence with the grey raven.
             for (int k = 0; k < 6; ++k) fillRect(v, 150 + k * 26.0f, 84, 4, 40, textured(flat(hex(0x6a4a2a)), 0.3f, 1, 4, 1311 + k));
             fillRect(v, 146, 92, 160, 3, flat(hex(0x5a3a20)));
             fillRect(v, 146, 108, 160, 3, flat(hex(0x5a3a20)));
             fillEllipse(v, 210, 80, 9, 6, vertical(74, 86, {{0, hex(0x707078)}, {1, hex(0x2a2a30)}}));
             fillEllipse(v, 218, 74, 4.5f, 4, flat(hex(0x505058)));
             fillPolygon(v, {{221, 73}, {228, 75}, {221, 76}}, flat(hex(0x2a2a20)));
             fillPolygon(v, {{202, 80}, {192, 86}, {204, 84}}, flat(hex(0x3a3a40)));
             v.blend(219, 73, {255, 220, 80}, 1.0f);
             FigureStyle a = apprentice();
             figure(v, 70, 124, 56, a);
         },
         {"DOCH AUF DEM WEIDEZAUN SASS EIN GRAUER RABE", "UND SAH DIR GENAU ZU. ALS DU IHN ANSPRECHEN",
          "WOLLTEST, FLOG ER DAVON - NACH NORDEN.", "GRAUMAR WEISS NUN, DASS DU KOMMST."}},
        {"ZAV140.QPC",
         [](Image& v) {
             seaShore(v);
             FigureStyle o = orbo();
             figure(v, 70, 118, 70, o);
             FigureStyle a = apprentice();
             a.facingLeft = true;
             a.staff = false;
             figure(v, 120, 120, 50, a);
             sphere(v, 104, 92, 7, hex(0x5a90c0), hex(0xc0e8ff), hex(0xffffff), 0.8f);
         },
         {"DER ZWEITE STEIN LAG AUF DEM MEERESGRUND.", "ORBO SCHENKTE DIR EINE LUFTPERLE: \"SOLANGE",
          "SIE LEUCHTET, KANNST DU UNTER WASSER ATMEN.\"", "DU HOLTEST TIEF LUFT UND SPRANGST."}},
        {"ZAV141.QPC",
         [](Image& v) {
             underwater(v, 1410);
             fish(v, 60, 40, 1.2f, hex(0xffa030), false);
             fish(v, 250, 30, 1.0f, hex(0xff6080), true);
             fish(v, 230, 60, 0.8f, hex(0x60e0ff), true);
             fillPolygon(v, {{120, 118}, {150, 92}, {190, 92}, {220, 118}}, vertical(92, 118, {{0, hex(0xffd0c0)}, {1, hex(0x905060)}}));
             for (int k = 0; k < 7; ++k) strokeLine(v, 170, 118, 125 + k * 15.0f, 95, 1, flat(hex(0x7a3a40)), 0.5f);
             stone(v, 170, 86, 1, 8);
         },
         {"IN EINER RIESENMUSCHEL SCHIMMERTE ES BLAU.", "DIE MUSCHEL ÖFFNETE SICH ERST, ALS DU IHR",
          "MUSTER GELEGT HATTEST. DIE FISCHE WAREN", "SO FROH, DASS SIE BIS ZUR OBERFLÄCHE", "MIT DIR SCHWAMMEN."}},
        {"ZAV142.QPC",
         [](Image& v) {
             seaShore(v);
             for (int k = 0; k < 4; ++k) cloud(v, 60.0f + k * 70, 76.0f + (k % 2) * 10, 70, 10, hex(0xa0a0a8), hex(0x505058), 1420 + k, 0.85f);
             haze(v, 60, 129, hex(0x707078), 0.2f, 0.5f);
             FigureStyle a = apprentice();
             figure(v, 60, 124, 52, a);
             stone(v, 86, 92, 1, 5);
         },
         {"ALS DU AUFTAUCHTEST, KROCH GRAUER NEBEL", "ÜBER DAS WASSER. WO ER HINKAM, WURDEN DIE",
          "FARBEN STUMPF UND DIE LIEDER DER MÖWEN LEISE.", "GRAUMAR HATTE ES EILIG - DU AUCH."}},
        {"ZAV150.QPC",
         [](Image& v) {
             space(v, 1500);
             planet(v, 210, 60, 34, hex(0x4a2010), hex(0xc07040), hex(0xffd0a0), true);
             sphere(v, 60, 30, 10, hex(0x203050), hex(0x5080c0), hex(0xc0e0ff));
             fillEllipse(v, 80, 120, 60, 14, vertical(106, 134, {{0, hex(0x8a8aa0)}, {1, hex(0x2a2a3a)}}));
             FigureStyle a = apprentice();
             figure(v, 80, 112, 50, a);
             stone(v, 264, 67, 2, 6);  // on the front of the planet's ring
         },
         {"DURCH EIN STERNENTOR GELANGTEST DU IN DAS", "STERNENMEER. AUF DEM RING EINES PLANETEN",
          "FUNKELTE DER DRITTE STEIN, GRÜN WIE EIN", "KOMET. DIE STERNE SELBST ZEIGTEN DIR DAS",
          "MUSTER, DAS IHN LÖSTE."}},
        {"ZAV160.QPC",
         [](Image& v) {
             autumn(v, 1600);
             leafyTree(v, 230, 126, 120, hex(0x6a2a08), hex(0xffb040), 1601);
             haze(v, 0, 130, hex(0x909098), 0.0f, 0.2f);
             FigureStyle a = apprentice();
             figure(v, 120, 126, 54, a);
             stone(v, 230, 112, 3, 7);
         },
         {"IM HERBSTWALD FIELEN DIE BLÄTTER SCHON GRAU", "VON DEN ÄSTEN. UNTER DER ÄLTESTEN EICHE",
          "FANDEST DU DEN VIERTEN STEIN, GOLDEN WIE", "LAUB IN DER ABENDSONNE. KAUM LAG ER IN",
          "DEINER HAND, FÄRBTE SICH DER WALD ZURÜCK."}},
        {"ZAV170.QPC",
         [](Image& v) {
             iceLand(v, 1700, true);
             igloo(v, 200, 118, 30, true);
             FigureStyle a = apprentice();
             figure(v, 90, 124, 50, a);
         },
         {"DER LETZTE WEG FÜHRTE INS EISLAND. UNTER", "DEM NORDLICHT STAND EIN IGLU, UND IN SEINEM",
          "FENSTER BRANNTE EIN WARMES LICHT. DRINNEN", "WARTETE EIN ALTER EISBÄR MIT EINEM RÄTSEL."}},
        {"ZAV171.QPC",
         [](Image& v) {
             fillRect(v, 0, 0, viewW, viewH, vertical(0, viewH, {{0, hex(0x8aa8d0)}, {1, hex(0x2a3a60)}}));
             for (int r = 0; r < 6; ++r) fillRect(v, 0, r * 22.0f, viewW, 1.5f, flat(hex(0x5a7098)), 0.6f);
             glow(v, 150, 90, 120, {255, 170, 70}, 0.5f);
             // The polar bear.
             fillEllipse(v, 200, 96, 46, 26, vertical(70, 122, {{0, hex(0xffffff)}, {1, hex(0xa0a8b8)}}));
             fillEllipse(v, 160, 76, 16, 13, vertical(63, 89, {{0, hex(0xffffff)}, {1, hex(0xb0b8c8)}}));
             fillEllipse(v, 152, 66, 4, 4, flat(hex(0xe0e4f0)));
             fillEllipse(v, 147, 80, 4, 3, flat(hex(0x202028)));
             v.blend(154, 74, {20, 20, 30}, 1.0f);
             stone(v, 110, 100, 4, 8);
             FigureStyle a = apprentice();
             a.staff = false;
             figure(v, 60, 124, 52, a);
         },
         {"\"DEN FÜNFTEN STEIN BEKOMMT, WER MEIN MUSTER", "LEGT\", BRUMMTE DER BÄR. DU LEGTEST ES -",
          "UND HATTEST NUN AUS JEDER WELT EINEN STEIN.", "DOCH DIE ÜBRIGEN VIERUNDVIERZIG HÄLT",
          "GRAUMAR NOCH IMMER IN SEINER FESTUNG."}},
        {"ZAV180.QPC",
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
          "EINZIGE LICHT WEIT UND BREIT."}},
        {"ZAV181.QPC",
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
          "RIEF ER. \"SIE VERBLASSEN DOCH ALLE! ICH", "HABE SIE NUR VOR DEM VERBLASSEN BEWAHRT.\""}},
        {"ZAV190.QPC",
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
          "IN DER RECHTEN FOLGE. UND DAS MUSTER", "BEGANN ZU LEUCHTEN, HELLER ALS JE ZUVOR."}},
        {"ZAV191.QPC",
         [](Image& v) {
             fillRect(v, 0, 0, viewW, viewH, vertical(0, viewH, {{0, hex(0x2a2040)}, {1, hex(0x5a4a6a)}}));
             glow(v, 150, 60, 160, {255, 220, 160}, 0.9f);
             FigureStyle g = graumar();
             g.robe = hex(0x3a3a6a);
             g.robeLight = hex(0xa090d0);
             g.skin = hex(0xe0b090);
             g.orb = hex(0xffe0a0);
             figure(v, 150, 124, 86, g);
             for (int k = 0; k < 30; ++k) {
                 float a = k * 0.21f;
                 stone(v, 150 + std::cos(a) * (60 + k), 60 + std::sin(a) * (30 + k * 0.5f), k % 5, 4);
             }
         },
         {"DAS LICHT FIEL AUF GRAUMAR, UND ZUM ERSTEN", "MAL SEIT HUNDERT JAHREN SAH ER FARBE. ER",
          "WEINTE - UND DANN LACHTE ER. \"NIMM SIE",
          "ALLE\", SAGTE ER, \"UND ZEIG MIR, WIE MAN", "SIE LEGT.\""}},
    };
}

// The finale: the tower with the mosaic restored, fireworks over the valley.
void addFinale(DataSet& set) {
    Image img;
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
    FigureStyle gm = graumar();
    gm.robe = hex(0x3a3a6a);
    gm.robeLight = hex(0xa090d0);
    gm.skin = hex(0xe0b090);
    gm.facingLeft = true;
    figure(img, 250, 180, 44, gm);
    panel(img, 0, 172, 320, 28, hex(0x000000), 0.45f, hex(0x8a7aaa));

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&img}, g);
    Canvas c = toCanvas(img, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    textBlock(c, {"DAS MOSAIK LEUCHTET WIEDER! ORBO NENNT DICH NUN", "MEISTER - UND GRAUMAR MALT JETZT BILDER. ENDE."}, 160,
              176, 11, ink({255, 245, 225}), ink({0, 0, 0}));
    textBlock(c, {"DANKE, MEISTER!"}, 160, 6, 10, ink({255, 230, 140}), ink({0, 0, 0}), 2);
    extras::store(set, "ZAV200.QPC", c, pal);
}

}  // namespace

// Game type 4's welcome: the ice land gives 10000 points once per run.
void addIceLandWelcome(DataSet& set) {
    Image img;
    Image view(320, 130);
    iceLand(view, 2010, true);
    igloo(view, 230, 120, 36, true);
    FigureStyle a = apprentice();
    figure(view, 90, 126, 60, a);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 320; ++x) img.px[img.index(x, y)] = view.px[view.index(x, y)];
    fillRect(img, 0, 130, 320, 70, textured(vertical(130, 200, {{0, hex(0xe8f4ff)}, {1, hex(0x90b0d8)}}), 0.08f, 20, 4, 2011));
    // A chest of ice crystals.
    fillRect(img, 128, 112, 64, 34, textured(vertical(112, 146, {{0, hex(0x8a5a30)}, {1, hex(0x3a2010)}}), 0.3f, 2, 8, 2012));
    frame(img, 128, 112, 64, 34, 2, hex(0x5a4010), hex(0xffe090));
    for (int k = 0; k < 9; ++k) crystal(img, 134 + k * 6.5f, 108 - (k % 3) * 3.0f, 4, k % 2 ? hex(0x80d0ff) : hex(0xffffff), 0.4f);
    glow(img, 160, 104, 60, {200, 230, 255}, 0.7f);
    panel(img, 10, 150, 300, 44, hex(0x0a1a3a), 0.75f, hex(0xc0e0ff));

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&img}, g);
    Canvas c = toCanvas(img, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    textBlock(c, {"10000 PUNKTE!"}, 160, 6, 10, ink({255, 230, 120}), ink({0, 0, 20}), 3);
    textBlock(c, {"WILLKOMMEN IM EISLAND, DER FÜNFTEN WELT!", "WER ALS ERSTER HIERHER FINDET, BEKOMMT DEN",
                  "SCHATZ DES NORDLICHTS: 10000 PUNKTE GESCHENKT."},
              160, 156, 12, ink({255, 255, 255}), ink({0, 0, 20}));
    extras::store(set, "ZAV201.QPC", c, pal);
}

void addStory(DataSet& set) {
    const PictureEntry* levelEnd = set.picture("ZAV51.QPC");
    Palette palette{};
    std::bitset<256> planned;
    std::string shownWith;
    Group g;
    g.dither = 14.0f;
    if (levelEnd) {
        palette = levelEnd->palette;
        planned = levelEnd->planned;
        shownWith = "ZAV51.QPC";
    }

    std::vector<std::pair<std::string, Image>> painted;
    for (const StoryPage& page : pages()) {
        Image img;
        if (page.fullPage) {
            page.paint(img);
        } else {
            // A carved frame around the illustration, a dark text field below.
            fillRect(img, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x2a1a3a)}, {1, hex(0x0e0818)}}), 0.25f, 20, 8, 7));
            Image view(viewW, viewH);
            page.paint(view);
            for (int y = 0; y < viewH; ++y)
                for (int x = 0; x < viewW; ++x) img.px[img.index(viewX + x, viewY + y)] = view.px[view.index(x, y)];
            frame(img, viewX, viewY, viewW, viewH, 4, hex(0x4a3010), hex(0xffe0a0));
            panel(img, 8, textTop - 4, 304, 54, hex(0x06040c), 0.5f, hex(0x8a6a9a));
        }
        painted.emplace_back(page.name, std::move(img));
    }
    if (!levelEnd) {
        // Without the level-end picture (a partial data set) the story brings its own colours.
        std::vector<const Image*> all;
        for (const auto& [name, img] : painted) all.push_back(&img);
        Group own = extras::ownPalette();
        PaletteBuilder pal = reduce(all, own);
        palette = pal.palette();
        planned = pal.planned();
        std::fprintf(stderr, "zavik-data: ZAV51.QPC missing, story pictures use a palette of their own\n");
    }
    g.classes[0] = plannedEntries(planned);
    auto ink = [&](Col c) { return nearest(palette, g.classes[0], c); };

    std::size_t n = 0;
    for (const StoryPage& page : pages()) {
        Canvas c = toCanvas(painted[n++].second, palette, g);
        if (page.name == std::string("ZAV110.QPC")) {
            textBlock(c, {"DIE CHRONIK"}, 160, 36, 10, ink({255, 224, 140}), ink({30, 10, 5}), 2);
            textBlock(c, {"VON ZAVIK"}, 160, 58, 10, ink({255, 224, 140}), ink({30, 10, 5}), 2);
        } else if (page.name == std::string("ZAV111.QPC")) {
            textBlock(c, {"HÖRE, LEHRLING,", "WAS IN ZAVIK", "GESCHAH, UND WAS", "DU ZU TUN HAST..."}, 96, 76, 14,
                      ink({60, 30, 20}), ink({200, 170, 120}));
            textBlock(c, {"AUS DEM BUCH", "DER FARBEN"}, 230, 70, 14, ink({60, 30, 20}), ink({200, 170, 120}));
        } else {
            textBlock(c, page.text, 160, textTop, 10, ink({255, 245, 225}), ink({0, 0, 0}));
        }
        set.addPicture(page.name, c.toPage(), palette, planned, shownWith);
    }
    addFinale(set);
}

}  // namespace zavik::data
