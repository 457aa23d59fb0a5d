#pragma once
// Screenshots of the 320 x 200 screen as the player sees it, as numbered PNG
// files that never replace one another.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zavik {

// $XDG_PICTURES_DIR/zavik, else the pictures directory the desktop names in
// user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config; e.g. ~/Bilder on a
// German desktop), else ~/Pictures/zavik; empty when none is known.
std::filesystem::path screenshotDir(const char* xdgPicturesDir, const char* home,
                                    const char* xdgConfigHome = nullptr);

// The XDG_PICTURES_DIR line of a user-dirs.dirs text ("$HOME/Bilder" or an
// absolute path, in double quotes); empty when there is none or it is not
// understood.
std::filesystem::path picturesDirIn(std::string_view userDirs, const std::filesystem::path& home);

// Writes the picture (0xAARRGGBB rows) as "zavik-NNNN.png" in `dir` with the
// next number free there, making the directory first. Returns the file, or
// nothing with `error` set.
std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& dir, int width, int height,
                                                    std::span<const std::uint32_t> argb, std::string& error);

}  // namespace zavik
