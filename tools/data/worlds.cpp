#include "screens.h"
namespace zavik::data {
void addWorlds(DataSet&) {}
}  // namespace zavik::data
