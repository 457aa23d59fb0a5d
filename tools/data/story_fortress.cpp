// The story's end: Graumar's fortress, the stones laid before him, and the
// finale with the mosaic shining again.
#include <cmath>

#include "figures.h"
#include "story.h"
#include "texts.h"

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

// One dead stone of the heap: a worn, flattened pebble of its own size and
// tone, cut into a few broad facets lit from the upper left, with the
// faintest trace of the colour it once had.
void deadStone(Image& v, float x, float y, float r, float side, int k) {
    const float flat = 0.6f + 0.3f * static_cast<float>(noise01(k, 7, 1813));
    const float tone = side * (0.8f + 0.35f * static_cast<float>(noise01(k, 8, 1813)));
    const float turn = static_cast<float>(noise01(k, 9, 1813)) * 3.0f;
    const Col once = stoneColours[k % 5];
    fillEllipse(v, x, y, r, r * flat, [=](float px, float py) {
        const float nx = (px - x) / r, ny = (py - y) / (r * flat);
        // Facets: the normal snapped to a few directions, turned per stone.
        const float a = std::atan2(ny, nx) + turn, d = std::hypot(nx, ny);
        const float facet = std::round(a / 1.3f) * 1.3f - turn;
        const float lit = std::clamp(0.5f - 0.45f * d * std::cos(facet) - 0.5f * d * std::sin(facet) + 0.25f * (1 - d), 0.0f, 1.0f);
        Col c = lit < 0.5f ? lerp(hex(0x1e1e24), hex(0x62626a), lit * 2) : lerp(hex(0x62626a), hex(0xb4b4bc), lit * 2 - 1);
        return lerp(c, once * 0.6f, 0.08f) * tone;
    });
}

// A heap of dead grey stones: a mound packed with worn stones, each lit at
// its upper left, the heap shading off to the right.
void stoneHeap(Image& v, float cx, float baseY, float halfW, float height) {
    fillEllipse(v, cx + 10, baseY, halfW + 10, 4, flat({0, 0, 0}), 0.45f);
    for (int k = 0; k < 140; ++k) {
        float u = (static_cast<float>(noise01(k, 1, 1811)) - 0.5f) * 2;  // -1..1 across
        float top = baseY - height * (1 - u * u);
        float t = static_cast<float>(noise01(k, 2, 1811));
        float y = baseY - (baseY - top) * (1 - t * t) + 2;
        float x = cx + u * halfW;
        float r = 2.5f + static_cast<float>(noise01(k, 3, 1811)) * 4.5f;
        float side = 1.0f - 0.35f * (u + 1) / 2;
        deadStone(v, x, y, r, side, k);
    }
}

// Graumar seated on the top of his heap, turned a little to the right, lit
// from the barred window at the upper left: knees bent, the robe falling over
// them and spilling down the stones, the staff planted beside him in the
// heap. `seatY` is where he sits; `h` is his height were he standing. His
// shadow is the caller's.
void seatedGraumar(Image& v, float x, float seatY, float h) {
    const FigureStyle st = graumar();
    auto unit = [](float a) { return std::clamp(a, 0.0f, 1.0f); };
    const float shoulderY = seatY - h * 0.36f, lean = h * 0.03f;
    const float headR = h * 0.075f, headX = x + lean + h * 0.015f, headY = shoulderY - headR * 0.9f;
    const float kneeX = x + h * 0.34f, kneeY = seatY - h * 0.07f;
    const float hemY = seatY + h * 0.27f;
    const float staffX = x + h * 0.5f;

    // Cloth lit from the upper left; folds fall from the knee and spill round the hips.
    Brush cloth = [=](float px, float py) {
        float u = (px - x) / (h * 0.3f);
        float lit = 0.62f - 0.45f * u - 0.25f * unit((py - seatY) / (hemY - seatY));
        float fold = px > kneeX - h * 0.06f ? std::sin((px - kneeX) * 1.3f) * 0.12f
                                            : std::sin((px - x) * 0.9f + (py - seatY) * 0.5f) * 0.1f * unit((py - shoulderY) / h * 3);
        return lerp(st.robe * 0.7f, st.robeLight * 1.25f, unit(lit + fold));
    };

    // The staff, planted in the stones, leaning a little into the light.
    Brush wood = [=](float qx, float) { return lerp(hex(0x8a8a8e), hex(0x2a2a2e), unit((qx - staffX) / (h * 0.03f) + 0.5f)); };
    strokeLine(v, staffX + 1, seatY + h * 0.3f, staffX - 2, seatY - h * 0.86f, std::max(1.3f, h * 0.03f), wood);
    sphere(v, staffX - 2, seatY - h * 0.88f, h * 0.04f, st.orb * 0.45f, st.orb * 0.8f, st.orb);

    // The silhouette, painted first a pixel larger in near black, so he stands
    // off the grey wall and the grey heap behind him.
    const float lapY = seatY - h * 0.1f;
    std::vector<Point> skirt{{x - h * 0.15f, lapY - h * 0.02f}, {x + h * 0.1f, lapY - h * 0.05f}, {kneeX - h * 0.02f, kneeY - h * 0.07f},
                             {kneeX + h * 0.05f, kneeY - h * 0.05f}, {kneeX + h * 0.07f, kneeY},
                             {kneeX + h * 0.08f, seatY + h * 0.08f}};
    for (int k = 0; k <= 12; ++k) {  // the hem, scalloped where the folds end, lower in front
        float u = k / 12.0f;
        float hx = kneeX + h * 0.1f - u * (kneeX + h * 0.1f - (x - h * 0.24f));
        float hy = hemY - u * h * 0.1f + (k % 2 ? h * 0.02f : 0.0f);
        skirt.push_back({hx, hy});
    }
    skirt.push_back({x - h * 0.2f, seatY + h * 0.04f});
    std::vector<Point> body{{x - h * 0.08f + lean, shoulderY}, {x + h * 0.09f + lean, shoulderY}, {x + h * 0.13f, lapY - h * 0.06f},
                            {x + h * 0.1f, lapY}, {x - h * 0.15f, lapY + h * 0.02f}, {x - h * 0.14f, seatY - h * 0.22f}};
    const Col outline = hex(0x101014);
    for (auto [dx, dy] : {std::pair{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 1.0f}}) {
        auto moved = [&](std::vector<Point> pts) {
            for (Point& p : pts) p = {p.x + dx, p.y + dy};
            return pts;
        };
        fillPolygon(v, moved(skirt), flat(outline));
        fillPolygon(v, moved(body), flat(outline));
        fillEllipse(v, headX + dx * 0.8f, headY - headR * 0.3f + dy * 0.8f, headR * 1.3f, headR * 1.5f, flat(outline));
    }

    // The far arm, half hidden, its hand resting on his knee.
    strokeLine(v, x - h * 0.07f + lean, shoulderY + h * 0.04f, x - h * 0.1f, lapY - h * 0.04f, h * 0.07f,
               [=](float px, float py) { return cloth(px, py) * 0.7f; });

    // The skirt: over the thighs to the knee, down the shins and out over the stones.
    fillPolygon(v, skirt, cloth);
    // The front of the shins turned from the window, the top of the thighs in its light.
    fillPolygon(v, {{kneeX - h * 0.01f, kneeY + h * 0.01f}, {kneeX + h * 0.07f, kneeY - h * 0.02f}, {kneeX + h * 0.08f, seatY + h * 0.08f},
                    {kneeX + h * 0.1f, hemY}, {kneeX - h * 0.03f, hemY - h * 0.02f}},
                [=](float px, float py) { return cloth(px, py) * 0.6f; });
    for (int k = 0; k < 3; ++k) {  // folds falling from the knee
        float fx = kneeX + h * (0.005f + k * 0.03f);
        strokeLine(v, fx, kneeY + h * 0.02f, fx + h * 0.01f * k, hemY - h * 0.01f, std::max(1.0f, h / 70.0f), flat(st.robe * 0.35f), 0.7f);
    }
    strokeLine(v, x - h * 0.14f, lapY - h * 0.02f, kneeX + h * 0.01f, kneeY - h * 0.065f, std::max(1.0f, h / 40.0f),
               flat(lerp(st.robeLight, {255, 255, 255}, 0.35f)), 0.7f);
    // The toe of a boot under the hem.
    fillEllipse(v, kneeX + h * 0.09f, hemY + h * 0.01f, h * 0.05f, h * 0.025f,
                vertical(hemY - h * 0.02f, hemY + h * 0.03f, {{0, st.boots * 2.2f}, {1, st.boots * 0.6f}}));

    // The body, bent forward a little over his knees.
    fillPolygon(v, body, cloth);
    strokeLine(v, x - h * 0.08f + lean + 0.6f, shoulderY + 1, x - h * 0.14f + 0.6f, lapY, std::max(1.0f, h / 60.0f),
               flat(lerp(st.robeLight, {255, 255, 255}, 0.4f)), 0.7f);
    fillRect(v, x - h * 0.14f, lapY - h * 0.1f, h * 0.26f, std::max(1.0f, h * 0.025f),
             [=](float px, float) { return st.belt * (1.3f - 0.7f * unit((px - x) / (h * 0.26f) + 0.5f)); });

    // The near arm reaches forward to the staff.
    const float handX = staffX - 1, handY = seatY - h * 0.3f;
    const float elbowX = x + h * 0.24f, elbowY = seatY - h * 0.17f;
    for (float w : {h * 0.075f + 2, h * 0.075f}) {
        Brush sleeve = w > h * 0.075f ? flat(outline) : cloth;
        strokeLine(v, x + h * 0.07f + lean, shoulderY + h * 0.05f, elbowX, elbowY, w, sleeve);
        strokeLine(v, elbowX, elbowY, handX - h * 0.02f, handY, w, sleeve);
    }
    sphere(v, handX, handY, h * 0.032f, st.skin * 0.55f, st.skin, st.skin * 1.15f);
    sphere(v, kneeX - h * 0.05f, kneeY - h * 0.08f, h * 0.028f, st.skin * 0.5f, st.skin * 0.85f, st.skin);

    // Head: hair behind, face with heavy brows, the long beard over his chest, the hat.
    fillEllipse(v, headX - headR * 0.35f, headY - headR * 0.1f, headR * 1.05f, headR * 1.1f, flat(st.hair));
    sphere(v, headX, headY, headR, st.skin * 0.55f, st.skin, st.skin * 1.12f);
    const Col eye{20, 18, 24};
    const float eyeY = headY - headR * 0.05f;
    v.blend(static_cast<int>(headX + headR * 0.55f), static_cast<int>(eyeY), eye, 1.0f);
    v.blend(static_cast<int>(headX - headR * 0.15f), static_cast<int>(eyeY), eye, 1.0f);
    strokeLine(v, headX - headR * 0.45f, eyeY - headR * 0.45f, headX + headR * 0.85f, eyeY - headR * 0.2f, std::max(1.0f, h / 60.0f),
               flat(st.hair * 0.5f));
    v.blend(static_cast<int>(headX + headR * 0.95f), static_cast<int>(headY + headR * 0.2f), st.skin * 0.7f, 0.8f);
    const Col grey = lerp(st.hair, {235, 235, 240}, 0.7f);
    fillPolygon(v, {{headX - headR * 0.8f, headY + headR * 0.2f}, {headX + headR * 0.95f, headY + headR * 0.2f},
                    {headX + headR * 0.6f, headY + headR * 3.4f}, {headX - headR * 0.1f, headY + headR * 2.8f}},
                [=](float qx, float qy) {
                    float strand = 0.85f + 0.15f * std::sin((qx - headX) * 2.2f + (qy - headY) * 0.3f);
                    return grey * (strand * (1.05f - 0.4f * unit((qx - headX) / (headR * 2) + 0.5f)));
                });
    v.blend(static_cast<int>(headX + headR * 0.35f), static_cast<int>(headY + headR * 0.6f), st.skin * 0.35f, 0.9f);
    Brush felt = [=](float qx, float) { return lerp(st.hat * 1.5f, st.hat * 0.55f, unit((qx - headX) / (headR * 3.2f) + 0.5f)); };
    fillEllipse(v, headX, headY - headR * 0.55f, headR * 1.9f, headR * 0.45f, felt);
    fillPolygon(v, {{headX - headR * 1.05f, headY - headR * 0.6f}, {headX + headR * 1.05f, headY - headR * 0.6f},
                    {headX - headR * 0.3f, headY - headR * 3.2f}, {headX - headR * 1.6f, headY - headR * 4.4f},
                    {headX - headR * 0.8f, headY - headR * 3.0f}},
                felt);
}

// Stones of the heap in front of seated Graumar's hem, so his robe lies in
// the heap, not on it.
void heapFront(Image& v, float x, float seatY, float h) {
    auto unit = [](float a) { return std::clamp(a, 0.0f, 1.0f); };
    const float kneeX = x + h * 0.34f, hemY = seatY + h * 0.27f;
    for (int k = 0; k < 9; ++k) {
        float sx = x - h * 0.34f + k * h * 0.085f + static_cast<float>(noise01(k, 5, 1812)) * 3;
        if (std::fabs(sx - kneeX - h * 0.07f) < h * 0.05f) continue;  // keep the boot free
        float r = 2.2f + static_cast<float>(noise01(k, 6, 1812)) * 1.5f;
        float sy = hemY + r * 0.7f - (k < 5 ? (5 - k) * h * 0.022f : 0.0f);
        float side = 1.0f - 0.3f * unit((sx - x) / (h * 0.6f) + 0.5f);
        deadStone(v, sx, sy, r, side, k + 200);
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
             person(v, Who::apprentice, 50, 128, 46, posed(false, Arm::hang, Arm::staff, {-0.8, -1}, 0.6f));
         },
         paintedLines("story.ZAV180")),
        framed("ZAV181.QPC",
         [](Image& v) {
             greyHall(v, 1810);
             stoneHeap(v, 150, 126, 80, 36);
             // His shadow falls to the lower right across the heap; the window's
             // light draws his edges on the side that faces it.
             fillEllipse(v, 144 + 64 * 0.3f, 91 + 64 * 0.2f, 64 * 0.32f, 64 * 0.1f, flat({0, 0, 0}), 0.35f);
             rimLit(v, tones()(Tone::stone, 0.9f), 1.0f, [](Image& fig) { seatedGraumar(fig, 144, 91, 64); });
             heapFront(v, 144, 91, 64);
         },
         paintedLines("story.ZAV181")),
        framed("ZAV190.QPC",
         [](Image& v) {
             greyHall(v, 1900);
             person(v, Who::graumar, 240, 124, 80, posed(true, Arm::hang, Arm::staff));
             person(v, Who::apprentice, 60, 124, 58, posed(false, Arm::hang, Arm::offer));
             for (int k = 0; k < 5; ++k) {
                 float x = 110 + k * 20.0f;
                 glow(v, x, 112, 20, stoneColours[k] * 0.7f, 0.6f);
                 worldStone(v, x, 112, k, 6);
                 strokeLine(v, x, 106, x + 40, 30, 2, flat(stoneColours[k]), 0.3f);
             }
         },
         paintedLines("story.ZAV190")),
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
             person(v, Who::graumarRedeemed, 150, 124, 86, posed(false, Arm::raise, Arm::staff, {0, -1}, 0.1f));
             for (int k = 0; k < 30; ++k) {
                 float a = k * 0.21f;
                 stone(v, 150 + std::cos(a) * (60 + k), 60 + std::sin(a) * (30 + k * 0.5f), k % 5, 4);
             }
         },
         paintedLines("story.ZAV191")),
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
            person(img, Who::apprentice, 100, 171, 44, posed(false, Arm::hang, Arm::raise, {1, -0.6}));
            person(img, Who::orbo, 215, 171, 50, posed(true, Arm::hang, Arm::staff, {-1, -0.6}));
            person(img, Who::graumarRedeemed, 250, 172, 48, posed(true, Arm::hang, Arm::hang, {-1, -0.6}));
            // The words sit in the same dark field as on every other page, not on the grass.
            panel(img, 0, 172, 320, 28, hex(0x06040c), 0.9f, hex(0x8a6a9a));
        },
        {{paintedLines("story.finaleHeading"), 160, 6, 10, {255, 230, 140}, {0, 0, 0}, 2},
         {paintedLines("story.finale"), 160, 176,
          11}});
}

}  // namespace zavik::data::story
