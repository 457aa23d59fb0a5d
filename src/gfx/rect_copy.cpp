#include "gfx/rect_copy.h"

#include <algorithm>
#include <cstring>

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

// Rows are worked in blocks of 16 or 8 pixels. The last block of a row may
// overlap the one before it: both are worked out from the same pixels, so
// they agree.
using Block16 = std::uint8_t __attribute__((vector_size(16)));
using Block8 = std::uint8_t __attribute__((vector_size(8)));

template <typename Block>
Block loadBlock(const std::uint8_t* p) {
    Block b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

template <typename Block>
void storeBlock(std::uint8_t* p, Block b) {
    std::memcpy(p, &b, sizeof b);
}

// A row of at least one block. The last block is worked out before anything
// is stored: loading pixels just stored by an overlapping block would stall
// the processor.
template <typename Block, typename BlockRule>
void copyRowInBlocks(const std::uint8_t* src, std::uint8_t* dst, int n, BlockRule rule) {
    constexpr int block = sizeof(Block);
    const Block last = rule(loadBlock<Block>(src + n - block), loadBlock<Block>(dst + n - block));
    for (int i = 0; i + block <= n; i += block)
        storeBlock(dst + i, rule(loadBlock<Block>(src + i), loadBlock<Block>(dst + i)));
    storeBlock(dst + n - block, last);
}

template <typename BlockRule, typename PixelRule>
void copyClipped(Video& v, PageId srcPage, int srcX, int srcY, int width, int height, PageId dstPage, int dstX,
                 int dstY, BlockRule blockRule, PixelRule pixelRule) {
    const std::uint8_t* source = pageBuffer(v, srcPage);
    std::uint8_t* target = pageBuffer(v, dstPage);
    const Clipped c = clip(srcX, srcY, width, height, dstX, dstY);
    if (c.empty()) return;
    const std::uint8_t* src = source + c.srcY * screenWidth + c.srcX;
    std::uint8_t* dst = target + c.dstY * screenWidth + c.dstX;
    // Row by row from the top, left to right, as the original walked it.
    // Within one page a pixel may be read after it was written, so there
    // only the pixel-by-pixel order gives the original's result.
    const bool samePage = source == target;
    for (int row = 0; row < c.height; ++row, src += screenWidth, dst += screenWidth) {
        if (samePage || c.width < 8) {
            for (int i = 0; i < c.width; ++i) dst[i] = pixelRule(src[i], dst[i]);
        } else if (c.width < 16) {
            copyRowInBlocks<Block8>(src, dst, c.width, blockRule);
        } else {
            copyRowInBlocks<Block16>(src, dst, c.width, blockRule);
        }
    }
    if (v.isScreen(target)) v.screenChanged();
}

}  // namespace

void copyRect(Video& v, PageId srcPage, int srcX, int srcY, int width, int height, PageId dstPage, int dstX, int dstY) {
    copyClipped(
        v, srcPage, srcX, srcY, width, height, dstPage, dstX, dstY, [](auto s, auto) { return s; },
        [](std::uint8_t s, std::uint8_t) { return s; });
}

void copyRectTransparent(Video& v, PageId srcPage, int srcX, int srcY, int width, int height, PageId dstPage,
                         int dstX, int dstY) {
    copyClipped(
        v, srcPage, srcX, srcY, width, height, dstPage, dstX, dstY,
        [](auto s, auto d) {
            const auto opaque = reinterpret_cast<decltype(s)>(s != 0);
            return (s & opaque) | (d & ~opaque);
        },
        [](std::uint8_t s, std::uint8_t d) { return s != 0 ? s : d; });
}

void copyRectOntoRange(Video& v, PageId srcPage, int srcX, int srcY, int width, int height, PageId dstPage, int dstX,
                       int dstY, std::uint8_t low, std::uint8_t high) {
    if (low > high) return;  // an empty range writes nothing
    // low <= d <= high as one unsigned compare: d - low <= high - low.
    const std::uint8_t span = static_cast<std::uint8_t>(high - low);
    copyClipped(
        v, srcPage, srcX, srcY, width, height, dstPage, dstX, dstY,
        [low, span](auto s, auto d) {
            using Block = decltype(s);
            const auto write = reinterpret_cast<Block>((static_cast<Block>(d - low) <= span) & (s != 0));
            return (s & write) | (d & ~write);
        },
        [low, span](std::uint8_t s, std::uint8_t d) {
            return static_cast<std::uint8_t>(d - low) <= span && s != 0 ? s : d;
        });
}

}  // namespace zavik
