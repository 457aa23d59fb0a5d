#pragma once
// Solver for the board puzzle.
//
// Every click fills one empty cell and never empties one, so a target with k
// coloured cells takes exactly k clicks. A cell ends with colour
// 1 + (coloured neighbours clicked after it), wrapped by the colour count.
// Solving means ordering the coloured cells so that every cell gets the right
// number of later neighbours. The search peels cells off from the end of the
// order: a cell may be the last of the remaining ones when the number of its
// already peeled neighbours fits its colour.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/board_model.h"

namespace zavik::levels {

inline constexpr int cellCount = boardSize * boardSize;  // 49 played cells

// Played cell index: column * 7 + row.
inline constexpr int cellIndex(int column, int row) { return column * boardSize + row; }

// A level's puzzle: the colour count and the 49 target values (0 = empty).
struct Puzzle {
    int colours = 4;
    std::array<std::uint8_t, cellCount> value{};

    static Puzzle fromBoard(int colours, const Board& target);
    Board toBoard() const;
    int colouredCells() const;
    bool operator==(const Puzzle&) const = default;
};

struct Click {
    int column = 0;
    int row = 0;
    bool operator==(const Click&) const = default;
};

struct SolveStats {
    std::uint64_t nodes = 0;  // search nodes (branch points and propagations)
};

// A click order that builds the target from an empty board, or nothing when
// the target cannot be built. nodeLimit = 0 means no limit; when the limit is
// hit the answer is nothing and `exhausted` is set.
struct SolveResult {
    std::optional<std::vector<Click>> clicks;
    bool exhausted = false;
    SolveStats stats;
};
SolveResult solvePuzzle(const Puzzle& p, std::uint64_t nodeLimit = 0);

// Number of essentially different solutions, counted up to `cap`: two click
// orders are the same solution when they differ only by swapping clicks on
// cells that are not neighbours (they give every cell the same later
// neighbours). Click orders of one solution are not counted separately.
std::uint64_t countSolutions(const Puzzle& p, std::uint64_t cap, SolveStats* stats = nullptr);

// The target a click order produces, computed with the game's own board model.
// Clicks on cells that are already coloured are ignored, as in the game.
Board replayClicks(int colours, const std::vector<Click>& clicks);
bool clicksSolve(const Puzzle& p, const std::vector<Click>& clicks);

// Neighbour masks of the 49 cells (bit i = cell i).
const std::array<std::uint64_t, cellCount>& neighbourMasks();

}  // namespace zavik::levels
