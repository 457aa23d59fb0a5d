#pragma once
// The game's icon for desktops: PNG files in the sizes of the hicolor theme.
#include <filesystem>

namespace zavik::data {

inline constexpr const char* appId = "de.kraventix.Zavik";

// Writes DIR/hicolor/NxN/apps/<appId>.png for every size, and DIR/favicon.ico
// for the web page; the number of files written.
int writeIconFiles(const std::filesystem::path& dir);

}  // namespace zavik::data
