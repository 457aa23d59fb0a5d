#include "level_set.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "board/level_file.h"
#include "tool_files.h"

namespace zavik::levels {

extern const LevelRow levelTable[levelCount];

namespace {

using Mask = std::uint64_t;
constexpr Mask bitOf(int i) { return Mask{1} << i; }

// ---------------------------------------------------------------------------
// The player model behind guessBits. The player clicks forward from the empty
// board. A click on x is locally right when the number of x's still empty
// coloured neighbours (they will all be clicked later) fits x's colour; it is
// safe when that number is the smallest one that fits, because x then must be
// clicked before any further neighbour.

// Cells of rows first..last, all columns.
constexpr Mask rowsMask(int first, int last) {
    Mask m = 0;
    for (int c = 0; c < boardSize; ++c)
        for (int r = first; r <= last; ++r) m |= bitOf(cellIndex(c, r));
    return m;
}

class PlayerModel {
public:
    PlayerModel(const Puzzle& p, std::size_t stateLimit) : nb_(neighbourMasks()), limit_(stateLimit), puzzle_(p) {
        n_ = p.colours <= 1 ? 1 : p.colours;
        for (int i = 0; i < cellCount; ++i)
            if (p.value[i] != 0) coloured_ |= bitOf(i);
        for (int i = 0; i < cellCount; ++i) need_[i] = p.value[i] == 0 ? 0 : p.value[i] - 1;
    }

    // Chance of winning from the empty board.
    double winChance() { return chanceOfParts(coloured_); }
    bool overLimit() const { return overLimit_; }
    std::size_t states() const { return memo_.size(); }

private:
    // The cells still to click fall apart into groups that touch no other
    // group. A click in one group changes nothing in another, and a random
    // pick among all groups' clicks is, seen from one group, a random pick
    // among that group's clicks: the groups are won or lost independently.
    double chanceOfParts(Mask empty) {
        double product = 1.0;
        while (empty != 0 && product > 0) {
            Mask group = groupOf(empty & (0 - empty), empty);
            product *= chance(group);
            empty &= ~group;
        }
        return product;
    }

    static Mask groupOf(Mask seed, Mask within) {
        constexpr Mask notRow0 = rowsMask(1, boardSize - 1);  // a shift down must not wrap into row 0
        constexpr Mask notRow6 = rowsMask(0, boardSize - 2);
        Mask g = seed;
        for (;;) {
            Mask grown = (g | (g << boardSize) | (g >> boardSize) | ((g << 1) & notRow0) | ((g >> 1) & notRow6)) & within;
            if (grown == g) return g;
            g = grown;
        }
    }

    // A group the player can no longer finish, whatever the clicks.
    bool dead(Mask group) {
        // Quick tests first: a cell needs more later neighbours than it has
        // left, or the group breaks the sum rule (every touching pair adds
        // one to the count of the cell clicked first).
        int needSum = 0, pairs = 0;
        for (Mask rest = group; rest; rest &= rest - 1) {
            int x = std::countr_zero(rest);
            int degree = std::popcount(nb_[x] & group);
            if (need_[x] > degree) return true;
            needSum += need_[x];
            pairs += degree;
        }
        if ((needSum - pairs / 2) % n_ != 0) return true;
        Puzzle sub;
        sub.colours = puzzle_.colours;
        for (Mask rest = group; rest; rest &= rest - 1) {
            int x = std::countr_zero(rest);
            sub.value[x] = puzzle_.value[x];
        }
        SolveResult r = solvePuzzle(sub, 20000);
        return !r.clicks && !r.exhausted;
    }

    double chance(Mask empty) {
        if (overLimit_) return 0.0;
        if (auto it = memo_.find(empty); it != memo_.end()) return it->second;
        double result = 0.0;
        // Dead groups are cut off at once: most of a wrong guess's future is
        // spent in them, and they all end in a loss.
        if (!dead(empty)) {
            int legal[cellCount];
            int legalCount = 0;
            int safe = -1;
            for (Mask rest = empty; rest; rest &= rest - 1) {
                int x = std::countr_zero(rest);
                int u = std::popcount(nb_[x] & empty);
                if (u < need_[x] || (u - need_[x]) % n_ != 0) continue;
                if (u == need_[x]) {
                    safe = x;
                    break;
                }
                legal[legalCount++] = x;
            }
            if (safe >= 0) {
                result = chanceOfParts(empty & ~bitOf(safe));
            } else if (legalCount > 0) {
                double sum = 0.0;
                for (int i = 0; i < legalCount; ++i) sum += chanceOfParts(empty & ~bitOf(legal[i]));
                result = sum / legalCount;
            }
        }
        if (memo_.size() >= limit_) overLimit_ = true;
        memo_.emplace(empty, result);
        return result;
    }

    const std::array<Mask, cellCount>& nb_;
    std::size_t limit_;
    Puzzle puzzle_;
    bool overLimit_ = false;
    int n_ = 1;
    Mask coloured_ = 0;
    std::array<int, cellCount> need_{};
    std::unordered_map<Mask, double> memo_;
};

// ---------------------------------------------------------------------------
// Deterministic random numbers (the standard distributions differ between
// libraries, so they would not give the same levels everywhere).

struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
};

// Hand-drawn motifs; '#' is a coloured cell.
const char* const motifs[][7] = {
    {".......", ".#...#.", "###.###", "#######", ".#####.", "..###..", "...#..."},  // heart
    {"...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."},  // cross
    {".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."},  // ring
    {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},  // diamond
    {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"},  // X
    {".#####.", "#.....#", "#.#.#.#", "#.....#", "#.#.#.#", "#..#..#", ".#####."},  // face
    {"...#...", "..###..", ".#####.", "#######", ".#...#.", ".#.#.#.", ".#.#.#."},  // house
    {"...#...", "..###..", ".#.#.#.", "#..#..#", "...#...", "...#...", "...#..."},  // arrow
    {"#######", ".....#.", "....#..", "...#...", "..#....", ".#.....", "#######"},  // Z
    {"...#...", "..###..", ".#####.", "...#...", "..###..", ".#####.", "...#..."},  // tree
    {"#.....#", "##...##", "###.###", "#######", "###.###", "##...##", "#.....#"},  // bow tie
    {"#######", "#######", "...#...", "...#...", "...#...", "...#...", "..###.."},  // T
    {"##.....", "###....", ".###...", "..###..", "...###.", "....###", ".....##"},  // steps
    {"#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"},  // chequers
    {"..###..", ".#####.", "##.#.##", "#######", "#.###.#", "..#.#..", ".#...#."},  // beetle
    {"#######", "#.....#", "#.###.#", "#.#.#.#", "#.###.#", "#.....#", "#######"},  // squares
    {"..#.#..", ".#####.", "##...##", "#.....#", "##...##", ".#####.", "..#.#.."},  // wreath
    {"###.###", "#.#.#.#", "###.###", ".......", "###.###", "#.#.#.#", "###.###"},  // windows
};
constexpr int motifCount = static_cast<int>(std::size(motifs));

Mask motifMask(int m) {
    Mask mask = 0;
    for (int r = 0; r < boardSize; ++r)
        for (int c = 0; c < boardSize; ++c)
            if (motifs[m][r][c] == '#') mask |= bitOf(cellIndex(c, r));
    return mask;
}

// Symmetries of the square as cell maps; orbit partners are never neighbours,
// so a click order that treats partners alike gives them equal colours.
int mapCell(int symmetry, int i) {
    int c = i / boardSize, r = i % boardSize, m = boardSize - 1;
    switch (symmetry) {
    case 1: return cellIndex(m - c, r);      // mirror left/right
    case 2: return cellIndex(c, m - r);      // mirror top/bottom
    case 3: return cellIndex(m - c, m - r);  // half turn
    case 4: return cellIndex(r, c);          // diagonal
    case 5: return cellIndex(m - r, c);      // quarter turn
    default: return i;
    }
}

// The orbit representative of every cell under a group given by generators.
std::array<int, cellCount> orbitsOf(const std::vector<int>& generators) {
    std::array<int, cellCount> rep{};
    for (int i = 0; i < cellCount; ++i) rep[i] = i;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < cellCount; ++i)
            for (int g : generators) {
                int j = mapCell(g, i);
                int a = std::min(rep[i], rep[j]);
                if (rep[i] != a || rep[j] != a) {
                    rep[i] = rep[j] = a;
                    changed = true;
                }
            }
    }
    // Flatten to the smallest member.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < cellCount; ++i) rep[i] = rep[rep[i]];
    return rep;
}

const std::vector<std::vector<int>> symmetryGroups = {{1}, {2}, {1, 2}, {3}, {4}, {5}, {1, 4}};

// A shape and the group its colours follow.
struct Shape {
    Mask cells = 0;
    std::vector<int> group;
};

Shape randomSymmetricShape(Rng& rng, int wantCells) {
    Shape s;
    s.group = symmetryGroups[rng.below(static_cast<int>(symmetryGroups.size()))];
    auto rep = orbitsOf(s.group);
    std::vector<int> reps;
    for (int i = 0; i < cellCount; ++i)
        if (rep[i] == i) reps.push_back(i);
    // Grow a blob of orbits from a random start so the shape hangs together.
    int start = reps[rng.below(static_cast<int>(reps.size()))];
    auto addOrbit = [&](int r) {
        for (int i = 0; i < cellCount; ++i)
            if (rep[i] == r) s.cells |= bitOf(i);
    };
    addOrbit(start);
    const auto& nb = neighbourMasks();
    for (int guard = 0; std::popcount(s.cells) < wantCells && guard < 400; ++guard) {
        Mask frontier = 0;
        for (Mask m = s.cells; m; m &= m - 1) frontier |= nb[std::countr_zero(m)];
        frontier &= ~s.cells;
        if (rng.below(6) == 0) frontier = ~s.cells & ((Mask{1} << cellCount) - 1);  // a second island now and then
        if (frontier == 0) break;
        int k = rng.below(std::popcount(frontier));
        Mask f = frontier;
        for (int j = 0; j < k; ++j) f &= f - 1;
        addOrbit(rep[std::countr_zero(f)]);
    }
    return s;
}

Shape motifShape(Rng& rng) {
    Shape s;
    int m = rng.below(motifCount);
    s.cells = motifMask(m);
    // Use the largest symmetry group the motif has.
    for (const auto& g : {std::vector<int>{5, 1}, std::vector<int>{1, 2}, std::vector<int>{1, 4}, std::vector<int>{1},
                          std::vector<int>{2}, std::vector<int>{3}, std::vector<int>{4}}) {
        auto rep = orbitsOf(g);
        bool fits = true;
        for (int i = 0; i < cellCount && fits; ++i)
            if (((s.cells >> i) & 1) != ((s.cells >> rep[i]) & 1)) fits = false;
        if (fits) {
            s.group = g;
            break;
        }
    }
    return s;
}

// A random rank for every orbit of the shape's group.
std::array<std::uint64_t, cellCount> randomRanks(const Shape& s, Rng& rng) {
    auto rep = orbitsOf(s.group);
    std::array<std::uint64_t, cellCount> rank{};
    for (int i = 0; i < cellCount; ++i)
        if (rep[i] == i) rank[i] = rng.next();
    return rank;
}

// Colours from a click order in which orbit partners share their rank.
Puzzle colourByRanks(const Shape& s, int colours, const std::array<std::uint64_t, cellCount>& rank) {
    auto rep = orbitsOf(s.group);
    std::vector<int> order;
    for (int i = 0; i < cellCount; ++i)
        if (s.cells & bitOf(i)) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank[rep[a]] < rank[rep[b]]; });
    std::vector<Click> clicks;
    for (int i : order) clicks.push_back({i / boardSize, i % boardSize});
    return Puzzle::fromBoard(colours, replayClicks(colours, clicks));
}

Puzzle colourShape(const Shape& s, int colours, Rng& rng) { return colourByRanks(s, colours, randomRanks(s, rng)); }

LevelSpec specOf(int number, const Puzzle& p) {
    LevelSpec spec;
    spec.number = number;
    spec.colours = p.colours;
    spec.target = p.toBoard();
    spec.par = p.colouredCells();
    return spec;
}

constexpr int gentleLevelCount = 20;

struct Stage {
    int minCells, maxCells;
    std::vector<int> colours;
};

// What the candidates of a level look like; the measured score decides.
Stage stageFor(int index) {
    if (index < 10) return {3 + index / 2, 6 + index, {5, 6, 5, 4}};
    if (index < 25) return {8, 20, {4, 5, 6, 2, 4}};
    if (index < 45) return {14, 30, {4, 2, 2, 5, 3}};
    if (index < 70) return {22, 42, {2, 3, 3, 2}};
    if (index < 85) return {34, 49, {3, 3, 2, 3}};
    return {40, 49, {3}};
}

// The score each level aims at: a steady rise from a few clicks to full boards
// that need real reading.
double targetScore(int index) {
    double t = index / static_cast<double>(levelCount - 1);
    return 0.5 + 9.0 * std::pow(t, 0.95);
}

// The opening levels teach the rule: small boards, mostly with colours
// enough that no click is a guess, picked from random candidates by score.
std::vector<LevelSpec> gentleLevels(std::uint32_t seed) {
    std::vector<LevelSpec> set;
    Rng rng{0x5A56494Bull ^ (static_cast<std::uint64_t>(seed) << 20)};
    for (int index = 0; index < gentleLevelCount; ++index) {
        int candidatesPerLevel = index < 40 ? 10 : index < 70 ? 16 : 28;
        Stage stage = stageFor(index);
        double target = targetScore(index);
        Puzzle best;
        double bestMiss = 1e9;
        for (int k = 0; k < candidatesPerLevel; ++k) {
            int colours = stage.colours[rng.below(static_cast<int>(stage.colours.size()))];
            int wantCells = stage.minCells + rng.below(stage.maxCells - stage.minCells + 1);
            Shape shape = randomSymmetricShape(rng, wantCells);
            // Motifs from the middle of the set on, where the boards are big enough.
            if (index >= 12 && rng.below(3) == 0) shape = motifShape(rng);
            int cells = std::popcount(shape.cells);
            if (cells < stage.minCells || cells > stage.maxCells) continue;
            // Late levels also take colours from an unsymmetric order: harder to read.
            if (index >= 60 && rng.below(2) == 0) shape.group.clear();
            Puzzle p = colourShape(shape, colours, rng);
            Difficulty d;
            if (!measureDifficulty(p, d, 60000)) continue;
            double miss = std::abs(d.score - target);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = p;
            }
        }
        if (bestMiss >= 1e9) {  // no candidate fitted: a plain row of cells
            best = Puzzle{};
            best.colours = 5;
            for (int c = 0; c < 3; ++c) best.value[cellIndex(c + 2, 3)] = c == 1 ? 1 : 2;
        }
        set.push_back(specOf(index + 1, best));
    }
    return set;
}


// ---------------------------------------------------------------------------
// From level 21 on the guess-bits climb. Each level starts from random
// boards of its stage and improves them by hill-climbing on the measured
// guess-bits: a step swaps the places of two cells (or two orbits of a
// symmetric shape) in the click order that colours the board, so every board
// stays solvable and keeps its shape.

// The player model may use this many states for a shipped level; the check
// measures with a larger limit, so every level it gets can be measured.
constexpr std::size_t hardStateLimit = 200000;

struct HardStage {
    int minCells, maxCells;
    std::vector<int> colours;
    int motifOneIn;       // 0: no motifs
    int unsymmetricOneIn; // 0: colours always follow the shape's symmetry
};

HardStage hardStageFor(int number) {
    if (number <= 40) return {12, 30, {4, 2, 3, 4}, 3, 0};
    if (number <= 60) return {20, 40, {3, 2, 3}, 3, 3};
    if (number <= 80) return {30, 47, {3, 3, 2}, 4, 2};
    if (number < levelCount) return {40, 49, {3}, 6, 3};
    return {49, 49, {3}, 0, 1};
}

// The guess-bits each level aims at, from about half a bit at level 21 to
// seven at level 99. Level 100 takes the hardest board its search finds.
double targetBits(int number) {
    double t = (number - (gentleLevelCount + 1)) / static_cast<double>(levelCount - 1 - (gentleLevelCount + 1));
    return 0.6 + 6.5 * std::pow(t, 1.15);
}

// A board in the making: its shape, colour count and the rank of every orbit
// in the click order.
struct Draft {
    Shape shape;
    int colours = 3;
    std::array<std::uint64_t, cellCount> rank{};
};

Puzzle puzzleOf(const Draft& d) { return colourByRanks(d.shape, d.colours, d.rank); }

std::optional<Draft> randomDraft(Rng& rng, const HardStage& stage) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        Draft d;
        d.colours = stage.colours[rng.below(static_cast<int>(stage.colours.size()))];
        int wantCells = stage.minCells + rng.below(stage.maxCells - stage.minCells + 1);
        d.shape = wantCells == cellCount ? Shape{(Mask{1} << cellCount) - 1, {}} : randomSymmetricShape(rng, wantCells);
        if (stage.motifOneIn > 0 && rng.below(stage.motifOneIn) == 0) d.shape = motifShape(rng);
        int cells = std::popcount(d.shape.cells);
        if (cells < stage.minCells || cells > stage.maxCells) continue;
        if (stage.unsymmetricOneIn > 0 && rng.below(stage.unsymmetricOneIn) == 0) d.shape.group.clear();
        d.rank = randomRanks(d.shape, rng);
        return d;
    }
    return std::nullopt;
}

// Swaps the ranks of two orbits of the shape.
Draft mutate(const Draft& d, Rng& rng) {
    auto rep = orbitsOf(d.shape.group);
    std::vector<int> orbits;
    for (int i = 0; i < cellCount; ++i)
        if (rep[i] == i && (d.shape.cells & bitOf(i))) orbits.push_back(i);
    Draft next = d;
    if (orbits.size() < 2) return next;
    int a = orbits[static_cast<std::size_t>(rng.below(static_cast<int>(orbits.size())))];
    int b = orbits[static_cast<std::size_t>(rng.below(static_cast<int>(orbits.size())))];
    std::swap(next.rank[a], next.rank[b]);
    return next;
}

LevelSpec hardLevel(std::uint32_t seed, int number, const std::vector<LevelSpec>& earlier, double* guessBits) {
    Rng rng{0x48415244ull ^ (static_cast<std::uint64_t>(seed) << 24) ^ (static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ull)};
    const HardStage stage = hardStageFor(number);
    const bool hardest = number == levelCount;
    const double target = targetBits(number);
    // Lower is better: the distance to the aim, or for the last level minus the bits.
    auto cost = [&](double bits) { return hardest ? -bits : std::abs(bits - target); };
    auto measure = [&](const Draft& d) -> std::optional<double> {
        Puzzle p = puzzleOf(d);
        Board b = p.toBoard();
        for (const LevelSpec& e : earlier)
            if (playedCellsEqual(e.target, b)) return std::nullopt;
        return guessBitsOf(p, hardStateLimit);
    };
    constexpr double closeEnough = 0.15;
    const int restarts = hardest ? 8 : 12;
    const int steps = hardest ? 60 : 30;
    std::optional<Draft> best;
    double bestBits = 0;
    for (int restart = 0; restart < restarts; ++restart) {
        if (best && !hardest && cost(bestBits) <= closeEnough) break;
        std::optional<Draft> current = randomDraft(rng, stage);
        if (!current) continue;
        std::optional<double> bits = measure(*current);
        if (!bits) continue;
        double currentBits = *bits;
        for (int step = 0;; ++step) {
            if (!best || cost(currentBits) < cost(bestBits)) {
                best = current;
                bestBits = currentBits;
            }
            if (step == steps || (!hardest && cost(currentBits) <= closeEnough)) break;
            Draft next = mutate(*current, rng);
            std::optional<double> nextBits = measure(next);
            if (nextBits && cost(*nextBits) <= cost(currentBits)) {
                current = next;
                currentBits = *nextBits;
            }
        }
    }
    if (guessBits) *guessBits = best ? bestBits : -1;
    if (!best) {  // nothing measurable: a plain row of cells
        Puzzle p;
        p.colours = 5;
        for (int c = 0; c < 3; ++c) p.value[cellIndex(c + 2, 3)] = c == 1 ? 1 : 2;
        return specOf(number, p);
    }
    return specOf(number, puzzleOf(*best));
}

}  // namespace

std::optional<double> guessBitsOf(const Puzzle& p, std::size_t stateLimit) {
    PlayerModel player(p, stateLimit);
    double chance = player.winChance();
    if (player.overLimit() || chance <= 0) return std::nullopt;
    return std::max(0.0, -std::log2(chance));
}

bool measureDifficulty(const Puzzle& p, Difficulty& out, std::size_t stateLimit) {
    out = Difficulty{};
    out.cells = p.colouredCells();
    SolveStats stats;
    out.solutions = countSolutions(p, solutionCap, &stats);
    out.searchNodes = stats.nodes;
    if (out.solutions == 0) return false;
    std::optional<double> bits = guessBitsOf(p, stateLimit);
    if (!bits) return false;
    out.guessBits = *bits;
    out.score = out.guessBits + out.cells / 8.0;
    return true;
}

LevelSpec generateLevel(std::uint32_t seed, int number, const std::vector<LevelSpec>& earlier,
                        double* guessBits) {
    if (number <= gentleLevelCount) {
        LevelSpec spec = gentleLevels(seed)[static_cast<std::size_t>(number - 1)];
        if (guessBits) *guessBits = guessBitsOf(Puzzle::fromBoard(spec.colours, spec.target), hardStateLimit).value_or(-1);
        return spec;
    }
    return hardLevel(seed, number, earlier, guessBits);
}

std::vector<LevelSpec> generateLevelSet(std::uint32_t seed, const LevelProgress& progress) {
    std::vector<LevelSpec> set = gentleLevels(seed);
    if (progress)
        for (const LevelSpec& spec : set)
            progress(spec, guessBitsOf(Puzzle::fromBoard(spec.colours, spec.target), hardStateLimit).value_or(-1));
    for (int number = gentleLevelCount + 1; number <= levelCount; ++number) {
        double bits = 0;
        set.push_back(hardLevel(seed, number, set, &bits));
        if (progress) progress(set.back(), bits);
    }
    return set;
}

std::vector<std::uint8_t> levelBytes(const LevelSpec& spec) {
    return encodeLevel(static_cast<std::uint8_t>(spec.colours), 0, static_cast<std::int16_t>(spec.par), spec.target);
}

LevelCheck checkLevelBytes(int number, const std::vector<std::uint8_t>& bytes) {
    LevelCheck check;
    check.number = number;
    auto problem = [&](std::string text) { check.problems.push_back("level " + std::to_string(number) + ": " + text); };
    if (bytes.size() != levelFileBytes) {
        problem("file has " + std::to_string(bytes.size()) + " bytes, not 68");
        return check;
    }
    BoardModel m;
    applyLevelBytes(m, bytes);
    check.colours = m.colourCount;
    if (m.ruleFlag != 0) problem("rule byte is " + std::to_string(m.ruleFlag) + ", not 0");
    // Tiles 1..8 sit at x = value * tileWidth in the tile pictures, tileWidth up to 20.
    constexpr int widestTile = 20, pictureWidth = 320, tilesInPicture = 8;
    if (m.colourCount < minColours || m.colourCount > maxColours)
        problem("colour count " + std::to_string(m.colourCount) + " is outside " + std::to_string(minColours) + "-" +
                std::to_string(maxColours));
    for (int c = 0; c < boardStride; ++c)
        for (int r = 0; r < boardStride; ++r) {
            int v = m.targetPattern.at(c, r);
            if (v == 0) continue;
            if (c == boardSize || r == boardSize) {
                problem("storage cell " + std::to_string(c) + "," + std::to_string(r) + " is not empty");
                continue;
            }
            if (v > m.colourCount) problem("cell value " + std::to_string(v) + " above the colour count");
            if (v * widestTile + widestTile > pictureWidth || v > tilesInPicture) problem("cell value " + std::to_string(v) + " has no tile");
        }
    Puzzle p = Puzzle::fromBoard(m.colourCount, m.targetPattern);
    int cells = p.colouredCells();
    if (cells == 0) problem("target is empty");
    if (m.parMoves != cells)
        problem("par " + std::to_string(m.parMoves) + " is not the number of coloured cells " + std::to_string(cells));
    auto start = std::chrono::steady_clock::now();
    SolveResult solved = solvePuzzle(p);
    check.solveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!solved.clicks) {
        problem("unsolvable");
    } else if (!clicksSolve(p, *solved.clicks) || static_cast<int>(solved.clicks->size()) != cells) {
        problem("solver's click order does not rebuild the target");
    } else if (!measureDifficulty(p, check.difficulty)) {
        problem("difficulty could not be measured");
    }
    check.ok = check.problems.empty();
    return check;
}

std::vector<std::string> curveProblems(const std::vector<double>& blockBits) {
    std::vector<std::string> problems;
    char line[160];
    auto fail = [&](std::size_t block, const char* format, double a, double b) {
        std::snprintf(line, sizeof line, format, a, b);
        problems.push_back("levels " + std::to_string(block * 10 + 1) + "-" + std::to_string(block * 10 + 10) + line);
    };
    for (std::size_t block = 0; block < blockBits.size(); ++block) {
        double bits = blockBits[block];
        if (block < 2 && bits > teachingBlockMaxBits)
            fail(block, " need %.2f guess-bits on average, more than %.1f for the first twenty", bits, teachingBlockMaxBits);
        if (block > 0 && bits < blockBits[block - 1])
            fail(block, " need %.2f guess-bits on average, fewer than the ten before (%.2f)", bits, blockBits[block - 1]);
        if (block + 1 == blockBits.size() && bits < lastBlockMinBits)
            fail(block, " need %.2f guess-bits on average, fewer than %.1f for the last ten", bits, lastBlockMinBits);
    }
    return problems;
}

bool SetCheck::ok() const {
    if (!notLevelDirectory.empty() || !problems.empty()) return false;
    return std::all_of(levels.begin(), levels.end(), [](const LevelCheck& l) { return l.ok; });
}

SetCheck checkLevelDirectory(const std::filesystem::path& dir, const std::function<void(int)>& progress) {
    SetCheck set;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        set.notLevelDirectory = dir.string() + " is not a directory";
        return set;
    }
    std::vector<std::optional<std::vector<std::uint8_t>>> files;
    for (int number = 1; number <= levelCount; ++number) {
        std::string unreadable;
        files.push_back(tools::readWholeFile(dir / levelFileName(number), unreadable));
    }
    if (std::none_of(files.begin(), files.end(), [](const auto& f) { return f.has_value(); })) {
        set.notLevelDirectory = dir.string() + " is not a data directory: none of " + levelFileName(1) + " to " +
                                levelFileName(levelCount) + " is in it";
        return set;
    }
    for (int number = 1; number <= levelCount; ++number) {
        const auto& bytes = files[static_cast<std::size_t>(number - 1)];
        if (!bytes) {
            LevelCheck missing;
            missing.number = number;
            missing.problems.push_back("level " + std::to_string(number) + ": " + levelFileName(number) + " missing");
            set.levels.push_back(missing);
            continue;
        }
        if (progress) progress(number);
        set.levels.push_back(checkLevelBytes(number, *bytes));
    }
    // The same target twice would be the same level twice.
    for (std::size_t a = 0; a < files.size(); ++a)
        for (std::size_t b = a + 1; b < files.size(); ++b) {
            if (!files[a] || !files[b] || files[a]->size() != levelFileBytes || files[b]->size() != levelFileBytes) continue;
            if (std::equal(files[a]->begin() + 4, files[a]->end(), files[b]->begin() + 4))
                set.problems.push_back("levels " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                                       " have the same target");
        }
    const int blocks = levelCount / 10;
    for (int block = 0; block < blocks; ++block) {
        double bits = 0, score = 0;
        for (int i = 0; i < 10; ++i) {
            bits += set.levels[static_cast<std::size_t>(block * 10 + i)].difficulty.guessBits;
            score += set.levels[static_cast<std::size_t>(block * 10 + i)].difficulty.score;
        }
        set.blockBits.push_back(bits / 10);
        set.blockMeans.push_back(score / 10);
    }
    for (const std::string& p : curveProblems(set.blockBits)) set.problems.push_back(p);
    return set;
}

std::string formatSetCheck(const SetCheck& check) {
    if (!check.notLevelDirectory.empty()) return check.notLevelDirectory + "\n";
    std::string out = "level colours cells solutions guess-bits difficulty solve-ms\n";
    char line[160];
    for (const LevelCheck& l : check.levels) {
        const Difficulty& d = l.difficulty;
        std::string sol = d.solutions >= solutionCap ? ">=" + std::to_string(solutionCap) : std::to_string(d.solutions);
        std::snprintf(line, sizeof line, "%5d %7d %5d %9s %10.2f %10.2f %8.3f%s\n", l.number, l.colours, d.cells, sol.c_str(),
                      d.guessBits, d.score, l.solveMs, l.ok ? "" : "  FAILED");
        out += line;
    }
    out += "curve by blocks of ten: levels, mean guess-bits, mean difficulty\n";
    for (std::size_t block = 0; block < check.blockBits.size(); ++block) {
        std::snprintf(line, sizeof line, "  %3zu-%-3zu %6.2f %6.2f\n", block * 10 + 1, block * 10 + 10, check.blockBits[block],
                      check.blockMeans[block]);
        out += line;
    }
    for (const LevelCheck& l : check.levels)
        for (const std::string& p : l.problems) out += p + "\n";
    for (const std::string& p : check.problems) out += p + "\n";
    out += check.ok() ? "all levels pass\n" : "FAILED\n";
    return out;
}

std::string levelTableSource(const std::vector<LevelSpec>& set) {
    std::string out =
        "// The game's levels: colour count and the 49 cells row by row, written by\n"
        "// `zavik-levels table --seed " + std::to_string(defaultLevelSeed) + " level_table.cpp`. Do not edit by hand.\n"
        "#include \"level_set.h\"\n\nnamespace zavik::levels {\n\nextern const LevelRow levelTable[levelCount];\n"
        "const LevelRow levelTable[levelCount] = {\n";
    for (const LevelSpec& spec : set) {
        out += "    {" + std::to_string(spec.colours) + ", \"";
        for (int r = 0; r < boardSize; ++r)
            for (int c = 0; c < boardSize; ++c) out += static_cast<char>('0' + spec.target.at(c, r));
        out += "\"},\n";
    }
    out += "};\n\n}  // namespace zavik::levels\n";
    return out;
}

std::vector<LevelSpec> shippedLevelSet() {
    std::vector<LevelSpec> set;
    for (int i = 0; i < levelCount; ++i) {
        LevelSpec spec;
        spec.number = i + 1;
        spec.colours = levelTable[i].colours;
        for (int r = 0; r < boardSize; ++r)
            for (int c = 0; c < boardSize; ++c) {
                int v = levelTable[i].rows[r * boardSize + c] - '0';
                spec.target.at(c, r) = static_cast<std::uint8_t>(v);
                if (v != 0) ++spec.par;
            }
        set.push_back(spec);
    }
    return set;
}

std::string formatTarget(const Board& target) {
    std::string out;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) out += static_cast<char>('0' + std::min<int>(target.at(c, r), 9));
        out += '\n';
    }
    return out;
}

}  // namespace zavik::levels
