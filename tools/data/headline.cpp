#include "headline.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zavik::data {

namespace {

// The headline capitals are their own face, not the game font enlarged:
// each letter is a centre line on a 0..4 x 0..6 grid drawn with a broad
// oval nib, so bowls come out round, stems heavier than bars, and the
// diagonals clean at any size. A point written "~x,y" pulls the curve
// towards it on the way to the next point; "|" lifts the pen.
struct Glyph {
    const char* path;
    double width;  // of the ink, in font pixels (cap height is 7)
};

const char* const umlautDots = "|1,-1.7 1,-1.7|3,-1.7 3,-1.7";

Glyph glyphOf(std::uint8_t code) {
    switch (code) {
        case 'A': return {"0,6 0,2.4 ~0.2,0 2,0 ~3.8,0 4,2.4 4,6|0,3.6 4,3.6", 5};
        case 'B': return {"0,0 0,6|0,0 2.5,0 ~3.9,0 3.9,1.5 ~3.9,2.9 2.5,2.9 0,2.9|2.5,2.9 ~4.2,2.9 4.2,4.45 ~4.2,6 2.5,6 0,6", 5};
        case 'C': return {"4,1 ~3.5,0 2.1,0 ~0,0 0,3 ~0,6 2.1,6 ~3.5,6 4,5", 5};
        case 'D': return {"0,0 0,6|0,0 1.8,0 ~4,0 4,3 ~4,6 1.8,6 0,6", 5};
        case 'E': return {"4,0 0,0 0,6 4,6|0,2.9 3,2.9", 4.6};
        case 'F': return {"4,0 0,0 0,6|0,2.9 3,2.9", 4.6};
        case 'G': return {"4,1 ~3.5,0 2.1,0 ~0,0 0,3 ~0,6 2.1,6 ~4,6 4,4.2 4,3.3 2.3,3.3", 5};
        case 'H': return {"0,0 0,6|4,0 4,6|0,3 4,3", 5};
        case 'I': return {"0,0 0,6", 1.6};
        case 'J': return {"4,0 4,4.2 ~4,6 2,6 ~0,6 0,4.4", 5};
        case 'K': return {"0,0 0,6|4,0 0.3,3.7|1.5,2.5 4,6", 5};
        case 'L': return {"0,0 0,6 4,6", 4.6};
        case 'M': return {"0,6 0,0 2,4 4,0 4,6", 6.4};
        case 'N': return {"0,6 0,0 4,6 4,0", 5.2};
        case 'O': return {"2,0 ~4,0 4,3 ~4,6 2,6 ~0,6 0,3 ~0,0 2,0", 5.2};
        case 'P': return {"0,6 0,0 2.5,0 ~4,0 4,1.7 ~4,3.4 2.5,3.4 0,3.4", 5};
        case 'Q': return {"2,0 ~4,0 4,3 ~4,6 2,6 ~0,6 0,3 ~0,0 2,0|2.6,4.4 4.3,6.3", 5.2};
        case 'R': return {"0,6 0,0 2.5,0 ~4,0 4,1.7 ~4,3.4 2.5,3.4 0,3.4|2.2,3.4 4,6", 5};
        case 'S': return {"4,0.9 ~3.5,0 2,0 ~0,0 0,1.6 ~0,2.9 2,3 ~4,3.1 4,4.4 ~4,6 2,6 ~0.5,6 0,5.1", 5};
        case 'T': return {"0,0 4,0|2,0 2,6", 5};
        case 'U': return {"0,0 0,4 ~0,6 2,6 ~4,6 4,4 4,0", 5};
        case 'V': return {"0,0 2,6 4,0", 5.2};
        case 'W': return {"0,0 0.9,6 2,2.2 3.1,6 4,0", 6.6};
        case 'X': return {"0,0 4,6|4,0 0,6", 5.2};
        case 'Y': return {"0,0 2,3 4,0|2,3 2,6", 5.2};
        case 'Z': return {"0,0 4,0 0,6 4,6", 5};
        case '0': return {"2,0 ~4,0 4,3 ~4,6 2,6 ~0,6 0,3 ~0,0 2,0", 4.8};
        case '1': return {"0.6,1.3 2.6,0 2.6,6", 4};
        case '2': return {"0,1.2 ~0.4,0 2,0 ~4,0 4,1.8 ~4,3 2,4 0,6 4,6", 4.8};
        case '3': return {"0,0.9 ~0.6,0 2,0 ~4,0 4,1.5 ~4,2.9 1.6,2.9|1.6,2.9 ~4.2,2.9 4.2,4.5 ~4.2,6 2,6 ~0.5,6 0,5.1", 4.8};
        case '4': return {"3,6 3,0 0,4.2 4.2,4.2", 4.8};
        case '5': return {"4,0 0.4,0 0,2.8 ~1,2.4 2,2.4 ~4,2.4 4,4.2 ~4,6 2,6 ~0.5,6 0,5.1", 4.8};
        case '6': return {"3.8,0.6 ~3,0 2,0 ~0,0 0,3.5 0,4.2 ~0,6 2,6 ~4,6 4,4.2 ~4,2.6 2,2.6 ~0.6,2.6 0,3.6", 4.8};
        case '7': return {"0,0 4,0 1.4,6", 4.8};
        case '8': return {"2,2.9 ~0.3,2.9 0.3,1.45 ~0.3,0 2,0 ~3.7,0 3.7,1.45 ~3.7,2.9 2,2.9 ~0,2.9 0,4.45 ~0,6 2,6 ~4,6 4,4.45 ~4,2.9 2,2.9", 4.8};
        case '9': return {"0.2,5.4 ~1,6 2,6 ~4,6 4,2.5 4,1.8 ~4,0 2,0 ~0,0 0,1.8 ~0,3.4 2,3.4 ~3.4,3.4 4,2.4", 4.8};
        case '!': return {"0,0 0,4|0,6 0,6", 1.6};
        case '?': return {"0,1 ~0.3,0 2,0 ~4,0 4,1.6 ~4,2.9 2,3.4 2,4.1|2,6 2,6", 4.6};
        case '.': return {"0,6 0,6", 1.6};
        case '-': return {"0,3.2 4,3.2", 3.6};
        case '\'': return {"0,0 0,1.8", 1.6};
        case ' ': return {"", 2.5};
        case 0x8E: return {"0,6 0,2.4 ~0.2,0 2,0 ~3.8,0 4,2.4 4,6|0,3.6 4,3.6", 5};                 // Ä
        case 0x99: return {"2,0 ~4,0 4,3 ~4,6 2,6 ~0,6 0,3 ~0,0 2,0", 5.2};                           // Ö
        case 0x9A: return {"0,0 0,4 ~0,6 2,6 ~4,6 4,4 4,0", 5};                                       // Ü
        default: throw std::logic_error("character without a headline letter");
    }
}

bool hasUmlaut(std::uint8_t code) { return code == 0x8E || code == 0x99 || code == 0x9A; }

// The nib in font pixels: as wide as a stem, flatter than it is wide, so
// horizontal bars and the tops of bowls come out thinner than stems.
constexpr double nibWidth = 1.75, nibHeight = 1.15;

struct Segment {
    double ax, ay, bx, by;
};

struct Point {
    double x, y;
    bool control;
};

// The centre lines of one letter in font pixels, its left ink edge at 0
// and its cap top at 0.
std::vector<Segment> strokesOf(std::uint8_t code) {
    const Glyph g = glyphOf(code);
    std::string path = g.path;
    if (hasUmlaut(code)) path += umlautDots;
    const double sx = (g.width - nibWidth) / 4.0, sy = (7.0 - nibHeight) / 6.0;
    auto place = [&](Point p) { return Point{nibWidth / 2 + p.x * sx, nibHeight / 2 + p.y * sy, p.control}; };
    std::vector<Segment> out;
    std::stringstream strokes(path);
    std::string stroke;
    while (std::getline(strokes, stroke, '|')) {
        std::vector<Point> pts;
        std::stringstream words(stroke);
        std::string w;
        while (words >> w) {
            const bool control = w[0] == '~';
            if (control) w.erase(0, 1);
            const auto comma = w.find(',');
            pts.push_back(place({std::stod(w.substr(0, comma)), std::stod(w.substr(comma + 1)), control}));
        }
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Point a = pts[i - 1];
            if (a.control) continue;
            if (!pts[i].control) {
                out.push_back({a.x, a.y, pts[i].x, pts[i].y});
                continue;
            }
            const Point c = pts[i], b = pts.at(i + 1);
            constexpr int steps = 10;
            double px = a.x, py = a.y;
            for (int k = 1; k <= steps; ++k) {
                const double t = double(k) / steps, u = 1 - t;
                const double x = u * u * a.x + 2 * u * t * c.x + t * t * b.x, y = u * u * a.y + 2 * u * t * c.y + t * t * b.y;
                out.push_back({px, py, x, y});
                px = x;
                py = y;
            }
        }
        if (pts.size() == 1) out.push_back({pts[0].x, pts[0].y, pts[0].x, pts[0].y});
    }
    return out;
}

// Room above the caps for the dots of Ä, Ö and Ü, and around for the rim.
constexpr double roomAbove = 3, roomAround = 2;

struct Letters {
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y) * width + x]; }
};

// The text at screen size; (0,0) of the result lies `roomAround` font
// pixels left of the first letter and `roomAbove` above the caps.
Letters drawLetters(std::string_view text, const HeadlineLook& look) {
    const double s = look.scale;
    Letters l;
    l.width = headlineWidth(text, look) + static_cast<int>(2 * roomAround * s);
    l.height = static_cast<int>((roomAbove + 7 + roomAround) * s);
    l.ink.assign(static_cast<std::size_t>(l.width) * l.height, 0);
    double pen = roomAround;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(text[i]);
        const double w = glyphOf(code).width;
        const std::vector<Segment> segs = strokesOf(code);
        const int x0 = std::max(0, static_cast<int>((pen - 1) * s)), x1 = std::min(l.width, static_cast<int>((pen + w + 1) * s) + 1);
        for (int y = 0; y < l.height; ++y)
            for (int x = x0; x < x1; ++x) {
                // Distance to the nearest centre line, with the nib's
                // flattening undone so the test is a round one.
                const double fx = (x + 0.5) / s - pen, fy = (y + 0.5) / s - roomAbove;
                const double squash = nibWidth / nibHeight;
                for (const Segment& g : segs) {
                    const double ax = g.ax, ay = g.ay * squash, bx = g.bx, by = g.by * squash, py = fy * squash;
                    const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
                    const double t = len > 0 ? std::clamp(((fx - ax) * dx + (py - ay) * dy) / len, 0.0, 1.0) : 0.0;
                    const double ex = fx - (ax + t * dx), ey = py - (ay + t * dy);
                    if (ex * ex + ey * ey <= nibWidth * nibWidth / 4) {
                        l.ink[static_cast<std::size_t>(y) * l.width + x] = 1;
                        break;
                    }
                }
            }
        pen += w + look.tracking;
    }
    return l;
}

}  // namespace

int headlineWidth(std::string_view text, const HeadlineLook& look) {
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) w += glyphOf(static_cast<std::uint8_t>(text[i])).width + (i ? look.tracking : 0);
    return static_cast<int>(std::ceil(w * look.scale));
}

void paintHeadline(std::string_view text, int left, int top, const HeadlineLook& look, const HeadlinePen& pen) {
    const int s = look.scale;
    const Letters l = drawLetters(text, look);
    const int ox = left - static_cast<int>(roomAround * s), oy = top - static_cast<int>(roomAbove * s);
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
    const double capTop = roomAbove * s, capHeight = 7.0 * s;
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
