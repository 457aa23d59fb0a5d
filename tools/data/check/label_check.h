#pragma once
// Whether the game's own numbers on a board picture stay readable: each
// field where the game prints a number must be free of painted letters or
// other marks, and sit on a plate that has a frame on every side, with that
// frame inside the screen (a plate that runs off an edge has no frame there
// and its digits touch the edge).
#include <string>
#include <vector>

#include "gfx/video.h"

namespace zavik::kit {

// Pixels (inclusive) where the game prints one number: the ink of the
// widest value's digits.
struct NumberField {
    std::string name;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int ink = 0;  // the palette entry of the digits
};

std::vector<NumberField> numberFields(int gameType);

// A mark inside a field differs from the plate's lightness by at least this much.
inline constexpr double fieldMarkStep = 0.2;
// A frame line differs from the plate by at least this much along the whole
// side, and by less than fieldMarkStep along itself.
inline constexpr double plateFrameStep = 0.1;
// The game draws a dark shadow behind every digit, so the digits must be
// lighter than their plate by this much: dark digits smear into it.
inline constexpr double digitLift = 0.35;
// The frame lies at most this many pixels outside the field.
inline constexpr int plateFrameReach = 5;

// Problems of the number fields of game type `gameType` on its board picture.
std::vector<std::string> numberFieldProblems(const Page& board, const Palette& palette, int gameType);

// Painted letters are light ink with the shadow entry one pixel right and
// below. They must keep out of the cells of the board and the target (the
// game draws its tiles over them), out of the alternate-tiles button (the
// scene puts its icon there), letterEdgeMargin pixels off the screen's edge
// (shadow included), and no caption may follow a number on its right within
// captionReach pixels of its digits (the label comes first on every board).
inline constexpr double letterInkLightness = 0.7;
inline constexpr int letterEdgeMargin = 2;
inline constexpr int captionReach = 14;
std::vector<std::string> coveredLetterProblems(const Page& board, const Palette& palette, int gameType);

}  // namespace zavik::kit
