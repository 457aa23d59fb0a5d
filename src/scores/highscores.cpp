/*
 * Reads and writes the ten-slot highscore table in place in its 290-byte image: names at offset 0
 * (21 bytes each), 32-bit scores at 210, 16-bit levels at 250 and start levels at 270, all
 * little-endian. The accessors index these fields by slot, and swapSlots exchanges all four fields
 * of two slots, so a slot's entry always moves as a whole. Loading prefers the player's stored
 * file and falls back to the data directory's copy only when the stored one is missing; any
 * failure is reported through showFileError.
 */
#include "scores/highscores.h"

#include <algorithm>
#include <cstring>

#include "content/content.h"

namespace zavik {

namespace {

constexpr std::size_t namesOffset = 0;
constexpr std::size_t scoresOffset = 210;
constexpr std::size_t levelsOffset = 250;
constexpr std::size_t startLevelsOffset = 270;

template <typename T>
T readLittle(const std::uint8_t* p) {
    std::uint32_t v = 0;
    // The value is built in 32 bits and then narrowed, so the bytes 0xFF, 0xFF read as int16 give
    // -1.
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<T>(v);
}

template <typename T>
void writeLittle(std::uint8_t* p, T value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A short file fills only the start of the table, as the original's read did.
bool readTableBytes(const std::optional<std::vector<std::uint8_t>>& file, HighscoreTable& table) {
    if (!file) return false;
    // std::copy, not memcpy: an empty file has no buffer to copy from.
    std::copy_n(file->begin(), std::min(file->size(), highscoreFileBytes), table.bytes.begin());
    return true;
}

}  // namespace

std::string HighscoreTable::name(int slot) const {
    const char* p = reinterpret_cast<const char*>(bytes.data() + namesOffset + slot * highscoreNameBytes);
    // At most 20 characters are taken even when the 21st byte is not zero.
    return std::string(p, strnlen(p, highscoreNameBytes - 1));
}

void HighscoreTable::setName(int slot, const char* zeroTerminated) {
    std::uint8_t* p = bytes.data() + namesOffset + slot * highscoreNameBytes;
    // The name is cut to 20 characters so that the zero at p[n] always falls inside the slot's 21
    // bytes.
    const std::size_t n = strnlen(zeroTerminated, highscoreNameBytes - 1);
    std::memcpy(p, zeroTerminated, n);
    p[n] = 0;
}

std::int32_t HighscoreTable::score(int slot) const { return readLittle<std::int32_t>(&bytes[scoresOffset + 4 * slot]); }
void HighscoreTable::setScore(int slot, std::int32_t v) { writeLittle(&bytes[scoresOffset + 4 * slot], v); }
std::int16_t HighscoreTable::level(int slot) const { return readLittle<std::int16_t>(&bytes[levelsOffset + 2 * slot]); }
void HighscoreTable::setLevel(int slot, std::int16_t v) { writeLittle(&bytes[levelsOffset + 2 * slot], v); }
std::int16_t HighscoreTable::startLevel(int slot) const {
    return readLittle<std::int16_t>(&bytes[startLevelsOffset + 2 * slot]);
}
void HighscoreTable::setStartLevel(int slot, std::int16_t v) { writeLittle(&bytes[startLevelsOffset + 2 * slot], v); }

void HighscoreTable::swapSlots(int a, int b) {
    auto swapField = [&](std::size_t offset, std::size_t width) {
        // Each range is width bytes long, so the swap assumes slots a and b differ.
        std::swap_ranges(bytes.begin() + offset + a * width, bytes.begin() + offset + (a + 1) * width,
                         bytes.begin() + offset + b * width);
    };
    swapField(namesOffset, highscoreNameBytes);
    swapField(scoresOffset, 4);
    swapField(levelsOffset, 2);
    swapField(startLevelsOffset, 2);
}

void setFactoryEntries(HighscoreTable& table) {
    for (int slot = 0; slot < highscoreSlots; ++slot) {
        table.setName(slot, "KRAVENTIX");
        table.setScore(slot, 2000);
        table.setLevel(slot, 1);
        table.setStartLevel(slot, 1);
    }
}

bool loadHighscores(HighscoreTable& table, Storage& storage, const DataDir& data, const ErrorScreen& errors) {
    const StoredFile file = storage.load(highscoreFileBytes);
    bool ok = false;
    // A stored file in any state other than read or missing is an error; the data directory is not
    // tried then.
    if (file.state == StoredFile::State::read) {
        ok = readTableBytes(file.bytes, table);
    } else if (file.state == StoredFile::State::missing) {
        ok = readTableBytes(data.read(content::highscoreFile, highscoreFileBytes), table);
    }
    if (!ok) showFileError(errors, highscoreErrorText);
    return ok;
}

bool saveHighscores(const HighscoreTable& table, Storage& storage, const ErrorScreen& errors) {
    const bool ok = storage.save(table.bytes);
    if (!ok) showFileError(errors, highscoreErrorText);
    return ok;
}

bool resetHighscores(HighscoreTable& table, Storage& storage, const ErrorScreen& errors) {
    setFactoryEntries(table);
    return saveHighscores(table, storage, errors);
}

bool insertHighscore(HighscoreTable& t, const HighscoreEntry& entry) {
    // The entry slot is overwritten whatever it held; since slot 0 is never shown, the old entry
    // simply drops out.
    t.setLevel(0, entry.level);
    t.setStartLevel(0, entry.startLevel);
    t.setScore(0, entry.score);
    t.setName(0, entry.name);
    bool changed = false;
    // The new result climbs past every entry with a strictly lower score.
    for (int i = 0; i < highscoreSlots - 1; ++i) {
        if (t.score(i) > t.score(i + 1)) {
            t.swapSlots(i, i + 1);
            changed = true;
            // After a swap the scan restarts from slot 0; equal scores never swap, so a new entry
            // stays below an older one with the same score. Example: 3000 entered over 2000, 2500,
            // 4000 passes 2000 and 2500 and stops under 4000.
            i = -1;
        }
    }
    return changed;
}

}  // namespace zavik
