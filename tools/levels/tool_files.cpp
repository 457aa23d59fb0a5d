#include "tool_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zavik::tools {

// Filesystem errors go to `ec` rather than throwing, and any status error gets the same "no such
// file" sentence. The loop keeps the final partial block: for a 68-byte file the first read
// returns false with gcount 68, which is appended, and the next read has gcount 0 and ends it.
// Only bad() counts as a failure afterwards, because the end of file sets failbit as well.
std::optional<Bytes> readWholeFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot read " + path.string() + ": there is no such file";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        error = "cannot read " + path.string() + ": it is a directory, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    Bytes bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.bad()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}

// trunc empties an existing file first. close() runs before the check so that errors that show up
// only when the buffer is flushed still clear the stream and produce the error.
bool writeWholeFile(const std::filesystem::path& path, const Bytes& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// create_directories returns false when `dir` already exists, so success is judged by is_directory
// afterwards and an existing directory is accepted.
bool makeDirectory(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the directory " + dir.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

// A directory that does not exist or cannot be examined yields an empty name, meaning nothing
// blocks the write. Sorting makes the reported name the first by name. Anything that is not a
// regular file, or that cannot be read, is foreign.
std::string firstForeignFile(const std::filesystem::path& dir, const OwnFile& own) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return {};
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const auto& path : entries) {
        const std::string name = path.filename().string();
        if (!std::filesystem::is_regular_file(path, ec)) return name;
        std::string ignored;
        const auto bytes = readWholeFile(path, ignored);
        if (!bytes || !own(name, *bytes)) return name;
    }
    return {};
}

std::string foreignFileRefusal(const std::filesystem::path& dir, const std::string& file) {
    return dir.string() + " holds " + file +
           ", which this command did not write: nothing is written. Choose another directory, or add --force "
           "to write over its files";
}

// isatty returns 1 only for a terminal, so output redirected to a file or pipe stays free of
// progress lines.
bool progressWanted() { return isatty(STDERR_FILENO) == 1; }

}  // namespace zavik::tools
