/*
 * Draws the shared parts of the playing screens into a Canvas as palette indices: basePalette
 * fills the fixed palette entries, and the drawing helpers write those same fixed indices (white,
 * shadow, the plate, gold and tile ramps) into pixels. A picture drawn with these helpers shows
 * its intended colours only under a palette built by basePalette, with the world's own ramps added
 * in 32..191. plateOfHeight is shared by both plate helpers, and tileSymbol gives each tile colour
 * its own shape so tiles differ without colour. ridge fills landscape outlines from a noise
 * function.
 */
#include "art_common.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zavik::data::ui {

// Greys run over entries 1..6, the plate ramp runs between the two tints over 17..31, each tile
// colour v gets six entries from tileRamp(v), e.g. 192..197 for v 1 and 234..239 for v 8, and gold
// fills 240..254; entry 0 and 32..191 are not set here.
PaletteBuilder basePalette(Rgb plateDark, Rgb plateLight) {
    PaletteBuilder p;
    p.ramp(1, 6, {{28, 28, 32}, {200, 200, 210}});
    p.set(7, {195, 195, 210});
    p.set(8, {72, 72, 80});
    p.set(9, {255, 238, 60});
    p.set(10, {28, 88, 40});
    p.set(11, {150, 225, 245});
    p.set(12, {40, 50, 135});
    p.set(13, {175, 240, 150});
    p.set(14, {135, 28, 28});
    p.set(15, {205, 205, 215});
    p.set(16, {12, 10, 18});
    p.ramp(17, 15, {plateDark, plateLight});
    const Rgb hues[8] = {{215, 35, 35},  {245, 135, 20}, {240, 220, 40}, {50, 180, 60},
                         {30, 195, 215}, {45, 75, 225},  {150, 55, 205}, {235, 235, 235}};
    for (int v = 1; v <= 8; ++v) {
        Rgb h = hues[v - 1];
        // The dark end of a ramp is the hue mixed with black at 0.3; v 8, whose hue is near white,
        // takes a fixed dark grey instead.
        Rgb dark = v == 8 ? Rgb{70, 70, 80} : mix({0, 0, 0}, h, 0.3);
        // Five stops over six entries: the dark end, the hue mixed with black at 0.65, the hue,
        // the hue mixed 0.45 towards white, then white.
        p.ramp(tileRamp(v).first, 6, {dark, mix({0, 0, 0}, h, 0.65), h, mix(h, {255, 255, 255}, 0.45), {255, 255, 255}});
    }
    p.ramp(240, 15, {{50, 28, 8}, {150, 95, 25}, {235, 190, 80}, {255, 248, 200}});
    p.set(255, {255, 255, 255});
    return p;
}

// Labels are white and captions near the light end of gold, both with shadow as their shadow
// colour.
TextStyle labelStyle() { return {.colour = white, .shadow = shadow}; }
TextStyle captionStyle() { return {.colour = gold.at(0.85), .shadow = shadow}; }

void button(Canvas& c, int x1, int y1, int x2, int y2, std::string_view label, Ramp face) {
    // Corners are inclusive, so x1 10 and x2 19 give a width of 10.
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    bevelBox(c, x1, y1, w, h, face, h >= 10 ? 1 : 1);
    // Top row of a label 7 rows high centred in the button: a height of 15 puts it 4 rows down;
    // with an empty label only the bevel is drawn.
    int ty = y1 + (h - 7) / 2;
    if (!label.empty()) drawLabelCentred(c, label, x1 + w / 2, ty, labelStyle());
}

namespace {

// A number plate of height h from row y - 2; light plates are cream, so the
// game's dark grey numbers stand out.
void plateOfHeight(Canvas& c, int xRight, int y, int digits, bool light, int h) {
    // The plate starts 6 pixels per digit plus 3 left of xRight and is 6 wider than the digits, so
    // it reaches 3 past xRight: for 3 digits, x is xRight - 21 and w is 24. Its top is row y - 2,
    // and the inner fill starts at row y, 2 in from each side, h - 4 rows tall.
    int x = xRight - 6 * digits - 3, w = 6 * digits + 6;
    if (light) {
        // A light plate is bevelled and filled from the gold ramp, a dark one from the plate ramp
        // with a shaded fill; the shadow frame comes last so it sits over the bevel's outer edge.
        bevelBox(c, x, y - 2, w, h, gold, 1, true);
        fillRect(c, x + 2, y, w - 4, h - 4, gold.at(1.0));
    } else {
        bevelBox(c, x, y - 2, w, h, plate, 1, true);
        fillRectWith(c, x + 2, y, w - 4, h - 4, [](int px, int py) { return plate.shade(0.12, px, py); });
    }
    frameRect(c, x, y - 2, w, h, shadow);
}

}  // namespace

// Twelve rows tall, from y - 2 through y + 9.
void numberPlate(Canvas& c, int xRight, int y, int digits, bool light) { plateOfHeight(c, xRight, y, digits, light, 12); }

void movesAndParPlate(Canvas& c, int xRight, int y, int digits) {
    // Where the par line is drawn at the bottom rows, its plate ends at row 199.
    plateOfHeight(c, xRight, y + 9, digits, true, std::min(12, screenHeight - (y + 9 - 2)));
    // Drawn second, the dark moves plate covers rows y + 7 to y + 9 of the light one where they
    // overlap.
    numberPlate(c, xRight, y, digits, false);
    // join the two into one piece
    fillRect(c, xRight - 6 * digits - 3, y + 8, 6 * digits + 6, 1, shadow);
}

void cellWells(Canvas& c, int left, int top, int cellW, int cellH, int tileW, int tileH, Ramp well) {
    // Well (col, row) starts at left + 1 + col * cellW, top + 1 + row * cellH and is tileW x
    // tileH, so cells larger than the tiles leave gaps between wells.
    for (int col = 0; col < 7; ++col)
        for (int row = 0; row < 7; ++row) {
            int x = left + 1 + col * cellW, y = top + 1 + row * cellH;
            verticalGradient(c, x, y, tileW, tileH, well, 0.1, 0.35);
            // Dark top and left edges at ramp 0.0 and lighter bottom and right edges at 0.55, over
            // a 0.1..0.35 gradient, make the well look sunk in.
            fillRect(c, x, y, tileW, 1, well.at(0.0));
            fillRect(c, x, y, 1, tileH, well.at(0.0));
            fillRect(c, x, y + tileH - 1, tileW, 1, well.at(0.55));
            fillRect(c, x + tileW - 1, y, 1, tileH, well.at(0.55));
        }
}

namespace {

// Symbol of tile v in the normal set: different shapes, not just hues.
void tileSymbol(Canvas& c, int v, double cx, double cy, double r, std::uint8_t ink) {
    // Shapes for v 1 to 7 are disc, triangle, square, diamond, plus, cross and five-pointed star;
    // any other v, here 8, gets a ring of two circles.
    switch (v) {
        case 1: fillCircle(c, cx, cy, r, ink); break;
        case 2: fillPolygon(c, {{cx + 0.5, cy - r}, {cx + r + 1, cy + r + 1}, {cx - r, cy + r + 1}}, ink); break;
        case 3: fillRect(c, static_cast<int>(cx - r + 0.5), static_cast<int>(cy - r + 0.5), static_cast<int>(2 * r), static_cast<int>(2 * r), ink); break;
        case 4: fillPolygon(c, {{cx + 0.5, cy - r - 0.5}, {cx + r + 1, cy + 0.5}, {cx + 0.5, cy + r + 1.5}, {cx - r, cy + 0.5}}, ink); break;
        case 5: {
            // Arm thickness is half the radius and at least 1; a 16-pixel tile gives r 3.84 and t
            // 1.
            int t = std::max(1, static_cast<int>(r / 2));
            fillRect(c, static_cast<int>(cx - r + 0.5), static_cast<int>(cy) - t / 2, static_cast<int>(2 * r) + 1, t + 1, ink);
            fillRect(c, static_cast<int>(cx) - t / 2, static_cast<int>(cy - r + 0.5), t + 1, static_cast<int>(2 * r) + 1, ink);
            break;
        }
        case 6: thickLine(c, cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1, r / 2 + 0.6, ink);
                thickLine(c, cx - r + 1, cy + r - 1, cx + r - 1, cy - r + 1, r / 2 + 0.6, ink); break;
        case 7: {
            Point star[10];
            for (int i = 0; i < 10; ++i) {
                // Ten points starting from the top, 36 degrees apart, alternating an outer radius
                // of 1.15 r and an inner one of 0.45 r.
                double a = -3.14159265 / 2 + i * 3.14159265 / 5, rr = i % 2 ? r * 0.45 : r * 1.15;
                star[i] = {cx + 0.5 + rr * std::cos(a), cy + 0.7 + rr * std::sin(a)};
            }
            fillPolygon(c, star, ink);
            break;
        }
        default:
            circle(c, cx, cy, r, ink);
            circle(c, cx, cy, r - 1, ink);
            break;
    }
}

}  // namespace

void drawTiles(Canvas& sheet, int tileW, int tileH) {
    for (int v = 1; v <= 8; ++v) {
        Ramp r = tileRamp(v);
        // Tile v sits at x v * tileW, so the first tileW columns of the sheet are left untouched.
        int x = v * tileW;
        // Normal set: a cut stone with a shape in the middle.
        {
            int y = 0;
            fillRectWith(sheet, x, y, tileW, tileH, [&](int px, int py) {
                // Shade falls from 0.75 at the top-left pixel towards 0.25 where (px - x) + (py -
                // y) reaches tileW + tileH, lighting the stone from the top left.
                double t = 0.75 - 0.5 * ((px - x) + (py - y)) / static_cast<double>(tileW + tileH);
                return r.shade(t, px, py);
            });
            // Light inner edges on top and left at 0.85 and dark ones on bottom and right at 0.1,
            // then the shadow frame outermost.
            fillRect(sheet, x + 1, y + 1, tileW - 3, 1, r.at(0.85));
            fillRect(sheet, x + 1, y + 1, 1, tileH - 3, r.at(0.85));
            fillRect(sheet, x + 1, y + tileH - 2, tileW - 2, 1, r.at(0.1));
            fillRect(sheet, x + tileW - 2, y + 1, 1, tileH - 2, r.at(0.1));
            frameRect(sheet, x, y, tileW, tileH, shadow);
            double rad = std::min(tileW, tileH) * 0.24;
            double cx = x + (tileW - 1) / 2.0, cy = y + (tileH - 1) / 2.0;
            // The symbol is drawn first one pixel down and right in the ramp's dark end as a drop
            // shadow, then in white, or in shadow for v 8 whose ramp ends in white.
            tileSymbol(sheet, v, cx + 1, cy + 1, rad, r.at(0.05));
            tileSymbol(sheet, v, cx, cy, rad, v == 8 ? shadow : white);
        }
        // Alternate set: a round marble with its number.
        {
            int y = tileH + 1;
            double cx = x + (tileW - 1) / 2.0, cy = y + (tileH - 1) / 2.0;
            double rx = tileW / 2.0 - 0.3, ry = tileH / 2.0 - 0.3;
            fillEllipse(sheet, cx, cy, rx, ry, shadow);
            fillEllipseWith(sheet, cx, cy, rx - 1, ry - 1, [&](int px, int py) {
                // Distance of the pixel, in radii, from a highlight 35% of the radii up and left
                // of the centre; the shade falls from 0.95 there by 0.7 per radius.
                double d = std::hypot((px - (cx - rx * 0.35)) / rx, (py - (cy - ry * 0.35)) / ry);
                return r.shade(0.95 - 0.7 * d, px, py);
            });
            std::string digit(1, static_cast<char>('0' + v));
            // Colours 3 and 8, the yellow and the near-white hue, get dark digits outlined in
            // white; the others get white digits outlined in shadow.
            TextStyle s{.colour = v == 8 || v == 3 ? shadow : white, .outline = v == 8 || v == 3 ? white : shadow};
            drawLabel(sheet, digit, static_cast<int>(cx - 1.5), static_cast<int>(cy - 3), s);
        }
    }
}

// Only 'X' and 'W' write pixels; '.' leaves whatever the sheet already holds there.
void drawPointer(Canvas& sheet, int x, int y) {
    // An arrow with a dark rim; colour 0 around it stays transparent.
    const char* rows[12] = {"X...........", "XX..........", "XWX.........", "XWWX........",
                            "XWWWX.......", "XWWWWX......", "XWWWWWX.....", "XWWWWWWX....",
                            "XWWWXXXXX...", "XWXWX.......", "XX.XWX......", "....XX......"};
    for (int r = 0; r < 12; ++r)
        for (int k = 0; k < 12; ++k) {
            char ch = rows[r][k];
            if (ch == 'X') sheet.set(x + k, y + r, shadow);
            if (ch == 'W') sheet.set(x + k, y + r, white);
        }
}

void ridge(Canvas& c, int baseY, double amplitude, double scale, std::uint32_t seed, const Shader& shader, int x0,
           int x1) {
    // For each column in [x0, x1) the top is baseY minus amplitude times the noise at x / scale,
    // rounded, so a larger scale stretches the ridge wider. Rows from that top, or from 0 when it
    // lies above the canvas, down to the last row are painted; a top at or below the canvas height
    // paints nothing.
    for (int x = x0; x < x1; ++x) {
        double h = fbm(x / scale, 0.5, 4, seed);
        int top = baseY - static_cast<int>(std::lround(amplitude * h));
        for (int y = std::max(0, top); y < c.height; ++y) c.set(x, y, shader(x, y));
    }
}

}  // namespace zavik::data::ui
