// The story in the five worlds: one stone found in each.
#include <cmath>

#include "figures.h"
#include "story.h"
#include "texts.h"

namespace zavik::data::story {

using namespace paint;

namespace {

// Inside the bear's igloo: snow blocks laid in rings that follow the dome,
// lit warm by a lamp at the upper left; a floor of trodden snow and a fur.
void iglooInside(Image& v) {
    const float cx = 160, cy = 150, lampX = 40, lampY = 40;
    const Tones t = tones();
    // The lamp's warm light on the snow: near the lamp more and more pixels
    // come from the warm ramp instead of the cold one, in an ordered pattern,
    // so the warmth fades out evenly.
    auto snowAt = [&t, lampX, lampY](float lit, int x, int y) {
        float warmth = std::max(0.0f, 1.0f - std::hypot(x - lampX, (y - lampY) * 1.2f) / 150.0f);
        bool warm = bayer(x, y) < warmth * 1.1f;
        return warm ? t(Tone::skin, 0.45f + lit * 0.6f) : t(Tone::stone, 0.3f + lit * 0.72f);
    };
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            float dx = (x + 0.5f - cx) / 1.25f, dy = y + 0.5f - cy;
            float d = std::hypot(dx, dy);
            float ring = d / 15.0f;
            int row = static_cast<int>(ring);
            float along = std::atan2(dy, dx) * d / 22.0f + (row % 2) * 0.5f;
            float lamp = std::max(0.0f, 1.0f - std::hypot(x - lampX, (y - lampY) * 1.3f) / 230.0f);
            float lit = 0.35f + 0.75f * lamp;
            // Each block curves: lighter at its top edge, shaded at its foot.
            float inRow = ring - row;
            lit *= 1.08f - 0.25f * inRow;
            lit *= 0.92f + 0.16f * static_cast<float>(noise01(row, static_cast<int>(std::floor(along)), 1711));
            bool joint = inRow < 0.09f || along - std::floor(along) < 0.05f;
            v.px[v.index(x, y)] = snowAt(std::clamp(lit - 0.2f, 0.0f, 1.0f) * (joint ? 0.7f : 1.0f), x, y);
        }
    // The floor: trodden snow, darker away from the lamp, and a fur to lie on.
    fillRect(v, 0, 106, static_cast<float>(v.width), 24,
             [&](float x, float y) {
                 float tread = static_cast<float>(valueNoise(x / 12.0, y / 1.5, 1712)) - 0.5f;
                 return snowAt(std::clamp(0.85f - x / 420.0f - (y - 106) / 60.0f + tread * 0.1f, 0.0f, 1.0f), static_cast<int>(x), static_cast<int>(y));
             });
    fillEllipse(v, 214, 121, 62, 8, textured(flat(hex(0x7a5030)), 0.3f, 5, 1.5f, 1713));
    // The lamp: a bowl of oil on a shelf of ice.
    fillRect(v, 22, 46, 34, 4, vertical(46, 50, {{0, hex(0xe8f0ff)}, {1, hex(0x7080a0)}}));
    fillEllipse(v, 39, 44, 7, 3, vertical(41, 47, {{0, hex(0xc09060)}, {1, hex(0x4a3018)}}));
    fillEllipse(v, 39, 39, 1.8f, 4, vertical(35, 43, {{0, hex(0xffffff)}, {1, hex(0xff9020)}}));
    fillEllipse(v, 39, 39, 5, 8, [](float x, float y) { return lerp(hex(0xffd080), hex(0xfff4d0), std::max(0.0f, 1 - std::hypot(x - 39, y - 39) / 6)); },
                0.45f);
}

// A rock drifting in the sea of stars, lit from the upper left, with craters.
void asteroid(Image& v, float cx, float topY, float w) {
    const Tones t = tones();
    // A chunk of rock with a flat top, its lumpy underside running out of the picture.
    std::vector<Point> rock;
    for (int k = 0; k <= 24; ++k) {
        float a = 3.14159265f * k / 24;
        float bump = 1 + 0.12f * static_cast<float>(noise01(k, 0, 1501) - 0.5f) * 2;
        rock.push_back({cx - std::cos(a) * w * bump, topY + 1 + std::sin(a) * w * 0.7f * bump});
    }
    fillPolygon(v, rock, [=](float x, float y) {
        float lit = 0.62f - (x - cx + w) / (w * 2.6f) - (y - topY) / (w * 0.9f);
        float strata = static_cast<float>(valueNoise(x / 9.0, y / 2.0, 1502));
        return t(Tone::stone, lit + (strata - 0.5f) * 0.12f);
    });
    // The flat top the apprentice stands on, catching the light, with a lit rim.
    fillEllipse(v, cx, topY + 2, w, 4, [=](float x, float y) { return t(Tone::stone, 0.75f - (x - cx + w) / (w * 5) - (y - topY) * 0.03f); });
    strokeLine(v, cx - w * 0.95f, topY + 1.5f, cx + w * 0.3f, topY - 1.2f, 0.7f, flat(t(Tone::stone, 0.95f)), 0.8f);
    // Craters on the side: a shaded bowl, its far rim lit.
    for (int k = 0; k < 6; ++k) {
        float x = cx - w * 0.7f + k * w * 0.28f, y = topY + 10 + static_cast<float>(k % 3) * 6;
        float r = 2.5f + static_cast<float>(k % 2) * 2;
        fillEllipse(v, x, y, r, r * 0.55f, flat(t(Tone::stone, 0.08f)), 0.7f);
        fillEllipse(v, x + r * 0.3f, y + r * 0.2f, r * 0.7f, r * 0.3f, flat(t(Tone::stone, 0.55f)), 0.5f);
    }
}

// The alpine hut in three-quarter view, lit from the upper left: the log
// gable front in light, the long side in shade, a shingled roof, a door and
// a shuttered window, its shadow over the grass to the right.
void almHut(Image& v, const Tones& t) {
    const float base = 104;
    fillPolygon(v, {{250, base}, {272, base - 2}, {298, base + 3}, {262, base + 5}}, flat({5, 25, 5}), 0.45f);
    auto logs = [=](float shade) {
        return Brush([=](float x, float y) {
            float inLog = std::fmod(base - y, 3.0f) / 3.0f;  // 0 at a log's underside
            float grain = static_cast<float>(valueNoise(x / 5.0, y / 1.0, 1303));
            return t(Tone::wood, shade + (inLog > 0.6f ? 0.1f : inLog < 0.25f ? -0.12f : 0.0f) + (grain - 0.5f) * 0.08f);
        });
    };
    // The long side, receding to the right, in shade.
    fillPolygon(v, {{250, base - 20}, {270, base - 23}, {270, base - 2}, {250, base}}, logs(0.22f));
    // The gable front, lit.
    fillRect(v, 220, base - 20, 30, 20, logs(0.55f));
    fillPolygon(v, {{219, base - 20}, {235, base - 36}, {251, base - 20}}, [=](float x, float) {
        return t(Tone::wood, 0.5f + (std::fmod(x, 3.0f) < 0.7f ? -0.12f : 0.0f));
    });
    // Log ends standing out at the corners.
    for (float y = base - 19; y < base; y += 3) {
        fillEllipse(v, 220, y, 1.6f, 1.3f, flat(t(Tone::wood, 0.7f)));
        fillEllipse(v, 250, y, 1.6f, 1.3f, flat(t(Tone::wood, 0.35f)));
    }
    // The roof: the right slope in shingle rows, the front's bargeboards catching the light.
    fillPolygon(v, {{235, base - 38}, {272, base - 41}, {274, base - 20}, {253, base - 17}}, [=](float x, float y) {
        float row = std::fmod(y - (x - 235) * -0.08f, 3.0f);
        float tab = std::fmod(x + std::floor(y / 3) * 2.0f, 4.0f) < 0.6f ? -0.08f : 0.0f;
        return t(Tone::red, 0.38f + (row < 0.8f ? -0.14f : 0.0f) + tab);
    });
    strokeLine(v, 235, base - 38, 216, base - 18, 2.0f, flat(t(Tone::wood, 0.8f)));
    strokeLine(v, 235, base - 38, 253, base - 17, 2.0f, flat(t(Tone::wood, 0.45f)));
    // Door and window.
    fillRect(v, 231, base - 13, 8, 13, flat(t(Tone::wood, 0.08f)));
    strokeLine(v, 230.5f, base - 13.5f, 239.5f, base - 13.5f, 1.0f, flat(t(Tone::wood, 0.75f)));
    fillPolygon(v, {{256, base - 15}, {263, base - 16}, {263, base - 9}, {256, base - 8}}, flat(t(Tone::sky, 0.2f)));
    fillPolygon(v, {{253, base - 15}, {256, base - 15}, {256, base - 8}, {253, base - 8}}, flat(t(Tone::red, 0.3f)));
    fillPolygon(v, {{263, base - 16}, {266, base - 16.5f}, {266, base - 9.5f}, {263, base - 9}}, flat(t(Tone::red, 0.25f)));
}

// A split-rail fence of weathered posts and rails, lit from the upper left:
// each post light on its left face, shaded on its right, a slanted cut on
// top and a shadow on the grass to the right; the posts get smaller as the
// fence runs off to the right.
void fence(Image& v, const Tones& t) {
    struct Post {
        float x, top, base, w;
    };
    std::vector<Post> posts;
    for (int k = 0; k < 6; ++k) {
        float f = 1.0f - k * 0.09f;
        posts.push_back({196.0f + k * 30 * f - (k ? 0 : 0), 72 + k * 3.2f, 122 - k * 2.2f, 7 * f});
    }
    Brush wood = [=](float x, float y) {
        float grain = static_cast<float>(valueNoise(x / 1.3, y / 9.0, 1315));
        return t(Tone::wood, 0.2f + grain * 0.25f);
    };
    // The rails first: they pass behind the posts.
    for (float h : {0.28f, 0.62f})
        for (std::size_t k = 0; k + 1 < posts.size(); ++k) {
            const Post& a = posts[k];
            const Post& b = posts[k + 1];
            float ya = a.top + (a.base - a.top) * h, yb = b.top + (b.base - b.top) * h;
            float th = 3.2f * a.w / 7;
            fillPolygon(v, {{a.x, ya}, {b.x, yb}, {b.x, yb + th * 0.85f}, {a.x, ya + th}}, [=](float x, float y) {
                float across = (y - (ya + (yb - ya) * (x - a.x) / (b.x - a.x))) / th;
                return wood(x, y) * (1.25f - across * 0.6f);
            });
        }
    for (const Post& p : posts) {
        fillPolygon(v, {{p.x + p.w * 0.6f, p.base}, {p.x + p.w * 3.2f, p.base + 1.5f}, {p.x + p.w * 2.8f, p.base + 3}, {p.x, p.base + 1.5f}},
                    flat({10, 30, 8}), 0.45f);
        fillPolygon(v, {{p.x, p.top + 1.5f}, {p.x + p.w, p.top - 0.5f}, {p.x + p.w, p.base}, {p.x, p.base + 0.5f}}, [=](float x, float y) {
            float u = (x - p.x) / p.w;
            return wood(x, y) * (1.35f - u * 0.8f);
        });
        // The sawn top, catching the light.
        fillPolygon(v, {{p.x, p.top + 1.5f}, {p.x + p.w, p.top - 0.5f}, {p.x + p.w, p.top + 0.7f}, {p.x, p.top + 2.6f}},
                    flat(t(Tone::wood, 0.8f)));
    }
}

}  // namespace

std::vector<Page> worldPages() {
    return {
        framed("ZAV130.QPC",
         [](Image& v) {
             meadow(v, 1300);
             almHut(v, tones());
             person(v, Who::apprentice, 100, 124, 58, posed(false, Arm::hang, Arm::staff, {-0.8, -1}, 0.85f));  // on the way
             worldStone(v, 170, 88, 0, 7);
         },
         paintedLines("story.ZAV130")),
        framed("ZAV131.QPC",
         [](Image& v) {
             meadow(v, 1310);
             haze(v, 0, 130, hex(0x404050), 0.25f, 0.25f);
             // The pasture fence running into the meadow, the grey raven on its nearest post.
             const Tones t = tones();
             fence(v, t);
             raven(v, 200, 72, 0.72f);
             person(v, Who::apprentice, 70, 124, 58, posed(false, Arm::hang, Arm::raise));
         },
         paintedLines("story.ZAV131")),
        framed("ZAV140.QPC",
         [](Image& v) {
             seaShore(v);
             person(v, Who::orbo, 70, 118, 72, posed(false, Arm::offer, Arm::staff));
             person(v, Who::apprentice, 132, 121, 56, posed(true, Arm::hang, Arm::offer));
             sphere(v, 91, 71, 5, hex(0x5a90c0), hex(0xc0e8ff), hex(0xffffff), 0.8f);  // the air pearl in his hand
         },
         paintedLines("story.ZAV140")),
        framed("ZAV141.QPC",
         [](Image& v) {
             underwater(v, 1410);
             fish(v, 60, 40, 1.2f, hex(0xffa030), false);
             fish(v, 250, 30, 1.0f, hex(0xff6080), true);
             fish(v, 230, 60, 0.8f, hex(0x60e0ff), true);
             giantClam(v, 170, 120, 96);
             glow(v, 170, 106, 34, stoneColours[1] * 0.6f, 0.6f);
             worldStone(v, 170, 105, 1, 7);
         },
         paintedLines("story.ZAV141")),
        framed("ZAV142.QPC",
         [](Image& v) {
             seaShore(v);
             // Grey fog creeping over the water in long rolling banks from the
             // right: inside a bank the colours go dull towards grey, and the
             // bank itself lies over them, thicker the further right.
             const Tones t = tones();
             haze(v, 0, 70, hex(0x8a8a90), 0.35f, 0.55f);
             for (int y = 52; y < viewH; ++y)
                 for (int x = 0; x < viewW; ++x) {
                     float bank = static_cast<float>(fbm(x / 70.0, y / 4.0, 4, 1421));
                     float reach = std::clamp((x - 20) / 200.0f, 0.0f, 1.0f);  // thins out towards the left
                     float band = std::clamp(1 - std::fabs(y - 86.0f) / 40.0f, 0.0f, 1.0f);
                     float density = std::clamp((bank - 0.3f) * 3.0f, 0.0f, 1.0f) * std::sqrt(band) * (0.15f + 0.85f * reach);
                     if (density <= 0) continue;
                     Col& c = v.px[v.index(x, y)];
                     float grey = luminance(c);
                     Col dull = lerp(c, Col{grey, grey, grey * 1.02f}, std::min(1.0f, density * 1.6f));
                     // The top of each roll catches the light of the hidden sun.
                     float top = static_cast<float>(fbm(x / 70.0, (y - 2) / 4.0, 4, 1421)) - bank;
                     Col fog = t(Tone::stone, 0.58f - (y - 52) / 220.0f + std::clamp(-top * 4, 0.0f, 0.15f));
                     c = lerp(dull, fog, density * 0.8f);
                 }
             person(v, Who::apprentice, 60, 124, 56, posed(false, Arm::hang, Arm::staff));
             worldStone(v, 86, 92, 1, 5);
         },
         paintedLines("story.ZAV142")),
        framed("ZAV150.QPC",
         [](Image& v) {
             space(v, 1500);
             planet(v, 210, 60, 34, hex(0x4a2010), hex(0xc07040), hex(0xffd0a0), true);
             sphere(v, 60, 30, 10, hex(0x203050), hex(0x5080c0), hex(0xc0e0ff));
             asteroid(v, 84, 112, 64);
             person(v, Who::apprentice, 80, 112, 54, posed(false, Arm::point, Arm::hang));  // there, on the ring
             worldStone(v, 264, 67, 2, 6);  // on the front of the planet's ring
         },
         paintedLines("story.ZAV150")),
        framed("ZAV160.QPC",
         [](Image& v) {
             autumn(v, 1600);
             autumnOak(v, 230, 126, 120, onRamp(Tone::fire, 0.08f), onRamp(Tone::fire, 0.8f), 1601);
             // Kneeling at the foot of the oak, reaching for the stone.
             Pose kneel = posed(false, Arm::reach, Arm::staff, {1, -0.6});
             kneel.kneeling = true;
             person(v, Who::apprentice, 196, 126, 58, kneel);
             worldStone(v, 222, 116, 3, 7);
         },
         paintedLines("story.ZAV160")),
        framed("ZAV170.QPC",
         [](Image& v) {
             iceLand(v, 1700, true);
             igloo(v, 200, 118, 30, true);
             person(v, Who::apprentice, 90, 124, 56, posed(false, Arm::hang, Arm::staff, {-0.8, -1}, 0.75f));  // towards the igloo
         },
         paintedLines("story.ZAV170")),
        framed("ZAV171.QPC",
         [](Image& v) {
             iglooInside(v);
             polarBear(v, 214, 118, 1.0f);
             // The stone on the floor between them, its light on both.
             glow(v, 120, 112, 40, stoneColours[4] * 0.6f, 0.7f);
             fillEllipse(v, 122, 118, 9, 2, flat({20, 10, 40}), 0.4f);
             worldStone(v, 120, 108, 4, 8);
             person(v, Who::apprentice, 62, 122, 58, posed(false, Arm::hang, Arm::offer, {-0.8, -1}, 0.4f));
         },
         paintedLines("story.ZAV171")),
    };
}

}  // namespace zavik::data::story
