/*
 * Table test of stepOnGrid. It moves a pointer position one cell along dx and dy and lands on a
 * cell middle, or it gives nothing when the step should glide freely instead.
 */
#include "host/desktop/grid_step.h"

#include <gtest/gtest.h>

#include <optional>

namespace zavik {
namespace {

// Seven cells of 20 x 22 from (10, 40): middles at x 20, 40 .. 140, y 51, 73 .. 183.
constexpr PointerGrid grid{10, 40, 20, 22, 7, 7};

TEST(GridStep, StepsLandOnCellMiddlesAndLeaveOrEnterAtTheEdge) {
    struct Case {
        const char* what;
        PointerGrid grid;
        int x, y, dx, dy;
        std::optional<GridPoint> to;
    };
    const Case cases[] = {
        {"from a cell's corner to the next middle", grid, 10, 40, 1, 0, GridPoint{40, 51}},
        {"diagonally", grid, 75, 100, -1, 1, GridPoint{60, 117}},
        {"out over the right edge, where the next cell would be", grid, 145, 60, 1, 0, GridPoint{160, 51}},
        {"out over the bottom edge, kept on the screen", PointerGrid{10, 100, 20, 30, 7, 3}, 15, 170, 0, 1,
         GridPoint{20, 199}},
        {"from just left of the grid onto its first column", grid, 9, 60, 1, 0, GridPoint{20, 51}},
        {"from just above the grid onto its first row", grid, 30, 39, 0, 1, GridPoint{40, 51}},
        {"from below it back onto the last row", grid, 100, 199, 0, -1, GridPoint{100, 183}},
        {"away from the grid: the keys glide", grid, 9, 60, -1, 0, std::nullopt},
        {"along its side outside: the keys glide", grid, 9, 60, 0, 1, std::nullopt},
        {"far from the grid: the keys glide", grid, 250, 60, -1, 0, std::nullopt},
        {"no grid", PointerGrid{}, 20, 51, 1, 0, std::nullopt},
    };
    // Worked case: (75, 100) lies in column 3, row 2, since (75 - 10) / 20 = 3.25 and (100 - 40) /
    // 22 = 2.7. Stepping by (-1, 1) gives column 2's middle 10 + 40 + 10 = 60 and row 3's middle
    // 40 + 66 + 11 = 117. In the bottom-edge case row 3's middle would be 205, and 199 is
    // expected.
    for (const Case& c : cases) EXPECT_EQ(stepOnGrid(c.grid, c.x, c.y, c.dx, c.dy), c.to) << c.what;
}

}  // namespace
}  // namespace zavik
