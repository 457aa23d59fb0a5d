#pragma once
// A frame as a host with true colour shows it: every index through the
// colour registers (6-bit values spread over 0..255), the mouse driver's arrow
// over the picture.
#include <cstdint>
#include <span>

#include "machine/host.h"

namespace zavik {

// 0xAARRGGBB of a colour register holding 6-bit red, green and blue.
std::uint32_t argbOfRegister(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Writes the 320 x 200 picture of `frame` into `out` (64000 pixels, rows from
// the top), the arrow drawn over it when it is visible.
void renderFrameArgb(const Frame& frame, std::span<std::uint32_t> out);
// The same for rows [fromRow, toRow) only, through colours already made
// (256 of them, from the frame's registers); the arrow drawn again where it
// crosses them. For a frame that differs from the last one in those rows only.
void renderRowsArgb(const Frame& frame, const std::uint32_t* colours, int fromRow, int toRow,
                    std::span<std::uint32_t> out);

// The arrow: 'X' black outline, 'o' white, blank transparent. Its hot spot
// is the top-left pixel.
inline constexpr int pointerRows = 17;
extern const char* const pointerShape[pointerRows];

}  // namespace zavik
