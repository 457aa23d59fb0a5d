#pragma once
// The display adapter, the five off-screen pages and the whole-page operations.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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

// The screen and the five off-screen pages; nothing else is a page, so a
// drawing call cannot name a page that is not there. What the game keeps on each:
enum class PageId : std::uint8_t {
    screen = 0,
    sprite = 1,      // tiles, the pointer and the scene sprites
    background = 2,  // the current background
    saved = 3,       // a saved or prepared screen: the clean level background,
    spare = 4,       // ...the level-end pictures, the title extras
    work = 5,        // every animated frame is built here; pictures load through it
};
inline constexpr PageId screenPage = PageId::screen;
inline constexpr PageId spritePage = PageId::sprite;
inline constexpr PageId backgroundPage = PageId::background;
inline constexpr PageId savedPage = PageId::saved;
inline constexpr PageId sparePage = PageId::spare;
inline constexpr PageId workPage = PageId::work;

// Where a page lives in Video::pages; nothing for the screen. A value that is
// no PageId (only a cast makes one) stops the program: it is a fault.
std::optional<std::size_t> offscreenIndex(PageId page);
std::uint8_t* pageBuffer(Video& v, PageId page);

void setVideoMode(Video& v);  // mode 13h: clears the screen and the colour registers
void applyPalette(Video& v);            // registers = currentPalette, shows at once
void sendPalette(Video& v, const Palette& palette);
void delayMs(Video& v, std::uint32_t ms);

void fillPage(Video& v, std::uint8_t colour, PageId page);
void copyPage(Video& v, PageId src, PageId dst);
void showPage(Video& v, PageId page);
void grabScreen(Video& v, PageId page);
void copyRowToScreen(Video& v, PageId page, int row);
// Raw whole-page copy between buffers; a copy onto the screen is one frame.
void copyPageRaw(Video& v, const std::uint8_t* src, std::uint8_t* dst);

}  // namespace zavik
