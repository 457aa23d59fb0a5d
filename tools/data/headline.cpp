#include "headline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zavik::data {

namespace {

// Room above the caps for the dots of Ä, Ö and Ü, and around for the rim.
constexpr int fontTop = 3, fontPad = 2;

// The text at font size, ink 1, with the umlaut dots above the caps.
Canvas fontMask(std::string_view text, const HeadlineLook& look) {
    TextStyle style{.colour = 1, .spacing = look.tracking};
    Canvas m(textWidth(text, style) + 2 * fontPad, 8 + fontTop + fontPad, 0);
    drawLabel(m, text, fontPad, fontTop, style);
    return m;
}

// Screen-size letters: the font pixels blended and cut at a low threshold,
// so steps become slopes and the strokes grow a little bolder.
struct Letters {
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y) * width + x]; }
};

Letters enlarge(const Canvas& m, int scale) {
    Letters l;
    l.width = m.width * scale;
    l.height = m.height * scale;
    l.ink.assign(static_cast<std::size_t>(l.width) * l.height, 0);
    auto bit = [&](int x, int y) { return m.get(x, y) ? 1.0 : 0.0; };
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            const double gx = (x + 0.5) / scale - 0.5, gy = (y + 0.5) / scale - 0.5;
            const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
            const double fx = gx - ix, fy = gy - iy;
            const double v = (bit(ix, iy) * (1 - fx) + bit(ix + 1, iy) * fx) * (1 - fy) +
                             (bit(ix, iy + 1) * (1 - fx) + bit(ix + 1, iy + 1) * fx) * fy;
            l.ink[static_cast<std::size_t>(y) * l.width + x] = v > 0.36;
        }
    return l;
}

}  // namespace

int headlineWidth(std::string_view text, const HeadlineLook& look) {
    return textWidth(text, TextStyle{.spacing = look.tracking}) * look.scale;
}

void paintHeadline(std::string_view text, int left, int top, const HeadlineLook& look, const HeadlinePen& pen) {
    const int s = look.scale;
    const Letters l = enlarge(fontMask(text, look), s);
    const int ox = left - fontPad * s, oy = top - fontTop * s;  // screen position of the mask's corner
    auto nearInk = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (l.at(x + dx, y + dy)) return true;
        return false;
    };
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (nearInk(x - look.shadowOffset, y - look.shadowOffset) && !nearInk(x, y))
                pen(ox + x, oy + y, HeadlinePart::shadow, 0);
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (!l.at(x, y) && nearInk(x, y)) pen(ox + x, oy + y, HeadlinePart::outline, 0);
    // The rim: pixels with open ground within `rim` take their light from
    // the direction the ground lies in; the light comes from the upper left.
    const int rim = std::max(1, s / 2);
    const double capTop = fontTop * s, capHeight = 7.0 * s;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            if (!l.at(x, y)) continue;
            double nx = 0, ny = 0;
            bool edge = false;
            for (int dy = -rim; dy <= rim; ++dy)
                for (int dx = -rim; dx <= rim; ++dx)
                    if (dx * dx + dy * dy <= rim * rim + rim && !l.at(x + dx, y + dy)) {
                        nx += dx;
                        ny += dy;
                        edge = true;
                    }
            const double v = std::clamp((y - capTop) / capHeight, 0.0, 1.0);
            // The face: bright at the top, a dark band past the middle where
            // the horizon would mirror, warming again towards the foot.
            double light = v < 0.5 ? 0.9 - 0.3 * v : (v < 0.62 ? 0.38 : 0.5 + 0.25 * (v - 0.62) / 0.38);
            if (edge) {
                const double len = std::hypot(nx, ny);
                const double facing = len > 0 ? (-nx - ny) / (len * std::sqrt(2.0)) : 0;  // 1: faces the light
                light = std::clamp(0.55 + 0.5 * facing, 0.08, 1.0);
            }
            pen(ox + x, oy + y, HeadlinePart::face, light);
        }
}

void headlineCentred(Canvas& c, std::string_view text, int centreX, int y, const HeadlineLook& look, Ramp face,
                     std::uint8_t outline, std::uint8_t shadow) {
    paintHeadline(text, centreX - headlineWidth(text, look) / 2, y, look, [&](int x, int py, HeadlinePart part, double light) {
        switch (part) {
            case HeadlinePart::shadow: c.set(x, py, shadow); break;
            case HeadlinePart::outline: c.set(x, py, outline); break;
            case HeadlinePart::face: c.set(x, py, face.shade(light, x, py)); break;
        }
    });
}

void headlineCentred(paint::Image& img, std::string_view text, int centreX, int y, const HeadlineLook& look,
                     paint::Col dark, paint::Col mid, paint::Col light, paint::Col outline, paint::Col shadow) {
    paintHeadline(text, centreX - headlineWidth(text, look) / 2, y, look, [&](int x, int py, HeadlinePart part, double t) {
        switch (part) {
            case HeadlinePart::shadow: img.blend(x, py, shadow, 0.8f); break;
            case HeadlinePart::outline: img.blend(x, py, outline, 1.0f); break;
            case HeadlinePart::face: {
                const auto u = static_cast<float>(t);
                img.blend(x, py, u < 0.5f ? paint::lerp(dark, mid, u * 2) : paint::lerp(mid, light, u * 2 - 1), 1.0f);
                break;
            }
        }
    });
}

}  // namespace zavik::data
