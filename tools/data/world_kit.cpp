#include "world_kit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "board/board_layout.h"
#include "screens.h"
#include "texts.h"

namespace zavik::data {

using namespace ui;

ColourMap liftWithin(const std::vector<Ramp>& ramps, double lo, double hi) {
    ColourMap m = identityMap();
    for (Ramp r : ramps) liftInto(m, r, r, lo, hi);
    return m;
}

void liftInto(ColourMap& map, Ramp from, Ramp to, double lo, double hi) {
    for (int i = 0; i < from.count; ++i) {
        double t = from.count == 1 ? 1.0 : static_cast<double>(i) / (from.count - 1);
        map[static_cast<std::size_t>(from.first + i)] = to.at(lo + (hi - lo) * t);
    }
}

void frostInto(ColourMap& map, const PaletteBuilder& p, const std::vector<Ramp>& ramps, Ramp glass, double lo, double hi) {
    for (Ramp r : ramps)
        for (int i = r.first; i <= r.last(); ++i) {
            Rgb c = p.colour(i);
            double luma = (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
            map[static_cast<std::size_t>(i)] = glass.at(lo + (hi - lo) * luma);
        }
}

void boardFrames(Canvas& c, int type, const ColourMap& cells, Ramp frame) {
    const BoardLayout& L = content::gameTypes[type].layout;
    int w = 6 * L.cellWidth + L.tileWidth, h = 6 * L.cellHeight + L.tileHeight;
    for (int pass = 0; pass < 2; ++pass) {
        int x0 = L.boardLeft + 1 + (pass ? L.targetOffsetX : 0), y0 = L.boardTop + 1;
        remap(c, x0, y0, w, h, cells);
        // gaps between the cells
        for (int col = 0; col < 6; ++col)
            fillRect(c, x0 + col * L.cellWidth + L.tileWidth, y0, L.cellWidth - L.tileWidth, h, frame.at(0.25));
        for (int row = 0; row < 6; ++row)
            fillRect(c, x0, y0 + row * L.cellHeight + L.tileHeight, w, L.cellHeight - L.tileHeight, frame.at(0.25));
        // a thin inner rim in every cell, covered by a tile when there is one
        for (int col = 0; col < 7; ++col)
            for (int row = 0; row < 7; ++row) {
                int x = x0 + col * L.cellWidth, y = y0 + row * L.cellHeight;
                fillRect(c, x, y, L.tileWidth, 1, frame.at(0.05));
                fillRect(c, x, y, 1, L.tileHeight, frame.at(0.05));
                fillRect(c, x + 1, y + L.tileHeight - 1, L.tileWidth - 1, 1, frame.at(0.45));
                fillRect(c, x + L.tileWidth - 1, y + 1, 1, L.tileHeight - 1, frame.at(0.45));
            }
        bevelFrame(c, x0, y0, w, h, 2, frame);
    }
}

namespace {

bool hasUmlaut(std::string_view label) {
    return label.find_first_of("\x8E\x99\x9A") != std::string_view::npos;
}

// A button over the hit rectangle r (its edges included). The plate grows
// where the rectangle is too small for its label: to the right for width,
// evenly for height (the letters keep one free pixel to the bevel, dots of
// an umlaut three rows above the letters); `top`/`bottom` >= 0 fix the rows.
// `letters` >= 0 puts the letters' top row there, to line up with a neighbour.
void gameButton(Canvas& c, const ButtonRect& r, std::string_view label, int top = -1, int bottom = -1,
                int letters = -1) {
    TextStyle s = labelStyle();
    const bool dots = hasUmlaut(label);
    const int blockH = dots ? 10 : 8;  // dots row to shadow row
    int x1 = r.x1, x2 = std::max<int>(r.x2, r.x1 + textWidth(label, s) + 3);
    int y1 = r.y1, y2 = r.y2;
    const int minH = blockH + 3;
    if (y2 - y1 + 1 < minH) {
        int grow = minH - (y2 - y1 + 1);
        y1 -= grow / 2;
        y2 += grow - grow / 2;
        if (y1 < 0) {
            y2 -= y1;
            y1 = 0;
        }
    }
    if (top >= 0) y1 = top;
    if (bottom >= 0) y2 = bottom;
    int w = x2 - x1 + 1;
    bevelBox(c, x1, y1, w, y2 - y1 + 1, plate, 1);
    int blockTop = y1 + 2 + (y2 - y1 + 1 - minH) / 2;
    drawLabelCentred(c, label, x1 + (w + 1) / 2, letters >= 0 ? letters : blockTop + (dots ? 2 : 0), s);
}

// Rows of a button's plate and of its letters, as gameButton lays them out.
struct ButtonRows {
    int top, bottom, letters;
};
ButtonRows buttonRows(const ButtonRect& r, std::string_view label) {
    const bool dots = hasUmlaut(label);
    const int minH = (dots ? 10 : 8) + 3;
    int y1 = r.y1, y2 = r.y2;
    if (y2 - y1 + 1 < minH) {
        const int grow = minH - (y2 - y1 + 1);
        y1 = std::max(0, y1 - grow / 2);
        y2 = y1 + minH - 1;
    }
    return {y1, y2, y1 + 2 + (y2 - y1 + 1 - minH) / 2 + (dots ? 2 : 0)};
}

// Buttons side by side: one plate height and one letter row for all, so
// an umlaut does not drop its word below the others.
void buttonRow(Canvas& c, std::initializer_list<std::pair<const ButtonRect*, std::string_view>> buttons) {
    int top = screenHeight, bottom = 0, letters = 0;
    for (const auto& [rect, label] : buttons) {
        const ButtonRows rows = buttonRows(*rect, label);
        top = std::min(top, rows.top);
        bottom = std::max(bottom, rows.bottom);
        letters = std::max(letters, rows.letters);
    }
    for (const auto& [rect, label] : buttons) gameButton(c, *rect, label, top, bottom, letters);
}

// ---------------------------------------------------------------- the console
// Every counter, button and caption of a board sits on one console of the
// world's material: a union of rectangles (inclusive) filled with a texture
// of the plate ramp, lit from the top left, with a dark frame all round.
struct ConsoleRect {
    int x1, y1, x2, y2;
};

enum class ConsoleTexture { planks, metal, ice, driftwood };

struct ConsoleDesign {
    std::vector<ConsoleRect> rects;
    ConsoleTexture texture;
};

ConsoleDesign consoleDesign(int type) {
    switch (type) {
        case 0:  // a signboard over the target and a post down the right
            return {{{165, 1, 318, 38}, {131, 38, 252, 64}, {311, 38, 318, 140}, {254, 140, 318, 198}},
                    ConsoleTexture::planks};
        case 1:  // a bench of driftwood boards bound in brass
            return {{{0, 158, 319, 199}}, ConsoleTexture::driftwood};
        case 2:
            return {{{0, 158, 319, 199}}, ConsoleTexture::metal};
        case 3:  // a beam along the top, deeper under RÜCK for its umlaut, a
                 // bracket over ENDE, a sign hung from it on two ropes, a
                 // bench below; the falling leaves pass between them
            return {{{0, 0, 319, 13}, {26, 0, 67, 17}, {230, 0, 279, 30}, {243, 110, 282, 134}, {0, 162, 319, 199}},
                    ConsoleTexture::planks};
        default:
            return {{{106, 0, 222, 12}, {0, 162, 319, 199}}, ConsoleTexture::ice};
    }
}

std::uint8_t consoleShade(ConsoleTexture texture, int x, int y) {
    switch (texture) {
        case ConsoleTexture::planks: {
            // Planks 7 rows high, grain running along them, a dark seam between.
            int plank = y / 7, row = y % 7;
            if (row == 6) return plate.at(0.08);
            // Butt joints, staggered from plank to plank.
            const int joint = (x + plank * 41) % 96;
            if (joint == 0) return plate.at(0.08);
            if (joint == 1) return plate.at(0.5);
            double grain = fbm(x / 18.0 + plank * 3.1, row / 2.5 + plank * 7.0, 3, 71 + plank);
            double t = 0.34 + 0.22 * (grain - 0.5) + (row == 0 ? 0.12 : 0.0) - 0.02 * row;
            if (noise01(x / 3, plank, 5) > 0.97) t -= 0.1;  // knots
            return plate.shade(t, x, y);
        }
        case ConsoleTexture::metal: {
            // Riveted panels 40 wide, brushed horizontally.
            int px = x % 40;
            if (px == 0) return plate.at(0.06);
            if (px == 1) return plate.at(0.55);
            // Rivets at the corners of each panel: a lit head, its shadow below right
            // (along the panel's top and bottom edges only, clear of the captions).
            const int rx = px < 20 ? px - 5 : px - 35, ry = y == 161 || y == 196 ? 0 : y == 162 || y == 197 ? 1 : 9;
            if (rx == 0 && ry == 0) return plate.at(0.9);
            if ((rx == 1 && ry == 1) || (rx == 0 && ry == 1) || (rx == 1 && ry == 0)) return plate.at(0.05);
            double t = 0.32 + 0.08 * (fbm(x / 30.0, y * 2.0, 2, 13) - 0.5);
            return plate.shade(t, x, y);
        }
        case ConsoleTexture::driftwood: {
            // Boards 10 rows high, washed silver along the grain, dark gaps,
            // a pair of brass nails at each board's ends.
            const int board = y / 10, row = y % 10;
            if (row == 9) return plate.at(0.04);
            const int end = (x + board * 53) % 106;
            if (end == 0) return plate.at(0.04);
            if ((end == 4 || end == 101) && (row == 2 || row == 6)) return gold.at(0.95);
            if ((end == 5 || end == 102) && (row == 3 || row == 7)) return gold.at(0.3);
            const double grain = fbm(x / 26.0 + board * 5.0, row / 1.6, 3, 90 + board);
            const double washed = fbm(x / 9.0, y / 2.0 + board * 3.0, 2, 97) > 0.62 ? 0.1 : 0.0;
            const double t = 0.4 + 0.34 * (grain - 0.5) + washed + (row == 0 ? 0.14 : 0.0) - 0.018 * row;
            return plate.at(std::clamp(t, 0.08, 0.9));
        }
        case ConsoleTexture::ice: {
            // Slabs of clear ice, cut 64 wide: a glassy sheen running across
            // them from the top left, hairline cracks that catch the light,
            // frost settled along their top. Plain steps, no dither.
            const int slab = x / 64, sx = x % 64;
            if (sx == 0) return plate.at(0.12);
            if (sx == 1) return plate.at(0.7);
            const double sheen = std::sin((sx + 1.6 * (y % 50)) / 9.0 + slab * 1.3);
            double t = 0.36 + (sheen > 0.82 ? 0.16 : sheen > 0.55 ? 0.08 : 0.0);
            if (std::abs(fbm(x / 14.0, y / 11.0, 3, 29 + slab) - 0.5) < 0.018) t += 0.22;  // cracks
            if (fbm(x / 3.0, y / 2.0, 2, 31) > 0.62 - 0.015 * (y % 50 < 8 ? 8 - y % 50 : 0)) t += 0.1;  // frost
            return plate.at(std::clamp(t, 0.1, 0.85));
        }
    }
    return plate.at(0.3);
}

void paintConsole(Canvas& c, const ConsoleDesign& d) {
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return false;
        for (const ConsoleRect& r : d.rects)
            if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return true;
        return false;
    };
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            if (!inside(x, y)) continue;
            std::uint8_t colour = consoleShade(d.texture, x, y);
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1) ||
                              x == 0 || y == 0 || x == screenWidth - 1 || y == screenHeight - 1;
            // Driftwood is bound in brass: a lit band above and left, its
            // shaded side below and right.
            const bool brass = d.texture == ConsoleTexture::driftwood;
            if (edge)
                colour = shadow;
            else if (!inside(x - 2, y) || !inside(x, y - 2))
                colour = brass ? gold.at(0.8) : plate.at(0.78);
            else if (!inside(x + 2, y) || !inside(x, y + 2))
                colour = brass ? gold.at(0.25) : plate.at(0.1);
            c.set(x, y, colour);
        }
    // A soft drop shadow on the scenery right and below the console.
    if (d.texture != ConsoleTexture::ice)
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if (!inside(x, y) && inside(x - 1, y - 1) && (x + y) % 2 == 0) c.set(x, y, shadow);
}

// A caption on the console, gold with a shadow.
void caption(Canvas& c, std::string_view text, int x, int y) { drawLabel(c, text, x, y, captionStyle()); }
void captionRight(Canvas& c, std::string_view text, int right, int y) {
    drawLabelRight(c, text, right, y, captionStyle());
}

// Moves over par as one plate of two dark windows split by a lit bar; the
// game prints white moves and light par digits with a black shadow, which
// sinks into the dark. A lit rim inside a dark frame all round; where the par
// line sits on the lowest rows the rim itself is the last row.
void movesOverPar(Canvas& c, int xRight, int y) {
    const int x = xRight - 16, w = 20;
    const int window = std::min(screenHeight - 2, y + 16), rim = window + 1;
    const int bottom = std::min(screenHeight - 1, rim + 1);
    fillRect(c, x, y - 3, w, bottom - y + 4, shadow);
    fillRect(c, x + 1, y - 2, w - 2, rim - y + 3, plate.at(0.7));
    fillRectWith(c, x + 2, y - 1, w - 4, window - y + 2, [](int px, int py) { return plate.shade(0.06, px, py); });
    fillRect(c, x + 2, y + 8, w - 4, 1, plate.at(0.6));
}

// A number plate for `digits` digits right-aligned at xRight: dark frame,
// lit rim, dark window for the game's light digits.
void framedPlate(Canvas& c, int xRight, int y, int digits) {
    const int x = xRight - 6 * digits - 4, w = 6 * digits + 7;
    fillRect(c, x, y - 3, w, 13, shadow);
    fillRect(c, x + 1, y - 2, w - 2, 11, plate.at(0.7));
    fillRectWith(c, x + 2, y - 1, w - 4, 9, [](int px, int py) { return plate.shade(0.06, px, py); });
}

// A little arrow pointing up at the target, beside its caption.
void arrowUp(Canvas& c, int cx, int y) {
    for (int i = 0; i < 4; ++i) {
        fillRect(c, cx - i, y + i, 2 * i + 1, 1, gold.at(0.85));
        c.set(cx + i + 1, y + i + 1, shadow);
    }
    fillRect(c, cx - 1, y + 4, 3, 3, gold.at(0.85));
    fillRect(c, cx + 2, y + 5, 1, 3, shadow);
    fillRect(c, cx - 1, y + 7, 4, 1, shadow);
}

// Ropes from the beam's bracket down to a hung sign, twisted (lit and dark
// turns), each with a shadow on the scenery to its right.
void hangingRopes(Canvas& c, std::initializer_list<int> xs, int top, int bottom) {
    for (int x : xs)
        for (int y = top; y <= bottom; ++y) {
            c.set(x, y, (y / 2) % 2 ? plate.at(0.9) : plate.at(0.55));
            c.set(x + 1, y, shadow);
        }
}

// The ice land's three buttons stacked at the game's click rows, as one
// keypad of keys set side by side: where a row has no button, a blank key
// with a frost star fills it, so the block stays square.
void iceKeypad(Canvas& c, const BoardButtons& b) {
    const int left = b.clear.x1, right = b.end.x2;
    auto blank = [&](int x1, int y1, int x2, int y2) {
        bevelBox(c, x1, y1, x2 - x1 + 1, y2 - y1 + 1, plate, 1, true);
        const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        for (int d = -2; d <= 2; ++d) {
            c.set(cx + d, cy, plate.at(0.85));
            c.set(cx, cy + d, plate.at(0.85));
        }
        c.set(cx, cy, plate.at(1.0));
    };
    // Undo: its umlaut needs thirteen rows, one above its click rows.
    gameButton(c, b.undo, paintedText("board.undo"), b.undo.y1 - 1, b.undo.y2 - 1);
    blank(left, b.undo.y1 - 1, b.undo.x1 - 1, b.undo.y2 - 1);
    gameButton(c, b.clear, paintedText("board.clear"), b.undo.y2, b.end.y1 - 1);
    blank(b.clear.x2 + 1, b.undo.y2, right, b.end.y1 - 1);
    gameButton(c, b.end, paintedText("board.end"), b.end.y1, screenHeight - 2);
}

}  // namespace

void boardButtons(Canvas& c, int type) {
    const BoardLayout& L = content::gameTypes[type].layout;
    const BoardButtons& buttons = content::gameTypes[type].buttons;
    paintConsole(c, consoleDesign(type));
    // Buttons; the alternate-tiles button gets its icon from the scene.
    if (type == 4) {
        iceKeypad(c, buttons);
    } else if (type == 3) {
        // Under the beam's lit edge, with a free row above the umlaut's dots.
        gameButton(c, buttons.undo, paintedText("board.undo"), 3, 15);
        gameButton(c, buttons.clear, paintedText("board.clear"));
        gameButton(c, buttons.end, paintedText("board.end"));
        hangingRopes(c, {249, 276}, 31, 109);
    } else {
        buttonRow(c, {{&buttons.undo, paintedText("board.undo")},
                      {&buttons.clear, paintedText("board.clear")},
                      {&buttons.end, paintedText("board.end")}});
    }
    const ButtonRect& alt = buttons.altTiles;
    fillRect(c, alt.x1 - 1, alt.y1 - 1, alt.x2 - alt.x1 + 3, alt.y2 - alt.y1 + 3, shadow);
    bevelBox(c, alt.x1, alt.y1, alt.x2 - alt.x1 + 1, alt.y2 - alt.y1 + 1, gold, 1);

    movesOverPar(c, L.movesX, L.movesY);
    framedPlate(c, L.levelX, L.levelY, 3);
    framedPlate(c, L.bonusX, L.bonusY, 5);
    const int movesPlateLeft = L.movesX - 16, levelPlateLeft = L.levelX - 22, bonusPlateLeft = L.bonusX - 34;
    // Captions left of their plates, on every board.
    // On the boards whose par sits on the lowest rows both captions rise a
    // little, so that the lower one's shadow keeps two rows to the screen's
    // edge and a row stays free between them.
    captionRight(c, paintedText("board.moves"), movesPlateLeft - 3, std::min<int>(L.movesY, screenHeight - 19));
    captionRight(c, paintedText("board.par"), movesPlateLeft - 3, std::min(L.movesY + 9, screenHeight - 10));
    const int targetLeft = L.boardLeft + 1 + L.targetOffsetX, targetWidth = 6 * L.cellWidth + L.tileWidth;
    switch (type) {
        case 0:
            drawLabelCentred(c, paintedText("board.level"), levelPlateLeft + 12, L.levelY - 13, captionStyle());
            captionRight(c, paintedText("board.bonus"), bonusPlateLeft - 3, L.bonusY);
            captionRight(c, paintedText("board.stones"), alt.x1 - 4, alt.y1 + 5);
            caption(c, paintedText("board.target"), 136, 53);  // on the buttons' letter row
            break;
        case 1:
        case 2:
            captionRight(c, paintedText("board.level"), levelPlateLeft - 3, L.levelY);
            captionRight(c, paintedText("board.bonus"), bonusPlateLeft - 3, L.bonusY);
            captionRight(c, paintedText("board.stones"), alt.x1 - 4, alt.y1 + 5);
            caption(c, paintedText("board.target"), 244, 169);
            arrowUp(c, 277, 167);
            break;
        default:
            captionRight(c, paintedText("board.level"), levelPlateLeft - 3, L.levelY);
            if (type == 3)
                captionRight(c, paintedText("board.bonus"), bonusPlateLeft - 3, L.bonusY);
            else  // the keypad stands left of the plate: the caption goes under it
                drawLabelCentred(c, paintedText("board.bonus"), L.bonusX - 15, L.bonusY + 13, captionStyle());
            captionRight(c, paintedText("board.stones"), alt.x1 - 4, alt.y1 + 5);
            // Centred in the beam (autumn) or the ice plate (ice) over the target.
            drawLabelCentred(c, paintedText("board.target"), targetLeft + targetWidth / 2, 3, captionStyle());
            break;
    }
}

void indicatorObjects(World& w, Spot normalIcon, Spot altIcon) {
    const BoardLayout& L = content::gameTypes[w.type].layout;
    // Icons: a tile of the world's own material and a marble, each in a
    // dark well with a lit lower edge, so the small shapes stand out on the
    // gold button.
    const int colour = w.material == TileMaterial::leaf ? 2 : w.material == TileMaterial::ice ? 5
                     : w.material == TileMaterial::crystal ? 7 : w.material == TileMaterial::shell ? 1 : 4;
    for (int k = 0; k < 2; ++k) {
        const Spot s = k == 0 ? normalIcon : altIcon;
        fillRect(w.sheet, s.x, s.y, 10, 12, plate.at(0.08));
        fillRect(w.sheet, s.x, s.y, 10, 1, shadow);
        fillRect(w.sheet, s.x, s.y, 1, 12, shadow);
        fillRect(w.sheet, s.x + 1, s.y + 11, 9, 1, gold.at(0.9));
        fillRect(w.sheet, s.x + 9, s.y + 1, 1, 11, gold.at(0.9));
        drawTileIcon(w.sheet, s.x, s.y, 10, 12, colour, w.material, k == 1);
    }
    const ButtonRect& alt = content::gameTypes[w.type].buttons.altTiles;
    int ix = alt.x1 + (alt.x2 - alt.x1 + 1 - 10) / 2, iy = alt.y1 + (alt.y2 - alt.y1 + 1 - 12) / 2;
    int on = L.altTilesOnObject, off = L.altTilesOffObject;
    if (static_cast<int>(w.objects.size()) < std::max(on, off)) w.objects.resize(static_cast<std::size_t>(std::max(on, off)));
    SceneObject a = stillObject({.srcPage = 1, .srcX = normalIcon.x, .srcY = normalIcon.y, .width = 10,
                                 .height = 12, .x = ix, .y = iy, .on = true, .transparent = false});
    SceneObject b = stillObject({.srcPage = 1, .srcX = altIcon.x, .srcY = altIcon.y, .width = 10, .height = 12,
                                 .x = ix, .y = iy, .on = false, .transparent = false});
    a.motion.setSuccessor(static_cast<std::int16_t>(off));
    b.motion.setSuccessor(static_cast<std::int16_t>(on));
    w.objects[static_cast<std::size_t>(on - 1)] = a;
    w.objects[static_cast<std::size_t>(off - 1)] = b;
}

void finishBackground(World& w, const ColourMap& cells, Ramp frame) {
    // The game prints level and par in this entry over a black shadow: a
    // light steel on the dark plates, a step below the white of the counters.
    w.palette.set(darkGrey, {196, 204, 218});
    w.background = w.scenery;
    boardFrames(w.background, w.type, cells, frame);
    boardButtons(w.background, w.type);
}

void startSheet(World& w, TileMaterial material) {
    const BoardLayout& L = content::gameTypes[w.type].layout;
    w.material = material;
    tilePalette(w.palette, material);
    w.sheet = Canvas();
    drawWorldTiles(w.sheet, L.tileWidth, L.tileHeight, material);
    drawPointer(w.sheet, 0, 188);
}

Canvas puffSprite(int w, int h, Ramp ramp, std::uint32_t seed) {
    Canvas s(w, h);
    int blobs = 3 + w / 12;
    for (int i = 0; i < blobs; ++i) {
        double cx = w * (0.15 + 0.7 * (i + 0.5) / blobs) + (noise01(i, 1, seed) - 0.5) * 4;
        double rx = w * (0.12 + 0.1 * noise01(i, 2, seed)), ry = h * (0.28 + 0.18 * noise01(i, 3, seed));
        double cy = h - ry - 1 - noise01(i, 4, seed) * (h - 2 * ry - 1) * 0.5;
        fillEllipseWith(s, cx, cy, rx, ry, [&, h](int px, int py) {
            double t = 1.0 - 0.8 * py / static_cast<double>(h) + 0.25 * (fbm(px / 5.0, py / 4.0, 3, seed) - 0.5);
            return ramp.shade(t, px, py);
        });
    }
    return s;
}

Spot putSprite(World& w, SheetPacker& packer, const Canvas& sprite) {
    Spot at = packer.place(sprite.width, sprite.height);
    paste(w.sheet, sprite, at.x, at.y, false);
    return at;
}

void timedPair(World& w, int first, SceneObject a, SceneObject b) {
    a.stateFlags |= state_flag::timed;
    b.stateFlags |= state_flag::timed;
    a.motion.setSuccessor(static_cast<std::int16_t>(first + 1));
    b.motion.setSuccessor(static_cast<std::int16_t>(first));
    if (static_cast<int>(w.objects.size()) < first + 1) w.objects.resize(static_cast<std::size_t>(first + 1));
    w.objects[static_cast<std::size_t>(first - 1)] = a;
    w.objects[static_cast<std::size_t>(first)] = b;
}

void setObject(World& w, int number, const SceneObject& o) {
    if (static_cast<int>(w.objects.size()) < number) w.objects.resize(static_cast<std::size_t>(number));
    w.objects[static_cast<std::size_t>(number - 1)] = o;
}


void addWorld(DataSet& set, World& w) {
    const content::GameType& type = content::gameTypes[w.type];
    set.addPicture(type.background, w.background.toPage(), w.palette);
    set.setScenery(type.background, w.scenery.toPage());
    set.addPicture(type.tiles, w.sheet.toPage(), w.palette, type.background);
    SceneEntry s;
    s.name = type.scene;
    s.objects = w.objects;
    s.background = type.background;
    s.pages = {{1, type.tiles}, {2, type.background}};
    for (int n : type.stretched.objects) s.forcedHeights[n] = type.stretched.height;
    set.addScene(std::move(s));
}

void addWorlds(DataSet& set) {
    // One painter per game type, in the table's order.
    void (*painters[])(World&) = {paintMeadow, paintSea, paintSpace, paintForest, paintPolar};
    static_assert(std::size(painters) == gameTypeCount);
    for (int t = 0; t < gameTypeCount; ++t) {
        World w;
        w.type = t;
        painters[t](w);
        addWorld(set, w);
    }
}

}  // namespace zavik::data
