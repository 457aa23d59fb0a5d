// Program start: seed, font, screen and mouse, the logo and title pictures
// with the name entry, the highscore file, and the farewell at the end.
#include <algorithm>
#include <cstring>
#include <string>

#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/palette_effects.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "gfx/rect_copy.h"
#include "text/edit_line.h"

namespace zavik {

namespace {

// A strip of `strip` rises from the bottom edge over a background page,
// growing up to `maxHeight` rows; the loop stops once its top passes `stopY`.
struct Rise {
    int basePage;
    int stripPage, stripX, stripY, stripWidth;
    int dstX;
    int maxHeight;
    int stopY;
    bool rawCopies;  // copyPageRaw throughout, as the logo and the title do
};

void rise(Game& g, const Rise& r) {
    Video& v = g.video;
    int h = 1;
    int y = 199;
    do {
        if (r.rawCopies) {
            copyPageRaw(v, pageBuffer(v, r.basePage), pageBuffer(v, workPage));
        } else {
            copyPage(v, r.basePage, workPage);
        }
        copyRectTransparent(v, r.stripPage, r.stripX, r.stripY, r.stripWidth, h, workPage, r.dstX, y);
        if (r.rawCopies) {
            copyPageRaw(v, pageBuffer(v, workPage), v.screen.data());
        } else {
            showPage(v, workPage);
        }
        if (h < r.maxHeight) ++h;
        --y;
    } while (y > r.stopY);
}

}  // namespace

void runLogoSequence(Game& g) {
    Video& v = g.video;
    fillPage(v, palette_plan::black, screenPage);
    loadPicture(v, g.data, workPage, spritePage, "QRT0.QPC", 1);
    fillPage(v, palette_plan::black, backgroundPage);
    loadPicture(v, g.data, workPage, savedPage, "QRT2.QPC", 0);
    applyPalette(v);
    dissolvePage(v, backgroundPage);
    rise(g, {backgroundPage, spritePage, 0, 0, 320, 0, 40, 64, true});
    delayMs(v, 2000);
    dissolvePage(v, savedPage);
    rise(g, {savedPage, spritePage, 0, 155, 100, 135, 16, 130, false});
    delayMs(v, 1000);
    fadeToBlack(v, 5);
    fillPage(v, palette_plan::black, screenPage);
}

void runTitleSequence(Game& g) {
    Video& v = g.video;
    loadPicture(v, g.data, workPage, spritePage, "ZAV94.QPC", 1);
    applyPalette(v);
    dissolvePage(v, spritePage);
    loadPicture(v, g.data, workPage, spritePage, "ZAV90A.QPC", 0);
    loadPicture(v, g.data, workPage, backgroundPage, "ZAV91.QPC", 0);
    delayMs(v, 3000);
    loadPicture(v, g.data, workPage, savedPage, "ZAV92A.QPC", 0);
    loadPicture(v, g.data, workPage, sparePage, "ZAV93.QPC", 1);
    dissolvePage(v, savedPage);
    rise(g, {savedPage, sparePage, 0, 0, 320, 0, 194, 2, true});
    waitClick(g.input);
    dissolvePage(v, spritePage);
    rise(g, {spritePage, backgroundPage, 100, 0, 220, 100, 194, 2, true});

    // The name: asked again until it is not empty (Escape gives an empty one).
    std::string typed;
    do {
        typed = editLine(v, g.font, g.input, 240, 184, 10, "", 0, 0);
    } while (typed.empty());
    auto& name = g.state.playerName;
    const std::size_t length = std::min(typed.size(), name.size() - 1);
    std::memcpy(name.data(), typed.data(), length);
    name[length] = 0;
    fillPage(v, palette_plan::black, screenPage);
}

void startUp(Game& g) {
    // The data directory was chosen before the game was built (there is no
    // drive to change to); every file is read from it by bare name.
    g.random.seed(static_cast<std::uint32_t>(g.machine.wallClockSeconds() & 0xFFFF));
    std::strcpy(g.state.playerName.data(), "NONAME!");
    loadFont(g.font, g.data, "C_Z66.FNT");
    setVideoMode(g.video);
    resetMouse(g.input);
    hideCursor(g.input);
    runLogoSequence(g);
    runTitleSequence(g);
    loadHighscores(g.highscores, g.scores, g.data, g.errorScreen());
    g.state.level = 1;
    g.state.startLevel = 1;
    g.state.lastLevel = 100;
    g.state.gameType = 1;
}

int runZavik(Game& g, std::ostream& console) {
    // Closing the window ends the program wherever it is, the same way as the
    // quit field: highscore writes never wait for input, so none is cut off.
    try {
        startUp(g);
        g.state.level = g.firstLevel;
        g.state.startLevel = g.firstLevel;
        if (g.startAtOnce) runGame(g);
        runTitleScreen(g);
    } catch (const QuitRequested&) {
    }
    // Back in text mode the window is simply closed by the program entry.
    console << farewellLine << '\n' << std::flush;
    return 0;
}

}  // namespace zavik
