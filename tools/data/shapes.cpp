/*
 * Turns shapes given as inside tests into per-pixel coverage on a PixelTarget, and adds
 * display-space helpers on top. Each fill works out a padded pixel box from its bounds and hands
 * fillShape a lambda that says whether a point is inside. fillShape walks that box row by row and
 * reports each touched pixel through cover. The target's smoothEdges decides whether coverage is a
 * hard 1 or a measured fraction. The display-space functions scale vertical lengths with rowsFor
 * and unitsFor, so circles and regular polygons look round at the 1.2 pixel aspect.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "raster.h"

namespace zavik::data {

// The box is clipped to the target first, so shapes partly or wholly off it need no care from
// callers; an empty or inverted box runs no loop.
void fillShape(PixelTarget& t, PixelBox box, const Region& inside) {
    int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
    int x1 = std::min(box.x1, t.width() - 1), y1 = std::min(box.y1, t.height() - 1);
    bool smooth = t.smoothEdges();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!smooth) {
                if (inside(x + 0.5, y + 0.5)) t.cover(x, y, 1.0);
                continue;
            }
            // Corners first; only pixels on an edge get the finer 4 x 4 sampling.
            int corners = 0;
            // Samples sit at 1/8 and 7/8 across the pixel; the low bit of k picks the column and
            // the high bit picks the row.
            for (int k = 0; k < 4; ++k) corners += inside(x + 0.125 + 0.75 * (k & 1), y + 0.125 + 0.75 * (k >> 1));
            double amount;
            if (corners == 4) {
                amount = 1.0;
            } else if (corners == 0) {
                // A sliver narrower than the corner grid: keep it faintly.
                if (!inside(x + 0.5, y + 0.5)) continue;
                amount = 0.25;
            } else {
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
                // Example: an edge that leaves 6 of the 16 samples inside gives 0.375.
                amount = n / 16.0;
            }
            t.cover(x, y, amount);
        }
}

namespace {

// Pads one pixel beyond floor and ceil on every side; bounds 10.3..20.7 give pixels 9..22.
PixelBox around(double x0, double y0, double x1, double y1) {
    return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
            static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

}  // namespace

void fillPolygon(PixelTarget& t, std::span<const Point> pts) {
    if (pts.size() < 3) return;
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The crossings of each sample row are found once per row, not per pixel.
    double cachedY = std::nan("");
    std::vector<double> xs;
    auto inside = [&](double x, double y) {
        // cachedY starts as NaN, which is unequal to every y, so the first test always builds the
        // list; later tests reuse it only while the sample row stays the same, as it does along a
        // whole pixel row when edges are hard.
        if (y != cachedY) {
            cachedY = y;
            xs.clear();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const Point& a = pts[i];
                const Point& b = pts[(i + 1) % pts.size()];
                // Half-open in y: a vertex shared by two edges counts once, and horizontal edges
                // never match, so the division never sees b.y equal to a.y.
                if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                    xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
        }
        // Inside when an odd number of crossings lies right of x.
        auto right = xs.end() - std::upper_bound(xs.begin(), xs.end(), x);
        // Example: the square (0,0)-(10,10) at y = 5 has crossings [0, 10]; x = 3 has one crossing
        // to its right and is inside, while x = 12 has none and is outside.
        return (right & 1) != 0;
    };
    fillShape(t, around(minX, minY, maxX, maxY), inside);
}

void fillEllipse(PixelTarget& t, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    fillShape(t, around(cx - rx, cy - ry, cx + rx, cy + ry), [=](double x, double y) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

void fillRect(PixelTarget& t, double x, double y, double w, double h) {
    fillShape(t, around(x, y, x + w, y + h),
              [=](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

void strokeLine(PixelTarget& t, double x0, double y0, double x1, double y1, double width) {
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    double r = width / 2;
    fillShape(t, around(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r),
              [=](double x, double y) {
                  // k is the point's projection onto the segment, clamped to its ends, which gives
                  // round caps; a zero-length line becomes a disc of radius r at (x0, y0).
                  double k = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
                  double ex = x0 + k * dx - x, ey = y0 + k * dy - y;
                  return ex * ex + ey * ey <= r * r;
              });
}

void fillBelow(PixelTarget& t, const std::function<double(double x)>& top, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, t.width());
    if (x0 >= x1) return;
    double highest = top(x0 + 0.5);
    // highest ends as the smallest y that top gives at 1/8 and 7/8 of each column, so the box
    // starts one row above the crest.
    for (int x = x0; x < x1; ++x) highest = std::min({highest, top(x + 0.125), top(x + 0.875)});
    fillShape(t, {x0, static_cast<int>(std::floor(highest)) - 1, x1 - 1, t.height() - 1},
              [&](double x, double y) { return x >= x0 && x < x1 && y >= top(x); });
}

double ridgeHeight(std::uint32_t seed, double x, double baseY, double amp, double freq, int octaves, double sharp) {
    double n = fbm(x * freq, 0.5, octaves, seed);
    // Blends n towards 1 - |2n - 1|, which peaks at n = 0.5; with sharp = 1, n = 0.25 becomes 0.5.
    // A larger n raises the ridge, since it is subtracted from baseY.
    if (sharp > 0) n = (1 - sharp) * n + sharp * (1 - std::fabs(2 * n - 1));
    return baseY - amp * n;
}

Point shownOffset(Point from, double dx, double dy) { return {from.x + dx, from.y + rowsFor(dy)}; }

void fillDisc(PixelTarget& t, double cx, double cy, double r) { fillEllipse(t, cx, cy, r, rowsFor(r)); }

void fillOval(PixelTarget& t, double cx, double cy, double rx, double ry) { fillEllipse(t, cx, cy, rx, rowsFor(ry)); }

void fillRing(PixelTarget& t, double cx, double cy, double rOuter, double rInner) {
    if (rOuter <= 0) return;
    fillShape(t, around(cx - rOuter, cy - rowsFor(rOuter), cx + rOuter, cy + rowsFor(rOuter)),
              [=](double x, double y) {
                  // The row offset is turned back into display units, so the test is a true circle
                  // in display space; an rInner of zero or less fills the whole disc.
                  double dx = x - cx, dy = unitsFor(y - cy), d2 = dx * dx + dy * dy;
                  return d2 <= rOuter * rOuter && d2 >= rInner * rInner;
              });
}

std::vector<Point> shownPolygon(double cx, double cy, double r, int sides, double turn) {
    std::vector<Point> pts;
    for (int i = 0; i < sides; ++i) {
        double a = 2 * std::numbers::pi * (turn + static_cast<double>(i) / sides);
        pts.push_back(shownOffset({cx, cy}, r * std::cos(a), r * std::sin(a)));
    }
    return pts;
}

std::vector<Point> shownStar(double cx, double cy, double rOuter, double rInner, int points, double turn) {
    std::vector<Point> pts;
    for (int i = 0; i < 2 * points; ++i) {
        double a = 2 * std::numbers::pi * (turn + i / (2.0 * points));
        // Even indices are tips and odd ones are notches, so 5 points give 10 corners a tenth of a
        // turn apart.
        double r = i % 2 ? rInner : rOuter;
        pts.push_back(shownOffset({cx, cy}, r * std::cos(a), r * std::sin(a)));
    }
    return pts;
}

double litFrom(double nx, double ny) {
    double d2 = nx * nx + ny * ny;
    // Outside the ball the normal is scaled back onto the rim with nz 0, so points beyond it shade
    // like the edge.
    double nz = d2 < 1 ? std::sqrt(1 - d2) : 0.0;
    if (d2 > 1) {
        double d = std::sqrt(d2);
        nx /= d;
        ny /= d;
    }
    // Light from the top left and in front (normalised (-1, -1, 1.4)).
    const double lx = -0.5, ly = -0.5, lz = 0.7071;
    double lambert = std::max(0.0, nx * lx + ny * ly + nz * lz);
    // Example: the top-left rim (-0.707, -0.707) gives lambert 0.707 and brightness 0.742; the
    // bottom-right rim gives 0 and only the ambient 0.12.
    return std::clamp(0.12 + 0.88 * lambert, 0.0, 1.0);
}

}  // namespace zavik::data
