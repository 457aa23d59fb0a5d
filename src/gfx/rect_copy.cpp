#include "gfx/rect_copy.h"

#include <algorithm>

namespace zavik {

namespace {

// The part of a rectangle that lies inside both pages, or nothing.
struct Clipped {
    int srcX, srcY, dstX, dstY, width, height;
    bool empty() const { return width <= 0 || height <= 0; }
};

Clipped clip(int srcX, int srcY, int width, int height, int dstX, int dstY) {
    Clipped c{srcX, srcY, dstX, dstY, width, height};
    const int left = std::max({0, -c.srcX, -c.dstX});
    const int top = std::max({0, -c.srcY, -c.dstY});
    c.srcX += left, c.dstX += left, c.width -= left;
    c.srcY += top, c.dstY += top, c.height -= top;
    c.width = std::min({c.width, screenWidth - c.srcX, screenWidth - c.dstX});
    c.height = std::min({c.height, screenHeight - c.srcY, screenHeight - c.dstY});
    return c;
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
