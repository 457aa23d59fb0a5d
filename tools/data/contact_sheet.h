#pragma once
// Review output: every picture as the game shows it, decoded by the game's
// own loader from the written file, in the palette in force when it is shown.
#include <filesystem>
#include <string>
#include <vector>

#include "data_set.h"

namespace zavik::data {

struct ShownPicture {
    std::string name;
    std::string shownWith;  // picture whose palette is in force, "" = own
    Page pixels{};
    Palette palette{};
};

// Writes the data set into a scratch directory and loads every picture from
// there as the game does (a body the game cuts short shows cut short).
std::vector<ShownPicture> picturesAsShown(const DataSet& set);

// All pictures on one PNG, four to a row, each with its name below.
bool writeContactSheet(const std::vector<ShownPicture>& pictures, const std::filesystem::path& file);
// The PNG of one picture as shown (RGB), named after the data file
// ("ZAV0A.QPC.png").
std::string shownPngName(const ShownPicture& picture);
std::vector<std::uint8_t> shownPng(const ShownPicture& picture);

}  // namespace zavik::data
