#pragma once
// The parts of the data set, in the order buildDataSet adds them.
#include "data_set.h"

namespace zavik::data {

void addFont(DataSet& set);             // C_Z66.FNT
void addTitleScreens(DataSet& set);     // ZAV0A.QPC, ZAV0C.PIC, ZAV10A.QPC, ZAV10.ROM
void addWorlds(DataSet& set);           // each game type's background, tiles and scene
void addLevelEnd(DataSet& set);         // ZAV51.QPC, ZAV52.QPC
void addHighscoreScreen(DataSet& set);  // ZAV95.QPC
void addLevels(DataSet& set);           // ZAV1.LEV .. ZAV100.LEV
void addHighscoreFile(DataSet& set);    // ZAVIKHI.DAT (factory entries)

}  // namespace zavik::data
