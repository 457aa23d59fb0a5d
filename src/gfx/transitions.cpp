/*
 * Wipes the screen in 100 steps, painting pixels through a Painter that gives either one colour or
 * the work page's pixel at the same place. Each step marks the screen changed and then waits
 * msPerStep milliseconds.
 */
#include "gfx/transitions.h"

namespace zavik {

namespace {

// A wipe paints positions either in one colour or from page 5.
struct Painter {
    Video& v;
    const std::uint8_t* page;  // nullptr: paint the colour
    std::uint8_t colour;
    void operator()(int x, int y) const {
        const int at = y * screenWidth + x;
        v.screen[at] = page ? page[at] : colour;
    }
};

void closeIn(const Painter& paint, std::uint8_t msPerStep) {
    // Step k paints columns k and 319-k at full height, and rows k and 199-k between them, so
    // after k = 99 every pixel of the 320x200 screen has been painted.
    for (int k = 0; k < 100; ++k) {
        for (int r = 0; r < 100; ++r) {
            paint(k, r), paint(k, 199 - r), paint(319 - k, r), paint(319 - k, 199 - r);
        }
        for (int c = k; c <= 159; ++c) {
            paint(c, k), paint(319 - c, k), paint(319 - c, 199 - k), paint(c, 199 - k);
        }
        paint.v.screenChanged();
        delayMs(paint.v, msPerStep);
    }
}

}  // namespace

void closeInColour(Video& v, std::uint8_t colour, std::uint8_t msPerStep) {
    closeIn(Painter{v, nullptr, colour}, msPerStep);
}

void closeInPage(Video& v, std::uint8_t msPerStep) {
    closeIn(Painter{v, pageBuffer(v, workPage), 0}, msPerStep);
}

void openOutPage(Video& v, std::uint8_t msPerStep) {
    const Painter paint{v, pageBuffer(v, workPage), 0};
    for (int t = 0; t < 100; ++t) {
        const int k = 99 - t;
        // Runs innermost first: step t = 0 paints columns 99 and 220, and rows 99 and 100 from the
        // middle out to columns 1 and 318.
        for (int r = 99; r >= 0; --r) {
            paint(k, r), paint(k, 199 - r), paint(319 - k, r), paint(319 - k, 199 - r);
        }
        for (int c = 160; c >= t + 1; --c) {
            paint(c, k), paint(319 - c, k), paint(319 - c, 199 - k), paint(c, 199 - k);
        }
        v.screenChanged();
        delayMs(v, msPerStep);
    }
}

}  // namespace zavik
