/*
 * Runs the board screen of a level. Each pass of playLevel reads the pointer and clamps it, builds
 * and shows a frame, tests for a solved board, and then passes only a fresh press to the end,
 * clear, undo, alternate-tiles or board handling, in that order. BoardScreen is the state these
 * steps share: toggleAltTiles sets tileRow, which drawTile reads, and clickBoard leaves the hit
 * cell in it. While the loop runs, a pointer grid over the cells is set on the machine for
 * steering with keys.
 */
#include "board/board_screen.h"

#include <algorithm>

#include "gfx/palette_plan.h"
#include "gfx/rect_copy.h"

namespace zavik {

namespace {

// The pointer sprite is 12 x 12, read from the sprite page at (0, 188). Clamping its corner to
// 308, 188 keeps all of it on the page.
constexpr int pointerSize = 12;
constexpr int pointerSrcX = 0;
constexpr int pointerSrcY = 188;
constexpr int pointerMaxX = screenWidth - pointerSize;   // 308
constexpr int pointerMaxY = screenHeight - pointerSize;  // 188

// The +1 puts a tile just inside its cell's border. In layout 0, column 2 starts at 11 + 1 + 2 *
// 16 = 44.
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
    // The tile's column in the sprite page is value * tileWidth, so colour 3 in layout 0 is read
    // from x 45. The row is tileRow. Callers draw only values above 0.
    copyRectTransparent(p.video, spritePage, value * l.tileWidth, p.screen.tileRow, l.tileWidth, l.tileHeight,
                        page, x, y);
}

void toggleAltTiles(const BoardParts& p) {
    BoardScreen& s = p.screen;
    if (!s.altTiles) {
        switchSceneObject(p.scene, s.layout.altTilesOnObject);
        s.altTiles = true;
        // The alternate tiles lie one line below the normal row, which is row 17 in layout 0.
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
    // The reset means a click outside the board leaves no stale cell from an earlier click.
    s.hitColumn = s.hitRow = -1;
    // The strict comparisons leave out the border lines, and the size test guards the divisions
    // below against zero.
    if (l.boardLeft < x && x < l.boardRight && l.boardTop < y && y < l.boardBottom && l.cellWidth > 0 &&
        l.cellHeight > 0) {
        // In layout 0, a click at (60, 100) gives column (60 - 11) / 16 = 3 and row (100 - 69) /
        // 18 = 1.
        s.hitColumn = static_cast<std::int16_t>((x - l.boardLeft) / l.cellWidth);
        s.hitRow = static_cast<std::int16_t>((y - l.boardTop) / l.cellHeight);
    }
    // Every layout maps its board rectangle onto cells 0..6; the range test
    // keeps a foreign layout from touching storage cells.
    if (s.hitColumn < 0 || s.hitColumn >= boardSize || s.hitRow < 0 || s.hitRow >= boardSize) return;
    clickCell(p.board, s.hitColumn, s.hitRow);
}

// The board's cells, for a player steering the arrow with keys; dropped
// when the loop is left, however it is left.
struct BoardGridForKeys {
    // Setting the grid here and dropping it in the destructor means that a return or an exception
    // from playLevel both clear it.
    BoardGridForKeys(Machine& machine, const BoardLayout& l) : machine(machine) {
        machine.setPointerGrid(boardPointerGrid(l));
    }
    ~BoardGridForKeys() { machine.setPointerGrid({}); }
    BoardGridForKeys(const BoardGridForKeys&) = delete;
    BoardGridForKeys& operator=(const BoardGridForKeys&) = delete;
    Machine& machine;
};

}  // namespace

PointerGrid boardPointerGrid(const BoardLayout& l) {
    PointerGrid g;
    g.left = l.boardLeft;
    g.top = l.boardTop;
    g.cellWidth = l.cellWidth;
    g.cellHeight = l.cellHeight;
    g.columns = g.rows = boardSize;
    return g;
}

void readBoardPointer(Input& in) {
    readMouse(in);
    MouseState& mouse = in.mouse;
    // Only the upper edges are clamped. Values below 0 are left as readMouse gives them.
    if (mouse.x > pointerMaxX) mouse.x = pointerMaxX;
    if (mouse.y > pointerMaxY) mouse.y = pointerMaxY;
}

void drawBoardFrame(const BoardParts& p) {
    const BoardLayout& l = p.screen.layout;
    composeSceneFrame(p.video, p.scene);
    const Shadow shadow{palette_plan::shadow};
    const int white = palette_plan::white;
    drawShadowedNumber(p.video, p.font, workPage, p.board.moveCount, l.movesX, l.movesY, white, shadow);
    drawShadowedNumber(p.video, p.font, workPage, p.board.levelBonus, l.bonusX, l.bonusY, white, shadow);
    for (int c = 0; c < boardSize; ++c) {
        for (int r = 0; r < boardSize; ++r) {
            const std::uint8_t v = p.board.board.at(c, r);
            // A cell of 0 is empty: nothing is drawn there, so the scene beneath shows through.
            if (v > 0) drawTile(p, v, workPage, cellLeft(l, c), cellTop(l, r));
        }
    }
    const MouseState& mouse = p.input.mouse;
    // The pointer is drawn after the cells so that it stays on top of them.
    copyRectTransparent(p.video, spritePage, pointerSrcX, pointerSrcY, pointerSize, pointerSize, workPage,
                        mouse.x, mouse.y);
    // The frame appears only here, when the whole work page has been copied to the screen.
    copyPageRaw(p.video, pageBuffer(p.video, workPage), p.video.screen.data());
}

void drawTargetPreview(const BoardParts& p) {
    const BoardLayout& l = p.screen.layout;
    for (int c = 0; c < boardSize; ++c) {
        for (int r = 0; r < boardSize; ++r) {
            const std::uint8_t v = p.board.targetPattern.at(c, r);
            // The preview is drawn on the background page, shifted right by targetOffsetX. In
            // layout 0, cell 0 lands at 12 + 129 = 141.
            if (v > 0) drawTile(p, v, backgroundPage, cellLeft(l, c) + l.targetOffsetX, cellTop(l, r));
        }
    }
}

PlayedLevel playLevel(const BoardParts& p, bool buttonLatch) {
    const BoardButtons& buttons = p.screen.buttons;
    MouseState& mouse = p.input.mouse;
    const BoardGridForKeys grid(p.input.machine, p.screen.layout);
    for (;;) {
        readBoardPointer(p.input);
        drawBoardFrame(p);
        // The board is tested after drawing, so the move that solves it is shown before the loop
        // returns.
        checkSolved(p.board);
        mouse.buttons = static_cast<std::int16_t>(readButtons(p.input));
        // The latch is returned so that a button still held when the loop leaves is not taken
        // again as a new press.
        if (p.board.solved) return {LevelResult::solved, buttonLatch};
        if (!takeNewPress(buttonLatch, mouse.buttons)) continue;

        const int x = mouse.x;
        const int y = mouse.y;
        // The tests run in order, so a point inside two rectangles goes to the first of them. An
        // undo click with nothing to take back falls through to the board test.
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
