#pragma once
// Review output: every picture as the game shows it (with the palette in
// force when it is shown).
#include <filesystem>

#include "data_set.h"

namespace zavik::data {

// All pictures on one PNG, four to a row, each with its name below.
bool writeContactSheet(const DataSet& set, const std::filesystem::path& file);
// One PNG per picture, named after the data file ("ZAV0A.QPC.png").
int writePicturePngs(const DataSet& set, const std::filesystem::path& dir);

}  // namespace zavik::data
