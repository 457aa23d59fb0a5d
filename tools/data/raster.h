#pragma once
// Raster toolkit of the data tool: everything is drawn straight in palette
// indices, so the colour ranges the game relies on stay exactly where we put
// them (colour 0 transparent, key ranges of movers, palettes shared between
// pictures).
//
// Usage:
//   PaletteBuilder pal;                                   // entry 0 black, planned
//   Ramp sky = pal.ramp(32, 16, {{10, 20, 60}, {120, 170, 230}});  // dark -> light
//   Canvas c;                                             // 320 x 200, all colour 0
//   verticalGradient(c, 0, 0, 320, 120, sky, 0.0, 1.0);  // dithered over the ramp
//   fillPolygon(c, {{0, 150}, {80, 90}, {160, 150}}, 5);
//   fillEllipseWith(c, 100, 60, 30, 12, [&](int x, int y) {
//       return sky.shade(0.8 + 0.2 * fbm(x / 16.0, y / 8.0, 3, 7), x, y); });
//   bevelBox(c, 10, 160, 40, 14, buttonRamp);
//   drawLabel(c, "START", 30, 164, {.colour = 255, .shadow = 16});
//   set.addPicture("ZAV0A.QPC", c.toPage(), pal);         // see data_set.h
//
// Every operation clips to the canvas, so partly visible shapes are fine.
// Shades t are in 0..1 (0 = first, darkest entry of a ramp); ordered 4 x 4
// dithering spreads values between two ramp entries.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/video.h"
#include "shapes.h"

namespace zavik::data {

// ---------------------------------------------------------------- colours
struct Rgb {
    int r = 0, g = 0, b = 0;  // 0..255
};

Rgb mix(Rgb a, Rgb b, double t);

// A run of palette entries first .. first + count - 1, ordered dark to light.
struct Ramp {
    int first = 0;
    int count = 1;

    int last() const { return first + count - 1; }
    bool contains(int colour) const { return colour >= first && colour <= last(); }
    // Plain entry for t (rounded), no dithering.
    std::uint8_t at(double t) const;
    // Entry for t at pixel (x, y) with ordered dithering.
    std::uint8_t shade(double t, int x, int y) const;
};

// Ordered dither threshold of pixel (x, y), in 0..1 (4 x 4 Bayer matrix).
double bayer(int x, int y);

// Builds a palette entry by entry and remembers which entries were planned.
class PaletteBuilder {
public:
    PaletteBuilder();  // entry 0 = black, planned
    void set(int index, Rgb colour);
    // Fills count entries from first along the colour stops (evenly spaced).
    Ramp ramp(int first, int count, std::initializer_list<Rgb> stops);
    Rgb colour(int index) const;
    bool isPlanned(int index) const { return planned_[static_cast<std::size_t>(index)]; }
    const Palette& palette() const { return palette_; }  // 6-bit values
    const std::bitset<256>& planned() const { return planned_; }

private:
    Palette palette_{};
    std::bitset<256> planned_;
};

// ---------------------------------------------------------------- canvas
// An indexed image; pictures are 320 x 200, sprites may be any size.
struct Canvas {
    explicit Canvas(int width = screenWidth, int height = screenHeight, std::uint8_t colour = 0);

    int width;
    int height;
    std::vector<std::uint8_t> pixels;  // row by row

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t get(int x, int y) const { return inside(x, y) ? pixels[index(x, y)] : 0; }
    void set(int x, int y, std::uint8_t c) {
        if (inside(x, y)) pixels[index(x, y)] = c;
    }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    Page toPage() const;  // needs 320 x 200
    static Canvas fromPage(const Page& page);
};

// Colour for a pixel; lets any shape be filled with a gradient or texture.
using Shader = std::function<std::uint8_t(int x, int y)>;

// Paints the shapes of shapes.h onto a canvas: every pixel whose centre is
// inside takes the shader's entry.
class CanvasTarget final : public PixelTarget {
public:
    CanvasTarget(Canvas& canvas, Shader shader) : canvas_(canvas), shader_(std::move(shader)) {}
    CanvasTarget(Canvas& canvas, std::uint8_t colour)
        : CanvasTarget(canvas, [colour](int, int) { return colour; }) {}
    int width() const override { return canvas_.width; }
    int height() const override { return canvas_.height; }
    bool smoothEdges() const override { return false; }
    void cover(int x, int y, double) override { canvas_.pixels[canvas_.index(x, y)] = shader_(x, y); }

private:
    Canvas& canvas_;
    Shader shader_;
};

// ---------------------------------------------------------------- shapes
// Shorthands for the shapes of shapes.h on a canvas. Polygons, rectangles and
// lines take pixel-edge coordinates; ellipses and circles are centred on the
// pixel named by (cx, cy).
void fill(Canvas& c, std::uint8_t colour);
void fillRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour);
void fillRectWith(Canvas& c, int x, int y, int w, int h, const Shader& shader);
void frameRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour);  // 1-pixel outline
void line(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour);
void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double width, std::uint8_t colour);
// Even-odd scanline fill; pixel centres inside the outline are painted.
void fillPolygon(Canvas& c, std::span<const Point> outline, std::uint8_t colour);
void fillPolygon(Canvas& c, std::initializer_list<Point> outline, std::uint8_t colour);
void fillPolygonWith(Canvas& c, std::span<const Point> outline, const Shader& shader);
void fillCircle(Canvas& c, double cx, double cy, double r, std::uint8_t colour);
void circle(Canvas& c, double cx, double cy, double r, std::uint8_t colour);  // outline
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour);
void fillEllipseWith(Canvas& c, double cx, double cy, double rx, double ry, const Shader& shader);
void ellipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour);  // outline

// The same, round as shown at 4:3 (see "display space" in shapes.h): radii in
// display units, centres on the pixel named by (cx, cy).
void fillDisc(Canvas& c, double cx, double cy, double r, std::uint8_t colour);
void fillDiscWith(Canvas& c, double cx, double cy, double r, const Shader& shader);
void fillOvalWith(Canvas& c, double cx, double cy, double rx, double ry, const Shader& shader);
void disc(Canvas& c, double cx, double cy, double r, std::uint8_t colour);  // outline
// A ball lit from the top left: each pixel takes ramp.shade(lo + (hi - lo) *
// litFrom(...)), so the form is shaded, not flat.
void shadedBall(Canvas& c, double cx, double cy, double rx, double ry, Ramp ramp, double lo = 0.0, double hi = 1.0);

// Replaces colours inside a rectangle through a table (e.g. to recolour a
// sprite into another ramp); entries equal to their index leave pixels alone.
using ColourMap = std::array<std::uint8_t, 256>;
ColourMap identityMap();
void remap(Canvas& c, int x, int y, int w, int h, const ColourMap& map);
// Maps ramp `from` onto ramp `to` (by relative position) in a table.
void mapRamp(ColourMap& map, Ramp from, Ramp to);

// ---------------------------------------------------------------- gradients
void verticalGradient(Canvas& c, int x, int y, int w, int h, Ramp ramp, double tTop, double tBottom);
void horizontalGradient(Canvas& c, int x, int y, int w, int h, Ramp ramp, double tLeft, double tRight);
// t goes from tCentre at (cx, cy) to tEdge at distance r and stays there beyond.
void radialGradient(Canvas& c, int x, int y, int w, int h, double cx, double cy, double r, Ramp ramp,
                    double tCentre, double tEdge);

// ---------------------------------------------------------------- noise
std::uint32_t hash2(int x, int y, std::uint32_t seed);
double noise01(int x, int y, std::uint32_t seed);  // white noise in 0..1
// Smooth value noise in 0..1 on a unit grid.
double valueNoise(double x, double y, std::uint32_t seed);
// Sum of octaves of value noise, normalised to 0..1.
double fbm(double x, double y, int octaves, std::uint32_t seed);
// Shades a rectangle with base + amount * (fbm - 0.5) over a ramp.
void noiseTexture(Canvas& c, int x, int y, int w, int h, Ramp ramp, double base, double amount, double scaleX,
                  double scaleY, std::uint32_t seed);

// ---------------------------------------------------------------- buttons and frames
// A raised box: face shaded over `ramp` (light at the top), a light edge top
// and left, a dark edge bottom and right, `depth` pixels wide.
void bevelBox(Canvas& c, int x, int y, int w, int h, Ramp ramp, int depth = 1, bool sunken = false);
// A frame `thickness` wide around the rectangle (x, y, w, h) (the rectangle
// itself stays untouched), shaded like a moulding.
void bevelFrame(Canvas& c, int x, int y, int w, int h, int thickness, Ramp ramp);

// ---------------------------------------------------------------- text
// Glyphs of our font (the bytes of C_Z66.FNT).
const std::array<std::uint8_t, 2048>& fontGlyphs();

struct TextStyle {
    int colour = 255;
    int shadow = -1;    // colour of a drop shadow, or -1
    int outline = -1;   // colour of a one-pixel outline around each ink pixel block, or -1
    int scale = 1;      // every font pixel becomes scale x scale
    int shadowDx = 1, shadowDy = 1;  // in screen pixels
    int spacing = 1;    // empty font columns between glyphs (the game's cell is 5 + 1)
};

// Width in pixels of the text as drawLabel draws it (spaces 3 font columns wide).
// Ä, Ö and Ü (font codes 8Eh, 99h, 9Ah) are drawn as full capitals with their
// dots two rows above y: leave three free rows above a label that has them.
int textWidth(std::string_view text, const TextStyle& style = {});
void drawLabel(Canvas& c, std::string_view text, int x, int y, const TextStyle& style = {});
void drawLabelCentred(Canvas& c, std::string_view text, int centreX, int y, const TextStyle& style = {});
void drawLabelRight(Canvas& c, std::string_view text, int rightX, int y, const TextStyle& style = {});

// ---------------------------------------------------------------- sprites
Canvas crop(const Canvas& c, int x, int y, int w, int h);
// Copies src onto dst at (dx, dy); with `transparent`, colour 0 is skipped.
void paste(Canvas& dst, const Canvas& src, int dx, int dy, bool transparent = true);
struct Spot {
    int x = 0, y = 0;
};
// Hands out places for sprites on a sheet, left to right in rows.
class SheetPacker {
public:
    SheetPacker(int x, int y, int width, int height, int gap = 1);
    // Top-left of a free w x h place; throws std::runtime_error when full.
    Spot place(int w, int h);

private:
    int left_, top_, right_, bottom_, gap_;
    int cursorX_, cursorY_, rowHeight_ = 0;
};

}  // namespace zavik::data
