#include "board/board_screen.h"

#include <algorithm>

#include "gfx/palette_plan.h"
#include "gfx/rect_copy.h"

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

// Copies the tile of colour `value` from the sprite page; a value past the tile
// picture is clipped at the page's edge like every rectangle copy.
void drawTile(const BoardParts& p, int value, PageId page, int x, int y) {
    const BoardLayout& l = p.screen.layout;
    copyRectTransparent(p.video, spritePage, value * l.tileWidth, p.screen.tileRow, l.tileWidth, l.tileHeight,
                        page, x, y);
}

void drawShadowedNumber(const BoardParts& p, std::int32_t value, int xRight, int y) {
    drawNumber(p.video, p.font, workPage, value, xRight + 1, y + 1, palette_plan::shadow);
    drawNumber(p.video, p.font, workPage, value, xRight, y, palette_plan::white);
}

void toggleAltTiles(const BoardParts& p) {
    BoardScreen& s = p.screen;
    if (!s.altTiles) {
        switchSceneObject(p.scene, s.layout.altTilesOnObject);
        s.altTiles = true;
        s.tileRow = static_cast<std::int16_t>(s.layout.tileHeight + 1);
    } else {
        switchSceneObject(p.scene, s.layout.altTilesOffObject);
        s.altTiles = false;
        s.tileRow = 0;
    }
    // Drawn over the preview already on page 2; the tiles cover each other.
    drawTargetPreview(p);
}

void clickBoard(const BoardParts& p, int x, int y) {
    BoardScreen& s = p.screen;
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
    clickCell(p.board, s.hitColumn, s.hitRow);
}

}  // namespace

void readBoardPointer(Input& in) {
    readMouse(in);
    MouseState& mouse = in.mouse;
    if (mouse.x > pointerMaxX) mouse.x = pointerMaxX;
    if (mouse.y > pointerMaxY) mouse.y = pointerMaxY;
}

void drawBoardFrame(const BoardParts& p) {
    const BoardLayout& l = p.screen.layout;
    composeSceneFrame(p.video, p.scene);
    drawShadowedNumber(p, p.board.moveCount, l.movesX, l.movesY);
    drawShadowedNumber(p, p.board.levelBonus, l.bonusX, l.bonusY);
    for (int c = 0; c < boardSize; ++c) {
        for (int r = 0; r < boardSize; ++r) {
            const std::uint8_t v = p.board.board.at(c, r);
            if (v > 0) drawTile(p, v, workPage, cellLeft(l, c), cellTop(l, r));
        }
    }
    const MouseState& mouse = p.input.mouse;
    copyRectTransparent(p.video, spritePage, pointerSrcX, pointerSrcY, pointerSize, pointerSize, workPage,
                        mouse.x, mouse.y);
    copyPageRaw(p.video, pageBuffer(p.video, workPage), p.video.screen.data());
}

void drawTargetPreview(const BoardParts& p) {
    const BoardLayout& l = p.screen.layout;
    for (int c = 0; c < boardSize; ++c) {
        for (int r = 0; r < boardSize; ++r) {
            const std::uint8_t v = p.board.targetPattern.at(c, r);
            if (v > 0) drawTile(p, v, backgroundPage, cellLeft(l, c) + l.targetOffsetX, cellTop(l, r));
        }
    }
}

PlayedLevel playLevel(const BoardParts& p, bool buttonLatch) {
    const BoardButtons& buttons = p.screen.buttons;
    MouseState& mouse = p.input.mouse;
    for (;;) {
        readBoardPointer(p.input);
        drawBoardFrame(p);
        checkSolved(p.board);
        mouse.buttons = static_cast<std::int16_t>(readButtons(p.input));
        if (p.board.solved) return {LevelResult::solved, buttonLatch};
        if (mouse.buttons == 0) {
            buttonLatch = false;
            continue;
        }
        // One action per press: held buttons wait for a release.
        if (buttonLatch) continue;
        buttonLatch = true;

        const int x = mouse.x;
        const int y = mouse.y;
        if (buttons.end.contains(x, y)) return {LevelResult::left, buttonLatch};
        if (buttons.clear.contains(x, y)) {
            clearBoard(p.board);
            continue;
        }
        if (buttons.undo.contains(x, y) && p.board.undoDepth > 0) {
            undoMove(p.board);
            continue;
        }
        if (buttons.altTiles.contains(x, y)) {
            toggleAltTiles(p);
            continue;
        }
        clickBoard(p, x, y);
    }
}

}  // namespace zavik
