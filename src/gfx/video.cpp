/*
 * Keeps the adapter's state in Video and maps each PageId onto a 64000-byte buffer, with the
 * screen array itself standing for PageId::screen. Writes onto the screen end in screenChanged, or
 * in presentFrame when a whole page is copied there, so the machine knows to redraw.
 */
#include "gfx/video.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zavik {

// The machine keeps pointers into screen and registers, which is why Video cannot be copied.
Video::Video(Machine& m) : machine(m) { machine.attachDisplay(screen.data(), registers.data()); }

std::optional<std::size_t> offscreenIndex(PageId page) {
    switch (page) {
        case PageId::screen: return std::nullopt;
        case PageId::sprite:
        case PageId::background:
        case PageId::saved:
        case PageId::spare:
        // Pages 1..5 map to indexes 0..4 of Video::pages.
        case PageId::work: return static_cast<std::size_t>(page) - 1;
    }
    std::abort();
}

std::uint8_t* pageBuffer(Video& v, PageId page) {
    const auto index = offscreenIndex(page);
    return index ? v.pages[*index].data() : v.screen.data();
}

void setVideoMode(Video& v) {
    v.screen.fill(0);
    v.registers.fill(0);
    v.screenChanged();
}

void sendPalette(Video& v, const Palette& palette) {
    v.registers = palette;
    v.screenChanged();
    v.machine.flushDisplay();
}

void applyPalette(Video& v) { sendPalette(v, v.currentPalette); }

void delayMs(Video& v, std::uint32_t ms) { v.machine.delayMs(ms); }

void fillPage(Video& v, std::uint8_t colour, PageId page) {
    std::uint8_t* target = pageBuffer(v, page);
    std::memset(target, colour, screenBytes);
    if (v.isScreen(target)) v.screenChanged();
}

void copyPage(Video& v, PageId src, PageId dst) {
    copyPageRaw(v, pageBuffer(v, src), pageBuffer(v, dst));
}

void showPage(Video& v, PageId page) {
    copyPageRaw(v, pageBuffer(v, page), v.screen.data());
}

void grabScreen(Video& v, PageId page) {
    const auto index = offscreenIndex(page);
    // Grabbing into the screen would copy it onto itself, so that case does nothing.
    if (!index) return;
    std::memcpy(v.pages[*index].data(), v.screen.data(), screenBytes);
}

void copyRowToScreen(Video& v, PageId page, int row) {
    if (row < 0 || row >= screenHeight) return;
    const std::size_t offset = static_cast<std::size_t>(row) * screenWidth;
    // Uses memmove because the page may be the screen itself, and then the row overlaps itself.
    std::memmove(v.screen.data() + offset, pageBuffer(v, page) + offset, screenWidth);
    v.screenChanged();
}

void copyPageRaw(Video& v, const std::uint8_t* src, std::uint8_t* dst) {
    if (src != dst) std::memcpy(dst, src, screenBytes);
    if (v.isScreen(dst)) v.machine.presentFrame();
}

}  // namespace zavik
