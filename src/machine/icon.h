#pragma once
// The game's icon, drawn at any size: a dark rounded tile holding a 3 x 3
// corner of the board in the middle of a move (the clicked cell lit, its
// neighbours moved on by one colour).
#include <cstdint>
#include <vector>

namespace zavik {

// size x size pixels, 0xAARRGGBB rows, transparent around the tile.
std::vector<std::uint32_t> drawIcon(int size);

}  // namespace zavik
