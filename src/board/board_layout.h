#pragma once
// Per-game-type geometry of the board screen and its buttons: each game
// type's entry in the content table.
#include "content/content.h"

namespace zavik {

using content::BoardButtons;
using content::BoardLayout;
using content::gameTypeCount;

}  // namespace zavik
