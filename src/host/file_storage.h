#pragma once
// The game's one written file as a file on disk (the desktop hosts).
#include <filesystem>

#include "machine/storage.h"

namespace zavik {

class FileStorage : public Storage {
public:
    explicit FileStorage(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    StoredFile load(std::size_t maxBytes) override;
    // Writes next to the old file, syncs it and renames it over the old one,
    // so a failed, interrupted or power-cut write never leaves a torn file.
    // A failure names the file and the reason on stderr.
    bool save(std::span<const std::uint8_t> bytes) override;

private:
    std::filesystem::path path_;
};

}  // namespace zavik
