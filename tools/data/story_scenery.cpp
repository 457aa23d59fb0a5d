// The people and places of the story, shared by its pages.
#include <cmath>

#include "art_common.h"
#include "level_end_palette.h"
#include "figures.h"
#include "story.h"
#include "world_tiles.h"

namespace zavik::data::story {

using namespace paint;

const Col stoneColours[5] = {hex(0xd71e1e), hex(0x19bed7), hex(0x28b432), hex(0xf5dc1e), hex(0xf5820f)};


void mosaicStone(Image& v, float x, float y, float cell, Col colour) {
    const float cx = x + cell / 2, cy = y + cell / 2, r = cell / 2 - 0.3f, ry = static_cast<float>(rowsFor(r * 2)) / 2 + 0.4f;
    fillEllipse(v, cx, cy, r, ry, flat(colour * 0.25f));
    fillEllipse(v, cx, cy, r - 0.8f, ry - 0.8f, [=](float px, float py) {
        const float lit = static_cast<float>(litFrom((px - cx) / r, (py - cy) / ry));
        return lerp(colour * 0.5f, lerp(colour, Col{255, 255, 255}, 0.35f), lit);
    });
}

void boardTile(Image& v, int left, int top, int w, int h, int colour, TileMaterial material, bool symbol) {
    PaletteBuilder pal = ui::basePalette({0, 0, 0}, {255, 255, 255});
    tilePalette(pal, material);
    Canvas sheet(9 * w + 2, 2 * h + 4, 0);
    if (symbol) drawWorldTiles(sheet, w, h, material);
    else drawTileIcon(sheet, colour * w, 0, w, h, colour, material, false);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint8_t e = sheet.get(colour * w + i, j);
            if (e == 0) continue;
            const Rgb c = pal.colour(e);
            v.blend(left + i, top + j, Col{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)}, 1.0f);
        }
}

namespace {
// The worlds in story order, and the board colour of each world's stone.
constexpr TileMaterial worldMaterials[5] = {TileMaterial::wood, TileMaterial::shell, TileMaterial::crystal,
                                            TileMaterial::leaf, TileMaterial::ice};
// Only the first five colours: every level's board shows them.
constexpr int worldColour[5] = {1, 5, 4, 3, 2};
}  // namespace

void stone(Image& v, float x, float y, int k, float size) {
    // Smaller than this a tile loses its colour to its rim and symbol.
    const int w = std::max(14, static_cast<int>(std::lround(size * 2)));
    const int h = static_cast<int>(std::lround(rowsFor(w)));
    boardTile(v, static_cast<int>(std::lround(x - w / 2.0f)), static_cast<int>(std::lround(y - h / 2.0f)), w, h, worldColour[k % 5],
              worldMaterials[k % 5]);
}

void worldStone(Image& v, float x, float y, int k, float size) {
    const int w = std::max(14, static_cast<int>(std::lround(size * 2)));
    glow(v, x, y, static_cast<float>(w) * 1.4f, stoneColours[k], 0.45f);
    stone(v, x, y, k, static_cast<float>(w) / 2);
}

void drainedStone(Image& v, int left, int top, int w, int k, float side) {
    const int h = static_cast<int>(std::lround(rowsFor(w)));
    Image tile(w, h);
    tile.makeTransparent();
    boardTile(tile, 0, 0, w, h, 1 + k % 8, worldMaterials[k % 5]);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!tile.opaque[tile.index(x, y)]) continue;
            float grey = luminance(tile.px[tile.index(x, y)]) / 255.0f;
            v.blend(left + x, top + y, onRamp(Tone::stone, (0.06f + grey * 0.6f) * side), 1.0f);
        }
}

FigureStyle apprentice() {
    FigureStyle s;
    // Colours on the page palette's green, wood and skin ramps, so the tunic
    // is shaded in steps of one ramp and not dithered between two.
    s.robe = Col{50, 85, 30};
    s.robeLight = Col{140, 185, 75};
    s.hat = Col{40, 74, 26};
    s.skin = Col{232, 190, 156};
    s.hatPointed = false;
    s.orb = hex(0xfff0a0);
    s.longRobe = false;  // a tunic over trousers: young and quick
    s.legs = Col{95, 62, 30};
    s.hair = Col{137, 98, 56};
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

Tones tones() {
    StoryRamps r;
    PaletteBuilder p = levelEndPalette(r);
    const Ramp* order[10] = {&r.sky, &r.night, &r.green, &r.wood, &r.skin, &r.red, &r.stone, &r.sand, &r.water, &r.fire};
    Tones out;
    for (std::size_t k = 0; k < 10; ++k)
        for (int i = 0; i < 16; ++i) {
            Rgb c = p.colour(order[k]->first + std::min(i, order[k]->count - 1));
            out.ramps[k][static_cast<std::size_t>(i)] = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
        }
    return out;
}

Col Tones::operator()(Tone tone, float t) const {
    const auto& r = ramps[static_cast<std::size_t>(tone)];
    float pos = std::clamp(t, 0.0f, 1.0f) * 15;
    int i = std::min(14, static_cast<int>(pos));
    return lerp(r[static_cast<std::size_t>(i)], r[static_cast<std::size_t>(i) + 1], pos - i);
}

Crest crest(std::uint32_t seed, float baseY, float amp, float freq, int octaves, int width) {
    Crest c;
    for (int x = -1; x <= width + 1; ++x) c.heights.push_back(ridgeHeight(seed, static_cast<float>(x), baseY, amp, freq, octaves));
    return c;
}

float Crest::operator()(float x) const {
    float u = std::clamp(x + 1, 0.0f, static_cast<float>(heights.size()) - 1.001f);
    auto i = static_cast<std::size_t>(u);
    return heights[i] + (heights[i + 1] - heights[i]) * (u - static_cast<float>(i));
}

// ---------------------------------------------------------------- backdrops (viewport coordinates)

// Grass in tufts of short blades leaning with the wind, lighter at their
// tips; the hill's slope towards the light (upper left) decides how bright.
void grassHill(Image& v, std::uint32_t seed, float baseY, float amp, float freq, float near, const Tones& t) {
    const Crest top = crest(seed, baseY, amp, freq, 4, v.width);
    ridge(v, seed, baseY, amp, freq, [=](float x, float y) {
        float slope = top(x + 2) - top(x - 2);  // > 0: the ground falls to the right, facing the light
        float depth = std::clamp((y - top(x)) / 40.0f, 0.0f, 1.0f);
        float lit = 0.55f + near * 0.2f + slope * 0.06f - depth * 0.35f;
        // Blades: thin slanted streaks, a few pixels long.
        float u = x + (y - top(x)) * 0.35f;
        float blade = static_cast<float>(noise01(static_cast<int>(u * (1.2f + near)), static_cast<int>(y / (2 + 2 * near)), seed + 1));
        return t(Tone::green, lit + (blade - 0.5f) * (0.16f + 0.12f * near));
    }, 1.0f, 4);
    // Tufts along the crest and over the near slope, each blade lit at its tip.
    int count = static_cast<int>(v.width * (0.5f + near));
    for (int k = 0; k < count; ++k) {
        float x = static_cast<float>(noise01(k, 1, seed + 2)) * v.width;
        float y = top(x) + static_cast<float>(noise01(k, 2, seed + 2)) * (6 + 30 * near) + 1;
        if (y >= v.height) continue;
        float len = 2 + 3 * near * static_cast<float>(noise01(k, 3, seed + 2));
        float lean = 0.8f + 0.6f * static_cast<float>(noise01(k, 4, seed + 2));
        strokeLine(v, x, y, x + lean, y - len, 0.7f, [=](float, float py) {
            return t(Tone::green, 0.55f + near * 0.25f + 0.25f * std::clamp((y - py) / len, 0.0f, 1.0f));
        });
    }
}

// A mountain range lit from the upper left, in two rows: tall peaks behind,
// lower ones in front between them. Each peak is a pyramid of rock with a
// spine running down from its summit: the face left of the spine takes the
// light, the face right of it is in shade. Rock streaks follow the fall of
// each face; snow lies on the upper slopes and reaches down the gullies,
// further on the lit face. `shade(lit, snow, far)` colours it.
void massif(Image& v, std::uint32_t seed, float baseY, float amp, float freq, const MountainShade& shade) {
    struct Peak {
        float x, top, left, right, lean, snowLine;
        int row;
    };
    std::vector<Peak> peaks;
    const float spacing = 0.75f / freq;
    for (int row = 0; row < 2; ++row) {
        float x = -spacing * (0.2f + 0.5f * row);
        for (int k = 0; x < v.width + spacing; ++k) {
            auto r = [&](int i) { return static_cast<float>(noise01(k, i + 10 * row, seed)); };
            Peak p;
            p.row = row;
            p.x = x;
            const float height = row == 0 ? amp * (0.7f + 0.3f * r(1)) : amp * (0.38f + 0.22f * r(1));
            p.top = baseY - height;
            // Slopes of their own: some peaks steep, some broad, most lopsided.
            p.left = height * (0.9f + 0.9f * r(2));
            p.right = height * (0.9f + 0.9f * r(3));
            p.lean = (r(4) - 0.5f) * 0.5f;
            p.snowLine = height * (0.32f + 0.2f * r(5));
            peaks.push_back(p);
            x += spacing * (0.7f + 0.6f * r(6));
        }
    }
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        const Peak p = peaks[i];
        const std::uint32_t own = seed + 17 * static_cast<std::uint32_t>(i);
        const float height = baseY - p.top;
        // The outline: the two slopes, a little concave, broken by ledges.
        auto outline = [=](float x) {
            const float d = x < p.x ? (p.x - x) / p.left : (x - p.x) / p.right;
            const float ledge = static_cast<float>(fbm(x / 6.0, i, 3, own)) - 0.5f;
            return p.top + height * std::pow(d, 0.8f) + ledge * 5 * std::min(1.0f, d * 3);
        };
        // The foot of the range sinks into the valley's haze.
        const Col mist = shade(0.62f, 0, 1);
        fillRegion(v, static_cast<int>(p.x - p.left - 1), static_cast<int>(p.top - 3), static_cast<int>(p.x + p.right + 1),
                   static_cast<int>(baseY + 10), [=](float x, float y) { return y >= outline(x) && y < baseY + 10; },
                   [=](float x, float y) {
                       const float down = std::clamp((y - p.top) / height, 0.0f, 1.0f);
                       // The spine wanders down from the summit; a second ridge splits the lit face.
                       const float spine = p.x + (y - p.top) * p.lean + 5 * (static_cast<float>(fbm(y / 9.0, i, 2, own + 1)) - 0.5f);
                       const bool lit = x < spine;
                       const float arete = p.x - p.left * 0.45f * down + 3 * (static_cast<float>(fbm(y / 7.0, i, 2, own + 2)) - 0.5f);
                       const bool facet = lit && x < arete && down > 0.25f;  // turned a little away from the light
                       // Streaks run down the fall line of each face.
                       const float fall = (x - spine) + (y - p.top) * (lit ? 0.55f : -0.55f);
                       const float gully = static_cast<float>(fbm(fall / 2.4, y / 26.0, 2, own + 3));
                       float light = lit ? (facet ? 0.62f : 0.8f) - 0.2f * down : 0.3f - 0.1f * down;
                       light += 0.2f * (gully - 0.5f);
                       if (y - outline(x) < 1.2f && lit) light += 0.12f;  // the crest catches the light
                       // Snow: on the upper slopes, reaching down the gullies, lower on the lit face.
                       const float line = p.snowLine * (lit ? 1.25f : 0.9f) + 10 * (gully - 0.5f);
                       const float snow = y - p.top < line ? 1.0f : 0.0f;
                       const Col c = shade(std::clamp(light, 0.0f, 1.0f), snow, p.row == 0 ? 1.0f : 0.0f);
                       return lerp(c, mist, std::clamp((y - baseY + 14) / 24.0f, 0.0f, 0.7f));
                   });
    }
}

void mountains(Image& v, std::uint32_t seed, float baseY, float amp, float freq, const Tones& t) {
    // On the stone ramp alone, so the faces shade in clean steps; the row
    // behind lies in a little more air, so it is lighter.
    massif(v, seed, baseY, amp, freq, [=](float lit, float snow, float far) {
        return t(Tone::stone, snow > 0 ? 0.5f + lit * 0.5f : 0.16f + lit * 0.5f + far * 0.12f);
    });
}

void meadow(Image& v, std::uint32_t seed) {
    const Tones t = tones();
    fillRect(v, 0, 0, static_cast<float>(v.width), 84, [=](float, float y) { return t(Tone::sky, 0.22f + y / 84.0f * 0.6f); });
    cloud(v, 60, 24, 46, 8, t(Tone::sky, 1.0f), t(Tone::sky, 0.55f), seed + 1);
    cloud(v, 220, 16, 56, 7, t(Tone::sky, 1.0f), t(Tone::sky, 0.55f), seed + 2);
    mountains(v, seed + 3, 84, 46, 0.012f, t);
    grassHill(v, seed + 4, 96, 16, 0.015f, 0.0f, t);
    grassHill(v, seed + 6, 114, 9, 0.02f, 1.0f, t);
    // Flowers in clusters, more and larger towards the front.
    for (int k = 0; k < 50; ++k) {
        float cx = static_cast<float>(noise01(k, 1, seed)) * v.width;
        float cy = 106 + static_cast<float>(noise01(k, 2, seed)) * 22;
        Col c = k % 3 == 0 ? t(Tone::sand, 1.0f) : k % 3 == 1 ? t(Tone::red, 0.95f) : Col{250, 250, 250};
        for (int f = 0; f < 4; ++f) {
            int fx = static_cast<int>(cx + (static_cast<float>(noise01(k, f + 3, seed)) - 0.5f) * 8);
            int fy = static_cast<int>(cy + (static_cast<float>(noise01(k, f + 9, seed)) - 0.5f) * 3);
            v.blend(fx, fy, c, 0.95f);
        }
    }
}

// The shore at midday, the sun at the upper left: the sea in short ripples
// that lengthen towards the front, a path of glitter under the sun, foam
// along the wet sand, the dry beach in wind ripples.
void seaShore(Image& v) {
    const Tones t = tones();
    const float sunX = 60, sunY = 24, horizon = 70;
    fillRect(v, 0, 0, static_cast<float>(v.width), horizon, [=](float x, float y) {
        float halo = std::max(0.0f, 1.0f - std::hypot(x - sunX, y - sunY) / 60.0f);
        return t(Tone::sky, 0.3f + y / horizon * 0.55f + halo * halo * 0.4f);
    });
    cloud(v, 240, 22, 50, 8, t(Tone::sky, 1.0f), t(Tone::sky, 0.6f), 311);
    sphere(v, sunX, sunY, 9, t(Tone::sand, 0.85f), t(Tone::sand, 1.0f), {255, 255, 255});
    const Crest shore = crest(315, 130, 26, 0.02f, 4, v.width);
    fillRect(v, 0, horizon, static_cast<float>(v.width), 130 - horizon, [=](float x, float y) {
        float near = (y - horizon) / 60.0f;
        float dash = static_cast<float>(valueNoise(x / (2.5 + 14 * near), y / (0.7 + 1.6 * near), 313));
        float lit = 0.62f - near * 0.38f;
        if (dash > 0.66f) lit += 0.14f;        // the lit face of a ripple
        else if (dash < 0.3f) lit -= 0.08f;    // the trough behind it
        if (std::fabs(x - sunX) < 6 + 30 * near && dash > 0.58f + near * 0.3f) lit = 1.0f;  // glitter under the sun
        if (y < horizon + 1) lit = 0.9f;        // the bright horizon line
        // Foam where the waves run up the sand.
        float toShore = shore(x) - y;
        if (toShore < 3 && toShore > 0) return Col{245, 250, 255};
        return t(Tone::sky, lit);
    });
    ImageTarget beach(v, [=](float x, float y) {
        float d = y - shore(x);
        float ripple = std::sin(x * 0.4f + d * 1.2f + std::sin(x * 0.07f) * 3);
        float wet = d < 3 ? -0.2f : 0.0f;  // darker where the sea has just left
        return t(Tone::sand, 0.75f - d * 0.015f + wet + (ripple > 0.6f ? 0.08f : ripple < -0.7f ? -0.07f : 0.0f) - x / 2000);
    });
    fillBelow(beach, [=](double x) { return shore(static_cast<float>(x)); }, 0, v.width);
}

// Under the sea, lit from the surface: the water darkens with depth, the
// underside of the waves shimmers in ripples along the surface, shafts of
// light slant down, the sand lies in ripple marks and weed sways.
void underwater(Image& v, std::uint32_t seed) {
    const Tones t = tones();
    const float h = static_cast<float>(v.height);
    fillRect(v, 0, 0, static_cast<float>(v.width), h, [=](float x, float y) {
        float depth = y / h;
        // The underside of the surface: bright ripples, stretched along the waves, fading with depth.
        float ripple = 0;
        if (y < 22) {
            float wave = std::sin(x * 0.11f + std::sin(y * 0.9f + x * 0.03f) * 1.6f + y * 0.7f);
            ripple = std::max(0.0f, wave - 0.35f) * (1 - y / 22) * 0.45f;
        }
        return t(Tone::water, 0.78f - depth * 0.72f + ripple);
    });
    for (int k = 0; k < 6; ++k) {
        float x = 20.0f + k * 52 + static_cast<float>(noise01(k, 1, seed)) * 16;
        float w = 8 + static_cast<float>(noise01(k, 2, seed)) * 10;
        fillPolygon(v, {{x, 0}, {x + w, 0}, {x + w + 34, h}, {x + 22, h}}, [=](float, float y) { return t(Tone::water, 0.95f - y / h * 0.3f); },
                    0.16f);
    }
    // The sand: ripple marks, each lit on the side facing the surface light.
    const Crest floorTop = crest(seed, 124, 12, 0.03f, 4, v.width);
    ridge(v, seed, 124, 12, 0.03f, [=](float x, float y) {
        float d = y - floorTop(x);
        float mark = std::sin((x * 0.35f + d * 1.6f) + std::sin(x * 0.05f) * 2);
        return t(Tone::sand, 0.42f - d * 0.03f + (mark > 0.55f ? 0.12f : mark < -0.6f ? -0.1f : 0.0f));
    }, 1.0f, 4);
    // Weed: ribbons that sway, lit on their left edge.
    for (int k = 0; k < 9; ++k) {
        float x = 12.0f + k * 34 + static_cast<float>(hash2(k, 3, seed) % 12);
        float len = 40.0f + static_cast<float>(hash2(k, 4, seed) % 50);
        float base = floorTop(x) + 3;
        for (float y = 0; y < len; y += 0.5f) {
            float sway = std::sin(y * 0.1f + k) * 4 * (y / len);
            float wid = 2.2f * (1 - y / len * 0.6f);
            float lit = 0.35f + 0.4f * (y / len);
            v.blend(static_cast<int>(x + sway), static_cast<int>(base - y), t(Tone::green, lit + 0.2f), 0.9f);
            v.blend(static_cast<int>(x + sway + wid * 0.6f), static_cast<int>(base - y), t(Tone::green, lit - 0.1f), 0.9f);
            if (wid > 1.6f) v.blend(static_cast<int>(x + sway + wid), static_cast<int>(base - y), t(Tone::green, lit - 0.25f), 0.8f);
        }
    }
    // Bubbles rising in strings.
    for (int k = 0; k < 7; ++k) {
        float x = static_cast<float>(noise01(k, 5, seed)) * v.width;
        float y = 20 + static_cast<float>(noise01(k, 6, seed)) * 80;
        for (int b = 0; b < 4; ++b) {
            float r = 0.9f + b * 0.35f;
            float bx = x + std::sin(b * 1.7f + k) * 2, by = y - b * 7;
            fillEllipse(v, bx, by, r, r, flat(t(Tone::water, 0.6f)), 0.8f);
            v.blend(static_cast<int>(bx - r * 0.4f), static_cast<int>(by - r * 0.4f), t(Tone::water, 1.0f), 0.9f);
        }
    }
}

void fish(Image& v, float x, float y, float s, Col c, bool left) {
    float d = left ? -1.0f : 1.0f;
    fillEllipse(v, x, y, 6 * s, 3 * s, vertical(y - 3 * s, y + 3 * s, {{0, c * 1.3f}, {1, c * 0.5f}}));
    fillPolygon(v, {{x - d * 5 * s, y}, {x - d * 10 * s, y - 3 * s}, {x - d * 10 * s, y + 3 * s}}, flat(c * 0.8f));
    v.blend(static_cast<int>(x + d * 3.5f * s), static_cast<int>(y - 0.5f * s), {10, 10, 20}, 1.0f);
}

// The sea of stars: a nebula drawn out in long wisps across the sky,
// brightest along its spine, and stars of a few sizes.
void space(Image& v, std::uint32_t seed) {
    const Tones t = tones();
    fillRect(v, 0, 0, static_cast<float>(v.width), static_cast<float>(v.height), [=](float x, float y) {
        // Stretched along a slanting band, so the cloud lies in wisps, not blots.
        float u = x * 0.92f + y * 0.38f, w = -x * 0.38f + y * 0.92f;
        float band = std::exp(-std::pow((w - 20 - 14 * std::sin(u * 0.015f)) / 38.0f, 2.0f));
        float wisp = static_cast<float>(fbm(u / 70.0, w / 9.0, 4, seed));
        float k = std::max(0.0f, wisp - 0.4f) * 2.4f * band;
        return t(Tone::night, 0.02f + k * 0.75f);
    });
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
// A branch from (x0, y0) to (x1, y1), w0 thick at its root and w1 at its
// end, its bark lit on the side towards the upper left.
void branch(Image& v, float x0, float y0, float x1, float y1, float w0, float w1, const Tones& t, std::uint32_t seed) {
    const float dx = x1 - x0, dy = y1 - y0, len = std::max(0.01f, std::hypot(dx, dy));
    const float nx = -dy / len, ny = dx / len;  // across the branch
    fillPolygon(v, {{x0 + nx * w0 / 2, y0 + ny * w0 / 2}, {x1 + nx * w1 / 2, y1 + ny * w1 / 2}, {x1 - nx * w1 / 2, y1 - ny * w1 / 2},
                    {x0 - nx * w0 / 2, y0 - ny * w0 / 2}},
                [=](float px, float py) {
                    const float along = std::clamp(((px - x0) * dx + (py - y0) * dy) / (len * len), 0.0f, 1.0f);
                    const float half = (w0 + (w1 - w0) * along) / 2;
                    const float across = ((px - x0) * nx + (py - y0) * ny) / std::max(0.5f, half);  // -1 .. 1
                    // Which side of the branch faces the upper left.
                    const float facing = -(nx * across) * 0.7f - (ny * across) * 0.5f;
                    const float furrow = 0.1f * std::sin(across * 5.0f + static_cast<float>(valueNoise(px * 0.7, py * 0.7, seed)) * 4.0f);
                    return t(Tone::wood, std::clamp(0.3f + facing * 0.3f + furrow - std::fabs(across) * 0.1f, 0.02f, 0.8f));
                });
}

void autumnOak(Image& v, float x, float baseY, float height, Col dark, Col light, std::uint32_t seed) {
    const float trunkW = std::max(2.5f, height * 0.08f);
    const Tones t = tones();
    Brush bark = [=](float px, float py) {
        float across = (px - x) / trunkW;
        // Furrows run along the trunk: streaks stretched upright.
        float grain = 0.12f * std::sin(across * 7.0f + static_cast<float>(valueNoise(px * 0.8, py / 7.0, seed)) * 5.0f);
        float lit = std::clamp(0.55f - across * 0.4f + grain, 0.0f, 1.0f);
        return t(Tone::wood, 0.08f + lit * 0.5f);
    };
    fillEllipse(v, x + height * 0.12f, baseY, height * 0.3f, std::max(1.5f, height * 0.03f), flat({30, 10, 0}), 0.4f);
    // The trunk flares into its roots and narrows to the fork.
    const float forkY = baseY - height * 0.42f;
    std::vector<Point> trunk{{x - trunkW * 1.5f, baseY + 1}, {x - trunkW * 0.75f, baseY - height * 0.06f}, {x - trunkW * 0.55f, forkY},
                             {x + trunkW * 0.55f, forkY}, {x + trunkW * 0.7f, baseY - height * 0.05f}, {x + trunkW * 1.4f, baseY + 1}};
    fillPolygon(v, trunk, bark);
    const float crownY = baseY - height * 0.62f, crownR = height * 0.36f;
    // A crown of leaf clusters: one lump at the end of each bough, each cluster
    // lit at its upper left and dark along its underside; between the lumps
    // the sky and the boughs show through.
    auto cluster = [&](float ccx, float ccy, float r, float depth, std::uint32_t cs) {
        float ballLit = std::clamp(0.65f - (ccx - x) / (crownR * 2.2f) - (ccy - crownY) / (crownR * 1.6f), 0.0f, 1.0f);
        fillRegion(
            v, static_cast<int>(ccx - r - 2), static_cast<int>(ccy - r - 2), static_cast<int>(ccx + r + 2), static_cast<int>(ccy + r + 2),
            [=](float px, float py) {
                // A ragged edge of single leaves.
                float edge = 0.25f * static_cast<float>(noise01(static_cast<int>(px), static_cast<int>(py), cs));
                return std::hypot(px - ccx, (py - ccy) * 1.25f) < r * (0.85f + edge);
            },
            [=](float px, float py) {
                float own = std::clamp(0.75f - (px - ccx) / (r * 1.8f) - (py - ccy) / (r * 1.1f), 0.0f, 1.0f);
                float leaf = 0.1f * static_cast<float>(noise01(static_cast<int>(px / 2), static_cast<int>(py / 2), cs + 9));
                return lerp(dark, light, std::clamp((own * 0.75f + ballLit * 0.35f) * depth + leaf, 0.0f, 1.0f));
            });
    };
    struct Bough {
        float ex, ey;
    };
    std::vector<Bough> boughs;
    const int count = 6;
    for (int b = 0; b < count; ++b) {
        float a = -2.75f + b * (2.4f / (count - 1)) + (static_cast<float>(noise01(b, 1, seed)) - 0.5f) * 0.25f;
        float len = crownR * (0.75f + 0.2f * static_cast<float>(noise01(b, 2, seed)));
        boughs.push_back({x + std::cos(a) * len * 1.05f, crownY + crownR * 0.15f + std::sin(a) * len * 0.8f});
    }
    // The back of the crown, in shadow, behind everything.
    for (int k = 0; k < 8; ++k) {
        float a = static_cast<float>(noise01(k, 20, seed)) * 6.2832f;
        cluster(x + std::cos(a) * crownR * 0.5f, crownY + std::sin(a) * crownR * 0.3f, crownR * 0.32f, 0.45f, seed + 30 + k);
    }
    // Three limbs from the fork, each parting into the boughs that carry
    // the lumps of leaves, twigs at their ends.
    const float limbW = trunkW * 0.62f;
    for (int l = 0; l < 3; ++l) {
        const std::size_t first = static_cast<std::size_t>(l) * boughs.size() / 3, last = (static_cast<std::size_t>(l) + 1) * boughs.size() / 3;
        float ex = 0, ey = 0;
        for (std::size_t b = first; b < last; ++b) ex += boughs[b].ex, ey += boughs[b].ey;
        ex /= static_cast<float>(last - first), ey /= static_cast<float>(last - first);
        const float lx = x + (ex - x) * 0.45f, ly = forkY + (ey - forkY) * 0.5f;
        branch(v, x + (l - 1) * trunkW * 0.3f, forkY + 1, lx, ly, limbW, limbW * 0.7f, t, seed + 5 + l);
        for (std::size_t b = first; b < last; ++b) {
            branch(v, lx, ly, boughs[b].ex, boughs[b].ey, limbW * 0.7f, std::max(1.0f, limbW * 0.3f), t, seed + 9 + static_cast<std::uint32_t>(b));
            strokeLine(v, boughs[b].ex, boughs[b].ey, boughs[b].ex + (boughs[b].ex - lx) * 0.25f, boughs[b].ey - crownR * 0.2f, 0.8f, bark);
        }
    }
    // The lumps, those turned from the light first.
    for (std::size_t b = 0; b < boughs.size(); ++b) {
        const Bough& bo = boughs[b];
        for (int k = 0; k < 9; ++k) {
            float a = static_cast<float>(noise01(static_cast<int>(b), k + 40, seed)) * 6.2832f;
            float d = std::sqrt(static_cast<float>(noise01(static_cast<int>(b), k + 50, seed))) * crownR * 0.3f;
            float r = crownR * (0.16f + 0.08f * static_cast<float>(noise01(static_cast<int>(b), k + 60, seed)));
            float depth = 0.7f + 0.04f * k;
            cluster(bo.ex + std::cos(a) * d, bo.ey + std::sin(a) * d * 0.7f - crownR * 0.1f, r, depth,
                    seed + 100 + static_cast<std::uint32_t>(b * 8 + k));
        }
    }
}

void autumn(Image& v, std::uint32_t seed) {
    const Tones t = tones();
    // A dusk sky in layers: violet overhead, then the orange glow round the
    // low sun behind the trees, the edge between them frayed into long
    // streaks of cloud.
    fillRect(v, 0, 0, static_cast<float>(v.width), static_cast<float>(v.height), [=](float x, float y) {
        float sun = std::max(0.0f, 1.0f - std::hypot(x - 200, (y - 70) * 1.4f) / 170.0f);
        float edge = 34 + 5 * std::sin(x * 0.021f + 1) + 3 * std::sin(x * 0.053f);
        float streak = static_cast<float>(valueNoise(x / 40.0, y / 2.0, seed + 20));
        if (y < edge - 4 || (y < edge + 8 && streak > 0.6f))
            return t(Tone::night, 0.3f + 0.35f * std::clamp(y / edge, 0.0f, 1.0f) + (y > edge - 4 ? 0.12f : 0.0f));
        return t(Tone::fire, 0.3f + sun * 0.55f + std::clamp((y - edge) / 200.0f, 0.0f, 0.2f));
    });
    // Leaves of many autumns: crimson, gold, orange, and one still green.
    struct Crown {
        Col dark, light;
    };
    const Crown crowns[4] = {{t(Tone::red, 0.1f), t(Tone::red, 0.95f)},
                             {t(Tone::sand, 0.0f), t(Tone::sand, 0.7f)},
                             {t(Tone::fire, 0.05f), t(Tone::fire, 0.6f)},
                             {t(Tone::green, 0.1f), t(Tone::green, 0.75f)}};
    for (int k = 0; k < 7; ++k) {
        float x = 10.0f + k * 48 + static_cast<float>(hash2(k, 1, seed) % 20);
        const Crown& c = crowns[(k * 3 + 1) % 4];
        autumnOak(v, x, 118, 80 + static_cast<float>(hash2(k, 2, seed) % 30), c.dark, c.light, seed + k);
    }
    // The forest floor: fallen leaves of every colour over dark earth, lit from the low sun behind.
    const Crest floorTop = crest(seed + 9, 122, 6, 0.03f, 4, v.width);
    ridge(v, seed + 9, 122, 6, 0.03f, [=](float x, float y) {
        float leaf = static_cast<float>(noise01(static_cast<int>(x / 2), static_cast<int>(y), seed + 10));
        float d = y - floorTop(x);
        float lit = 0.3f - d * 0.01f;
        if (leaf > 0.82f) return t(Tone::red, lit + 0.35f);
        if (leaf > 0.64f) return t(Tone::fire, lit);
        if (leaf > 0.5f) return t(Tone::sand, lit + 0.1f);
        return t(Tone::wood, lit - 0.05f);
    }, 1.0f, 4);
    for (int k = 0; k < 70; ++k) {
        float x = static_cast<float>(noise01(k, 13, seed)) * v.width;
        float y = floorTop(x) + 1 + static_cast<float>(noise01(k, 14, seed)) * (v.height - floorTop(x) - 1);
        Col c = k % 3 == 0 ? t(Tone::red, 0.7f) : k % 3 == 1 ? t(Tone::sand, 0.8f) : t(Tone::fire, 0.45f);
        fillEllipse(v, x, y, 1.5f, 0.8f, flat(c), 0.9f);
    }
    // Leaves on the wind.
    for (int k = 0; k < 50; ++k) {
        float x = static_cast<float>(hash2(k, 11, seed) % static_cast<std::uint32_t>(v.width)), y = static_cast<float>(hash2(k, 12, seed) % 110);
        fillEllipse(v, x, y, 1.6f, 0.9f, flat(k % 2 ? t(Tone::sand, 0.9f) : t(Tone::red, 0.6f)), 0.9f);
    }
}

// The ice land at night: an aurora hangs in curtains, folded along a
// wandering line and streaked with rays that rise from its bright lower
// edge; snowy mountains catch the light on their left faces; the snow field
// lies in drifts, each lit on its windward slope and shaded behind its crest.
void iceLand(Image& v, std::uint32_t seed, bool aurora) {
    const Tones t = tones();
    const float w = static_cast<float>(v.width);
    fillRect(v, 0, 0, w, 92, [=](float, float y) { return lerp(t(Tone::night, 0.05f + y / 92 * 0.25f), t(Tone::sky, y / 92 * 0.3f), y / 92 * 0.6f); });
    stars(v, 200, 0, 80, seed, 0.9f);
    if (aurora)
        for (int x = 0; x < v.width; ++x) {
            // The curtain's lower edge, and how far its rays reach up.
            float edge = 46 + 12 * std::sin(x * 0.022f + 1) + 6 * std::sin(x * 0.061f + 2);
            float reach = 30 + 10 * std::sin(x * 0.017f);
            // Folds: where the curtain turns towards us it is brighter.
            float fold = 0.55f + 0.45f * std::sin(x * 0.045f + std::sin(x * 0.013f) * 3);
            float ray = 0.35f + 0.65f * static_cast<float>(valueNoise(x / 1.4, 0.5, seed + 1));
            for (int y = static_cast<int>(edge - reach); y < static_cast<int>(edge) + 4 && y < 92; ++y) {
                if (y < 0) continue;
                float up = (edge - y) / reach;  // 0 at the lower edge, 1 at the top
                float k = up < 0 ? std::max(0.0f, 1 + up * 2.5f) : (1 - up) * (1 - up * 0.5f);
                k *= fold * ray * 1.1f;
                // Painted straight along the green ramp, whose dark end meets the night sky.
                if (k > 0.06f) v.px[v.index(x, y)] = t(Tone::green, 0.08f + 0.85f * std::min(1.0f, k));
            }
        }
    massif(v, seed + 2, 92, 36, 0.014f, [=](float lit, float snow, float far) {
        // Snow the night turns blue; bare rock a darker blue-grey.
        Col rock = lerp(t(Tone::stone, 0.1f + lit * 0.45f), t(Tone::night, 0.2f + lit * 0.4f), 0.3f);
        Col white = lerp(t(Tone::stone, 0.45f + lit * 0.55f), t(Tone::sky, 0.3f + lit * 0.5f), 0.25f);
        return lerp(lerp(rock, white, snow), t(Tone::night, 0.3f), far * 0.2f);
    });
    // Drifts: long crests that run across the field, lit on the left.
    fillRect(v, 0, 92, w, static_cast<float>(v.height) - 92, [=](float x, float y) {
        float near = (y - 92) / (v.height - 92.0f);
        float phase = y * (0.16f - near * 0.09f) + 1.2f * std::sin(x * 0.013f + y * 0.03f) + static_cast<float>(valueNoise(x / 60.0, y / 14.0, seed + 4)) * 1.2f;
        float crest = phase - std::floor(phase);  // 0 just behind a crest, rising to the next
        float shade = crest < 0.3f ? -0.2f * (1 - crest / 0.3f) : 0.08f * (crest - 0.3f);
        shade *= 0.35f + 0.65f * static_cast<float>(valueNoise(x / 45.0, y / 5.0, seed + 5));  // drifts break off and start again
        return t(Tone::stone, 0.72f + near * 0.26f + shade - 0.05f * x / w);
    });
}

void raven(Image& v, float x, float footY, float s) {
    const Tones t = tones();
    auto at = [=](float u, float w) { return Point{x + u * s, footY + w * s}; };
    auto poly = [&](std::initializer_list<std::pair<float, float>> pts) {
        std::vector<Point> out;
        for (auto [u, w] : pts) out.push_back(at(u, w));
        return out;
    };
    // Feathers lit from the upper left, the breast and belly in shade, a bluish sheen on the back.
    Brush plumage = [=](float px, float py) {
        float u = (px - x) / s, w = (py - footY) / s;
        float lit = 0.3f - (w + 14) * 0.025f - u * 0.006f;
        float barb = 0.04f * std::sin(u * 1.3f - w * 0.8f);
        return lerp(t(Tone::stone, std::clamp(lit + barb, 0.04f, 0.6f)), t(Tone::night, 0.35f), 0.15f);
    };
    // The tail, long and wedge-shaped, dropping behind the rail.
    fillPolygon(v, poly({{-9, -9}, {-22, 2}, {-20, 4}, {-6, -4}}), plumage);
    // Body: back, breast, belly.
    fillPolygon(v, poly({{-12, -6}, {-8, -11}, {-2, -14.5f}, {4, -16}, {8, -15}, {9.5f, -11}, {7, -6.5f}, {2, -4}, {-4, -3.5f}, {-10, -4}}),
                plumage);
    // The folded wing with its long flight feathers reaching over the tail.
    fillPolygon(v, poly({{-3, -13.5f}, {4, -13}, {3, -8}, {-5, -5}, {-16, -2.5f}, {-9, -8.5f}}),
                [=](float px, float py) { return plumage(px, py) * 0.85f; });
    for (int f = 0; f < 4; ++f) {
        Point a = at(-1.0f - f * 1.5f, -9.5f + f * 0.6f), b = at(-10.0f - f * 1.8f, -4.5f + f * 0.5f);
        strokeLine(v, a.x, a.y, b.x, b.y, 0.6f, flat(t(Tone::stone, 0.02f)), 0.7f);
    }
    // Head, rough throat feathers, the heavy beak.
    fillEllipse(v, x + 6.5f * s, footY - 17.5f * s, 4.2f * s, 3.8f * s, plumage);
    fillPolygon(v, poly({{6, -15}, {10.5f, -15.5f}, {8.5f, -11}, {7.5f, -12.5f}, {6.5f, -10.5f}}), plumage);
    fillPolygon(v, poly({{9.5f, -20}, {13, -19.8f}, {16.5f, -18}, {17.2f, -16.4f}, {15.5f, -16.8f}, {10, -15.6f}}),
                [=](float, float py) { return t(Tone::stone, py < footY - 17.8f * s ? 0.3f : 0.08f); });
    // The eye, a glint of light in it.
    fillEllipse(v, x + 8.2f * s, footY - 18.6f * s, 0.9f * s, 0.9f * s, flat({4, 4, 6}));
    v.blend(static_cast<int>(x + 8.0f * s), static_cast<int>(footY - 19.0f * s), {250, 250, 240}, 0.9f);
    // Rim light along the crown and back.
    for (auto [a, b] : {std::pair{Point{4.5f, -21}, Point{8.5f, -21.2f}}, {Point{-8, -11.2f}, Point{-2, -14.7f}}, {Point{-2, -14.7f}, Point{3.5f, -16.2f}}}) {
        Point p0 = at(static_cast<float>(a.x), static_cast<float>(a.y)), p1 = at(static_cast<float>(b.x), static_cast<float>(b.y));
        strokeLine(v, p0.x, p0.y, p1.x, p1.y, 0.7f, flat(t(Tone::stone, 0.7f)), 0.7f);
    }
    // Legs and toes gripping the wood: three forward over the edge, one back.
    for (float lx : {-2.5f, 1.0f}) {
        Point hip = at(lx, -4.5f), foot = at(lx + 0.5f, 0);
        strokeLine(v, hip.x, hip.y, foot.x, foot.y, 0.9f * s, flat(t(Tone::stone, 0.05f)));
        for (auto [du, dw] : {std::pair{3.0f, 0.6f}, {2.5f, 1.6f}, {-2.0f, 0.3f}}) {
            Point toe = at(lx + 0.5f + du, dw);
            strokeLine(v, foot.x, foot.y, toe.x, toe.y, 0.7f * s, flat(t(Tone::stone, 0.1f)));
        }
    }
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
    // Bear units: facing left, the ground at 0, about 130 from nose to tail.
    auto place = [=](std::vector<Point> pts) {
        for (Point& p : pts) p = {x + p.x * s, baseY + p.y * s};
        return pts;
    };
    // A long neck carrying the small head low, the shoulders standing over
    // the forelegs, the back dipping and rising to the higher rump, a belly
    // that sags between the legs.
    const std::vector<Point> body = place({{-75, -31}, {-72, -35}, {-66, -38}, {-58, -41}, {-50, -43}, {-40, -46}, {-28, -51},
                                           {-16, -53}, {-2, -51}, {12, -50}, {28, -52}, {42, -52}, {52, -48}, {57, -40},
                                           {56, -30}, {48, -22}, {34, -18}, {14, -15}, {-6, -15}, {-22, -18}, {-36, -24},
                                           {-46, -27}, {-56, -27}, {-64, -26}, {-70, -27}, {-74, -28}});
    // Forelegs: straight columns that swell at the elbow, paws turned in;
    // hind legs: a heavy thigh, the knee forward, the hock back.
    auto foreleg = [&](float lx, float lean) {
        return place({{lx - 9, -36}, {lx + 8, -38}, {lx + 9, -24}, {lx + 6 + lean, -8}, {lx + 6 + lean, -2}, {lx + 4 + lean, 0},
                      {lx - 11 + lean, 0}, {lx - 12 + lean, -3}, {lx - 6 + lean, -6}, {lx - 6 + lean, -20}, {lx - 10, -30}});
    };
    auto hindleg = [&](float lx, float lean) {
        return place({{lx - 12, -40}, {lx + 10, -44}, {lx + 15, -32}, {lx + 11, -22}, {lx + 10 + lean, -10}, {lx + 8 + lean, -2},
                      {lx + 5 + lean, 0}, {lx - 11 + lean, 0}, {lx - 11 + lean, -3}, {lx - 5 + lean, -6}, {lx - 6, -18},
                      {lx - 12, -28}});
    };
    const auto frontNear = foreleg(-30, -2), hindNear = hindleg(38, -1);
    const auto frontFar = foreleg(-18, 1), hindFar = hindleg(46, 1);
    // The fur shaded as one round mass lit from the lamp at the upper left,
    // in whole steps of the stone ramp; legs shaded as columns.
    auto furAt = [=](float lit, float px, float py) {
        float strand = 0.05f * std::sin((px + py * 0.5f) * 0.8f / s + std::sin(py * 0.45f / s) * 2.5f);
        return onRamp(Tone::stone, 0.14f + 0.86f * std::clamp(lit + strand, 0.0f, 1.0f));
    };
    Brush fur = [=](float px, float py) {
        float nx = (px - (x - 4 * s)) / (66 * s), ny = (py - (baseY - 33 * s)) / (22 * s);
        return furAt(static_cast<float>(litFrom(nx, ny)) * 1.25f - 0.22f, px, py);
    };
    auto legFur = [=](float lx, float dim) {
        return Brush([=](float px, float py) {
            float across = (px - (x + lx * s)) / (10 * s);
            float up = std::clamp((baseY - py) / (40 * s), 0.0f, 1.0f);
            if (up > 0.55f) return fur(px, py) * (dim < 1 ? dim + 0.15f : 1.0f);  // the shoulder and haunch are the body's
            return furAt((static_cast<float>(litFrom(across, -0.3f)) * (0.45f + 0.5f * up)) * dim, px, py);
        });
    };
    const Col outline = onRamp(Tone::night, 0.02f);

    // The cast shadow, thrown to the lower right.
    fillEllipse(v, x + 16 * s, baseY + 1, 66 * s, 5 * s, flat(onRamp(Tone::night, 0.05f)), 0.45f);
    auto withOutline = [&](const std::vector<Point>& part, const Brush& brush) {
        for (auto [dx, dy] : {std::pair{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}}) {
            std::vector<Point> moved = part;
            for (Point& p : moved) p = {p.x + dx, p.y + dy};
            fillPolygon(v, moved, flat(outline));
        }
        fillPolygon(v, part, brush);
    };
    withOutline(frontFar, legFur(-18, 0.62f));
    withOutline(hindFar, legFur(46, 0.62f));
    withOutline(body, fur);
    fillPolygon(v, frontNear, legFur(-30, 1.0f));
    fillPolygon(v, hindNear, legFur(38, 1.0f));
    // Where the near legs leave the body: a shade line behind the elbow and the thigh.
    strokeLine(v, x - 22 * s, baseY - 36 * s, x - 23 * s, baseY - 20 * s, std::max(1.0f, 1.1f * s), flat(onRamp(Tone::stone, 0.35f)));
    strokeLine(v, x + 50 * s, baseY - 40 * s, x + 49 * s, baseY - 22 * s, std::max(1.0f, 1.1f * s), flat(onRamp(Tone::stone, 0.35f)));
    // The outline of the near legs down their shaded backs only, so they stay one with the body.
    for (const auto* leg : {&frontNear, &hindNear})
        for (std::size_t k = 1; k + 1 < leg->size() && k < 5; ++k)
            strokeLine(v, (*leg)[k].x + 0.6f, (*leg)[k].y, (*leg)[k + 1].x + 0.6f, (*leg)[k + 1].y, 1.0f, flat(outline), 0.9f);
    // Paws: lit tops, dark claws at the front.
    for (float px : {-30.0f, 38.0f}) {
        fillEllipse(v, x + (px - 3) * s, baseY - 2 * s, 7 * s, 2 * s, flat(onRamp(Tone::stone, 0.95f)), 0.7f);
        for (int c = 0; c < 3; ++c)
            v.blend(static_cast<int>(x + (px - 10 + c * 2.5f) * s), static_cast<int>(baseY - 1), outline, 0.9f);
    }
    // The head: a round ear, the eye under the brow, the black nose and the
    // line of the mouth; the lamp catches the brow and the ridge of the snout.
    fillEllipse(v, x - 52 * s, baseY - 44 * s, 3.4f * s, 3.0f * s, flat(outline));
    fillEllipse(v, x - 52 * s, baseY - 44.5f * s, 2.6f * s, 2.3f * s, flat(onRamp(Tone::stone, 0.9f)));
    fillEllipse(v, x - 52 * s, baseY - 44 * s, 1.2f * s, 1.0f * s, flat(onRamp(Tone::stone, 0.4f)));
    strokeLine(v, x - 70 * s, baseY - 35 * s, x - 56 * s, baseY - 41.5f * s, 1.2f * s, flat(onRamp(Tone::stone, 1.0f)), 0.8f);
    fillEllipse(v, x - 74 * s, baseY - 31.5f * s, 2.4f * s, 2.0f * s, flat(outline));
    v.blend(static_cast<int>(x - 74.5f * s), static_cast<int>(baseY - 33 * s), onRamp(Tone::stone, 0.8f), 0.8f);
    fillEllipse(v, x - 62 * s, baseY - 37.5f * s, 1.3f * s, 1.1f * s, flat(outline));
    v.blend(static_cast<int>(x - 62.5f * s), static_cast<int>(baseY - 38.5f * s), onRamp(Tone::stone, 1.0f), 0.8f);
    strokeLine(v, x - 72 * s, baseY - 28.5f * s, x - 63 * s, baseY - 28 * s, 1.0f, flat(onRamp(Tone::stone, 0.25f)), 0.9f);
    // The lamp grazing the back.
    for (int k = 3; k + 1 < 13; ++k)
        strokeLine(v, body[k].x - 0.3f, body[k].y + 1, body[k + 1].x - 0.3f, body[k + 1].y + 1, 1.0f, flat(onRamp(Tone::skin, 0.95f)), 0.7f);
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

void towerOfZavik(Image& v, float tx, float tw, float base, float top, float cell, float mosaicY, bool shining) {
    const Tones t = tones();
    const float dim = shining ? 1.0f : 0.55f;
    fillPolygon(v, {{tx + tw * 0.5f, base}, {tx + tw + 40, base + 4}, {tx + tw + 36, base + 8}, {tx, base + 3}}, flat({5, 25, 5}), 0.45f);
    fillRect(v, tx, top, tw, base - top, [=](float x, float y) {
        float u = (x - tx) / tw;
        float round = std::sin(u * 3.14159f);
        float lit = 0.35f + 0.5f * round * (1.1f - u) + (u < 0.12f ? 0.1f : 0.0f);
        int course = static_cast<int>((base - y) / 4);
        float joint = std::fmod(base - y, 4.0f) < 0.8f ? -0.15f : 0.0f;
        float block = std::fmod(x - tx + (course % 2) * 4 + (u - 0.5f) * 6, 8.0f) < 0.8f ? -0.1f : 0.0f;
        return t(Tone::stone, (lit + joint + block + 0.05f * static_cast<float>(noise01(course, static_cast<int>(x / 8), 1203))) * dim);
    });
    // The cone roof in courses of slate.
    const float roofH = tw * 1.1f;
    fillPolygon(v, {{tx - 4, top + 2}, {tx + tw * 0.5f, top + 2 - roofH}, {tx + tw + 4, top + 2}}, [=](float x, float y) {
        float u = (x - tx + 4) / (tw + 8);
        float slate = std::fmod(y, 3.0f) < 0.7f ? -0.12f : 0.0f;
        return t(Tone::night, (0.75f - u * 0.55f + slate) * dim);
    });
    // A door and windows lit from inside.
    float door = tx + tw * 0.38f;
    fillRect(v, door, base - 12, 7, 12, flat(t(Tone::wood, 0.2f)));
    fillEllipse(v, door + 3.5f, base - 12, 3.5f, 3.5f, flat(t(Tone::wood, 0.2f)));
    for (float wy = mosaicY + cell * 7 + 10; wy < base - 20; wy += 16)
        fillRect(v, door + 1, wy, 4, 6, flat(shining ? t(Tone::sand, 0.95f) : t(Tone::stone, 0.05f)));
    // The mosaic, 7 x 7 stones in a gilt frame, shining.
    const float side = cell * 7, mx = tx + tw / 2 - side / 2;
    if (shining) glow(v, mx + side / 2, mosaicY + side / 2, side * 1.6f, {255, 240, 210}, 0.6f);
    fillRect(v, mx - 1.5f, mosaicY - 1.5f, side + 3, side + 3, [=](float x, float y) {
        return t(Tone::sand, 0.95f - ((x - mx) + (y - mosaicY)) / (side * 4));
    });
    fillRect(v, mx, mosaicY, side, side, flat(t(Tone::wood, 0.08f)));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            // Robbed, every socket stands empty and dark.
            const int k = (r * 2 + c * 3 + r * c) % 5;
            Col col = shining ? stoneColours[k] : t(Tone::stone, 0.06f);
            float x = mx + c * cell, y = mosaicY + r * cell;
            if (shining && cell >= 6) {
                mosaicStone(v, x, y, cell, col);
                continue;
            }
            float gap = cell > 4 ? 0.5f : 0.4f;
            fillRect(v, x + gap, y + gap, cell - 2 * gap, cell - 2 * gap, [=](float px, float py) {
                float lit = (px - x) + (py - y) < cell * 0.6f ? 1.3f : 1.0f;  // a lit upper-left edge on every stone
                return col * lit;
            });
        }
}

void headline(Image& img, const std::vector<std::string>& lines, float centreX, float y, float scale, Col ground) {
    const Tones t = tones();
    const float height = 7 * scale, step = height + 8;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float top = y + step * static_cast<float>(i);
        // Gold lit from above: light along the top of every letter, deeper gold at its foot.
        Brush gilt = [=](float x, float py) {
            float down = std::clamp((py - top) / height, 0.0f, 1.0f);
            return t(Tone::sand, 1.05f - down * 0.45f + 0.05f * std::sin(x * 0.7f));
        };
        letteringCentred(img, cp437(lines[i]), centreX + 1, top + 1, scale, flat(ground));
        letteringCentred(img, cp437(lines[i]), centreX, top, scale, gilt, t(Tone::wood, 0.02f), 0.8f);
    }
}

void rimLit(Image& v, Col light, float body, const std::function<void(Image&)>& paintFigure) {
    Image fig(v.width, v.height);
    fig.makeTransparent();
    paintFigure(fig);
    auto solid = [&](int x, int y) { return fig.inside(x, y) && fig.opaque[fig.index(x, y)] != 0; };
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            std::size_t i = v.index(x, y);
            if (solid(x, y)) {
                Col c = fig.px[i] * body;
                if (!solid(x - 1, y) || !solid(x - 1, y - 1)) c = lerp(c, light, 0.75f);
                else if (!solid(x - 2, y) || !solid(x, y - 1)) c = lerp(c, light, 0.35f);
                v.px[i] = c;
                v.cls[i] = fig.cls[i];
            } else if (solid(x - 1, y) || solid(x, y - 1) || solid(x, y + 1)) {
                v.px[i] = v.px[i] * 0.35f;
            }
        }
}

// A storm cloud: a bank of rounded heaps, each lit on its upper left by
// the light behind the storm and dark along its flat, ragged underside.
void stormCloud(Image& v, float cx, float cy, float w, std::uint32_t seed) {
    const int heaps = 7;
    for (int k = 0; k < heaps; ++k) {
        float u = (k + 0.5f) / heaps - 0.5f;
        float r = w * (0.14f + 0.1f * static_cast<float>(noise01(k, 1, seed))) * (1 - u * u * 1.6f);
        float hx = cx + u * w * 0.9f, hy = cy - r * 0.45f + static_cast<float>(noise01(k, 2, seed)) * 3;
        const float under = cy + w * 0.07f;  // the underside is flat
        ImageTarget heap(v, [=](float px, float py) {
            double nx = (px - hx) / r, ny = unitsFor(py - hy) / r;
            float lit = static_cast<float>(litFrom(nx, ny));
            float belly = std::clamp((py - (under - 4)) / 6, 0.0f, 1.0f);  // darker towards the flat bottom
            return onRamp(Tone::stone, 0.04f + 0.4f * lit * (1 - 0.7f * belly));
        });
        fillShape(heap, {static_cast<int>(hx - r - 1), static_cast<int>(hy - r), static_cast<int>(hx + r + 1), static_cast<int>(under + 2)},
                  [=](double px, double py) {
                      double ragged = 1.5 * noise01(static_cast<int>(px / 3), 0, seed + 3);
                      return py < under + ragged && std::hypot(px - hx, unitsFor(py - hy)) < r;
                  });
    }
}

void stormNight(Image& v, std::uint32_t seed) {
    fillRect(v, 0, 0, static_cast<float>(v.width), static_cast<float>(v.height),
             [h = static_cast<float>(v.height)](float, float y) { return onRamp(Tone::stone, 0.02f + 0.22f * y / h); });
    for (int k = 0; k < 5; ++k) stormCloud(v, 30.0f + k * 64, 20.0f + (k % 2) * 10, 80, seed + k);
}

void fortress(Image& v, float x, float baseY, float scale) {
    // Seen from the front and a little from the right, lit from the upper
    // left: the curtain wall facing us in half light, its right flank
    // running back into the dark, round towers at the corners, and the tall
    // keep behind under a black spire. Blocks lie in courses that follow each
    // wall back into the distance.
    const float course = 5 * scale, block = 9 * scale;
    const float frontW = 92 * scale, wallH = 44 * scale;
    const float backX = 44 * scale, backY = -16 * scale;  // the flank runs back and up to here
    const float shrink = 0.82f;                             // how much smaller the far end looks
    // Masonry on a wall whose foot runs from (x0, y0) to (x1, y1), `lit` its light.
    auto wall = [=](float x0, float y0, float x1, float y1, float s1, float lit) {
        return Brush([=](float px, float py) {
            const float u = std::clamp((px - x0) / std::max(1.0f, x1 - x0), 0.0f, 1.0f);
            const float foot = y0 + (y1 - y0) * u, s = 1 + (s1 - 1) * u;
            const float up = (foot - py) / (course * s);
            const int row = static_cast<int>(std::floor(up));
            const float inRow = up - row;
            const float b = ((px - x0) / s + (row % 2) * block * 0.5f) / block;
            const float inBlock = b - std::floor(b);
            float t = 0.06f + lit + 0.05f * static_cast<float>(noise01(row, static_cast<int>(std::floor(b)), 444));
            if (inRow < 0.16f) t -= 0.1f;
            else if (inRow > 0.8f) t += 0.05f;
            if (inBlock < 0.08f) t -= 0.07f;
            return onRamp(Tone::stone, t);
        });
    };
    auto roundTower = [&](float cx, float foot, float r, float h, float s) {
        const float left = cx - r, width = 2 * r;
        Brush stones = [=](float px, float py) {
            const float u = std::clamp((px - left) / width, 0.0f, 1.0f);
            const float lit = static_cast<float>(litFrom(u * 2 - 1, -0.2));
            const float up = (foot - py) / (course * s);
            const int row = static_cast<int>(std::floor(up));
            const float along = std::asin(std::clamp(u * 2 - 1, -1.0f, 1.0f)) * r;
            const float b = (along / s + (row % 2) * block * 0.5f) / block;
            float t = 0.04f + 0.44f * lit + 0.05f * static_cast<float>(noise01(row, static_cast<int>(std::floor(b)), 445));
            if (up - row < 0.16f) t -= 0.1f;
            if (b - std::floor(b) < 0.08f) t -= 0.07f;
            return onRamp(Tone::stone, t);
        };
        // The shaft with a rounded foot, a corbelled parapet wider than the shaft, merlons on it.
        fillRect(v, left, foot - h, width, h, stones);
        fillEllipse(v, cx, foot, r, r * 0.25f, stones);
        const float top = foot - h, lip = 2 * s * scale;
        fillRect(v, left - lip, top - 5 * scale * s, width + 2 * lip, 5 * scale * s, stones);
        fillRect(v, left - lip, top, width + 2 * lip, 1.2f, flat(onRamp(Tone::stone, 0.0f)), 0.8f);
        for (int c = 0; c < 4; ++c) {
            const float mx = left - lip + c * (width + 2 * lip - 3 * s * scale) / 3;
            fillRect(v, mx, top - 9 * scale * s, 3 * s * scale, 4 * scale * s, stones);
        }
        // An arrow slit.
        fillRect(v, cx - 0.6f * scale - r * 0.2f, foot - h * 0.62f, 1.6f * scale, 6 * scale * s, flat(onRamp(Tone::stone, 0.0f)));
    };
    const float fx1 = x + frontW;
    // The shadow on the scree, thrown to the right.
    fillPolygon(v, {{x, baseY + 1}, {fx1, baseY + 1}, {fx1 + backX, baseY + backY}, {fx1 + backX + 60 * scale, baseY + backY + 10 * scale},
                    {fx1 + 40 * scale, baseY + 6 * scale}, {x + 20 * scale, baseY + 5 * scale}},
                flat(onRamp(Tone::stone, 0.0f)), 0.5f);
    // The keep behind, its spire.
    {
        const float kx = x + frontW * 0.58f + backX * 0.5f, kfoot = baseY + backY * 0.6f, kr = 13 * scale, kh = 58 * scale;
        roundTower(kx, kfoot, kr, kh, 0.9f);
        const float top = kfoot - kh - 9 * scale * 0.9f;
        fillPolygon(v, {{kx - kr - 3 * scale, top}, {kx + kr + 3 * scale, top}, {kx + 2 * scale, top - 30 * scale}}, [=](float px, float) {
            return onRamp(Tone::stone, 0.0f + 0.16f * std::clamp((kx + 2 * scale - px) / (kr + 3 * scale), 0.0f, 1.0f));
        });
        fillRect(v, kx - 1 * scale, kfoot - kh * 0.7f, 2 * scale, 4 * scale, flat(onRamp(Tone::fire, 0.35f)));  // one dull window
    }
    // The flank, running back into the dark.
    fillPolygon(v, {{fx1, baseY}, {fx1 + backX, baseY + backY}, {fx1 + backX, baseY + backY - wallH * shrink}, {fx1, baseY - wallH}},
                wall(fx1, baseY, fx1 + backX, baseY + backY, shrink, 0.14f));
    for (int c = 0; c < 5; ++c) {
        const float u0 = (c + 0.2f) / 5.0f, u1 = (c + 0.6f) / 5.0f;
        auto topAt = [&](float u) { return Point{fx1 + backX * u, baseY - wallH + (backY - wallH * (shrink - 1)) * u}; };
        const Point a = topAt(u0), b = topAt(u1);
        const float mh = 4 * scale * (1 - 0.18f * u0);
        fillPolygon(v, {a, b, {b.x, b.y - mh}, {a.x, a.y - mh}}, wall(fx1, baseY, fx1 + backX, baseY + backY, shrink, 0.14f));
    }
    // The front.
    fillRect(v, x, baseY - wallH, frontW, wallH, wall(x, baseY, fx1, baseY, 1, 0.3f));
    for (int c = 0; c < 11; ++c) fillRect(v, x + c * 9 * scale, baseY - wallH - 4 * scale, 5 * scale, 4 * scale, wall(x, baseY, fx1, baseY, 1, 0.36f));
    // The gate: a deep arch with its portcullis half down.
    const float gx = x + frontW * 0.5f, gw = 11 * scale, gTop = baseY - 28 * scale;
    auto arch = [=](float px, float py) { return std::fabs(px - gx) < gw && (py > gTop + gw || std::hypot(px - gx, py - gTop - gw) < gw); };
    fillRegion(v, static_cast<int>(gx - gw - 3), static_cast<int>(gTop - 3), static_cast<int>(gx + gw + 3), static_cast<int>(baseY),
               [=](float px, float py) { return arch(px, py); }, flat(onRamp(Tone::stone, 0.0f)));
    for (float bx = gx - gw + 3 * scale; bx < gx + gw; bx += 4 * scale)
        fillRegion(v, static_cast<int>(bx), static_cast<int>(gTop), static_cast<int>(bx + 2), static_cast<int>(baseY - 12 * scale),
                   [=](float px, float py) { return arch(px, py) && px < bx + 1.2f * scale && py < baseY - 12 * scale; },
                   flat(onRamp(Tone::stone, 0.16f)));
    // The towers at the corners: the far one first.
    roundTower(fx1 + backX, baseY + backY, 10 * scale * shrink, 58 * scale * shrink, shrink);
    roundTower(x, baseY, 12 * scale, 64 * scale, 1);
    roundTower(fx1, baseY, 12 * scale, 64 * scale, 1);
}

}  // namespace zavik::data::story
