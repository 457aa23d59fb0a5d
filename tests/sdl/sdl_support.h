#pragma once
// Shared bits of the SDL host tests: a recognisable picture and its
// colours, and a check that a captured window shows it letterboxed at 4:3.
#include <time.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/video.h"
#include "input/input.h"
#include "host/sdl/sdl_host.h"

namespace zavik::sdltest {

// Every pixel differs from its four neighbours; no colour is black.
inline std::uint8_t patternIndex(int x, int y) { return static_cast<std::uint8_t>(x + 3 * y); }

inline void paintPattern(Video& v) {
    for (int i = 0; i < 256; ++i) {
        v.registers[3 * i] = static_cast<std::uint8_t>(i & 63);
        v.registers[3 * i + 1] = static_cast<std::uint8_t>(32 | ((i >> 2) & 31));
        v.registers[3 * i + 2] = static_cast<std::uint8_t>((i * 5) & 63);
    }
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) v.screen[y * screenWidth + x] = patternIndex(x, y);
}

inline std::uint32_t rgbOf(const Video& v, std::uint8_t index) {
    auto c = [&](int k) { return static_cast<std::uint32_t>(v.registers[3 * index + k]) * 255u / 63u; };
    return (c(0) << 16) | (c(1) << 8) | c(2);
}

// Compares an RGB capture (0x??RRGGBB) of a window with the pattern: the
// centre of every screen pixel inside the expected 4:3 letterbox, and black
// bars outside it. Returns an empty string or the first difference.
inline std::string checkLetterboxedPattern(const Video& v, const std::vector<std::uint32_t>& rgb, int width,
                                           int height) {
    const Letterbox box = letterboxFor(width, height);
    auto at = [&](int x, int y) { return rgb[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; };
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const int wx = box.x + static_cast<int>((x + 0.5) * box.w / screenWidth);
            const int wy = box.y + static_cast<int>((y + 0.5) * box.h / screenHeight);
            if (at(wx, wy) != rgbOf(v, patternIndex(x, y)))
                return "screen pixel " + std::to_string(x) + "," + std::to_string(y) + " at window " +
                       std::to_string(wx) + "," + std::to_string(wy) + " has the wrong colour";
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            if (inside != (at(x, y) != 0))
                return "window pixel " + std::to_string(x) + "," + std::to_string(y) +
                       (inside ? " inside the picture is black" : " outside the picture is not black");
        }
    return {};
}

// The share of one core the process uses for a second of what waitClick
// does while nobody clicks (read the mouse, read the buttons, wait for
// input, again). A click
// made just before is first let go, as waitClick does; a button seen down
// during the second makes the result negative.
inline double cpuShareWaitingForClick(Input& input) {
    const auto released = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (readButtons(input) != 0 && std::chrono::steady_clock::now() < released) input.machine.waitForInput();
    auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double cpuStart = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        readMouse(input);
        if (readButtons(input) != 0) return -1.0;
        input.machine.waitForInput();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (cpuSeconds() - cpuStart) / wall;
}

}  // namespace zavik::sdltest
