#pragma once
// Replacing a whole file so that no reader, crash or power cut ever sees it
// torn or empty: the game's highscore file, the desktop settings and every
// file of the data tools.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zavik {

// Writes the bytes next to the old file under a name of this write's own,
// flushes them to the disk, renames the new file over the old one and
// flushes the directory. Missing directories are made; a symbolic link stays
// and its target is replaced; anything but a regular file at the path is
// left alone and fails. Returns an empty string or the reason.
std::string replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace zavik
