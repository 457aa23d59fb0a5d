/*
 * Provides the raster tools, all drawing in palette indices. PaletteBuilder stores 6-bit entries
 * and records which ones were set. Ramps map shades in 0..1 to entries, with 4 x 4 ordered
 * dithering. Shape fills go through CanvasTarget into the fillers of shapes.h. Gradients, noise,
 * bevels and textured shapes are Shader lambdas that pick an entry per pixel, mostly through
 * Ramp::shade. Text is stamped from the font's glyph bits, and sprites are cropped, pasted and
 * packed onto sheets.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zavik::data {

namespace {

int clampInt(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// Clamps to 0..255, then rounds to the nearest 6-bit value. For example, 128 gives (8064 + 127) /
// 255 = 32.
std::uint8_t toSixBit(int v) { return static_cast<std::uint8_t>((clampInt(v, 0, 255) * 63 + 127) / 255); }

}  // namespace

// ---------------------------------------------------------------- colours

Rgb mix(Rgb a, Rgb b, double t) {
    // t is not clamped, so a t outside 0..1 extrapolates past a or b.
    auto m = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

std::uint8_t Ramp::at(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    // For example, a ramp with first 32 and count 16 at t = 0.5 gives 7.5, which lround makes 8,
    // so entry 40.
    return static_cast<std::uint8_t>(first + static_cast<int>(std::lround(t * (count - 1))));
}

double bayer(int x, int y) {
    static constexpr int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The bit mask takes x and y modulo 4, negative ones included. Thresholds run from 1/32 to
    // 31/32, so neither 0 nor 1 is ever reached.
    return (matrix[y & 3][x & 3] + 0.5) / 16.0;
}

std::uint8_t Ramp::shade(double t, int x, int y) const {
    t = std::clamp(t, 0.0, 1.0);
    double pos = t * (count - 1);
    int base = static_cast<int>(std::floor(pos));
    double frac = pos - base;
    // A pixel steps up to the next entry when the fractional part beats its threshold, so the
    // share of higher pixels follows frac. For example, count 16 and t = 0.5 give base 7 and frac
    // 0.5, so 8 of the 16 cells take entry first + 8. The last entry is never passed.
    if (frac > bayer(x, y) && base < count - 1) ++base;
    return static_cast<std::uint8_t>(first + base);
}

// Entry 0 is black and marked as planned from the start.
PaletteBuilder::PaletteBuilder() { set(0, {0, 0, 0}); }

void PaletteBuilder::set(int index, Rgb colour) {
    // Every successful set marks the index as planned, even when it overwrites an earlier colour.
    if (index < 0 || index > 255) throw std::out_of_range("palette index");
    auto i = static_cast<std::size_t>(index) * 3;
    palette_[i] = toSixBit(colour.r);
    palette_[i + 1] = toSixBit(colour.g);
    palette_[i + 2] = toSixBit(colour.b);
    planned_.set(static_cast<std::size_t>(index));
}

Ramp PaletteBuilder::ramp(int first, int count, std::initializer_list<Rgb> stops) {
    // Rejects an empty range, a range outside 0..255, and a ramp without colour stops.
    if (count < 1 || first < 0 || first + count > 256 || stops.size() == 0) throw std::out_of_range("ramp");
    std::vector<Rgb> s(stops);
    for (int i = 0; i < count; ++i) {
        // Entry i sits at t = i / (count - 1) along the stops. For example, count 5 with 3 stops:
        // i = 2 gives pos 1.0, so exactly stop 1, and i = 4 gives pos 2, where k + 1 reaches the
        // end and stop 2 is used as is. With count 1, only stop 0 is used.
        double t = count == 1 ? 0.0 : static_cast<double>(i) / (count - 1);
        double pos = t * (static_cast<double>(s.size()) - 1);
        auto k = std::min(static_cast<std::size_t>(pos), s.size() - 1);
        Rgb c = k + 1 < s.size() ? mix(s[k], s[k + 1], pos - static_cast<double>(k)) : s[k];
        set(first + i, c);
    }
    return {first, count};
}

Rgb PaletteBuilder::colour(int index) const {
    auto i = static_cast<std::size_t>(index) * 3;
    // The truncating scale-back need not return the colour given to set. For example, 128 is
    // stored as 32 and reads back as 32 * 255 / 63 = 129.
    return {palette_[i] * 255 / 63, palette_[i + 1] * 255 / 63, palette_[i + 2] * 255 / 63};
}

// ---------------------------------------------------------------- canvas

Canvas::Canvas(int w, int h, std::uint8_t colour)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, colour) {}

Page Canvas::toPage() const {
    // Only a canvas of exactly screen size can become a Page.
    if (width != screenWidth || height != screenHeight) throw std::logic_error("canvas is not a page");
    Page page{};
    std::copy(pixels.begin(), pixels.end(), page.begin());
    return page;
}

Canvas Canvas::fromPage(const Page& page) {
    Canvas c;
    // Copies into a default canvas, which is screenWidth x screenHeight.
    std::copy(page.begin(), page.end(), c.pixels.begin());
    return c;
}

// ---------------------------------------------------------------- shapes

void fill(Canvas& c, std::uint8_t colour) { std::fill(c.pixels.begin(), c.pixels.end(), colour); }

void fillRectWith(Canvas& c, int x, int y, int w, int h, const Shader& shader) {
    CanvasTarget target(c, shader);
    // The filler in shapes.h decides which pixels are covered; CanvasTarget writes the shader's
    // entry into each of them.
    fillRect(target, x, y, w, h);
}

void fillRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour) {
    fillRectWith(c, x, y, w, h, [colour](int, int) { return colour; });
}

void frameRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour) {
    // Four one-pixel strips. Corner pixels are painted twice, and with w or h of 1 the strips
    // overlap.
    fillRect(c, x, y, w, 1, colour);
    fillRect(c, x, y + h - 1, w, 1, colour);
    fillRect(c, x, y, 1, h, colour);
    fillRect(c, x + w - 1, y, 1, h, colour);
}

// Integer Bresenham: both endpoints are drawn, and each pixel goes through Canvas::set, which
// clips.
void line(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        c.set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // The doubled error term decides whether this step moves in x, in y, or in both for a
        // diagonal step.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fillPolygonWith(Canvas& c, std::span<const Point> pts, const Shader& shader) {
    CanvasTarget target(c, shader);
    fillPolygon(target, pts);
}

void fillPolygon(Canvas& c, std::span<const Point> outline, std::uint8_t colour) {
    fillPolygonWith(c, outline, [colour](int, int) { return colour; });
}

void fillPolygon(Canvas& c, std::initializer_list<Point> outline, std::uint8_t colour) {
    fillPolygon(c, std::span<const Point>(outline.begin(), outline.size()), colour);
}

namespace {

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

}  // namespace

void fillEllipseWith(Canvas& c, double cx, double cy, double rx, double ry, const Shader& shader) {
    // (cx, cy) names a pixel; its centre is half a pixel further.
    CanvasTarget target(c, shader);
    // Moves the named pixel to its centre, so a radius of r covers about r pixels on each side of
    // it.
    fillEllipse(target, cx + 0.5, cy + 0.5, rx, ry);
}

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour) {
    fillEllipseWith(c, cx, cy, rx, ry, [colour](int, int) { return colour; });
}

void fillCircle(Canvas& c, double cx, double cy, double r, std::uint8_t colour) { fillEllipse(c, cx, cy, r, r, colour); }

void ellipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour) {
    // A zero or negative radius draws nothing.
    if (rx <= 0 || ry <= 0) return;
    // The bounding box gets one extra pixel on each side, so the edge test below sees every border
    // pixel.
    int x0 = static_cast<int>(std::floor(cx - rx)) - 1, x1 = static_cast<int>(std::ceil(cx + rx)) + 1;
    int y0 = static_cast<int>(std::floor(cy - ry)) - 1, y1 = static_cast<int>(std::ceil(cy + ry)) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Tests integer coordinates against (cx, cy) directly, without the half-pixel shift
            // that fillEllipseWith applies.
            if (!inEllipse(x, y, cx, cy, rx, ry)) continue;
            // A pixel belongs to the outline when it is inside and at least one of its four
            // neighbours is outside, which gives a one-pixel ring.
            if (!inEllipse(x - 1, y, cx, cy, rx, ry) || !inEllipse(x + 1, y, cx, cy, rx, ry) ||
                !inEllipse(x, y - 1, cx, cy, rx, ry) || !inEllipse(x, y + 1, cx, cy, rx, ry))
                c.set(x, y, colour);
        }
}

void circle(Canvas& c, double cx, double cy, double r, std::uint8_t colour) { ellipse(c, cx, cy, r, r, colour); }

void fillDisc(Canvas& c, double cx, double cy, double r, std::uint8_t colour) {
    // The vertical radius goes through rowsFor, so the disc looks round on a 4:3 display.
    fillEllipse(c, cx, cy, r, rowsFor(r), colour);
}

void fillDiscWith(Canvas& c, double cx, double cy, double r, const Shader& shader) {
    fillEllipseWith(c, cx, cy, r, rowsFor(r), shader);
}

void fillOvalWith(Canvas& c, double cx, double cy, double rx, double ry, const Shader& shader) {
    fillEllipseWith(c, cx, cy, rx, rowsFor(ry), shader);
}

void disc(Canvas& c, double cx, double cy, double r, std::uint8_t colour) { ellipse(c, cx, cy, r, rowsFor(r), colour); }

void shadedBall(Canvas& c, double cx, double cy, double rx, double ry, Ramp ramp, double lo, double hi) {
    fillOvalWith(c, cx, cy, rx, ry, [=](int x, int y) {
        // Normalised offsets from the centre, with the y offset first turned into display units by
        // unitsFor. litFrom maps them to a brightness, which is scaled into lo..hi and then
        // dithered.
        double nx = (x - cx) / rx, ny = unitsFor(y - cy) / ry;
        return ramp.shade(lo + (hi - lo) * litFrom(nx, ny), x, y);
    });
}

void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double width, std::uint8_t colour) {
    // A width of at least two goes to strokeLine, with the same half-pixel shift to pixel centres.
    if (width >= 2) {
        CanvasTarget target(c, colour);
        strokeLine(target, x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5, width);
        return;
    }
    // Thinner than two pixels: a band around the pixel-exact line, so the
    // line never breaks up.
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy), r = width / 2;
    if (len > 0) {
        // A normal of length width / 2 spans a quad around the line. A zero-length line skips the
        // quad but still gets its one pixel from line below.
        double nx = -dy / len * r, ny = dx / len * r;
        Point quad[4] = {{x0 + nx + 0.5, y0 + ny + 0.5}, {x1 + nx + 0.5, y1 + ny + 0.5},
                         {x1 - nx + 0.5, y1 - ny + 0.5}, {x0 - nx + 0.5, y0 - ny + 0.5}};
        fillPolygon(c, quad, colour);
    }
    // The Bresenham line drawn on top keeps a thin band from breaking into gaps.
    line(c, static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
         static_cast<int>(std::lround(y1)), colour);
}

ColourMap identityMap() {
    ColourMap m{};
    for (int i = 0; i < 256; ++i) m[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return m;
}

void remap(Canvas& c, int x, int y, int w, int h, const ColourMap& map) {
    // Loop bounds clip the rectangle to the canvas, and each pixel p becomes map[p].
    for (int yy = std::max(0, y); yy < std::min(c.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(c.width, x + w); ++xx) {
            auto& p = c.pixels[c.index(xx, yy)];
            p = map[p];
        }
}

void mapRamp(ColourMap& map, Ramp from, Ramp to) {
    for (int i = 0; i < from.count; ++i) {
        // Maps by relative position. For example, from 8 entries onto 4: i = 3 gives t = 3/7, and
        // 3/7 * 3 ≈ 1.29 rounds to to.first + 1, while i = 7 gives to.last().
        double t = from.count == 1 ? 0.0 : static_cast<double>(i) / (from.count - 1);
        map[static_cast<std::size_t>(from.first + i)] = to.at(t);
    }
}

// ---------------------------------------------------------------- gradients

void verticalGradient(Canvas& c, int x, int y, int w, int h, Ramp ramp, double tTop, double tBottom) {
    fillRectWith(c, x, y, w, h, [&](int px, int py) {
        // f runs from 0 on the top row to 1 on the bottom row. When h ≤ 1 only tTop is used, which
        // avoids dividing by zero.
        double f = h <= 1 ? 0.0 : static_cast<double>(py - y) / (h - 1);
        return ramp.shade(tTop + (tBottom - tTop) * f, px, py);
    });
}

void horizontalGradient(Canvas& c, int x, int y, int w, int h, Ramp ramp, double tLeft, double tRight) {
    fillRectWith(c, x, y, w, h, [&](int px, int py) {
        double f = w <= 1 ? 0.0 : static_cast<double>(px - x) / (w - 1);
        return ramp.shade(tLeft + (tRight - tLeft) * f, px, py);
    });
}

void radialGradient(Canvas& c, int x, int y, int w, int h, double cx, double cy, double r, Ramp ramp,
                    double tCentre, double tEdge) {
    fillRectWith(c, x, y, w, h, [&](int px, int py) {
        // The distance fraction is capped at 1, so everything beyond r takes tEdge.
        double d = std::min(1.0, std::hypot(px - cx, py - cy) / r);
        return ramp.shade(tCentre + (tEdge - tCentre) * d, px, py);
    });
}

// ---------------------------------------------------------------- noise

std::uint32_t hash2(int x, int y, std::uint32_t seed) {
    // Mixes the seed and both coordinates with wrapping unsigned multiplications and xor-shifts
    // into 32 bits.
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The top 24 bits divided by 2^24 give a value in [0, 1).
double noise01(int x, int y, std::uint32_t seed) { return (hash2(x, y, seed) >> 8) / 16777216.0; }

double valueNoise(double x, double y, std::uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Smoothstep weights blend the four lattice corners, so the noise has no visible creases at
    // cell borders.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    double sx = smooth(fx), sy = smooth(fy);
    double a = noise01(ix, iy, seed), b = noise01(ix + 1, iy, seed);
    double c = noise01(ix, iy + 1, seed), d = noise01(ix + 1, iy + 1, seed);
    double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

double fbm(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 1, norm = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave doubles the frequency, halves the amplitude and offsets the seed by 101 * i.
        // Dividing by the summed amplitudes (1.875 for 4 octaves) keeps the result in 0..1.
        sum += amp * valueNoise(x * freq, y * freq, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        amp *= 0.5;
        freq *= 2;
    }
    return sum / norm;
}

void noiseTexture(Canvas& c, int x, int y, int w, int h, Ramp ramp, double base, double amount, double scaleX,
                  double scaleY, std::uint32_t seed) {
    fillRectWith(c, x, y, w, h, [&](int px, int py) {
        double n = fbm(px / scaleX, py / scaleY, 4, seed);
        // Subtracting 0.5 centres the noise, so `base` is the average shade and `amount` its full
        // spread.
        return ramp.shade(base + amount * (n - 0.5), px, py);
    });
}

// ---------------------------------------------------------------- buttons and frames

void bevelBox(Canvas& c, int x, int y, int w, int h, Ramp ramp, int depth, bool sunken) {
    // A raised face runs from light at the top (0.62) to darker at the bottom (0.34); a sunken
    // face runs the other way, 0.35 to 0.55.
    double faceTop = sunken ? 0.35 : 0.62, faceBottom = sunken ? 0.55 : 0.34;
    verticalGradient(c, x, y, w, h, ramp, faceTop, faceBottom);
    std::uint8_t light = ramp.at(sunken ? 0.15 : 1.0), dark = ramp.at(sunken ? 0.95 : 0.15);
    // Ring i lies i pixels inside the outer frame. Dark strips are painted after light ones, so
    // they win the corners they share.
    for (int i = 1; i <= depth; ++i) {
        fillRect(c, x + i, y + i, w - 2 * i, 1, light);
        fillRect(c, x + i, y + i, 1, h - 2 * i, light);
        fillRect(c, x + i, y + h - 1 - i, w - 2 * i, 1, dark);
        fillRect(c, x + w - 1 - i, y + i, 1, h - 2 * i, dark);
    }
    // The outermost pixel ring takes the darkest entry of the ramp.
    frameRect(c, x, y, w, h, ramp.at(0.0));
}

void bevelFrame(Canvas& c, int x, int y, int w, int h, int thickness, Ramp ramp) {
    for (int i = 0; i < thickness; ++i) {
        // A half sine across the thickness: for thickness 3 the profile is 0.5, 1, 0.5, so the lit
        // shades are 0.6, 0.95, 0.6.
        double profile = std::sin(3.14159265358979 * (i + 0.5) / thickness);
        double lit = 0.25 + 0.7 * profile, shaded = 0.1 + 0.45 * profile;
        // Ring i lies i + 1 pixels outside the rectangle, which is why the rectangle itself stays
        // untouched.
        int rx = x - 1 - i, ry = y - 1 - i, rw = w + 2 + 2 * i, rh = h + 2 + 2 * i;
        for (int px = rx; px < rx + rw; ++px) {
            c.set(px, ry, ramp.shade(lit, px, ry));
            c.set(px, ry + rh - 1, ramp.shade(shaded, px, ry + rh - 1));
        }
        // The sides skip the top and bottom rows, which the loop above has already painted.
        for (int py = ry + 1; py < ry + rh - 1; ++py) {
            c.set(rx, py, ramp.shade(lit * 0.9, rx, py));
            c.set(rx + rw - 1, py, ramp.shade(shaded, rx + rw - 1, py));
        }
    }
}

// ---------------------------------------------------------------- text

namespace {

bool glyphInk(std::uint8_t code, int row, int col) {
    // Each code has 8 bytes, one per row, and bit `col` of a byte is column `col` of that row.
    return (fontGlyphs()[static_cast<std::size_t>(code) * 8 + static_cast<std::size_t>(row)] >> col) & 1;
}

// Ink mask of the text in font pixels (before scaling). Rows -2..7: the
// dots of Ä, Ö and Ü stand two rows above the capitals, with a free row
// between, so the letters keep their full height and the dots stay clear.
struct Mask {
    static constexpr int top = 2;  // rows above the glyph cell
    int width = 0;
    std::vector<std::uint8_t> bits;  // rows -top..7 of `width`
    // Returns false outside the mask, so callers may probe neighbours past its edges.
    bool at(int x, int y) const {
        return x >= 0 && y >= -top && x < width && y < 8 && bits[static_cast<std::size_t>(y + top) * width + x];
    }
    void set(int x, int y) {
        if (x >= 0 && x < width && y >= -top && y < 8) bits[static_cast<std::size_t>(y + top) * width + x] = 1;
    }
};

// The capital under the dots of an umlaut code (upper or lower case), or 0.
std::uint8_t umlautBase(std::uint8_t code) {
    // Both the upper and lower case code of each umlaut map to the same capital.
    switch (code) {
        case 0x8E: case 0x84: return 'A';
        case 0x99: case 0x94: return 'O';
        case 0x9A: case 0x81: return 'U';
        default: return 0;
    }
}

Mask textMask(std::string_view text, int spacing) {
    Mask m;
    // A space is 3 columns; any other character is 5 + spacing. The last gap is removed unless the
    // text ends in a space. For example, "AB" with spacing 1 gives 6 + 6 - 1 = 11.
    for (char ch : text) m.width += ch == ' ' ? 3 : 5 + spacing;
    if (!text.empty() && text.back() != ' ') m.width -= spacing;
    m.width = std::max(m.width, 0);
    m.bits.assign(static_cast<std::size_t>(m.width) * (8 + Mask::top), 0);
    int pen = 0;
    for (char ch : text) {
        if (ch == ' ') {
            pen += 3;
            continue;
        }
        auto code = static_cast<std::uint8_t>(ch);
        if (std::uint8_t base = umlautBase(code)) {
            code = base;
            // The two dots go in cell columns 1 and 3, two rows above the glyph.
            m.set(pen + 1, -2);
            m.set(pen + 3, -2);
        }
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 5; ++k)
                if (glyphInk(code, r, k)) m.set(pen + k, r);
        pen += 5 + spacing;
    }
    return m;
}

void stampMask(Canvas& c, const Mask& m, int x, int y, int scale, int colour, bool dilate) {
    // Scans one font pixel past the mask on every side, so the dilated ring can reach outside it.
    for (int fy = -Mask::top - 1; fy <= 8; ++fy)
        for (int fx = -1; fx <= m.width; ++fx) {
            bool ink = m.at(fx, fy);
            // Without dilate, only ink is painted. With dilate, only empty cells touching ink in
            // their 8-neighbourhood are painted, which forms the outline ring.
            if (!ink && !dilate) continue;
            if (!ink) {
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = m.at(fx + dx, fy + dy);
                if (!near) continue;
            }
            if (dilate && ink) continue;
            // Each font pixel becomes a scale x scale block, and fillRect clips it.
            fillRect(c, x + fx * scale, y + fy * scale, scale, scale, static_cast<std::uint8_t>(colour));
        }
}

}  // namespace

int textWidth(std::string_view text, const TextStyle& style) {
    // Width in screen pixels; an outline or shadow reaches beyond it.
    return textMask(text, style.spacing).width * style.scale;
}

void drawLabel(Canvas& c, std::string_view text, int x, int y, const TextStyle& style) {
    Mask m = textMask(text, style.spacing);
    int s = style.scale;
    if (style.shadow >= 0) {
        // Layers go shadow outline, shadow, outline, then text, and each later layer covers the
        // earlier ones. The shadow gets its own ring only when an outline is set.
        if (style.outline >= 0) stampMask(c, m, x + style.shadowDx, y + style.shadowDy, s, style.shadow, true);
        stampMask(c, m, x + style.shadowDx, y + style.shadowDy, s, style.shadow, false);
    }
    if (style.outline >= 0) stampMask(c, m, x, y, s, style.outline, true);
    stampMask(c, m, x, y, s, style.colour, false);
}

void drawLabelCentred(Canvas& c, std::string_view text, int centreX, int y, const TextStyle& style) {
    // Integer halving: a width of 11 starts the text at centreX - 5.
    drawLabel(c, text, centreX - textWidth(text, style) / 2, y, style);
}

void drawLabelRight(Canvas& c, std::string_view text, int rightX, int y, const TextStyle& style) {
    drawLabel(c, text, rightX - textWidth(text, style), y, style);
}

// ---------------------------------------------------------------- sprites

Canvas crop(const Canvas& c, int x, int y, int w, int h) {
    Canvas out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.pixels[out.index(xx, yy)] = c.get(x + xx, y + yy);
    return out;
}

void paste(Canvas& dst, const Canvas& src, int dx, int dy, bool transparent) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            std::uint8_t p = src.pixels[src.index(x, y)];
            // Colour 0 is skipped only when `transparent` is set; otherwise zeros overwrite the
            // destination.
            if (transparent && p == 0) continue;
            dst.set(dx + x, dy + y, p);
        }
}

SheetPacker::SheetPacker(int x, int y, int width, int height, int gap)
    : left_(x), top_(y), right_(x + width), bottom_(y + height), gap_(gap), cursorX_(x), cursorY_(y) {}

Spot SheetPacker::place(int w, int h) {
    // A sprite that does not fit on the row starts a new one, below the tallest sprite so far plus
    // the gap.
    if (cursorX_ + w > right_) {
        cursorX_ = left_;
        cursorY_ += rowHeight_ + gap_;
        rowHeight_ = 0;
    }
    // Still not fitting means the sprite is wider than the sheet or runs past its bottom.
    if (cursorX_ + w > right_ || cursorY_ + h > bottom_) throw std::runtime_error("sprite sheet full");
    Spot s{cursorX_, cursorY_};
    // For example, on a sheet at x 0 with width 100 and gap 1: place(30, 10) gives (0, 0),
    // place(30, 20) gives (31, 0), and place(50, 5) wraps to (0, 21).
    cursorX_ += w + gap_;
    rowHeight_ = std::max(rowHeight_, h);
    return s;
}

}  // namespace zavik::data
