#pragma once
// Pictures and scenes beyond the playing screens: logo, title sequence,
// story, bonus rounds and secret pictures.
#include "data_set.h"

namespace zavik::data {

// Called by buildDataSet after all other files are in the set.
void addExtraPictures(DataSet& set);

}  // namespace zavik::data
