#pragma once
// The display adapter, the five off-screen pages and the whole-page operations.
#include <array>
#include <cstdint>

#include "machine/machine.h"

namespace zavik {

using Page = std::array<std::uint8_t, screenBytes>;      // pixel (x, y) at y * 320 + x
using Palette = std::array<std::uint8_t, paletteBytes>;  // 256 x RGB, each 0..63

// One instance per run: the pages, the screen array and the colour registers.
struct Video {
    explicit Video(Machine& machine);
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    Machine& machine;
    std::array<Page, 5> pages{};  // pages 1..5
    Page screen{};                // what the adapter shows
    Palette registers{};          // the adapter's colour registers
    Palette currentPalette{};     // filled by loadPicture, sent by applyPalette
    Palette fadePalette{};        // work copy of fadeToBlack

    // Called after a direct write to `screen` that no frame presents.
    void screenChanged() { machine.markDisplayChanged(); }
    bool isScreen(const std::uint8_t* buffer) const { return buffer == screen.data(); }
};

// Page numbers 1..5 are the off-screen pages; every other number the screen.
// What the game keeps on each:
inline constexpr int screenPage = 0;      // the visible screen
inline constexpr int spritePage = 1;      // tiles, the pointer and the scene sprites
inline constexpr int backgroundPage = 2;  // the current background
inline constexpr int savedPage = 3;       // a saved or prepared screen: the clean level background,
inline constexpr int sparePage = 4;       // ...the level-end pictures, the title extras
inline constexpr int workPage = 5;        // every animated frame is built here; pictures load through it
std::uint8_t* pageBuffer(Video& v, int page);

void setVideoMode(Video& v);  // mode 13h: clears the screen and the colour registers
void applyPalette(Video& v);            // registers = currentPalette, shows at once
void sendPalette(Video& v, const Palette& palette);
void delayMs(Video& v, std::uint32_t ms);

void fillPage(Video& v, std::uint8_t colour, int page);
void copyPage(Video& v, int src, int dst);
void showPage(Video& v, int page);
void grabScreen(Video& v, int page);
void copyRowToScreen(Video& v, int page, int row);
// Raw whole-page copy between buffers; a copy onto the screen is one frame.
void copyPageRaw(Video& v, const std::uint8_t* src, std::uint8_t* dst);

}  // namespace zavik
