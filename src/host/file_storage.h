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
    // Writes next to the old file and renames it over it, so a failed or
    // interrupted write never leaves a half-written file.
    bool save(std::span<const std::uint8_t> bytes) override;

private:
    std::filesystem::path path_;
};

}  // namespace zavik
