/*
 * Screen transitions on a Video: a palette fade to black, two row-by-row reveals and a pixel
 * dissolve. Each one paces itself with delayMs or presentFrame so its steps can be seen.
 */
#include "gfx/palette_effects.h"

#include <algorithm>

namespace zavik {

void fadeToBlack(Video& v, std::uint8_t msPerStep) {
    v.fadePalette = v.currentPalette;
    // The step count is the largest palette component, so every entry reaches zero. A maximum of
    // 63 gives 63 steps, each lowering every non-zero value by one.
    const int steps = *std::max_element(v.fadePalette.begin(), v.fadePalette.end());
    for (int step = 0; step < steps; ++step) {
        for (std::uint8_t& c : v.fadePalette)
            if (c > 0) --c;
        sendPalette(v, v.fadePalette);
        delayMs(v, msPerStep);
    }
}

void revealRowsFromCentre(Video& v, PageId page) {
    for (int i = 0; i < 100; ++i) {
        copyRowToScreen(v, page, 100 + i);
        copyRowToScreen(v, page, 99 - i);
        delayMs(v, revealDelayMs);
    }
}

void revealRowsFromEdges(Video& v, PageId page) {
    for (int i = 0; i < 100; ++i) {
        copyRowToScreen(v, page, i);
        copyRowToScreen(v, page, 199 - i);
        delayMs(v, revealDelayMs);
    }
}

void dissolvePage(Video& v, PageId page) {
    const std::uint8_t* src = pageBuffer(v, page);
    std::uint8_t* screen = v.screen.data();
    // The original ran as fast as the machine drew; showing the screen every
    // thousand steps makes it a dissolve of about a second at 70 frames.
    constexpr int stepsPerFrame = 1000;
    std::uint16_t b = 0;
    int steps = 0;
    // The loop runs a fixed 65535 counted steps, however the offsets fall.
    while (steps < 65535) {
        b = nextDissolveOffset(b);
        // Offsets above screenBytes are skipped without being counted. An offset equal to
        // screenBytes counts as a step but writes nothing.
        if (b > screenBytes) continue;
        if (b < screenBytes) screen[b] = src[b];
        ++steps;
        if (steps % stepsPerFrame == 0) v.machine.presentFrame();
    }
    v.machine.presentFrame();
}

}  // namespace zavik
