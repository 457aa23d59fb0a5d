#include "game/game.h"
#include "gfx/palette_effects.h"
#include "gfx/picture.h"
#include "scene/scene.h"

namespace zavik {

namespace {

void waitForRelease(Input& in) {
    while (readButtons(in) != 0) {
    }
    in.mouse.buttons = 0;
}

}  // namespace

void runSceneViewer(Game& g, std::string_view fileName) {
    waitForRelease(g.input);
    loadScene(g, fileName);
    hideCursor(g.input);
    // The title screen's palette stays in force.
    loadPicture(g.video, g.data, 5, 2, "ZAV10A.QPC", 0);
    revealRowsFromCentre(g.video, 2);
    g.scene.frameCounter = 0;
    g.scene.switchThreshold = 20;
    for (;;) {
        updateScene(g);
        g.input.mouse.buttons = static_cast<std::int16_t>(readButtons(g.input));
        if (g.input.mouse.buttons != 0) break;
    }
    // The press that ended the viewer must not act on the title screen.
    waitForRelease(g.input);
}

}  // namespace zavik
