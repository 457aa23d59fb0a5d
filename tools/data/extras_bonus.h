#pragma once
// The bonus rounds' colour plan and target flight plan, shared by the data
// tool and the data check.
#include "data_set.h"

namespace zavik::data::bonus {

// Every target pixel uses these entries, and nothing else in a round does.
inline constexpr int targetFirst = 144, targetLast = 175;
// The sky: the movers are drawn only over background pixels in this range.
inline constexpr int skyFirst = 16, skyLast = 111;
// Counters: shots from x 10, hits from x 66, frames right-aligned at 310, all at y 16.
inline constexpr int counterY = 16;
// Rows between the counter bar and the shore: the targets stay in here.
inline constexpr int skyTop = 28, skyBottom = 150;
// The round's jitter spread is 30 or 50 rows; the targets are planned for 50.
inline constexpr int plannedJitter = 50;
inline constexpr int speedOfObject1 = 4, speedOfObject2 = 3;

// Sprite sheet places (page 1).
inline constexpr int readyX = 0, readyY = 188, reloadX = 13, reloadY = 188, crossSize = 12;
inline constexpr int bannerX = 233, bannerY = 1, bannerW = 86, bannerH = 26;
// Where the round shows the banner on the screen after a hit.
inline constexpr int bannerShownX = 85, bannerShownY = 5;

}  // namespace zavik::data::bonus
