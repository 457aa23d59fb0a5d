#pragma once
// The board screen: frame drawing, target preview and the board loop.
#include <cstdint>

#include "board/board_layout.h"
#include "board/board_model.h"
#include "input/input.h"
#include "scene/scene.h"
#include "text/font.h"

namespace zavik {

struct BoardScreen {
    BoardLayout layout;        // of the current game type
    BoardButtons buttons;      // of the current game type
    std::int16_t hitColumn = -1;
    std::int16_t hitRow = -1;
    bool altTiles = false;
    std::int16_t tileRow = 0;  // 0 normal tiles, tileHeight + 1 alternate
};

// What the board screen draws with and plays on.
struct BoardParts {
    Video& video;
    Input& input;
    const Font& font;
    SceneTable& scene;
    BoardModel& board;
    BoardScreen& screen;
};

enum class LevelResult { solved, left };

struct PlayedLevel {
    LevelResult result = LevelResult::solved;
    // The press latch as the loop left it: the bonus round and the next
    // level go on with it, so a held button counts once across screens.
    bool buttonLatch = false;
};

// The 7 x 7 cells as a grid the arrow keys step on: a key step from a cell
// lands on the middle of the next one.
PointerGrid boardPointerGrid(const BoardLayout& l);
// Reads the mouse and keeps the pointer sprite whole on the page; the board
// loop's hit tests see the clamped position too.
void readBoardPointer(Input& in);
// Builds one frame on the work page (the scene, the move counter and level
// bonus, the cells, the pointer at the mouse position) and shows it.
void drawBoardFrame(const BoardParts& p);
void drawTargetPreview(const BoardParts& p);
// Plays until the board is solved or the screen's end button is hit.
PlayedLevel playLevel(const BoardParts& p, bool buttonLatch);

}  // namespace zavik
