#include "content/content.h"
#include "gfx/palette_effects.h"
#include "gfx/picture.h"
#include "scene/scene.h"

namespace zavik {

namespace {

void waitForNoButton(Input& in) {
    waitForRelease(in);
    in.mouse.buttons = 0;
}

}  // namespace

void runSceneViewer(const ErrorScreen& screen, const DataDir& data, SceneTable& scene, std::string_view fileName) {
    Video& v = screen.video;
    Input& in = screen.input;
    waitForNoButton(in);
    loadScene(scene, data, fileName, screen);
    hideCursor(in);
    // The title screen's palette stays in force.
    loadPicture(v, data, workPage, backgroundPage, content::title.sceneViewerBackground, keepPalette);
    revealRowsFromCentre(v, backgroundPage);
    scene.frameCounter = 0;
    scene.switchThreshold = 20;
    for (;;) {
        updateScene(v, scene);
        in.mouse.buttons = static_cast<std::int16_t>(readButtons(in));
        if (in.mouse.buttons != 0) break;
    }
    // The press that ended the viewer must not act on the title screen.
    waitForNoButton(in);
}

}  // namespace zavik
