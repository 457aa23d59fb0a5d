// The highscore screen: nine places over "ZAV95.QPC" and a reset field.
#include "game/game.h"
#include "game/title_layout.h"
#include "gfx/palette_effects.h"
#include "gfx/picture.h"
#include "scores/highscores.h"

namespace zavik {

namespace {

// Row r (1..9) shows slot 10 - r; first place stands apart from the rest.
int rowY(int row) { return row == 1 ? 50 : 50 + 12 * row; }
int rowColour(int row) { return row == 1 ? 255 : 16 - row; }

void drawHighscoreRows(Game& g) {
    for (int row = 1; row <= 9; ++row) {
        const int slot = highscoreSlots - row;
        const int y = rowY(row);
        const std::string name = g.highscores.name(slot);
        // Shadow one pixel to the right, then the row itself.
        for (const auto& [dx, colour] : {std::pair{1, 0}, std::pair{0, rowColour(row)}}) {
            drawText(g.video, g.font, 5, name, 80 + dx, y, colour, -1);
            drawNumber(g.video, g.font, 5, g.highscores.score(slot), 200 + dx, y, colour, -1);
            drawNumber(g.video, g.font, 5, g.highscores.level(slot), 230 + dx, y, colour, -1);
            drawNumber(g.video, g.font, 5, g.highscores.startLevel(slot), 260 + dx, y, colour, -1);
        }
    }
}

bool inResetField(const MouseState& m) { return title_layout::highscoreReset.contains(m.x, m.y); }

}  // namespace

void showHighscores(Game& g) {
    hideCursor(g.input);
    fillPage(g.video, 0, 2);
    revealRowsFromEdges(g.video, 2);
    loadPicture(g.video, g.data, 5, 2, "ZAV95.QPC", 1);
    applyPalette(g.video);
    for (;;) {
        copyPage(g.video, 2, 5);
        drawHighscoreRows(g);
        hideCursor(g.input);
        showPage(g.video, 5);
        showCursor(g.input);
        waitClick(g.input);
        if (g.input.mouse.buttons == 2) break;  // the right button alone leaves
        if (!inResetField(g.input.mouse)) break;
        highscoreFile(g, 0);
    }
    hideCursor(g.input);
}

}  // namespace zavik
