/*
 * Checks the board rules on a bare BoardModel with no screen: what a click does to a cell and its
 * neighbours, the move count and level bonus, undo and its bounded history, and which cells count
 * toward a solved board. Boards are written as text rows, and models are built from a colour count
 * with a starting bonus of 1000 unless another is given.
 */
#include "board/board_model.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zavik::testing {
namespace {

// A board drawn as rows top to bottom, one character per column: '.' empty,
// '1'..'9' a colour. Missing rows and columns stay empty.
Board boardOf(std::initializer_list<std::string_view> rows) {
    Board b;
    int r = 0;
    for (std::string_view row : rows) {
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            b.at(c, r) = row[c] == '.' ? 0 : static_cast<std::uint8_t>(row[c] - '0');
        ++r;
    }
    return b;
}

BoardModel modelWith(std::uint8_t colours, const Board& board, std::int32_t bonus = 1000) {
    BoardModel m;
    m.colourCount = colours;
    m.board = board;
    m.levelBonus = bonus;
    return m;
}

TEST(MoveRule, NeighboursAdvanceCyclically) {
    // 2, empty, 3 with three colours: the click gives 3, 1, 1.
    BoardModel m = modelWith(3, boardOf({"2.3"}));
    // The clicked cell is empty, so this is a move. It takes colour 1, 2 steps on to 3, 3 wraps
    // round to 1, and the bonus loses 25.
    clickCell(m, 1, 0);
    EXPECT_EQ(m.board, boardOf({"311"}));
    EXPECT_EQ(m.moveCount, 1);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_EQ(m.levelBonus, 975);
}

TEST(MoveRule, OnlyOrthogonalNeighboursChange) {
    BoardModel m = modelWith(5, boardOf({"111", "1.1", "111"}));
    clickCell(m, 1, 1);
    // With five colours no neighbour wraps, so each 1 becomes 2; the diagonal cells are not
    // neighbours and keep 1.
    EXPECT_EQ(m.board, boardOf({"121", "212", "121"}));
}

TEST(MoveRule, SingleColourKeepsNeighboursAtOne) {
    BoardModel m = modelWith(1, boardOf({".1", "1"}));
    clickCell(m, 0, 0);
    // With one colour, the step from 1 wraps straight back to 1.
    EXPECT_EQ(m.board, boardOf({"11", "1"}));
}

TEST(MoveRule, ClickOnColouredCellCostsNothing) {
    BoardModel m = modelWith(3, boardOf({"21"}));
    const BoardModel before = m;
    // Cell (0, 0) already holds colour 2, so the click is not a move at all.
    clickCell(m, 0, 0);
    EXPECT_EQ(m.board, before.board);
    EXPECT_EQ(m.moveCount, 0);
    EXPECT_EQ(m.undoDepth, 0);
    EXPECT_EQ(m.levelBonus, 1000);
}

TEST(MoveRule, CornersTouchOnlyTheirTwoNeighbours) {
    // Every cell but the corner is coloured 1; the column 7 and row 7
    // storage cells hold 1 too and must not move.
    Board full;
    full.cells.fill(1);
    struct Case {
        int column, row;
        std::array<std::pair<int, int>, 2> touched;
    } cases[] = {{0, 0, {{{1, 0}, {0, 1}}}}, {6, 6, {{{5, 6}, {6, 5}}}}, {6, 0, {{{5, 0}, {6, 1}}}}};
    for (const Case& c : cases) {
        Board start = full;
        start.at(c.column, c.row) = 0;
        BoardModel m = modelWith(4, start);
        clickCell(m, c.column, c.row);
        Board expected = full;
        for (auto [col, row] : c.touched) expected.at(col, row) = 2;
        EXPECT_EQ(m.board, expected) << c.column << "," << c.row;
    }
}

TEST(MoveRule, BonusStopsAtTwentyFiveAndNegativeStaysPut) {
    struct Case {
        std::int32_t before, after;
    } cases[] = {{75, 50}, {50, 25}, {26, 1}, {25, 25}, {10, 10}, {0, 0}, {-7100, -7100}};
    for (const Case& c : cases) {
        BoardModel m = modelWith(3, Board{}, c.before);
        // Cell (3, 3) of an empty board is empty, so each case is a real move.
        clickCell(m, 3, 3);
        EXPECT_EQ(m.levelBonus, c.after) << c.before;
        EXPECT_EQ(m.moveCount, 1);
    }
}

TEST(MoveRule, NonZeroRuleFlagCountsMovesButKeepsTheBoard) {
    BoardModel m = modelWith(3, boardOf({"2.3"}), 200);
    m.ruleFlag = 7;
    const Board start = m.board;
    for (int i = 0; i < 250; ++i) clickCell(m, i % 3, 0);  // empty and coloured cells alike
    EXPECT_EQ(m.board, start);
    EXPECT_EQ(m.moveCount, 250);
    // 200 - 7 * 25 = 25, and the bonus falls no further.
    EXPECT_EQ(m.levelBonus, 25);
    // No snapshots were taken: the depth stops at the history's size and
    // undo never brings back a board of another level.
    EXPECT_EQ(m.undoDepth, historyDepth);
    // Even with every snapshot replaced by a board of 9s, undoing all the way leaves the start
    // board.
    m.history.fill(boardOf({"9999999"}));
    while (m.undoDepth > 0) undoMove(m);
    EXPECT_EQ(m.board, start);
}

TEST(Undo, RestoresTheBoardButNotTheCounters) {
    BoardModel m = modelWith(3, Board{});
    clickCell(m, 1, 1);
    const Board afterFirst = m.board;
    clickCell(m, 1, 2);
    // Undo takes back only the board. The move count and the bonus keep both moves: 1000 - 2 * 25
    // = 950.
    undoMove(m);
    EXPECT_EQ(m.board, afterFirst);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_EQ(m.moveCount, 2);
    EXPECT_EQ(m.levelBonus, 950);
    undoMove(m);
    EXPECT_EQ(m.board, Board{});
    undoMove(m);  // nothing left to take back
    EXPECT_EQ(m.board, Board{});
    EXPECT_EQ(m.undoDepth, 0);
}

TEST(Undo, NothingToTakeBackAfterAClear) {
    BoardModel m = modelWith(3, Board{});
    clickCell(m, 1, 1);
    clickCell(m, 1, 2);
    clearBoard(m);
    EXPECT_EQ(m.board, Board{});
    EXPECT_EQ(m.undoDepth, 0);
    // Clearing empties the board and the undo depth, but the moves already counted and the bonus
    // stay.
    EXPECT_EQ(m.moveCount, 2);
    EXPECT_EQ(m.levelBonus, 950);
    undoMove(m);
    EXPECT_EQ(m.board, Board{});
    EXPECT_EQ(m.undoDepth, 0);
}

TEST(Undo, FullHistoryForgetsItsOldestSnapshot) {
    BoardModel m = modelWith(3, Board{});
    // Pretend 200 moves were made: snapshot k marks itself in cell (6, 6).
    for (int k = 0; k < historyDepth; ++k) {
        m.history[k] = Board{};
        // The marker k % 250 + 1 fits in a byte and is never 0, so each snapshot differs from an
        // empty board.
        m.history[k].at(6, 6) = static_cast<std::uint8_t>(k % 250 + 1);
    }
    m.undoDepth = historyDepth;
    m.board.at(0, 6) = 3;
    const Board beforeMove = m.board;
    // A click at full depth keeps the depth at historyDepth by dropping the oldest snapshot.
    clickCell(m, 3, 3);
    EXPECT_EQ(m.undoDepth, historyDepth);
    EXPECT_EQ(m.moveCount, 1);
    EXPECT_EQ(m.board.at(3, 3), 1);
    undoMove(m);
    EXPECT_EQ(m.board, beforeMove);
    // 199 more undos reach the old snapshot 1; old snapshot 0 is gone.
    while (m.undoDepth > 0) undoMove(m);
    // Snapshot k carries marker k + 1, so marker 2 is the old snapshot 1.
    EXPECT_EQ(m.board.at(6, 6), 2);
}

TEST(Solved, ComparesThePlayedCellsOnly) {
    BoardModel m;
    checkSolved(m);
    EXPECT_TRUE(m.solved) << "an empty target is solved by the empty board";

    // Column 7 and row 7 are storage, so a difference there does not stop the board from being
    // solved.
    m.targetPattern.at(7, 2) = 5;  // storage column and row never count
    m.targetPattern.at(3, 7) = 5;
    m.board.at(7, 0) = 1;
    checkSolved(m);
    EXPECT_TRUE(m.solved);

    m.targetPattern.at(6, 6) = 1;
    checkSolved(m);
    EXPECT_FALSE(m.solved) << "an empty cell matches only an empty target cell";
    m.board.at(6, 6) = 1;
    checkSolved(m);
    EXPECT_TRUE(m.solved);
}

TEST(Solved, ClearForLevelEmptiesBoardAndFirstSnapshot) {
    BoardModel m = modelWith(3, boardOf({"123"}));
    m.history[0] = boardOf({"3"});
    m.history[5] = boardOf({"3"});
    m.undoDepth = 9;
    m.moveCount = 4;
    m.solved = true;
    clearBoardForLevel(m);
    EXPECT_EQ(m.board, Board{});
    EXPECT_EQ(m.history[0], Board{});
    EXPECT_EQ(m.history[5], boardOf({"3"})) << "older snapshots are kept";
    EXPECT_EQ(m.undoDepth, 0);
    // Unlike clearBoard, this also restarts the move count for the new level.
    EXPECT_EQ(m.moveCount, 0);
    EXPECT_FALSE(m.solved);
    EXPECT_EQ(m.levelBonus, 1000) << "the bonus belongs to the level file";
}

}  // namespace
}  // namespace zavik::testing
