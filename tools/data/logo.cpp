/*
 * Paints the title lettering onto an image in layers: a translucent offset shadow, a dark outline,
 * bevelled faces coloured letter by letter, then two small star glints. A white mask of the
 * letters, drawn at the target size, is the shape that every layer tests against. The size
 * functions add the outline on both sides plus the shadow offset, so a caller can reserve the box
 * before painting at (left, top).
 */
#include "logo.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zavik::data {

using namespace paint;

namespace {

const std::string name = "ZAVIK";

// The stone colours, one per letter, from the left.
const Col letterHues[] = {hex(0xff4058), hex(0xffb830), hex(0x48d868), hex(0x3c9cff), hex(0xb860ff)};

// At least one screen pixel wide; for example, scale 10 gives an outline of 3 and a shadow offset
// of 5.
float outlineWidth(float scale) { return std::max(1.0f, scale * 0.3f); }
float shadowOffset(float scale) { return std::max(1.0f, scale * 0.5f); }

}  // namespace

int logoWidth(float scale) {
    // With scale 10 this is ceil(letteringWidth + 6 + 5) + 2.
    return static_cast<int>(std::ceil(letteringWidth(name, scale) + 2 * outlineWidth(scale) + shadowOffset(scale))) + 2;
}

int logoHeight(float scale) {
    // 7 * scale is the letter height, the same span paintLogo uses for letterTop to letterBottom.
    return static_cast<int>(std::ceil(7 * scale + 2 * outlineWidth(scale) + shadowOffset(scale))) + 2;
}

void paintLogo(Image& img, float left, float top, float scale) {
    const float ow = outlineWidth(scale), sh = shadowOffset(scale);
    // Letters are inset by the outline plus one pixel, so the rim stays inside the reserved box.
    const float x0 = left + ow + 1, y0 = top + ow + 1;
    // The letter shapes, at screen resolution, to find edges and facets.
    Image mask(img.width, img.height);
    mask.makeTransparent();
    lettering(mask, name, x0, y0, scale, flat({255, 255, 255}));
    // Points outside the mask count as no ink, so edge tests near the border read as letter edges.
    auto ink = [&](int x, int y) { return mask.inside(x, y) && mask.opaque[mask.index(x, y)] && mask.get(x, y).r > 127; };
    // Assumes every letter is equally wide; hueAt clamps the index, so outline pixels past either
    // end take the first or last hue.
    const float letterStep = letteringWidth(name, scale) / static_cast<float>(name.size());
    auto hueAt = [&](float x) {
        int k = std::clamp(static_cast<int>((x - x0) / letterStep), 0, static_cast<int>(name.size()) - 1);
        return letterHues[k];
    };
    const int bx0 = static_cast<int>(left) - 2, by0 = static_cast<int>(top) - 2;
    const int bx1 = static_cast<int>(left) + logoWidth(scale) + 2, by1 = static_cast<int>(top) + logoHeight(scale) + 2;
    // True when the point shifted back by (dx, dy), or one of 12 points at 30-degree steps on a
    // circle of radius r around it, is ink; this grows the letters by about r.
    auto near = [&](float px, float py, float r, float dx, float dy) {
        return ink(static_cast<int>(std::floor(px - dx)), static_cast<int>(std::floor(py - dy))) ||
               (r > 0 && [&] {
                   for (int k = 0; k < 12; ++k) {
                       float a = k * 3.14159265f / 6;
                       if (ink(static_cast<int>(std::floor(px - dx + std::cos(a) * r)),
                               static_cast<int>(std::floor(py - dy + std::sin(a) * r))))
                           return true;
                   }
                   return false;
               }());
    };
    // Cast shadow down and to the right, then the dark rim around each letter.
    fillRegion(img, bx0, by0, bx1, by1, [&](float px, float py) { return near(px, py, ow, sh, sh); },
               flat(hex(0x0a0412)), 0.7f);
    // Drawn after the shadow, so the rim covers it where they overlap.
    fillRegion(img, bx0, by0, bx1, by1, [&](float px, float py) { return near(px, py, ow, 0, 0); },
               flat(hex(0x1c0a24)));
    // The faces: a bright bevel where the light comes in, a dark one on the far
    // edges, between them glass that is light above its waist and deep below.
    const int bevel = std::max(1, static_cast<int>(std::lround(scale * 0.35f)));
    const float letterTop = y0, letterBottom = y0 + 7 * scale;
    fillRegion(img, bx0, by0, bx1, by1, [&](float px, float py) { return ink(static_cast<int>(px), static_cast<int>(py)); },
               [&](float px, float py) {
                   const int x = static_cast<int>(px), y = static_cast<int>(py);
                   const Col hue = hueAt(px);
                   bool litEdge = false, darkEdge = false;
                   // A pixel is on the lit bevel if some pixel above or up-left within `bevel` is
                   // not ink; the dark bevel mirrors this below and down-right.
                   for (int d = 1; d <= bevel; ++d) {
                       litEdge = litEdge || !ink(x - d, y - d) || !ink(x, y - d);
                       darkEdge = darkEdge || !ink(x + d, y + d) || !ink(x, y + d);
                   }
                   if (litEdge && !darkEdge) return lerp(hue, Col{255, 255, 240}, 0.6f);
                   if (darkEdge && !litEdge) return hue * 0.45f;
                   // Strokes thin enough to have both edges within the bevel get a middle tone.
                   if (litEdge && darkEdge) return hue * 0.8f;
                   // v is 0 at the letter top and 1 at the bottom. At v = 0.75 the face is halfway
                   // from hue*0.6 to hue*0.95, which is hue*0.775.
                   const float v = std::clamp((py - letterTop) / (letterBottom - letterTop), 0.0f, 1.0f);
                   if (v < 0.5f) return lerp(lerp(hue, Col{255, 255, 255}, 0.35f), hue, v * 2);
                   return lerp(hue * 0.6f, hue * 0.95f, (v - 0.5f) * 2);
               });
    // Glints on the upper-left corners of the first and the last letters.
    for (float gx : {x0 + 1.5f * scale, x0 + letteringWidth(name, scale) - 3.5f * scale}) {
        // The glint arms are at least 2 pixels long.
        const float gy = y0 + 0.8f * scale, r = std::max(2.0f, scale * 0.9f);
        strokeLine(img, gx - r, gy, gx + r, gy, 1.0f, flat({255, 255, 255}), 0.9f);
        strokeLine(img, gx, gy - r, gx, gy + r, 1.0f, flat({255, 255, 255}), 0.9f);
        fillEllipse(img, gx, gy, 1.0f, 1.0f, flat({255, 255, 255}));
    }
}

}  // namespace zavik::data
