#include "scores/highscores.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

#include "game/game.h"

namespace zavik {

namespace {

constexpr std::size_t namesOffset = 0;
constexpr std::size_t scoresOffset = 210;
constexpr std::size_t levelsOffset = 250;
constexpr std::size_t startLevelsOffset = 270;

template <typename T>
T readLittle(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<T>(v);
}

template <typename T>
void writeLittle(std::uint8_t* p, T value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes a directory's entries, so a rename in it survives a power cut.
int syncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a directory; the table is written all the same.
    if (error == EINVAL || error == ENOTSUP) error = 0;
    return error;
}

// Writes the table next to the old file, flushes it to the disk and renames
// it over the old one, then flushes the directory: a crash or a power cut
// at any point leaves either the old table or the new one, never a torn or
// empty file. A temporary file left by a killed write is replaced. Returns 0
// or the system's error number.
int writeTableFile(const std::filesystem::path& path, const HighscoreTable& table) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Unlinked first, so a leftover that we may no longer write to is no obstacle.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    if (!writeAll(fd, table.bytes.data(), highscoreFileBytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncDirectory(path.parent_path());
}

// A short file fills only the start of the table, as the original's read did.
bool readTableBytes(const std::optional<std::vector<std::uint8_t>>& file, HighscoreTable& table) {
    if (!file) return false;
    // std::copy, not memcpy: an empty file has no buffer to copy from.
    std::copy_n(file->begin(), std::min(file->size(), highscoreFileBytes), table.bytes.begin());
    return true;
}

bool readTableFile(Game& g) {
    std::error_code ec;
    if (std::filesystem::exists(g.highscorePath, ec)) {
        std::ifstream in(g.highscorePath, std::ios::binary);
        if (!in) return false;
        std::vector<std::uint8_t> bytes(highscoreFileBytes);
        in.read(reinterpret_cast<char*>(bytes.data()), highscoreFileBytes);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return readTableBytes(bytes, g.highscores);
    }
    // No table of the player's yet: start from the factory table shipped
    // with the data (the data directory itself is never written).
    return readTableBytes(g.data.read("ZAVIKHI.DAT", highscoreFileBytes), g.highscores);
}

}  // namespace

std::string HighscoreTable::name(int slot) const {
    const char* p = reinterpret_cast<const char*>(bytes.data() + namesOffset + slot * highscoreNameBytes);
    return std::string(p, strnlen(p, highscoreNameBytes - 1));
}

void HighscoreTable::setName(int slot, const char* zeroTerminated) {
    std::uint8_t* p = bytes.data() + namesOffset + slot * highscoreNameBytes;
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

void highscoreFile(Game& g, int mode) {
    bool ok = true;
    int writeError = 0;
    switch (mode) {
        case 0:
            setFactoryEntries(g.highscores);
            writeError = writeTableFile(g.highscorePath, g.highscores);
            break;
        case 1: writeError = writeTableFile(g.highscorePath, g.highscores); break;
        case 2: ok = readTableFile(g); break;
        default: return;
    }
    if (writeError != 0) {
        // The screen's message says only that something failed; the player
        // can find out here which file and why.
        std::cerr << "zavik: cannot write the highscore file " << g.highscorePath.string() << ": "
                  << std::strerror(writeError) << "\n";
        ok = false;
    }
    if (!ok) showFileError(g, "FEHLER HIGHSCORE");
}

void insertHighscore(Game& g) {
    HighscoreTable& t = g.highscores;
    t.setLevel(0, g.state.level);
    t.setStartLevel(0, g.state.startLevel);
    t.setScore(0, g.state.score);
    t.setName(0, g.state.playerName.data());
    g.highscoreChanged = false;
    // The new result climbs past every entry with a strictly lower score.
    for (int i = 0; i < highscoreSlots - 1; ++i) {
        if (t.score(i) > t.score(i + 1)) {
            t.swapSlots(i, i + 1);
            g.highscoreChanged = true;
            i = -1;
        }
    }
}

}  // namespace zavik
