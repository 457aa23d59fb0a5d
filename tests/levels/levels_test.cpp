#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <unordered_map>

#include "board/level_file.h"
#include "level_set.h"
#include "level_solver.h"
#include "level_text.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::levels {
namespace {

Puzzle fromRows(int colours, std::initializer_list<const char*> rows) {
    Puzzle p;
    p.colours = colours;
    int r = 0;
    for (const char* row : rows) {
        for (int c = 0; c < boardSize && row[c]; ++c) p.value[cellIndex(c, r)] = static_cast<std::uint8_t>(row[c] - '0');
        ++r;
    }
    return p;
}

// A target made by clicking a random subset of cells in random order.
Puzzle randomPlay(std::mt19937& rng, int colours, int fillPercent) {
    std::vector<Click> order;
    for (int i = 0; i < cellCount; ++i)
        if (static_cast<int>(rng() % 100) < fillPercent) order.push_back({i / boardSize, i % boardSize});
    std::shuffle(order.begin(), order.end(), rng);
    return Puzzle::fromBoard(colours, replayClicks(colours, order));
}

// Exhaustive peel search, for comparison on small targets.
bool bruteForceSolvable(const Puzzle& p) {
    std::uint64_t coloured = 0;
    for (int i = 0; i < cellCount; ++i)
        if (p.value[i]) coloured |= std::uint64_t{1} << i;
    int n = std::max(p.colours, 1);
    std::set<std::uint64_t> dead;
    std::function<bool(std::uint64_t)> peel = [&](std::uint64_t rest) {
        if (rest == 0) return true;
        if (dead.count(rest)) return false;
        for (int x = 0; x < cellCount; ++x) {
            if (!((rest >> x) & 1) || p.value[x] > n) continue;
            int peeled = std::popcount(neighbourMasks()[x] & coloured & ~rest);
            if (peeled % n == (p.value[x] - 1) % n && peel(rest & ~(std::uint64_t{1} << x))) return true;
        }
        dead.insert(rest);
        return false;
    };
    return peel(coloured);
}

TEST(LevelSolver, FinalColourIsOnePlusLaterNeighbours) {
    // The rule the solver rests on, checked against the board model.
    std::mt19937 rng(4);
    for (int trial = 0; trial < 300; ++trial) {
        int colours = 1 + trial % 8;
        std::vector<Click> order;
        for (int i = 0; i < cellCount; ++i)
            if (rng() % 2) order.push_back({i / boardSize, i % boardSize});
        std::shuffle(order.begin(), order.end(), rng);
        Board b = replayClicks(colours, order);
        for (std::size_t k = 0; k < order.size(); ++k) {
            int later = 0;
            for (std::size_t j = k + 1; j < order.size(); ++j)
                later += std::abs(order[j].column - order[k].column) + std::abs(order[j].row - order[k].row) == 1;
            ASSERT_EQ(b.at(order[k].column, order[k].row), 1 + later % colours);
        }
    }
}

TEST(LevelSolver, SolvesEveryPlayedTargetAndReplaysToIt) {
    std::mt19937 rng(77);
    for (int trial = 0; trial < 800; ++trial) {
        int colours = 1 + trial % 8;
        Puzzle p = randomPlay(rng, colours, 10 + static_cast<int>(rng() % 91));
        SolveResult r = solvePuzzle(p);
        ASSERT_TRUE(r.clicks.has_value()) << "colours " << colours << "\n" << formatTarget(p.toBoard());
        EXPECT_EQ(static_cast<int>(r.clicks->size()), p.colouredCells());
        ASSERT_TRUE(clicksSolve(p, *r.clicks));
        EXPECT_GE(countSolutions(p, 5), 1u);
    }
}

TEST(LevelSolver, ReportsUnsolvableTargets) {
    struct Case {
        const char* why;
        Puzzle p;
    };
    const Case cases[] = {
        {"lone cell of colour 2", fromRows(3, {"0000000", "0002000"})},
        {"value above the colour count", fromRows(3, {"14"})},
        {"two neighbours both 2: one of them must be last", fromRows(5, {"22"})},
        {"ring of four 2s with 2 colours: a cycle", fromRows(2, {"22", "22"})},
        {"full board of 1s with 4 colours breaks the sum rule", fromRows(4, {"1111111", "1111111", "1111111", "1111111",
                                                                               "1111111", "1111111", "1111111"})},
    };
    for (const Case& c : cases) {
        SolveResult r = solvePuzzle(c.p);
        EXPECT_FALSE(r.clicks.has_value()) << c.why;
        EXPECT_FALSE(r.exhausted) << c.why;
        EXPECT_EQ(countSolutions(c.p, 10), 0u) << c.why;
    }
}

TEST(LevelSolver, AgreesWithExhaustiveSearchOnRandomTargets) {
    // Random values on random cells: mostly unsolvable, some solvable.
    std::mt19937 rng(2024);
    int solvable = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        Puzzle p;
        p.colours = 1 + trial % 6;
        int fill = 10 + static_cast<int>(rng() % 25);
        for (int i = 0; i < cellCount; ++i)
            if (static_cast<int>(rng() % 100) < fill) p.value[i] = static_cast<std::uint8_t>(1 + rng() % p.colours);
        bool expected = bruteForceSolvable(p);
        SolveResult r = solvePuzzle(p);
        ASSERT_EQ(r.clicks.has_value(), expected) << formatTarget(p.toBoard());
        EXPECT_EQ(countSolutions(p, 3) > 0, expected);
        solvable += expected;
    }
    EXPECT_GT(solvable, 100);
}

TEST(LevelSolver, CountsEssentiallyDifferentSolutions) {
    // With one colour every order works: a path of three cells has four
    // acyclic orientations, two separate cells only one (their clicks commute).
    EXPECT_EQ(countSolutions(fromRows(1, {"111"}), 100), 4u);
    EXPECT_EQ(countSolutions(fromRows(1, {"101"}), 100), 1u);
    EXPECT_EQ(countSolutions(fromRows(1, {"11", "11"}), 100), 14u);  // acyclic orientations of a 4-cycle
    EXPECT_EQ(countSolutions(fromRows(1, {"11", "11"}), 5), 5u);     // capped
    // Five colours fix every count: one solution.
    std::mt19937 rng(9);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(countSolutions(randomPlay(rng, 5, 100), 10), 1u);
}

TEST(LevelSolver, NodeLimitStopsWithoutAnAnswer) {
    std::mt19937 rng(5);
    Puzzle p = randomPlay(rng, 2, 100);
    SolveResult r = solvePuzzle(p, 1);
    EXPECT_FALSE(r.clicks.has_value());
    EXPECT_TRUE(r.exhausted);
}

TEST(LevelDifficulty, ManyColoursNeverForceAGuessFewDo) {
    // With 5 or more colours every colour fixes its count, so some click is
    // always safe; 4 colours rarely force a guess, 2 and 3 colours often.
    std::mt19937 rng(31);
    double meanBits[7] = {};
    int measured[7] = {};
    for (int colours : {2, 3, 4, 5, 6}) {
        for (int trial = 0; trial < 12; ++trial) {
            Difficulty d;
            if (!measureDifficulty(randomPlay(rng, colours, 65), d, 200000)) continue;
            meanBits[colours] += d.guessBits;
            ++measured[colours];
            if (colours >= 5) {
                EXPECT_EQ(d.guessBits, 0.0);
            }
        }
        ASSERT_GT(measured[colours], 6) << colours;
        meanBits[colours] /= measured[colours];
    }
    EXPECT_LT(meanBits[4], meanBits[2]);
    EXPECT_LT(meanBits[4], meanBits[3]);
}

// The player model written out plainly, on the whole board at once: a safe
// click when there is one (the lowest cell), else a random locally right one.
double plainWinChance(const Puzzle& p) {
    std::uint64_t coloured = 0;
    for (int i = 0; i < cellCount; ++i)
        if (p.value[i]) coloured |= std::uint64_t{1} << i;
    std::unordered_map<std::uint64_t, double> memo;
    std::function<double(std::uint64_t)> chance = [&](std::uint64_t empty) -> double {
        if (empty == 0) return 1.0;
        if (auto it = memo.find(empty); it != memo.end()) return it->second;
        std::vector<int> right;
        int safe = -1;
        for (int x = 0; x < cellCount && safe < 0; ++x) {
            if (!((empty >> x) & 1)) continue;
            int later = std::popcount(neighbourMasks()[x] & empty), need = p.value[x] - 1;
            if (later < need || (later - need) % p.colours != 0) continue;
            if (later == need) safe = x;
            right.push_back(x);
        }
        double result = 0;
        if (safe >= 0) {
            result = chance(empty & ~(std::uint64_t{1} << safe));
        } else {
            for (int x : right) result += chance(empty & ~(std::uint64_t{1} << x)) / static_cast<double>(right.size());
        }
        memo[empty] = result;
        return result;
    };
    return chance(coloured);
}

TEST(LevelDifficulty, GuessBitsAgreeWithThePlainPlayerModel) {
    // The measure splits the board into groups that no longer touch and cuts
    // off groups that cannot be finished; neither may change the chance.
    std::mt19937 rng(12);
    int guessing = 0;
    for (int trial = 0; trial < 300; ++trial) {
        int colours = 2 + trial % 3;
        Puzzle p = randomPlay(rng, colours, 30 + static_cast<int>(rng() % 15));
        std::optional<double> bits = guessBitsOf(p, 1000000);
        ASSERT_TRUE(bits.has_value());
        double plainBits = -std::log2(plainWinChance(p));
        EXPECT_NEAR(*bits, plainBits, 1e-9) << "colours " << colours << "\n" << formatTarget(p.toBoard());
        guessing += plainBits > 0.5;
    }
    EXPECT_GT(guessing, 20);
}

TEST(LevelSet, ShippedTableIsTheGeneratedSet) {
    // Generating all 100 levels takes minutes, so this regenerates the
    // teaching levels and a sample of the climb, each from the stored levels
    // before it, as the whole run would.
    auto shipped = shippedLevelSet();
    ASSERT_EQ(shipped.size(), static_cast<std::size_t>(levelCount));
    for (int number : {1, 7, 13, 20, 21, 24, 33, 42}) {
        std::vector<LevelSpec> earlier(shipped.begin(), shipped.begin() + (number - 1));
        LevelSpec generated = generateLevel(defaultLevelSeed, number, earlier);
        const LevelSpec& stored = shipped[static_cast<std::size_t>(number - 1)];
        EXPECT_EQ(stored.number, generated.number);
        EXPECT_EQ(stored.colours, generated.colours) << "level " << number;
        EXPECT_EQ(stored.target, generated.target) << "level " << number;
        EXPECT_EQ(stored.par, generated.par) << "level " << number;
    }
}

// The one check of the whole set (measuring every level's difficulty takes
// seconds): on the files the level tool writes, as a data directory gets them.
TEST(LevelSet, ShippedFilesPassTheCheck) {
    testing::TempDir dir;
    const std::filesystem::path set = dir / "set";
    const std::string generate = ZAVIK_BINARY_DIR "/tools/levels/zavik-levels generate " + set.string() + " >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0) << generate;
    for (const LevelSpec& spec : shippedLevelSet()) {
        std::ifstream in(set / levelFileName(spec.number), std::ios::binary);
        const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_EQ(written, levelBytes(spec)) << levelFileName(spec.number);
    }
    SetCheck check = checkLevelDirectory(set);
    EXPECT_TRUE(check.ok()) << formatSetCheck(check);
    // The set teaches first: the opening levels are small and need no guess.
    for (int i = 0; i < 10; ++i) {
        EXPECT_LE(check.levels[i].difficulty.cells, 12);
        EXPECT_EQ(check.levels[i].difficulty.guessBits, 0.0);
    }
    int bigBoards = 0;
    for (int i = 90; i < 100; ++i) bigBoards += check.levels[i].difficulty.cells >= 35;
    EXPECT_GE(bigBoards, 8);
    // It ends on its hardest board.
    for (int i = 0; i < levelCount - 1; ++i)
        EXPECT_LT(check.levels[i].difficulty.guessBits, check.levels[levelCount - 1].difficulty.guessBits) << i + 1;
}

TEST(LevelSet, CurveRisesFromTeachingLevelsToSixBits) {
    const std::vector<double> good = {0, 0.5, 0.5, 1, 2, 3, 4, 5, 5, 6};
    struct Case {
        const char* why;
        std::vector<double> bits;
        std::size_t problemCount;
        const char* problem;  // one of them
    } cases[] = {
        {"a curve that does all it should", good, 0, ""},
        {"both teaching blocks need guesses", {0.6, 0.6, 1, 1, 2, 3, 4, 5, 5, 6}, 2,
         "levels 1-10 need 0.60 guess-bits on average, more than 0.5"},
        {"second block needs guesses", {0, 0.7, 1, 1, 2, 3, 4, 5, 5, 6}, 1, "levels 11-20 need 0.70"},
        {"a block easier than the one before", {0, 0, 1, 2, 1.5, 3, 4, 5, 5, 6}, 1,
         "levels 41-50 need 1.50 guess-bits on average, fewer than the ten before (2.00)"},
        {"an easy end", {0, 0, 1, 2, 3, 4, 5, 5, 5, 5.9}, 1,
         "levels 91-100 need 5.90 guess-bits on average, fewer than 6.0"},
    };
    for (const Case& c : cases) {
        auto problems = curveProblems(c.bits);
        EXPECT_EQ(problems.size(), c.problemCount) << c.why;
        if (c.problemCount > 0) {
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                    [&](const std::string& p) { return p.find(c.problem) != std::string::npos; }))
                << c.why;
        }
    }
}

TEST(LevelSet, CheckOfADirectory) {
    auto shipped = shippedLevelSet();
    {
        // Not a directory, or one without level files: one line, nothing else.
        testing::TempDir empty;
        empty.write(content::title.picture, std::vector<std::uint8_t>(200, 7));
        for (const auto& path : {empty.path(), empty.path() / content::title.picture, empty.path() / "nowhere"}) {
            SetCheck check = checkLevelDirectory(path);
            EXPECT_FALSE(check.ok());
            EXPECT_TRUE(check.levels.empty());
            std::string text = formatSetCheck(check);
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
            EXPECT_NE(text.find(path.string()), std::string::npos) << text;
        }
    }
    // Two files with one target are caught; missing files are named.
    testing::TempDir dir;
    dir.write(levelFileName(3), levelBytes(shipped[2]));
    LevelSpec copy = shipped[2];
    copy.number = 8;
    dir.write(levelFileName(8), levelBytes(copy));
    SetCheck check = checkLevelDirectory(dir.path());
    EXPECT_FALSE(check.ok());
    std::string text = formatSetCheck(check);
    EXPECT_NE(text.find("levels 3 and 8 have the same target"), std::string::npos) << text;
    EXPECT_NE(text.find("ZAV1.LEV missing"), std::string::npos);
    EXPECT_EQ(text.find("ZAV3.LEV missing"), std::string::npos);
}

TEST(LevelSet, CheckCatchesBrokenFiles) {
    LevelSpec good = shippedLevelSet()[4];
    auto problemsOf = [&](std::vector<std::uint8_t> bytes) { return checkLevelBytes(5, bytes).problems.size(); };
    EXPECT_EQ(problemsOf(levelBytes(good)), 0u);
    auto shortFile = levelBytes(good);
    shortFile.pop_back();
    auto ruleSet = levelBytes(good);
    ruleSet[1] = 1;
    auto wrongPar = levelBytes(good);
    wrongPar[2] += 1;
    auto tooManyColours = levelBytes(good);
    tooManyColours[0] = 9;
    auto unsolvable = levelBytes(LevelSpec{5, 3, fromRows(3, {"2"}).toBoard(), 1});
    auto storage = levelBytes(good);
    storage[4 + 7 * 8 + 2] = 1;  // column 7 holds a value
    for (auto* bytes : {&shortFile, &ruleSet, &wrongPar, &tooManyColours, &unsolvable, &storage})
        EXPECT_GE(problemsOf(*bytes), 1u);
}

// The game plays a level of one colour (every click gives 1, and 1 stays
// 1); the set's check, the single-level check and from-text agree on it.
TEST(LevelSet, EveryCheckerAgreesOnALevelOfOneColour) {
    const auto oneColour = levelBytes(LevelSpec{5, 1, fromRows(1, {"11"}).toBoard(), 2});
    EXPECT_EQ(checkLevelBytes(5, oneColour).problems, std::vector<std::string>{});
    EXPECT_EQ(levelFileProblems(oneColour), std::vector<std::string>{});
    const LevelFromText text = levelFromText("colours 1\n11.....\n.......\n.......\n.......\n.......\n.......\n.......\n");
    EXPECT_EQ(text.error, "");
    EXPECT_EQ(text.bytes, oneColour);
}

}  // namespace
}  // namespace zavik::levels
