#pragma once
// The ten-slot highscore table, kept in memory exactly as stored in
// The highscore file (290 bytes, little-endian), and its screen.
#include <array>
#include <cstdint>
#include <string>

#include "machine/data_dir.h"
#include "machine/storage.h"
#include "text/file_error.h"

namespace zavik {

inline constexpr int highscoreSlots = 10;
inline constexpr int highscoreNameBytes = 21;
inline constexpr std::size_t highscoreFileBytes = 290;

struct HighscoreTable {
    std::array<std::uint8_t, highscoreFileBytes> bytes{};

    // Slot 0 is the entry slot, slot 9 first place. A name without a zero
    // within its 21 bytes is cut at 20 characters.
    std::string name(int slot) const;
    void setName(int slot, const char* zeroTerminated);
    std::int32_t score(int slot) const;
    void setScore(int slot, std::int32_t value);
    std::int16_t level(int slot) const;
    void setLevel(int slot, std::int16_t value);
    std::int16_t startLevel(int slot) const;
    void setStartLevel(int slot, std::int16_t value);
    void swapSlots(int a, int b);
};

// Puts the factory entries into all ten slots: "KRAVENTIX", 2000 points,
// level 1, start level 1. The bytes after each name keep what they held.
void setFactoryEntries(HighscoreTable& table);

// The player's table from `storage`; while the player has none, the factory
// table shipped in the data directory (which is never written). When neither
// can be read, "FEHLER HIGHSCORE" is reported and the table keeps what it
// held. A short file fills only the start of the table.
bool loadHighscores(HighscoreTable& table, Storage& storage, const DataDir& data, const ErrorScreen& errors);
// A failed save is reported the same way; the stored table stays whole.
bool saveHighscores(const HighscoreTable& table, Storage& storage, const ErrorScreen& errors);
// The factory entries, then saved; they stay in the table even when the
// save fails.
bool resetHighscores(HighscoreTable& table, Storage& storage, const ErrorScreen& errors);

// A result as it enters the table.
struct HighscoreEntry {
    const char* name;  // zero-terminated
    std::int32_t score;
    std::int16_t level;
    std::int16_t startLevel;
};
// Puts the result into the entry slot and lets it climb past every entry
// with a strictly lower score. True when it moved up (the table is then
// worth saving).
bool insertHighscore(HighscoreTable& table, const HighscoreEntry& entry);

// The highscore screen, with its reset field; a failed reset is reported.
void showHighscores(const ErrorScreen& screen, const DataDir& data, HighscoreTable& table, Storage& storage);

}  // namespace zavik
