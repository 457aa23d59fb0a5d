#pragma once
// Key steps on a grid of cells: from anywhere on a cell one press lands on
// the middle of the neighbour, so a keyboard player hits cells without
// creeping up on them. A step out over the edge lands where the next cell
// would be, off the grid, and the keys glide from there.
#include <algorithm>
#include <optional>

#include "machine/host.h"
#include "machine/screen.h"

namespace zavik {

struct GridPoint {
    int x = 0, y = 0;
    bool operator==(const GridPoint&) const = default;
};

// The cell under screen pixel (x, y), counted from the grid's first one;
// also off the grid (then out of 0..columns-1 or 0..rows-1).
inline void cellUnder(const PointerGrid& g, int x, int y, int& column, int& row) {
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    column = floorDiv(x - g.left, g.cellWidth);
    row = floorDiv(y - g.top, g.cellHeight);
}

inline bool isCell(const PointerGrid& g, int column, int row) {
    return column >= 0 && column < g.columns && row >= 0 && row < g.rows;
}

inline bool onGrid(const PointerGrid& g, int x, int y) {
    if (g.empty()) return false;
    int column = 0, row = 0;
    cellUnder(g, x, y, column, row);
    return isCell(g, column, row);
}

// The middle of a cell (or of where one would be past the edge), kept on the screen.
inline GridPoint cellMiddle(const PointerGrid& g, int column, int row) {
    return {std::clamp(g.left + column * g.cellWidth + g.cellWidth / 2, 0, screenWidth - 1),
            std::clamp(g.top + row * g.cellHeight + g.cellHeight / 2, 0, screenHeight - 1)};
}

// Where a key step by dx, dy (-1, 0 or 1 each) from (x, y) lands: the
// middle of the neighbouring cell, also from just outside the grid onto
// its edge; from an edge cell outwards, the middle of where the next cell
// would be. Nothing where the keys glide instead (away from the grid).
inline std::optional<GridPoint> stepOnGrid(const PointerGrid& g, int x, int y, int dx, int dy) {
    if (g.empty() || (dx == 0 && dy == 0)) return std::nullopt;
    int column = 0, row = 0;
    cellUnder(g, x, y, column, row);
    if (isCell(g, column + dx, row + dy)) return cellMiddle(g, column + dx, row + dy);
    if (isCell(g, column, row)) return cellMiddle(g, column + dx, row + dy);
    return std::nullopt;
}

}  // namespace zavik
