/*
 * Turns a frame of colour indices into 0xAARRGGBB pixels. renderFrameArgb builds a 256-entry table
 * from the frame's registers and passes the whole screen to renderRowsArgb. renderRowsArgb maps
 * each index through that table and paints the arrow over only the rows it was asked for.
 */
#include "machine/frame_rgb.h"

#include <algorithm>
#include <array>

namespace zavik {

const char* const pointerShape[pointerRows] = {
    "X          ",  //
    "XX         ",  //
    "XoX        ",  //
    "XooX       ",  //
    "XoooX      ",  //
    "XooooX     ",  //
    "XoooooX    ",  //
    "XooooooX   ",  //
    "XoooooooX  ",  //
    "XooooooooX ",  //
    "XoooooXXXXX",  //
    "XooXooX    ",  //
    "XoX XooX   ",  //
    "XX  XooX   ",  //
    "X    XooX  ",  //
    "     XooX  ",  //
    "      XX   ",  //
};

std::uint32_t argbOfRegister(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Spreads 0..63 over 0..255 by scaling: 63 gives 255, and 32 gives 129 (32 × 255 / 63 = 129.5,
    // rounded down). The top two bits of each register byte are dropped.
    const std::uint32_t r = (red & 63u) * 255u / 63u;
    const std::uint32_t g = (green & 63u) * 255u / 63u;
    const std::uint32_t b = (blue & 63u) * 255u / 63u;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void renderFrameArgb(const Frame& frame, std::span<std::uint32_t> out) {
    // An output too small for the picture, or a frame without a screen or palette, draws nothing
    // and leaves `out` as it was.
    if (out.size() < static_cast<std::size_t>(screenBytes) || frame.screen == nullptr || frame.palette == nullptr)
        return;
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i)
        colours[i] = argbOfRegister(frame.palette[3 * i], frame.palette[3 * i + 1], frame.palette[3 * i + 2]);
    renderRowsArgb(frame, colours.data(), 0, screenHeight, out);
}

void renderRowsArgb(const Frame& frame, const std::uint32_t* colours, int fromRow, int toRow,
                    std::span<std::uint32_t> out) {
    if (out.size() < static_cast<std::size_t>(screenBytes) || frame.screen == nullptr) return;
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, screenHeight);
    // Rows lie one after another, so the requested rows form one run of indices, from fromRow ×
    // screenWidth to toRow × screenWidth.
    for (int i = fromRow * screenWidth; i < toRow * screenWidth; ++i) out[i] = colours[frame.screen[i]];
    if (!frame.pointerVisible) return;
    for (int row = 0; row < pointerRows; ++row) {
        const int y = frame.pointerY + row;
        // Arrow rows outside [fromRow, toRow) are skipped, so a partial redraw repaints the arrow
        // only where those rows were just overwritten.
        if (y < fromRow || y >= toRow) continue;
        for (int col = 0; pointerShape[row][col] != '\0'; ++col) {
            const int x = frame.pointerX + col;
            // The arrow is clipped at the left and right edges: at pointerX 315 only its first
            // five columns show. Blank cells leave the picture's pixel as it is.
            if (x < 0 || x >= screenWidth) continue;
            const char c = pointerShape[row][col];
            if (c == 'X') out[y * screenWidth + x] = 0xFF000000u;
            else if (c == 'o') out[y * screenWidth + x] = 0xFFFFFFFFu;
        }
    }
}

}  // namespace zavik
