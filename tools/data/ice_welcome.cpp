// Game type 4's welcome: the ice land gives 10000 points once per run.
#include <algorithm>
#include <cmath>

#include "extras_parts.h"
#include "figures.h"
#include "headline.h"
#include "story.h"
#include "texts.h"

namespace zavik::data {

using namespace paint;
using namespace story;

namespace {

// The ice land as the board shows it: the moon high on the left, a soft
// curtain of northern lights over faceted peaks lit on their left faces,
// and a snow field in drifts.
void iceNight(Image& v) {
    const float w = static_cast<float>(v.width);
    fillRect(v, 0, 0, w, 100, vertical(0, 100, {{0, hex(0x03071a)}, {0.6f, hex(0x0e1e4a)}, {1, hex(0x22386e)}}));
    stars(v, 170, 0, 92, 2012, 0.85f);
    // The moon and its halo.
    glow(v, 26, 22, 30, {120, 140, 190}, 0.35f);
    fillEllipse(v, 26, 22, 9, 9 / static_cast<float>(pixelAspect), [](float x, float y) {
        const float sea = static_cast<float>(fbm(x / 4.0, y / 3.0, 3, 61));
        return sea > 0.58f ? Col{196, 204, 222} : Col{240, 242, 250};
    });
    // The aurora: a curtain with a wandering lower hem, rays rising from it,
    // green at the hem and violet where they fade; light added to the night.
    for (int x = 60; x < v.width; ++x) {
        const float hem = 70 + 5 * std::sin(x * 0.031f + 1) + 3 * std::sin(x * 0.083f + 2);
        const float ray = 0.35f + 0.65f * static_cast<float>(valueNoise(x / 2.6, 0.5, 2013));
        const float reach = 10 + 22 * ray;
        const float ends = std::clamp((x - 60) / 50.0f, 0.0f, 1.0f) * std::clamp((w - 8 - x) / 30.0f, 0.0f, 1.0f);
        const float fold = 0.6f + 0.4f * std::sin(x * 0.05f + std::sin(x * 0.017f) * 2);
        for (int y = 38; y < 96; ++y) {
            const float up = (hem - y) / reach;
            float k = up < 0 ? std::exp(-up * up * 12) : std::exp(-up * 1.6f) * std::clamp((y - 38) / 8.0f, 0.0f, 1.0f);
            k *= ends * fold * (0.2f + 0.8f * ray * ray);
            if (k < 0.02f) continue;
            const Col light = lerp(Col{70, 235, 150}, Col{120, 60, 190}, std::clamp(up * 1.2f, 0.0f, 1.0f));
            v.blend(x, y, v.get(x, y) + light * (1.3f * k), std::min(1.0f, 2.4f * k));
        }
    }
    // The range: peaks lit on their left faces, snow streaked down the gullies.
    struct Peak { float x, top, half; };
    const Peak peaks[] = {{20, 66, 60}, {105, 58, 55}, {190, 70, 50}, {255, 56, 60}, {320, 68, 45},
                          {60, 80, 40}, {150, 84, 38}, {225, 86, 36}, {290, 82, 36}};
    const float base = 104;
    for (int i = 0; i < 9; ++i) {
        const Peak& pk = peaks[i];
        const bool front = i >= 5;
        for (int x = static_cast<int>(pk.x - pk.half); x < pk.x + pk.half; ++x) {
            if (x < 0 || x >= v.width) continue;
            const float d = std::abs(x - pk.x) / pk.half;
            const float top = pk.top + (base - pk.top) * std::pow(d, 0.85f) + 4 * (static_cast<float>(fbm(x / 7.0, i, 3, 40)) - 0.5f);
            for (int y = static_cast<int>(top); y < base; ++y) {
                const float spine = pk.x + 5 * (static_cast<float>(fbm(y / 11.0, i, 2, 41)) - 0.5f) + (y - pk.top) * 0.12f;
                const bool lit = x < spine;
                const float down = (y - top) / (base - pk.top);
                const float gully = static_cast<float>(fbm((x - (y - pk.top) * (lit ? -0.55f : 0.55f)) / 2.3, y / 28.0, 2, 42 + i));
                float t = lit ? 0.9f - 0.25f * down : 0.42f - 0.12f * down;
                t += 0.22f * (gully - 0.5f) * (lit ? 1.0f : 0.8f);
                if (!front) t -= 0.12f;
                if (y - top < 1.5f && lit) t += 0.1f;
                t = std::clamp(t - 0.25f * down * down, 0.05f, 1.0f);
                v.blend(x, y, lerp(lerp(Col{26, 36, 70}, Col{150, 180, 225}, std::min(1.0f, t * 2)),
                                   Col{245, 250, 255}, std::max(0.0f, t * 2 - 1)), 1.0f);
            }
        }
    }
    // The snow field: drifts piled by the wind from the left, lit on their windward sides.
    fillRect(v, 0, 100, w, static_cast<float>(v.height) - 100, [=](float x, float y) {
        const float near = (y - 100) / (v.height - 100.0f);
        const float phase = x / 46.0f - (y - 100) / (9.0f + 10 * near) + 1.4f * static_cast<float>(fbm(x / 70.0, y / 25.0, 2, 36));
        const float f = phase - std::floor(phase);
        const float t = (f < 0.82f ? 0.62f + 0.34f * f : 0.5f - 0.6f * (f - 0.82f)) + 0.12f * near;
        return lerp(Col{120, 140, 190}, Col{240, 246, 255}, std::clamp(t, 0.0f, 1.0f));
    });
}

}  // namespace

void addIceLandWelcome(DataSet& set) {
    Image img;
    Image view(320, 130);
    iceNight(view);
    igloo(view, 230, 120, 36, true);
    person(view, Who::apprentice, 90, 126, 62, posed(false, Arm::raise, Arm::staff));
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 320; ++x) img.px[img.index(x, y)] = view.px[view.index(x, y)];
    fillRect(img, 0, 130, 320, 70, textured(vertical(130, 200, {{0, hex(0xe8f4ff)}, {1, hex(0x90b0d8)}}), 0.08f, 20, 4, 2011));
    // An open chest heaped with ice crystals.
    chest(img, 156, 144, 60, 28, true);
    glow(img, 168, 110, 60, {200, 230, 255}, 0.7f);
    for (int k = 0; k < 11; ++k)
        crystal(img, 136 + k * 5.6f, 113 - static_cast<float>((k * 7) % 4) * 1.5f, 3.5f + (k % 3) * 0.6f,
                k % 2 ? hex(0x80d0ff) : hex(0xf0f8ff), 0.3f);
    panel(img, 10, 150, 300, 44, hex(0x0a1a3a), 0.75f, hex(0xc0e0ff));
    // The heading in the game's headline lettering: old gold, as on the
    // secrets, standing out against the pale sky.
    headlineCentred(img, paintedText("iceWelcome.heading"), 160, 6, {.scale = 4, .tracking = 1, .shadowOffset = 3},
                    hex(0x5a2e08), hex(0xd89a30), hex(0xfff4c0), hex(0x1c0c02), hex(0x000814));

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&img}, g);
    Canvas c = toCanvas(img, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    textBlock(c, paintedLines("iceWelcome.text"),
              160, 156, 12, ink({255, 255, 255}), ink({0, 0, 20}));
    extras::store(set, "ZAV201.QPC", c, pal);
}


}  // namespace zavik::data
