#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace zavik {

// Writes 8-bit RGB rows (3 bytes a pixel) as a PNG file.
bool writeRgbPng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgb);
// Indexed pixels through a 6-bit palette, the way the adapter shows them.
bool writeIndexedPng(const std::filesystem::path& path, int width, int height,
                     std::span<const std::uint8_t> pixels, std::span<const std::uint8_t> palette6);

}  // namespace zavik
