/*
 * Builds the desktop session: settings are loaded from the XDG config place, each command-line
 * choice that was given is laid over them, and the result becomes the window's options. When the
 * window closes, its last size, place and fullscreen state are written back. closeDesktopSession
 * works on the session that openDesktopSession returned.
 */
#include "host/desktop/desktop_session.h"

#include <cstdlib>

#include "host/desktop/screenshot.h"

namespace zavik {

DesktopSession openDesktopSession(const WindowRequest& request, std::string& problem) {
    DesktopSession session;
    session.settingsFile = settingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    session.settings = loadSettings(session.settingsFile, problem);
    Settings& s = session.settings;
    s.fullscreen = request.fullscreen.value_or(s.fullscreen);
    // An unknown scaling name gives Scaling::sharp, not the remembered scaling.
    if (request.scaling) s.scaling = scalingNamed(*request.scaling).value_or(Scaling::sharp);
    s.pauseUnfocused = request.pauseUnfocused.value_or(s.pauseUnfocused);
    if (request.language) s.language = *request.language;
    if (request.skipIntro) s.skipIntro = *request.skipIntro;
    return session;
}

WindowOptions windowOptionsFor(const DesktopSession& session, const WindowRequest& request) {
    const Settings& s = session.settings;
    WindowOptions w;
    w.windowWidth = s.windowWidth;
    w.windowHeight = s.windowHeight;
    w.windowX = s.windowX;
    w.windowY = s.windowY;
    w.fullscreen = s.fullscreen;
    w.scaling = s.scaling;
    w.pauseUnfocused = s.pauseUnfocused;
    // Square pixels come only from the request and are not kept in the settings, so each run must
    // ask for them again.
    w.aspect43 = !request.squarePixels;
    w.screenshotDir = screenshotDir(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
    if (const char* stats = std::getenv("ZAVIK_STATS")) w.statsFile = stats;
    // A driver the player picked may show nothing on purpose.
    const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
    // The window must be visible only when SDL_VIDEODRIVER is unset or empty.
    w.needVisibleWindow = chosenDriver == nullptr || *chosenDriver == 0;
    return w;
}

bool closeDesktopSession(DesktopSession& session, const WindowPlace& place, bool fullscreen, std::string& error) {
    Settings& s = session.settings;
    s.windowWidth = place.width;
    s.windowHeight = place.height;
    // Without a known place, the remembered position stays.
    if (place.placed) {
        s.windowX = place.x;
        s.windowY = place.y;
    }
    s.fullscreen = fullscreen;
    // With no settings file there is nowhere to save, and that counts as success.
    return session.settingsFile.empty() || saveSettings(session.settingsFile, s, error);
}

}  // namespace zavik
