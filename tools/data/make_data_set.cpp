#include "data_set.h"
#include "extras.h"
#include "screens.h"

namespace zavik::data {

DataSet buildDataSet() {
    DataSet set;
    addFont(set);
    addTitleScreens(set);
    addWorlds(set);
    addLevelEnd(set);
    addHighscoreScreen(set);
    addLevels(set);
    addHighscoreFile(set);
    addExtraPictures(set);
    return set;
}

}  // namespace zavik::data
