#include "board/level_file.h"

#include <algorithm>

#include "content/content.h"

namespace zavik {

std::string levelFileName(int level) { return content::levelFileName(level); }

std::int32_t levelBonusFor(std::int16_t parMoves, std::int16_t level, std::int16_t startLevel) {
    // Both products are 16-bit in the original and wrap there: a par above
    // 218 turns the par part negative, and a run that wrapped past the last
    // level makes the position part zero or negative.
    const auto parPart = static_cast<std::int32_t>(static_cast<std::int16_t>(parMoves * 150));
    const auto position = static_cast<std::int32_t>(static_cast<std::int16_t>(level - startLevel)) + 1;
    return 1000 + parPart + 200 * position;
}

void applyLevelBytes(BoardModel& m, std::span<const std::uint8_t> bytes) {
    // Byte by byte, so a short file leaves every field (or the high byte of
    // the par) that it does not reach as it was.
    const std::size_t n = std::min(bytes.size(), levelFileBytes);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = bytes[i];
        if (i == 0) {
            m.colourCount = b;
        } else if (i == 1) {
            m.ruleFlag = b;
        } else if (i == 2) {
            m.parMoves = static_cast<std::int16_t>((static_cast<std::uint16_t>(m.parMoves) & 0xFF00u) | b);
        } else if (i == 3) {
            m.parMoves =
                static_cast<std::int16_t>((static_cast<std::uint16_t>(m.parMoves) & 0x00FFu) | (b << 8));
        } else {
            m.targetPattern.cells[i - 4] = b;
        }
    }
}

std::vector<std::uint8_t> encodeLevel(std::uint8_t colourCount, std::uint8_t ruleFlag, std::int16_t parMoves,
                                      const Board& target) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(levelFileBytes);
    const auto par = static_cast<std::uint16_t>(parMoves);
    bytes.push_back(colourCount);
    bytes.push_back(ruleFlag);
    bytes.push_back(static_cast<std::uint8_t>(par & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(par >> 8));
    bytes.insert(bytes.end(), target.cells.begin(), target.cells.end());
    return bytes;
}

void loadLevel(BoardModel& m, const DataDir& data, std::int16_t level, std::int16_t startLevel,
               const ErrorScreen& errors) {
    const auto file = data.read(levelFileName(level), levelFileBytes);
    if (!file) {
        showFileError(errors, loadErrorText);
        return;
    }
    applyLevelBytes(m, *file);
    m.levelBonus = levelBonusFor(m.parMoves, level, startLevel);
}

}  // namespace zavik
