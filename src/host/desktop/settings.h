#pragma once
// What the desktop game remembers between runs, in a small readable file:
//
//   [window]
//   width=1280
//   height=960
//   x=160
//   y=90
//   fullscreen=false
//   scaling=sharp
//   pause-unfocused=false
//   [game]
//   language=de
//   skip-intro=false
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/desktop/scaler.h"
#include "machine/language.h"

namespace zavik {

struct Settings {
    // The window's size and place when not in full screen; 0 size: not known.
    int windowWidth = 0, windowHeight = 0;
    std::optional<int> windowX, windowY;
    bool fullscreen = false;
    Scaling scaling = Scaling::sharp;
    bool pauseUnfocused = false;
    // The language chosen last with --language.
    Language language = Language::german;
    bool skipIntro = false;  // a returning player goes straight to the name entry
};

// $XDG_CONFIG_HOME/zavik/zavik.ini, else ~/.config/zavik/zavik.ini; empty
// when neither is known.
std::filesystem::path settingsFile(const char* xdgConfigHome, const char* home);

// Reads settings text. Unknown lines, keys or values make the whole text
// broken: nothing is returned and `error` names the line.
std::optional<Settings> parseSettings(std::string_view text, std::string& error);
std::string settingsText(const Settings& settings);

// Loads the file; a missing one gives the defaults quietly, an unreadable or
// broken one the defaults and a reason in `problem` (for standard error).
Settings loadSettings(const std::filesystem::path& file, std::string& problem);
// Writes the file whole or not at all (a temporary file renamed over it).
bool saveSettings(const std::filesystem::path& file, const Settings& settings, std::string& error);

}  // namespace zavik
