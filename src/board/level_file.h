#pragma once
// Level files, one per level: colour count, rule byte, par and target pattern.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/board_model.h"
#include "machine/data_dir.h"
#include "text/file_error.h"

namespace zavik {

inline constexpr std::size_t levelFileBytes = 68;

std::string levelFileName(int level);
// The 16-bit arithmetic of the original: par * 150 wraps at 16 bits.
std::int32_t levelBonusFor(std::int16_t parMoves, std::int16_t level, std::int16_t startLevel);
// Reads the fields the bytes reach; the others keep their values.
void applyLevelBytes(BoardModel& m, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encodeLevel(std::uint8_t colourCount, std::uint8_t ruleFlag, std::int16_t parMoves,
                                      const Board& target);
// Reads the level file of `level` and computes the level bonus. A file that
// cannot be read is reported; the level is then played with what the
// previous one left.
void loadLevel(BoardModel& m, const DataDir& data, std::int16_t level, std::int16_t startLevel,
               const ErrorScreen& errors);

}  // namespace zavik
