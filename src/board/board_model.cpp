#include "board/board_model.h"

#include <algorithm>

namespace zavik {

void clearBoardForLevel(BoardModel& m) {
    m.board = Board{};
    m.history[0] = Board{};
    m.solved = false;
    m.undoDepth = 0;
    m.moveCount = 0;
}

void clickCell(BoardModel& m, int column, int row) {
    if (m.ruleFlag != 0) {
        applyMoveEffect(m, column, row);
        return;
    }
    if (m.board.at(column, row) != 0) return;
    if (m.undoDepth >= historyDepth) {
        // A full history forgets its oldest snapshot so the newest 200 moves
        // can still be taken back.
        std::move(m.history.begin() + 1, m.history.end(), m.history.begin());
        m.undoDepth = historyDepth - 1;
    }
    m.history[m.undoDepth] = m.board;
    std::uint8_t& cell = m.board.at(column, row);
    cell = static_cast<std::uint8_t>(cell + 1 > m.colourCount ? 1 : cell + 1);
    applyMoveEffect(m, column, row);
}

void applyMoveEffect(BoardModel& m, int column, int row) {
    if (m.ruleFlag == 0) {
        auto advance = [&](int c, int r) {
            std::uint8_t& v = m.board.at(c, r);
            if (v == 0) return;
            v = static_cast<std::uint8_t>(v + 1 > m.colourCount ? 1 : v + 1);
        };
        if (column > 0) advance(column - 1, row);
        if (column < boardSize - 1) advance(column + 1, row);
        if (row > 0) advance(column, row - 1);
        if (row < boardSize - 1) advance(column, row + 1);
    }
    // Under the other rule no snapshot is taken, so the depth must not run
    // past the history or point at snapshots of an earlier level.
    if (m.undoDepth < historyDepth) ++m.undoDepth;
    ++m.moveCount;
    if (m.levelBonus > 25) m.levelBonus -= 25;
}

void undoMove(BoardModel& m) {
    if (m.undoDepth <= 0) return;
    --m.undoDepth;
    if (m.ruleFlag != 0) return;  // no snapshot was written for these moves
    m.board = m.history[m.undoDepth];
}

void clearBoard(BoardModel& m) {
    m.board = Board{};
    m.undoDepth = 0;
}

bool playedCellsEqual(const Board& a, const Board& b) {
    for (int c = 0; c < boardSize; ++c)
        for (int r = 0; r < boardSize; ++r)
            if (a.at(c, r) != b.at(c, r)) return false;
    return true;
}

void checkSolved(BoardModel& m) { m.solved = playedCellsEqual(m.board, m.targetPattern); }

}  // namespace zavik
