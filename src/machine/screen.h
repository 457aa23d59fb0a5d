#pragma once
// The VGA mode the game runs in: 320 x 200 pixels, one byte each, through 256
// colour registers of 6-bit red, green and blue.
namespace zavik {

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;
inline constexpr int screenBytes = screenWidth * screenHeight;
inline constexpr int paletteBytes = 768;

// Mode 13h refreshes 70 times a second; the game's frame-counted animations
// were made for that speed.
inline constexpr double frameIntervalMs = 1000.0 / 70.0;

}  // namespace zavik
