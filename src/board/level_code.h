#pragma once
// Levels as short codes that players paste into a chat and back:
//     4KQ7M-2ZX0P-...-R
// The first character is the colour count (1 to 8); then the 49 cells, top
// row first, as one number in base colours + 1, written in base 32 with the
// letters 0-9 A-Z without I, L, O and U; the last character checks all the
// others (Luhn mod 32), so a mistyped or swapped character is caught. Dashes
// group the code in fives and are ignored when read, as are spaces and case;
// O is read as 0, I and L as 1. Par and rule byte are not in the code: par
// is the number of coloured cells, the rule byte 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "board/board_model.h"

namespace zavik {

inline constexpr int maxCodeColours = 8;

// Nothing but the code for colours 1..8 and cells 0..colours; "" otherwise.
std::string levelCode(int colours, const Board& target);

struct DecodedLevel {
    int colours = 0;
    Board target;
    std::string error;  // what is wrong with the code, when not empty
};
DecodedLevel decodeLevelCode(std::string_view code);

}  // namespace zavik
