// The three secret pictures of the title screen and the two extra title
// pictures (hints) shown once per run.
#include <cmath>
#include <stdexcept>

#include "extras_parts.h"
#include "headline.h"
#include "story.h"
#include "texts.h"

namespace zavik::data {

using namespace paint;

namespace {

float clampUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

Point candlestick(Image& img, float x, float baseY, float candleH);

// The candle's light on the desk and the page, from the flame at (lx, ly).
float candleLight(float x, float y, float lx, float ly) { return clampUnit(1.2f - std::hypot(x - lx, (y - ly) * 1.1f) / 300.0f); }

// A sheet of old paper lying on the desk, lit by a candle at (lx, ly): an
// uneven edge browned with age, faint fibres across the sheet, its top and
// bottom edges curling up (lit where they turn to the flame, shaded where
// they turn away), the lower corner away from the candle lifted to show its
// back, and its shadow thrown on the desk away from the flame.
void parchment(Image& img, int x, int y, int w, int h, std::uint32_t seed, float lx, float ly) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w), fh = static_cast<float>(h);
    const bool candleRight = lx > fx + fw / 2;
    // The lifted corner: the bottom corner away from the candle, folded along a diagonal.
    const float cornerX = candleRight ? fx : fx + fw, cornerY = fy + fh, fold = 22;
    const float inward = candleRight ? 1.0f : -1.0f;
    auto beyondFold = [=](float px, float py) { return (px - cornerX) * inward + (cornerY - py) < fold; };
    // The edge wanders a pixel or two in and out.
    auto edge = [=](float px, float py) {
        const float wobble = 1.6f * static_cast<float>(valueNoise(px / 9.0, py / 9.0, seed));
        return std::min({px - fx, fx + fw - px, py - fy, fy + fh - py}) - wobble;
    };
    const float sx = candleRight ? -4.0f : 4.0f;  // the shadow falls away from the candle
    fillRegion(img, x - 8, y - 8, x + w + 8, y + h + 8, [=](float px, float py) { return edge(px - sx, py - 3) > 0; }, flat({0, 0, 0}),
               0.5f);
    // Under the lifted corner the desk is in the sheet's shadow.
    fillRegion(img, x - 8, y - 8, x + w + 8, y + h + 8, [=](float px, float py) { return edge(px, py) > 0 && beyondFold(px, py); },
               flat({0, 0, 0}), 0.35f);
    fillRegion(img, x - 2, y - 2, x + w + 2, y + h + 2, [=](float px, float py) { return edge(px, py) > 0 && !beyondFold(px, py); },
               [=](float px, float py) {
                   const float d = edge(px, py);
                   const float fibre = static_cast<float>(valueNoise(px / 24.0, py / 1.6, seed + 1));
                   const float stain = static_cast<float>(valueNoise(px / 38.0, py / 30.0, seed + 2));
                   Col c = lerp(hex(0xfaeaae), hex(0xf6de95), clampUnit(stain * 1.4f - 0.5f) + fibre * 0.15f);
                   // Browned towards the edge, darkest right at it.
                   c = lerp(c, hex(0xd6ba69), clampUnit(1.0f - d / 9.0f) * 0.8f);
                   if (d < 1.6f) c = lerp(hex(0x9d692c), hex(0xc69d55), clampUnit(d / 1.6f));
                   // The curl: the top edge rises towards the light, the bottom edge turns from it.
                   const float top = clampUnit(1.0f - (py - fy) / 10.0f), bottom = clampUnit(1.0f - (fy + fh - py) / 12.0f);
                   const float curl = 0.1f * top - 0.16f * bottom * bottom;
                   return c * (0.82f + 0.22f * candleLight(px, py, lx, ly) + curl);
               });
    // The back of the lifted corner: the folded triangle mirrored over the
    // fold line, its paper darker, lighter along the rounded fold.
    const Point tip{cornerX + inward * fold * 0.8f, cornerY - fold * 0.8f};
    const Point foldA{cornerX + inward * fold, cornerY - 1}, foldB{cornerX + inward * 1, cornerY - fold};
    fillPolygon(img, {{tip.x + inward * 3, tip.y + 3}, {foldA.x + inward * 2, foldA.y + 2}, {foldB.x + inward * 2, foldB.y + 2}},
                flat({0, 0, 0}), 0.3f);
    fillPolygon(img, {foldA, foldB, tip}, [=](float px, float py) {
        const float fromFold = std::fabs((px - cornerX) * inward + (cornerY - py) - fold) / fold;
        return lerp(hex(0xe8d49a), hex(0xa88850), clampUnit(fromFold * 1.6f)) * (0.8f + 0.25f * candleLight(px, py, lx, ly));
    });
    strokeLine(img, static_cast<float>(foldA.x), static_cast<float>(foldA.y), static_cast<float>(tip.x), static_cast<float>(tip.y), 0.7f,
               flat(hex(0x8a6530)));
    strokeLine(img, static_cast<float>(foldB.x), static_cast<float>(foldB.y), static_cast<float>(tip.x), static_cast<float>(tip.y), 0.7f,
               flat(hex(0x8a6530)));
}

// A stone of the meadow board in a well sunk into the desk, as on the board.
void exampleStone(Image& img, float x, float y, float w, int colour) {
    const float h = static_cast<float>(rowsFor(w)) + 2;
    fillRect(img, x - 1, y - 1, w + 2, h + 2, flat(hex(0x2a1a0c)));
    fillRect(img, x, y, w, h, [=](float px, float py) {
        // The well's upper-left inner edge in shade, its floor lit towards the lower right.
        const float edge = std::min(px - x, py - y);
        return edge < 1.5f ? hex(0x2a1808) : lerp(hex(0x5a3c1e), hex(0x7a5430), ((px - x) + (py - y)) / (w + h));
    });
    if (colour > 0)
        story::boardTile(img, static_cast<int>(x), static_cast<int>(y + 1), static_cast<int>(w), static_cast<int>(h - 2), colour,
                         TileMaterial::wood);
}

// A red wax seal pressed onto the page under the signature, lit from the
// candle on the left: a lumpy rim, the stamped star sunk into it.
void waxSeal(Image& img, float cx, float cy, float r) {
    ImageTarget shadow(img, flat({0, 0, 0}), 0.35f);
    fillOval(shadow, cx + 2, cy + 2, r + 1, r + 1);
    auto blob = [=](float px, float py) {
        const float a = std::atan2((py - cy) * static_cast<float>(pixelAspect), px - cx);
        const float lump = 1.0f + 0.07f * std::sin(a * 7) + 0.05f * std::sin(a * 3 + 1);
        return std::hypot(px - cx, (py - cy) * static_cast<float>(pixelAspect)) < r * lump;
    };
    fillRegion(img, static_cast<int>(cx - r - 2), static_cast<int>(cy - r - 2), static_cast<int>(cx + r + 2), static_cast<int>(cy + r + 2), blob,
               [=](float px, float py) {
                   const float nx = (px - cx) / r, ny = (py - cy) * static_cast<float>(pixelAspect) / r;
                   return lerp(hex(0x4a0606), hex(0xe04030), static_cast<float>(litFrom(nx, ny)));
               });
    // The stamp's face: a flat disc pressed in, shaded opposite to the rim.
    const float inner = r * 0.62f;
    ImageTarget face(img, [=](float px, float py) {
        const float nx = (px - cx) / inner, ny = (py - cy) * static_cast<float>(pixelAspect) / inner;
        return lerp(hex(0x5a0808), hex(0xa01a14), clampUnit(0.5f + 0.35f * (nx + ny)));
    });
    fillOval(face, cx, cy, inner, inner);
    fillPolygon(img, shownStar(cx, cy, inner * 0.8f, inner * 0.35f, 5), flat(hex(0xd84a34)));
}

// The old desk: planks running across, the grain along them, lit by the candle.
Image desk(std::uint32_t seed, float lx, float ly) {
    Image img;
    fillRect(img, 0, 0, 320, 200, [=](float px, float py) {
        const float plank = std::fmod(py + 3, 33.0f);
        const int row = static_cast<int>((py + 3) / 33);
        const float grain = static_cast<float>(valueNoise(px / 34.0 + row * 7, py / 1.4, seed));
        const float knot = static_cast<float>(valueNoise(px / 90.0, row * 3.0, seed + 1));
        Col c = lerp(hex(0x2c1c10), hex(0x5d3c20), 0.35f + 0.45f * grain + 0.2f * knot);
        if (plank < 1.2f) c = hex(0x0c0c0c);
        else if (plank < 2.4f) c = c * 1.25f;
        return c * (0.35f + 0.9f * candleLight(px, py, lx, ly));
    });
    return img;
}

// Orbo's vault: dressed stone walls in courses and a floor of flags, dark
// but for a shaft of daylight from a window high up on the left that falls on
// the chest. `lit(x, y)` is that light: the shaft plus the pool it leaves.
float vaultLight(float x, float y) {
    // The shaft runs from a window above the picture, up to the left, down
    // to the chest (150, 140); it widens as it falls.
    const float ox = -20, oy = -40, dx = 150 - ox, dy = 140 - oy, len = std::hypot(dx, dy);
    const float across = std::fabs(((x - ox) * dy - (y - oy) * dx) / len);
    const float along = ((x - ox) * dx + (y - oy) * dy) / (len * len);
    const float shaft = along > 0 && along < 1.1f ? clampUnit(1.2f - across / (10 + 16 * along)) * 0.55f : 0.0f;
    const float pool = clampUnit(1.0f - std::hypot(x - 150, (y - 145) * 1.6f) / 130.0f);
    return clampUnit(shaft + pool * pool * 1.3f);
}

Image vault() {
    Image img;
    fillRect(img, 0, 0, 320, 140, [](float px, float py) {
        const int row = static_cast<int>(std::floor(py / 14));
        const float col = (px + (row % 2) * 17) / 34;
        const int block = static_cast<int>(std::floor(col));
        const float inY = py - row * 14, inX = (col - block) * 34;
        const float tone = static_cast<float>(noise01(row, block, 3020));
        Col c = lerp(hex(0x4a4448), hex(0x6a6058), tone);
        // Each block a little cushioned: lit along its top and left, shadowed under.
        if (inY < 1.0f || inX < 1.0f) c = hex(0x1a1614);
        else if (inY < 2.5f || inX < 2.5f) c = c * 1.25f;
        else if (inY > 12.0f || inX > 32.0f) c = c * 0.7f;
        c = c * (0.9f + 0.2f * static_cast<float>(valueNoise(px / 7.0, py / 5.0, 3021)));
        return c * (0.15f + 1.1f * vaultLight(px, py));
    });
    // The floor: flags in rows that narrow into the distance.
    fillRect(img, 0, 140, 320, 60, [](float px, float py) {
        const float depth = (py - 128) / 72;  // 0 far .. 1 near
        const float rowF = std::sqrt(depth) * 6;
        const int row = static_cast<int>(rowF);
        const float u = 160 + (px - 160) / (0.4f + depth);
        const float col = (u + (row % 2) * 20) / 40;
        Col c = lerp(hex(0x4a4038), hex(0x5e5248), static_cast<float>(noise01(row, static_cast<int>(std::floor(col)), 3022)));
        if (rowF - row < 0.08f || col - std::floor(col) < 0.04f) c = hex(0x1a1612);
        return c * (0.15f + 1.6f * vaultLight(px, py));
    });
    fillRect(img, 0, 140, 320, 2, flat(hex(0x000000)), 0.5f);
    // Dust turning in the shaft.
    for (int k = 0; k < 40; ++k) {
        const float t = 0.3f + 0.7f * static_cast<float>(noise01(k, 1, 3023)), s = static_cast<float>(noise01(k, 2, 3023)) * 2 - 1;
        const float x = -20 + t * 170 + s * (6 + 12 * t), y = -40 + t * 180 + s * 4;
        img.blend(static_cast<int>(x), static_cast<int>(y), hex(0xfff0c0), 0.5f);
    }
    return img;
}

// Oak planks lying along a face, their grain along them, the joints dark;
// `lit` is how much of the shaft's light the face takes.
Brush oakPlanks(float top, float plankH, float lit, std::uint32_t seed) {
    return [=](float x, float y) {
        const float along = (y - top) / plankH;
        const int plank = static_cast<int>(std::floor(along));
        const float grain = static_cast<float>(fbm(x / 16.0, y / 1.3 + plank * 5, 3, seed));
        Col c = lerp(hex(0x4a2810), hex(0xb07840), clampUnit(lit * (0.55f + 0.5f * grain) + 0.06f * (plank % 2)));
        if (along - plank < 0.12f) c = c * 0.45f;  // the joint between two planks
        return c * (0.45f + 0.75f * vaultLight(x, y));
    };
}

// Orbo's chest seen from the front and a little from the right, lit by the
// shaft from the upper left: the front takes the light, the end is in
// shade, the barrel lid stands open on its hinges showing its hollow
// inside, and the chest throws its shadow forward and to the right.
void openChest(Image& img, float cx, float baseY) {
    const float left = cx - 40, right = cx + 34, h = 32, top = baseY - h;
    const float dx = 16, dy = -10;  // the depth of the chest, seen from the right
    const Col iron = hex(0x3c3c44);
    // The shadow on the flags.
    fillPolygon(img, {{left + 4, baseY}, {right + dx, baseY + dy}, {right + dx + 44, baseY + 12}, {right + 24, baseY + 22}, {left + 30, baseY + 20}},
                flat({0, 0, 0}), 0.6f);
    // The lid, tipped back past upright: its hollow inside faces us, lit
    // along the top where it curves towards the light, dark in its trough.
    const float lidH = 34, lidBack = 7;
    const Point hingeL{left + dx, top + dy}, hingeR{right + dx, top + dy};
    const Point rimL{hingeL.x + lidBack, hingeL.y - lidH}, rimR{hingeR.x + lidBack, hingeR.y - lidH};
    fillPolygon(img, {hingeL, hingeR, rimR, rimL}, [=](float x, float y) {
        const float u = clampUnit((hingeL.y - y) / lidH);  // 0 at the hinge .. 1 at the rim
        const float hollow = 0.25f + 0.55f * std::fabs(u - 0.45f) * 2;  // the trough in shade, both curves lit
        const float plank = std::fmod((x - hingeL.x - u * lidBack) / 12.0f, 1.0f);
        Col c = lerp(hex(0x2a1408), hex(0x8a5a2c), hollow * (0.8f + 0.3f * static_cast<float>(valueNoise(x / 2.0, y / 14.0, 3030))));
        if (plank < 0.1f) c = c * 0.5f;
        return c * (0.6f + 0.6f * vaultLight(x, y));
    });
    // The lid's thick rim along its top, lit, and its curved end on the right, in shade.
    strokeLine(img, static_cast<float>(rimL.x), static_cast<float>(rimL.y), static_cast<float>(rimR.x), static_cast<float>(rimR.y), 2.2f,
               flat(hex(0xc08a50)));
    fillPolygon(img, {hingeR, {hingeR.x + 9, hingeR.y - 6}, {hingeR.x + 13, hingeR.y - 17}, {rimR.x + 9, rimR.y + 6}, rimR},
                oakPlanks(rimR.y, 7, 0.25f, 3031));
    for (float u : {0.14f, 0.86f}) {  // iron bands over the lid
        const float bx = static_cast<float>(hingeL.x + (hingeR.x - hingeL.x) * u);
        fillPolygon(img, {{bx - 2, static_cast<float>(hingeL.y)}, {bx + 2, static_cast<float>(hingeL.y)}, {bx + 2 + lidBack, static_cast<float>(rimL.y)},
                          {bx - 2 + lidBack, static_cast<float>(rimL.y)}},
                    [=](float x, float) { return iron * (1.6f - 0.25f * (x - bx)); });
    }
    // The inside of the box behind the gold, in deep shade.
    fillPolygon(img, {{left, top}, {right, top}, hingeR, hingeL}, flat(hex(0x1a0c04)));
    // The end, in shade, its planks running back.
    fillPolygon(img, {{right, top}, hingeR, {right + dx, baseY + dy}, {right, baseY}}, oakPlanks(top, h / 3, 0.28f, 3032));
    // The front, in the light.
    fillRect(img, left, top, right - left, h, oakPlanks(top, h / 3, 0.95f, 3033));
    // A lit edge along the front's top and left, the corner where front meets end.
    fillRect(img, left, top, right - left, 1.2f, flat(hex(0xe0b070)), 0.8f);
    strokeLine(img, right, top, right, baseY, 1.0f, flat(hex(0x2a1408)));
    // Iron: bands round the front and the end, a plate over every corner, rivets.
    auto band = [&](float bx) {
        fillRect(img, bx, top, 5, h, [=](float x, float) { return iron * (2.2f - 0.35f * (x - bx)); });
        for (int r = 0; r < 3; ++r) sphere(img, bx + 2.5f, top + 5 + r * 11.0f, 1.1f, iron * 0.6f, iron * 2.0f, {230, 230, 240});
    };
    band(left + 9);
    band(right - 14);
    fillPolygon(img, {{right - 1, top + h * 0.45f}, {right + dx, baseY + dy - h * 0.55f}, {right + dx, baseY + dy - h * 0.55f + 5},
                      {right - 1, top + h * 0.45f + 5}},
                flat(iron * 1.1f));
    for (float by : {top, baseY - 3}) fillRect(img, left, by, right - left, 3, [=](float, float y) { return iron * (y - by < 1 ? 2.4f : 1.3f); });
    // The brass lock plate with its keyhole.
    fillRect(img, cx - 6, top + 4, 12, 12, [=](float x, float y) {
        return lerp(hex(0xffe8a0), hex(0x7a4a10), clampUnit(((x - cx + 6) + (y - top - 4)) / 22.0f));
    });
    fillEllipse(img, cx, top + 9, 1.3f, 1.5f, flat(hex(0x140a04)));
    fillRect(img, cx - 0.6f, top + 9, 1.2f, 3.5f, flat(hex(0x140a04)));
}

void treasure(Image& img, float cx, float baseY) {
    glow(img, cx, baseY - 40, 90, {255, 200, 80}, 0.5f);
    openChest(img, cx, baseY);
    // Gold heaped in the open chest, higher in the middle: a mound of gold
    // in shadow under the coins, then coins lying at all heights on it,
    // brighter the higher they lie towards the light.
    const float heapX = cx + 2, heapTop = baseY - 35;
    fillRegion(
        img, static_cast<int>(heapX - 44), static_cast<int>(heapTop - 24), static_cast<int>(heapX + 48), static_cast<int>(heapTop + 1),
        [=](float x, float y) { return y < heapTop + 1 && std::hypot((x - heapX - 4) / 44, (y - heapTop + 1) / 17) < 1; },
        [=](float x, float y) {
            const float lit = clampUnit(1.0f - std::hypot((x - heapX + 20) / 60, (y - heapTop + 20) / 22));
            return lerp(hex(0x5a3a08), hex(0xd09020), lit);
        });
    for (int k = 0; k < 90; ++k) {
        const float u = static_cast<float>(noise01(k, 1, 77)) * 2 - 1, v = static_cast<float>(noise01(k, 2, 77));
        const float x = heapX + 4 + u * 40, y = heapTop - 2 - (std::sqrt(1 - u * u) * 15) * v;
        const float lit = 0.55f + 0.45f * v;
        sphere(img, x, y, 2.6f, hex(0x6a4208) * lit, hex(0xffc030) * lit, hex(0xfff8c0));
    }
    // Three of the board's stones lying on the gold.
    story::stone(img, cx - 18, baseY - 50, 0, 8);
    story::stone(img, cx + 4, baseY - 55, 2, 8);
    story::stone(img, cx + 24, baseY - 49, 1, 8);
    // Coins spilled in front, lying flat.
    for (int k = 0; k < 5; ++k)
        fillEllipse(img, cx - 50 + k * 19.0f + static_cast<float>(k % 2) * 5, baseY + 4 + static_cast<float>(k % 3), 3.2f, 1.3f,
                    vertical(baseY, baseY + 8, {{0, hex(0xfff0a0)}, {1, hex(0xa07010)}}));
}

// Light of a point on an ellipsoid bulging towards the viewer, lit from the
// direction (lx, ly, lz) (normalised here): 0 in full shadow .. 1 facing the light.
float ellipsoidLight(float x, float y, float cx, float cy, float rx, float ry, float lx, float ly, float lz) {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    const float len = std::sqrt(lx * lx + ly * ly + lz * lz);
    return clampUnit((nx * lx + ny * ly + nz * lz) / len);
}

// The fire's light in the room at (x, y): 1 at the hearth, falling off with distance.
float fireLight(float x, float y) { return clampUnit(1.15f - std::hypot(x - 255, (y - 146) * 1.3f) / 190.0f); }

// Mikesch asleep, curled up with his back to the fire (light from the right):
// a round back with the haunch at the right, the head resting on the front
// paws at the left, ears up, the tail laid round in front. Tabby stripes run
// across the back from the spine down the flanks, a whorl on the haunch,
// rings on the tail.
void cat(Image& img, float cx, float floorY) {
    const Col deep = hex(0x3a1806), dark = hex(0x8a4614), mid = hex(0xd88a3a), light = hex(0xffd08a), cream = hex(0xfff0d0);
    const float lx = 0.75f, ly = -0.55f, lz = 0.45f;
    auto ramp = [=](float lit) {
        return lit < 0.5f ? lerp(deep, dark, lit / 0.5f) * 1.0f : lit < 0.8f ? lerp(dark, mid, (lit - 0.5f) / 0.3f)
                                                                               : lerp(mid, light, (lit - 0.8f) / 0.2f);
    };
    // Light on the body is the shape's light, warmed and strengthened near the fire.
    auto shaded = [=](float lit, float x, float y) { return clampUnit(0.12f + lit * (0.55f + 0.5f * fireLight(x, y))); };

    // The shadow thrown away from the fire, long and soft across the floor.
    fillEllipse(img, cx - 26, floorY, 52, 5, flat({0, 0, 0}), 0.35f);
    fillEllipse(img, cx - 4, floorY - 0.5f, 36, 3, flat({0, 0, 0}), 0.45f);

    // The back: one long rounded lump. Stripes fan out from the belly line.
    const float bx = cx + 2, by = floorY - 13, brx = 31, bry = 13;
    fillEllipse(img, bx, by, brx, bry, [=](float x, float y) {
        const float lit = shaded(ellipsoidLight(x, y, bx, by - 3, brx, bry + 3, lx, ly, lz), x, y);
        Col c = ramp(lit);
        const float dx = x - bx, dy = y - (floorY + 4);
        const float r = std::hypot(dx / brx, dy / (bry + 17));
        const float a = std::atan2(dy, dx) + 0.06f * std::sin(r * 9.0f);
        const float stripe = std::sin(a * 26.0f);
        const float depth = clampUnit((r - 0.55f) / 0.35f);  // stripes strong on the back, gone at the belly
        if (stripe > 0.45f - 0.25f * depth && depth > 0.05f) c = lerp(c, c * 0.5f, 0.35f + 0.5f * depth);
        return c;
    });
    // The haunch, round at the right end, with the tabby whorl.
    const float hx = cx + 22, hy = floorY - 11, hr = 12.5f;
    fillEllipse(img, hx, hy, hr + 1, hr, [=](float x, float y) {
        const float lit = shaded(ellipsoidLight(x, y, hx, hy, hr + 1, hr, lx, ly, lz), x, y);
        Col c = ramp(lit);
        const float d = std::hypot((x - hx - 1.5f) / 1.1f, y - hy - 1.0f);
        // Open arcs round the haunch, on its upper and rear side only.
        if (std::sin(d * 1.35f - 0.6f) > 0.6f && d > 2.5f && y < hy + 4 - (x - hx) * 0.3f) c = c * 0.55f;
        return c;
    });
    // Rim light where the fire catches the fur on the right.
    fillRegion(
        img, static_cast<int>(cx - 30), static_cast<int>(floorY - 28), static_cast<int>(cx + 37), static_cast<int>(floorY),
        [=](float x, float y) {
            const float outerB = std::hypot((x - bx) / brx, (y - by) / bry), outerH = std::hypot((x - hx) / (hr + 1), (y - hy) / hr);
            const float inner = std::min(outerB, outerH);
            return inner < 1.0f && inner > 0.86f && (x > bx + 4) && y < floorY - 5;
        },
        flat(hex(0xffe6a8)), 0.7f);

    // The tail wraps round the front from the haunch to under the chin,
    // thick at the root, ringed, with a dark tip.
    std::vector<Point> tail;
    for (int k = 0; k <= 16; ++k) {
        const float t = k / 16.0f;
        tail.push_back({cx + 30 - t * 52 - std::sin(t * 3.1f) * 2, floorY - 3.5f + std::sin(t * 3.1f) * 1.2f - t * t * 3});
    }
    for (std::size_t k = 0; k + 1 < tail.size(); ++k) {
        const float t = static_cast<float>(k) / 16.0f;
        const bool ring = (k % 3 == 1) || k >= 14;
        const float w = 6.0f - t * 2.5f;
        const auto x0 = static_cast<float>(tail[k].x), y0 = static_cast<float>(tail[k].y);
        const auto x1 = static_cast<float>(tail[k + 1].x), y1 = static_cast<float>(tail[k + 1].y);
        strokeLine(img, x0, y0, x1, y1, w, [=](float x, float y) {
            const float across = clampUnit((y0 - w / 2 - y) / -w);  // 0 at the top edge .. 1 at the bottom
            Col c = ramp(shaded(0.85f - 0.55f * across, x, y));
            return ring ? c * 0.5f : c;
        });
    }

    // The front paws under the chin, pale, lit from the right.
    for (float px : {cx - 27.0f, cx - 19.0f})
        fillEllipse(img, px, floorY - 3, 5.5f, 2.8f, [=](float x, float y) {
            return lerp(hex(0xa07050), cream, shaded(ellipsoidLight(x, y, px, floorY - 3, 5.5f, 2.8f, lx, ly, lz), x, y));
        });

    // The head resting on the paws, tilted down, eyes shut.
    const float qx = cx - 26, qy = floorY - 12, qrx = 11.5f, qry = 9;
    Brush head = [=](float x, float y) {
        const float lit = shaded(ellipsoidLight(x, y, qx, qy, qrx, qry, lx, ly, lz), x, y);
        Col c = ramp(lit);
        // The forehead's M: short dark strokes running up from between the eyes.
        const float fx = x - qx, fy = y - qy;
        if (fy < -3 && fy > -7.5f && std::fabs(std::fmod(std::fabs(fx) + 0.5f, 3.0f) - 1.5f) < 0.4f && std::fabs(fx) < 4) c = c * 0.7f;
        // Cheek stripes running back from the eyes.
        if (fy > -1 && fy < 3 && fx > 4 && std::sin((fy - fx * 0.35f) * 2.2f) > 0.55f) c = c * 0.6f;
        return c;
    };
    // Ears first, so the head's outline sits in front of their roots.
    auto ear = [&](float tipX, float tipY, float baseL, float baseR, float baseY, bool lit) {
        fillPolygon(img, {{baseL, baseY}, {tipX, tipY}, {baseR, baseY}}, flat(lit ? mid * 1.05f : dark * 0.9f));
        fillPolygon(img, {{baseL + 1.8f, baseY}, {tipX + 0.3f, tipY + 3}, {baseR - 1.8f, baseY}}, flat(hex(lit ? 0xe89080 : 0x8a4a40)));
        if (lit) strokeLine(img, tipX, tipY, baseR, baseY, 0.8f, flat(hex(0xffe0a0)), 0.8f);
    };
    ear(qx - 8.5f, qy - 14, qx - 11, qx - 3.5f, qy - 5, false);
    ear(qx + 5.5f, qy - 14.5f, qx + 0.5f, qx + 10, qy - 5, true);
    fillEllipse(img, qx, qy, qrx, qry, head);
    // The muzzle and chin, pale, pressed onto the paws.
    fillEllipse(img, qx - 1, qy + 4.5f, 5.5f, 3.2f, [=](float x, float y) {
        return lerp(hex(0xb08060), cream, shaded(ellipsoidLight(x, y, qx - 1, qy + 4.5f, 5.5f, 3.2f, lx, ly, lz), x, y));
    });
    // Closed eyes: two short arcs hanging down, the lashes' line.
    for (float ex : {qx - 5.5f, qx + 3.5f})
        for (int k = 0; k < 4; ++k) {
            const float u0 = k / 4.0f, u1 = (k + 1) / 4.0f;
            strokeLine(img, ex + u0 * 4, qy - 0.5f + std::sin(u0 * 3.14f) * 1.3f, ex + u1 * 4, qy - 0.5f + std::sin(u1 * 3.14f) * 1.3f, 0.9f,
                       flat(hex(0x2a1006)));
        }
    fillPolygon(img, {{qx - 2.5f, qy + 2.2f}, {qx + 0.5f, qy + 2.2f}, {qx - 1, qy + 4}}, flat(hex(0xc86060)));  // the nose
    strokeLine(img, qx - 1, qy + 4, qx - 1, qy + 5.5f, 0.6f, flat(hex(0x6a3020)), 0.8f);
    for (int k = -1; k <= 1; ++k) {
        strokeLine(img, qx - 5, qy + 5, qx - 17, qy + 4 + k * 2.2f, 0.5f, flat(hex(0xfff0d0)), 0.6f);
        strokeLine(img, qx + 3, qy + 5, qx + 14, qy + 4 + k * 2.2f, 0.5f, flat(hex(0xfff0d0)), 0.8f);
    }
}

// The fireplace: bricks in courses with mortar between, blackened by soot
// above the opening, a heavy oak mantel with its grain; inside, logs on
// fire-dogs with tongues of flame, the only light of the room.
void fireplace(Image& img, float x, float y, float w, float h) {
    const float ox = x + 16, ow = w - 32, oy = y + 34;  // the opening; its arch rises 14 above oy
    const float ax = ox + ow / 2;
    auto inOpening = [=](float px, float py) {
        return px >= ox && px < ox + ow && (py >= oy || std::hypot((px - ax) / (ow / 2), (py - oy) / 14) < 1);
    };
    fillRect(img, x, y, w, h, [=](float px, float py) {
        const int row = static_cast<int>(std::floor((py - y) / 6));
        const float col = (px - x + (row % 2) * 7) / 14;
        const int brick = static_cast<int>(std::floor(col));
        const float inRowY = py - y - row * 6, inBrickX = (col - brick) * 14;
        const float tone = static_cast<float>(noise01(row, brick, 3004));
        Col c = lerp(hex(0x7a3424), hex(0xb06040), tone);
        if (noise01(brick, row, 3005) > 0.85) c = hex(0x5a2a20);  // an odd burnt brick
        // Each brick's top edge catches the light, its underside is shadowed.
        if (inRowY < 1.0f || inBrickX < 1.0f) c = hex(0x8a8070);
        else if (inRowY < 2.0f) c = c * 1.15f;
        else if (inRowY > 5.0f) c = c * 0.75f;
        // Soot above the arch, thinning upwards and sideways.
        const float soot = clampUnit(1.1f - std::hypot((px - ax) / (ow * 0.5f), (py - (oy - 22)) / 26.0f)) * (py < oy ? 1.0f : 0.4f);
        c = lerp(c, hex(0x140c0a), soot * 0.85f);
        // The room is dim; the bricks nearest the opening take the fire's light.
        const float near = clampUnit(1.0f - std::hypot((px - ax) / (ow * 0.75f), (py - (y + h)) / 50.0f));
        return c * (0.45f + 0.75f * near);
    });
    // A stone lintel course of larger blocks round the arch.
    fillRegion(
        img, static_cast<int>(ox - 6), static_cast<int>(oy - 21), static_cast<int>(ox + ow + 6), static_cast<int>(y + h),
        [=](float px, float py) {
            const float e = std::hypot((px - ax) / (ow / 2 + 5), (py - oy) / 20);
            return (py < oy && e < 1 && !inOpening(px, py)) || (py >= oy && std::fabs(px - ax) < ow / 2 + 5 && !inOpening(px, py));
        },
        [=](float px, float py) {
            const float a = std::atan2(py - oy, px - ax);
            const bool joint = py < oy ? std::fabs(std::fmod(a + 6.2832f, 0.39f)) < 0.03f : std::fmod(py - oy, 12.0f) < 1.0f;
            Col c = joint ? hex(0x3a2a20) : lerp(hex(0x6a5a4a), hex(0xa89070), clampUnit(0.5f - (px - ax) / ow));
            return c * (0.55f + 0.6f * clampUnit(1.0f - std::hypot(px - ax, py - (y + h)) / 70.0f));
        });
    // Inside: the sooty back wall, lit from below by the flames.
    fillRegion(img, static_cast<int>(ox), static_cast<int>(oy - 14), static_cast<int>(ox + ow), static_cast<int>(y + h), inOpening,
               [=](float px, float py) {
                   const int row = static_cast<int>((py - y) / 6);
                   const bool mortar = std::fmod(py - y, 6.0f) < 1 || std::fmod(px - x + (row % 2) * 7, 14.0f) < 1;
                   const float lit = clampUnit((py - (oy - 14)) / (y + h - oy + 14));
                   Col c = lerp(hex(0x0a0504), hex(0x8a3410), lit * lit);
                   return mortar ? c * 0.6f : c;
               });
    // The hearth stone in front.
    fillRect(img, x - 6, y + h - 2, w + 12, 4, vertical(y + h - 2, y + h + 2, {{0, hex(0xd0a070)}, {1, hex(0x4a3020)}}));
    // The mantel: an oak beam, grain along it, lit on its top edge.
    fillRect(img, x - 10, y - 9, w + 20, 10, [=](float px, float py) {
        const float grain = static_cast<float>(valueNoise(px / 28.0, py / 1.3, 3008));
        const float t = clampUnit((py - (y - 9)) / 10);
        Col c = lerp(hex(0xb07840), hex(0x3a200c), t) * (0.8f + 0.35f * grain);
        return t < 0.12f ? hex(0xd8a060) : c;
    });
    fillRect(img, x - 10, y + 1, w + 20, 2, flat(hex(0x000000)), 0.5f);  // its shadow on the bricks
    // Fire-dogs and logs: bark along each log, glowing cut ends.
    const float base = y + h - 4;
    for (float fx : {ox + 10, ox + ow - 12}) {
        fillRect(img, fx - 1, base - 8, 2.5f, 8, flat(hex(0x1a1410)));
        fillEllipse(img, fx, base - 9, 2, 2, flat(hex(0x4a3a30)));
    }
    auto log = [&](float x0, float y0, float x1, float y1, float r) {
        strokeLine(img, x0, y0, x1, y1, r * 2, [=](float px, float py) {
            const float t = clampUnit((py - (std::min(y0, y1) - r)) / (2 * r + std::fabs(y1 - y0)));
            const float bark = static_cast<float>(valueNoise(px / 6.0, py / 1.0, 3009));
            return lerp(hex(0xd06020), hex(0x1a0c06), 0.3f + 0.7f * t * t) * (0.7f + 0.5f * bark);
        });
        fillEllipse(img, x1, y1, r * 0.6f, r, flat(hex(0xff8a30)));
        fillEllipse(img, x1, y1, r * 0.3f, r * 0.5f, flat(hex(0xffd080)));
    };
    log(ox + 8, base - 4, ox + ow - 10, base - 7, 3.5f);
    log(ox + ow - 6, base - 2, ox + 14, base - 1, 3.5f);
    // Tongues of flame: dark red outside, orange, a yellow-white heart,
    // each one bending and thinning to a tip.
    auto tongue = [&](float fx, float fb, float fh, float bend, float wdt, Col col, float alpha) {
        std::vector<Point> pts;
        for (int k = 0; k <= 10; ++k) {
            const float t = k / 10.0f;
            pts.push_back({fx - wdt * (1 - t) * (1 - t * 0.3f) + bend * t * t, fb - fh * t});
        }
        for (int k = 10; k >= 0; --k) {
            const float t = k / 10.0f;
            pts.push_back({fx + wdt * (1 - t) * (1 - t * 0.3f) + bend * t * t + std::sin(t * 6) * 0.8f, fb - fh * t});
        }
        fillPolygon(img, pts, flat(col), alpha);
    };
    glow(img, ax, base - 10, 70, {255, 120, 30}, 0.45f);
    // A big fire in the middle, smaller tongues at the sides, leaning and
    // overlapping rather than standing in a row.
    struct Flame {
        float dx, h, bend, w;
    };
    const Flame flames[] = {{-26, 12, -3, 5}, {-17, 21, -5, 6}, {-6, 30, 4, 8}, {3, 36, -4, 9},
                            {12, 26, 6, 7},   {20, 17, 3, 5},   {27, 10, 2, 4}};
    for (const Flame& f : flames) tongue(ax + f.dx, base - 3, f.h, f.bend, f.w, hex(0xc02808), 0.85f);
    for (const Flame& f : flames) tongue(ax + f.dx, base - 3, f.h * 0.72f, f.bend * 0.8f, f.w * 0.7f, hex(0xff8a20), 0.95f);
    for (const Flame& f : flames) tongue(ax + f.dx * 0.9f, base - 3, f.h * 0.42f, f.bend * 0.5f, f.w * 0.4f, hex(0xfff0a0), 1.0f);
    glow(img, ax, base - 6, 30, {255, 220, 120}, 0.5f);
}

// The room of ZAV203: a plaster wall over oak panelling, a floor of boards
// running into the room, a rug before the hearth; all lit by the fire alone.
Image hearthRoom() {
    Image img;
    fillRect(img, 0, 0, 320, 152, [](float px, float py) {
        // Plaster, with broad patches of wear rather than grain.
        const float patch = static_cast<float>(valueNoise(px / 40.0, py / 30.0, 3010));
        Col c = lerp(hex(0x5a4030), hex(0x7a5a40), patch);
        if (py > 104) {  // the panelling: upright boards, grain running up them
            const float board = std::fmod(px, 26.0f);
            const float grain = static_cast<float>(valueNoise(px / 1.5, py / 24.0, 3011));
            c = hex(0x5a3418) * (0.8f + 0.35f * grain);
            if (board < 1.2f) c = hex(0x1e0e04);
            else if (board < 2.4f) c = c * 1.3f;
        }
        if (py > 100 && py <= 104) c = py < 101.5f ? hex(0xc08a50) : hex(0x6a3a18);  // the rail
        return c * (0.3f + 0.95f * fireLight(px, py));
    });
    fillRect(img, 0, 104, 320, 1.5f, flat(hex(0x000000)), 0.5f);
    // Floorboards running into the picture from a point far above.
    const float vx = 150, vy = -260;
    fillRect(img, 0, 152, 320, 48, [=](float px, float py) {
        const float u = vx + (px - vx) * (152 - vy) / (py - vy);  // where this board line meets the skirting
        const float board = std::fmod(u + 1000, 22.0f);
        const float grain = static_cast<float>(valueNoise(u / 1.2, py / 14.0, 3012));
        Col c = hex(0x6a4020) * (0.8f + 0.35f * grain);
        if (board < 1.0f) c = hex(0x1a0c04);
        return c * (0.3f + 1.0f * fireLight(px, py));
    });
    fillRect(img, 0, 150, 320, 3, flat(hex(0x1a0c04)));  // the skirting's shadow line
    // The rug: a trapezoid on the floor, red field, gold border, a fringe;
    // the threads run across it.
    const float top = 156, bottom = 196;
    auto edgeX = [=](float py, float x0) { return vx + (x0 - vx) * (py - vy) / (152 - vy); };
    fillRegion(
        img, 0, static_cast<int>(top), 320, static_cast<int>(bottom),
        [=](float px, float py) { return py >= top && py < bottom && px >= edgeX(py, 40) && px < edgeX(py, 250); },
        [=](float px, float py) {
            const float l = edgeX(py, 40), r = edgeX(py, 250);
            const float u = (px - l) / (r - l), v = (py - top) / (bottom - top);
            const float bu = std::min(u, 1 - u) * 210, bv = std::min(v, 1 - v) * 40;
            const float b = std::min(bu, bv);
            Col c = hex(0x8a2418);
            if (b < 3) c = hex(0xc08a30);
            else if (b < 4) c = hex(0x3a1008);
            else if (std::fabs(std::fmod(u * 10.0f, 1.0f) - 0.5f) * 2 + std::fabs(v - 0.5f) * 4 < 0.8f) c = hex(0xb05a20);
            if (std::fmod(py, 2.0f) < 1.0f) c = c * 0.9f;  // the weave
            return c * (0.3f + 1.0f * fireLight(px, py));
        });
    for (float py : {top, bottom - 1})
        for (float u = 0; u < 1; u += 0.012f) {
            const float px = edgeX(py, 40) + u * (edgeX(py, 250) - edgeX(py, 40));
            strokeLine(img, px, py - (py == top ? 2 : -1), px, py + (py == top ? 0 : 2), 0.6f, flat(hex(0xe0c090) * (0.3f + fireLight(px, py))));
        }
    return img;
}

// A gilt frame `t` wide around the rectangle (x, y, w, h), lit from the
// direction (lx, ly): mitred corners, a moulding of an outer step, a beaded
// ridge, a hollow and an inner lip, each facet shaded by how it faces the light.
void giltFrame(Image& img, float x, float y, float w, float h, float t, float lx, float ly) {
    const float ox = x - t, oy = y - t, ow = w + 2 * t, oh = h + 2 * t;
    // Profile height across the band, 0 at the outside .. 1 at the picture.
    auto height = [](float d) {
        const float bead = std::exp(-std::pow((d - 0.28f) / 0.13f, 2.0f));
        const float lip = std::exp(-std::pow((d - 0.86f) / 0.08f, 2.0f));
        return 0.35f * d + 0.9f * bead + 0.5f * lip - 0.4f * std::exp(-std::pow((d - 0.58f) / 0.14f, 2.0f));
    };
    fillRegion(
        img, static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox + ow) + 1, static_cast<int>(oy + oh) + 1,
        [=](float px, float py) { return px >= ox && px < ox + ow && py >= oy && py < oy + oh && !(px >= x && px < x + w && py >= y && py < y + h); },
        [=](float px, float py) {
            // Distances to the outer edge on each side: the nearest names the side.
            const float dl = px - ox, dr = ox + ow - px, dt = py - oy, db = oy + oh - py;
            float d = dl, nx = -1, ny = 0, along = py;
            if (dr < d) d = dr, nx = 1, ny = 0, along = py;
            if (dt < d) d = dt, nx = 0, ny = -1, along = px;
            if (db < d) d = db, nx = 0, ny = 1, along = px;
            const float u = std::clamp(d / t, 0.0f, 1.0f), e = 0.02f;
            const float slope = (height(u + e) - height(u - e)) / (2 * e);
            // Rising inwards, the surface faces outwards.
            float shade = 0.45f + 0.35f * slope * (nx * lx + ny * ly);
            if (u > 0.18f && u < 0.38f && std::fmod(along, 4.0f) < 1.0f) shade *= 0.7f;  // the beads
            if (u < 0.06f || u > 0.96f) shade *= 0.5f;
            shade = std::clamp(shade, 0.0f, 1.0f);
            return shade < 0.55f ? lerp(hex(0x2a1606), hex(0xb07a20), shade / 0.55f)
                                 : lerp(hex(0xb07a20), hex(0xfff0a0), (shade - 0.55f) / 0.45f);
        });
    // Rosettes on the corners.
    for (auto [cx, cy] : {std::pair{ox + t * 0.45f, oy + t * 0.45f}, {ox + ow - t * 0.45f, oy + t * 0.45f},
                          {ox + t * 0.45f, oy + oh - t * 0.45f}, {ox + ow - t * 0.45f, oy + oh - t * 0.45f}})
        sphere(img, cx, cy, t * 0.32f, hex(0x3a2008), hex(0xc08a28), hex(0xfff4c0));
}

// A brass candlestick standing on y = baseY: a dish with a ring handle, a
// candle with runs of wax, the flame with its blue heart. Returns the flame.
Point candlestick(Image& img, float x, float baseY, float candleH) {
    Brush brass = [=](float px, float) { return lerp(hex(0x5a3a10), hex(0xffe090), std::clamp(0.5f - (px - x) / 16.0f, 0.0f, 1.0f)); };
    fillEllipse(img, x + 10, baseY, 18, 2.5f, flat(hex(0x000000)), 0.4f);
    // The ring handle to the right.
    fillEllipse(img, x + 13, baseY - 5, 5, 4, brass);
    fillEllipse(img, x + 13, baseY - 5, 3, 2.2f, flat(hex(0x1a1008)));
    fillEllipse(img, x, baseY - 2, 13, 3.2f, brass);
    fillEllipse(img, x, baseY - 3.5f, 11, 2.2f, vertical(baseY - 6, baseY - 1, {{0, hex(0xfff0b0)}, {1, hex(0x8a5a18)}}));
    fillRect(img, x - 3.5f, baseY - 9, 7, 6, brass);
    fillEllipse(img, x, baseY - 9, 5, 1.6f, brass);
    // The candle: warm wax, brightest on its left towards the flame's light, drips.
    const float top = baseY - 9 - candleH;
    fillRect(img, x - 3.5f, top, 7, candleH, [=](float px, float) {
        return lerp(hex(0xfff6e0), hex(0x9a8060), std::clamp((px - (x - 3.5f)) / 7.0f, 0.0f, 1.0f));
    });
    fillEllipse(img, x, top, 3.5f, 1.2f, flat(hex(0xfff0d0)));
    for (auto [dx, len] : {std::pair{-2.2f, 9.0f}, {1.6f, 5.0f}}) {
        strokeLine(img, x + dx, top, x + dx, top + len, 1.4f, flat(hex(0xfffaf0)));
        fillEllipse(img, x + dx, top + len, 1.0f, 1.3f, flat(hex(0xfffaf0)));
    }
    strokeLine(img, x, top, x, top - 2, 0.7f, flat(hex(0x1a1008)));  // the wick
    const float fy = top - 7;
    glow(img, x, fy, 90, {255, 150, 60}, 0.65f);
    glow(img, x, fy, 18, {255, 220, 150}, 0.8f);
    fillPolygon(img, {{x, fy - 7}, {x + 2.6f, fy + 1}, {x, fy + 4.5f}, {x - 2.6f, fy + 1}},
                vertical(fy - 7, fy + 4.5f, {{0, hex(0xffffff)}, {0.5f, hex(0xffd060)}, {1, hex(0xff8020)}}));
    fillEllipse(img, x, fy + 2.5f, 1.0f, 1.5f, flat(hex(0x4060ff)), 0.6f);
    return {x, fy};
}

// The secrets' headings in the game's headline lettering, old gold on a
// dark brown rim.
void goldHeadline(Image& img, const std::string& text, int centreX, int y) {
    headlineCentred(img, text, centreX, y, {.scale = 4, .tracking = 1, .shadowOffset = 3}, hex(0x5a2e08), hex(0xd89a30),
                    hex(0xfff4c0), hex(0x1c0c02), hex(0x000000));
}

// The hint pages' headings in the same lettering, red-brown ink on the
// parchment, small enough for the longest of them to fit.
void hintHeadline(Image& img, const std::string& text) {
    headlineCentred(img, text, 160, 26, {.scale = 2, .tracking = 1, .shadowOffset = 2}, hex(0x4a1006), hex(0xa0341a),
                    hex(0xf09a5a), hex(0x1e0802), hex(0x5a3c1c));
}

}  // namespace

void addSecrets(DataSet& set) {
    // 1: the mosaic master's treasure, 5000 points.
    {
        Image img = vault();
        treasure(img, 160, 150);
        panel(img, 10, 160, 300, 34, hex(0x000000), 0.6f, hex(0xffe090));
        goldHeadline(img, paintedText("secret1.heading"), 160, 8);
        Group g = extras::ownPalette();
        g.dither = 5.0f;  // the dark vault: calmer dither, a smaller file
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, paintedLines("secret1.text"), 160, 166, 12,
                  ink({255, 255, 255}), ink({0, 0, 0}));
        extras::store(set, "ZAV202.QPC", c, pal);
    }
    // 2: the master's cat asleep by the fire, 5000 points.
    {
        Image img = hearthRoom();
        fireplace(img, 200, 44, 104, 108);
        cat(img, 128, 167);
        goldHeadline(img, paintedText("secret2.heading"), 90, 18);
        Group g = extras::ownPalette();
        g.dither = 5.0f;  // the fire's glow and the rug: calmer dither, a smaller file
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, paintedLines("secret2.text"), 90,
                  56, 11, ink({255, 245, 225}), ink({0, 0, 0}));
        extras::store(set, "ZAV203.QPC", c, pal);
    }
    // 3: Graumar's first painting, worth exactly one point. It hangs in a
    // gilt frame on the wallpaper of his castle, above a shelf with a candle
    // on the left; the candle is the only light.
    {
        const float lightX = 26, lightY = 108;
        Image img;
        auto falloff = [=](float px, float py) {
            return std::clamp(1.25f - std::hypot(px - lightX, (py - lightY) * 1.2f) / 230.0f, 0.12f, 1.0f);
        };
        // Wallpaper: dark green with lighter stripes and a small diamond
        // pattern between them, warmed by the candle.
        fillRect(img, 0, 0, 320, 154, [=](float px, float py) {
            const float stripe = std::fmod(px, 24.0f);
            Col c = stripe < 2 ? hex(0x3a4a30) : stripe < 12 ? hex(0x26321e) : hex(0x1e2818);
            const float dx = std::fabs(std::fmod(px + 6, 12.0f) - 6), dy = std::fabs(std::fmod(py, 14.0f) - 7);
            if (stripe >= 12 && std::fabs(dx / 6 + dy / 7 - 0.6f) < 0.12f) c = hex(0x32402a);
            return lerp(c * 0.35f, c * 1.9f + Col{40, 20, 0}, falloff(px, py));
        });
        // The shelf and the panelling below it.
        fillRect(img, 0, 154, 320, 46, [=](float px, float py) {
            const float panel = std::fmod(px + 10, 80.0f);
            Col c = hex(0x3a2210);
            if (panel < 3 || py < 160) c = hex(0x2a180a);
            const float grain = static_cast<float>(valueNoise(px / 30.0, py / 2.0, 3007));
            return lerp(c * 0.3f, c * 1.4f, falloff(px, py) * (0.85f + 0.3f * grain));
        });
        fillRect(img, 0, 150, 320, 5, [=](float px, float py) {
            return lerp(hex(0x1a0e04), py < 151.5f ? hex(0xe8b070) : hex(0x8a5428), falloff(px, 150));
        });
        fillRect(img, 0, 155, 320, 3, flat(hex(0x000000)), 0.5f);
        // The painting: paper on a board in the frame, the frame's shadow
        // thrown to the right and down, away from the candle.
        const float fx = 100, fy = 22, fw = 120, fh = 92, ft = 12;
        fillPolygon(img, {{fx - ft + 8, fy - ft + 4}, {fx + fw + ft + 9, fy - ft + 4}, {fx + fw + ft + 9, fy + fh + ft + 5},
                          {fx - ft + 8, fy + fh + ft + 5}},
                    flat(hex(0x000000)), 0.55f);
        // The cord to the nail above.
        strokeLine(img, fx + 20, fy - ft + 1, fx + fw / 2, fy - ft - 10, 0.8f, flat(hex(0x8a7040)));
        strokeLine(img, fx + fw - 20, fy - ft + 1, fx + fw / 2, fy - ft - 10, 0.8f, flat(hex(0x8a7040)));
        fillEllipse(img, fx + fw / 2, fy - ft - 10, 1.6f, 1.6f, flat(hex(0xd0b070)));
        fillRect(img, fx, fy, fw, fh, [=](float px, float py) {
            const float fibre = static_cast<float>(valueNoise(px / 5.0, py / 5.0, 3006));
            return lerp(hex(0xf2ead8), hex(0xd8ccb0), fibre * 0.5f + (px - fx) / fw * 0.3f);
        });
        fillRect(img, fx, fy, fw, 2, flat(hex(0x000000)), 0.3f);  // the frame's own shadow on the paper
        fillRect(img, fx + fw - 2, fy, 2, fh, flat(hex(0x000000)), 0.3f);
        // A child's drawing: a house, a sun, a crooked tree, all slightly grey.
        fillRect(img, 130, 70, 34, 30, flat(hex(0xb08080)));
        fillPolygon(img, {{126, 72}, {147, 50}, {168, 72}}, flat(hex(0x807070)));
        fillRect(img, 143, 84, 8, 16, flat(hex(0x605050)));
        sphere(img, 196, 42, 9, hex(0xb0a060), hex(0xe0d080), hex(0xfff0c0));
        for (int k = 0; k < 8; ++k) {
            float a = k * 0.785f;
            // The rays on a ring round as shown at 4:3, like the sun they stand round.
            const float down = static_cast<float>(rowsFor(1));
            strokeLine(img, 196 + std::cos(a) * 12, 42 + std::sin(a) * 12 * down, 196 + std::cos(a) * 16, 42 + std::sin(a) * 16 * down, 1.2f,
                       flat(hex(0xc0b070)));
        }
        strokeLine(img, 112, 100, 114, 70, 2.5f, flat(hex(0x6a5040)));
        fillEllipse(img, 114, 64, 10, 9, flat(hex(0x7a9a70)));
        fillRect(img, 102, 100, 116, 12, flat(hex(0x8aa080)), 0.8f);
        // The candle's light falls on the paper from the left.
        for (int py = static_cast<int>(fy); py < fy + fh; ++py)
            for (int px = static_cast<int>(fx); px < fx + fw; ++px) {
                const std::size_t i = img.index(px, py);
                img.px[i] = img.px[i] * (0.55f + 0.5f * falloff(static_cast<float>(px), static_cast<float>(py))) * Col{255, 235, 200};
            }
        giltFrame(img, fx, fy, fw, fh, ft, -0.85f, -0.2f);
        for (int py = static_cast<int>(fy - ft); py < fy + fh + ft; ++py)  // the far side of the frame in less light
            for (int px = static_cast<int>(fx - ft); px < fx + fw + ft; ++px) {
                if (px >= fx && px < fx + fw && py >= fy && py < fy + fh) continue;
                const std::size_t i = img.index(px, py);
                img.px[i] = img.px[i] * (0.45f + 0.6f * falloff(static_cast<float>(px), static_cast<float>(py)));
            }
        candlestick(img, lightX, 152, 24);
        Group g = extras::ownPalette();
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, paintedLines("secret3.heading"), 160, 132, 10, ink({255, 230, 150}), ink({0, 0, 0}), 2);
        textBlock(c, paintedLines("secret3.text"), 160,
                  160, 12, ink({255, 245, 225}), ink({0, 0, 0}));
        extras::store(set, "ZAV204.QPC", c, pal);
    }
}

void addTitleExtras(DataSet& set) {
    // Two hint pages on parchment; the second is shown with the first's colours.
    Image first = desk(3101, 300, 150);
    parchment(first, 30, 14, 260, 172, 3102, 300, 150);
    candlestick(first, 300, 192, 26);
    // The example: the stone just laid in the first colour, its four
    // neighbours pushed on by one; the corners stay empty.
    {
        const int example[3][3] = {{0, 3, 0}, {2, 1, 4}, {0, 5, 0}};
        const float w = 18, step = 21, h = static_cast<float>(rowsFor(w)) + 2, rowStep = h + 3;
        const float x0 = 160 - step * 1.5f + 1.5f, y0 = 113;
        // A little wooden tray, lit on its upper and left rims, its shadow to the lower left (the candle is right).
        const float tw = step * 3 + 5, th = rowStep * 3 + 5;
        fillRect(first, x0 - 7, y0 - 1, tw, th, flat(hex(0x000000)), 0.35f);
        fillRect(first, x0 - 4, y0 - 4, tw, th, [=](float px, float py) {
            const bool lit = py < y0 - 2 || px > x0 + tw - 7;
            const float grain = static_cast<float>(valueNoise(px / 8.0, py / 1.5, 3105));
            return lerp(hex(0x4a2c12), hex(0x9a6a34), (lit ? 0.75f : 0.35f) + 0.15f * grain);
        });
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) exampleStone(first, x0 + c * step, y0 + r * rowStep, w, example[r][c]);
    }
    Image second = desk(3103, 22, 150);
    parchment(second, 30, 14, 260, 172, 3104, 22, 150);
    candlestick(second, 22, 192, 26);
    waxSeal(second, 244, 156, 11);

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
    hintHeadline(first, paintedText("hint1.heading"));
    hintHeadline(second, paintedText("hint2.heading"));
    Canvas a = toCanvas(first, pal, g);
    textBlock(a, paintedLines("hint1.text"),
              160, 48, 10, ink({40, 25, 10}), ink({225, 205, 160}));
    Canvas b = toCanvas(second, pal, g);
    textBlock(b, paintedLines("hint2.text"),
              160, 48, 11, ink({40, 25, 10}), ink({225, 205, 160}));
    set.addPicture("ZAV0D.QPC", a.toPage(), pal, title->planned, "ZAV0A.QPC");
    set.addPicture("ZAV0E.QPC", b.toPage(), pal, title->planned, "ZAV0A.QPC");
}

}  // namespace zavik::data
