// The number fields of a board: the game prints its numbers on plates the
// picture provides; painted letters must keep off them and every plate needs
// a frame on each side, inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "gfx/palette_plan.h"
#include "label_check.h"

namespace zavik::kit {
namespace {

void setGrey(Palette& p, int index, int v) {
    const auto k = static_cast<std::size_t>(index) * 3;
    p[k] = p[k + 1] = p[k + 2] = static_cast<std::uint8_t>(v);
}

void box(Page& page, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = std::max(y0, 0); y <= std::min(y1, screenHeight - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, screenWidth - 1); ++x)
            page[static_cast<std::size_t>(y) * screenWidth + x] = colour;
}

// Mid-grey ground (2); each field on a dark plate (3) two pixels wider than
// its digits, framed in black (1) one pixel further out, on the lowest rows
// right under the digits. The par plate meets the moves plate above it, as
// on our boards; 4 is light ink, 5 a cream plate. The game's digits are light.
struct Board {
    Page page{};
    Palette palette{};
    int type;

    explicit Board(int gameType) : type(gameType) {
        setGrey(palette, 1, 2);
        setGrey(palette, 2, 36);
        setGrey(palette, 3, 14);
        setGrey(palette, 4, 58);
        setGrey(palette, 5, 50);
        setGrey(palette, palette_plan::white, 63);
        setGrey(palette, palette_plan::darkGrey, 52);
        box(page, 0, 0, screenWidth - 1, screenHeight - 1, 2);
        for (const NumberField& f : numberFields(type)) {
            const bool par = f.name == "par";
            box(page, f.x0 - 3, f.y0 - 3, f.x1 + 3, std::min(f.y1 + 3, screenHeight - 1), 1);
            box(page, f.x0 - 2, f.y0 - (par ? 1 : 2), f.x1 + 2, std::min(f.y1 + 2, screenHeight - 2), 3);
        }
    }
    NumberField named(const std::string& name) const {
        for (const NumberField& f : numberFields(type))
            if (f.name == name) return f;
        return {};
    }
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += t + "\n";
    return s;
}

TEST(LabelCheck, FieldsSitWhereTheGamePrintsItsNumbers) {
    // Moves and par right-aligned at the layout's place, par nine rows lower;
    // each digit is 6 pixels wide, the ink 7 rows tall.
    const BoardLayout& sea = content::gameTypes[1].layout;
    Board b(1);
    const NumberField moves = b.named("moves"), par = b.named("par"), bonus = b.named("bonus");
    EXPECT_EQ(moves.x0, sea.movesX - 12);
    EXPECT_EQ(moves.y0, sea.movesY);
    EXPECT_EQ(par.y0, sea.movesY + 9);
    EXPECT_EQ(bonus.x1 - bonus.x0 + 2, 30);  // five digits
    for (int type = 0; type < gameTypeCount; ++type)
        EXPECT_TRUE(numberFieldProblems(Board(type).page, Board(type).palette, type).empty()) << "type " << type;
}

TEST(LabelCheck, FindsLettersOnPlatesAndMissingFrames) {
    struct Case {
        const char* what;
        int type;
        std::function<void(Board&)> spoil;
        std::string expected;
    };
    const std::vector<Case> cases{
        // The last letter of a label left of the plate, its strokes over the frame.
        {"letter over the frame", 1,
         [](Board& b) {
             NumberField f = b.named("bonus");
             for (int y = f.y0; y <= f.y1; y += 2) box(b.page, f.x0 - 8, y, f.x0 - 3, y, 4);
         },
         "bonus field (x 198..226, y 181..187) has no frame on its left side"},
        // A caption's last letter reaching under the number the game prints.
        {"S of BONUS under its number", 1,
         [](Board& b) {
             NumberField f = b.named("bonus");
             box(b.page, f.x0, f.y0, f.x0 + 2, f.y0, 4);
             box(b.page, f.x0, f.y0 + 3, f.x0 + 2, f.y0 + 3, 4);
             box(b.page, f.x0, f.y0 + 6, f.x0 + 2, f.y0 + 6, 4);
         },
         "pixels of painting (letters or marks) lie in the bonus field"},
        {"letters inside the field", 1,
         [](Board& b) {
             NumberField f = b.named("level");
             box(b.page, f.x0, f.y0 + 2, f.x0 + 3, f.y0 + 4, 4);
         },
         "12 pixels of painting (letters or marks) lie in the level field"},
        // The par plate of the lower boards running off the screen's last row.
        {"plate off the bottom edge", 4,
         [](Board& b) {
             NumberField f = b.named("par");
             box(b.page, f.x0 - 2, f.y0, f.x1 + 2, screenHeight - 1, 3);
         },
         "par field (x 35..45, y 192..198) has no frame on its bottom side: its plate runs to the screen's edge"},
        // The game shadows its digits in black: on a cream plate they smear.
        {"level digits on a cream plate", 1,
         [](Board& b) {
             NumberField f = b.named("level");
             box(b.page, f.x0 - 2, f.y0 - 2, f.x1 + 2, f.y1 + 2, 5);
         },
         "level field (x 88..104, y 179..185): its digits (colour 8"},
        // A frame as dark as the plate does not count.
        {"frame lost in the plate", 1,
         [](Board& b) {
             NumberField f = b.named("moves");
             box(b.page, f.x1 + 3, f.y0 - 3, f.x1 + 3, f.y1 + 2, 3);
             box(b.page, f.x1 + 4, f.y0 - 3, f.x1 + 9, f.y1 + 2, 3);
         },
         "moves field (x 35..45, y 179..185) has no frame on its right side"},
    };
    for (const Case& c : cases) {
        Board b(c.type);
        c.spoil(b);
        const auto problems = numberFieldProblems(b.page, b.palette, c.type);
        ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << joined(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ":\n" << problems[0];
    }
}

// A letter stroke as our painters draw it: light ink, the shadow entry one
// pixel right and below.
void letter(Board& b, int x, int y) {
    box(b.page, x + 1, y + 1, x + 3, y + 5, palette_plan::shadow);
    box(b.page, x, y, x + 2, y + 4, 4);
}

TEST(LabelCheck, FindsLettersWhereTheGameDrawsOverThemOrAtTheEdge) {
    struct Case {
        const char* what;
        int type;
        std::function<void(Board&, const BoardLayout&)> spoil;
        std::string expected;  // empty: no problem
    };
    const std::vector<Case> cases{
        {"a caption beside the board", 1, [](Board& b, const BoardLayout&) { letter(b, 250, 164); }, ""},
        {"a caption in a board cell", 0,
         [](Board& b, const BoardLayout& L) { letter(b, L.boardLeft + 3, L.boardTop + 3); },
         "in the board's cell 1,1"},
        {"ZIEL sunk into the target's last row", 4,
         [](Board& b, const BoardLayout& L) {
             letter(b, L.boardLeft + 1 + L.targetOffsetX + 3 * L.cellWidth, L.boardTop + 1 + 6 * L.cellHeight + 2);
         },
         "in the target's cell 4,7"},
        {"STEINE running onto its button", 4,
         [](Board& b, const BoardLayout&) {
             const ButtonRect& alt = content::gameTypes[4].buttons.altTiles;
             letter(b, alt.x1 - 1, alt.y1 + 4);
         },
         "in the alternate-tiles button"},
        {"a label on the last column", 2, [](Board& b, const BoardLayout&) { letter(b, 316, 160); },
         "touch the screen's edge"},
        // Its shadow on the last row but one: it reads as sitting on the edge.
        {"SOLL one row above the bottom edge", 3, [](Board& b, const BoardLayout&) { letter(b, 10, 193); },
         "touch the screen's edge"},
        {"a caption two rows clear of the bottom edge", 3, [](Board& b, const BoardLayout&) { letter(b, 10, 192); },
         ""},
        {"BONUS after its value", 4,
         [](Board& b, const BoardLayout&) {
             const NumberField f = b.named("bonus");
             letter(b, f.x1 + 7, f.y0);
         },
         "follow the bonus field on its right"},
        {"BONUS before its value", 4,
         [](Board& b, const BoardLayout&) {
             const NumberField f = b.named("bonus");
             letter(b, f.x0 - 12, f.y0);
         },
         ""},
        // The lit scenery over a console's dark top edge, running to the screen's edge.
        {"a light ground over a frame line", 1,
         [](Board& b, const BoardLayout&) {
             box(b.page, 0, 156, 60, 156, 4);
             box(b.page, 0, 157, 61, 157, palette_plan::shadow);
         },
         ""},
        {"the shadow does not count as ink", 1,
         [](Board& b, const BoardLayout& L) {
             box(b.page, L.boardLeft + 3, L.boardTop + 3, L.boardLeft + 6, L.boardTop + 6, palette_plan::shadow);
         },
         ""},
    };
    for (const Case& c : cases) {
        Board b(c.type);
        c.spoil(b, content::gameTypes[c.type].layout);
        const auto problems = coveredLetterProblems(b.page, b.palette, c.type);
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << c.what << ":\n" << joined(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << joined(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ":\n" << problems[0];
    }
}

}  // namespace
}  // namespace zavik::kit
