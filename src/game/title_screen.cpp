// The title screen: game types, level picker, start, highscores,
// scene viewer, quit, three hidden hotspots and the right-button bonus round.
#include <iterator>

#include "content/content.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/palette_effects.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "gfx/transitions.h"

namespace zavik {

namespace {

using namespace title_layout;

// The hit test uses the mouse position as last read by waitClick.
bool inside(const MouseState& m, const ButtonRect& r) { return r.contains(m.x, m.y); }

// What each hidden spot of the title scenery is worth.
constexpr std::int16_t secretPoints[3] = {5000, 5000, 1};

// The selected game type's mark and the level number over the title picture.
void drawTitleMarks(Game& g) {
    Video& v = g.video;
    copyPage(v, backgroundPage, workPage);
    // The same text is drawn twice, one pixel apart, giving a black shadow under a white mark. The
    // mark moves 16 pixels per game type, so type 0 starts at x 16 and type 2 at x 48.
    drawText(v, g.font, workPage, "X", 16 * g.state.gameType + 17, 137, palette_plan::black);
    drawText(v, g.font, workPage, "X", 16 * g.state.gameType + 16, 136, palette_plan::white);
    drawNumber(v, g.font, workPage, g.state.level, 41, 186, palette_plan::black);
    drawNumber(v, g.font, workPage, g.state.level, 40, 185, palette_plan::white);
}

void buildTitle(Game& g) {
    Video& v = g.video;
    GameState& s = g.state;
    // titleVisits stops counting once the extras have been shown.
    if (!s.titleExtrasShown) ++s.titleVisits;
    fadeToBlack(v, 8);
    fillPage(v, palette_plan::black, screenPage);
    loadPicture(v, g.data, workPage, backgroundPage, content::title.picture, takePalette);
    // The scores are drawn into backgroundPage itself, so every copy made by drawTitleMarks
    // carries them without redrawing.
    drawNumber(v, g.font, backgroundPage, s.score, 300, 120, palette_plan::shadow);
    drawNumber(v, g.font, backgroundPage, s.bestScore, 300, 130, palette_plan::shadow);
    drawNumber(v, g.font, backgroundPage, s.score, 299, 119, palette_plan::white);
    drawNumber(v, g.font, backgroundPage, s.bestScore, 299, 129, palette_plan::white);
    applyPalette(v);
}

// Shows the title with its marks; at the fifth build of a run the two extra
// pictures come first.
void redrawTitle(Game& g) {
    Video& v = g.video;
    GameState& s = g.state;
    drawTitleMarks(g);
    hideCursor(g.input);
    showPage(v, workPage);
    // For example, the fifth build makes titleVisits 5, which exceeds 4. The flag is set before
    // the pictures are shown, so they appear only once while it stays set.
    if (s.titleVisits > 4 && !s.titleExtrasShown) {
        delayMs(v, 400);
        s.titleExtrasShown = true;
        loadPicture(v, g.data, workPage, sparePage, content::title.extras, takePalette);
        copyPage(v, sparePage, workPage);
        closeInPage(v, 5);
        waitClick(g.input);
        loadPicture(v, g.data, workPage, sparePage, content::title.extrasParts, keepPalette);
        copyPage(v, sparePage, workPage);
        closeInPage(v, 5);
        waitClick(g.input);
        drawTitleMarks(g);
        closeInPage(v, 5);
    }
    showCursor(g.input);
}

enum class TitleAction { none, redraw, rebuild, quit };

TitleAction handleTitleClick(Game& g) {
    const MouseState& m = g.input.mouse;
    GameState& s = g.state;
    // Only a buttons value of exactly 2 starts the bonus round. It is checked first, so it works
    // anywhere on the screen.
    if (m.buttons == 2) {
        runBonusRound(g, 1);
        return TitleAction::rebuild;
    }
    for (int i = 0; i < 3; ++i) {
        // Secret spots are tested before the visible fields, so a spot that overlaps a field wins.
        // Each spot pays out only once.
        if (!s.secretFound[i] && inside(m, secretSpots[i])) {
            showSecretPicture(g, i + 1, secretPoints[i]);
            s.secretFound[i] = true;
            return TitleAction::rebuild;
        }
    }
    for (std::size_t type = 0; type < g.gameTypes.size(); ++type) {
        if (inside(m, g.gameTypes[type].titleField)) {
            // A game type change only needs a redraw, because the marks are drawn on a fresh copy
            // of backgroundPage.
            s.gameType = static_cast<std::uint8_t>(type);
            return TitleAction::redraw;
        }
    }
    if (inside(m, levelPickerButton)) {
        runLevelPicker(g);
        return TitleAction::rebuild;
    }
    if (inside(m, startButton)) {
        runGame(g);
        return TitleAction::rebuild;
    }
    if (inside(m, highscoresButton)) {
        showHighscores(g.errorScreen(), g.data, g.highscores, g.scores);
        return TitleAction::rebuild;
    }
    if (inside(m, sceneButton)) {
        runSceneViewer(g.errorScreen(), g.data, g.scene, content::title.sceneViewerScene);
        return TitleAction::rebuild;
    }
    if (inside(m, quitButton)) return TitleAction::quit;
    return TitleAction::none;
}

}  // namespace

void runTitleScreen(Game& g) {
    // Starting with rebuild makes the first pass build and draw the title. After a click that hits
    // nothing (none), the loop only waits again.
    TitleAction action = TitleAction::rebuild;
    for (;;) {
        if (action == TitleAction::rebuild) buildTitle(g);
        if (action != TitleAction::none) redrawTitle(g);
        waitClick(g.input);
        action = handleTitleClick(g);
        if (action == TitleAction::quit) return;
    }
}

void runLevelPicker(Game& g) {
    Video& v = g.video;
    GameState& s = g.state;
    loadRawPicture(v, g.data, backgroundPage, content::title.levelPicker);
    // The extra line is drawn onto the freshly loaded picture, so it appears only once
    // bonusRoundSeen is set.
    if (s.bonusRoundSeen) {
        drawText(v, g.font, backgroundPage, "TJA ICH BIN NUR GEMALT - NICHT FOTOGRAFIERT !", 72, 132,
                 palette_plan::black);
        drawText(v, g.font, backgroundPage, "TJA ICH BIN NUR GEMALT - NICHT FOTOGRAFIERT !", 71, 131,
                 palette_plan::white);
    }
    // The selection starts at the current level and is held within 1 to lastLevel by the two
    // buttons.
    std::int16_t selection = s.level;
    const MouseState& m = g.input.mouse;
    for (;;) {
        copyPage(v, backgroundPage, workPage);
        drawNumber(v, g.font, workPage, selection, 31, 115, palette_plan::white);
        hideCursor(g.input);
        showPage(v, workPage);
        showCursor(g.input);
        waitClick(g.input);
        if (inside(m, pickerFewer) && selection > 1) --selection;
        if (inside(m, pickerMore) && selection < s.lastLevel) ++selection;
        // Cancel leaves level, score and the bonus counter untouched.
        if (inside(m, pickerCancel)) {
            hideCursor(g.input);
            return;
        }
        if (inside(m, pickerAccept)) {
            hideCursor(g.input);
            // Accepting starts a new run from the chosen level: the score and the bonus counter go
            // back to zero.
            s.level = selection;
            s.startLevel = selection;
            s.score = 0;
            s.bonusRoundCounter = 0;
            return;
        }
    }
}

}  // namespace zavik
