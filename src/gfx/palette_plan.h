#pragma once
// Palette entries with a fixed meaning in every picture the game shows: the
// game draws its texts and numbers in them, the data tool paints its pictures
// around them and the data check holds every shipped palette to them.
//
//   0 black · 7..14 highscore table rows (8 dark grey, 9 highlight) ·
//   15 light grey · 16 shadow · 255 white
#include <cstdint>

namespace zavik::palette_plan {

inline constexpr std::uint8_t black = 0;       // cleared pages, close-ins, shadows on light ground
inline constexpr std::uint8_t darkGrey = 8;    // level number and par on the board background
inline constexpr std::uint8_t highlight = 9;   // the level bonus on the level-end picture
inline constexpr std::uint8_t lightGrey = 15;  // light plates of the art
inline constexpr std::uint8_t shadow = 16;     // one pixel behind white numbers
inline constexpr std::uint8_t white = 255;     // texts, numbers and messages

// Highscore rows 2..9 are drawn in tableRowLast down to tableRowFirst (row 1
// in white); the odd entries are light, the even ones dark, except on the
// highscore picture itself, which sets all eight light on its dark table.
inline constexpr std::uint8_t tableRowFirst = 7;
inline constexpr std::uint8_t tableRowLast = 14;

}  // namespace zavik::palette_plan
