#pragma once
// The shapes every picture is built from, written once for both painters.
//
// A shape is an inside test on continuous coordinates: pixel (x, y) covers
// [x, x + 1) x [y, y + 1), its centre is (x + 0.5, y + 0.5). Where a covered
// pixel lands is up to the target:
//   - an indexed canvas (raster.h, CanvasTarget) takes every pixel whose
//     centre is inside, in the palette entry its shader gives;
//   - a true-colour image (extras_paint.h, ImageTarget) blends its brush by
//     the covered fraction, so edges come out anti-aliased.
//
//   CanvasTarget ink(canvas, [&](int x, int y) { return rock.shade(0.4, x, y); });
//   fillPolygon(ink, outline);
//   fillBelow(ink, [](double x) { return ridgeHeight(7, x, 120, 30, 0.02); });
//
// Every shape clips to the target.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zavik::data {

struct Point {
    double x = 0, y = 0;
};

// Inside test of a shape at a point.
using Region = std::function<bool(double x, double y)>;

// Pixels (inclusive) a shape can touch.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

// Where shapes land. `cover` gets each touched pixel with the part of it
// inside the shape (1 for every pixel when the target wants hard edges).
class PixelTarget {
public:
    virtual ~PixelTarget() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // True: covered fractions are measured (anti-aliasing); false: only the
    // pixel centre is tested.
    virtual bool smoothEdges() const = 0;
    virtual void cover(int x, int y, double amount) = 0;
};

// The one rasteriser: every pixel of `box` the region touches goes to the target.
void fillShape(PixelTarget& t, PixelBox box, const Region& inside);

// Even-odd polygon.
void fillPolygon(PixelTarget& t, std::span<const Point> outline);
void fillEllipse(PixelTarget& t, double cx, double cy, double rx, double ry);
void fillRect(PixelTarget& t, double x, double y, double w, double h);
// A line `width` thick with round ends.
void strokeLine(PixelTarget& t, double x0, double y0, double x1, double y1, double width);
// Everything below the line y = top(x), for x0 <= x < x1 (a ridge, a shore).
void fillBelow(PixelTarget& t, const std::function<double(double x)>& top, int x0, int x1);

// Height of a ridge line at x: baseY - amp * fbm(x * freq); `sharp` folds the
// noise into crests (0 rolling hills .. 1 jagged peaks).
double ridgeHeight(std::uint32_t seed, double x, double baseY, double amp, double freq, int octaves = 5,
                   double sharp = 0.0);

// ---------------------------------------------------------------- display space
// The game is shown at 4:3: the 320 x 200 screen is stretched so that every
// pixel is 1.2 times as tall as it is wide. Shapes meant to look round in
// the window take their sizes in display units (one unit = the width of a
// pixel): horizontally a unit is a pixel, vertically it is 1 / 1.2 row.
// Centres stay in pixel coordinates.
//
//   fillDisc(ink, 160, 100, 12);          // 24 pixels wide, 20 rows tall: round as shown
//   fillOval(ink, 160, 100, 20, 10);      // twice as wide as tall as shown
//   auto hex = shownPolygon(160, 100, 9, 6, 0.5);   // a regular hexagon as shown
//   double t = litFrom(dx / r, dy / r);   // shading of a ball lit from the top left
inline constexpr double pixelAspect = 1.2;

// Rows covered by a vertical length given in display units.
constexpr double rowsFor(double units) { return units / pixelAspect; }
// Display units of a vertical length given in rows.
constexpr double unitsFor(double rows) { return rows * pixelAspect; }
// The point dx, dy display units away from `from` (pixel coordinates).
Point shownOffset(Point from, double dx, double dy);

// A circle round as shown, radius r in display units.
void fillDisc(PixelTarget& t, double cx, double cy, double r);
// An ellipse with both radii in display units.
void fillOval(PixelTarget& t, double cx, double cy, double rx, double ry);
// A ring between the two radii (display units), round as shown.
void fillRing(PixelTarget& t, double cx, double cy, double rOuter, double rInner);
// Corners of a regular polygon round as shown: `sides` corners on a circle of
// radius r (display units), the first at angle `turn` (in turns, 0 = right,
// counting clockwise on screen).
std::vector<Point> shownPolygon(double cx, double cy, double r, int sides, double turn = 0);
// A star as shown: `points` tips on radius rOuter, notches on rInner.
std::vector<Point> shownStar(double cx, double cy, double rOuter, double rInner, int points, double turn = -0.25);

// The one light of every picture comes from the top left, a little in front.
// Brightness 0..1 of a ball's surface at (nx, ny), both measured in display
// space as a fraction of the radius (-1..1; outside the ball it is the rim).
double litFrom(double nx, double ny);

}  // namespace zavik::data
