#pragma once
// How the desktop window opens, and where it was when it closed: filled and
// kept by the desktop wiring, used by the SDL host.
#include <filesystem>
#include <optional>
#include <string>

#include "host/desktop/scaler.h"

namespace zavik {

struct WindowOptions {
    int windowWidth = 0;  // 0: startWindowSize for the desktop
    int windowHeight = 0;
    std::optional<int> windowX, windowY;  // not given: centred
    bool fullscreen = false;
    bool aspect43 = true;  // false: square pixels, 320 x 200
    Scaling scaling = Scaling::sharp;
    bool pauseUnfocused = false;
    std::string title = "Zavik";
    // Where F12 puts screenshots; empty: the key does nothing.
    std::filesystem::path screenshotDir;
    // Refuse to run on a driver that shows nothing (NoDisplayError). Off when
    // the player picked a driver with SDL_VIDEODRIVER.
    bool needVisibleWindow = false;
    // When set, a line "ms presents pixels" (running totals) is appended to
    // this file every second: what showing the game costs, without a clock.
    std::filesystem::path statsFile;
};

// Where the window is when it is not in full screen, to remember it.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool placed = false;  // x and y known (not when it only ever was in full screen)
};

}  // namespace zavik
