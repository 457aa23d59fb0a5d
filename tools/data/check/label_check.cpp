/*
 * Checks that the game's own numbers and the painted letters on a board picture stay readable,
 * working on lightness (0 to 1) computed from the 6-bit palette. numberFields gives the rectangles
 * where the game prints each number for one game type, and both checks start from that list.
 * numberFieldProblems takes each field's median lightness as its plate, then tests the digit
 * contrast, stray marks inside the field, whether the field stays on screen, and whether there is
 * a frame on each side. coveredLetterProblems finds painted letters by their shadow pixel and
 * reports letters in board cells, target cells or the alternate-tiles button, letters near the
 * screen's edge, and captions placed right of a number.
 */
#include "label_check.h"

#include <algorithm>
#include <cmath>

#include "board/board_layout.h"
#include "gfx/palette_plan.h"

namespace zavik::kit {

namespace {

// Weighted sum of the entry's three 6-bit channels, scaled to 0..1: an entry of (63,63,63) gives
// 1.0 and (63,0,0) gives 0.299. The entry must be 0..255, because the palette is indexed at
// entry*3.
double lightnessAt(int entry, const Palette& pal) {
    const auto k = static_cast<std::size_t>(entry) * 3;
    return (0.299 * pal[k] + 0.587 * pal[k + 1] + 0.114 * pal[k + 2]) / 63.0;
}

// The page is row-major with screenWidth pixels to a row. x and y must already lie on screen.
double lightnessAt(const Page& page, const Palette& pal, int x, int y) {
    return lightnessAt(page[static_cast<std::size_t>(y) * screenWidth + x], pal);
}

// Digits are 5 x 7 pixels, 6 apart. Their shadow, one pixel right and
// down, may fall on the frame (on the lowest rows there is no room for more).
NumberField field(std::string name, int xRight, int y, int digits, int ink) {
    // The field starts 6*digits left of xRight and ends two pixels before it, over seven rows. For
    // example, two digits with xRight 100 give x 88..98 (digits at 88..92 and 94..98) and y..y+6.
    return {std::move(name), xRight - 6 * digits, y, xRight - 2, y + 6, ink};
}

struct Side {
    const char* name;
    int dx, dy;
};

}  // namespace

// gameType indexes content::gameTypes directly, with no range check. The order of the returned
// fields sets the order of the reported problems.
std::vector<NumberField> numberFields(int gameType) {
    const BoardLayout& L = content::gameTypes[gameType].layout;
    // Two-digit moves and par (par nine rows under the moves), three-digit
    // levels, five-digit bonus.
    using palette_plan::darkGrey, palette_plan::white;
    return {field("moves", L.movesX, L.movesY, 2, white), field("par", L.movesX, L.movesY + 9, 2, darkGrey),
            field("level", L.levelX, L.levelY, 3, darkGrey), field("bonus", L.bonusX, L.bonusY, 5, white)};
}

std::vector<std::string> numberFieldProblems(const Page& board, const Palette& pal, int gameType) {
    std::vector<std::string> problems;
    for (const NumberField& f : numberFields(gameType)) {
        const std::string where = "the " + f.name + " field (x " + std::to_string(f.x0) + ".." + std::to_string(f.x1) +
                                  ", y " + std::to_string(f.y0) + ".." + std::to_string(f.y1) + ")";
        // The pixels are sampled only within the screen. The off-screen case is reported further
        // down, by comparing these clamped bounds with the field.
        const int x0 = std::max(f.x0, 0), x1 = std::min(f.x1, screenWidth - 1);
        const int y0 = std::max(f.y0, 0), y1 = std::min(f.y1, screenHeight - 1);
        std::vector<double> values;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) values.push_back(lightnessAt(board, pal, x, y));
        if (values.empty()) continue;
        std::vector<double> sorted = values;
        // The plate is the median lightness: a partial sort is enough to place the middle element.
        // Marks covering fewer than half the pixels therefore cannot shift it.
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        const double plate = sorted[sorted.size() / 2];
        const double ink = lightnessAt(f.ink, pal);
        // Digits must be at least digitLift lighter than the plate. A plate of 0.3 needs ink of
        // 0.65 or more, and the check compares signed values, so ink darker than the plate always
        // fails.
        if (ink - plate < digitLift)
            problems.push_back(where + ": its digits (colour " + std::to_string(f.ink) + ", lightness " +
                               std::to_string(static_cast<int>(ink * 100)) + "%) are not clearly lighter than their plate (" +
                               std::to_string(static_cast<int>(plate * 100)) +
                               "%); the game's dark shadow behind them would smear them");
        int marks = 0;
        // Each pixel at least fieldMarkStep from the median counts as one mark, so one painted
        // letter adds several pixels to the count.
        for (double v : values) marks += std::fabs(v - plate) >= fieldMarkStep;
        if (marks > 0)
            problems.push_back(std::to_string(marks) + " pixels of painting (letters or marks) lie in " + where +
                               ", where the game prints its number: keep that place a plain plate");
        // The frame search below reads pixels outside the field without clamping, so a field that
        // leaves the screen is reported once and the frame check is skipped.
        if (y1 < f.y1 || x0 > f.x0 || x1 < f.x1 || y0 > f.y0) {
            problems.push_back(where + " runs off the screen: the game's digits would be cut");
            continue;
        }
        // Each side: the first line outside the field that differs from the
        // plate, evenly, along the field's whole length is its frame.
        const Side sides[] = {{"top", 0, -1}, {"bottom", 0, 1}, {"left", -1, 0}, {"right", 1, 0}};
        // Top and bottom lines span the field's columns x0..x1, and left and right lines span its
        // rows y0..y1, so the corner pixels are never tested.
        for (const Side& s : sides) {
            bool framed = false, offScreen = false;
            // The search moves outward one line at a time, up to plateFrameReach lines, and stops
            // at the first line that counts as a frame.
            for (int d = 1; d <= plateFrameReach && !framed; ++d) {
                int lx0, lx1, ly0, ly1;
                if (s.dy != 0) {
                    lx0 = f.x0, lx1 = f.x1;
                    ly0 = ly1 = s.dy < 0 ? f.y0 - d : f.y1 + d;
                } else {
                    ly0 = f.y0, ly1 = f.y1;
                    lx0 = lx1 = s.dx < 0 ? f.x0 - d : f.x1 + d;
                }
                // A line off the screen ends the search for this side. The message then asks for
                // the frame to be drawn inside the screen instead of nearer the digits.
                if (lx0 < 0 || ly0 < 0 || lx1 >= screenWidth || ly1 >= screenHeight) {
                    offScreen = true;
                    break;
                }
                int differing = 0, total = 0;
                double lo = 1.0, hi = 0.0;
                for (int y = ly0; y <= ly1; ++y)
                    for (int x = lx0; x <= lx1; ++x, ++total) {
                        const double v = lightnessAt(board, pal, x, y);
                        differing += std::fabs(v - plate) >= plateFrameStep;
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                // A frame is a steady line: letters crossing it break it up.
                framed = differing == total && hi - lo < fieldMarkStep;
            }
            // A side with no frame line within reach gives one problem for each field and side.
            if (framed) continue;
            problems.push_back(where + " has no frame on its " + s.name + " side" +
                               (offScreen ? ": its plate runs to the screen's edge, frame it inside the screen"
                                          : ": draw a frame line within " + std::to_string(plateFrameReach) +
                                                " pixels of the digits"));
        }
    }
    return problems;
}

std::vector<std::string> coveredLetterProblems(const Page& board, const Palette& pal, int gameType) {
    const content::GameType& type = content::gameTypes[gameType];
    const BoardLayout& L = type.layout;
    // Reads the raw palette index, not lightness, because letters are found through the exact
    // shadow entry.
    auto at = [&](int x, int y) { return board[static_cast<std::size_t>(y) * screenWidth + x]; };
    // A long straight run of the shadow entry is a frame line, not the
    // shadow of a letter (glyphs are five pixels wide, seven tall).
    auto inFrameLine = [&](int x, int y) {
        // Counts the pixel itself plus the unbroken shadow pixels on both sides along one
        // direction. For example, a horizontal line of 12 shadow pixels gives 12 for any of its
        // pixels.
        auto run = [&](int dx, int dy) {
            int n = 1;
            for (int s : {-1, 1})
                for (int px = x + s * dx, py = y + s * dy;
                     px >= 0 && py >= 0 && px < screenWidth && py < screenHeight && at(px, py) == palette_plan::shadow;
                     px += s * dx, py += s * dy)
                    ++n;
            return n;
        };
        // A run longer than 8 is longer than any glyph shadow (glyphs are at most 7 tall), so it
        // is a frame line and not a letter.
        return run(1, 0) > 8 || run(0, 1) > 8;
    };
    // A letter pixel is light ink (lightness at least letterInkLightness), is not itself the
    // shadow entry, and has the shadow entry diagonally below-right, unless that shadow belongs to
    // a frame line. Pixels in the last column or row never count.
    auto isLetter = [&](int x, int y) {
        return x + 1 < screenWidth && y + 1 < screenHeight && at(x + 1, y + 1) == palette_plan::shadow &&
               at(x, y) != palette_plan::shadow && lightnessAt(board, pal, x, y) >= letterInkLightness &&
               !inFrameLine(x + 1, y + 1);
    };
    struct Area {
        std::string name;
        int x0, y0, x1, y1;
    };
    std::vector<Area> covered;
    // Pass 0 covers the board's 7 x 7 cells and pass 1 the target's, which is shifted right by
    // targetOffsetX. Each cell starts one pixel inside boardLeft/boardTop, steps by the cell size
    // and spans the tile size.
    for (int pass = 0; pass < 2; ++pass)
        for (int col = 0; col < 7; ++col)
            for (int row = 0; row < 7; ++row) {
                const int x = L.boardLeft + 1 + (pass ? L.targetOffsetX : 0) + col * L.cellWidth;
                const int y = L.boardTop + 1 + row * L.cellHeight;
                covered.push_back({std::string(pass ? "the target's" : "the board's") + " cell " +
                                       std::to_string(col + 1) + "," + std::to_string(row + 1),
                                   x, y, x + L.tileWidth - 1, y + L.tileHeight - 1});
            }
    const ButtonRect& alt = type.buttons.altTiles;
    // The button rectangle is taken as inclusive (x1..x2, y1..y2), like the cells.
    covered.push_back({"the alternate-tiles button", alt.x1, alt.y1, alt.x2, alt.y2});

    std::vector<std::string> problems;
    for (const Area& a : covered) {
        int letters = 0;
        for (int y = std::max(a.y0, 0); y <= std::min(a.y1, screenHeight - 1); ++y)
            for (int x = std::max(a.x0, 0); x <= std::min(a.x1, screenWidth - 1); ++x) letters += isLetter(x, y);
        if (letters > 0)
            problems.push_back(std::to_string(letters) + " pixels of painted letters lie in " + a.name +
                               ", where the game draws over them");
    }
    // Letters need two free pixels to the edge, their shadow included: with
    // one, a caption on the last rows reads as sitting on the edge.
    const int m = letterEdgeMargin;
    // With m = 2 and a width of 320, a letter pixel at x 317 or beyond fails: its shadow at 318
    // leaves only 319 free. At x 316 the shadow at 317 leaves 318 and 319 free.
    int atEdge = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (isLetter(x, y) && (x < m || y < m || x + 1 + m >= screenWidth || y + 1 + m >= screenHeight)) ++atEdge;
    if (atEdge > 0)
        problems.push_back(std::to_string(atEdge) + " pixels of painted letters touch the screen's edge or come within " +
                           std::to_string(m - 1) + " pixel of it: keep " + std::to_string(m) +
                           " free pixels to the edge, their shadow included");
    // A caption names its number before it: left of the plate (or above or
    // below it), never after the digits on the same rows. Letters right of
    // a field that lead on to the next field on those rows are that
    // field's caption.
    const std::vector<NumberField> fields = numberFields(gameType);
    for (const NumberField& f : fields) {
        // Rows are clamped at the bottom only, because field y0 values come from the layout.
        const int y1 = std::min(f.y1, screenHeight - 1);
        auto letterColumn = [&](int x) {
            for (int y = f.y0; y <= y1; ++y)
                if (isLetter(x, y)) return true;
            return false;
        };
        // The scan starts at x1+2, past the digits' shadow column at x1+1. It covers at least
        // captionReach columns and goes on while letters keep appearing within 3 columns of the
        // last one, so a word is followed to its end. For example, with x1 98 and a letter column
        // at 111, the scan runs to 114.
        int after = 0, end = f.x1 + 1;
        for (int x = f.x1 + 2; x < screenWidth - 1 && x <= std::max(f.x1 + captionReach, end + 3); ++x)
            if (letterColumn(x)) {
                end = x;
                for (int y = f.y0; y <= y1; ++y) after += isLetter(x, y);
            }
        // Letters count as the next field's caption when a field on overlapping rows begins after
        // the last letter column and within captionReach of it.
        const bool leadsOn = std::any_of(fields.begin(), fields.end(), [&](const NumberField& g) {
            return g.y0 <= y1 && g.y1 >= f.y0 && g.x0 > end && g.x0 <= end + captionReach;
        });
        // The count covers every letter pixel in the scanned columns on the field's rows. It is
        // reported once for each field.
        if (after > 0 && !leadsOn)
            problems.push_back(std::to_string(after) + " pixels of painted letters follow the " + f.name +
                               " field on its right: put its caption before the number (left of its plate) or above or below it");
    }
    return problems;
}

}  // namespace zavik::kit
