#pragma once
// Pictures from PNG images: a 320 x 200 PNG (indexed or true colour, with or
// without alpha) becomes a picture file the game shows as drawn, or the
// import says what does not fit.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gfx/video.h"

namespace zavik::kit {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;              // width * height * 4
    // Indexed images also keep their indices and palette (8-bit components).
    std::vector<std::uint8_t> indices;
    std::vector<std::array<std::uint8_t, 3>> palette;
};
// Nothing and `error` set when the file is not a PNG libpng can read.
std::optional<PngImage> readPng(const std::filesystem::path& path, std::string& error);

struct ImportOptions {
    // Map to this palette (6-bit entries, as the game holds them), stored
    // unchanged in the picture: for pictures shown with another one's colours.
    std::optional<Palette> palette;
    // Colours the palette lacks go to its closest entry instead of refusing.
    bool nearest = false;
    bool raw = false;  // write a .PIC page image: pixels only
};

struct ImportResult {
    std::vector<std::uint8_t> file;   // the picture file, when `error` is empty
    std::string error;                // what would not fit and what to do
    std::string note;                 // a summary for the user
};
ImportResult importPicture(const PngImage& image, const ImportOptions& options);

// Why `file` is not a picture the game can show: "" for a 320 x 200 PCX
// picture with 256 colours; the reason otherwise, worded for the modder.
std::string pictureHeaderProblem(const std::vector<std::uint8_t>& file);

// The palette a picture file brings, as the game converts it; nothing and
// `error` set for a file that is no such picture (a PNG, a page image).
std::optional<Palette> paletteOfPictureFile(const std::vector<std::uint8_t>& file, std::string& error);
std::optional<Palette> paletteOfPictureFile(const std::vector<std::uint8_t>& file);

// Entries the game writes its texts in and keeps alike in every palette it
// ships: 0 black, 7..16 (8 dark grey, 9 highlight, 16 shadow), 255 white.
bool isTextColour(int index);
Palette textColours();

}  // namespace zavik::kit
