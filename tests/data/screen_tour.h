#pragma once
// The screen tour: plays the generated data through the headless game and
// compares every screen the player sees, in the colours as displayed, with
// what the data tool drew: each picture through the palette it was drawn
// for. Places where the game draws its own numbers, texts, tiles, sprites
// and scene objects are masked.
//
// The tour is a list of expected screens in the order the game shows them.
// A screen counts as shown once it has stood still (outside its masks) for a
// moment, or, for animated screens, a while after the step before. Each
// expected screen is composed of layers (a picture, or a part of one pasted
// at a place, with or without colour 0 see-through), then compared.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data_set.h"
#include "host/headless/headless_host.h"

namespace zavik::data::tour {

// A picture as the data tool meant it to look: its pixels and the palette
// it was drawn for (6-bit values, as the display takes them).
struct Meant {
    Page pixels{};
    Palette palette{};
};
std::map<std::string, Meant> meantPictures(const DataSet& set);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Layer {
    std::string picture;
    Rect from{0, 0, screenWidth, screenHeight};  // part of the picture
    int toX = 0, toY = 0;                         // where it lands on the screen
    bool seeThrough = false;                      // colour 0 shows what is below
};

struct Step {
    std::vector<Layer> layers;       // bottom first; the first names the screen
    std::vector<Rect> masks;         // places the game draws on
    bool live = false;               // animated: taken a while after the step before
    std::function<void(HeadlessHost&)> act;  // input that leaves the screen (may be empty)
    std::string name() const { return layers.empty() ? "?" : layers.front().picture; }
};

struct Finding {
    std::string picture;
    std::string what;
};

// Runs the whole program on `dataDir` with the steps, the game's own words
// in `language`; returns every difference (and any step the game never
// reached) as findings. Given `screensDir`, every screen it compared goes
// there as NNN-PICTURE.png, to look at.
std::vector<Finding> runTour(const std::map<std::string, Meant>& meant, const std::filesystem::path& dataDir,
                             std::vector<Step> steps, Language language = Language::german,
                             const std::filesystem::path& screensDir = {});

// The tour through every screen of the game on the shipped data set.
std::vector<Step> fullTour(const DataSet& set, const std::filesystem::path& dataDir);

}  // namespace zavik::data::tour
