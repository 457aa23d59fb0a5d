#pragma once
// The game's one written file as a file on disk (the desktop hosts).
#include <filesystem>

#include "machine/storage.h"

namespace zavik {

class FileStorage : public Storage {
public:
    explicit FileStorage(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    // Anything but a regular file at the path (a directory, a FIFO, a
    // device) fails without being opened. A failure, and a file shorter than
    // `maxBytes`, name the file and the reason on stderr.
    StoredFile load(std::size_t maxBytes) override;
    // Writes a copy of its own next to the old file, syncs it and renames it
    // over the old one, so a failed, interrupted, power-cut or concurrent
    // write never leaves a torn or empty file. A symbolic link stays and its
    // target is replaced. A failure names the file and the reason on stderr.
    bool save(std::span<const std::uint8_t> bytes) override;

private:
    std::filesystem::path path_;
};

}  // namespace zavik
