/*
 * Runs the board screen on the headless back end through BoardRig. Single frames from
 * drawBoardFrame are checked pixel by pixel on the shown screen. Whole play loops are driven by a
 * scripted pointer until playBoardLevel returns, or until the script's quit makes it throw
 * QuitRequested. The tests fix the drawing order, the pointer's clamping, tile clipping, every
 * game type's layout, and what presses, buttons, the alternate tiles and the end button do.
 */
#include "board/board_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board_support.h"
#include "host/desktop/grid_step.h"

namespace zavik::testing {
namespace {

// A scene object drawn opaquely from page 1 (x, y) .. (x + w, y + h).
void addStaticObject(SceneTable& scene, int n, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                     std::int16_t srcX, std::int16_t srcY, int successor = 0) {
    // The object count grows to n but never shrinks, so objects added in any order all stay
    // counted.
    scene.objectCount = static_cast<std::int16_t>(std::max<int>(scene.objectCount, n));
    scene.flags[n] = {state_flag::on | state_flag::drawn, 0};
    scene.rects[n] = {srcX, srcY, w, h, x, y, 1};
    // The third motion word names the object this one hands over to; the alternate-tiles test
    // pairs objects 1 and 2 this way.
    scene.motion[n].words[2] = static_cast<std::int16_t>(successor);
}

TEST(BoardFrame, EmptyTargetIsSolvedOnTheFirstFrame) {
    BoardRig rig;
    Game& g = rig.g();
    // Only a storage cell is set, so the target is empty on the played cells and the cleared board
    // already matches it.
    g.board.targetPattern.at(7, 3) = 2;  // storage cells do not count
    clearBoardForLevel(g.board);
    EXPECT_EQ(playBoardLevel(g), LevelResult::solved);
    EXPECT_EQ(g.machine.framesPresented(), 1u);
    EXPECT_EQ(g.board.moveCount, 0);
}

TEST(BoardFrame, DrawsSceneThenNumbersThenTilesThenPointer) {
    BoardRig rig(1);
    Game& g = rig.g();
    const BoardLayout& l = g.boardScreen.layout;
    g.board.board.at(0, 0) = 2;
    g.board.board.at(3, 4) = 1;
    g.board.targetPattern.at(0, 0) = 2;
    g.board.moveCount = 7;
    g.board.levelBonus = 1234;
    // A scene object of colour 60 under cell (0, 0) and the pointer.
    fillRect(g.video.pages[0], 0, 100, 40, 40, 60);
    addStaticObject(g.scene, 1, 0, 0, 40, 40, 0, 100);
    rig.platform.moveTo(5, 5);
    readBoardPointer(g.input);
    drawBoardFrame(g.boardParts());
    checkSolved(g.board);

    EXPECT_FALSE(g.board.solved) << "cell (3, 4) is not in the target";
    EXPECT_EQ(rig.shown(6, 6), pointerColour) << "pointer over everything";
    // The offsets assume cells 20 pixels wide and 22 high, starting one pixel inside boardLeft and
    // boardTop, so (18, 20) lies in cell (0, 0).
    EXPECT_EQ(rig.shown(l.boardLeft + 18, l.boardTop + 20), tileColour(2)) << "tile over the scene";
    // Cell (1, 0) is empty, so the scene object under it, colour 60 over x 0..39, shows through.
    EXPECT_EQ(rig.shown(l.boardLeft + 1 + 20 + 5, l.boardTop + 1 + 5), 60) << "empty cells show the scene";
    EXPECT_EQ(rig.shown(l.boardLeft + 1 + 3 * 20, l.boardTop + 1 + 4 * 22), tileColour(1));
    EXPECT_EQ(rig.shown(200, 100), backgroundColour);
    // Move counter 7 right-aligned at movesX with its shadow one pixel off.
    EXPECT_EQ(rig.shown(l.movesX - 5, l.movesY), 255);
    EXPECT_EQ(rig.shown(l.movesX - 1, l.movesY + 8), 16);
    // Bonus 1234: four digits ending at bonusX.
    EXPECT_EQ(rig.shown(l.bonusX - 24, l.bonusY), 255);
    EXPECT_EQ(rig.shown(l.bonusX - 25, l.bonusY), backgroundColour);
    // Each drawn frame advances the scene's frame counter by one.
    EXPECT_EQ(g.scene.frameCounter, 1);

    // Without the extra tile only (0, 0) is coloured, which is exactly what the target holds.
    g.board.board.at(3, 4) = 0;
    drawBoardFrame(g.boardParts());
    checkSolved(g.board);
    EXPECT_TRUE(g.board.solved);
}

TEST(BoardFrame, PointerIsClampedToThePage) {
    BoardRig rig(0);
    Game& g = rig.g();
    rig.platform.moveTo(319, 199);
    readBoardPointer(g.input);
    drawBoardFrame(g.boardParts());
    // The 12 by 12 pointer is held at 320 - 12 = 308 and 200 - 12 = 188, so it still reaches the
    // last column and row.
    EXPECT_EQ(g.input.mouse.x, 308);
    EXPECT_EQ(g.input.mouse.y, 188);
    EXPECT_EQ(rig.shown(308, 188), pointerColour);
    EXPECT_EQ(rig.shown(319, 199), pointerColour);
    EXPECT_EQ(rig.shown(307, 199), backgroundColour);

    // Inside those limits the position passes through unchanged.
    rig.platform.moveTo(200, 50);
    readBoardPointer(g.input);
    drawBoardFrame(g.boardParts());
    EXPECT_EQ(g.input.mouse.x, 200);
    EXPECT_EQ(g.input.mouse.y, 50);
}

TEST(BoardFrame, TileValuesPastThePictureAreClipped) {
    BoardRig rig(1);
    Game& g = rig.g();
    // Tile 15 starts at x 300 and is cut at the page edge; 255 lies wholly
    // outside and draws nothing.
    fillRect(g.video.pages[0], 300, 0, 20, 22, 90);
    g.board.board.at(0, 0) = 15;
    g.board.board.at(1, 0) = 255;
    g.board.colourCount = 0;  // values are used as they are
    rig.platform.moveTo(300, 190);
    readBoardPointer(g.input);
    drawBoardFrame(g.boardParts());
    const BoardLayout& l = g.boardScreen.layout;
    // Column 19 of cell (0, 0) is tile 15's last pixel at x 319. Column 20 belongs to cell (1, 0),
    // where tile 255, at x 5100, adds nothing.
    EXPECT_EQ(rig.shown(l.boardLeft + 1 + 19, l.boardTop + 1), 90);
    EXPECT_EQ(rig.shown(l.boardLeft + 1 + 20, l.boardTop + 1), backgroundColour);
}

TEST(BoardLayouts, BoardRectangleMapsOntoSevenBySevenCells) {
    for (int type = 0; type < gameTypeCount; ++type) {
        const BoardLayout& l = content::gameTypes[type].layout;
        // The last pixel inside the right and bottom edges must fall in cell 6, so the board has
        // exactly seven columns and seven rows.
        EXPECT_EQ((l.boardRight - 1 - l.boardLeft) / l.cellWidth, 6) << type;
        EXPECT_EQ((l.boardBottom - 1 - l.boardTop) / l.cellHeight, 6) << type;
        // No button lies on the board, and undo never overlaps the buttons
        // tested after it.
        const BoardButtons& buttons = content::gameTypes[type].buttons;
        for (const ButtonRect& b : {buttons.clear, buttons.undo, buttons.end, buttons.altTiles}) {
            // A button and the board count as apart when the button lies wholly beyond one of the
            // board's edges, with one pixel of slack.
            const bool apart = b.x1 + 1 >= l.boardRight || b.x2 - 1 <= l.boardLeft ||
                               b.y1 + 1 >= l.boardBottom || b.y2 - 1 <= l.boardTop;
            EXPECT_TRUE(apart) << "type " << type;
        }
        // The arrow keys step onto cell middles: each must hit its own cell
        // and lie where the board's pointer can be.
        const PointerGrid grid = boardPointerGrid(l);
        for (int c = 0; c < 7; ++c)
            for (int r = 0; r < 7; ++r) {
                const GridPoint m = cellMiddle(grid, c, r);
                EXPECT_TRUE(l.boardLeft < m.x && m.x < l.boardRight && l.boardTop < m.y && m.y < l.boardBottom)
                    << "type " << type << " cell " << c << "," << r;
                EXPECT_EQ((m.x - l.boardLeft) / l.cellWidth, c) << type;
                EXPECT_EQ((m.y - l.boardTop) / l.cellHeight, r) << type;
                // This keeps each middle within the pointer's clamped range, so an arrow-key step
                // is never moved by the clamp.
                EXPECT_TRUE(m.x <= screenWidth - 12 && m.y <= screenHeight - 12) << type;
            }
        const ButtonRect& u = content::gameTypes[type].buttons.undo;
        const ButtonRect& a = content::gameTypes[type].buttons.altTiles;
        EXPECT_TRUE(u.x1 + 1 >= a.x2 || u.x2 <= a.x1 + 1 || u.y1 + 1 >= a.y2 || u.y2 <= a.y1 + 1) << type;
    }
}

TEST(BoardLoop, HeldPressMakesOneMove) {
    BoardRig rig(1);
    Game& g = rig.g();
    g.board.colourCount = 3;
    g.board.targetPattern.at(6, 6) = 1;
    // The press lands on the empty cell (2, 2) and gives it colour 1.
    rig.platform.moveTo(rig.cellX(2), rig.cellY(2));
    rig.platform.press();
    rig.platform.waitFrames(10);
    rig.platform.moveTo(rig.cellX(3), rig.cellY(2));  // still held: no move
    rig.platform.waitFrames(10);
    rig.platform.release();
    rig.platform.waitFrames(2);
    // Only after the release does a press count again. Cell (3, 2) takes colour 1, and its
    // coloured neighbour (2, 2) steps to 2.
    rig.clickAt(rig.cellX(3), rig.cellY(2));
    rig.platform.waitFrames(2);
    rig.platform.quit();
    // With the script over, the quit is the loop's only way out.
    EXPECT_THROW(playBoardLevel(g), QuitRequested);
    EXPECT_EQ(g.board.moveCount, 2);
    EXPECT_EQ(g.board.board.at(2, 2), 2);
    EXPECT_EQ(g.board.board.at(3, 2), 1);
    // hitColumn and hitRow keep the last cell a press landed on.
    EXPECT_EQ(g.boardScreen.hitColumn, 3);
    EXPECT_EQ(g.boardScreen.hitRow, 2);
}

TEST(BoardLoop, ButtonsAreTestedBeforeTheBoard) {
    BoardRig rig(1);
    Game& g = rig.g();
    // Move the board under the clear button (181..202 x 164..176).
    BoardLayout& l = g.boardScreen.layout;
    // With cells 20 by 22, (190, 170) maps to ((190 - 150) / 20, (170 - 100) / 22) = (2, 3), and
    // (260, 120) maps to (5, 0).
    l.boardLeft = 150, l.boardTop = 100, l.boardRight = 290, l.boardBottom = 254;
    g.board.targetPattern.at(6, 6) = 1;
    rig.clickAt(190, 170);  // inside the clear button and cell (2, 3)
    rig.clickAt(260, 120);  // cell (5, 0), outside every button
    rig.platform.waitFrames(2);
    rig.platform.quit();
    EXPECT_THROW(playBoardLevel(g), QuitRequested);
    // The clear button takes the first click, so only the second is a move and cell (2, 3) stays
    // empty.
    EXPECT_EQ(g.board.moveCount, 1);
    EXPECT_EQ(g.board.board.at(2, 3), 0);
    EXPECT_EQ(g.board.board.at(5, 0), 1);
}

TEST(BoardLoop, ClearAndUndoButtons) {
    BoardRig rig(1);
    Game& g = rig.g();
    g.board.colourCount = 4;
    g.board.targetPattern.at(6, 6) = 1;
    auto board = [&] { return g.board.board; };
    Board afterOne, afterTwo;
    rig.clickAt(160, 170);  // undo with nothing to take back: nothing at all
    rig.clickAt(rig.cellX(1), rig.cellY(1));
    // call runs its function at this point of the script, so the board is read between clicks.
    rig.platform.call([&] { afterOne = board(); });
    rig.clickAt(rig.cellX(1), rig.cellY(2));
    rig.platform.call([&] { afterTwo = board(); });
    rig.clickAt(160, 170);  // undo
    rig.platform.call([&] {
        EXPECT_EQ(board(), afterOne);
        // Undo leaves the move count at 2.
        EXPECT_EQ(g.board.moveCount, 2);
    });
    rig.clickAt(rig.cellX(1), rig.cellY(2));
    rig.clickAt(190, 170);  // clear
    rig.platform.call([&] { EXPECT_EQ(board(), Board{}); });
    rig.clickAt(160, 170);  // undo after clear: nothing
    rig.platform.waitFrames(2);
    rig.platform.quit();
    EXPECT_THROW(playBoardLevel(g), QuitRequested);
    // The click at (1, 2) stepped its coloured neighbour (1, 1) from 1 to 2.
    EXPECT_EQ(afterTwo.at(1, 1), 2);
    EXPECT_EQ(g.board.board, Board{});
    // Three cell clicks were moves; the undos and the clear added none.
    EXPECT_EQ(g.board.moveCount, 3);
    EXPECT_EQ(g.board.undoDepth, 0);
}

TEST(BoardLoop, AltTilesButtonSwitchesObjectsAndTileRowAndBack) {
    BoardRig rig(1);
    Game& g = rig.g();
    const BoardLayout& l = g.boardScreen.layout;
    g.board.targetPattern.at(0, 0) = 3;
    // Objects 1 and 2 (the layout's pair) hand over to each other.
    fillRect(g.video.pages[0], 0, 120, 10, 10, 61);
    fillRect(g.video.pages[0], 10, 120, 10, 10, 62);
    addStaticObject(g.scene, 1, 290, 10, 10, 10, 0, 120, 2);
    addStaticObject(g.scene, 2, 290, 10, 10, 10, 10, 120, 1);
    // Object 2 is drawn but not switched on, so at first only object 1 shows.
    g.scene.flags[2].stateFlags = state_flag::drawn;
    drawTargetPreview(g.boardParts());
    const int previewX = l.boardLeft + 1 + l.targetOffsetX;
    const int previewY = l.boardTop + 1;
    // The target preview is drawn on page 2 from the normal tile row.
    ASSERT_EQ(rig.onPage(2, previewX, previewY), tileColour(3));

    rig.clickAt(125, 170);
    rig.platform.call([&] {
        EXPECT_TRUE(g.boardScreen.altTiles);
        // The tile row moves to the alternate tiles that BoardRig painted at y = tileHeight + 1,
        // the preview is redrawn from that row, and object 2's colour 62 now shows.
        EXPECT_EQ(g.boardScreen.tileRow, l.tileHeight + 1);
        EXPECT_EQ(rig.onPage(2, previewX, previewY), altTileColour(3));
        EXPECT_EQ(rig.shown(295, 15), 62);
    });
    // A second click switches everything back; this is checked after the loop ends.
    rig.clickAt(125, 170);
    rig.platform.waitFrames(2);
    rig.platform.quit();
    EXPECT_THROW(playBoardLevel(g), QuitRequested);
    EXPECT_FALSE(g.boardScreen.altTiles);
    EXPECT_EQ(g.boardScreen.tileRow, 0);
    EXPECT_EQ(rig.onPage(2, previewX, previewY), tileColour(3));
    EXPECT_EQ(g.scene.flags[1].stateFlags & state_flag::on, state_flag::on);
    EXPECT_EQ(g.scene.flags[2].stateFlags & state_flag::on, 0);
    EXPECT_EQ(rig.shown(295, 15), 61);
    EXPECT_EQ(g.board.moveCount, 0) << "not a move";
}

TEST(BoardLoop, EndButtonEntersTheHighscoreAndLeaves) {
    BoardRig rig(3);
    Game& g = rig.g();
    // Slot s holds score 100 * s.
    for (int slot = 0; slot < highscoreSlots; ++slot) g.highscores.setScore(slot, 100 * slot);
    g.state.score = 450;
    g.state.bestScore = 300;
    g.state.level = 17;
    g.board.targetPattern.at(0, 0) = 1;
    rig.clickAt(247, 20);  // end button of game type 3
    // The end button ends the level as left, not solved, and keeps the score and level.
    EXPECT_EQ(playBoardLevel(g), LevelResult::left);
    EXPECT_EQ(g.state.bestScore, 450);
    EXPECT_EQ(g.state.score, 450);
    EXPECT_EQ(g.state.level, 17);
    // 450 is entered at slot 4 with level 17, and the best score rises from 300 to 450.
    EXPECT_EQ(g.highscores.score(4), 450);
    EXPECT_EQ(g.highscores.level(4), 17);
    ASSERT_TRUE(std::filesystem::exists(rig.scores.path()));
    EXPECT_EQ(std::filesystem::file_size(rig.scores.path()), highscoreFileBytes);
}

TEST(BoardLoop, EndButtonWithoutAPlaceWritesNothing) {
    BoardRig rig(0);
    Game& g = rig.g();
    // Every slot holds at least 1000, so score 5 gets no place, and the best score of 90 stays
    // because 5 is lower.
    for (int slot = 0; slot < highscoreSlots; ++slot) g.highscores.setScore(slot, 1000 + slot);
    g.state.score = 5;
    g.state.bestScore = 90;
    g.board.targetPattern.at(0, 0) = 1;
    rig.clickAt(230, 55);
    EXPECT_EQ(playBoardLevel(g), LevelResult::left);
    EXPECT_EQ(g.state.bestScore, 90);
    EXPECT_FALSE(std::filesystem::exists(rig.scores.path()));
}

TEST(BoardLoop, PlaysAWholeLevelFromItsFile) {
    BoardRig rig(1);
    Game& g = rig.g();
    Board target;
    target.at(2, 3) = 2;
    target.at(3, 3) = 1;
    // Level 1 gets 3 colours, rule 0, the value 2 for par and the two-cell target.
    rig.writeLevel(1, 3, 0, 2, target);
    loadLevel(g.board, g.data, g.state.level, g.state.startLevel, g.errorScreen());
    clearBoardForLevel(g.board);
    drawTargetPreview(g.boardParts());
    // A wrong move taken back, then the two right ones.
    rig.clickAt(rig.cellX(0), rig.cellY(0));
    // Undo takes back the wrong move but not its count.
    rig.clickAt(160, 170);
    rig.clickAt(rig.cellX(2), rig.cellY(3));
    // The first cell click gives (2, 3) colour 1. The second gives (3, 3) colour 1 and steps (2,
    // 3) to 2, which matches the target.
    rig.clickAt(rig.cellX(3), rig.cellY(3));
    EXPECT_EQ(playBoardLevel(g), LevelResult::solved);
    EXPECT_EQ(g.board.moveCount, 3);
    // Each of the three moves took 25 off, and the undo gave nothing back.
    EXPECT_EQ(g.board.levelBonus, 1000 + 300 + 200 - 75);
    EXPECT_EQ(g.board.board, target);
    // The last frame shows the final board.
    EXPECT_EQ(rig.shown(rig.cellX(2), rig.cellY(3)), tileColour(2));
}

TEST(BoardLoop, RuleFlagClicksCountButChangeNothing) {
    BoardRig rig(2);
    Game& g = rig.g();
    // A non-zero rule flag makes every click a counted move that changes no cell.
    g.board.ruleFlag = 1;
    g.board.levelBonus = 100;
    g.board.targetPattern.at(0, 0) = 1;
    for (int i = 0; i < 5; ++i) rig.clickAt(rig.cellX(i), rig.cellY(0));
    rig.platform.waitFrames(2);
    rig.platform.quit();
    EXPECT_THROW(playBoardLevel(g), QuitRequested);
    EXPECT_EQ(g.board.moveCount, 5);
    // 100 - 3 * 25 = 25, and the last two moves leave the bonus there.
    EXPECT_EQ(g.board.levelBonus, 25);
    EXPECT_EQ(g.board.board, Board{});
}

}  // namespace
}  // namespace zavik::testing
