#pragma once
// Click areas of the title screen, the level picker and the highscore
// screen. The game reads clicks through them, the data tool paints the
// controls under them and the data check holds the pictures to them, so a
// control that moves, moves for all three.
#include "input/button_rect.h"

namespace zavik::title_layout {

// Title screen "ZAV0A.QPC": the row of buttons...
inline constexpr ButtonRect levelPickerButton{3, 162, 44, 174};
inline constexpr ButtonRect startButton{52, 162, 103, 174};
inline constexpr ButtonRect highscoresButton{113, 162, 187, 174};
inline constexpr ButtonRect sceneButton{232, 162, 259, 174};
inline constexpr ButtonRect quitButton{287, 162, 315, 174};
// ...the five game-type fields (one per game type) above their selection marks...
inline constexpr ButtonRect gameTypeFields[5] = {
    {11, 117, 24, 132}, {27, 117, 40, 132}, {43, 117, 56, 132}, {59, 117, 72, 132}, {73, 117, 86, 132}};
// ...and three hidden spots in the scenery: the moon, the tower, the old tree.
inline constexpr ButtonRect secretSpots[3] = {{163, 22, 174, 34}, {97, 43, 127, 91}, {240, 11, 285, 106}};

// Level picker "ZAV0C.PIC": fewer, more, cancel and accept. Fewer has no
// left edge: every click left of x 12 counts.
inline constexpr ButtonRect pickerFewer{-1, 104, 12, 129};
inline constexpr ButtonRect pickerMore{35, 104, 44, 129};
inline constexpr ButtonRect pickerCancel{10, 67, 35, 77};
inline constexpr ButtonRect pickerAccept{10, 80, 35, 90};

// Highscore screen "ZAV95.QPC": the field that resets the table.
inline constexpr ButtonRect highscoreReset{195, 186, 221, 198};

}  // namespace zavik::title_layout
