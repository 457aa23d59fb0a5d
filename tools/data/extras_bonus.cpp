// The bonus rounds: a photo hunt. The opening, the instructions, the result
// screen, and for each of the two variants a background, a sprite sheet and
// a scene whose objects 1 and 2 are the flying targets.
#include "extras_bonus.h"

#include <cmath>

#include "extras_parts.h"
#include "texts.h"

namespace zavik::data {

using namespace paint;

namespace {

constexpr std::uint8_t foregroundClass = 0, skyClass = 1, targetClass = 2;

// The exit sign: its board covers the corner the round takes as the exit
// (a click with the crosshair's centre left of x 36 and below y 176).
constexpr float exitSignLeft = 6, exitSignTop = 170, exitSignW = 30, exitSignH = 21;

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
        SceneObject o = moverObject({.srcPage = 1, .srcX = t.srcX, .srcY = t.srcY, .width = t.w, .height = t.h,
                                     .x = t.startX, .y = t.startY, .forward = t.forward, .limit = t.limit,
                                     .keyLow = bonus::skyFirst, .keyHigh = bonus::skyLast, .restart = true,
                                     .restartAt = t.restartX});
        o.motion.setRestart(o.motion.restartX(), static_cast<std::int16_t>(t.restartY));
        s.objects.push_back(o);
    }
    return s;
}

// ---------------------------------------------------------------- targets (painted at their sheet places)
// Each target is one picture: a mover keeps one source rectangle, an object
// switched off neither moves nor is drawn, and only objects 1 and 2 get a
// speed, so a second wing pose could not fly along with its bird. The wings
// are painted raised in mid-beat instead, bent at the wrist, which reads as
// flight where a level glide would read as a toy.

// Brightness of a point of a part lit from the upper left: (cx, cy) its
// middle, r its size in pixels; rows count 1.2 as shown.
float partLight(float px, float py, float cx, float cy, float r) {
    return static_cast<float>(litFrom((px - cx) / r, unitsFor(py - cy) / r));
}

Brush litPart(float cx, float cy, float r, Col dark, Col light, float lift = 0.0f) {
    return [=](float px, float py) { return lerp(dark, light, std::clamp(partLight(px, py, cx, cy, r) + lift, 0.0f, 1.0f)); };
}

// The same for a black bird by night: only the rims facing the moon catch it.
Brush moonRim(float cx, float cy, float r, Col dark, Col light) {
    return [=](float px, float py) {
        const float l = partLight(px, py, cx, cy, r);
        return lerp(dark, light, l * l * l);
    };
}

// A mallard drake, 28 x 16, flying left: green head and yellow bill stretched
// forward, the white ring, a round chestnut breast, grey flanks, the black
// tail turned up; both wings raised, the near one showing its blue speculum.
void duck(Image& img, float x, float y) {
    // The far wing, behind the body and in its shadow, its dark tip showing ahead of the near one.
    fillPolygon(img, {{x + 10.5f, y + 8.6f}, {x + 11.6f, y + 2.6f}, {x + 17.5f, y + 0.2f}, {x + 15.6f, y + 2.8f}, {x + 15, y + 8}},
                litPart(x + 12, y + 4, 6, hex(0x1a1612), hex(0x5a4c3e)));
    // The tail, its black feathers curled up, white beneath.
    fillPolygon(img, {{x + 21.5f, y + 9.5f}, {x + 26.5f, y + 7.6f}, {x + 27.6f, y + 9.8f}, {x + 25, y + 12.2f}, {x + 21.5f, y + 12.5f}},
                litPart(x + 24, y + 9, 4, hex(0x101012), hex(0x4a4a50)));
    fillPolygon(img, {{x + 22, y + 11.6f}, {x + 26, y + 10.6f}, {x + 24.5f, y + 12.6f}}, flat(hex(0xd8d4c8)));
    strokeLine(img, x + 25.6f, y + 8.2f, x + 25.2f, y + 6.6f, 0.8f, flat(hex(0x18181c)));
    // Body: grey flanks, darker back, lit from the upper left, the belly in shadow.
    fillEllipse(img, x + 16.5f, y + 10.6f, 7.6f, 3.5f, litPart(x + 15, y + 9.5f, 7, hex(0x4a463e), hex(0xd8d2c2)));
    fillEllipse(img, x + 17, y + 8.6f, 6, 1.3f, flat(hex(0x5a4a3a)), 0.7f);
    // The round breast, chestnut.
    fillEllipse(img, x + 10.3f, y + 11, 3.6f, 3.3f, litPart(x + 9.5f, y + 10, 3.6f, hex(0x3a1608), hex(0xc8703a)));
    // Neck and head, bottle green with a sheen on the crown.
    fillPolygon(img, {{x + 5, y + 6.8f}, {x + 9.6f, y + 8}, {x + 10.2f, y + 10}, {x + 6, y + 10.2f}},
                litPart(x + 7, y + 8, 3, hex(0x06280e), hex(0x3a9a50)));
    fillEllipse(img, x + 4.8f, y + 7.8f, 3, 2.5f, litPart(x + 4.4f, y + 7.4f, 3, hex(0x042008), hex(0x60d080)));
    strokeLine(img, x + 8.3f, y + 7.9f, x + 8.9f, y + 10.3f, 0.8f, flat(hex(0xf4f4ec)));  // the white ring
    fillPolygon(img, {{x + 2.2f, y + 7.7f}, {x - 0.1f, y + 8.7f}, {x + 0.2f, y + 9.6f}, {x + 2.6f, y + 9.4f}},
                litPart(x + 1.2f, y + 8.4f, 2, hex(0x8a6a08), hex(0xffe060)));
    img.blend(static_cast<int>(x + 4), static_cast<int>(y + 7), {8, 8, 8}, 1.0f);  // the eye
    // The near wing, raised and swept back from the wrist: pale coverts along
    // the leading edge, the blue speculum across the secondaries, dark primaries.
    fillPolygon(img, {{x + 12.8f, y + 9.2f}, {x + 14.8f, y + 2.4f}, {x + 16.4f, y + 1.4f}, {x + 25.4f, y + 0.2f},
                      {x + 21.8f, y + 2.6f}, {x + 20.4f, y + 5.4f}, {x + 19.6f, y + 9.2f}},
                [=](float px, float py) {
                    const float tip = std::clamp((px - x - 18) / 6, 0.0f, 1.0f);
                    const float lead = std::clamp(1.0f - (py - y - 1.5f) / 4 - (px - x - 14) / 12, 0.0f, 1.0f);
                    return lerp(lerp(hex(0x5a4c3e), hex(0xb8a68a), lead), hex(0x221e1a), tip * 0.9f);
                });
    fillPolygon(img, {{x + 17.4f, y + 8.8f}, {x + 18.1f, y + 5}, {x + 20.3f, y + 5.3f}, {x + 19.6f, y + 9}}, flat(hex(0x2048c0)));
    strokeLine(img, x + 17.9f, y + 5, x + 17.3f, y + 8.8f, 0.6f, flat(hex(0xf4f4f4)), 0.9f);
    strokeLine(img, x + 20.4f, y + 5.3f, x + 19.7f, y + 9, 0.6f, flat(hex(0xf4f4f4)), 0.9f);
    strokeLine(img, x + 15, y + 2.4f, x + 21, y + 1.2f, 0.7f, flat(hex(0xe0d0b0)), 0.7f);  // the lit leading edge
}

// A herring gull, 24 x 18, gliding right on raised wings bent at the wrist:
// grey mantle, black tips with a white mirror, white head and body, yellow
// bill; the far wing a shade darker, the belly grey in its own shadow.
void gull(Image& img, float x, float y) {
    auto wing = [&](std::vector<Point> outline, float wristX, float tipX, float shade) {
        fillPolygon(img, outline, [=](float px, float py) {
            const float toTip = std::clamp((px - wristX) / (tipX - wristX), 0.0f, 1.0f);
            const float lead = std::clamp(1.0f - (py - y - 3) / 5, 0.0f, 1.0f);
            Col c = lerp(hex(0x7a8294), hex(0xd0d6e2), lead) * shade;
            return toTip > 0.45f ? lerp(hex(0x141418), hex(0x3a3a42), lead) : c;
        });
    };
    // The far wing: up and back to the wrist, the hand dropping away to its black tip.
    wing({{x + 10, y + 11.2f}, {x + 6.6f, y + 3.2f}, {x + 5.4f, y + 3.2f}, {x + 0.2f, y + 8}, {x + 3.6f, y + 8.4f}, {x + 7, y + 7.8f}, {x + 9.2f, y + 12.2f}},
         5.8f, 0.2f, 0.78f);
    fillEllipse(img, x + 1.8f, y + 7.4f, 0.7f, 0.6f, flat(hex(0xe8e8ee)), 0.8f);
    // The tail, a short white fan.
    fillPolygon(img, {{x + 7, y + 11.2f}, {x + 2.6f, y + 11}, {x + 2.2f, y + 12.6f}, {x + 3, y + 14}, {x + 7.5f, y + 13.6f}},
                litPart(x + 4.5f, y + 12, 3, hex(0x9aa2b2), hex(0xffffff)));
    // Body and head, white, lit from the upper left.
    fillEllipse(img, x + 11.4f, y + 12.4f, 5.6f, 2.5f, litPart(x + 10.5f, y + 11.6f, 5.5f, hex(0x7a8498), hex(0xffffff)));
    fillEllipse(img, x + 17.6f, y + 10.8f, 2.6f, 2.1f, litPart(x + 17, y + 10.2f, 2.6f, hex(0x9aa2b4), hex(0xffffff)));
    fillPolygon(img, {{x + 19.6f, y + 10.4f}, {x + 23.2f, y + 11.1f}, {x + 22.6f, y + 11.7f}, {x + 19.6f, y + 11.8f}},
                flat(hex(0xf0c020)));
    img.blend(static_cast<int>(x + 22), static_cast<int>(y + 11), hex(0xd02010), 0.8f);  // the red spot
    img.blend(static_cast<int>(x + 18), static_cast<int>(y + 10), {10, 10, 14}, 1.0f);  // the eye
    // The near wing over the back: the arm up to the wrist, the hand out to the tip.
    wing({{x + 10.6f, y + 11.4f}, {x + 14.6f, y + 2.2f}, {x + 16, y + 1.6f}, {x + 23.8f, y + 5.4f}, {x + 20.2f, y + 7},
          {x + 16.8f, y + 6.8f}, {x + 13.8f, y + 11.8f}},
         16.0f, 23.8f, 1.0f);
    fillEllipse(img, x + 22, y + 5.2f, 0.7f, 0.6f, flat(hex(0xf0f0f4)), 0.8f);
    strokeLine(img, x + 14.8f, y + 2.2f, x + 18.5f, y + 3, 0.6f, flat(hex(0xffffff)), 0.7f);  // the lit leading edge
    strokeLine(img, x + 16.8f, y + 6.8f, x + 13.8f, y + 11.4f, 0.6f, flat(hex(0xf4f6fa)), 0.7f);  // the white trailing edge
}

// A raven, 28 x 16, flying left under the moon: black with a blue sheen
// where the moonlight falls from the left, the heavy bill, the wedge-shaped
// tail; both wings raised, the long primaries spread like fingers.
void raven(Image& img, float x, float y) {
    const Col black = hex(0x06060c), sheen = hex(0x6a78b0);
    // The far wing, ahead of the near one and darker.
    fillPolygon(img, {{x + 10, y + 8.6f}, {x + 11.2f, y + 2.8f}, {x + 16.6f, y + 0.2f}, {x + 15.2f, y + 3}, {x + 14.6f, y + 8}},
                moonRim(x + 11, y + 4, 6, black, hex(0x3a4062)));
    // The wedge tail.
    fillPolygon(img, {{x + 21, y + 9.4f}, {x + 27.6f, y + 7.8f}, {x + 26.8f, y + 10.4f}, {x + 27.6f, y + 13}, {x + 21, y + 12}},
                moonRim(x + 23, y + 9, 5, black, hex(0x4a5280)));
    // Body, head and the heavy bill.
    fillEllipse(img, x + 15, y + 10.6f, 8, 3.4f, moonRim(x + 13.5f, y + 9.5f, 7, black, sheen));
    fillEllipse(img, x + 5.4f, y + 8.8f, 3.4f, 2.9f, moonRim(x + 4.8f, y + 8, 3.4f, black, sheen));
    fillPolygon(img, {{x + 3, y + 7.6f}, {x - 0.2f, y + 9.2f}, {x + 3.2f, y + 10.6f}}, moonRim(x + 1.5f, y + 8.8f, 2, hex(0x10101a), hex(0x5a6078)));
    img.blend(static_cast<int>(x + 4), static_cast<int>(y + 8), {200, 200, 220}, 0.9f);  // the eye catches the moon
    // The near wing, raised, its primaries spread apart against the sky.
    fillPolygon(img, {{x + 11.6f, y + 9.2f}, {x + 13.6f, y + 2.6f}, {x + 16, y + 1.4f}, {x + 20.4f, y + 1.2f}, {x + 19.6f, y + 5.2f}, {x + 18.8f, y + 9.2f}},
                moonRim(x + 14, y + 4, 6, black, sheen));
    for (int k = 0; k < 4; ++k)
        strokeLine(img, x + 18.6f + k * 0.3f, y + 1.6f + k * 1.0f, x + 25.6f - k * 0.4f, y + 0.6f + k * 1.1f, 1.0f, moonRim(x + 20, y + 1, 6, black, hex(0x5a6490)));
    strokeLine(img, x + 13.8f, y + 2.6f, x + 19.6f, y + 1.4f, 0.6f, flat(hex(0xa8b8e8)), 0.6f);  // moonlight on the leading edge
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
    // Ear tufts, the rim of the facial disc, bars across the wings.
    fillPolygon(img, {{x + 7.5f, y + 5}, {x + 8, y + 1.5f}, {x + 10.2f, y + 4.4f}}, flat(hex(0x7a4a20)));
    fillPolygon(img, {{x + 16.5f, y + 5}, {x + 16, y + 1.5f}, {x + 13.8f, y + 4.4f}}, flat(hex(0x7a4a20)));
    strokeLine(img, x + 7.6f, y + 9.6f, x + 12, y + 11.8f, 0.6f, flat(hex(0x6a3a18)), 0.7f);
    strokeLine(img, x + 16.4f, y + 9.6f, x + 12, y + 11.8f, 0.6f, flat(hex(0x6a3a18)), 0.7f);
    for (int k = 0; k < 3; ++k) {
        strokeLine(img, x + 2 + k * 2.2f, y + 3.5f + k * 1.6f, x + 3 + k * 2.2f, y + 7 + k * 1.2f, 0.6f, flat(hex(0x4a2a10)), 0.8f);
        strokeLine(img, x + 22 - k * 2.2f, y + 3.5f + k * 1.6f, x + 21 - k * 2.2f, y + 7 + k * 1.2f, 0.6f, flat(hex(0x4a2a10)), 0.8f);
    }
}

// ---------------------------------------------------------------- the rounds' landscape

float unit(std::uint32_t h) { return static_cast<float>(h & 0xffff) / 65535.0f; }

// A summit and how far its flanks reach to the left and right.
struct Peak {
    float x, top, left, right;
};

// Colours of one range under one light: rock and snow in light and shadow,
// and the air between us and the range, thicker towards its foot.
struct RangeLook {
    Col rockLit, rockShade, snowLit, snowShade, air;
    float airAtTop, airAtFoot;
    float snowLine;  // how far down the snow reaches, 0 summit .. 1 foot
};

// Mountains in planes: a spine wanders down from each summit, the faces left
// of it turn to the light. Ribs run down and out from the spine and cut each
// face into planes of their own brightness, with a dark crease under every
// rib; snow lies on the upper planes and runs down the gullies in streaks.
void mountains(Image& img, const std::vector<Peak>& peaks, float footY, const RangeLook& look, std::uint32_t seed) {
    int k = 0;
    for (const Peak& pk : peaks) {
        ++k;
        const float height = footY - pk.top;
        const float lean = (unit(hash2(k, 0, seed)) - 0.5f) * 0.5f;
        const int x0 = std::max(0, static_cast<int>(pk.x - pk.left) - 1);
        const int x1 = std::min(img.width - 1, static_cast<int>(pk.x + pk.right) + 1);
        for (int x = x0; x <= x1; ++x) {
            const float fx = x + 0.5f;
            const float d = fx < pk.x ? (pk.x - fx) / pk.left : (fx - pk.x) / pk.right;
            if (d >= 1) continue;
            // Straight flanks broken by notches and shoulders.
            const float shoulder = 14.0f * (static_cast<float>(fbm(fx / 16.0, k * 3.0, 2, seed + 4)) - 0.45f) * d * (1 - d) * 4;
            const float notch = 2.5f * (static_cast<float>(fbm(fx / 4.0, k * 3.0, 3, seed)) - 0.5f) * std::min(1.0f, d * 4);
            const float top = pk.top + height * std::pow(d, 0.9f) - shoulder + notch;
            for (int y = std::max(0, static_cast<int>(top)); y < static_cast<int>(footY); ++y) {
                const float cover = y + 1 > top ? std::min(1.0f, y + 1 - top) : 0.0f;
                if (cover <= 0) continue;
                const float fy = y + 0.5f;
                const float down = std::clamp((fy - pk.top) / height, 0.0f, 1.0f);
                const float spine = pk.x + (fy - pk.top) * lean + 5 * (static_cast<float>(fbm(fy / 9.0, k, 2, seed + 1)) - 0.5f);
                const bool lit = fx < spine;
                const float across = std::fabs(fx - spine);
                const float c = (across - (fy - pk.top) * 0.6f + 2.5f * (static_cast<float>(fbm(fx / 5.0, fy / 5.0, 2, seed + 2)) - 0.5f)) / 7.0f;
                const int facet = static_cast<int>(std::floor(c));
                const float f = c - static_cast<float>(facet);
                float tone = lit ? 0.8f : 0.3f;
                tone += (unit(hash2(facet, k * 2 + (lit ? 1 : 0), seed)) - 0.5f) * (lit ? 0.24f : 0.12f);
                tone += lit ? -0.14f * f : 0.08f * f;  // each plane turns a little
                if (f < 0.13f) tone -= lit ? 0.28f : 0.1f;  // the crease under a rib
                else if (f > 0.87f && lit) tone += 0.1f;     // the rib's edge in the light
                if (lit && fy - top < 1.5f) tone += 0.12f;   // the crest catches the light
                tone -= 0.18f * down;
                const float streak = static_cast<float>(fbm(fx / 1.6, fy / 16.0, 2, seed + 3)) - 0.5f;
                const float line = look.snowLine * (lit ? 1.0f : 0.75f) + 0.3f * streak + (f < 0.45f ? 0.06f : -0.06f);
                Col colour = down < line ? lerp(look.snowShade, look.snowLit, std::clamp(tone * 1.1f + 0.1f, 0.0f, 1.0f))
                                         : lerp(look.rockShade, look.rockLit, std::clamp(tone, 0.0f, 1.0f));
                colour = lerp(colour, look.air, look.airAtTop + (look.airAtFoot - look.airAtTop) * down);
                img.blend(x, y, colour, cover);
            }
        }
    }
}

// Leaves from deep shadow to the sunlit edge.
struct Foliage {
    Col deep, shade, mid, lit, glint;
};

Col foliageAt(const Foliage& f, float t) {
    const Col stops[] = {f.deep, f.shade, f.mid, f.lit, f.glint};
    t = std::clamp(t, 0.0f, 0.999f) * 4;
    const int i = static_cast<int>(t);
    return lerp(stops[i], stops[i + 1], t - static_cast<float>(i));
}

// A broadleaf tree: the trunk forks into limbs that carry the crown, and the
// crown is a heap of leaf masses, each lit on its upper left and dark below;
// the masses at the back lie in the crown's own shadow, and the limbs show
// in the gaps between the front ones.
void broadleaf(Image& img, float x, float baseY, float h, const Foliage& leaf, Col barkLight, Col barkDark, std::uint32_t seed) {
    const float forkY = baseY - h * 0.36f, R = h * 0.3f;
    const float cx = x + h * 0.02f, cy = baseY - h * 0.66f;
    auto bark = [=](float left, float right) {
        return [=](float px, float py) {
            const float u = std::clamp((px - left) / std::max(1.0f, right - left), 0.0f, 1.0f);
            const float furrow = static_cast<float>(valueNoise(px * 1.3, py * 0.18, seed + 1));
            return lerp(barkDark, barkLight, std::clamp(0.9f - u * 0.9f + (furrow - 0.5f) * 0.5f, 0.0f, 1.0f));
        };
    };
    // The shadow on the grass, to the lower right.
    fillEllipse(img, x + h * 0.12f, baseY + 1, h * 0.22f, 2.5f, flat(hex(0x0a1a08)), 0.5f);
    // The masses at the back, in shadow.
    struct Mass { float x, y, r; bool front; };
    std::vector<Mass> masses;
    for (int i = 0; i < 6; ++i) {
        const float a = -2.6f + i * 0.95f + (unit(hash2(i, 1, seed)) - 0.5f) * 0.5f;
        masses.push_back({cx + std::cos(a) * R * 0.55f, cy + std::sin(a) * static_cast<float>(rowsFor(R * 0.45f)), R * (0.42f + 0.12f * unit(hash2(i, 2, seed))), false});
    }
    for (int i = 0; i < 7; ++i) {
        const float a = -3.0f + i * 0.85f + (unit(hash2(i, 3, seed)) - 0.5f) * 0.4f;
        const float reach = i == 3 ? 0.0f : 0.62f;
        masses.push_back({cx + std::cos(a) * R * reach, cy + std::sin(a) * static_cast<float>(rowsFor(R * 0.5f)) + R * 0.05f,
                          R * (0.34f + 0.1f * unit(hash2(i, 4, seed))), true});
    }
    auto paintMass = [&](const Mass& m) {
        const float rr = m.r;
        const float phase = unit(hash2(static_cast<int>(m.x * 7), static_cast<int>(m.y * 3), seed)) * 6.28f;
        fillRegion(
            img, static_cast<int>(m.x - rr - 2), static_cast<int>(m.y - rr - 2), static_cast<int>(m.x + rr + 2),
            static_cast<int>(m.y + rr + 2),
            [=](float px, float py) {
                const float nx = (px - m.x) / rr, ny = static_cast<float>(unitsFor(py - m.y)) / rr;
                const float a = std::atan2(ny, nx);
                const float scallop = 0.1f * std::sin(a * 7 + phase) + 0.1f * (static_cast<float>(valueNoise(px / 1.8, py / 1.8, seed + 5)) - 0.5f);
                return std::hypot(nx, ny) < 1.0f + scallop;
            },
            [=](float px, float py) {
                const float own = partLight(px, py, m.x, m.y, rr);
                const float whole = partLight(px, py, cx, cy, R * 1.1f);
                float t = 0.55f * own + 0.5f * whole - (m.front ? 0.05f : 0.32f);
                t += 0.3f * (static_cast<float>(valueNoise(px / 1.5, py / 1.3, seed + 7)) - 0.5f);  // clusters of leaves
                return foliageAt(leaf, t);
            });
    };
    for (const Mass& m : masses)
        if (!m.front) paintMass(m);
    // Trunk with a flared foot, then the limbs.
    const float w0 = h * 0.085f, w1 = h * 0.055f;
    fillPolygon(img, {{x - w0 / 2 - 2, baseY}, {x - w1 / 2, forkY}, {x + w1 / 2, forkY}, {x + w0 / 2 + 2, baseY}},
                bark(x - w0 / 2, x + w0 / 2));
    const Point ends[] = {{cx - R * 0.62f, cy - R * 0.05f}, {cx + R * 0.55f, cy - R * 0.15f}, {cx - R * 0.1f, cy - R * 0.55f}, {cx + R * 0.2f, cy + R * 0.1f}};
    for (int i = 0; i < 4; ++i) {
        const float ex = static_cast<float>(ends[i].x), ey = static_cast<float>(ends[i].y);
        const float mx = (x + ex) / 2 + (i % 2 ? 2.0f : -2.0f), my = (forkY + ey) / 2;
        const float wa = w1 * (i == 2 ? 0.55f : 0.45f);
        strokeLine(img, x, forkY + 2, mx, my, wa, bark(std::min(x, mx) - wa, std::max(x, mx) + wa));
        strokeLine(img, mx, my, ex, ey, wa * 0.6f, bark(std::min(mx, ex) - wa, std::max(mx, ex) + wa));
    }
    for (const Mass& m : masses)
        if (m.front) paintMass(m);
}

// The counter bar along the top and the exit sign on its post in the
// bottom-left corner, clear of the screen's edges.
void roundFrame(Image& img) {
    img.pen = foregroundClass;
    panel(img, 0, 0, 320, bonus::skyTop - 1, hex(0x100818), 0.7f, hex(0xc0a070));
    for (int y = 0; y < bonus::skyTop; ++y)
        for (int x = 0; x < img.width; ++x) img.cls[img.index(x, y)] = foregroundClass;
    fillRect(img, 0, bonus::skyTop - 2, 320, 2, flat(hex(0x3a2a18)));
    const float left = exitSignLeft, top = exitSignTop, w = exitSignW, h = exitSignH;
    fillRect(img, left + w / 2 - 2, top + h - 2, 4, 200 - (top + h - 2), [=](float px, float) { return lerp(hex(0x8a5a2a), hex(0x2a1608), std::clamp((px - (left + w / 2 - 2)) / 4, 0.0f, 1.0f)); });
    fillRect(img, left + 2, top + 2, w, h, flat(hex(0x000000)), 0.45f);
    fillRect(img, left, top, w, h, textured(vertical(top, top + h, {{0, hex(0xc08a48)}, {1, hex(0x6a3e1a)}}), 0.25f, 2, 8, 2301));
    frame(img, static_cast<int>(left), static_cast<int>(top), static_cast<int>(w), static_cast<int>(h), 1, hex(0x3a2010), hex(0xf0c080));
    fillPolygon(img, {{left + 6, top + 6}, {left + 12, top + 2.5f}, {left + 12, top + 4.5f}, {left + w - 6, top + 4.5f},
                      {left + w - 6, top + 7.5f}, {left + 12, top + 7.5f}, {left + 12, top + 9.5f}},
                flat(hex(0xffe8b0)));
}

Image meadowLake() {
    Image img;
    img.pen = skyClass;
    // Late morning: the sun high on the upper left, off the picture.
    skyGradient(img, 0, bonus::skyBottom,
                {{0, hex(0x2a5aa8)}, {0.5f, hex(0x6aa0d8)}, {0.85f, hex(0xc8d8e8)}, {1, hex(0xf0e4d0)}});
    glow(img, 10, 20, 160, {255, 235, 190}, 0.35f);
    cloud(img, 74, 60, 56, 10, hex(0xffffff), hex(0x98a2c8), 2101);
    cloud(img, 246, 46, 64, 9, hex(0xffffff), hex(0xa0a8cc), 2102);
    cloud(img, 168, 92, 44, 6, hex(0xfff8f0), hex(0xb0b0cc), 2103, 0.75f);
    // Three ranges, paler and bluer the further away.
    const float foot = bonus::skyBottom;
    mountains(img, {{40, 98, 60, 54}, {118, 90, 50, 62}, {196, 104, 48, 44}, {262, 94, 52, 66}, {330, 108, 40, 40}}, foot,
              {hex(0xe8e4f0), hex(0x6a6e9a), hex(0xffffff), hex(0x9aa4d0), hex(0xb8c8e4), 0.25f, 0.6f, 0.5f}, 2104);
    mountains(img, {{-4, 118, 40, 50}, {86, 116, 44, 40}, {160, 122, 40, 46}, {236, 114, 44, 42}, {306, 120, 40, 40}}, foot,
              {hex(0xb8b0b8), hex(0x3a4270), hex(0xf8f8ff), hex(0x8a94c4), hex(0xa8bcdc), 0.12f, 0.45f, 0.25f}, 2105);
    mountains(img, {{30, 132, 60, 50}, {120, 136, 56, 60}, {214, 131, 60, 50}, {300, 134, 50, 50}}, foot,
              {hex(0x7a9a50), hex(0x1e3a3a), hex(0x7a9a50), hex(0x1e3a3a), hex(0x9ab4c8), 0.08f, 0.4f, -1.0f}, 2106);
    haze(img, 140, static_cast<int>(foot), hex(0xd8e0ea), 0.0f, 0.4f);
    // Foreground: the lake, the near shore with reeds, a tree on either side.
    img.pen = foregroundClass;
    fillRect(img, 0, foot, 320, 200 - foot, vertical(foot, 200, {{0, hex(0x6a98c8)}, {1, hex(0x1a4060)}}));
    water(img, static_cast<int>(foot), 199, hex(0x1a4a70), 0.35f, 2107);
    ridge(img, 2108, 199, 10, 0.03f, textured(vertical(186, 200, {{0, hex(0x5a8a32)}, {1, hex(0x1a3010)}}), 0.25f, 3, 2, 2109));
    for (int k = 0; k < 44; ++k) {
        const float rx = 44.0f + static_cast<float>(hash2(k, 1, 2110) % 250);
        const float rh = 9.0f + static_cast<float>(hash2(k, 2, 2110) % 14);
        const float bend = (unit(hash2(k, 3, 2110)) - 0.3f) * 3;
        strokeLine(img, rx, 199, rx + bend, 199 - rh, 1.0f, flat(hex(0x2a4a18)));
        strokeLine(img, rx - 0.3f, 199, rx + bend - 0.3f, 199 - rh, 0.5f, flat(hex(0x9ab860)), 0.7f);  // lit on the left
        if (k % 4 == 0) {
            fillEllipse(img, rx + bend, 199 - rh + 1, 1.2f, 2.8f, litPart(rx + bend, 199 - rh, 1.5f, hex(0x3a1a08), hex(0xa0683a)));
        }
    }
    const Foliage summer{hex(0x0a1e0c), hex(0x1e4a1a), hex(0x3e7a28), hex(0x7ab040), hex(0xc8e070)};
    broadleaf(img, 40, 192, 118, summer, hex(0x8a6a48), hex(0x2a1a10), 2111);
    broadleaf(img, 286, 193, 92, summer, hex(0x8a6a48), hex(0x2a1a10), 2112);
    roundFrame(img);
    return img;
}

// The tower of Zavik as the title sequence and the story show it: slim and
// round, of pale stone in courses, the purple cone roof with its pennant,
// the little mosaic window under the roof. Here the moon on the left lights it.
void moonlitTowerOfZavik(Image& img, float x, float baseY, float w, float h) {
    const float left = x - w / 2, top = baseY - h;
    auto round = [=](float px) {  // 1 on the moonlit side of the round wall, 0 in its shadow
        const float u = std::clamp((px - left) / w, 0.0f, 1.0f);
        return std::clamp(0.5f + 0.55f * std::sin((0.65f - u) * 3.0f), 0.0f, 1.0f);
    };
    fillRect(img, left, top, w, h, [=](float px, float py) {
        const int course = static_cast<int>((py - top) / 5);
        const bool joint = std::fmod(py - top, 5.0f) < 0.9f || std::fmod(px - left + (course % 2) * 3.5f, 7.0f) < 0.8f;
        const float grain = 0.92f + 0.16f * static_cast<float>(fbm(px / 2.0, py / 1.5, 2, 2210));
        return lerp(hex(0x141628), hex(0xd8dcf0), round(px)) * ((joint ? 0.72f : 1.0f) * grain);
    });
    fillRect(img, left - 2, top - 3, w + 4, 3, [=](float px, float) { return lerp(hex(0x161830), hex(0xe8ecff), round(px)); });
    const float roofH = w * 1.5f;
    fillPolygon(img, {{left - 4, top - 2}, {x, top - roofH}, {left + w + 4, top - 2}}, [=](float px, float py) {
        const float l = std::clamp(1.0f - (px - (left - 4)) / (w + 8), 0.0f, 1.0f);
        const float row = std::fmod(py - (top - roofH), 3.0f) < 0.8f ? 0.7f : 1.0f;
        return lerp(hex(0x140c30), hex(0x9a7ae0), l * l) * row;
    });
    strokeLine(img, x, top - roofH, x, top - roofH - 7, 1.0f, flat(hex(0x3a3450)));
    fillPolygon(img, {{x + 0.5f, top - roofH - 7}, {x + 8, top - roofH - 5}, {x + 0.5f, top - roofH - 3}}, flat(hex(0xc03848)));
    for (float wy = top + 24; wy < baseY - 18; wy += 18) {
        fillRect(img, x - 2.5f, wy - 1, 5, 8, flat(hex(0x0a0810)));
        fillRect(img, x - 1.5f, wy, 3, 6, flat(hex(0xffd070)));
        glow(img, x, wy + 3, 9, {255, 180, 80}, 0.35f);
    }
    fillRect(img, x - 4.5f, baseY - 11, 9, 11, flat(hex(0x08060c)));
    fillEllipse(img, x, baseY - 11, 4.5f, 3, flat(hex(0x08060c)));
    fillRect(img, x - 3.5f, baseY - 10, 7, 10, vertical(baseY - 10, baseY, {{0, hex(0x5a3818)}, {1, hex(0x1a0c04)}}));
    const Col stones[] = {hex(0xff4a5a), hex(0xffc040), hex(0x50e070), hex(0x40a0ff), hex(0xc060ff)};
    fillRect(img, x - 6.5f, top + 5, 13, 13, flat(hex(0x0a0810)));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) fillRect(img, x - 5.5f + c * 4, top + 6 + r * 4, 3, 3, flat(stones[(r * 3 + c) % 5] * 0.85f));
    glow(img, x, top + 11, 26, {200, 160, 255}, 0.4f);
}

// A spruce by moonlight: tiers of drooping boughs widening to the ground,
// ragged at their tips; the upper face of each tier catches the moon on the
// left, its underside lies in the shadow of the tier below.
void moonlitSpruce(Image& img, float x, float baseY, float h, Col dark, Col lit, std::uint32_t seed) {
    const float top = baseY - h, halfW = h * 0.3f, trunkH = h * 0.08f;
    const float tierH = std::max(3.5f, h / 7.0f);
    auto tierAt = [=](float px, float py) {
        const float t = (py - top - std::fabs(px - x) * 0.5f) / tierH;
        return t - std::floor(t);
    };
    auto halfWidth = [=](float px, float py) {
        const float rel = std::clamp((py - top) / (h - trunkH), 0.0f, 1.0f);
        const float rag = 0.8f + 0.35f * static_cast<float>(valueNoise(py * 0.8, std::floor((px - x) / 2.0) * 1.3, seed));
        const float tier = tierAt(px, py);
        return halfW * (0.08f + 0.92f * rel) * (0.35f + 0.65f * tier * tier) * rag;
    };
    strokeLine(img, x, baseY, x, baseY - trunkH - 3, std::max(1.5f, h * 0.05f), flat(dark));
    fillRegion(
        img, static_cast<int>(x - halfW - 3), static_cast<int>(top - 1), static_cast<int>(x + halfW + 3), static_cast<int>(baseY - trunkH + 1),
        [=](float px, float py) { return py >= top && py <= baseY - trunkH && std::fabs(px - x) < halfWidth(px, py); },
        [=](float px, float py) {
            const float w = std::max(0.5f, halfWidth(px, py));
            const float side = std::clamp((x - px) / w, -1.0f, 1.0f);  // +1 on the rim towards the moon
            const float tier = tierAt(px, py);
            float l = 0.1f + 0.45f * std::max(0.0f, side) * (1.0f - tier * 0.6f);
            if (side > 0.5f && w - std::fabs(px - x) < 1.3f) l += 0.3f;
            if (tier > 0.8f) l *= 0.5f;
            l *= 0.75f + 0.5f * static_cast<float>(valueNoise((std::fabs(px - x) - py) * 0.6, py * 0.3, seed + 3));
            return lerp(dark, lit, std::clamp(l, 0.0f, 1.0f));
        });
}

Image moonlitCastle() {
    Image img;
    img.pen = skyClass;
    skyGradient(img, 0, bonus::skyBottom, {{0, hex(0x06081c)}, {0.6f, hex(0x1a2a5a)}, {1, hex(0x4a5a8a)}});
    stars(img, 260, 0, 140, 2201, 1.0f);
    glow(img, 70, 64, 70, {110, 120, 160}, 0.8f);
    sphere(img, 70, 64, 16, hex(0x9090a0), hex(0xf0f0f8), hex(0xffffff));
    // Grey seas on the moon's face.
    fillEllipse(img, 64, 60, 5, 3, flat(hex(0xa8a8b8)), 0.45f);
    fillEllipse(img, 75, 68, 4, 3, flat(hex(0xa8a8b8)), 0.4f);
    fillEllipse(img, 69, 72, 3, 2, flat(hex(0xb0b0c0)), 0.35f);
    // Moonlit on their upper sides, dark beneath.
    cloud(img, 190, 52, 60, 9, hex(0xa0b0d8), hex(0x283058), 2202, 0.8f);
    cloud(img, 128, 100, 62, 7, hex(0x8090c0), hex(0x202850), 2203, 0.7f);
    const float foot = bonus::skyBottom;
    mountains(img, {{30, 100, 60, 50}, {112, 92, 50, 60}, {190, 106, 46, 46}, {250, 96, 50, 60}, {320, 104, 40, 40}}, foot,
              {hex(0x8a98c8), hex(0x141a38), hex(0xd8e0f8), hex(0x3a4878), hex(0x2a3a6a), 0.2f, 0.55f, 0.45f}, 2204);
    mountains(img, {{-6, 126, 44, 50}, {96, 130, 56, 56}, {196, 128, 60, 56}}, foot,
              {hex(0x34406a), hex(0x0c1024), hex(0x34406a), hex(0x0c1024), hex(0x1e2a50), 0.1f, 0.45f, -1.0f}, 2205);
    img.pen = foregroundClass;
    // The lake under the range, dark between the trees.
    fillRect(img, 0, foot, 320, 200 - foot, flat(hex(0x0a1028)));
    water(img, static_cast<int>(foot), 199, hex(0x060a1c), 0.45f, 2208);
    // The tower of Zavik on its knoll across the water, black woods along the bottom.
    fillPolygon(img, {{214, 178}, {232, 154}, {250, 146}, {268, 143}, {290, 146}, {306, 150}, {320, 152}, {320, 178}},
                [](float px, float py) {
                    const float face = static_cast<float>(fbm(px / 6.0, py / 4.0, 2, 2206));
                    const float l = std::clamp(0.55f - (px - 214) / 160.0f - (py - 143) / 60.0f + (face - 0.5f) * 0.4f, 0.0f, 1.0f);
                    return lerp(hex(0x06080e), hex(0x4a5478), l);
                });
    moonlitTowerOfZavik(img, 272, 148, 22, 74);
    ridge(img, 2207, 178, 18, 0.02f, flat(hex(0x080a14)));
    const Col needles = hex(0x03060c), moonlit = hex(0x4a6078);
    // Two rows of woods along the near shore, the back row lower and greyer.
    for (int k = 0; k < 22; ++k) {
        const float tx = 4.0f + k * 15 + (unit(hash2(k, 1, 2211)) - 0.5f) * 8;
        moonlitSpruce(img, tx, 172 + unit(hash2(k, 5, 2211)) * 3, 18.0f + unit(hash2(k, 2, 2211)) * 12, hex(0x0a1020), moonlit * 0.8f, 2212 + k);
    }
    for (int k = 0; k < 14; ++k) {
        const float tx = 12.0f + k * 23 + (unit(hash2(k, 3, 2211)) - 0.5f) * 10;
        moonlitSpruce(img, tx, 182 + unit(hash2(k, 6, 2211)) * 5, 28.0f + unit(hash2(k, 4, 2211)) * 14, needles, moonlit, 2240 + k);
    }
    fillRect(img, 0, 184, 320, 16, vertical(184, 200, {{0, hex(0x060812)}, {1, hex(0x030308)}}));
    moonlitSpruce(img, 14, 186, 110, needles, moonlit, 2260);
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
    lettering(sheet, paintedText("bonus.hitBanner"), bonus::bannerX + 43 - letteringWidth(paintedText("bonus.hitBanner"), 1.65f) / 2, bonus::bannerY + 6.5f, 1.65f,
              vertical(bonus::bannerY + 6, bonus::bannerY + 20, {{0, hex(0xff4020)}, {1, hex(0x801008)}}), hex(0xfff8e0), 1.0f);

    Group g = roundPalette();
    PaletteBuilder pal = reduce({&bg, &sheet}, g);
    Canvas bgC = toCanvas(bg, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes.at(foregroundClass), col); };
    TextStyle label;
    label.colour = ink({255, 220, 150});
    label.shadow = ink({0, 0, 0});
    drawLabel(bgC, paintedText("bonus.film"), 10, 5, label);
    // The hit banner comes over x 85..170: the labels stay clear of it.
    drawLabelRight(bgC, paintedText("bonus.hits"), bonus::bannerShownX - 3, 5, label);
    drawLabelRight(bgC, paintedText("bonus.time"), 310, 5, label);
    drawLabelCentred(bgC, paintedText(night ? "bonus.nightHeading" : "bonus.lakeHeading"), 222, 10, label);
    TextStyle exit;
    exit.colour = ink({255, 240, 200});
    exit.shadow = ink({20, 10, 0});
    drawLabelCentred(bgC, paintedText("bonus.end"), static_cast<int>(exitSignLeft + exitSignW / 2), static_cast<int>(exitSignTop) + 11, exit);
    Canvas sheetC = spriteSheet(night, pal, g, sheet);

    extras::store(set, bgName, bgC, pal);
    extras::store(set, sheetName, sheetC, pal, bgName);
    set.addScene(roundScene(night ? "ZAV21.ROM" : "ZAV20.ROM", bgName, sheetName));
}

// ---------------------------------------------------------------- opening, instructions, result

// A rounded rectangle (corner radius r).
FloatRegion roundedRect(float x, float y, float w, float h, float r) {
    return [=](float px, float py) {
        const float dx = std::max({x + r - px, 0.0f, px - (x + w - r)}), dy = std::max({y + r - py, 0.0f, py - (y + h - r)});
        return px >= x && px < x + w && py >= y && py < y + h && dx * dx + dy * dy <= r * r;
    };
}

// A 35 mm reflex camera seen from the front, standing on y = baseY, lit from
// the upper left: black grained leather between chrome plates, the prism
// hump with its window, the lens in rings of chrome and knurled black with
// the sky in its glass. Its shadow falls to the lower right.
void camera(Image& img, float cx, float baseY, float s, bool shadow = true) {
    const float w = 112 * s, h = 62 * s, x = cx - w / 2, y = baseY - h;
    auto lit = [=](float px, float py) { return std::clamp(1.0f - (px - x) / w * 0.7f - (py - y) / h * 0.5f, 0.0f, 1.0f); };
    if (shadow) fillEllipse(img, cx + 14 * s, baseY + 1, w * 0.58f, 5 * s, flat(hex(0x000000)), 0.45f);
    // The prism hump and its little window.
    fillPolygon(img, {{cx - 18 * s, y + 2}, {cx - 11 * s, y - 14 * s}, {cx + 11 * s, y - 14 * s}, {cx + 18 * s, y + 2}},
                [=](float px, float py) { return lerp(hex(0x1a1a20), hex(0xd8dce8), lit(px, py) * 0.9f); });
    fillRect(img, cx - 6 * s, y - 11 * s, 12 * s, 5 * s, vertical(y - 11 * s, y - 6 * s, {{0, hex(0x0a0c14)}, {1, hex(0x2a3a5a)}}));
    // Chrome top plate, the body, a chrome bottom plate.
    fillRegion(img, static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 1, static_cast<int>(baseY) + 1,
               roundedRect(x, y, w, h, 5 * s), [=](float px, float py) {
                   const float v = (py - y) / h;
                   if (v < 0.2f || v > 0.9f) {
                       const float t = v < 0.2f ? v / 0.2f : (v - 0.9f) / 0.1f;
                       return lerp(lerp(hex(0xf0f4ff), hex(0x9aa0b0), t), hex(0x3a3e48), 1.0f - lit(px, py));
                   }
                   const float grain = static_cast<float>(noise01(static_cast<int>(px * 0.7f), static_cast<int>(py * 0.7f), 2401));
                   return lerp(hex(0x0c0c10), hex(0x3a3a44), lit(px, py) * 0.8f + grain * 0.2f);
               });
    strokeLine(img, x + 3, y + 1, x + w - 4, y + 1, 0.9f, flat({255, 255, 255}), 0.8f);  // the light on the top edge
    strokeLine(img, x + 0.7f, y + 4, x + 0.7f, baseY - 4, 0.9f, flat(hex(0xc0c4d0)), 0.6f);
    // Shutter button, winding lever, the red light of the timer, the rewind knob.
    fillRect(img, x + w - 24 * s, y - 4 * s, 8 * s, 4 * s, vertical(y - 4 * s, y, {{0, hex(0xf0f0f8)}, {1, hex(0x6a6a78)}}));
    fillRect(img, x + w - 14 * s, y - 2.5f * s, 13 * s, 2.5f * s, flat(hex(0x2a2a30)));
    fillRect(img, x + 10 * s, y - 5 * s, 12 * s, 5 * s, vertical(y - 5 * s, y, {{0, hex(0xd8dce8)}, {1, hex(0x4a4e58)}}));
    fillEllipse(img, x + w - 14 * s, y + h * 0.32f, 2.6f * s, 2.6f * s, flat(hex(0xe02818)));
    fillEllipse(img, x + w - 14.8f * s, y + h * 0.32f - 0.8f * s, 1.0f * s, 1.0f * s, flat(hex(0xffb0a0)));
    // The lens: chrome mount, knurled focus ring, chrome front, glass.
    const float lx = cx, ly = y + h * 0.56f, r = 27 * s;
    fillEllipse(img, lx + 3 * s, ly + 3 * s, r + 1, r + 1, flat(hex(0x000000)), 0.5f);
    sphere(img, lx, ly, r, hex(0x2a2c34), hex(0x9aa0ac), hex(0xffffff));
    fillEllipse(img, lx, ly, r * 0.86f, r * 0.86f, [=](float px, float py) {
        const float a = std::atan2(py - ly, px - lx);
        const float knurl = std::sin(a * 36.0f) > 0 ? 1.0f : 0.55f;
        return lerp(hex(0x050508), hex(0x4a4a56), std::clamp(0.5f - 0.5f * std::sin(a + 0.8f), 0.0f, 1.0f)) * knurl;
    });
    sphere(img, lx, ly, r * 0.66f, hex(0x3a3c44), hex(0xb0b4c0), hex(0xffffff));
    fillEllipse(img, lx, ly, r * 0.54f, r * 0.54f, [=](float px, float py) {
        const float nx = (px - lx) / (r * 0.54f), ny = (py - ly) / (r * 0.54f);
        Col c = lerp(hex(0x3a60b0), hex(0x040614), std::clamp(0.5f + 0.5f * (nx + ny) * 0.7f, 0.0f, 1.0f));
        const float ring = std::hypot(nx, ny);
        if (ring > 0.55f && ring < 0.62f) c = lerp(c, hex(0xa070ff), 0.5f);  // the coating's violet ring
        return c;
    });
    fillEllipse(img, lx - r * 0.2f, ly - r * 0.22f, r * 0.16f, r * 0.1f, flat({255, 255, 255}), 0.9f);
    fillEllipse(img, lx + r * 0.2f, ly + r * 0.22f, r * 0.06f, r * 0.05f, flat(hex(0xffe0b0)), 0.7f);
}

// The lake at sunrise behind the opening and the rules: the sun low on the
// left, its rays across the sky, mountains in haze, the lake mirroring them
// and a jetty of planks running in from the bottom.
Image sunriseLake() {
    Image img;
    skyGradient(img, 0, 132, {{0, hex(0x1c3c8c)}, {0.5f, hex(0x5a8ad0)}, {0.82f, hex(0xf0c0a0)}, {1, hex(0xffe4b8)}});
    const float sunX = 74, sunY = 106;
    for (int k = 0; k < 14; ++k) {
        const float a = -3.05f + k * 0.22f;
        fillPolygon(img, {{sunX, sunY}, {sunX + std::cos(a) * 420, sunY + std::sin(a) * 420},
                          {sunX + std::cos(a + 0.09f) * 420, sunY + std::sin(a + 0.09f) * 420}},
                    flat(hex(0xfff4d0)), 0.13f);
    }
    glow(img, sunX, sunY, 150, {255, 190, 110}, 0.75f);
    glow(img, sunX, sunY, 30, {255, 240, 200}, 0.8f);
    fillEllipse(img, sunX, sunY, 11, static_cast<float>(rowsFor(11)), flat(hex(0xfffae8)));  // round as shown at 4:3
    cloud(img, 230, 46, 80, 10, hex(0xffffff), hex(0xa8a0c8), 2501);
    cloud(img, 120, 78, 60, 6, hex(0xfff0e0), hex(0xc0a0b0), 2502, 0.7f);
    // The same ranges as in the rounds, in the low sun from the left: the
    // sun stands in a saddle, the far peaks pink on their lit faces.
    mountains(img, {{12, 102, 40, 44}, {150, 96, 56, 58}, {228, 100, 50, 48}, {300, 94, 48, 50}}, 132,
              {hex(0xf0b0a0), hex(0x5a5a90), hex(0xfff0e0), hex(0x9a98c8), hex(0xf0c8c0), 0.3f, 0.65f, 0.45f}, 2503);
    mountains(img, {{44, 118, 46, 40}, {112, 114, 40, 50}, {196, 118, 50, 48}, {272, 112, 44, 56}}, 132,
              {hex(0xc08890), hex(0x34386a), hex(0xffe8e0), hex(0x8a88b8), hex(0xe8c4c4), 0.15f, 0.5f, 0.2f}, 2504);
    haze(img, 110, 132, hex(0xf0d0c0), 0.0f, 0.45f);
    water(img, 132, 199, hex(0x1a4a78), 0.35f, 2505);
    // The sun's path on the water.
    for (int n = 0; n < 160; ++n) {
        const float depth = static_cast<float>(noise01(n, 1, 2506));
        const float y = 134 + depth * depth * 64, u = static_cast<float>(noise01(n, 2, 2506)) * 2 - 1;
        const float x = sunX + u * (5 + depth * 34), len = 2 + 7 * static_cast<float>(noise01(n, 3, 2506));
        strokeLine(img, x - len / 2, y, x + len / 2, y, 0.8f, flat(hex(0xfff4d0)), 0.9f - 0.6f * std::fabs(u));
    }
    // Reeds along the right-hand shore, dark against the light.
    for (int k = 0; k < 30; ++k) {
        const float rx = 250 + static_cast<float>(hash2(k, 1, 2507) % 70), rh = 14 + static_cast<float>(hash2(k, 2, 2507) % 22);
        strokeLine(img, rx, 200, rx + 1.5f, 200 - rh, 1.0f, flat(hex(0x2a3a18)));
        strokeLine(img, rx + 0.5f, 200, rx + 1.5f, 200 - rh, 0.5f, flat(hex(0x8a9a50)), 0.7f);
        if (k % 3 == 0) fillEllipse(img, rx + 1.5f, 200 - rh + 2, 1.3f, 3.2f, flat(hex(0x5a3418)));
    }
    return img;
}

// The jetty the camera stands on: planks running into the picture, lit from
// the upper left, their grain along their length, posts into the water.
void jetty(Image& img) {
    const float top = 160, vx = 150;
    const std::vector<Point> outline = {{70, top}, {230, top}, {300, 200}, {0, 200}};
    for (float px : {74.0f, 226.0f}) {
        const float dx = px < vx ? -1 : 1;
        fillRect(img, px - 3 + dx * 2, top - 6, 6, 18, vertical(top - 6, top + 12, {{0, hex(0x9a7048)}, {1, hex(0x2a1a0c)}}));
    }
    fillPolygon(img, outline, [=](float px, float py) {
        const float t = (py - top) / 40.0f;
        const float across = (px - vx) / (0.5f + 0.5f * t);  // along the planks' width at this depth
        const float plank = across / 16.0f - std::floor(across / 16.0f);
        const int index = static_cast<int>(std::floor(across / 16.0f));
        float l = 0.55f + 0.25f * static_cast<float>(noise01(index, 0, 2508)) - 0.2f * (px - 70) / 230.0f;
        const float grain = static_cast<float>(valueNoise(across * 1.5, py * 0.15 + index * 7.0, 2509));
        l *= 0.8f + 0.35f * grain;
        if (plank < 0.08f) l *= 0.35f;   // the gap between two planks
        if (plank > 0.9f) l *= 1.15f;    // the lit edge of the next
        return lerp(hex(0x3a2410), hex(0xd8a868), std::clamp(l, 0.0f, 1.0f));
    });
    strokeLine(img, 70, top, 230, top, 1.0f, flat(hex(0xffe0a8)), 0.8f);  // the front edge in the sun
    for (int k = 0; k < 3; ++k) {  // nail heads along a cross board
        const float ny = top + 12 + k * 11;
        strokeLine(img, 40 - k * 20.0f, ny + 1, 262 + k * 14.0f, ny + 1, 0.7f, flat(hex(0x1a0e06)), 0.4f);
    }
}

// A developed photo lying on the table: white border, the picture, a soft
// shadow to the lower right (the lamp is at the upper left).
void photo(Image& img, float cx, float cy, float w, float h, float angle, const Image& picture) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    auto corner = [&](float u, float v, float dx = 0, float dy = 0) {
        return Point{cx + u * ca - v * sa + dx, cy + u * sa + v * ca + dy};
    };
    auto quad = [&](float hw, float hh, float dx, float dy) {
        return std::vector<Point>{corner(-hw, -hh, dx, dy), corner(hw, -hh, dx, dy), corner(hw, hh, dx, dy), corner(-hw, hh, dx, dy)};
    };
    fillPolygon(img, quad(w / 2, h / 2, 3, 4), flat(hex(0x000000)), 0.45f);
    fillPolygon(img, quad(w / 2, h / 2, 0, 0), [=](float px, float py) {
        const float u = (px - cx) * ca + (py - cy) * sa;
        return lerp(hex(0xfffcf0), hex(0xd8d0c0), std::clamp((u + w / 2) / w, 0.0f, 1.0f) * 0.6f);
    });
    const float iw = w - 8, ih = iw * picture.height / picture.width;
    const float top = -h / 2 + 4;
    fillPolygon(img, {corner(-iw / 2, top), corner(iw / 2, top), corner(iw / 2, top + ih), corner(-iw / 2, top + ih)},
                [&, ca, sa](float px, float py) {
                    const float u = (px - cx) * ca + (py - cy) * sa, v = -(px - cx) * sa + (py - cy) * ca;
                    const int sx = std::clamp(static_cast<int>((u + iw / 2) / iw * picture.width), 0, picture.width - 1);
                    const int sy = std::clamp(static_cast<int>((v - top) / ih * picture.height), 0, picture.height - 1);
                    return picture.get(sx, sy);
                });
}

// The small pictures on the photos.
Image snapshot(int kind) {
    Image pic(40, 30);
    if (kind == 1) {
        skyGradient(pic, 0, 30, {{0, hex(0x06081c)}, {1, hex(0x3a4a7a)}});
        stars(pic, 14, 0, 20, 2601, 1.0f);
        sphere(pic, 32, 7, 4, hex(0x9090a0), hex(0xf0f0f8), hex(0xffffff));
        fillRect(pic, 0, 26, 40, 4, flat(hex(0x04060c)));
        owl(pic, 8, 8);
    } else {
        skyGradient(pic, 0, 22, {{0, hex(0x2a5aa8)}, {1, hex(0xffe0b0)}});
        fillRect(pic, 0, 22, 40, 8, vertical(22, 30, {{0, hex(0x6a98c8)}, {1, hex(0x1a4060)}}));
        if (kind == 0) duck(pic, 6, 6);
        else gull(pic, 8, 5);
    }
    return pic;
}

void addOpeningAndResult(DataSet& set) {
    // ZAV999 and ZAV998 share a palette: the lake at sunrise with the camera
    // on the jetty.
    Image opening = sunriseLake();
    jetty(opening);
    camera(opening, 160, 170, 1.0f);
    duck(opening, 36, 92);
    gull(opening, 256, 86);
    letteringCentred(opening, paintedText("bonus.title"), 160, 14, 4.0f,
                     vertical(14, 42, {{0, hex(0xfff8c0)}, {0.45f, hex(0xffb020)}, {0.5f, hex(0x8a3a08)}, {0.6f, hex(0xc05010)}, {1, hex(0xffd060)}}),
                     hex(0x2a0c04), 1.8f, 3, hex(0x0a0820));

    Image rules = sunriseLake();
    haze(rules, 0, 199, hex(0x1a2a50), 0.55f, 0.55f);
    // A sheet of paper pinned over the view: its shadow falls to the lower right.
    fillRect(rules, 20, 18, 288, 172, flat(hex(0x000000)), 0.5f);
    fillRect(rules, 16, 14, 288, 172, [](float px, float py) {
        const float fibre = static_cast<float>(valueNoise(px / 14.0, py / 3.0, 2504));
        Col c = lerp(hex(0xfff6dc), hex(0xe0cca0), std::clamp((px - 16) / 288 * 0.5f + (py - 14) / 172 * 0.5f, 0.0f, 1.0f));
        return c * (0.97f + 0.05f * fibre);
    });
    fillRect(rules, 16, 14, 288, 1, flat(hex(0xffffff)), 0.8f);
    fillRect(rules, 303, 14, 1, 172, flat(hex(0xa08050)), 0.8f);
    fillRect(rules, 16, 185, 288, 1, flat(hex(0xa08050)), 0.8f);
    // A turned-up corner at the lower right.
    fillPolygon(rules, {{304, 170}, {304, 186}, {288, 186}}, flat(hex(0x0e1630)));
    fillPolygon(rules, {{304, 170}, {288, 186}, {292, 172}}, vertical(170, 186, {{0, hex(0xd8c49a)}, {1, hex(0xfff0d0)}}));
    // Pins at the top corners, lit from the upper left.
    for (float px : {30.0f, 290.0f}) {
        fillEllipse(rules, px + 2, 22, 3, 2, flat(hex(0x000000)), 0.4f);
        sphere(rules, px, 20, 3.5f, hex(0x6a0808), hex(0xd02020), hex(0xffc0b0));
    }
    camera(rules, 272, 176, 0.36f);
    duck(rules, 26, 160);

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&opening, &rules}, g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    Canvas openingC = toCanvas(opening, pal.palette(), g);
    textBlock(openingC, paintedLines("bonus.safari"), 160, 52, 10, ink({255, 255, 255}), ink({20, 20, 60}), 2);
    textBlock(openingC, paintedLines("bonus.clickToStart"), 160, 186, 10, ink({255, 245, 220}), ink({30, 15, 5}));
    Canvas rulesC = toCanvas(rules, pal.palette(), g);
    textBlock(rulesC, paintedLines("bonus.rulesHeading"), 160, 24, 12, ink({120, 30, 10}), ink({230, 200, 150}), 1);
    textBlock(rulesC,
              paintedLines("bonus.rules"),
              160, 42, 11, ink({30, 20, 10}), ink({220, 200, 160}));
    extras::store(set, "ZAV999.QPC", openingC, pal);
    extras::store(set, "ZAV998.QPC", rulesC, pal, "ZAV999.QPC");

    // ZAV997: the developed pictures on the table under the lamp, the camera
    // beside them, the score before and after on a slate.
    Image result;
    fillRect(result, 0, 0, 320, 200, [](float px, float py) {
        // Boards running across, the grain along them, the lamp's pool of light at the upper left.
        const int board = static_cast<int>(py / 25);
        const float grain = static_cast<float>(fbm(px / 40.0, py / 1.6 + board * 9.0, 3, 2601));
        const float lamp = std::clamp(1.0f - std::hypot(px - 90, (py - 50) * 1.3f) / 260.0f, 0.0f, 1.0f);
        Col c = lerp(hex(0x2a1408), hex(0x9a6434), 0.25f + 0.6f * lamp + 0.25f * (grain - 0.5f));
        if (std::fmod(py, 25.0f) < 1.2f) c = c * 0.4f;
        return c;
    });
    photo(result, 46, 62, 52, 52, -0.12f, snapshot(0));
    photo(result, 100, 74, 52, 52, 0.08f, snapshot(1));
    photo(result, 62, 122, 52, 52, 0.2f, snapshot(2));
    camera(result, 232, 64, 0.72f);
    // The slate for the scores: dark stone in a wooden frame.
    fillRect(result, 154, 100, 160, 66, flat(hex(0x000000)), 0.5f);
    fillRect(result, 150, 96, 160, 66, vertical(96, 162, {{0, hex(0xc08a50)}, {1, hex(0x5a3418)}}));
    fillRect(result, 150, 96, 160, 1, flat(hex(0xffe0b0)), 0.8f);
    fillRect(result, 150, 96, 1, 66, flat(hex(0xffe0b0)), 0.6f);
    fillRect(result, 154, 100, 152, 58, [](float px, float py) {
        const float smear = static_cast<float>(valueNoise(px / 30.0, py / 12.0, 2602));
        return lerp(hex(0x14161a), hex(0x2a2e34), smear * 0.8f);
    });
    fillRect(result, 154, 100, 152, 1, flat(hex(0x050506)));
    fillRect(result, 154, 100, 1, 58, flat(hex(0x050506)));

    Group rg = extras::ownPalette();
    PaletteBuilder rpal = reduce({&result}, rg);
    auto rink = [&](Col col) { return nearest(rpal.palette(), rg.classes[0], col); };
    Canvas resultC = toCanvas(result, rpal.palette(), rg);
    TextStyle label;
    label.colour = rink({255, 220, 150});
    label.shadow = rink({0, 0, 0});
    drawLabel(resultC, paintedText("bonus.scoreBefore"), 158, 104, label);
    drawLabel(resultC, cp437(paintedText("bonus.scoreNow")), 158, 138, label);
    textBlock(resultC, paintedLines("bonus.developed"), 88, 176, 10, rink({255, 240, 210}), rink({0, 0, 0}));
    extras::store(set, "ZAV997.QPC", resultC, rpal);
}

}  // namespace

void addBonusRounds(DataSet& set) {
    addOpeningAndResult(set);
    addVariant(set, false);
    addVariant(set, true);
}

}  // namespace zavik::data
