#pragma once
// Rectangle copies between pages: opaque, with colour 0 transparent, and onto
// a range of destination colours (lets a mover pass behind the background).
// Every copy is clipped to both pages; a copy that stays inside sees no
// difference.
#include <cstdint>

#include "gfx/video.h"

namespace zavik {

void copyRect(Video& v, PageId srcPage, int srcX, int srcY, int width, int height, PageId dstPage, int dstX, int dstY);
void copyRectTransparent(Video& v, PageId srcPage, int srcX, int srcY, int width, int height, PageId dstPage,
                         int dstX, int dstY);
void copyRectOntoRange(Video& v, PageId srcPage, int srcX, int srcY, int width, int height, PageId dstPage, int dstX,
                       int dstY, std::uint8_t low, std::uint8_t high);

}  // namespace zavik
