#pragma once
// The desktop game's wiring around its window: the remembered settings with
// the command line laid over them, the window's options from those, and the
// window's size and place kept for the next run when it closes.
#include <filesystem>
#include <optional>
#include <string>

#include "host/desktop/settings.h"
#include "host/desktop/window_options.h"
#include "machine/language.h"

namespace zavik {

// What the command line asks of the window; remembered for the next run.
// Each one not given stays as remembered.
struct WindowRequest {
    std::optional<bool> fullscreen;
    std::optional<std::string> scaling;  // a scaling's name
    std::optional<bool> pauseUnfocused;
    bool squarePixels = false;
    std::optional<Language> language;
    std::optional<bool> skipIntro;  // --skip-intro or --play-intro
};

struct DesktopSession {
    std::filesystem::path settingsFile;  // empty: nowhere to keep them
    Settings settings;
};

// Loads the settings (from the XDG places in the environment) with the
// request laid over them. A broken or unreadable file gives the defaults and
// a reason in `problem`.
DesktopSession openDesktopSession(const WindowRequest& request, std::string& problem);

// How the window opens: the session's settings, the screenshot folder, and
// the environment's ZAVIK_STATS and SDL_VIDEODRIVER.
WindowOptions windowOptionsFor(const DesktopSession& session, const WindowRequest& request);

// Keeps where the window was and whether it filled the screen, and saves the
// settings; false with `error` when they could not be written.
bool closeDesktopSession(DesktopSession& session, const WindowPlace& place, bool fullscreen, std::string& error);

}  // namespace zavik
