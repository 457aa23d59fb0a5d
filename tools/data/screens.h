#pragma once
// The parts of the data set, in the order buildDataSet adds them.
#include "data_set.h"

namespace zavik::data {

void addFont(DataSet& set);             // the font
void addTitleScreens(DataSet& set);     // the title, the level picker, the scene viewer
void addWorlds(DataSet& set);           // each game type's background, tiles and scene
void addLevelEnd(DataSet& set);         // the level end with and without its bonus line
void addHighscoreScreen(DataSet& set);  // the highscore screen
void addLevels(DataSet& set);           // every level file
void addHighscoreFile(DataSet& set);    // the highscore file (factory entries)

}  // namespace zavik::data
