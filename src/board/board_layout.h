#pragma once
// Per-game-type geometry of the board screen and its button rectangles.
#include <cstdint>

#include "input/button_rect.h"

namespace zavik {

inline constexpr int gameTypeCount = 5;

struct BoardLayout {
    std::uint8_t cellWidth = 0, cellHeight = 0, tileWidth = 0, tileHeight = 0;
    std::int16_t boardLeft = 0, boardTop = 0, boardRight = 0, boardBottom = 0;
    std::int16_t movesX = 0, movesY = 0, levelX = 0, levelY = 0, bonusX = 0, bonusY = 0;
    std::int16_t targetOffsetX = 0;
    std::uint8_t altTilesOnObject = 0, altTilesOffObject = 0;
};

// Tables indexed by game type 0..4.
extern const BoardLayout boardLayouts[gameTypeCount];
extern const ButtonRect clearButtons[gameTypeCount];
extern const ButtonRect undoButtons[gameTypeCount];
extern const ButtonRect endButtons[gameTypeCount];
extern const ButtonRect altTilesButtons[gameTypeCount];

}  // namespace zavik
