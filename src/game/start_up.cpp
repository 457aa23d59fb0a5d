// Program start: seed, font, screen and mouse, the logo and title pictures
// with the name entry, the highscore file, and the farewell at the end.
#include <algorithm>
#include <cstring>
#include <string>

#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/palette_effects.h"
#include "gfx/picture.h"
#include "gfx/rect_copy.h"
#include "text/edit_line.h"

namespace zavik {

namespace {

// A strip of `strip` rises from the bottom edge over a background page,
// growing up to `maxHeight` rows; the loop stops once its top passes `stopY`.
struct Rise {
    int backgroundPage;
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
            copyPageRaw(v, pageBuffer(v, r.backgroundPage), pageBuffer(v, 5));
        } else {
            copyPage(v, r.backgroundPage, 5);
        }
        copyRectTransparent(v, r.stripPage, r.stripX, r.stripY, r.stripWidth, h, 5, r.dstX, y);
        if (r.rawCopies) {
            copyPageRaw(v, pageBuffer(v, 5), v.screen.data());
        } else {
            showPage(v, 5);
        }
        if (h < r.maxHeight) ++h;
        --y;
    } while (y > r.stopY);
}

}  // namespace

void runLogoSequence(Game& g) {
    Video& v = g.video;
    fillPage(v, 0, 0);
    loadPicture(v, g.data, 5, 1, "QRT0.QPC", 1);
    fillPage(v, 0, 2);
    loadPicture(v, g.data, 5, 3, "QRT2.QPC", 0);
    applyPalette(v);
    dissolvePage(v, 2);
    rise(g, {2, 1, 0, 0, 320, 0, 40, 64, true});
    delayMs(v, 2000);
    dissolvePage(v, 3);
    rise(g, {3, 1, 0, 155, 100, 135, 16, 130, false});
    delayMs(v, 1000);
    fadeToBlack(v, 5);
    fillPage(v, 0, 0);
}

void runTitleSequence(Game& g) {
    Video& v = g.video;
    loadPicture(v, g.data, 5, 1, "ZAV94.QPC", 1);
    applyPalette(v);
    dissolvePage(v, 1);
    loadPicture(v, g.data, 5, 1, "ZAV90A.QPC", 0);
    loadPicture(v, g.data, 5, 2, "ZAV91.QPC", 0);
    delayMs(v, 3000);
    loadPicture(v, g.data, 5, 3, "ZAV92A.QPC", 0);
    loadPicture(v, g.data, 5, 4, "ZAV93.QPC", 1);
    dissolvePage(v, 3);
    rise(g, {3, 4, 0, 0, 320, 0, 194, 2, true});
    waitClick(g.input);
    dissolvePage(v, 1);
    rise(g, {1, 2, 100, 0, 220, 100, 194, 2, true});

    // The name: asked again until it is not empty (Escape gives an empty one).
    std::string typed;
    do {
        typed = editLine(v, g.font, g.input, 240, 184, 10, "", 0, 0);
    } while (typed.empty());
    auto& name = g.state.playerName;
    const std::size_t length = std::min(typed.size(), name.size() - 1);
    std::memcpy(name.data(), typed.data(), length);
    name[length] = 0;
    fillPage(v, 0, 0);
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
        runTitleScreen(g);
    } catch (const QuitRequested&) {
    }
    // Back in text mode the window is simply closed by the program entry.
    console << farewellLine << '\n' << std::flush;
    return 0;
}

}  // namespace zavik
