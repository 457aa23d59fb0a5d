// The highscore screen: nine places over its picture and a reset field.
#include "content/content.h"
#include "gfx/palette_effects.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "scores/highscores.h"

namespace zavik {

namespace {

// Row r (1..9) shows slot 10 - r; first place stands apart from the rest.
int rowY(int row) { return row == 1 ? 50 : 50 + 12 * row; }
int rowColour(int row) {
    return row == 1 ? palette_plan::white : palette_plan::tableRowLast + 2 - row;
}

void drawHighscoreRows(Video& v, const Font& font, const HighscoreTable& table) {
    for (int row = 1; row <= 9; ++row) {
        const int slot = highscoreSlots - row;
        const int y = rowY(row);
        const std::string name = table.name(slot);
        // Shadow one pixel to the right, then the row itself.
        for (const auto& [dx, colour] :
             {std::pair{1, int{palette_plan::black}}, std::pair{0, rowColour(row)}}) {
            drawText(v, font, workPage, name, 80 + dx, y, colour);
            drawNumber(v, font, workPage, table.score(slot), 200 + dx, y, colour);
            drawNumber(v, font, workPage, table.level(slot), 230 + dx, y, colour);
            drawNumber(v, font, workPage, table.startLevel(slot), 260 + dx, y, colour);
        }
    }
}

bool inResetField(const MouseState& m) { return title_layout::highscoreReset.contains(m.x, m.y); }

}  // namespace

void showHighscores(const ErrorScreen& screen, const DataDir& data, HighscoreTable& table, Storage& storage) {
    Video& v = screen.video;
    Input& in = screen.input;
    hideCursor(in);
    fillPage(v, palette_plan::black, backgroundPage);
    revealRowsFromEdges(v, backgroundPage);
    loadPicture(v, data, workPage, backgroundPage, content::highscoreScreen, takePalette);
    applyPalette(v);
    for (;;) {
        copyPage(v, backgroundPage, workPage);
        drawHighscoreRows(v, screen.font, table);
        hideCursor(in);
        showPage(v, workPage);
        showCursor(in);
        waitClick(in);
        if (in.mouse.buttons == 2) break;  // the right button alone leaves
        if (!inResetField(in.mouse)) break;
        resetHighscores(table, storage, screen);
    }
    hideCursor(in);
}

}  // namespace zavik
