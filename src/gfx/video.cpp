#include "gfx/video.h"

#include <algorithm>
#include <cstring>

namespace zavik {

Video::Video(Machine& m) : machine(m) { machine.attachDisplay(screen.data(), registers.data()); }

std::uint8_t* pageBuffer(Video& v, int page) {
    const int n = page & 0xFF;
    if (n >= 1 && n <= 5) return v.pages[n - 1].data();
    return v.screen.data();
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

void fillPage(Video& v, std::uint8_t colour, int page) {
    std::uint8_t* target = pageBuffer(v, page);
    std::memset(target, colour, screenBytes);
    if (v.isScreen(target)) v.screenChanged();
}

void copyPage(Video& v, int src, int dst) {
    copyPageRaw(v, pageBuffer(v, src), pageBuffer(v, dst));
}

void showPage(Video& v, int page) {
    copyPageRaw(v, pageBuffer(v, page), v.screen.data());
}

void grabScreen(Video& v, int page) {
    const int n = page & 0xFF;
    if (n < 1 || n > 5) return;
    std::memcpy(v.pages[n - 1].data(), v.screen.data(), screenBytes);
}

void copyRowToScreen(Video& v, int page, int row) {
    if (row < 0 || row >= screenHeight) return;
    const std::size_t offset = static_cast<std::size_t>(row) * screenWidth;
    std::memmove(v.screen.data() + offset, pageBuffer(v, page) + offset, screenWidth);
    v.screenChanged();
}

void copyPageRaw(Video& v, const std::uint8_t* src, std::uint8_t* dst) {
    if (src != dst) std::memcpy(dst, src, screenBytes);
    if (v.isScreen(dst)) v.machine.presentFrame();
}

}  // namespace zavik
