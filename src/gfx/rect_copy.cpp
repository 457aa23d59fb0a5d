#include "gfx/rect_copy.h"

#include <algorithm>

namespace zavik {

namespace {

// The part of a rectangle that lies inside both pages, or nothing. Worked
// out in 64 bits so that no argument, however far off, can overflow.
struct Clipped {
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

Clipped clip(int srcX, int srcY, int width, int height, int dstX, int dstY) {
    using Wide = std::int64_t;
    Wide sx = srcX, sy = srcY, dx = dstX, dy = dstY, w = width, h = height;
    const Wide left = std::max<Wide>({0, -sx, -dx});
    const Wide top = std::max<Wide>({0, -sy, -dy});
    sx += left, dx += left, w -= left;
    sy += top, dy += top, h -= top;
    w = std::min<Wide>({w, screenWidth - sx, screenWidth - dx});
    h = std::min<Wide>({h, screenHeight - sy, screenHeight - dy});
    if (w <= 0 || h <= 0) return {};
    return {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(dx), static_cast<int>(dy),
            static_cast<int>(w), static_cast<int>(h)};
}

template <typename PixelRule>
void copyClipped(Video& v, int srcPage, int srcX, int srcY, int width, int height, int dstPage, int dstX,
                 int dstY, PixelRule rule) {
    setSourcePage(v, srcPage);
    setTargetPage(v, dstPage);
    const Clipped c = clip(srcX, srcY, width, height, dstX, dstY);
    if (c.empty()) return;
    // Row by row from the top, left to right, as the original walked it; a
    // copy within one page follows that order.
    for (int row = 0; row < c.height; ++row) {
        const std::uint8_t* src = v.sourcePage + (c.srcY + row) * screenWidth + c.srcX;
        std::uint8_t* dst = v.targetPage + (c.dstY + row) * screenWidth + c.dstX;
        rule(src, dst, c.width);
    }
    if (v.isScreen(v.targetPage)) v.screenChanged();
}

}  // namespace

void copyRect(Video& v, int srcPage, int srcX, int srcY, int width, int height, int dstPage, int dstX, int dstY) {
    copyClipped(v, srcPage, srcX, srcY, width, height, dstPage, dstX, dstY,
                [](const std::uint8_t* src, std::uint8_t* dst, int n) {
                    for (int i = 0; i < n; ++i) dst[i] = src[i];
                });
}

void copyRectTransparent(Video& v, int srcPage, int srcX, int srcY, int width, int height, int dstPage,
                         int dstX, int dstY) {
    copyClipped(v, srcPage, srcX, srcY, width, height, dstPage, dstX, dstY,
                [](const std::uint8_t* src, std::uint8_t* dst, int n) {
                    for (int i = 0; i < n; ++i)
                        if (src[i] != 0) dst[i] = src[i];
                });
}

void copyRectOntoRange(Video& v, int srcPage, int srcX, int srcY, int width, int height, int dstPage, int dstX,
                       int dstY, std::uint8_t low, std::uint8_t high) {
    copyClipped(v, srcPage, srcX, srcY, width, height, dstPage, dstX, dstY,
                [low, high](const std::uint8_t* src, std::uint8_t* dst, int n) {
                    for (int i = 0; i < n; ++i) {
                        const std::uint8_t d = dst[i];
                        if (low <= d && d <= high && src[i] != 0) dst[i] = src[i];
                    }
                });
}

}  // namespace zavik
