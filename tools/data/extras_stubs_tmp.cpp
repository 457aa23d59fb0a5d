/*
 * Each of these four functions leaves the given data set unchanged.
 */
#include "extras_parts.h"
namespace zavik::data {
void addTitleExtras(DataSet&) {}
void addStarRealmWelcome(DataSet&) {}
void addBonusRounds(DataSet&) {}
void addSecrets(DataSet&) {}
}
