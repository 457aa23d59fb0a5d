#pragma once
// A file that cannot be read is reported straight onto the screen: the
// message centred in a dark band across the middle of the screen, clear of
// the pictures' headings at the top, then one key press or click. The game
// then goes on with what it had.
#include <string_view>

#include "input/input.h"
#include "text/game_texts.h"
#include "text/font.h"

namespace zavik {

// The German messages.
inline constexpr std::string_view loadErrorText = germanTexts.loadError;
inline constexpr std::string_view highscoreErrorText = germanTexts.highscoreError;

// Where the message lies: its text row and the band behind it.
inline constexpr int fileErrorTextY = 96;
inline constexpr int fileErrorBandTop = fileErrorTextY - 4;
inline constexpr int fileErrorBandBottom = fileErrorTextY + glyphHeight + 3;  // inclusive

// What a report needs: the screen, the font, the keyboard and the words.
struct ErrorScreen {
    Video& video;
    const Font& font;
    Input& input;
    const GameTexts& texts = germanTexts;
};

// While the message waits, colour 0 is black and colour 255 white whatever
// the palette in force (a faded or still dark screen included); the palette
// comes back afterwards. The text and its band stay on the screen until the
// game draws over them.
void showFileError(const ErrorScreen& screen, std::string_view message);

}  // namespace zavik
