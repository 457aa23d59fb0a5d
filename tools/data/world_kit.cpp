#include "world_kit.h"

#include <algorithm>

#include "board/board_layout.h"
#include "screens.h"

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
    const BoardLayout& L = boardLayouts[type];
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
void gameButton(Canvas& c, const ButtonRect& r, std::string_view label, int top = -1, int bottom = -1) {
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
    drawLabelCentred(c, label, x1 + (w + 1) / 2, blockTop + (dots ? 2 : 0), s);
}

// A caption on a small dark plate of its own, readable on any ground.
void captionOnPlate(Canvas& c, std::string_view text, int x, int y) {
    TextStyle cap = captionStyle();
    int w = textWidth(text, cap);
    bevelBox(c, x - 3, y - 2, w + 6, 12, plate, 1, true);
    fillRectWith(c, x - 1, y, w + 2, 8, [](int px, int py) { return plate.shade(0.1, px, py); });
    frameRect(c, x - 3, y - 2, w + 6, 12, shadow);
    drawLabel(c, text, x, y, cap);
}

// Moves over par as one plate of two windows: white moves on the dark
// upper window, dark par on the cream lower one. The game prints the par
// nine rows under the moves, so the windows meet without a frame between
// them (a dark line there would touch the tops of the par digits); where
// the par line ends at the screen's last row, the plate runs off the edge.
void movesOverPar(Canvas& c, int xRight, int y) {
    const int x = xRight - 15, w = 18;
    const int bottom = std::min(screenHeight - 1, y + 17);
    fillRectWith(c, x + 1, y - 1, w - 2, 9, [](int px, int py) { return plate.shade(0.12, px, py); });
    fillRect(c, x + 1, y - 1, w - 2, 1, plate.at(0.0));
    fillRect(c, x + 1, y + 8, w - 2, bottom - y - 7, gold.at(1.0));
    fillRect(c, x + 1, y + 8, w - 2, 1, gold.at(0.7));
    fillRect(c, x + w - 2, y + 8, 1, bottom - y - 7, gold.at(0.8));
    fillRect(c, x, y - 2, w, 1, shadow);
    fillRect(c, x, y - 2, 1, bottom - y + 3, shadow);
    fillRect(c, x + w - 1, y - 2, 1, bottom - y + 3, shadow);
    if (bottom == y + 17) fillRect(c, x, bottom, w, 1, shadow);
}

// A calm console under the counters and their captions, so the gold
// letters never sit on busy scenery: dark plate with a lit top edge and a
// shaded right edge, reaching the screen's bottom edge.
void counterConsole(Canvas& c, int x1, int y1, int x2) {
    const int y2 = screenHeight - 1;
    fillRectWith(c, x1, y1, x2 - x1 + 1, y2 - y1 + 1, [&](int px, int py) {
        return plate.shade(0.22 - 0.1 * (py - y1) / double(y2 - y1), px, py);
    });
    fillRect(c, x1, y1, x2 - x1 + 1, 1, shadow);
    fillRect(c, x1, y1 + 1, x2 - x1 + 1, 1, plate.at(0.55));
    if (x1 > 0) {
        fillRect(c, x1, y1, 1, y2 - y1 + 1, shadow);
        fillRect(c, x1 + 1, y1 + 1, 1, y2 - y1, plate.at(0.45));
    }
    if (x2 < screenWidth - 1) {
        fillRect(c, x2, y1, 1, y2 - y1 + 1, shadow);
        fillRect(c, x2 - 1, y1 + 2, 1, y2 - y1 - 1, plate.at(0.08));
    }
}

}  // namespace

void boardButtons(Canvas& c, int type) {
    const BoardLayout& L = boardLayouts[type];
    // Buttons; the alternate-tiles button gets its icon from the scene.
    if (type == 4) {
        // Three buttons stacked: each plate ends where the next one's hit rows begin.
        gameButton(c, undoButtons[type], "R\x9A" "CK");
        gameButton(c, clearButtons[type], "NEU", 177, 187);
        gameButton(c, endButtons[type], "ENDE", 188, 199);
    } else {
        gameButton(c, undoButtons[type], "R\x9A" "CK");
        gameButton(c, clearButtons[type], "NEU");
        gameButton(c, endButtons[type], "ENDE");
    }
    const ButtonRect& alt = altTilesButtons[type];
    bevelBox(c, alt.x1, alt.y1, alt.x2 - alt.x1 + 1, alt.y2 - alt.y1 + 1, gold, 1);

    TextStyle cap = captionStyle();
    // Beside the meadow's target the counters stand in a column of their
    // own, right of the target's frame, with LEVEL over its plate.
    const int meadowColumn = L.boardLeft + 1 + L.targetOffsetX + 7 * L.cellWidth + 3;
    if (type == 0)
        counterConsole(c, meadowColumn, L.levelY - 16, screenWidth - 1);
    else
        counterConsole(c, 0, L.movesY - 6, L.levelX + 5);
    movesOverPar(c, L.movesX, L.movesY);
    numberPlate(c, L.levelX, L.levelY, 3, true);
    numberPlate(c, L.bonusX, L.bonusY, 6, false);
    int movesPlateLeft = L.movesX - 15;
    int levelPlateLeft = L.levelX - 21;
    drawLabelRight(c, "Z\x9AGE", movesPlateLeft - 2, L.movesY, cap);
    drawLabelRight(c, "SOLL", movesPlateLeft - 2, L.movesY + 9, cap);
    if (type == 0)
        drawLabelCentred(c, "LEVEL", levelPlateLeft + 12, L.levelY - 12, cap);
    else
        drawLabelRight(c, "LEVEL", levelPlateLeft - 2, L.levelY, cap);
    switch (type) {
        case 0:
            drawLabelCentred(c, "BONUS", L.bonusX - 18, L.bonusY - 12, cap);
            drawLabelRight(c, "STEINE", alt.x1 - 3, alt.y1 + 4, cap);
            // Over the target's left corner, clear of the buttons and the frame.
            drawLabel(c, "ZIEL", L.boardLeft + 1 + L.targetOffsetX, 57, cap);
            break;
        case 1:
        case 2:
            drawLabelRight(c, "BONUS", L.bonusX - 39, L.bonusY, cap);
            drawLabelRight(c, "STEINE", alt.x1 - 3, alt.y1 + 5, cap);
            // Beside the target, on a plate of its own.
            captionOnPlate(c, "ZIEL", 293, 70);
            break;
        default:
            captionOnPlate(c, "BONUS", L.bonusX + 6, L.bonusY);
            drawLabelCentred(c, "ZIEL", L.boardLeft + 1 + L.targetOffsetX + 52, 38, cap);
            if (type == 3) drawLabel(c, "STEINE", alt.x2 + 3, alt.y1 + 5, cap);
            break;
    }
}

void indicatorObjects(World& w, Spot normalIcon, Spot altIcon) {
    const BoardLayout& L = boardLayouts[w.type];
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
    const ButtonRect& alt = altTilesButtons[w.type];
    int ix = alt.x1 + (alt.x2 - alt.x1 + 1 - 10) / 2, iy = alt.y1 + (alt.y2 - alt.y1 + 1 - 12) / 2;
    int on = L.altTilesOnObject, off = L.altTilesOffObject;
    if (static_cast<int>(w.objects.size()) < std::max(on, off)) w.objects.resize(static_cast<std::size_t>(std::max(on, off)));
    SceneObject a = stillObject(1, normalIcon.x, normalIcon.y, 10, 12, ix, iy, true, false);
    SceneObject b = stillObject(1, altIcon.x, altIcon.y, 10, 12, ix, iy, false, false);
    a.motion.words[2] = static_cast<std::int16_t>(off);
    b.motion.words[2] = static_cast<std::int16_t>(on);
    w.objects[static_cast<std::size_t>(on - 1)] = a;
    w.objects[static_cast<std::size_t>(off - 1)] = b;
}

void finishBackground(World& w, const ColourMap& cells, Ramp frame) {
    w.background = w.scenery;
    boardFrames(w.background, w.type, cells, frame);
    boardButtons(w.background, w.type);
}

void startSheet(World& w, TileMaterial material) {
    const BoardLayout& L = boardLayouts[w.type];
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
    a.motion.words[2] = static_cast<std::int16_t>(first + 1);
    b.motion.words[2] = static_cast<std::int16_t>(first);
    if (static_cast<int>(w.objects.size()) < first + 1) w.objects.resize(static_cast<std::size_t>(first + 1));
    w.objects[static_cast<std::size_t>(first - 1)] = a;
    w.objects[static_cast<std::size_t>(first)] = b;
}

void setObject(World& w, int number, const SceneObject& o) {
    if (static_cast<int>(w.objects.size()) < number) w.objects.resize(static_cast<std::size_t>(number));
    w.objects[static_cast<std::size_t>(number - 1)] = o;
}


void addWorld(DataSet& set, World& w) {
    static const char* const backgrounds[] = {"ZAV1A.QPC", "ZAV2A.QPC", "ZAV3A.QPC", "ZAV4A.QPC", "ZAV5A.QPC"};
    static const char* const tiles[] = {"ZAV1B.QPC", "ZAV2C.QPC", "ZAV3B.QPC", "ZAV4B.QPC", "ZAV5B.QPC"};
    static const char* const scenes[] = {"ZAV1.ROM", "ZAV2.ROM", "ZAV3.ROM", "ZAV4.ROM", "ZAV5.ROM"};
    int t = w.type;
    set.addPicture(backgrounds[t], w.background.toPage(), w.palette);
    set.setScenery(backgrounds[t], w.scenery.toPage());
    set.addPicture(tiles[t], w.sheet.toPage(), w.palette, backgrounds[t]);
    SceneEntry s;
    s.name = scenes[t];
    s.objects = w.objects;
    s.background = backgrounds[t];
    s.pages = {{1, tiles[t]}, {2, backgrounds[t]}};
    if (t == 4)
        for (int n : {3, 4, 5}) s.forcedHeights[n] = 200;
    set.addScene(std::move(s));
}

void addWorlds(DataSet& set) {
    void (*painters[])(World&) = {paintMeadow, paintSea, paintSpace, paintForest, paintPolar};
    for (int t = 0; t < 5; ++t) {
        World w;
        w.type = t;
        painters[t](w);
        addWorld(set, w);
    }
}

}  // namespace zavik::data
