#pragma once
// What the window shows over the game's picture, drawn by the window and
// never into the game's screen: the pause sign (in full screen the title bar
// with its "PAUSE" is gone), a short notice such as a saved screenshot, and
// the key help on F1. In the game's capitals, on a dark framed plate.
#include <cstdint>
#include <span>
#include <string_view>

namespace zavik {

inline constexpr std::string_view screenshotNotice = "BILD GESPEICHERT";
inline constexpr std::uint64_t noticeShownMs = 1500;

// Each draws into a 320 x 200 picture of 0xAARRGGBB pixels.
void drawPauseSign(std::span<std::uint32_t> picture);
void drawKeyHelp(std::span<std::uint32_t> picture);
void drawNotice(std::span<std::uint32_t> picture, std::string_view text);

// The plates' colours, for tests that look for them in the window.
inline constexpr std::uint32_t signPlateColour = 0xFF141C2Cu;
inline constexpr std::uint32_t signTextColour = 0xFFF8ECC8u;

}  // namespace zavik
