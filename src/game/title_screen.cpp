// The title screen "ZAV0A.QPC": game types, level picker, start, highscores,
// scene viewer, quit, three hidden hotspots and the right-button bonus round.
#include "board/board_layout.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/picture.h"
#include "gfx/transitions.h"
#include "gfx/palette_effects.h"

namespace zavik {

namespace {

bool inside(const MouseState& m, int x1, int y1, int x2, int y2) {
    return x1 < m.x && m.x < x2 && y1 < m.y && m.y < y2;
}

struct Secret {
    int x1, y1, x2, y2;
    std::int16_t points;
};
constexpr Secret secrets[3] = {
    {163, 22, 174, 34, 5000},
    {97, 43, 127, 91, 5000},
    {240, 11, 285, 106, 1},
};

// The five game-type fields share the row 117 < y < 132.
constexpr int gameTypeFields[gameTypeCount][2] = {{11, 24}, {27, 40}, {43, 56}, {59, 72}, {73, 86}};

// The selected game type's mark and the level number over the title picture.
void drawTitleMarks(Game& g) {
    Video& v = g.video;
    copyPage(v, 2, 5);
    drawText(v, g.font, 5, "X", 16 * g.state.gameType + 17, 137, 0, -1);
    drawText(v, g.font, 5, "X", 16 * g.state.gameType + 16, 136, 255, -1);
    drawNumber(v, g.font, 5, g.state.level, 41, 186, 0, -1);
    drawNumber(v, g.font, 5, g.state.level, 40, 185, 255, -1);
}

void buildTitle(Game& g) {
    Video& v = g.video;
    GameState& s = g.state;
    if (!s.titleExtrasShown) ++s.titleVisits;
    fadeToBlack(v, 8);
    fillPage(v, 0, 0);
    loadPicture(v, g.data, 5, 2, "ZAV0A.QPC", 1);
    drawNumber(v, g.font, 2, s.score, 300, 120, 16, -1);
    drawNumber(v, g.font, 2, s.bestScore, 300, 130, 16, -1);
    drawNumber(v, g.font, 2, s.score, 299, 119, 255, -1);
    drawNumber(v, g.font, 2, s.bestScore, 299, 129, 255, -1);
    applyPalette(v);
}

// Shows the title with its marks; at the fifth build of a run the two extra
// pictures come first.
void redrawTitle(Game& g) {
    Video& v = g.video;
    GameState& s = g.state;
    drawTitleMarks(g);
    hideCursor(g.input);
    showPage(v, 5);
    if (s.titleVisits > 4 && !s.titleExtrasShown) {
        delayMs(v, 400);
        s.titleExtrasShown = true;
        loadPicture(v, g.data, 5, 4, "ZAV0D.QPC", 1);
        copyPage(v, 4, 5);
        closeInPage(v, 5);
        waitClick(g.input);
        loadPicture(v, g.data, 5, 4, "ZAV0E.QPC", 0);
        copyPage(v, 4, 5);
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
    if (m.buttons == 2) {
        runBonusRound(g, 1);
        return TitleAction::rebuild;
    }
    for (int i = 0; i < 3; ++i) {
        const Secret& secret = secrets[i];
        if (!s.secretFound[i] && inside(m, secret.x1, secret.y1, secret.x2, secret.y2)) {
            showSecretPicture(g, i + 1, secret.points);
            s.secretFound[i] = true;
            return TitleAction::rebuild;
        }
    }
    if (117 < m.y && m.y < 132) {
        for (int type = 0; type < gameTypeCount; ++type) {
            if (gameTypeFields[type][0] < m.x && m.x < gameTypeFields[type][1]) {
                s.gameType = static_cast<std::uint8_t>(type);
                return TitleAction::redraw;
            }
        }
        return TitleAction::none;
    }
    if (162 < m.y && m.y < 174) {
        if (3 < m.x && m.x < 44) {
            runLevelPicker(g);
            return TitleAction::rebuild;
        }
        if (52 < m.x && m.x < 103) {
            runGame(g);
            return TitleAction::rebuild;
        }
        if (113 < m.x && m.x < 187) {
            showHighscores(g.errorScreen(), g.data, g.highscores, g.scores);
            return TitleAction::rebuild;
        }
        if (232 < m.x && m.x < 259) {
            runSceneViewer(g.errorScreen(), g.data, g.scene, "ZAV10.ROM");
            return TitleAction::rebuild;
        }
        if (287 < m.x && m.x < 315) return TitleAction::quit;
    }
    return TitleAction::none;
}

}  // namespace

void runTitleScreen(Game& g) {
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
    loadRawPicture(v, g.data, 2, "ZAV0C.PIC");
    if (s.bonusRoundSeen) {
        drawText(v, g.font, 2, "TJA ICH BIN NUR GEMALT - NICHT FOTOGRAFIERT !", 72, 132, 0, -1);
        drawText(v, g.font, 2, "TJA ICH BIN NUR GEMALT - NICHT FOTOGRAFIERT !", 71, 131, 255, -1);
    }
    std::int16_t selection = s.level;
    const MouseState& m = g.input.mouse;
    for (;;) {
        copyPage(v, 2, 5);
        drawNumber(v, g.font, 5, selection, 31, 115, 255, -1);
        hideCursor(g.input);
        showPage(v, 5);
        showCursor(g.input);
        waitClick(g.input);
        if (104 < m.y && m.y < 129) {
            if (m.x < 12 && selection > 1) --selection;
            if (35 < m.x && m.x < 44 && selection < s.lastLevel) ++selection;
            continue;
        }
        if (10 < m.x && m.x < 35) {
            if (67 < m.y && m.y < 77) {
                hideCursor(g.input);
                return;
            }
            if (80 < m.y && m.y < 90) {
                hideCursor(g.input);
                s.level = selection;
                s.startLevel = selection;
                s.score = 0;
                s.bonusRoundCounter = 0;
                return;
            }
        }
    }
}

}  // namespace zavik
