/*
 * Resolves bare file names against an optional mod directory and the data root, reads them, and
 * counts each refused or failed open. read and readEnds look up files given through provide first;
 * those never touch the disk or the failure count. readEnds seeks to learn the length, then reads
 * the head from the start and the tail from the end, each through readUpTo.
 */
#include "machine/data_dir.h"

#include <algorithm>
#include <fstream>

namespace zavik {

bool isPlainFileName(std::string_view name) {
    // An empty name, "." and ".." are refused, as is any name with a separator or NUL, so that
    // only a file directly inside the directory can be named.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::filesystem::path DataDir::pathOf(std::string_view name) const {
    std::error_code ec;
    // The mod's file wins only when it exists as a regular file. Otherwise the root's path is
    // returned, even when nothing lies there either.
    if (!mod_.empty() && std::filesystem::is_regular_file(mod_ / std::string(name), ec)) return mod_ / std::string(name);
    return root_ / std::string(name);
}

namespace {

// Reads up to `count` bytes from the stream's position, in pieces, so a
// wrong length never becomes one huge allocation.
void readUpTo(std::ifstream& in, std::size_t count, std::vector<std::uint8_t>& bytes) {
    char buffer[8192];
    // The loop stops early at end of file, so a short file gives fewer bytes; gcount says how many
    // the last read really got.
    while (bytes.size() < count && in) {
        const std::size_t want = std::min<std::size_t>(sizeof buffer, count - bytes.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
}

}  // namespace

bool DataDir::open(std::string_view name, std::ifstream& in) const {
    if (!isPlainFileName(name)) {
        ++failedOpens_;
        return false;
    }
    std::error_code ec;
    const auto path = pathOf(name);
    // A directory or any other non-regular file is never opened, so it counts as a failed open.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        ++failedOpens_;
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> DataDir::read(std::string_view name, std::size_t maxBytes) const {
    // A held file is cut to maxBytes just as one on disk would be.
    if (auto held = provided_.find(name); held != provided_.end())
        return std::vector<std::uint8_t>(held->second.begin(),
                                         held->second.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, held->second.size())));
    std::ifstream in;
    if (!open(name, in)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    readUpTo(in, maxBytes, bytes);
    return bytes;
}

std::optional<DataDir::Ends> DataDir::readEnds(std::string_view name, std::size_t headBytes,
                                               std::size_t tailBytes) const {
    if (auto held = provided_.find(name); held != provided_.end()) {
        const auto& b = held->second;
        Ends ends;
        ends.length = b.size();
        ends.head.assign(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(headBytes, b.size())));
        // Head and tail may overlap: a 10-byte file with headBytes 8 and tailBytes 8 gives bytes
        // 0..7 and 2..9.
        ends.tail.assign(b.end() - static_cast<std::ptrdiff_t>(std::min(tailBytes, b.size())), b.end());
        return ends;
    }
    std::ifstream in;
    if (!open(name, in)) return std::nullopt;
    Ends ends;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // When the length cannot be found this returns nothing, but the open has already succeeded and
    // is not counted as failed.
    if (end < 0) return std::nullopt;
    ends.length = static_cast<std::uint64_t>(end);
    in.seekg(0);
    readUpTo(in, static_cast<std::size_t>(std::min<std::uint64_t>(headBytes, ends.length)), ends.head);
    const std::uint64_t tail = std::min<std::uint64_t>(tailBytes, ends.length);
    // Clears any error state left by reading the head, so the seek for the tail is not ignored.
    in.clear();
    // The tail starts at length minus tail: for a 1000-byte file and tailBytes 64, at byte 936.
    in.seekg(static_cast<std::streamoff>(ends.length - tail));
    readUpTo(in, static_cast<std::size_t>(tail), ends.tail);
    return ends;
}

}  // namespace zavik
