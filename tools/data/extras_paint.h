#pragma once
// Painting in true colour for the extra pictures (logo, title sequence,
// story, bonus rounds, secrets), then reducing to 256 colours.
//
// A picture is painted into an Image of float RGB with soft-edged shapes,
// glows, noise textures and silhouettes. Every pixel also carries a class
// (which palette entries it may end up in) and an opacity flag (sprite
// sheets: see-through pixels become colour 0). `reduce` then finds a palette
// for a group of pictures class by class, and `toCanvas` maps each picture
// onto it with ordered dithering. Text goes on afterwards, onto the indexed
// canvas, in the palette entry nearest to the wanted colour.
//
//   paint::Image img;
//   paint::skyGradient(img, 0, 140, {{0, {20, 30, 80}}, {1, {250, 170, 90}}});
//   paint::ridge(img, 7, 120, 30, 0.02, paint::flat({40, 30, 60}));
//   paint::Group group;                       // picture group sharing one palette
//   group.classes[0] = paint::range(1, 254);  // class 0 may use entries 1..254
//   PaletteBuilder pal = paint::reduce({&img}, group);
//   Canvas c = paint::toCanvas(img, pal.palette(), group);
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "raster.h"

namespace zavik::data::paint {

// ---------------------------------------------------------------- colour
struct Col {
    float r = 0, g = 0, b = 0;  // 0..255, may stray outside while painting
};
inline Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Col operator-(Col a, Col b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Col operator*(Col a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Col operator*(Col a, Col b) { return {a.r * b.r / 255.0f, a.g * b.g / 255.0f, a.b * b.b / 255.0f}; }
Col lerp(Col a, Col b, float t);
Col hex(std::uint32_t rgb);  // 0xRRGGBB
float luminance(Col c);

// Colour stops at positions 0..1, sorted.
struct Stop {
    float at;
    Col colour;
};
Col gradientAt(const std::vector<Stop>& stops, float t);

// ---------------------------------------------------------------- image
struct Image {
    explicit Image(int w = 320, int h = 200, Col fill = {});
    int width, height;
    std::vector<Col> px;
    std::vector<std::uint8_t> cls;     // palette class per pixel
    std::vector<std::uint8_t> opaque;  // 0: becomes colour 0 (see-through on sprite sheets)
    std::uint8_t pen = 0;              // class given to pixels painted from now on

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    Col get(int x, int y) const;
    // Blends c over the pixel with weight a (0..1); a pixel covered more than
    // half takes the current pen class and becomes opaque.
    void blend(int x, int y, Col c, float a);
    void clearTo(Col c, bool opaqueToo = true);
    void makeTransparent();  // every pixel see-through (sprite sheets)
};

// Colour of a pixel from its position (texture, gradient, lighting).
using Brush = std::function<Col(float x, float y)>;

// Paints the shapes of shapes.h into an image: the brush's colour blended by
// the covered part of each pixel, times alpha.
class ImageTarget final : public PixelTarget {
public:
    ImageTarget(Image& img, Brush brush, float alpha = 1.0f) : img_(img), brush_(std::move(brush)), alpha_(alpha) {}
    int width() const override { return img_.width; }
    int height() const override { return img_.height; }
    bool smoothEdges() const override { return true; }
    void cover(int x, int y, double amount) override {
        img_.blend(x, y, brush_(x + 0.5f, y + 0.5f), static_cast<float>(amount) * alpha_);
    }

private:
    Image& img_;
    Brush brush_;
    float alpha_;
};

Brush flat(Col c);
Brush vertical(float y0, float y1, std::vector<Stop> stops);
// Noise-modulated: base shader darkened/lightened by fbm (amount ~0.1..0.4).
Brush textured(Brush base, float amount, float scaleX, float scaleY, std::uint32_t seed);

// Shorthands for the shapes of shapes.h on an image.
// Inside test on float coordinates (pixel centres at +0.5).
using FloatRegion = std::function<bool(float x, float y)>;
// Paints the region inside the box with anti-aliased edges.
void fillRegion(Image& img, int x0, int y0, int x1, int y1, const FloatRegion& inside, const Brush& shader,
                float alpha = 1.0f);
void fillRect(Image& img, float x, float y, float w, float h, const Brush& shader, float alpha = 1.0f);
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, const Brush& shader, float alpha = 1.0f);
void fillPolygon(Image& img, const std::vector<Point>& pts, const Brush& shader, float alpha = 1.0f);
void strokeLine(Image& img, float x0, float y0, float x1, float y1, float width, const Brush& shader,
                float alpha = 1.0f);
// A ball lit from the upper left: shaded sphere with a highlight.
void sphere(Image& img, float cx, float cy, float r, Col dark, Col mid, Col light, float alpha = 1.0f);

// ---------------------------------------------------------------- light and atmosphere
void gradientRect(Image& img, int x, int y, int w, int h, const std::vector<Stop>& stops);  // top to bottom
void skyGradient(Image& img, int y0, int y1, const std::vector<Stop>& stops);              // whole width
// Adds light around a point: strength at the centre, falling off to 0 at r.
void glow(Image& img, float cx, float cy, float r, Col colour, float strength = 1.0f);
void stars(Image& img, int count, int y0, int y1, std::uint32_t seed, float brightness = 1.0f);
// Soft cloud bank lit from above.
void cloud(Image& img, float cx, float cy, float w, float h, Col light, Col shade, std::uint32_t seed,
           float alpha = 0.9f);
// Mixes the region towards a colour, more towards the bottom (mist, haze).
void haze(Image& img, int y0, int y1, Col colour, float topAmount, float bottomAmount);
void vignette(Image& img, float strength);
// Brightness noise over a rectangle (paper, stone, sand grain).
void grain(Image& img, int x, int y, int w, int h, float amount, float scale, std::uint32_t seed);

// ---------------------------------------------------------------- landscape
// A silhouette filled below y = baseY - amp * fbm(x * freq), shaded by the shader.
void ridge(Image& img, std::uint32_t seed, float baseY, float amp, float freq, const Brush& shader,
           float alpha = 1.0f, int octaves = 5, float sharp = 0.0f);
// Height of that silhouette at x (for placing things on it).
float ridgeHeight(std::uint32_t seed, float x, float baseY, float amp, float freq, int octaves = 5, float sharp = 0.0f);
// Mirrors the rows above `waterY` into the rows below, darkened and rippled.
void water(Image& img, int waterY, int y1, Col tint, float tintAmount, std::uint32_t seed);
void conifer(Image& img, float x, float baseY, float height, Col dark, Col light);
void leafyTree(Image& img, float x, float baseY, float height, Col dark, Col light, std::uint32_t seed);
// A tower with a pointed roof and lit windows; returns nothing, paints in place.
void tower(Image& img, float x, float baseY, float w, float h, Col wall, Col roof, Col window, bool lit);
// A crystal (colour stone) with facets.
void crystal(Image& img, float cx, float cy, float size, Col colour, float glowAmount = 0.6f);
// A robed figure in three-quarter view, `h` pixels tall, standing on baseY,
// lit from the upper left: face, hands, feet and a shadow cast to the right.
struct FigureStyle {
    Col robe{60, 80, 160};
    Col robeLight{120, 150, 230};
    Col skin{230, 180, 140};
    Col hat{50, 60, 140};
    bool staff = true;
    Col orb{255, 230, 120};
    bool hatPointed = true;
    bool beard = false;
    bool facingLeft = false;
    Col hair{90, 60, 40};
    Col boots{60, 40, 28};
    Col belt{110, 70, 35};
    bool longRobe = true;    // false: a tunic to the knees over trousers
    Col legs{70, 60, 50};
    bool frown = false;      // heavy brows
    bool armRaised = false;  // the free hand held up (showing, offering)
    bool shadow = true;      // cast shadow on the ground
};
void figure(Image& img, float x, float baseY, float h, const FigureStyle& style);

// A wooden chest in three-quarter view, lit from the upper left: planks with
// their grain, iron bands with rivets, a lock; `open` tips the lid back and
// leaves the top of the contents to the caller (between baseY - h - depth
// and baseY - h). Its shadow falls to the lower right.
void chest(Image& img, float cx, float baseY, float w, float h, bool open);

// ---------------------------------------------------------------- frames and panels
// Darkened, tinted panel with a light rim (text boxes).
void panel(Image& img, int x, int y, int w, int h, Col tint, float amount, Col rim);
// A carved frame around the rectangle (inside stays untouched).
void frame(Image& img, int x, int y, int w, int h, int thickness, Col dark, Col light);

// ---------------------------------------------------------------- reduction to 256 colours
// Palette entries a class of pixels may use.
std::vector<int> range(int first, int last);

struct Group {
    std::map<int, Rgb> fixed;                     // entries set by hand (0 black is always fixed)
    std::map<std::uint8_t, std::vector<int>> classes;  // class -> entries it may use (fixed ones included)
    float dither = 10.0f;                         // ordered-dither amplitude in 0..255 units
};

// Chooses the free entries of every class from the pixels of that class in
// all pictures, keeps the fixed ones, and returns the palette.
PaletteBuilder reduce(const std::vector<const Image*>& pictures, const Group& group);
// Maps a picture onto a palette; each pixel only onto the entries of its class.
Canvas toCanvas(const Image& img, const Palette& palette, const Group& group);
// The entry of `allowed` nearest to a colour.
std::uint8_t nearest(const Palette& palette, const std::vector<int>& allowed, Col c);
// Every planned entry except 0 (for pictures drawn for another's palette).
std::vector<int> plannedEntries(const std::bitset<256>& planned);

// ---------------------------------------------------------------- text
// Game text in capitals: UTF-8 Ä Ö Ü ß become the font's code page 437 codes.
std::string cp437(std::string_view utf8);
// Big painted letters: the game font scaled up with rounded corners. `text`
// is already in font codes (see cp437). Returns the width in pixels.
float letteringWidth(std::string_view text, float scale);
void lettering(Image& img, std::string_view text, float x, float y, float scale, const Brush& face,
               Col outline = {}, float outlineWidth = 0, float shadowOffset = 0, Col shadow = {});
void letteringCentred(Image& img, std::string_view text, float centreX, float y, float scale, const Brush& face,
                      Col outline = {}, float outlineWidth = 0, float shadowOffset = 0, Col shadow = {});
// Text lines centred in a column, `lineHeight` apart, with a shadow.
void textBlock(Canvas& c, const std::vector<std::string>& lines, int centreX, int y, int lineHeight,
               std::uint8_t colour, std::uint8_t shadow, int scale = 1);

}  // namespace zavik::data::paint
