#include "level_set.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "board/level_file.h"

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

class PlayerModel {
public:
    PlayerModel(const Puzzle& p, std::size_t stateLimit) : nb_(neighbourMasks()), limit_(stateLimit) {
        n_ = p.colours <= 1 ? 1 : p.colours;
        for (int i = 0; i < cellCount; ++i)
            if (p.value[i] != 0) coloured_ |= bitOf(i);
        for (int i = 0; i < cellCount; ++i) need_[i] = p.value[i] == 0 ? 0 : p.value[i] - 1;
    }

    // Chance of winning from the empty board; negative when over the limit.
    double winChance() { return chance(coloured_); }

private:
    double chance(Mask empty) {
        if (empty == 0) return 1.0;
        if (overLimit_) return 0.0;
        if (auto it = memo_.find(empty); it != memo_.end()) return it->second;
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
        double result = 0.0;
        if (safe >= 0) {
            result = chance(empty & ~bitOf(safe));
        } else if (legalCount > 0) {
            double sum = 0.0;
            for (int i = 0; i < legalCount; ++i) sum += chance(empty & ~bitOf(legal[i]));
            result = sum / legalCount;
        }
        if (memo_.size() >= limit_) overLimit_ = true;
        memo_.emplace(empty, result);
        return result;
    }

public:
    bool overLimit_ = false;

private:
    const std::array<Mask, cellCount>& nb_;
    std::size_t limit_;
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

// Colours from a click order in which orbit partners share their rank.
Puzzle colourShape(const Shape& s, int colours, Rng& rng) {
    auto rep = orbitsOf(s.group);
    std::array<std::uint64_t, cellCount> rank{};
    for (int i = 0; i < cellCount; ++i)
        if (rep[i] == i) rank[i] = rng.next();
    std::vector<int> order;
    for (int i = 0; i < cellCount; ++i)
        if (s.cells & bitOf(i)) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank[rep[a]] < rank[rep[b]]; });
    std::vector<Click> clicks;
    for (int i : order) clicks.push_back({i / boardSize, i % boardSize});
    return Puzzle::fromBoard(colours, replayClicks(colours, clicks));
}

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

}  // namespace

bool measureDifficulty(const Puzzle& p, Difficulty& out, std::size_t stateLimit) {
    out = Difficulty{};
    out.cells = p.colouredCells();
    SolveStats stats;
    out.solutions = countSolutions(p, solutionCap, &stats);
    out.searchNodes = stats.nodes;
    if (out.solutions == 0) return false;
    PlayerModel player(p, stateLimit);
    double chance = player.winChance();
    if (player.overLimit_ || chance <= 0) return false;
    out.guessBits = std::max(0.0, -std::log2(chance));
    out.score = out.guessBits + out.cells / 8.0;
    return true;
}

std::vector<LevelSpec> generateLevelSet(std::uint32_t seed) {
    std::vector<LevelSpec> set;
    Rng rng{0x5A56494Bull ^ (static_cast<std::uint64_t>(seed) << 20)};
    for (int index = 0; index < levelCount; ++index) {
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
        LevelSpec spec;
        spec.number = index + 1;
        spec.colours = best.colours;
        spec.target = best.toBoard();
        spec.par = best.colouredCells();
        set.push_back(spec);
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
    if (m.colourCount < 1 || m.colourCount > tilesInPicture) problem("colour count " + std::to_string(m.colourCount) + " out of range");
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

bool SetCheck::ok() const {
    if (!problems.empty()) return false;
    return std::all_of(levels.begin(), levels.end(), [](const LevelCheck& l) { return l.ok; });
}

SetCheck checkLevelDirectory(const std::filesystem::path& dir) {
    SetCheck set;
    for (int number = 1; number <= levelCount; ++number) {
        std::ifstream in(dir / levelFileName(number), std::ios::binary);
        if (!in) {
            LevelCheck missing;
            missing.number = number;
            missing.problems.push_back("level " + std::to_string(number) + ": " + levelFileName(number) + " missing");
            set.levels.push_back(missing);
            continue;
        }
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        set.levels.push_back(checkLevelBytes(number, bytes));
    }
    for (int block = 0; block < levelCount / 10; ++block) {
        double sum = 0;
        for (int i = 0; i < 10; ++i) sum += set.levels[block * 10 + i].difficulty.score;
        set.blockMeans.push_back(sum / 10);
        if (block > 0 && set.blockMeans[block] <= set.blockMeans[block - 1])
            set.problems.push_back("levels " + std::to_string(block * 10 + 1) + "-" + std::to_string(block * 10 + 10) +
                                   " are on average not harder than the ten before");
    }
    return set;
}

std::string formatSetCheck(const SetCheck& check) {
    std::string out = "level colours cells solutions guess-bits difficulty solve-ms\n";
    char line[160];
    for (const LevelCheck& l : check.levels) {
        const Difficulty& d = l.difficulty;
        std::string sol = d.solutions >= solutionCap ? ">=" + std::to_string(solutionCap) : std::to_string(d.solutions);
        std::snprintf(line, sizeof line, "%5d %7d %5d %9s %10.2f %10.2f %8.3f%s\n", l.number, l.colours, d.cells, sol.c_str(),
                      d.guessBits, d.score, l.solveMs, l.ok ? "" : "  FAILED");
        out += line;
    }
    out += "mean difficulty per ten levels:";
    for (double m : check.blockMeans) {
        std::snprintf(line, sizeof line, " %.2f", m);
        out += line;
    }
    out += "\n";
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
