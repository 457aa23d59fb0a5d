#include "screens.h"
namespace zavik::data {
void addLevelEnd(DataSet&) {}
void addHighscoreScreen(DataSet&) {}
}  // namespace zavik::data
