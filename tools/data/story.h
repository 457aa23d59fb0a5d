#pragma once
// The story: ten chapters after the first ten solved levels of a run, told in
// pages painted group by group (opening, the five worlds, the fortress).
//
// The tale: Graumar the colourless stole the 49 stones of the great mosaic of
// Zavik; five he lost on his flight, one in each world of the game (the
// alpine meadow, the sea floor, the sea of stars, the autumn forest, the ice
// land), the other 44 he keeps in his fortress. The player, Master Orbo's
// apprentice, solves their patterns to bring them home.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "extras_paint.h"
#include "world_tiles.h"

namespace zavik::data::story {

// A framed page: the illustration in a carved frame, the text below it.
inline constexpr int viewW = 304, viewH = 130;
inline constexpr int viewX = 8, viewY = 7;
inline constexpr int textTop = 146;

// Lines of text centred on centreX, written onto the finished page.
struct Caption {
    std::vector<std::string> lines;
    int centreX = 160, y = textTop, lineHeight = 10;
    paint::Col ink{255, 245, 225};
    paint::Col shadow{0, 0, 0};
    int scale = 1;
};

struct Page {
    std::string name;
    // Framed pages paint the illustration in view coordinates (viewW x viewH),
    // the others the whole 320 x 200.
    std::function<void(paint::Image&)> paint;
    std::vector<Caption> captions;
    bool framed = true;
};

inline Page framed(std::string name, std::function<void(paint::Image&)> painter, std::vector<std::string> text) {
    return {std::move(name), std::move(painter), {Caption{std::move(text)}}, true};
}
inline Page fullPage(std::string name, std::function<void(paint::Image&)> painter, std::vector<Caption> captions) {
    return {std::move(name), std::move(painter), std::move(captions), false};
}

std::vector<Page> openingPages();   // ZAV110 .. ZAV121
std::vector<Page> worldPages();     // ZAV130 .. ZAV171
std::vector<Page> fortressPages();  // ZAV180 .. ZAV191
// The finale ZAV200 (whole page; its words come with it).
Page finalePage();

// ---------------------------------------------------------------- the colours
// Chapters 1 to 9 are shown with the level end's palette, which is made of
// ramps from dark to light. Painting along those ramps keeps gradients smooth
// once the page is reduced to the palette.
enum class Tone { sky, night, green, wood, skin, red, stone, sand, water, fire };
struct Tones {
    std::array<std::array<paint::Col, 16>, 10> ramps{};
    // The colour at t (0 dark .. 1 light) along a ramp, between its entries.
    paint::Col operator()(Tone tone, float t) const;
};
Tones tones();

// Maps a page onto a palette of ramps: each colour goes to the nearest step
// between two neighbouring entries of one ramp and is dithered between just
// those two, so gradients never hop between ramps.
Canvas ditherAlongRamps(const paint::Image& img, const Palette& palette, const std::vector<int>& allowed);

// A ridge line (see paint::ridgeHeight) sampled once per column, for brushes
// that ask for it at every pixel.
struct Crest {
    std::vector<float> heights;  // at x = -1, 0, 1, ...
    float operator()(float x) const;
};
Crest crest(std::uint32_t seed, float baseY, float amp, float freq, int octaves, int width);

// ---------------------------------------------------------------- the people and places
// The board's first five colours (red, cyan, green, yellow, orange): the
// stones of the five worlds in story order, and the mosaic's colours.
extern const paint::Col stoneColours[5];
// The stone of world k (story order) as that world's board shows it, about
// 2 * size wide, centred on x, y.
void stone(paint::Image& v, float x, float y, int k, float size = 6);
// One of the stolen stones drained of its colour: a board tile (k picks
// colour and world) in the greys of the stone ramp, times `side`; w wide.
void drainedStone(paint::Image& v, int left, int top, int w, int k, float side);
// The stone found in world k (story order: meadow, sea floor, sea of stars,
// autumn forest, ice land) as that world's board shows it, about 2 * size
// wide, centred on x, y, with a glow of its colour.
void worldStone(paint::Image& v, float x, float y, int k, float size);
// Board tile `colour` (1..8) of a world's material, w x h, top-left at left,
// top; without `symbol` as the tile button shows it (for stones too small
// to carry one).
void boardTile(paint::Image& v, int left, int top, int w, int h, int colour, TileMaterial material, bool symbol = true);
// A stone of a mosaic too small for a board tile: an enamel disc of the
// board's colour in a cell `cell` wide, lit from the upper left.
void mosaicStone(paint::Image& v, float x, float y, float cell, paint::Col colour);

paint::FigureStyle apprentice();
paint::FigureStyle orbo();
paint::FigureStyle graumar();
paint::FigureStyle graumarRedeemed();

// Backdrops fill the whole image they are given.
void meadow(paint::Image& v, std::uint32_t seed);
void seaShore(paint::Image& v);
void underwater(paint::Image& v, std::uint32_t seed);
void fish(paint::Image& v, float x, float y, float s, paint::Col c, bool left);
void space(paint::Image& v, std::uint32_t seed);
void planet(paint::Image& v, float cx, float cy, float r, paint::Col dark, paint::Col mid, paint::Col light, bool ring);
void autumn(paint::Image& v, std::uint32_t seed);
void autumnOak(paint::Image& v, float x, float baseY, float height, paint::Col dark, paint::Col light, std::uint32_t seed);
void giantClam(paint::Image& v, float cx, float baseY, float w);
void iceLand(paint::Image& v, std::uint32_t seed, bool aurora);
// A raven perched with its feet on a rail at (x, footY), head to the right,
// `s` = 1 about 26 pixels from beak to tail; lit from the upper left.
void raven(paint::Image& v, float x, float footY, float s);
void igloo(paint::Image& v, float cx, float baseY, float r, bool glowing);
void polarBear(paint::Image& v, float x, float baseY, float s);
// The tower of Zavik: round, of pale stone in courses, lit from the left,
// under a slate cone; the great mosaic (cells of `cell` pixels) shines in its
// wall from mosaicY down; its shadow falls to the right of the foot at `base`.
// Not `shining`: the night the stones were taken, the sockets empty and dark.
void towerOfZavik(paint::Image& v, float tx, float tw, float base, float top, float cell, float mosaicY, bool shining = true);
void stormNight(paint::Image& v, std::uint32_t seed);
// A mountain range lit from the upper left: tall peaks behind, lower ones in
// front, each with a lit left face, a shaded right face and snow on its upper
// slopes. `shade(lit, snow, far)` colours it by brightness (0..1), snow cover
// (0 rock, 1 snow) and row (1 the row behind). Every range of the story is
// drawn with it.
using MountainShade = std::function<paint::Col(float lit, float snow, float far)>;
void massif(paint::Image& v, std::uint32_t seed, float baseY, float amp, float freq, const MountainShade& shade);
// The story's painted headings: the game's letters in gilt, lit from above,
// with a dark edge and a shadow of `ground` (pressed into leather, cast on the sky).
void headline(paint::Image& img, const std::vector<std::string>& lines, float centreX, float y, float scale, paint::Col ground);
// A figure standing off a background of its own greys: painted on its own,
// then laid on the page with its colours times `body`, a rim of `light` down
// every edge that faces the upper left and a dark line round the rest.
void rimLit(paint::Image& v, paint::Col light, float body, const std::function<void(paint::Image&)>& paintFigure);
void fortress(paint::Image& v, float x, float baseY, float scale);

}  // namespace zavik::data::story
