#pragma once
// The game's level set: difficulty measure, generator and checker.
//
// The data build writes the level files with:
//     for (const auto& spec : zavik::levels::shippedLevelSet())
//         write(zavik::levelFileName(spec.number), zavik::levels::levelBytes(spec));
// shippedLevelSet() is generateLevelSet(defaultLevelSeed) stored as a table
// (level_table.cpp, written by `zavik-levels table`), because generating takes
// about a quarter of an hour (most of it for the last levels).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_model.h"
#include "level_solver.h"

namespace zavik::levels {

inline constexpr int levelCount = 100;
inline constexpr std::uint32_t defaultLevelSeed = 1993;

struct LevelSpec {
    int number = 1;   // 1..100
    int colours = 4;
    Board target;     // columns and rows 7 stay empty
    int par = 0;      // the number of coloured cells: the exact minimum
};

// How hard a level is for a player.
struct Difficulty {
    int cells = 0;
    std::uint64_t solutions = 0;   // essentially different solutions, up to solutionCap
    // Bits of luck a player needs who always makes a safe click when there is
    // one (a click that every solution allows now) and otherwise picks at
    // random among the clicks that are locally right: -log2 of the chance
    // that such a player wins. 0 means the level never forces a guess.
    double guessBits = 0;
    std::uint64_t searchNodes = 0;  // solver effort
    // The score the level set rises by: guesses weigh most, size a little.
    double score = 0;
};
inline constexpr std::uint64_t solutionCap = 1000;

// The guess-bits alone; nothing when the player model needs more states
// than `stateLimit` or cannot win.
std::optional<double> guessBitsOf(const Puzzle& p, std::size_t stateLimit);

// Nothing when the player model needs more states than `stateLimit`.
bool measureDifficulty(const Puzzle& p, Difficulty& out, std::size_t stateLimit = 400000);

// 100 levels, deterministic for a seed. The first twenty teach the rule and
// need no guess; from there the guess-bits rise to full boards of 6 to 7
// bits, and level 100 is the hardest board a longer search finds. Takes
// minutes; `progress` hears of each level with its guess-bits as it is made.
using LevelProgress = std::function<void(const LevelSpec&, double guessBits)>;
std::vector<LevelSpec> generateLevelSet(std::uint32_t seed, const LevelProgress& progress = {});

// Level `number` of that set alone, given the levels before it (no level
// repeats an earlier target). generateLevelSet is this for 1..100.
LevelSpec generateLevel(std::uint32_t seed, int number, const std::vector<LevelSpec>& earlier,
                        double* guessBits = nullptr);

// One row of the stored table: colour count and the 49 cells row by row.
struct LevelRow {
    int colours;
    const char* rows;
};

// The game's 100 levels from the table in level_table.cpp (instant).
std::vector<LevelSpec> shippedLevelSet();
// Source text of level_table.cpp for a set.
std::string levelTableSource(const std::vector<LevelSpec>& set);

// The 68 bytes of a level file.
std::vector<std::uint8_t> levelBytes(const LevelSpec& spec);

// Checks one level file's bytes; problems are appended to `problems`.
struct LevelCheck {
    int number = 0;
    bool ok = false;
    int colours = 0;
    Difficulty difficulty;
    double solveMs = 0;
    std::vector<std::string> problems;
};
LevelCheck checkLevelBytes(int number, const std::vector<std::uint8_t>& bytes);
inline constexpr int minColours = 1, maxColours = 8;  // 8 tiles in the tile pictures

// Checks ZAV1.LEV .. ZAV100.LEV in a directory: every level on its own, no
// target twice, and the curve of the mean guess-bits by blocks of ten: the
// first two blocks teach (at most 0.5 bits), no block is easier than the one
// before, and the last block needs at least 6 bits.
inline constexpr double teachingBlockMaxBits = 0.5;
inline constexpr double lastBlockMinBits = 6.0;
struct SetCheck {
    std::string notLevelDirectory;  // why the directory was not checked at all
    std::vector<LevelCheck> levels;
    std::vector<double> blockBits;   // mean guess-bits of levels 1-10, 11-20, ...
    std::vector<double> blockMeans;  // mean difficulty of the same blocks
    std::vector<std::string> problems;  // set-wide problems
    bool ok() const;
};
// `progress` hears of each level number before it is checked.
SetCheck checkLevelDirectory(const std::filesystem::path& dir, const std::function<void(int)>& progress = {});
// What is wrong with a curve of mean guess-bits by blocks of ten.
std::vector<std::string> curveProblems(const std::vector<double>& blockBits);
std::string formatSetCheck(const SetCheck& check);

// 7 lines of 7 digits, row by row.
std::string formatTarget(const Board& target);

}  // namespace zavik::levels
