// The people and places of the story, shared by its pages.
#include <cmath>

#include "story.h"

namespace zavik::data::story {

using namespace paint;

const Col stoneColours[5] = {hex(0xff3a4a), hex(0x3a90ff), hex(0x50e070), hex(0xffc030), hex(0xb060ff)};

void stone(Image& v, float x, float y, int k, float size) { crystal(v, x, y, size, stoneColours[k], 0.8f); }

FigureStyle apprentice() {
    FigureStyle s;
    s.robe = hex(0x1a5a3a);
    s.robeLight = hex(0x5ac080);
    s.hat = hex(0x1a4a2a);
    s.hatPointed = false;
    s.orb = hex(0xfff0a0);
    s.longRobe = false;  // a tunic over trousers: young and quick
    s.legs = hex(0x5a4a38);
    s.hair = hex(0x8a5a2a);
    return s;
}

FigureStyle orbo() {
    FigureStyle s;
    s.robe = hex(0x2a2a6a);
    s.robeLight = hex(0x6a6ac8);
    s.hat = hex(0x2a2a7a);
    s.beard = true;
    s.hair = hex(0xc8c8d0);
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
    s.frown = true;
    s.hair = hex(0x505058);
    s.belt = hex(0x404048);
    s.boots = hex(0x28282c);
    return s;
}

// Graumar once he has seen colour again.
FigureStyle graumarRedeemed() {
    FigureStyle s = graumar();
    s.robe = hex(0x3a3a6a);
    s.robeLight = hex(0xa090d0);
    s.skin = hex(0xe0b090);
    s.orb = hex(0xffe0a0);
    s.frown = false;
    s.belt = hex(0xa07030);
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
        float x = static_cast<float>(hash2(k, 1, seed) % static_cast<std::uint32_t>(v.width));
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
    fillRect(v, 0, 70, v.width, 60, vertical(70, 130, {{0, hex(0x2a70b0)}, {1, hex(0x0a2a5a)}}));
    water(v, 70, 129, hex(0x1a5a9a), 0.55f, 313);
    ridge(v, 315, 130, 26, 0.02f, textured(vertical(100, 130, {{0, hex(0xe8d098)}, {1, hex(0xa08050)}}), 0.2f, 3, 2, 316));
}

void underwater(Image& v, std::uint32_t seed) {
    skyGradient(v, 0, v.height, {{0, hex(0x3aa0c8)}, {0.5f, hex(0x14608a)}, {1, hex(0x062038)}});
    for (int k = 0; k < 6; ++k) {
        float x = 30.0f + k * 50;
        fillPolygon(v, {{x, 0}, {x + 14, 0}, {x + 40, static_cast<double>(v.height)}, {x + 10, static_cast<double>(v.height)}}, flat(hex(0xc0f0ff)), 0.08f);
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
        float x = static_cast<float>(hash2(k, 5, seed) % static_cast<std::uint32_t>(v.width)), y = static_cast<float>(hash2(k, 6, seed) % 110);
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
    fillRect(v, 0, 0, v.width, v.height, flat(hex(0x04040e)));
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            float n = static_cast<float>(fbm(x / 50.0, y / 35.0, 5, seed));
            float k = std::max(0.0f, n - 0.45f) * 2.2f;
            std::size_t i = v.index(x, y);
            v.px[i] = v.px[i] + lerp(hex(0x602080), hex(0x2080a0), static_cast<float>(fbm(x / 90.0, y / 90.0, 2, seed + 1))) * k;
        }
    stars(v, 300, 0, v.height, seed + 2, 1.0f);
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

// An oak in autumn: a trunk with bark running along it that forks into
// branches, and the crown as clusters of leaves, each cluster lit at its
// upper left and shaded below, so the crown has depth instead of noise.
void autumnOak(Image& v, float x, float baseY, float height, Col dark, Col light, std::uint32_t seed) {
    const float trunkW = std::max(2.5f, height * 0.08f);
    Brush bark = [=](float px, float py) {
        float across = (px - x) / trunkW;
        float grain = 0.12f * std::sin(across * 7.0f + static_cast<float>(valueNoise(px * 0.8, py / 7.0, seed)) * 5.0f);
        float lit = std::clamp(0.65f - across * 0.8f + grain, 0.0f, 1.0f);
        return lerp(hex(0x2a1408), hex(0x9a7048), lit);
    };
    fillEllipse(v, x + height * 0.12f, baseY, height * 0.3f, std::max(1.5f, height * 0.03f), flat({30, 10, 0}), 0.4f);
    fillPolygon(v, {{x - trunkW * 0.9f, baseY}, {x - trunkW * 0.4f, baseY - height * 0.5f}, {x + trunkW * 0.4f, baseY - height * 0.5f},
                    {x + trunkW * 0.9f, baseY}},
                bark);
    const float crownY = baseY - height * 0.62f, crownR = height * 0.36f;
    for (int b = 0; b < 4; ++b) {
        float a = -2.6f + b * 0.75f;
        strokeLine(v, x, baseY - height * 0.45f, x + std::cos(a) * crownR * 0.8f, crownY + std::sin(a) * crownR * 0.55f,
                   std::max(1.2f, trunkW * 0.45f), bark);
    }
    // Back clusters darker, front ones lighter: the crown is a ball lit from the upper left.
    for (int layer = 0; layer < 3; ++layer)
        for (int k = 0; k < 14; ++k) {
            float a = static_cast<float>(noise01(k, layer, seed)) * 6.2832f;
            float d = std::sqrt(static_cast<float>(noise01(k, layer + 7, seed))) * crownR * 0.85f;
            float ccx = x + std::cos(a) * d, ccy = crownY + std::sin(a) * d * 0.7f;
            float r = crownR * (0.22f + 0.1f * static_cast<float>(noise01(k, layer + 13, seed)));
            float depth = 0.55f + 0.22f * layer;
            float ballLit = std::clamp(0.6f - (ccx - x) / (crownR * 2.2f) - (ccy - crownY) / (crownR * 1.8f), 0.0f, 1.0f);
            fillRegion(
                v, static_cast<int>(ccx - r - 2), static_cast<int>(ccy - r - 2), static_cast<int>(ccx + r + 2), static_cast<int>(ccy + r + 2),
                [=](float px, float py) {
                    // A ragged edge of single leaves.
                    float edge = 0.22f * static_cast<float>(noise01(static_cast<int>(px), static_cast<int>(py), seed + 5));
                    return std::hypot(px - ccx, (py - ccy) * 1.2f) < r * (0.9f + edge);
                },
                [=](float px, float py) {
                    float own = std::clamp(0.65f - (px - ccx) / (r * 2) - (py - ccy) / (r * 1.6f), 0.0f, 1.0f);
                    float leaf = 0.12f * static_cast<float>(noise01(static_cast<int>(px / 2), static_cast<int>(py / 2), seed + 9));
                    return lerp(dark, light, std::clamp((own * 0.6f + ballLit * 0.5f) * depth + leaf, 0.0f, 1.0f));
                });
        }
}

void autumn(Image& v, std::uint32_t seed) {
    skyGradient(v, 0, v.height, {{0, hex(0x6a4a7a)}, {0.5f, hex(0xe09060)}, {1, hex(0xffd090)}});
    glow(v, 200, 70, 120, {255, 180, 80}, 0.6f);
    for (int k = 0; k < 7; ++k) {
        float x = 10.0f + k * 48 + static_cast<float>(hash2(k, 1, seed) % 20);
        autumnOak(v, x, 118, 80 + static_cast<float>(hash2(k, 2, seed) % 30), hex(0x6a2010), hex(0xffb040), seed + k);
    }
    haze(v, 60, 120, hex(0xffc080), 0.15f, 0.3f);
    ridge(v, seed + 9, 122, 6, 0.03f, textured(vertical(110, 130, {{0, hex(0xc06020)}, {1, hex(0x4a2010)}}), 0.4f, 2, 2, seed + 10));
    for (int k = 0; k < 50; ++k) {
        float x = static_cast<float>(hash2(k, 11, seed) % static_cast<std::uint32_t>(v.width)), y = static_cast<float>(hash2(k, 12, seed) % 110);
        fillEllipse(v, x, y, 1.6f, 0.9f, flat(k % 2 ? hex(0xff9020) : hex(0xd04010)), 0.9f);
    }
}

void iceLand(Image& v, std::uint32_t seed, bool aurora) {
    skyGradient(v, 0, 90, {{0, hex(0x020818)}, {0.6f, hex(0x0a2448)}, {1, hex(0x2a4a70)}});
    stars(v, 200, 0, 80, seed, 0.9f);
    if (aurora)
        for (int x = 0; x < v.width; ++x) {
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
    fillRect(v, 0, 92, v.width, 38, textured(vertical(92, 130, {{0, hex(0xa0c0e0)}, {1, hex(0xf0f8ff)}}), 0.08f, 14, 3, seed + 4));
}

void igloo(Image& v, float cx, float baseY, float r, bool glowing) {
    // Shadow on the snow, to the lower right.
    fillEllipse(v, cx + r * 0.35f, baseY, r * 1.2f, r * 0.14f, flat(hex(0x3a5080)), 0.45f);
    // The dome: blocks in courses that shrink towards the top, each lit at its upper left.
    fillRegion(
        v, static_cast<int>(cx - r), static_cast<int>(baseY - r), static_cast<int>(cx + r), static_cast<int>(baseY),
        [=](float x, float y) { return std::hypot(x - cx, y - baseY) < r && y < baseY; },
        [=](float x, float y) {
            float nx = (x - cx) / r, ny = (y - baseY) / r;
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            float lit = std::clamp(-0.55f * nx - 0.5f * ny + 0.5f * nz, 0.0f, 1.0f);
            float height = std::asin(std::clamp(-ny, 0.0f, 1.0f)) / 1.5708f;  // 0 at the ground, 1 at the top
            float course = height * 5.0f;
            int row = static_cast<int>(course);
            float along = std::asin(std::clamp(nx / std::max(0.2f, std::sqrt(1 - ny * ny)), -1.0f, 1.0f)) * (5 - row) * 0.9f +
                          (row % 2) * 0.5f;
            Col c = lerp(hex(0x5a78a8), hex(0xfcfeff), lit);
            float inCourse = course - row;
            if (inCourse > 0.86f || along - std::floor(along) < 0.08f) c = c * 0.78f;
            else if (inCourse < 0.2f) c = c * 1.04f;
            return c;
        });
    // The entrance tunnel, an arch standing out of the dome.
    float tw = r * 0.36f, th = r * 0.5f, tx = cx - r * 0.15f;
    fillRegion(
        v, static_cast<int>(tx - tw - 1), static_cast<int>(baseY - th - 1), static_cast<int>(tx + tw + 1), static_cast<int>(baseY),
        [=](float x, float y) { return std::hypot((x - tx) / tw, (y - baseY) / th) < 1 && y < baseY; },
        [=](float x, float) { return lerp(hex(0xf4f8ff), hex(0x7890b8), std::clamp((x - tx + tw) / (tw * 2), 0.0f, 1.0f)); });
    fillRegion(
        v, static_cast<int>(tx - tw), static_cast<int>(baseY - th), static_cast<int>(tx + tw), static_cast<int>(baseY),
        [=](float x, float y) { return std::hypot((x - tx) / (tw * 0.62f), (y - baseY) / (th * 0.72f)) < 1 && y < baseY; },
        vertical(baseY - th * 0.72f, baseY, glowing ? std::vector<Stop>{{0, hex(0x7a3a10)}, {1, hex(0xffc060)}}
                                                    : std::vector<Stop>{{0, hex(0x0a1020)}, {1, hex(0x2a3048)}}));
    if (glowing) {
        glow(v, tx, baseY - 3, r * 0.9f, {255, 170, 60}, 0.55f);
        fillEllipse(v, tx + r * 0.1f, baseY + 2, tw * 1.3f, 2.5f, flat(hex(0xffc070)), 0.35f);
    }
}

// A polar bear standing on all fours, head to the left, `s` = 1 about 100
// pixels long; lit from the upper left, its shadow falls to the right.
void polarBear(Image& v, float x, float baseY, float s) {
    Brush fur = [=](float px, float py) {
        float lit = std::clamp(0.95f - (px - x + 50 * s) / (140 * s) - (py - baseY + 52 * s) / (70 * s), 0.0f, 1.0f);
        // Fur lies backwards along the body: short strokes, not noise.
        float strand = 0.06f * std::sin(px * 0.9f + std::sin(py * 0.7f) * 2.0f + py * 0.35f);
        return lerp(hex(0x7080a0), hex(0xfffaf0), std::clamp(lit + strand, 0.0f, 1.0f));
    };
    Brush furFar = [=](float px, float py) { return fur(px, py) * 0.8f; };
    fillEllipse(v, x + 14 * s, baseY, 58 * s, 5 * s, flat({10, 10, 30}), 0.45f);
    // Far legs, in shadow.
    for (float lx : {-26.0f, 28.0f}) {
        strokeLine(v, x + (lx + 6) * s, baseY - 30 * s, x + (lx + 6) * s, baseY - 5 * s, 13 * s, furFar);
        fillEllipse(v, x + (lx + 4) * s, baseY - 3 * s, 8 * s, 3.5f * s, flat(hex(0x5a6480)));
    }
    // Body, the hump over the shoulders, the haunch.
    fillEllipse(v, x + 6 * s, baseY - 34 * s, 44 * s, 20 * s, fur);
    fillEllipse(v, x - 20 * s, baseY - 40 * s, 20 * s, 17 * s, fur);
    fillEllipse(v, x + 34 * s, baseY - 34 * s, 17 * s, 18 * s, fur);
    // Near legs with broad paws and dark claws.
    for (float lx : {-22.0f, 32.0f}) {
        strokeLine(v, x + lx * s, baseY - 28 * s, x + lx * s, baseY - 5 * s, 14 * s, fur);
        fillEllipse(v, x + (lx - 2) * s, baseY - 3 * s, 9 * s, 4 * s,
                    vertical(baseY - 7 * s, baseY, {{0, hex(0xf0ece4)}, {1, hex(0x8a94b0)}}));
        for (int c = 0; c < 3; ++c) v.blend(static_cast<int>(x + (lx - 9 + c * 2.5f) * s), static_cast<int>(baseY - 1), hex(0x20202a), 0.9f);
    }
    // Neck and head, low and forward; snout, nose, eye, ears.
    fillEllipse(v, x - 36 * s, baseY - 38 * s, 13 * s, 11 * s, fur);
    fillEllipse(v, x - 46 * s, baseY - 38 * s, 11 * s, 9 * s, fur);
    fillEllipse(v, x - 56 * s, baseY - 34 * s, 8 * s, 5.5f * s, fur);
    fillEllipse(v, x - 63 * s, baseY - 35 * s, 2.2f * s, 1.8f * s, flat(hex(0x18161c)));
    fillEllipse(v, x - 52 * s, baseY - 43 * s, 1.4f * s, 1.4f * s, flat(hex(0x18161c)));
    v.blend(static_cast<int>(x - 53 * s), static_cast<int>(baseY - 44 * s), {255, 255, 255}, 0.8f);
    strokeLine(v, x - 60 * s, baseY - 31 * s, x - 55 * s, baseY - 30 * s, 1.0f, flat(hex(0x50505a)), 0.8f);
    fillEllipse(v, x - 42 * s, baseY - 47 * s, 3.5f * s, 3 * s, fur);
    fillEllipse(v, x - 42 * s, baseY - 47 * s, 1.6f * s, 1.4f * s, flat(hex(0x6a6a80)));
    // Rim light along the back.
    for (int k = 0; k < 12; ++k) {
        float a = 3.3f + k * 0.17f;
        v.blend(static_cast<int>(x + 6 * s + std::cos(a) * 43 * s), static_cast<int>(baseY - 34 * s + std::sin(a) * 19.5f * s),
                hex(0xfff0d0), 0.5f);
    }
}

// The giant clam of the sea floor, open: two fluted shells with ribs fanning
// from the hinge, lit from the surface at the upper left, a shadow on the sand.
void giantClam(Image& v, float cx, float baseY, float w) {
    fillEllipse(v, cx + w * 0.12f, baseY + 1, w * 0.6f, 3.5f, flat({5, 15, 20}), 0.5f);
    auto valve = [&](bool upper) {
        // The upper shell stands open above the lower one.
        float hingeY = upper ? baseY - w * 0.2f : baseY - w * 0.08f, reach = upper ? -w * 0.3f : w * 0.12f;
        std::vector<Point> edge{{cx - w * 0.5f, hingeY}};
        for (int k = 0; k <= 14; ++k) {
            float t = k / 14.0f;
            float scallop = (k % 2) ? 0.0f : (upper ? -2.5f : 2.0f);
            edge.push_back({cx - w * 0.5f + t * w, hingeY + reach * std::sin(t * 3.14159f) + scallop});
        }
        edge.push_back({cx + w * 0.5f, hingeY});
        fillPolygon(v, edge, [=](float x, float y) {
            float rib = std::sin((x - cx) / w * 45.0f);
            float lit = std::clamp(0.7f - (x - cx) / (w * 1.3f) + (upper ? 0.0f : -0.25f) - (y - hingeY) / (w * 1.2f), 0.0f, 1.0f);
            Col c = lerp(hex(0x6a3a50), hex(0xffd8c8), lit);
            return rib > 0.4f ? c * 0.82f : c;
        });
    };
    valve(false);
    // The soft inside between the shells, where the stone lies.
    fillEllipse(v, cx, baseY - w * 0.13f, w * 0.45f, w * 0.08f, vertical(baseY - w * 0.21f, baseY - w * 0.05f,
                                                                      {{0, hex(0x3a1830)}, {1, hex(0xb06080)}}));
    valve(true);
}

void stormNight(Image& v, std::uint32_t seed) {
    skyGradient(v, 0, v.height, {{0, hex(0x0a0a12)}, {0.6f, hex(0x2a2a38)}, {1, hex(0x4a4a58)}});
    for (int k = 0; k < 5; ++k)
        cloud(v, 30.0f + k * 64, 18.0f + (k % 2) * 10, 60, 12, hex(0x8a8a98), hex(0x1a1a22), seed + k, 0.9f);
}

void fortress(Image& v, float x, float baseY, float scale) {
    // Stone in courses; every tower is round, lit from the upper left.
    auto masonry = [=](float left, float width) {
        return Brush([=](float px, float py) {
            float u = std::clamp((px - left) / width, 0.0f, 1.0f);
            float lit = std::clamp(1.0f - std::fabs(u - 0.3f) * 1.5f, 0.0f, 1.0f);
            int row = static_cast<int>((baseY - py) / (4 * scale));
            float joint = (baseY - py) / (4 * scale) - row;
            Col c = lerp(hex(0x1e1e24), hex(0x8a8a92), lit * (0.9f + 0.1f * static_cast<float>(noise01(row, static_cast<int>(px / (6 * scale)), 444))));
            return joint < 0.18f ? c * 0.7f : c;
        });
    };
    // A rocky footing and the shadow thrown to the right.
    fillEllipse(v, x + 70 * scale, baseY + 1, 80 * scale, 5 * scale, flat({0, 0, 0}), 0.45f);
    fillRect(v, x, baseY - 50 * scale, 120 * scale, 50 * scale, masonry(x - 60 * scale, 240 * scale));
    for (int c = 0; c < 12; ++c)
        fillRect(v, x + c * 10 * scale, baseY - 54 * scale, 5 * scale, 4 * scale, masonry(x - 60 * scale, 240 * scale));
    for (int k = 0; k < 4; ++k) {
        float tx = x - 6 * scale + k * 40 * scale, tw = 14 * scale;
        fillRect(v, tx, baseY - 80 * scale, tw, 80 * scale, masonry(tx, tw));
        for (int c = 0; c < 3; ++c) fillRect(v, tx + c * 5 * scale, baseY - 84 * scale, 3 * scale, 4 * scale, masonry(tx, tw));
        fillRect(v, tx + 5 * scale, baseY - 64 * scale, 3 * scale, 6 * scale, flat(hex(0x101014)));
        // Each tower shades the wall beside it.
        fillRect(v, tx + tw, baseY - 50 * scale, 5 * scale, 50 * scale, flat({0, 0, 0}), k < 3 ? 0.3f : 0.0f);
    }
    fillRegion(
        v, static_cast<int>(x + 45 * scale), static_cast<int>(baseY - 30 * scale), static_cast<int>(x + 75 * scale),
        static_cast<int>(baseY),
        [=](float px, float py) {
            return std::fabs(px - (x + 60 * scale)) < 12 * scale &&
                   (py > baseY - 18 * scale || std::hypot(px - (x + 60 * scale), py - (baseY - 18 * scale)) < 12 * scale);
        },
        flat(hex(0x0a0a0e)));
}

}  // namespace zavik::data::story
