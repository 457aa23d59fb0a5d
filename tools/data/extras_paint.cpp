/*
 * Paints pictures in floating-point RGB and turns them into palette-indexed canvases. An Image
 * keeps a colour, a class and an opacity flag for each pixel. Every blend strong enough to count
 * copies the image's current pen into the class, so the pen must be set before painting a part.
 * Brushes are functions from a position to a colour, and the shape fillers hand them to the shared
 * rasterisers through ImageTarget. reduce builds the free palette entries of each class from all
 * pictures of a group, then toCanvas maps each opaque pixel to the nearest entry its class allows.
 * Lettering adds stroked capitals, and textBlock writes font text straight onto a canvas.
 */
#include "extras_paint.h"

#include "text/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

namespace zavik::data::paint {

namespace {

// Used by the shaders and painters below to keep blend weights and light factors in 0..1.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float smooth(float a, float b, float v) {
    float t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

}  // namespace

// ---------------------------------------------------------------- colour

Col lerp(Col a, Col b, float t) { return a + (b - a) * t; }

// Splits 0xRRGGBB into channels on the 0..255 scale. For example, 0x102030 gives {16, 32, 48}.
Col hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
            static_cast<float>(rgb & 0xFF)};
}

// A weighted sum in which green counts most and blue least, so a pure green reads brighter than a
// pure blue of the same value.
float luminance(Col c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

Col gradientAt(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().at) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            // When two stops share the same position, the span is zero and the later stop's colour
            // is used rather than dividing by zero.
            float span = stops[i].at - stops[i - 1].at;
            return lerp(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1.0f);
        }
    return stops.back().colour;
}

// ---------------------------------------------------------------- image

Image::Image(int w, int h, Col fill)
    : width(w), height(h), px(static_cast<std::size_t>(w) * h, fill), cls(px.size(), 0), opaque(px.size(), 1) {}

// Reads outside the image are clamped to the nearest edge pixel, so water reflections and glints
// never index out of range.
Col Image::get(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return px[index(x, y)];
}

// Alpha 0.5 is the line between an edge and a body. Only a blend of at least 0.5 claims the pixel,
// setting its class to the current pen and marking it opaque. Fainter blends change the colour
// only, and only on pixels that are already opaque.
void Image::blend(int x, int y, Col c, float a) {
    if (!inside(x, y) || a <= 0) return;
    std::size_t i = index(x, y);
    a = std::min(a, 1.0f);
    // A see-through pixel has no colour worth mixing with, so it takes c whole or is left alone.
    if (!opaque[i]) {
        // Nothing to blend with on a see-through pixel: take the colour.
        if (a < 0.5f) return;
        px[i] = c;
    } else {
        // On opaque pixels the mix is a plain linear interpolation, so a=1 replaces the colour.
        px[i] = lerp(px[i], c, a);
    }
    if (a >= 0.5f) {
        cls[i] = pen;
        opaque[i] = 1;
    }
}

// Resets every pixel to one colour and to the current pen's class. When opaqueToo is false, the
// image starts fully see-through and only later strong blends make pixels count.
void Image::clearTo(Col c, bool opaqueToo) {
    std::fill(px.begin(), px.end(), c);
    std::fill(cls.begin(), cls.end(), pen);
    std::fill(opaque.begin(), opaque.end(), opaqueToo ? 1 : 0);
}

// Keeps the colours and classes but hides every pixel from glow, haze and reduction until
// something blends over it at alpha 0.5 or more.
void Image::makeTransparent() { std::fill(opaque.begin(), opaque.end(), 0); }

// Ignores the position, so every pixel of a shape gets the same colour.
Brush flat(Col c) {
    return [c](float, float) { return c; };
}

// Maps y linearly so that y0 falls on stop 0 and y1 on stop 1. Rows outside that band hold the end
// colours, through gradientAt's clamping.
Brush vertical(float y0, float y1, std::vector<Stop> stops) {
    return [=](float, float y) { return gradientAt(stops, (y - y0) / (y1 - y0)); };
}

// Scales the base colour around 1 by centred fractal noise. With amount 0.3 and noise 0.25 above
// its mid value, the colour is multiplied by 1 + 0.3·2·0.25 = 1.15.
Brush textured(Brush base, float amount, float scaleX, float scaleY, std::uint32_t seed) {
    return [=](float x, float y) {
        float n = static_cast<float>(fbm(x / scaleX, y / scaleY, 4, seed)) - 0.5f;
        return base(x, y) * (1.0f + amount * 2.0f * n);
    };
}

// The box (x0,y0)-(x1,y1) bounds the test. Only points inside it where the predicate holds are
// painted, with the shader's colour at the given alpha.
void fillRegion(Image& img, int x0, int y0, int x1, int y1, const FloatRegion& inside, const Brush& shader,
                float alpha) {
    // Each wrapper below builds an ImageTarget from the image, brush and alpha and lets the
    // generic filler do the coverage. Every partial coverage then goes through Image::blend and
    // its 0.5 rule.
    ImageTarget target(img, shader, alpha);
    fillShape(target, {x0, y0, x1, y1},
              [&inside](double x, double y) { return inside(static_cast<float>(x), static_cast<float>(y)); });
}

void fillRect(Image& img, float x, float y, float w, float h, const Brush& shader, float alpha) {
    ImageTarget target(img, shader, alpha);
    fillRect(target, x, y, w, h);
}

void fillEllipse(Image& img, float cx, float cy, float rx, float ry, const Brush& shader, float alpha) {
    ImageTarget target(img, shader, alpha);
    fillEllipse(target, cx, cy, rx, ry);
}

void fillPolygon(Image& img, const std::vector<Point>& pts, const Brush& shader, float alpha) {
    ImageTarget target(img, shader, alpha);
    fillPolygon(target, pts);
}

void strokeLine(Image& img, float x0, float y0, float x1, float y1, float width, const Brush& shader, float alpha) {
    ImageTarget target(img, shader, alpha);
    strokeLine(target, x0, y0, x1, y1, width);
}

// The light comes from the upper left and the front. Below lit 0.6 the colour runs from dark to
// mid, and above it from mid to light. For example, lit 0.3 lands halfway between dark and mid.
void sphere(Image& img, float cx, float cy, float r, Col dark, Col mid, Col light, float alpha) {
    // Round as shown at 4:3, where a row is 1.2 times as tall as a pixel is wide.
    const float ry = static_cast<float>(rowsFor(r));
    fillEllipse(
        img, cx, cy, r, ry,
        [=](float x, float y) {
            float nx = (x - cx) / r, ny = (y - cy) / ry;
            // The depth of the unit sphere's surface. The max guards the rim against a negative
            // square root from rounding.
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            float lit = std::clamp(-0.5f * nx - 0.6f * ny + 0.62f * nz, 0.0f, 1.0f);
            Col c = lit < 0.6f ? lerp(dark, mid, lit / 0.6f) : lerp(mid, light, (lit - 0.6f) / 0.4f);
            // The exponent 24 keeps the highlight a small spot. At lit 1 the colour is pulled 80%
            // towards white, and at lit 0.9 only about 0.08·0.8.
            float spec = std::pow(std::max(0.0f, lit), 24.0f);
            return lerp(c, Col{255, 255, 255}, spec * 0.8f);
        },
        alpha);
}

// ---------------------------------------------------------------- light and atmosphere

void gradientRect(Image& img, int x, int y, int w, int h, const std::vector<Stop>& stops) {
    // The row position t is measured against the full, unclipped rect, so clipping off the top
    // does not restart the gradient. Each row is blended at alpha 1, which makes it opaque and
    // tags it with the pen.
    for (int yy = std::max(y, 0); yy < std::min(y + h, img.height); ++yy) {
        // The divisor is h-1 so that the first row gets the 0 stop and the last row gets the 1
        // stop exactly. A one-row rect takes the 0 stop.
        Col c = gradientAt(stops, h > 1 ? static_cast<float>(yy - y) / (h - 1) : 0.0f);
        for (int xx = std::max(x, 0); xx < std::min(x + w, img.width); ++xx) img.blend(xx, yy, c, 1.0f);
    }
}

// Spans the full width from y0 up to, but not including, y1.
void skyGradient(Image& img, int y0, int y1, const std::vector<Stop>& stops) {
    gradientRect(img, 0, y0, img.width, y1 - y0, stops);
}

// Adds light rather than mixing, so overlapping glows stack. The falloff is quadratic: a pixel
// halfway to the radius gets a quarter of the strength. Pixel classes are left unchanged.
void glow(Image& img, float cx, float cy, float r, Col colour, float strength) {
    for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(img.height - 1, static_cast<int>(cy + r)); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r)); x <= std::min(img.width - 1, static_cast<int>(cx + r));
             ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1) continue;
            float k = (1 - d) * (1 - d) * strength;
            std::size_t i = img.index(x, y);
            // See-through pixels are skipped so the glow never lights up a transparent background.
            if (!img.opaque[i]) continue;
            img.px[i] = img.px[i] + colour * k;
        }
}

// Each star's place, brightness and tint are hashed from its index and the seed, so the same seed
// always gives the same sky.
void stars(Image& img, int count, int y0, int y1, std::uint32_t seed, float brightness) {
    for (int n = 0; n < count; ++n) {
        // x covers the whole width, and y covers [y0, y1). The max(1, …) keeps the modulus from
        // being zero when y0 equals y1.
        int x = static_cast<int>(hash2(n, 1, seed) % static_cast<std::uint32_t>(img.width));
        int y = y0 + static_cast<int>(hash2(n, 2, seed) % static_cast<std::uint32_t>(std::max(1, y1 - y0)));
        // The brightness never falls below 0.35 times the requested level.
        float b = (0.35f + 0.65f * static_cast<float>(noise01(n, 3, seed))) * brightness;
        float tint = static_cast<float>(noise01(n, 4, seed));
        Col c = lerp(Col{200, 210, 255}, Col{255, 240, 200}, tint);
        // Stars blended below 0.5 do not show on a see-through pixel, because of Image::blend's
        // rule.
        img.blend(x, y, c, b);
        // Only the brightest stars get a four-point cross at 35% of their own strength.
        if (b > 0.85f) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) img.blend(x + dx, y + dy, c, b * 0.35f);
        }
    }
}

// The box runs 1.5 h above the centre but only h below, matching the taller top the shape allows.
void cloud(Image& img, float cx, float cy, float w, float h, Col light, Col shade, std::uint32_t seed, float alpha) {
    // The noise lets the edge billow out to 1.25 w beyond the centre; a
    // narrower box would cut the cloud off straight.
    int x0 = static_cast<int>(cx - w * 1.25f), x1 = static_cast<int>(cx + w * 1.25f), y0 = static_cast<int>(cy - h * 1.5f),
        y1 = static_cast<int>(cy + h);
    for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) {
            float dx = (x - cx) / w, dy = (y - cy) / h;
            // Flat bottom, billowing top.
            float shape = 1 - (dx * dx + (dy > 0 ? dy * dy * 4 : dy * dy * 0.7f));
            float n = static_cast<float>(fbm(x / 14.0, y / 9.0, 4, seed));
            // The noise shifts the threshold by up to ±0.55, which is what makes the outline
            // billow.
            float d = shape + (n - 0.5f) * 1.1f;
            if (d <= 0) continue;
            // The edge fades in over the first 0.35 of the noisy field, giving a soft rim instead
            // of a hard cut.
            float a = smooth(0.0f, 0.35f, d) * alpha;
            // Upper parts and high-noise puffs lean towards the light colour, and lower parts lean
            // towards the shade.
            float lit = clamp01(0.5f - dy * 0.6f + (n - 0.5f) * 0.8f);
            img.blend(x, y, lerp(shade, light, lit), a);
        }
}

// The amount changes linearly from topAmount at y0 to bottomAmount at y1. With 0.1 and 0.5, the
// middle row gets 0.3. Only opaque pixels are touched, and classes stay unchanged.
void haze(Image& img, int y0, int y1, Col colour, float topAmount, float bottomAmount) {
    for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y) {
        float t = y1 > y0 ? static_cast<float>(y - y0) / (y1 - y0) : 0.0f;
        float a = topAmount + (bottomAmount - topAmount) * t;
        for (int x = 0; x < img.width; ++x) {
            std::size_t i = img.index(x, y);
            if (img.opaque[i]) img.px[i] = lerp(img.px[i], colour, a);
        }
    }
}

// Darkens every pixel, transparent ones included, by a factor that depends on the normalised
// squared distance from the centre.
void vignette(Image& img, float strength) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float dx = (x - img.width / 2.0f) / (img.width / 2.0f), dy = (y - img.height / 2.0f) / (img.height / 2.0f);
            // The factor stays 1 until the squared radius reaches 0.4 and falls to 1 - strength at
            // 1.5. A corner, at radius² 2, takes the full strength.
            float k = 1 - strength * smooth(0.4f, 1.5f, dx * dx + dy * dy);
            std::size_t i = img.index(x, y);
            img.px[i] = img.px[i] * k;
        }
}

// Multiplies the pixels in the rect by a mix of coarse fractal noise and per-pixel noise. The fine
// noise uses seed+1 so the two patterns differ.
void grain(Image& img, int x, int y, int w, int h, float amount, float scale, std::uint32_t seed) {
    for (int yy = std::max(0, y); yy < std::min(img.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(img.width, x + w); ++xx) {
            float n = static_cast<float>(fbm(xx / scale, yy / scale, 3, seed)) - 0.5f;
            float fine = static_cast<float>(noise01(xx, yy, seed + 1)) - 0.5f;
            std::size_t i = img.index(xx, yy);
            img.px[i] = img.px[i] * (1 + amount * (1.6f * n + 0.6f * fine));
        }
}

// ---------------------------------------------------------------- landscape

float ridgeHeight(std::uint32_t seed, float x, float baseY, float amp, float freq, int octaves, float sharp) {
    // A float front-end for the shared data::ridgeHeight, so painting code can ask for the same
    // line the ridge is filled to.
    return static_cast<float>(data::ridgeHeight(seed, x, baseY, amp, freq, octaves, sharp));
}

// Fills everything below a fractal skyline with the brush.
void ridge(Image& img, std::uint32_t seed, float baseY, float amp, float freq, const Brush& shader, float alpha,
           int octaves, float sharp) {
    // The line is sampled four times per pixel; the edge is smoothed from those.
    std::vector<double> top(static_cast<std::size_t>(img.width) * 4);
    // Sample i sits at x = (i + 0.5)/4. For example, pixel 10 is covered by samples 40..43 at x
    // 10.125 to 10.875.
    for (std::size_t i = 0; i < top.size(); ++i)
        top[i] = data::ridgeHeight(seed, (static_cast<double>(i) + 0.5) / 4.0, baseY, amp, freq, octaves, sharp);
    ImageTarget target(img, shader, alpha);
    // The lookup picks the sample nearest below x·4 and clamps to the first and last samples, so
    // queries past the edges reuse the end heights.
    fillBelow(
        target,
        [&top](double x) { return top[static_cast<std::size_t>(std::clamp(static_cast<int>(x * 4), 0, static_cast<int>(top.size()) - 1))]; },
        0, img.width);
}

// Mirrors the rows above waterY into the rows from waterY to y1, with a ripple that grows with
// depth and a tint that grows with it too. Then it scatters short glints across the surface.
void water(Image& img, int waterY, int y1, Col tint, float tintAmount, std::uint32_t seed) {
    // The reflection reads from this copy so that rows already written as water are never
    // reflected again.
    std::vector<Col> copy = img.px;
    for (int y = waterY; y <= std::min(y1, img.height - 1); ++y) {
        int depth = y - waterY;
        // Each row gets one sine offset, whose phase is set by the depth and a per-row noise term.
        // Its size grows 6% per row, so depth 10 swings about 1.6 pixels.
        float wave = std::sin(depth * 0.9f + static_cast<float>(noise01(0, y, seed)) * 6.0f) * (1.0f + depth * 0.06f);
        for (int x = 0; x < img.width; ++x) {
            // On top of the row's wave, every 9-pixel run of x gets its own jitter of up to ±1
            // pixel.
            int sx = std::clamp(x + static_cast<int>(std::lround(wave + (noise01(x / 9, y, seed) - 0.5) * 2)), 0,
                                img.width - 1);
            // Depth d reads row waterY-1-d, so the first water row reflects the line just above
            // the surface.
            int sy = std::clamp(waterY - 1 - depth, 0, img.height - 1);
            Col c = copy[img.index(sx, sy)];
            // For example, with tintAmount 0.3, depth 10 mixes in 34% of the tint. The mix never
            // goes past 95%.
            float a = std::min(0.95f, tintAmount + depth * 0.004f);
            // Alpha 1 makes every water pixel opaque and gives it the current pen's class.
            img.blend(x, y, lerp(c, tint, a), 1.0f);
        }
    }
    // Glints along the surface.
    for (int n = 0; n < img.width / 3; ++n) {
        // There is one glint for every three columns of width. Each brightens three pixels in a
        // row by 1.35 at 70%, on a row from waterY+1 to y1.
        int x = static_cast<int>(hash2(n, 7, seed) % static_cast<std::uint32_t>(img.width));
        int y = waterY + 1 + static_cast<int>(hash2(n, 8, seed) % static_cast<std::uint32_t>(std::max(1, y1 - waterY)));
        Col c = img.get(x, y);
        for (int k = 0; k < 3; ++k) img.blend(x + k, y, c * 1.35f, 0.7f);
    }
}

// The tree stands on baseY with its trunk centred on x. w is the full width scale the tiers are
// sized from.
void conifer(Image& img, float x, float baseY, float height, Col dark, Col light) {
    float w = height * 0.42f;
    Brush shade = [=](float px, float py) {
        float side = clamp01(0.5f - (px - x) / w);  // lit from the left
        // The fractional position within each quarter of the height. The upper part of each band
        // keeps more of the light side, so each tier reads as a separate layer.
        float tier = std::fmod((py - (baseY - height)) / (height / 4.0f), 1.0f);
        return lerp(dark, light, side * 0.8f * (1 - tier * 0.6f));
    };
    // The trunk shows only in the bottom fifth, under the lowest tier. Its width never drops below
    // 1.5 pixels.
    strokeLine(img, x, baseY, x, baseY - height * 0.2f, std::max(1.5f, height * 0.06f), flat(dark * 0.7f));
    // Tiers are drawn from the top down, each 0.2 h lower and wider than the last. Later tiers
    // overlap the lower edge of the ones above them.
    for (int t = 0; t < 4; ++t) {
        float top = baseY - height + t * height * 0.2f;
        float bottom = top + height * 0.38f;
        float half = w * (0.45f + t * 0.18f);
        // The notched bottom edge, two pixels up between the tips, gives each tier hanging
        // corners.
        fillPolygon(img, {{x, top}, {x + half, bottom}, {x + half * 0.3f, bottom - 2}, {x - half * 0.3f, bottom - 2},
                          {x - half, bottom}},
                    shade);
    }
}

// A trunk and five noisy blobs. The seed fixes the blob layout, so the same seed always gives the
// same tree.
void leafyTree(Image& img, float x, float baseY, float height, Col dark, Col light, std::uint32_t seed) {
    float r = height * 0.32f;
    strokeLine(img, x, baseY, x, baseY - height * 0.55f, std::max(2.0f, height * 0.08f),
               textured(flat(lerp(dark, Col{70, 50, 30}, 0.6f)), 0.3f, 2, 6, seed));
    float cy = baseY - height + r;
    // The offsets spread blob centres ±0.6 r across and ±0.35 r down around the crown centre. Each
    // radius is 0.55 r plus up to 0.3 r more.
    for (int k = 0; k < 5; ++k) {
        float ox = (static_cast<float>(noise01(k, 1, seed)) - 0.5f) * r * 1.2f;
        float oy = (static_cast<float>(noise01(k, 2, seed)) - 0.5f) * r * 0.7f;
        float rr = r * (0.55f + 0.3f * static_cast<float>(noise01(k, 3, seed)));
        float ccx = x + ox, ccy = cy + oy;
        // The box is padded 3 pixels beyond each blob's radius, leaving room for the noise to push
        // the edge outward.
        fillRegion(
            img, static_cast<int>(ccx - rr - 3), static_cast<int>(ccy - rr - 3), static_cast<int>(ccx + rr + 3),
            static_cast<int>(ccy + rr + 3),
            [=](float px, float py) {
                float d = std::hypot(px - ccx, py - ccy) / rr;
                // The noise moves the edge by up to a quarter of the radius, so the blobs read as
                // leaves rather than discs.
                return d + (static_cast<float>(fbm(px / 3.0, py / 3.0, 2, seed + 9)) - 0.5f) * 0.5f < 1.0f;
            },
            [=](float px, float py) {
                // The light falls off to the right and downward from the crown centre, matching
                // the light from the upper left used across this file.
                float lit = clamp01(0.55f - (px - x) / (r * 2.5f) - (py - cy) / (r * 2.0f));
                float n = static_cast<float>(fbm(px / 2.5, py / 2.5, 2, seed + 3));
                return lerp(dark, light, clamp01(lit * 0.9f + (n - 0.5f) * 0.6f));
            });
    }
}

// Draws from the back forward: wall, stone courses, roof, windows. The fixed seed 91 gives every
// tower the same stone texture.
void tower(Image& img, float x, float baseY, float w, float h, Col wall, Col roof, Col window, bool lit) {
    Brush stone = textured(
        [=](float px, float) { return lerp(wall * 1.25f, wall * 0.6f, clamp01((px - x) / w)); }, 0.25f, 3, 2, 91);
    fillRect(img, x, baseY - h, w, h, stone);
    // Courses of stone.
    for (float y = baseY - h + 4; y < baseY; y += 5) fillRect(img, x, y, w, 0.8f, flat(wall * 0.55f), 0.5f);
    float roofH = w * 1.3f;
    // The roof overhangs the wall by 0.15 w on each side, and its apex is 1.3 w above the wall
    // top.
    fillPolygon(img, {{x - w * 0.15f, baseY - h}, {x + w * 0.5f, baseY - h - roofH}, {x + w * 1.15f, baseY - h}},
                [=](float px, float) { return lerp(roof * 1.3f, roof * 0.55f, clamp01((px - x) / w)); });
    // There is one window per 18 rows of height, and at least one. For h = 60 there are 3, at 6,
    // 24 and 42 rows below the top.
    int rows = std::max(1, static_cast<int>(h / 18));
    for (int k = 0; k < rows; ++k) {
        float wy = baseY - h + 6 + k * 18;
        fillRect(img, x + w * 0.5f - 1.5f, wy, 3, 6, flat(lit ? window : wall * 0.3f));
        if (lit) glow(img, x + w * 0.5f, wy + 3, 9, window * 0.5f, 0.6f);
    }
}

// The glow goes first so the faces paint over its centre. The four facets share the point mid,
// which sits just right of and below the centre.
void crystal(Image& img, float cx, float cy, float size, Col colour, float glowAmount) {
    if (glowAmount > 0) glow(img, cx, cy, size * 2.2f, colour * 0.8f, glowAmount);
    float s = size;
    Point top{cx, cy - s}, bottom{cx, cy + s * 0.9f}, left{cx - s * 0.55f, cy - s * 0.1f},
        right{cx + s * 0.55f, cy - s * 0.1f}, mid{cx + s * 0.05f, cy + s * 0.05f};
    // The upper-left facet is the brightest and the lower-right the darkest, matching the light
    // direction.
    fillPolygon(img, {top, left, mid}, flat(lerp(colour, Col{255, 255, 255}, 0.55f)));
    fillPolygon(img, {top, mid, right}, flat(colour));
    fillPolygon(img, {left, bottom, mid}, flat(colour * 0.75f));
    fillPolygon(img, {mid, bottom, right}, flat(colour * 0.45f));
    img.blend(static_cast<int>(cx - s * 0.2f), static_cast<int>(cy - s * 0.45f), {255, 255, 255}, 0.9f);
}

// Draws a standing figure from back to front: shadow, legs and boots, far arm, robe, belt, staff,
// near arm, hands, head and hat. Each later part covers the earlier ones. dir turns every
// horizontal offset for a figure facing left.
void figure(Image& img, float x, float baseY, float h, const FigureStyle& st) {
    const float dir = st.facingLeft ? -1.0f : 1.0f;
    const float shoulderY = baseY - h * 0.72f, waistY = baseY - h * 0.47f;
    const float hemY = st.longRobe ? baseY - h * 0.035f : baseY - h * 0.25f;
    const float shoulderHalf = h * 0.1f, hemHalf = st.longRobe ? h * 0.19f : h * 0.15f;
    // Heads a little large, as figures this small need, so a face reads.
    const float headR = std::max(2.6f, h * 0.088f);
    const float headX = x + dir * h * 0.012f, headY = shoulderY - headR * 0.95f;
    // Used as the width of seams and face lines. It never drops below one pixel on small figures.
    const float px1 = std::max(1.0f, h / 60.0f);  // one painted "pixel" of detail

    // Light from the upper left: the shadow falls to the lower right.
    if (st.shadow)
        fillEllipse(img, x + h * 0.13f, baseY, h * 0.27f, std::max(1.5f, h * 0.04f), flat({0, 0, 0}), 0.42f);

    // Half width of the robe at a height: straight from the shoulders, flaring below the waist.
    auto halfAt = [=](float py) {
        // The half width grows from the shoulders to the hem along 0.6 t² + 0.4 t. At mid-height
        // it has covered 0.35 of the way, and at the hem all of it.
        float t = clamp01((py - shoulderY) / (hemY - shoulderY));
        return shoulderHalf + (hemHalf - shoulderHalf) * t * t * 0.6f + (hemHalf - shoulderHalf) * t * 0.4f;
    };
    // Cloth: lit left, shaded right, folds falling from the waist.
    Brush cloth = [=](float px, float py) {
        // u is the position across the robe, from -1 at the left edge to +1 at the right. The
        // light falls from 1 at the left edge to 0.12 at the right.
        float u = (px - x) / std::max(1.0f, halfAt(py));
        float lit = clamp01(0.62f - 0.5f * u);
        float fall = clamp01((py - waistY) / (hemY - waistY));
        // The folds get stronger towards the hem: their amplitude is 0.08 at the waist and 0.26 at
        // the hem.
        float fold = std::sin(u * 5.5f + 0.6f) * (0.08f + 0.18f * fall);
        return lerp(st.robe * 0.75f, st.robeLight, clamp01(lit + fold));
    };
    // Sleeves reuse the robe's cloth scaled darker, so their folds and light match the body.
    auto sleeveBrush = [=](float k) {
        return Brush([=](float px, float py) { return cloth(px, py) * k; });
    };

    // Legs and boots below the hem.
    for (float side : {-1.0f, 1.0f}) {
        // The two legs sit 0.055 h each side of the centre. The far one, side +1, is drawn at 70%
        // brightness.
        float lx = x + side * h * 0.055f + dir * h * 0.01f;
        float shade = side < 0 ? 1.0f : 0.7f;
        // A long robe hides the legs, so only the boots are drawn.
        if (!st.longRobe)
            strokeLine(img, lx, hemY - 2, lx, baseY - h * 0.04f, h * 0.065f,
                       [=](float qx, float) { return st.legs * (shade * (1.1f - 0.4f * clamp01((qx - lx) / (h * 0.04f) + 0.5f))); });
        fillEllipse(img, lx + dir * h * 0.025f, baseY - h * 0.025f, h * 0.055f, h * 0.03f,
                    vertical(baseY - h * 0.055f, baseY, {{0, st.boots * (1.6f * shade)}, {1, st.boots * (0.6f * shade)}}));
    }

    // The far arm first, half hidden by the body.
    float farShoulderX = x - dir * shoulderHalf * 0.8f;
    float farHandX = x - dir * h * 0.16f, farHandY = waistY + h * 0.06f;
    // A raised arm lifts the far hand to 0.1 h above the shoulders and moves it a little further
    // out.
    if (st.armRaised) {
        farHandX = x - dir * h * 0.2f;
        farHandY = shoulderY - h * 0.1f;
    }
    strokeLine(img, farShoulderX, shoulderY + h * 0.04f, farHandX, farHandY, h * 0.07f, sleeveBrush(0.8f));

    // Robe.
    std::vector<Point> robe;
    robe.push_back({x - shoulderHalf, shoulderY});
    robe.push_back({x + shoulderHalf, shoulderY});
    for (int k = 0; k <= 8; ++k) {
        float py = shoulderY + (hemY - shoulderY) * k / 8.0f;
        robe.push_back({x + halfAt(py), py});
    }
    // A wavy hem, longer at the folds.
    for (int k = 0; k <= 10; ++k) {
        // u runs from +1 to -1 in steps of 0.2. Odd points drop below the hem line and even ones
        // rise above it, which gives the zig-zag.
        float u = 1 - k / 5.0f;
        robe.push_back({x + u * hemHalf, hemY + (k % 2 ? h * 0.012f : -h * 0.004f)});
    }
    for (int k = 8; k >= 0; --k) {
        float py = shoulderY + (hemY - shoulderY) * k / 8.0f;
        robe.push_back({x - halfAt(py), py});
    }
    fillPolygon(img, robe, cloth);
    // Rim light down the lit edge, a dark seam down the shaded one.
    for (int k = 0; k < 8; ++k) {
        float ya = shoulderY + (hemY - shoulderY) * k / 8.0f, yb = shoulderY + (hemY - shoulderY) * (k + 1) / 8.0f;
        // Each of the 8 slices gets a strip 0.6 pixels inside each edge. The left strip is lit and
        // the right strip is dark.
        strokeLine(img, x - halfAt(ya) + 0.6f, ya, x - halfAt(yb) + 0.6f, yb, px1, flat(lerp(st.robeLight, {255, 255, 255}, 0.3f)), 0.55f);
        strokeLine(img, x + halfAt(ya) - 0.6f, ya, x + halfAt(yb) - 0.6f, yb, px1, flat(st.robe * 0.45f), 0.6f);
    }
    // Belt with a buckle.
    fillRect(img, x - halfAt(waistY), waistY, halfAt(waistY) * 2, std::max(1.0f, h * 0.025f),
             [=](float px, float) { return st.belt * (1.2f - 0.6f * clamp01((px - x) / halfAt(waistY) * 0.5f + 0.5f)); });
    // The buckle is a small fixed gold rect, moved towards the facing side.
    fillRect(img, x + dir * h * 0.02f - px1 * 0.5f, waistY, px1 * 1.5f, std::max(1.0f, h * 0.025f), flat({230, 190, 90}));

    // The near arm, towards the staff (or simply hanging).
    float handX = st.staff ? x + dir * h * 0.22f : x + dir * h * 0.17f;
    float handY = st.staff ? waistY - h * 0.04f : waistY + h * 0.05f;
    // The staff rises 0.95 h from the ground at the near hand. Its orb glows in st.orb and is
    // shaded like a sphere.
    if (st.staff) {
        float sx = handX;
        Brush wood = [=](float qx, float) {
            return lerp(Col{150, 105, 60}, Col{70, 45, 25}, clamp01((qx - sx) / (h * 0.03f) + 0.5f));
        };
        strokeLine(img, sx, baseY, sx, baseY - h * 0.95f, std::max(1.3f, h * 0.03f), wood);
        // The staff's own shadow, along the ground.
        strokeLine(img, sx, baseY, sx + h * 0.22f, baseY + h * 0.015f, std::max(1.0f, h * 0.02f), flat({0, 0, 0}), 0.3f);
        glow(img, sx, baseY - h * 0.98f, h * 0.3f, st.orb, 0.8f);
        sphere(img, sx, baseY - h * 0.98f, std::max(1.5f, h * 0.045f), st.orb * 0.7f, st.orb, {255, 255, 255});
    }
    float nearShoulderX = x + dir * shoulderHalf * 0.7f;
    // The near arm is two strokes, shoulder to elbow and elbow to hand. The hand stops 0.02 h
    // short so the stroke meets the hand sphere.
    float elbowX = x + dir * h * 0.16f, elbowY = shoulderY + h * 0.16f;
    strokeLine(img, nearShoulderX, shoulderY + h * 0.04f, elbowX, elbowY, h * 0.075f, cloth);
    strokeLine(img, elbowX, elbowY, handX - dir * h * 0.02f, handY, h * 0.07f, cloth);
    // Hands.
    sphere(img, handX, handY, std::max(1.2f, h * 0.03f), st.skin * 0.6f, st.skin, st.skin * 1.15f);
    sphere(img, farHandX, farHandY, std::max(1.0f, h * 0.027f), st.skin * 0.5f, st.skin * 0.85f, st.skin);

    // Head: hair behind, face, beard, hat.
    fillEllipse(img, headX - dir * headR * 0.35f, headY - headR * 0.1f, headR * 1.05f, headR * 1.1f, flat(st.hair));
    sphere(img, headX, headY, headR, st.skin * 0.55f, st.skin, st.skin * 1.12f);
    Col eye{25, 20, 30};
    float eyeY = headY - headR * 0.05f;
    // The eyes sit on one row, the near eye further forward in the facing direction. The frown is
    // a brow line sloping down towards the face.
    if (headR >= 2.6f) {
        img.blend(static_cast<int>(headX + dir * headR * 0.55f), static_cast<int>(eyeY), eye, 1.0f);
        img.blend(static_cast<int>(headX - dir * headR * 0.15f), static_cast<int>(eyeY), eye, 1.0f);
        if (st.frown) {
            strokeLine(img, headX - dir * headR * 0.4f, eyeY - headR * 0.45f, headX + dir * headR * 0.8f,
                       eyeY - headR * 0.25f, px1, flat(st.hair * 0.6f));
        }
        // Nose catching the light, a mouth below.
        img.blend(static_cast<int>(headX + dir * headR * 0.9f), static_cast<int>(headY + headR * 0.2f), st.skin * 0.7f, 0.8f);
        strokeLine(img, headX + dir * headR * 0.1f, headY + headR * 0.55f, headX + dir * headR * 0.55f,
                   headY + headR * 0.5f, px1 * 0.9f, flat(st.skin * 0.45f), 0.8f);
        // A faint red glow around the mouth area colours the cheeks.
        glow(img, headX + dir * headR * 0.2f, headY + headR * 0.35f, headR * 0.6f, Col{60, 0, 0}, 0.35f);
    } else {
        img.blend(static_cast<int>(headX + dir * headR * 0.45f), static_cast<int>(eyeY), eye, 0.9f);
    }
    if (st.beard) {
        // The beard is 70% of the way from the hair colour to near-white.
        Col grey = lerp(st.hair, {235, 235, 240}, 0.7f);
        fillPolygon(img, {{headX - headR * 0.8f, headY + headR * 0.2f}, {headX + headR * 0.9f, headY + headR * 0.2f},
                          {headX + dir * headR * 0.4f, headY + headR * 3.0f}, {headX - dir * headR * 0.2f, headY + headR * 2.4f}},
                    [=](float qx, float qy) {
                        // A sine across the beard makes strands. The whole beard also darkens
                        // towards the right, away from the light.
                        float strand = 0.85f + 0.15f * std::sin((qx - headX) * 2.2f + (qy - headY) * 0.3f);
                        return grey * (strand * (1.05f - 0.35f * clamp01((qx - headX) / (headR * 2) + 0.5f)));
                    });
        // The mouth shows through the moustache.
        img.blend(static_cast<int>(headX + dir * headR * 0.35f), static_cast<int>(headY + headR * 0.6f), st.skin * 0.4f, 0.9f);
    }
    // The shading runs across the hat's width, so brim and cone share the same light.
    Brush felt = [=](float qx, float) { return lerp(st.hat * 1.45f, st.hat * 0.6f, clamp01((qx - headX) / (headR * 3.2f) + 0.5f)); };
    if (st.hatPointed) {
        // Brim, then a cone whose tip bends back.
        fillEllipse(img, headX, headY - headR * 0.55f, headR * 1.9f, headR * 0.45f, felt);
        // The cone's tip bends back behind the head by -dir, so a figure facing right has its tip
        // pointing left.
        fillPolygon(img, {{headX - headR * 1.05f, headY - headR * 0.6f}, {headX + headR * 1.05f, headY - headR * 0.6f},
                          {headX - dir * headR * 0.3f, headY - headR * 3.2f}, {headX - dir * headR * 1.6f, headY - headR * 4.4f},
                          {headX - dir * headR * 0.8f, headY - headR * 3.0f}},
                    felt);
        // A band at the base of the cone, mixed 60% towards the orb colour.
        fillRect(img, headX - headR * 1.0f, headY - headR * 1.0f, headR * 2.0f, std::max(1.0f, headR * 0.3f),
                 flat(lerp(st.hat, st.orb, 0.6f)), 0.85f);
    } else {
        // A soft cap pulled over the hair.
        // It sits on the crown, above the brows, so the eyes stay clear.
        fillEllipse(img, headX - dir * headR * 0.2f, headY - headR * 0.9f, headR * 1.15f, headR * 0.62f, felt);
        // A second, smaller ellipse reaches forward like a peak over the brow.
        fillEllipse(img, headX + dir * headR * 0.55f, headY - headR * 0.62f, headR * 0.7f, headR * 0.25f, felt);
    }
}

// The chest stands on baseY and is centred on cx. The side face and lid go back and up by depth
// and rise, giving a simple oblique view.
void chest(Image& img, float cx, float baseY, float w, float h, bool open) {
    const float left = cx - w / 2, top = baseY - h, depth = w * 0.22f, rise = depth * 0.55f;
    const Col oak{150, 90, 45}, iron{70, 70, 78};
    // The shadow is set to the right of the chest, as light from the upper left demands.
    fillEllipse(img, cx + w * 0.2f, baseY, w * 0.62f, std::max(2.0f, h * 0.09f), flat({0, 0, 0}), 0.45f);
    // Planks run along the chest; their grain follows them.
    auto planks = [=](float lit, std::uint32_t seed) {
        // Each plank is a third of the height, and alternate planks are 8% brighter. Because the
        // noise is stretched 14 across and 1.2 down, the grain runs along the planks.
        return textured(
            [=](float x, float y) {
                int plank = static_cast<int>((y - top) / (h / 3));
                float shade = lit * (1.05f - 0.35f * clamp01((x - left) / w)) * (0.92f + 0.08f * (plank % 2));
                return oak * shade;
            },
            0.28f, 14, 1.2f, seed);
    };
    // Side face to the right, in shadow.
    fillPolygon(img, {{left + w, top}, {left + w + depth, top - rise}, {left + w + depth, baseY - rise}, {left + w, baseY}},
                planks(0.5f, 611));
    fillRect(img, left, top, w, h, planks(1.0f, 612));
    // Dark seams between the three planks.
    for (int k = 1; k < 3; ++k) fillRect(img, left, top + k * h / 3 - 0.5f, w, 1, flat(oak * 0.3f), 0.8f);
    // The lid: closed on top, or tipped back and showing its inside.
    if (open) {
        // When open, the lid stands up from the back edge and the top opening shows nearly black.
        fillPolygon(img, {{left + depth, top - rise}, {left + w + depth, top - rise}, {left + w + depth * 1.1f, top - rise - h * 0.75f},
                          {left + depth * 1.1f, top - rise - h * 0.75f}},
                    planks(0.45f, 613));
        fillPolygon(img, {{left, top}, {left + w, top}, {left + w + depth, top - rise}, {left + depth, top - rise}}, flat(oak * 0.18f));
    } else {
        fillPolygon(img, {{left, top}, {left + w, top}, {left + w + depth, top - rise}, {left + depth, top - rise}}, planks(1.25f, 614));
    }
    // Iron bands and rivets, a lit edge on each band.
    float band = std::max(2.0f, w * 0.06f);
    // Two bands at 0.16 and 0.78 of the width, each with three rivets spaced 0.3 h apart.
    for (float u : {0.16f, 0.84f - 0.06f}) {
        float bx = left + u * w;
        fillRect(img, bx, top, band, h, [=](float x, float) { return iron * (1.5f - 0.9f * clamp01((x - bx) / band)); });
        for (int r = 0; r < 3; ++r) sphere(img, bx + band / 2, top + h * (0.2f + 0.3f * r), std::max(0.8f, band * 0.3f), iron * 0.5f, iron * 1.4f, {230, 230, 240});
    }
    // Iron rims across the top and bottom. The top rim is lighter than the bottom one.
    fillRect(img, left, top, w, std::max(1.5f, h * 0.07f), flat(iron * 1.2f));
    fillRect(img, left, baseY - std::max(1.5f, h * 0.07f), w, std::max(1.5f, h * 0.07f), flat(iron * 0.8f));
    // The lock.
    float lw = w * 0.13f, lh = h * 0.3f;
    // The lock plate runs light at the top to dark at the bottom, with a dark keyhole 40% of the
    // way down.
    fillRect(img, cx - lw / 2, top + h * 0.08f, lw, lh, vertical(top, top + lh, {{0, hex(0xffe090)}, {1, hex(0x8a5a10)}}));
    fillEllipse(img, cx, top + h * 0.08f + lh * 0.4f, std::max(0.8f, lw * 0.15f), std::max(1.0f, lh * 0.15f), flat(hex(0x1a1008)));
}

// ---------------------------------------------------------------- frames and panels

void panel(Image& img, int x, int y, int w, int h, Col tint, float amount, Col rim) {
    // Mixes every pixel of the rect towards the tint, whether opaque or not, and leaves classes
    // alone. Only the rim strokes below go through blend.
    for (int yy = std::max(0, y); yy < std::min(img.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(img.width, x + w); ++xx) {
            std::size_t i = img.index(xx, yy);
            img.px[i] = lerp(img.px[i], tint, amount);
        }
    // The top and left edges take the rim colour and the bottom and right take 45% of it, so the
    // panel looks raised under light from the upper left.
    fillRect(img, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), 1, flat(rim), 0.9f);
    fillRect(img, static_cast<float>(x), static_cast<float>(y), 1, static_cast<float>(h), flat(rim), 0.7f);
    fillRect(img, static_cast<float>(x), static_cast<float>(y + h - 1), static_cast<float>(w), 1, flat(rim * 0.45f), 0.9f);
    fillRect(img, static_cast<float>(x + w - 1), static_cast<float>(y), 1, static_cast<float>(h), flat(rim * 0.45f), 0.9f);
}

// Draws t nested one-pixel rings outside the rect, from the outermost (k=0, offset t) inward.
void frame(Image& img, int x, int y, int w, int h, int t, Col dark, Col light) {
    for (int k = 0; k < t; ++k) {
        float f = static_cast<float>(k) / std::max(1, t - 1);
        // For t = 3, f runs 0, 0.5, 1, and the ridge light is 0.44, 0.86 and 0.16. The middle ring
        // is brightest.
        float ridgeLight = 1 - std::fabs(f - 0.4f) * 1.4f;  // a rounded moulding
        Col top = lerp(dark, light, clamp01(ridgeLight));
        // The bottom and right sides use 45% of the ridge light, so the moulding stays darker
        // there.
        Col bottom = lerp(dark, light, clamp01(ridgeLight * 0.45f));
        int o = t - k;
        fillRect(img, static_cast<float>(x - o), static_cast<float>(y - o), static_cast<float>(w + 2 * o), 1, flat(top));
        fillRect(img, static_cast<float>(x - o), static_cast<float>(y - o), 1, static_cast<float>(h + 2 * o), flat(top));
        fillRect(img, static_cast<float>(x - o), static_cast<float>(y + h + o - 1), static_cast<float>(w + 2 * o), 1,
                 flat(bottom));
        fillRect(img, static_cast<float>(x + w + o - 1), static_cast<float>(y - o), 1, static_cast<float>(h + 2 * o),
                 flat(bottom));
    }
}

// ---------------------------------------------------------------- reduction

std::vector<int> range(int first, int last) {
    // Inclusive on both ends. It is empty when first is greater than last.
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

namespace {

// Sums of the channel values and a pixel count. The mean colour is each sum divided by n, and n is
// never zero for a bin filled from pixels.
struct Bin {
    double r = 0, g = 0, b = 0, n = 0;
};

// Rounds to the nearest integer and clamps to 0..255, so glows and grain that pushed a channel out
// of range still land on a valid byte.
int toByte(float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// Weighted squared RGB distance. Green always weighs 4. Red's weight rises from 2 towards 3 as the
// mean red grows, while blue's falls, so reds are told apart more finely among bright reds and
// blues among dark ones.
double distance(double r1, double g1, double b1, double r2, double g2, double b2) {
    double dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    double rm = (r1 + r2) / 2;
    return (2 + rm / 256) * dr * dr + 4 * dg * dg + (2 + (255 - rm) / 256) * db * db;
}

// Median cut on weighted bins, then a few rounds of k-means.
std::vector<Rgb> clusterColours(std::vector<Bin> bins, int k, const std::vector<Rgb>& anchors) {
    // Returns at most k colours. It can return fewer, when no box is left with two bins to split.
    std::vector<Rgb> out;
    if (bins.empty() || k <= 0) return out;
    struct Box {
        std::vector<Bin> bins;
    };
    std::vector<Box> boxes{{std::move(bins)}};
    while (static_cast<int>(boxes.size()) < k) {
        // Split the box with the largest weighted spread.
        int best = -1;
        double bestScore = 0;
        int bestAxis = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // A box holding a single bin cannot be split.
            if (boxes[i].bins.size() < 2) continue;
            double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9}, weight = 0;
            for (const auto& b : boxes[i].bins) {
                double v[3] = {b.r / b.n, b.g / b.n, b.b / b.n};
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], v[a]);
                    hi[a] = std::max(hi[a], v[a]);
                }
                weight += b.n;
            }
            // The spans are scaled to favour green (1.2) over red (1.0) and blue (0.9). The score
            // multiplies the widest span by the square root of the pixel weight, so big, varied
            // boxes are split first.
            double spans[3] = {(hi[0] - lo[0]) * 1.0, (hi[1] - lo[1]) * 1.2, (hi[2] - lo[2]) * 0.9};
            int axis = static_cast<int>(std::max_element(spans, spans + 3) - spans);
            double score = spans[axis] * std::sqrt(weight);
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<int>(i);
                bestAxis = axis;
            }
        }
        // No box can be split any more, so the loop ends with fewer than k boxes.
        if (best < 0) break;
        auto& src = boxes[static_cast<std::size_t>(best)].bins;
        auto key = [bestAxis](const Bin& b) { return (bestAxis == 0 ? b.r : bestAxis == 1 ? b.g : b.b) / b.n; };
        std::sort(src.begin(), src.end(), [&](const Bin& a, const Bin& b) { return key(a) < key(b); });
        double total = 0, half = 0;
        for (const auto& b : src) total += b.n;
        std::size_t cut = 0;
        while (cut < src.size() - 1 && half + src[cut].n < total / 2) half += src[cut++].n;
        // Clamping to 1..size-1 keeps both halves non-empty, even when one bin alone holds more
        // than half the weight.
        cut = std::clamp<std::size_t>(cut, 1, src.size() - 1);
        Box upper{std::vector<Bin>(src.begin() + static_cast<long>(cut), src.end())};
        src.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<Bin> all;
    std::vector<std::array<double, 3>> centre;
    for (const auto& box : boxes) {
        Bin s;
        for (const auto& b : box.bins) {
            s.r += b.r;
            s.g += b.g;
            s.b += b.b;
            s.n += b.n;
            all.push_back(b);
        }
        // Each box's pixel-weighted mean colour is the starting centre for k-means.
        centre.push_back({s.r / s.n, s.g / s.n, s.b / s.n});
    }
    std::vector<double> weight(centre.size(), 0.0);
    // Four rounds: each bin moves to its nearest centre, then centres move to the weighted means.
    // A centre that gets no bins keeps its old place and has weight 0.
    for (int round = 0; round < 4; ++round) {
        std::vector<Bin> sums(centre.size());
        for (const auto& b : all) {
            double r = b.r / b.n, g = b.g / b.n, bl = b.b / b.n;
            std::size_t bestI = 0;
            double bestD = 1e18;
            for (std::size_t c = 0; c < centre.size(); ++c) {
                double d = distance(r, g, bl, centre[c][0], centre[c][1], centre[c][2]);
                if (d < bestD) {
                    bestD = d;
                    bestI = c;
                }
            }
            sums[bestI].r += b.r;
            sums[bestI].g += b.g;
            sums[bestI].b += b.b;
            sums[bestI].n += b.n;
        }
        for (std::size_t c = 0; c < centre.size(); ++c) {
            // The weights kept are from the last round. They decide the order the colours are
            // handed out in.
            weight[c] = sums[c].n;
            if (sums[c].n > 0) centre[c] = {sums[c].r / sums[c].n, sums[c].g / sums[c].n, sums[c].b / sums[c].n};
        }
    }
    (void)anchors;
    // The most used colours first: they get the lowest free entries, and a
    // single pixel of a colour below C0h costs one byte in the picture file
    // instead of two.
    std::vector<std::size_t> order(centre.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps colours of equal weight in box order, so the result does not change
    // between runs.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weight[a] > weight[b]; });
    for (std::size_t c : order)
        out.push_back({toByte(static_cast<float>(centre[c][0])), toByte(static_cast<float>(centre[c][1])),
                       toByte(static_cast<float>(centre[c][2]))});
    return out;
}

// The palette stores three 0..63 values per entry. They are scaled to 0..255, so 63 maps to 255
// and 32 to about 129.5.
Col entryColour(const Palette& p, int i) {
    auto k = static_cast<std::size_t>(i) * 3;
    return {p[k] * 255.0f / 63.0f, p[k + 1] * 255.0f / 63.0f, p[k + 2] * 255.0f / 63.0f};
}

}  // namespace

// The fixed entries are set first. Then each class's remaining entries are filled with colours
// clustered from that class's opaque pixels across every picture of the group.
PaletteBuilder reduce(const std::vector<const Image*>& pictures, const Group& group) {
    PaletteBuilder pal;
    for (const auto& [index, rgb] : group.fixed) pal.set(index, rgb);
    for (const auto& [cls, entries] : group.classes) {
        std::vector<int> free;
        std::vector<Rgb> anchors;
        for (int e : entries) {
            // Entry 0 and fixed entries are never overwritten. They are only gathered as anchors.
            if (group.fixed.count(e) || e == 0)
                anchors.push_back(pal.colour(e));
            else
                free.push_back(e);
        }
        // A class with no free entries needs no histogram.
        if (free.empty()) continue;
        std::unordered_map<int, Bin> hist;
        for (const Image* img : pictures)
            for (std::size_t i = 0; i < img->px.size(); ++i) {
                if (img->cls[i] != cls || !img->opaque[i]) continue;
                Col c = img->px[i];
                int r = toByte(c.r), g = toByte(c.g), b = toByte(c.b);
                // The bin key keeps the top 5 bits of each channel: r 200 gives 25, which is
                // shifted left 10. The bin still adds up the exact values, so its mean stays
                // precise.
                Bin& bin = hist[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
                bin.r += r;
                bin.g += g;
                bin.b += b;
                bin.n += 1;
            }
        std::vector<Bin> bins;
        bins.reserve(hist.size());
        for (auto& [key, bin] : hist) bins.push_back(bin);
        // Ordering by a weighted sum of the totals means clustering sees the bins in an order set
        // by the colours, not by the hash map, apart from ties.
        std::sort(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) { return a.r + a.g * 7 + a.b * 3 < b.r + b.g * 7 + b.b * 3; });
        std::vector<Rgb> colours = clusterColours(std::move(bins), static_cast<int>(free.size()), anchors);
        // The i-th free entry, in the class's own order, gets the i-th most used colour. When
        // clustering gave fewer colours, the last one fills the rest. When there were no pixels at
        // all, black fills them.
        for (std::size_t i = 0; i < free.size(); ++i)
            pal.set(free[i], i < colours.size() ? colours[i] : (colours.empty() ? Rgb{} : colours.back()));
    }
    return pal;
}

// The first entry with the smallest distance wins ties. With no allowed entries the result is 0.
std::uint8_t nearest(const Palette& palette, const std::vector<int>& allowed, Col c) {
    int best = allowed.empty() ? 0 : allowed.front();
    double bestD = 1e18;
    for (int e : allowed) {
        Col p = entryColour(palette, e);
        double d = distance(c.r, c.g, c.b, p.r, p.g, p.b);
        if (d < bestD) {
            bestD = d;
            best = e;
        }
    }
    return static_cast<std::uint8_t>(best);
}

Canvas toCanvas(const Image& img, const Palette& palette, const Group& group) {
    // See-through pixels are skipped and stay entry 0.
    Canvas out(img.width, img.height, 0);
    std::map<std::uint8_t, std::unordered_map<int, std::uint8_t>> cache;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::size_t i = img.index(x, y);
            if (!img.opaque[i]) continue;
            auto cls = group.classes.find(img.cls[i]);
            // Every painted pixel's class must be listed in the group, or no entry can be chosen
            // for it.
            if (cls == group.classes.end()) throw std::logic_error("pixel of a class without palette entries");
            // An ordered dither: the Bayer value, centred on 0.5 and scaled by group.dither, is
            // added equally to all three channels before matching.
            float d = (static_cast<float>(bayer(x, y)) - 0.5f) * group.dither;
            Col c = img.px[i] + Col{d, d, d};
            int r = toByte(c.r), g = toByte(c.g), b = toByte(c.b);
            // The cache key keeps 6 bits per channel. For example, r 201 becomes 50 in the key.
            int key = (r >> 2) << 12 | (g >> 2) << 6 | (b >> 2);
            auto& table = cache[img.cls[i]];
            auto hit = table.find(key);
            std::uint8_t e;
            if (hit != table.end()) {
                e = hit->second;
            } else {
                // The match is made for the centre of the 4-wide bucket, (201 & ~3) + 2 = 202, not
                // for the exact colour. That way every colour sharing a key maps to the same
                // entry, and the cache gives the same result a direct search would.
                e = nearest(palette, cls->second, {static_cast<float>((r & ~3) + 2), static_cast<float>((g & ~3) + 2),
                                                   static_cast<float>((b & ~3) + 2)});
                table[key] = e;
            }
            out.pixels[i] = e;
        }
    return out;
}

// Entry 0 is never listed, even when it is planned.
std::vector<int> plannedEntries(const std::bitset<256>& planned) {
    std::vector<int> out;
    for (int i = 1; i < 256; ++i)
        if (planned[static_cast<std::size_t>(i)]) out.push_back(i);
    return out;
}

// ---------------------------------------------------------------- text

std::string cp437(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        // A lone 0xC3 at the very end falls through to the next branch and throws.
        if (c == 0xC3 && i + 1 < s.size()) {
            auto d = static_cast<unsigned char>(s[i + 1]);
            ++i;
            switch (d) {
                case 0x84: out += '\x8E'; break;  // Ä
                case 0x96: out += '\x99'; break;  // Ö
                case 0x9C: out += '\x9A'; break;  // Ü
                case 0x9F: out += '\xE1'; break;  // ß
                default: throw std::logic_error("character without a glyph in the game font");
            }
        } else if (c >= 0x80) {
            throw std::logic_error("character without a glyph in the game font");
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

// The painted capitals are drawn with a round pen along centre lines on the
// font's 5 x 7 grid (0..4 across, 0..6 down), so their diagonals and curves
// run clean at any size; other characters keep the font's pixels.
const char* strokesOf(std::uint8_t code) {
    // Each string is a list of strokes separated by "|". A stroke is a path of "x,y" grid points
    // joined by straight lines. A stroke with a single repeated point, such as "1,-2 1,-2", is a
    // dot, and y -2 puts the umlaut dots above the letter. Codes without strokes return null and
    // are drawn from the font's bitmap.
    switch (code) {
        case 'A': return "0,6 0,1 1,0 3,0 4,1 4,6|0,3 4,3";
        case 'B': return "0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6|0,0 0,6";
        case 'C': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
        case 'D': return "0,0 2,0 4,2 4,4 2,6 0,6 0,0";
        case 'E': return "4,0 0,0 0,6 4,6|0,3 3,3";
        case 'F': return "4,0 0,0 0,6|0,3 3,3";
        case 'G': return "4,1 3,0 1,0 0,1 0,5 1,6 4,6 4,3 2,3";
        case 'H': return "0,0 0,6|4,0 4,6|0,3 4,3";
        case 'I': return "1,0 3,0|2,0 2,6|1,6 3,6";
        case 'J': return "2,0 4,0|3,0 3,5 2,6 1,6 0,5";
        case 'K': return "0,0 0,6|4,0 0.4,3.4|1.7,2.3 4,6";
        case 'L': return "0,0 0,6 4,6";
        case 'M': return "0,6 0,0 2,3 4,0 4,6";
        case 'N': return "0,6 0,0 4,6 4,0";
        case 'O': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
        case 'P': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3";
        case 'Q': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6";
        case 'R': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6";
        case 'S': return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
        case 'T': return "0,0 4,0|2,0 2,6";
        case 'U': return "0,0 0,5 1,6 3,6 4,5 4,0";
        case 'V': return "0,0 2,6 4,0";
        case 'W': return "0,0 1,6 2,3 3,6 4,0";
        case 'X': return "0,0 4,6|4,0 0,6";
        case 'Y': return "0,0 2,3 4,0|2,3 2,6";
        case 'Z': return "0,0 4,0 0,6 4,6";
        case 0x8E: return "0,6 0,1 1,0 3,0 4,1 4,6|0,3 4,3|1,-2 1,-2|3,-2 3,-2";
        case 0x99: return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|1,-2 1,-2|3,-2 3,-2";
        case 0x9A: return "0,0 0,5 1,6 3,6 4,5 4,0|1,-2 1,-2|3,-2 3,-2";
        default: return nullptr;
    }
}

// One pen stroke, from (ax,ay) to (bx,by), in image pixels.
struct Segment {
    float ax, ay, bx, by;
};

// The shape of a run of text. Stroked capitals are kept as segments in image coordinates. Every
// other glyph is rasterised into bits with a 2-pixel margin and scaled up by sampling.
struct Letters {
    Canvas bits{1, 1};  // the characters without strokes, in font pixels
    std::vector<Segment> segments;  // the stroked ones, in pixels
    float x0 = 0, y0 = 0, scale = 1, pen = 1;
    bool inside(float x, float y, float grow = 0) const {
        // A point is inside a stroke when its distance to the segment is under half the pen width.
        // grow widens that reach in font units scaled to pixels.
        const float reach = (pen / 2 + grow * scale) * (pen / 2 + grow * scale);
        for (const Segment& s : segments) {
            const float dx = s.bx - s.ax, dy = s.by - s.ay, len = dx * dx + dy * dy;
            // The projection onto the segment is clamped to the ends, which gives round caps. A
            // zero-length segment, an umlaut dot, is measured from its single point.
            const float t = len > 0 ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / len, 0.0f, 1.0f) : 0.0f;
            const float ex = x - (s.ax + t * dx), ey = y - (s.ay + t * dy);
            if (ex * ex + ey * ey < reach) return true;
        }
        // Maps the point back to the bit grid, adding the 2-pixel margin and taking off half a
        // cell so that samples land on cell centres.
        float gx = (x - x0) / scale + 2 - 0.5f, gy = (y - y0) / scale + 2 - 0.5f;
        int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
        float fx = gx - ix, fy = gy - iy;
        auto b = [&](int xx, int yy) { return bits.get(xx, yy) ? 1.0f : 0.0f; };
        // Bilinear blend of the four nearest bits. The threshold 0.5 - grow rounds the blocky font
        // edges into smooth outlines at large scales.
        float v = (b(ix, iy) * (1 - fx) + b(ix + 1, iy) * fx) * (1 - fy) +
                  (b(ix, iy + 1) * (1 - fx) + b(ix + 1, iy + 1) * fx) * fy;
        return v > 0.5f - grow;
    }
};

// pen counts in font columns. A space advances 3, and every other character advances 5 plus the
// style's spacing. Stroke points are placed at cell centres: column gx of the current glyph lands
// at x + (pen + gx + 0.5)·scale.
Letters makeLetters(std::string_view text, float x, float y, float scale) {
    Letters l;
    l.bits = Canvas(textWidth(text) + 4, glyphHeight + 4, 0);
    l.x0 = x;
    l.y0 = y;
    l.scale = scale;
    // The stroke pen is 1.2 font pixels wide, a bit heavier than one bitmap pixel.
    l.pen = 1.2f * scale;
    TextStyle st;
    st.colour = 1;
    int pen = 0;
    for (char ch : text) {
        if (ch == ' ') {
            pen += 3;
            continue;
        }
        const auto code = static_cast<std::uint8_t>(ch);
        if (const char* strokes = strokesOf(code)) {
            std::string_view rest = strokes;
            while (!rest.empty()) {
                const std::size_t bar = rest.find('|');
                const std::string_view part = rest.substr(0, bar);
                rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
                std::vector<std::pair<float, float>> points;
                std::size_t at = 0;
                while (at < part.size()) {
                    std::size_t end = part.find(' ', at);
                    if (end == std::string_view::npos) end = part.size();
                    const std::string point(part.substr(at, end - at));
                    const std::size_t comma = point.find(',');
                    // Each point is "x,y" parsed with stof, so fractional coordinates such as
                    // 0.4,3.4 in the K are allowed.
                    points.push_back({std::stof(point.substr(0, comma)), std::stof(point.substr(comma + 1))});
                    at = end + 1;
                }
                auto px = [&](float gx) { return x + (pen + gx + 0.5f) * scale; };
                auto py = [&](float gy) { return y + (gy + 0.5f) * scale; };
                // A one-point stroke is doubled into a zero-length segment, so it still draws a
                // round dot.
                if (points.size() == 1) points.push_back(points[0]);
                for (std::size_t k = 0; k + 1 < points.size(); ++k)
                    l.segments.push_back({px(points[k].first), py(points[k].second), px(points[k + 1].first), py(points[k + 1].second)});
            }
        } else {
            // Non-stroked characters are drawn into bits at the same pen column, offset by the
            // 2-pixel margin.
            drawLabel(l.bits, std::string(1, ch), 2 + pen, 2, st);
        }
        pen += 5 + st.spacing;
    }
    return l;
}

}  // namespace

// The width comes from the font's textWidth, so it matches the bitmap layout the strokes are
// placed on.
float letteringWidth(std::string_view text, float scale) { return textWidth(text) * scale; }

// Draws in three passes over one box: the shadow at 75%, then the outline, then the face brush.
// Each later pass covers the one before.
void lettering(Image& img, std::string_view text, float x, float y, float scale, const Brush& face, Col outline,
               float outlineWidth, float shadowOffset, Col shadow) {
    Letters l = makeLetters(text, x, y, scale);
    // The box is grown by the outline width, the shadow offset and 2 pixels of slack, so the
    // thickened shape is never cut off.
    int x0 = static_cast<int>(x - outlineWidth - 2), y0 = static_cast<int>(y - outlineWidth - 2);
    int x1 = static_cast<int>(x + letteringWidth(text, scale) + outlineWidth + shadowOffset + 2);
    int y1 = static_cast<int>(y + glyphHeight * scale + outlineWidth + shadowOffset + 2);
    // A point belongs to the outline when it, or any of 12 points on a circle of radius
    // outlineWidth around it, lies inside the letters. The points are spaced 30 degrees apart.
    auto thick = [&l, outlineWidth](float px, float py) {
        if (l.inside(px, py)) return true;
        for (int k = 0; k < 12; ++k) {
            float a = k * 3.14159265f / 6;
            if (l.inside(px + std::cos(a) * outlineWidth, py + std::sin(a) * outlineWidth)) return true;
        }
        return false;
    };
    if (shadowOffset > 0)
        fillRegion(img, x0, y0, x1, y1, [&](float px, float py) { return thick(px - shadowOffset, py - shadowOffset); },
                   flat(shadow), 0.75f);
    if (outlineWidth > 0) fillRegion(img, x0, y0, x1, y1, thick, flat(outline));
    fillRegion(img, x0, y0, x1, y1, [&l](float px, float py) { return l.inside(px, py); }, face);
}

void letteringCentred(Image& img, std::string_view text, float centreX, float y, float scale, const Brush& face,
                      Col outline, float outlineWidth, float shadowOffset, Col shadow) {
    // Moves the left edge back by half the measured width, so the text is centred on centreX.
    lettering(img, text, centreX - letteringWidth(text, scale) / 2, y, scale, face, outline, outlineWidth,
              shadowOffset, shadow);
}

// Each line is converted to the font's byte code, then centred on centreX. Lines are lineHeight
// apart, and the drop shadow is offset down and right by one scaled pixel.
void textBlock(Canvas& c, const std::vector<std::string>& lines, int centreX, int y, int lineHeight,
               std::uint8_t colour, std::uint8_t shadow, int scale) {
    TextStyle style;
    style.colour = colour;
    style.shadow = shadow;
    style.scale = scale;
    style.shadowDx = scale;
    style.shadowDy = scale;
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawLabelCentred(c, cp437(lines[i]), centreX, y + static_cast<int>(i) * lineHeight, style);
}

}  // namespace zavik::data::paint
