#pragma once
// Levels as text, for players who make their own level sets, and the test
// every level file of a data directory must pass to be played as meant.
//
// The text form:
//     # comments start with '#'
//     colours 4
//     ..12...
//     .1231..
//     (seven rows of seven cells, top row first: '.' empty, 1..8 a colour)
// from-text refuses boards the game cannot show or the player cannot build,
// and sets par to the number of coloured cells, the exact minimum of moves.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zavik::levels {

// Colours a level may use: the tile pictures hold tiles 1..8.
inline constexpr int maxLevelColours = 8;
// Search steps the solver may take before a board counts as undecided.
inline constexpr std::uint64_t levelSolveNodeLimit = 5'000'000;

// What a player must change to make the level file right, one sentence each
// (empty: the game plays it as meant). Names no file; callers do.
std::vector<std::string> levelFileProblems(std::span<const std::uint8_t> bytes);

// The text form of a level file (at least 68 bytes: see levelFileProblems).
std::string levelToText(std::span<const std::uint8_t> bytes);
// Only its colour line and board rows, as from-text reads them.
std::string levelGrid(std::span<const std::uint8_t> bytes);

struct LevelFromText {
    std::vector<std::uint8_t> bytes;  // the 68 bytes, when `error` is empty
    std::string error;                // "line N: what is wrong" or a whole-board problem
};
LevelFromText levelFromText(std::string_view text);

}  // namespace zavik::levels
