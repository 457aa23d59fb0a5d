#include "board/board_screen.h"

#include <algorithm>

#include "game/game.h"
#include "gfx/rect_copy.h"
#include "text/font.h"

namespace zavik {

namespace {

constexpr int pointerSize = 12;
constexpr int pointerSrcX = 0;
constexpr int pointerSrcY = 188;
constexpr int pointerMaxX = screenWidth - pointerSize;   // 308
constexpr int pointerMaxY = screenHeight - pointerSize;  // 188

int cellLeft(const BoardLayout& l, int column) {
    return l.boardLeft + 1 + column * l.cellWidth;
}
int cellTop(const BoardLayout& l, int row) {
    return l.boardTop + 1 + row * l.cellHeight;
}

// Copies the tile of colour `value` from page 1; a value past the tile
// picture is clipped at the page's edge like every rectangle copy.
void drawTile(Game& g, int value, int page, int x, int y) {
    const BoardLayout& l = g.boardScreen.layout;
    copyRectTransparent(g.video, 1, value * l.tileWidth, g.boardScreen.tileRow, l.tileWidth, l.tileHeight,
                        page, x, y);
}

void drawShadowedNumber(Game& g, std::int32_t value, int xRight, int y) {
    drawNumber(g.video, g.font, 5, value, xRight + 1, y + 1, 16);
    drawNumber(g.video, g.font, 5, value, xRight, y, 255);
}

int gameTypeIndex(const Game& g) {
    return std::min<int>(g.state.gameType, gameTypeCount - 1);
}

// The end button: the result goes into the highscore table.
void leaveBoard(Game& g) {
    if (g.state.score > g.state.bestScore) g.state.bestScore = g.state.score;
    insertHighscore(g);
    if (g.highscoreChanged) highscoreFile(g, 1);
}

void toggleAltTiles(Game& g) {
    BoardScreen& s = g.boardScreen;
    if (!s.altTiles) {
        switchSceneObject(g.scene, s.layout.altTilesOnObject);
        s.altTiles = true;
        s.tileRow = static_cast<std::int16_t>(s.layout.tileHeight + 1);
    } else {
        switchSceneObject(g.scene, s.layout.altTilesOffObject);
        s.altTiles = false;
        s.tileRow = 0;
    }
    // Drawn over the preview already on page 2; the tiles cover each other.
    drawTargetPreview(g);
}

void clickBoard(Game& g, int x, int y) {
    BoardScreen& s = g.boardScreen;
    const BoardLayout& l = s.layout;
    s.hitColumn = s.hitRow = -1;
    if (l.boardLeft < x && x < l.boardRight && l.boardTop < y && y < l.boardBottom && l.cellWidth > 0 &&
        l.cellHeight > 0) {
        s.hitColumn = static_cast<std::int16_t>((x - l.boardLeft) / l.cellWidth);
        s.hitRow = static_cast<std::int16_t>((y - l.boardTop) / l.cellHeight);
    }
    // Every layout maps its board rectangle onto cells 0..6; the range test
    // keeps a foreign layout from touching storage cells.
    if (s.hitColumn < 0 || s.hitColumn >= boardSize || s.hitRow < 0 || s.hitRow >= boardSize) return;
    clickCell(g.board, s.hitColumn, s.hitRow);
}

}  // namespace

void drawBoardFrame(Game& g) {
    const BoardLayout& l = g.boardScreen.layout;
    composeSceneFrame(g);
    drawShadowedNumber(g, g.board.moveCount, l.movesX, l.movesY);
    drawShadowedNumber(g, g.board.levelBonus, l.bonusX, l.bonusY);

    bool solved = true;
    for (int c = 0; c < boardSize; ++c) {
        for (int r = 0; r < boardSize; ++r) {
            const std::uint8_t v = g.board.board.at(c, r);
            if (v != g.board.targetPattern.at(c, r)) solved = false;
            if (v > 0) drawTile(g, v, 5, cellLeft(l, c), cellTop(l, r));
        }
    }
    g.board.solved = solved;

    // The pointer sprite stays whole on the page; the board loop's hit tests
    // see the clamped position too.
    readMouse(g.input);
    MouseState& mouse = g.input.mouse;
    if (mouse.x > pointerMaxX) mouse.x = pointerMaxX;
    if (mouse.y > pointerMaxY) mouse.y = pointerMaxY;
    copyRectTransparent(g.video, 1, pointerSrcX, pointerSrcY, pointerSize, pointerSize, 5, mouse.x, mouse.y);

    copyPageRaw(g.video, pageBuffer(g.video, 5), g.video.screen.data());
}

void drawTargetPreview(Game& g) {
    const BoardLayout& l = g.boardScreen.layout;
    for (int c = 0; c < boardSize; ++c) {
        for (int r = 0; r < boardSize; ++r) {
            const std::uint8_t v = g.board.targetPattern.at(c, r);
            if (v > 0) drawTile(g, v, 2, cellLeft(l, c) + l.targetOffsetX, cellTop(l, r));
        }
    }
}

LevelResult playLevel(Game& g) {
    BoardScreen& s = g.boardScreen;
    for (;;) {
        drawBoardFrame(g);
        g.input.mouse.buttons = static_cast<std::int16_t>(readButtons(g.input));
        if (g.board.solved) return LevelResult::solved;
        if (g.input.mouse.buttons == 0) {
            s.buttonLatch = false;
            continue;
        }
        // One action per press: held buttons wait for a release.
        if (s.buttonLatch) continue;
        s.buttonLatch = true;

        const int x = g.input.mouse.x;
        const int y = g.input.mouse.y;
        const int type = gameTypeIndex(g);
        if (endButtons[type].contains(x, y)) {
            leaveBoard(g);
            return LevelResult::left;
        }
        if (clearButtons[type].contains(x, y)) {
            clearBoard(g.board);
            continue;
        }
        if (undoButtons[type].contains(x, y) && g.board.undoDepth > 0) {
            undoMove(g.board);
            continue;
        }
        if (altTilesButtons[type].contains(x, y)) {
            toggleAltTiles(g);
            continue;
        }
        clickBoard(g, x, y);
    }
}

}  // namespace zavik
