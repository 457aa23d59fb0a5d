#include "screens.h"
namespace zavik::data {
void addTitleScreens(DataSet&) {}
}  // namespace zavik::data
