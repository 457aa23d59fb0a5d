// Targets that once took the solver seconds to minutes, and a comparison with
// exhaustive search on dense 2-colour targets, where the solver prunes most.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <unordered_set>

#include "level_solver.h"

namespace zavik::levels {
namespace {

// Rows joined by '/', one digit a cell, 0 = empty.
Puzzle fromText(int colours, const char* text) {
    Puzzle p;
    p.colours = colours;
    int c = 0, r = 0;
    for (; *text; ++text) {
        if (*text == '/') {
            ++r;
            c = 0;
            continue;
        }
        p.value[cellIndex(c++, r)] = static_cast<std::uint8_t>(*text - '0');
    }
    return p;
}

bool exhaustivelySolvable(const Puzzle& p) {
    std::uint64_t coloured = 0;
    for (int i = 0; i < cellCount; ++i)
        if (p.value[i]) coloured |= std::uint64_t{1} << i;
    std::unordered_set<std::uint64_t> dead;
    std::function<bool(std::uint64_t)> peel = [&](std::uint64_t rest) {
        if (rest == 0) return true;
        if (dead.count(rest)) return false;
        for (int x = 0; x < cellCount; ++x) {
            if (!((rest >> x) & 1)) continue;
            int peeled = std::popcount(neighbourMasks()[x] & coloured & ~rest);
            if (peeled % p.colours == (p.value[x] - 1) % p.colours && peel(rest & ~(std::uint64_t{1} << x))) return true;
        }
        dead.insert(rest);
        return false;
    };
    return peel(coloured);
}

TEST(LevelSolverHard, AnswersTheWorstRandomTargetsFound) {
    // All unsolvable; the old search needed up to millions of nodes for them.
    // The answers were confirmed by the earlier solver where it finished.
    const struct {
        int colours;
        const char* target;
    } cases[] = {
        {2, "1100110/2221212/2120122/1220111/1101020/0220120/1111000"},
        {2, "0112210/1210221/0212102/0121121/0221210/2202120/2202111"},
        {2, "0102222/2221221/2200211/0210112/2212000/2212200/0111210"},
        {2, "1200100/1001112/1120222/0222210/1012121/2022021/1101121"},
        {2, "2021111/1121212/2211212/0122222/1011212/1201121/2121111"},
        {2, "2201212/2122102/0222210/1201111/1211221/1112220/1122220"},
        {2, "2200012/2221211/0212112/1111211/2220122/1211211/0111122"},
        {2, "2121102/1221022/1211212/1221220/1101222/2122222/2112121"},
        {2, "0120220/2121222/2122222/1121110/1111201/2112121/0202122"},
        {2, "0002200/2222220/2200221/0112211/1122211/2120212/2001120"},
        {3, "2231331/1112312/1122213/1113133/2211132/3212322/1231132"},
    };
    for (const auto& c : cases) {
        Puzzle p = fromText(c.colours, c.target);
        SolveResult r = solvePuzzle(p);
        EXPECT_FALSE(r.clicks.has_value()) << c.target;
        EXPECT_FALSE(r.exhausted) << c.target;
        EXPECT_EQ(countSolutions(p, 2), 0u) << c.target;
    }
}

TEST(LevelSolverHard, AgreesWithExhaustiveSearchOnDenseTwoColourTargets) {
    // A 4 x 5 corner filled 55..95 %: many cycles, the case the pruning is for.
    std::mt19937 rng(1993);
    int solvable = 0, unsolvable = 0;
    for (int trial = 0; trial < 500; ++trial) {
        Puzzle p;
        p.colours = 2 + (trial % 5 == 4);
        int fill = 55 + static_cast<int>(rng() % 41);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 5; ++r)
                if (static_cast<int>(rng() % 100) < fill) p.value[cellIndex(c, r)] = static_cast<std::uint8_t>(1 + rng() % p.colours);
        bool expected = exhaustivelySolvable(p);
        SolveResult result = solvePuzzle(p);
        ASSERT_EQ(result.clicks.has_value(), expected) << trial;
        if (expected) {
            ASSERT_TRUE(clicksSolve(p, *result.clicks)) << trial;
        }
        EXPECT_EQ(countSolutions(p, 2) > 0, expected) << trial;
        (expected ? solvable : unsolvable)++;
    }
    EXPECT_GT(solvable, 50);
    EXPECT_GT(unsolvable, 50);
}

// Essentially different solutions by brute force: every direction of every
// edge, kept when it has no cycle and gives every cell its colour.
std::vector<std::pair<int, int>> edgesOf(const Puzzle& p) {
    std::vector<std::pair<int, int>> edges;
    for (int x = 0; x < cellCount; ++x)
        for (int y = x + 1; y < cellCount; ++y)
            if (p.value[x] && p.value[y] && ((neighbourMasks()[x] >> y) & 1)) edges.emplace_back(x, y);
    return edges;
}

std::uint64_t countByOrientations(const Puzzle& p) {
    auto edges = edgesOf(p);
    std::uint64_t count = 0;
    for (std::uint32_t bits = 0; bits < (1u << edges.size()); ++bits) {
        int later[cellCount] = {};
        std::uint64_t after[cellCount] = {};  // cells clicked after x, next to it
        for (std::size_t e = 0; e < edges.size(); ++e) {
            auto [x, y] = edges[e];
            if ((bits >> e) & 1) std::swap(x, y);
            ++later[x];  // y is clicked after x
            after[x] |= std::uint64_t{1} << y;
        }
        bool fits = true;
        for (int x = 0; x < cellCount && fits; ++x)
            if (p.value[x]) fits = later[x] % p.colours == (p.value[x] - 1) % p.colours;
        if (!fits) continue;
        // No cycle: cells can be taken away one by one, each with nothing after it.
        std::uint64_t rest = 0;
        for (int x = 0; x < cellCount; ++x)
            if (p.value[x]) rest |= std::uint64_t{1} << x;
        for (bool progress = true; progress && rest;) {
            progress = false;
            for (int x = 0; x < cellCount; ++x)
                if (((rest >> x) & 1) && (after[x] & rest) == 0) {
                    rest &= ~(std::uint64_t{1} << x);
                    progress = true;
                }
        }
        count += rest == 0;
    }
    return count;
}

TEST(LevelSolverHard, CountsSolutionsLikeBruteForceAcrossCutCells) {
    // Small shapes in a 4 x 4 corner: they often hang together at single
    // cells or edges, where the solver splits them and multiplies counts.
    std::mt19937 rng(77);
    for (int trial = 0; trial < 600; ++trial) {
        Puzzle p;
        p.colours = 1 + trial % 3;
        int fill = 45 + static_cast<int>(rng() % 40);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (static_cast<int>(rng() % 100) < fill) p.value[cellIndex(c, r)] = static_cast<std::uint8_t>(1 + rng() % p.colours);
        if (edgesOf(p).size() > 19) continue;  // keeps the brute force quick
        std::uint64_t expected = countByOrientations(p);
        ASSERT_EQ(countSolutions(p, 1u << 30), expected) << trial;
        SolveResult r = solvePuzzle(p);
        ASSERT_EQ(r.clicks.has_value(), expected > 0) << trial;
        if (r.clicks) {
            EXPECT_TRUE(clicksSolve(p, *r.clicks)) << trial;
        }
    }
}

}  // namespace
}  // namespace zavik::levels
