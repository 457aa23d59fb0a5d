#pragma once
// A headless adapter that keeps every shown screen and palette, and a few
// page patterns, for the graphics tests.
#include <cstdint>
#include <vector>

#include "gfx/video.h"
#include "machine/machine.h"
#include "host/headless/headless_host.h"

namespace zavik::testing {

class RecordingPlatform : public HeadlessHost {
public:
    RecordingPlatform() { setQuitWhenScriptEnds(false); }
    bool keepScreens = true;
    std::vector<Page> screens;
    std::vector<Palette> palettes;

    void show(const Frame& frame) override {
        const std::uint8_t* screen = frame.screen;
        const std::uint8_t* palette = frame.palette;
        if (keepScreens) {
            Page p;
            std::copy(screen, screen + screenBytes, p.begin());
            screens.push_back(p);
        }
        Palette pal;
        std::copy(palette, palette + paletteBytes, pal.begin());
        palettes.push_back(pal);
        HeadlessHost::show(frame);
    }
};

struct VideoRig {
    RecordingPlatform platform;
    Machine machine{platform};
    Video video{machine};
    Page& page(int n) { return video.pages[n - 1]; }
};

// Page n of the loops over page numbers in the tests.
inline PageId pageNumbered(int n) { return static_cast<PageId>(n); }

// Every byte value, in an order that differs from row to row.
inline Page patternPage(int seed) {
    Page p;
    for (int i = 0; i < screenBytes; ++i) p[i] = static_cast<std::uint8_t>((i * 7 + i / screenWidth * 13 + seed) & 0xFF);
    return p;
}

inline Page solidPage(std::uint8_t colour) {
    Page p;
    p.fill(colour);
    return p;
}

inline std::uint8_t at(const Page& p, int x, int y) { return p[y * screenWidth + x]; }

}  // namespace zavik::testing
