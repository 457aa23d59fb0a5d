#pragma once
// The 7 x 7 puzzle board as a model: no screen, no input. The level tools use
// this very code, so the rule exists once.
#include <array>
#include <cstdint>

namespace zavik {

inline constexpr int boardSize = 7;      // played columns and rows
inline constexpr int boardStride = 8;    // storage is 8 x 8, column-major
inline constexpr int historyDepth = 200;

// 8 x 8 cell values indexed column * 8 + row; columns and rows 0..6 are played.
struct Board {
    std::array<std::uint8_t, 64> cells{};
    std::uint8_t& at(int column, int row) { return cells[column * boardStride + row]; }
    std::uint8_t at(int column, int row) const { return cells[column * boardStride + row]; }
    bool operator==(const Board&) const = default;
};

struct BoardModel {
    Board board;
    Board targetPattern;
    std::array<Board, historyDepth> history{};
    std::int16_t undoDepth = 0;
    std::int16_t moveCount = 0;
    std::int16_t parMoves = 0;
    std::uint8_t colourCount = 4;
    std::uint8_t ruleFlag = 0;
    bool solved = false;
    // The bonus of the level being played; each move costs 25 while above 25.
    std::int32_t levelBonus = 0;
};

void clearBoardForLevel(BoardModel& m);
void clickCell(BoardModel& m, int column, int row);
void applyMoveEffect(BoardModel& m, int column, int row);
void undoMove(BoardModel& m);   // only while undoDepth > 0
void clearBoard(BoardModel& m);
void checkSolved(BoardModel& m);
bool playedCellsEqual(const Board& a, const Board& b);

}  // namespace zavik
