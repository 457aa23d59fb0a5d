#include "extras.h"

namespace zavik::data {

void addExtraPictures(DataSet&) {}

}  // namespace zavik::data
