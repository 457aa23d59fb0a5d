#pragma once
// The ten-slot highscore table, kept in memory exactly as stored in
// "ZAVIKHI.DAT" (290 bytes, little-endian), and its screen.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zavik {

struct Game;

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

void highscoreFile(Game& g, int mode);  // 0 reset and write, 1 write, 2 read
void insertHighscore(Game& g);
void showHighscores(Game& g);

}  // namespace zavik
