#pragma once
// Screenshots of the 320 x 200 screen as the player sees it, as numbered PNG
// files that never replace one another.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace zavik {

// $XDG_PICTURES_DIR/zavik, else ~/Pictures/zavik; empty when neither is known.
std::filesystem::path screenshotDir(const char* xdgPicturesDir, const char* home);

// Writes the picture (0xAARRGGBB rows) as "zavik-NNNN.png" in `dir` with the
// next number free there, making the directory first. Returns the file, or
// nothing with `error` set.
std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& dir, int width, int height,
                                                    std::span<const std::uint32_t> argb, std::string& error);

}  // namespace zavik
