#pragma once
// PNG files made in memory, so a command can compare them with what a
// directory already holds before it writes anything.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/video.h"

namespace zavik::kit {

using Rgb = std::array<std::uint8_t, 3>;

// 8-bit RGB rows, 3 bytes a pixel.
std::vector<std::uint8_t> rgbPng(int width, int height, std::span<const std::uint8_t> rgb);
// One byte a pixel indexing `palette` (at most 256 entries).
std::vector<std::uint8_t> indexedPng(int width, int height, std::span<const std::uint8_t> pixels,
                                     std::span<const Rgb> palette);

// A palette entry as 8 bits per channel: the byte a picture file stores for
// it, so that reading it back (v * 63 / 255) gives the entry itself.
Rgb eightBit(const Palette& palette, int index);

}  // namespace zavik::kit
