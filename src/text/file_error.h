#pragma once
// A file that cannot be read is reported straight onto the screen: the
// message centred at row 10 in colour 255, then one key press. The game then
// goes on with what it had.
#include <string_view>

#include "input/input.h"
#include "text/font.h"

namespace zavik {

inline constexpr std::string_view loadErrorText = "FEHLER BEIM LADEN";
inline constexpr std::string_view highscoreErrorText = "FEHLER HIGHSCORE";

// What a report needs: the screen, the font and the keyboard.
struct ErrorScreen {
    Video& video;
    const Font& font;
    Input& input;
};

void showFileError(const ErrorScreen& screen, std::string_view message);

}  // namespace zavik
