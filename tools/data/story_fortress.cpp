// The story's end: Graumar's fortress, the stones laid before him, and the
// finale with the mosaic shining again.
#include <cmath>
#include <tuple>

#include "figures.h"
#include "figures.h"
#include "story.h"
#include "texts.h"

namespace zavik::data::story {

using namespace paint;

namespace {

// Graumar's hall: grey stone walls in courses, round pillars lit from the
// high window at the upper left, a floor of flags.
void greyHall(Image& v, std::uint32_t seed) {
    // Every surface is shaded in whole steps of the stone ramp, so the walls
    // read as stone and not as a checker of two greys.
    const float wx = 50, wy = 12, ww = 20, wh = 30;
    // The shaft of light from the window, slanting down to the floor.
    const std::vector<Point> shaft{{wx + 2, wy + 4}, {wx + ww, wy + wh}, {wx + ww + 110, 118}, {wx + 40, 124}};
    auto inShaft = [=](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = shaft.size() - 1; i < shaft.size(); j = i++) {
            const Point& a = shaft[i];
            const Point& b = shaft[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    const float hallLight = 0.0f;
    auto window = [=](float x, float y) { return std::max(hallLight, 1.0f - std::hypot(x - 60, (y - 25) * 1.2f) / 260.0f); };
    fillRect(v, 0, 0, static_cast<float>(v.width), static_cast<float>(v.height), [=](float x, float y) {
        int row = static_cast<int>(y / 9);
        float col = (x + (row % 2) * 11) / 22;
        float inRow = y - row * 9, inCol = col - std::floor(col);
        // Each block a little proud of the wall: lit along its top and left, its foot in shade.
        float lit = 0.06f + 0.32f * window(x, y) + 0.06f * static_cast<float>(noise01(row, static_cast<int>(col), seed));
        if (inRow < 1 || inCol < 0.05f) lit -= 0.08f;
        else if (inRow < 2 || inCol < 0.1f) lit += 0.05f;
        else if (inRow > 8) lit -= 0.04f;
        if (inShaft(x, y)) lit += 0.1f;
        return onRamp(Tone::stone, lit);
    });
    fillRect(v, 0, 112, static_cast<float>(v.width), 18, [=](float x, float y) {
        // Flags in rows running towards us, lit in the pool under the window.
        float row = (y - 112) / 4.5f;
        float col = (x - 160) / (14 + (y - 112) * 1.2f) + std::floor(row) * 0.5f;
        bool joint = row - std::floor(row) < 0.2f || col - std::floor(col) < 0.06f;
        float lit = 0.14f + 0.25f * window(x, y) + (inShaft(x, y) ? 0.12f : 0.0f) - (joint ? 0.08f : 0.0f);
        return onRamp(Tone::stone, lit + 0.04f * static_cast<float>(noise01(static_cast<int>(col), static_cast<int>(row), seed + 1)));
    });
    for (int k = 0; k < 5; ++k) {
        float px = 20 + k * 64.0f, pw = 16;
        fillEllipse(v, px + pw + 5, 113, 12, 2.5f, flat(onRamp(Tone::stone, 0.04f)));
        fillRect(v, px, 0, pw, 112, [=](float x, float y) {
            float u = (x - px) / pw;  // round: lit at the left third, dark at the right edge
            float lit = std::clamp(1.0f - std::fabs(u - 0.3f) * 1.6f, 0.0f, 1.0f);
            return onRamp(Tone::stone, 0.04f + lit * lit * (0.25f + 0.3f * window(x, y)) + (inShaft(x, y) ? 0.08f : 0.0f));
        });
        for (auto [top, h, up] : {std::tuple{104.0f, 8.0f, true}, {0.0f, 7.0f, false}})
            fillRect(v, px - 3, top, pw + 6, h, [=](float x, float y) {
                float u = (x - px + 3) / (pw + 6), w = (y - top) / h;
                return onRamp(Tone::stone, 0.08f + 0.35f * window(x, y) * (1.2f - u) * (up ? 1.2f - w : w + 0.3f));
            });
    }
    // The high window between the first pillars: an arch of pale sky behind bars.
    auto inWindow = [=](float x, float y) {
        return x > wx && x < wx + ww && y < wy + wh && (y > wy + ww / 2 || std::hypot(x - wx - ww / 2, y - wy - ww / 2) < ww / 2);
    };
    fillRegion(v, static_cast<int>(wx) - 3, static_cast<int>(wy) - 3, static_cast<int>(wx + ww) + 3, static_cast<int>(wy + wh) + 4,
               [=](float x, float y) { return inWindow(x - 2, y - 2) || inWindow(x + 2, y + 2); }, flat(onRamp(Tone::stone, 0.07f)));
    fillRegion(v, static_cast<int>(wx), static_cast<int>(wy), static_cast<int>(wx + ww), static_cast<int>(wy + wh), inWindow,
               [=](float x, float y) {
                   bool bar = std::fmod(x - wx, 6.7f) < 1.2f || std::fabs(y - wy - 18) < 0.7f;
                   return bar ? onRamp(Tone::stone, 0.1f) : onRamp(Tone::stone, 0.95f - (y - wy) / 120);
               });
}

// A heap of the stolen stones, grey board tiles piled in rows that get
// shorter towards the top; the back rows first, so the front ones lie on them.
void stoneHeap(Image& v, float cx, float baseY, float halfW, float height) {
    fillEllipse(v, cx + 10, baseY, halfW + 10, 4, flat({0, 0, 0}), 0.45f);
    const int w = 14, rows = 6;
    const float rowStep = height / rows;
    for (int r = rows - 1; r >= 0; --r) {
        float reach = halfW * (1 - static_cast<float>(r) / (rows + 1)) * (1 - 0.1f * r / rows);
        float y = baseY - rowStep * (r + 1) - 3;
        int count = static_cast<int>(reach * 2 / (w - 3));
        for (int n = 0; n < count; ++n) {
            float x = cx - reach + n * (w - 3) + static_cast<float>(noise01(n, r, 1811)) * 4 - 2;
            float dy = static_cast<float>(noise01(n, r + 9, 1811)) * 3;
            float side = 1.0f - 0.35f * (x - cx + halfW) / (halfW * 2);
            drainedStone(v, static_cast<int>(x), static_cast<int>(y + dy), w, r * 7 + n, side);
        }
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
             fortress(v, 140, 112, 1.0f);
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
             Pose throne = posed(false, Arm::hang, Arm::staff, {-1, -0.8});
             throne.seated = true;
             person(v, Who::graumar, 140, 88, 64, throne);
         },
         paintedLines("story.ZAV181")),
        framed("ZAV190.QPC",
         [](Image& v) {
             greyHall(v, 1900);
             person(v, Who::graumar, 240, 124, 80, posed(true, Arm::hang, Arm::staff));
             // Kneeling, laying the last stone in the row.
             Pose laying = posed(false, Arm::reach, Arm::hang);
             laying.kneeling = true;
             person(v, Who::apprentice, 80, 124, 58, laying);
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
                 if (r < 18) return t(Tone::night, 1.0f - r / 18 * 0.2f);
                 // Rays of light spreading from him, fading outwards.
                 float ray = std::sin(std::atan2(dy, dx) * 9);
                 float beam = std::clamp((ray - 0.1f) * 1.5f, 0.0f, 1.0f) * std::max(0.0f, 1 - r / 130);
                 return t(Tone::night, 0.55f - r / 400 + beam * 0.5f + std::max(0.0f, 1 - r / 60) * 0.3f);
             });
             person(v, Who::graumarRedeemed, 150, 124, 86, posed(false, Arm::raise, Arm::staff, {0, -1}, 0.1f));
             for (int k = 0; k < 18; ++k) {
                 float a = k * 0.35f;
                 stone(v, 150 + std::cos(a) * (62 + k * 1.5f), 60 + std::sin(a) * (32 + k * 0.8f), k % 5, 7);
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
                    // Round as shown: rows are taller than pixels are wide.
                    const float down = static_cast<float>(rowsFor(1));
                    strokeLine(img, cx + std::cos(a) * 5, cy + std::sin(a) * 5 * down, cx + std::cos(a) * 22, cy + std::sin(a) * 22 * down + 3, 1.0f,
                               flat(lerp(stoneColours[k], Col{255, 255, 255}, 0.4f)), 0.8f);
                }
            }
            // The mountains round the valley, lit by the fireworks from above.
            massif(img, 2002, 165, 40, 0.012f, [t = tones()](float lit, float snow, float far) {
                return t(Tone::night, 0.1f + lit * 0.4f + snow * 0.12f - far * 0.04f);
            });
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
            person(img, Who::graumarRedeemed, 250, 172, 48, posed(true, Arm::point, Arm::hang, {-1, -0.6}));  // at the mosaic
            // The words sit in the same dark field as on every other page, not on the grass.
            panel(img, 0, 172, 320, 28, hex(0x06040c), 0.9f, hex(0x8a6a9a));
            headline(img, paintedLines("story.finaleHeading"), 160, 6, 2, {0, 0, 0});
        },
        {{paintedLines("story.finale"), 160, 176,
          11}});
}

}  // namespace zavik::data::story
