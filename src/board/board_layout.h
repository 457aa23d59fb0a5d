#pragma once
// Per-game-type geometry of the board screen and its button rectangles.
#include <cstdint>

namespace zavik {

inline constexpr int gameTypeCount = 5;

struct BoardLayout {
    std::uint8_t cellWidth = 0, cellHeight = 0, tileWidth = 0, tileHeight = 0;
    std::int16_t boardLeft = 0, boardTop = 0, boardRight = 0, boardBottom = 0;
    std::int16_t movesX = 0, movesY = 0, levelX = 0, levelY = 0, bonusX = 0, bonusY = 0;
    std::int16_t targetOffsetX = 0;
    std::uint8_t altTilesOnObject = 0, altTilesOffObject = 0;
};

// A point hits a rectangle when x1 < x < x2 and y1 < y < y2.
struct ButtonRect {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

// Tables indexed by game type 0..4.
extern const BoardLayout boardLayouts[gameTypeCount];
extern const ButtonRect clearButtons[gameTypeCount];
extern const ButtonRect undoButtons[gameTypeCount];
extern const ButtonRect endButtons[gameTypeCount];
extern const ButtonRect altTilesButtons[gameTypeCount];

}  // namespace zavik
