#pragma once
// The board screen: frame drawing, target preview and the board loop.
#include <cstdint>

#include "board/board_layout.h"

namespace zavik {

struct Game;

struct BoardScreen {
    BoardLayout layout;        // of the current game type
    std::int16_t hitColumn = -1;
    std::int16_t hitRow = -1;
    bool buttonLatch = false;  // shared with the bonus round
    bool altTiles = false;
    std::int16_t tileRow = 0;  // 0 normal tiles, tileHeight + 1 alternate
};

enum class LevelResult { solved, left };

void drawBoardFrame(Game& g);
void drawTargetPreview(Game& g);
LevelResult playLevel(Game& g);

}  // namespace zavik
