// Program start: seed, font, screen and mouse, the logo and title pictures
// with the name entry, the highscore file, and the farewell at the end.
#include <algorithm>
#include <cstring>
#include <string>

#include "content/content.h"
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
    PageId basePage;
    PageId stripPage;
    int stripX, stripY, stripWidth;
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
    loadPicture(v, g.data, workPage, spritePage, content::logo.parts, takePalette);
    fillPage(v, palette_plan::black, backgroundPage);
    loadPicture(v, g.data, workPage, savedPage, content::logo.second, keepPalette);
    applyPalette(v);
    dissolvePage(v, backgroundPage);
    rise(g, {.basePage = backgroundPage, .stripPage = spritePage, .stripX = 0, .stripY = 0, .stripWidth = 320,
              .dstX = 0, .maxHeight = 40, .stopY = 64, .rawCopies = true});
    delayMs(v, 2000);
    dissolvePage(v, savedPage);
    rise(g, {.basePage = savedPage, .stripPage = spritePage, .stripX = 0, .stripY = 155, .stripWidth = 100,
              .dstX = 135, .maxHeight = 16, .stopY = 130, .rawCopies = false});
    delayMs(v, 1000);
    fadeToBlack(v, 5);
    fillPage(v, palette_plan::black, screenPage);
}

void runTitleSequence(Game& g) {
    Video& v = g.video;
    loadPicture(v, g.data, workPage, spritePage, content::titleSequence.opening, takePalette);
    applyPalette(v);
    dissolvePage(v, spritePage);
    loadPicture(v, g.data, workPage, spritePage, content::titleSequence.nameScreen, keepPalette);
    loadPicture(v, g.data, workPage, backgroundPage, content::titleSequence.nameParts, keepPalette);
    delayMs(v, 3000);
    loadPicture(v, g.data, workPage, savedPage, content::titleSequence.second, keepPalette);
    loadPicture(v, g.data, workPage, sparePage, content::titleSequence.secondParts, takePalette);
    dissolvePage(v, savedPage);
    rise(g, {.basePage = savedPage, .stripPage = sparePage, .stripX = 0, .stripY = 0, .stripWidth = 320,
              .dstX = 0, .maxHeight = 194, .stopY = 2, .rawCopies = true});
    waitClick(g.input);
    dissolvePage(v, spritePage);
    rise(g, {.basePage = spritePage, .stripPage = backgroundPage, .stripX = 100, .stripY = 0, .stripWidth = 220,
              .dstX = 100, .maxHeight = 194, .stopY = 2, .rawCopies = true});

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
    loadFont(g.font, g.data, content::font);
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
