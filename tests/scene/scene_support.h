/*
 * Helpers that build scene objects, and a rig whose pages and font are prepared so that each
 * object's colour on the composed page names the object that drew it.
 */
#pragma once
// Scene objects for the tests: page 1 holds a solid 10 x 10 image per object
// number n (colour 20 + n at x 10 n, y 0); page 2 is plain colour 3.
#include "game/game.h"
#include "gfx/video.h"
#include "scene/scene.h"
#include "support/test_support.h"

namespace zavik::testing {

inline constexpr std::uint8_t sceneBackground = 3;
// Object 3, for example, draws in 23.
inline std::uint8_t objectColour(int n) {
    return static_cast<std::uint8_t>(20 + n);
}

// No clipping is done, so the rectangle must lie inside the page.
inline void fillRect(Page& page, int x, int y, int w, int h, std::uint8_t colour) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) page[row * screenWidth + col] = colour;
}

struct SceneObject {
    std::uint8_t stateFlags = state_flag::on | state_flag::drawn;
    std::uint8_t motionFlags = 0;
    std::int16_t x = 0, y = 0;
    std::int16_t successor = 0;
    std::int16_t limit = 0, restartX = 0, restartY = 0;
    std::int16_t keyLow = 0, keyHigh = 255;
    std::int16_t width = 10, height = 10;
};

// Raises objectCount to n but never lowers it, and takes the image at srcX 10 n on srcPage 1.
// Every motion word is cleared before the named ones are set, so a reused slot keeps nothing old.
inline void setObject(SceneTable& scene, int n, const SceneObject& o) {
    scene.objectCount = static_cast<std::int16_t>(std::max<int>(scene.objectCount, n));
    scene.flags[n] = {o.stateFlags, o.motionFlags};
    scene.rects[n] = {static_cast<std::int16_t>(10 * n), 0, o.width, o.height, o.x, o.y, 1};
    scene.motion[n] = SceneMotion{};
    scene.motion[n].words[2] = o.successor;
    scene.motion[n].words[6] = o.keyLow;
    scene.motion[n].words[7] = o.keyHigh;
    scene.motion[n].words[8] = o.limit;
    scene.motion[n].words[9] = o.restartX;
    scene.motion[n].words[10] = o.restartY;
}

struct SceneRig : Rig {
    // Scripts end with an explicit quit() where a loop must be stopped.
    SceneRig() {
        // Script end does not quit. The copied font lets error screens draw their messages.
        platform.setQuitWhenScriptEnds(false);
        Game& game = g();
        for (int n = 1; n < sceneSlots; ++n)
            fillRect(game.video.pages[0], 10 * n, 0, 10, 10, objectColour(n));
        game.video.pages[1].fill(sceneBackground);
        for (std::size_t i = 0; i < game.font.data.size(); ++i) game.font.data[i] = blockFont()[i];
    }
    SceneTable& scene() { return g().scene; }
    std::uint8_t work(int x, int y) { return g().video.pages[4][y * screenWidth + x]; }
    bool isOn(int n) { return (scene().flags[n].stateFlags & state_flag::on) != 0; }
    bool isMoving(int n) { return (scene().flags[n].motionFlags & motion_flag::moving) != 0; }
};

}  // namespace zavik::testing
