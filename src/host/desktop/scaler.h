#pragma once
// Our own scaling of the 320 x 200 picture into a window's pixels, so no
// renderer has to stretch it: the picture is turned into true colour once,
// scaled by tables made for the window size, and only the rectangles that
// changed are scaled again.
//
//   sharp    every pixel grows by the same amount; where a pixel edge falls
//            inside a window pixel, that one window pixel mixes the two
//            neighbours by their share, so no row is taller than another
//   nearest  each window pixel takes the picture pixel under its centre
//   integer  every pixel an equal whole number of window pixels
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/letterbox.h"
#include "machine/screen.h"

namespace zavik {

enum class Scaling { sharp, nearest, integer };

std::optional<Scaling> scalingNamed(std::string_view name);
const char* nameOf(Scaling scaling);

// Where the picture lies in an output of that size. Sharp and nearest fill
// the letterbox; integer takes the whole factors that fit with the shape
// nearest the pixel's (rows 1.2 times as tall as wide in 4:3, square
// otherwise), the larger of two equally near.
Letterbox pictureBox(int outputWidth, int outputHeight, bool aspect43, Scaling scaling);

// One axis of the scaled picture: output pixel i shows source pixel first[i],
// mixed with first[i] + 1 by mix[i] / 256.
struct AxisMap {
    std::vector<std::uint16_t> first;
    std::vector<std::uint16_t> mix;  // 0..255
};
AxisMap mapAxis(int sourceSize, int outputSize, Scaling scaling);

// Mixes two 0xAARRGGBB colours: `mix` / 256 of b.
inline std::uint32_t mixArgb(std::uint32_t a, std::uint32_t b, std::uint32_t mix) {
    const std::uint32_t keep = 256 - mix;
    const std::uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * mix) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * mix) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

class PictureScaler {
public:
    // Rebuilds the tables when the output or the choice changed; the next
    // scale then draws everything, black bars included.
    void configure(int outputWidth, int outputHeight, bool aspect43, Scaling scaling);
    // Forgets what was drawn (the output was lost or drawn over): the next
    // scale draws everything again, black bars included.
    void reset() { everything_ = true; }
    const Letterbox& box() const { return box_; }

    // Scales the 320 x 200 true-colour picture into `out` (the output's
    // pixels, `pitch` pixels a row). Only blocks of the picture that differ
    // from the last call are scaled again. Returns the output rectangles
    // written (they may touch); none when nothing changed.
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // A caller that knows rows outside [fromRow, toRow) did not change since
    // the last call says so, and they are not compared.
    const std::vector<Rect>& scale(const std::uint32_t* picture, std::uint32_t* out, int pitch, int fromRow = 0,
                                   int toRow = screenHeight);

    // The picture is compared in blocks of this many pixels.
    static constexpr int blockWidth = 16, blockHeight = 8;

private:
    // The changed blocks of the picture as rectangles of picture pixels.
    void findChanges(const std::uint32_t* picture, int fromRow, int toRow);

    // For each picture column (row): the output columns (rows) it shows in,
    // [low, high).
    std::vector<std::uint16_t> columnLow_, columnHigh_, rowLow_, rowHigh_;
    std::vector<Rect> changed_;  // picture pixels
    std::vector<Rect> written_;  // output pixels
    int outputWidth_ = 0, outputHeight_ = 0;
    Letterbox box_;
    AxisMap columns_, rows_;
    std::vector<std::uint32_t> last_;     // the picture of the last call
    std::vector<std::uint32_t> widened_;  // each picture row scaled across
    bool everything_ = true;
};

}  // namespace zavik
