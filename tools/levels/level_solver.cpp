#include "level_solver.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>

namespace zavik::levels {

namespace {

using Mask = std::uint64_t;

constexpr Mask bitOf(int i) { return Mask{1} << i; }
constexpr int parkedTag = 64;
int popcount(Mask m) { return std::popcount(m); }

std::array<Mask, cellCount> buildNeighbourMasks() {
    std::array<Mask, cellCount> nb{};
    for (int c = 0; c < boardSize; ++c)
        for (int r = 0; r < boardSize; ++r) {
            Mask m = 0;
            if (c > 0) m |= bitOf(cellIndex(c - 1, r));
            if (c < boardSize - 1) m |= bitOf(cellIndex(c + 1, r));
            if (r > 0) m |= bitOf(cellIndex(c, r - 1));
            if (r < boardSize - 1) m |= bitOf(cellIndex(c, r + 1));
            nb[cellIndex(c, r)] = m;
        }
    return nb;
}

// Counts lo..hi as a bit set (counts run 0..4).
constexpr unsigned countRange(int lo, int hi) {
    if (lo > hi) return 0;
    return ((1u << (hi + 1)) - 1) & ~((1u << lo) - 1);
}

// A search state: R = cells still to peel, Q = cells of R that must not be
// peeled at their present count, P = parked cells next to R (see expand).
struct StateKey {
    Mask R, Q, P;
    Mask fixed;  // counts fixed for cut cells of R (see expand), 9 bits each
    bool operator==(const StateKey&) const = default;
};

struct KeyHash {
    std::size_t operator()(const StateKey& k) const {
        Mask h = k.R * 0x9E3779B97F4A7C15ull;
        h ^= (k.Q + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (k.P + 0x165667B19E3779F9ull) * 0x27D4EB2F165667C5ull;
        h ^= (k.fixed + 0x85EBCA77C2B2AE63ull) * 0x9E3779B185EBCA87ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Depth-first search over peel orders. State: R = cells still to peel,
// Q = cells of R that must not be peeled at their present count (the "not
// now" side of an earlier branch). Dead and solved states are remembered.
class Searcher {
public:
    Searcher(const Puzzle& p, std::uint64_t cap, std::uint64_t nodeLimit, bool wantPath)
        : nb_(neighbourMasks()), cap_(std::max<std::uint64_t>(cap, 1)), nodeLimit_(nodeLimit),
          wantPath_(wantPath) {
        colours_ = p.colours <= 1 ? 1 : p.colours;
        for (int i = 0; i < cellCount; ++i)
            if (p.value[i] != 0) coloured_ |= bitOf(i);
        for (int i = 0; i < cellCount; ++i) {
            int t = p.value[i];
            if (t == 0) continue;
            if (t > colours_) {  // a value the colour cycle never shows
                allowed_[i] = 0;
                continue;
            }
            int degree = popcount(nb_[i] & coloured_);
            unsigned a = 0;
            for (int k = 0; k <= degree; ++k)
                if (k % colours_ == (t - 1) % colours_) a |= 1u << k;
            allowed_[i] = a;
        }
    }

    std::uint64_t run() { return search(coloured_, 0, 0); }

    // Another try with a larger node budget. What the earlier tries finished
    // stays remembered, so the new try walks quickly to where the last stopped.
    std::uint64_t rerun(std::uint64_t nodeLimit) {
        nodeLimit_ = nodeLimit;
        exhausted = false;
        nodes = 0;
        path.clear();
        return run();
    }

    // Peel order, the last click first. A parked cell is stored as
    // cell + parkedTag; it is peeled after all others (see expand).
    std::vector<int> path;
    bool exhausted = false;
    std::uint64_t nodes = 0;

private:
    struct Entry {
        std::uint64_t count;
        std::uint32_t pathStart;
        std::uint32_t pathLength;
    };

    Mask around(Mask R) const {
        Mask m = 0;
        for (Mask rest = R; rest; rest &= rest - 1) m |= nb_[std::countr_zero(rest)];
        return m;
    }

    std::uint64_t search(Mask R, Mask Q, Mask P) {
        if (R == 0) return 1;
        if (exhausted) return 0;
        StateKey key{R, Q, P & around(R), fixedKey(R)};
        if (auto it = memo_.find(key); it != memo_.end()) {
            const Entry& e = it->second;
            if (e.count != 0 && wantPath_)
                path.insert(path.end(), pathStore_.begin() + e.pathStart,
                            pathStore_.begin() + e.pathStart + e.pathLength);
            return e.count;
        }
        if (nodeLimit_ != 0 && nodes >= nodeLimit_) {
            exhausted = true;
            return 0;
        }
        ++nodes;
        std::size_t mark = path.size();
        std::uint64_t count = expand(R, Q, P);
        if (exhausted) return 0;  // an unfinished answer is not remembered
        Entry e{count, 0, 0};
        if (count == 0) {
            path.resize(mark);
        } else if (wantPath_) {
            e.pathStart = static_cast<std::uint32_t>(pathStore_.size());
            e.pathLength = static_cast<std::uint32_t>(path.size() - mark);
            pathStore_.insert(pathStore_.end(), path.begin() + mark, path.end());
        }
        memo_.emplace(key, e);
        return count;
    }

    void peel(Mask& R, Mask& Q, int x) {
        R &= ~bitOf(x);
        Q &= ~nb_[x];  // the neighbours' counts moved on: "not now" is void
        if (wantPath_) path.push_back(x);
    }

    // Forced peels and parks, dead-end tests, the split into groups and the branch.
    std::uint64_t expand(Mask R, Mask Q, Mask P) {
        unsigned window[cellCount];
        for (;;) {
            if (R == 0) return 1;
            bool changed = false;
            for (Mask rest = R; rest; rest &= rest - 1) {
                int x = std::countr_zero(rest);
                int p = popcount(nb_[x] & coloured_ & ~R & ~P);
                int r = popcount(nb_[x] & R);
                bool notNow = Q & bitOf(x);
                unsigned w = allowed_[x] & countRange(p + (notNow ? 1 : 0), p + r);
                if (w == 0) return 0;
                window[x] = w;
                if (!notNow && w == (1u << p)) {
                    peel(R, Q, x);  // must come before any remaining neighbour
                    changed = true;
                } else if (w == (1u << (p + r))) {
                    // Every remaining neighbour must be peeled before this cell:
                    // it is peeled after all of them, so it can never close a
                    // cycle and counts for none of them. Park it: it leaves the
                    // search, and parked cells are peeled last, the latest parked first.
                    R &= ~bitOf(x);
                    Q &= ~bitOf(x);
                    P |= bitOf(x);
                    if (wantPath_) path.push_back(x + parkedTag);
                    changed = true;
                }
            }
            if (!changed) break;
        }

        // Groups of remaining cells that touch no other group are solved apart.
        Mask first = R & (0 - R);
        Mask group = first;
        for (;;) {
            Mask grown = group;
            for (Mask rest = group; rest; rest &= rest - 1) grown |= nb_[std::countr_zero(rest)] & R;
            if (grown == group) break;
            group = grown;
        }
        if (group != R) {
            std::uint64_t total = 1;
            for (Mask rest = R; rest;) {
                Mask seed = rest & (0 - rest);
                Mask g = seed;
                for (;;) {
                    Mask grown = g;
                    for (Mask m = g; m; m &= m - 1) grown |= nb_[std::countr_zero(m)] & R;
                    if (grown == g) break;
                    g = grown;
                }
                rest &= ~g;
                std::uint64_t c = search(g, Q & g, P);
                if (c == 0) return 0;
                total = std::min(cap_, total * c);
            }
            return total;
        }

        // Sum rule: every edge inside the group adds one to exactly one of
        // its ends, so the final counts must add up to the peeled counts plus
        // the inner edges; each count moves in steps of the colour count.
        int sumMin = 0, sumMax = 0, sumNeed = 0;
        for (Mask rest = R; rest; rest &= rest - 1) {
            int x = std::countr_zero(rest);
            unsigned w = window[x];
            sumMin += std::countr_zero(w);
            sumMax += 31 - std::countl_zero(w);
            sumNeed += popcount(nb_[x] & coloured_ & ~R & ~P) * 2 + popcount(nb_[x] & R);
        }
        sumNeed /= 2;
        if (sumNeed < sumMin || sumNeed > sumMax || (sumNeed - sumMin) % colours_ != 0) return 0;

        // Both ends of the order must be reachable. Peeled from the end: a
        // cell can only go once enough of its neighbours may have gone before
        // it. From the front: a cell can only be clicked first among the rest
        // when enough of its neighbours may have been clicked before it. The
        // first cell of a real order outside either closure would join it.
        int lowest[cellCount], highest[cellCount], peeled[cellCount];
        for (Mask rest = R; rest; rest &= rest - 1) {
            int x = std::countr_zero(rest);
            lowest[x] = std::countr_zero(window[x]);
            highest[x] = 31 - std::countl_zero(window[x]);
            peeled[x] = popcount(nb_[x] & coloured_ & ~R & ~P);
        }
        for (int end = 0; end < 2; ++end) {
            Mask reached = 0;
            for (bool grew = true; grew;) {
                grew = false;
                for (Mask rest = R & ~reached; rest; rest &= rest - 1) {
                    int x = std::countr_zero(rest);
                    int gone = popcount(nb_[x] & reached);
                    bool fits = end == 0 ? lowest[x] <= peeled[x] + gone
                                         : highest[x] >= peeled[x] + popcount(nb_[x] & R) - gone;
                    if (fits) {
                        reached |= bitOf(x);
                        grew = true;
                    }
                }
            }
            if (reached != R) return 0;
        }

        // A bridge splits the group: no cycle runs through it, so once its
        // direction is chosen the two sides are separate puzzles.
        int u = -1, v = -1;
        Mask cuts = 0;
        if (findBridge(R, u, v, cuts)) {
            Mask A = bitOf(u);
            for (;;) {
                Mask grown = A;
                for (Mask m = A; m; m &= m - 1) grown |= nb_[std::countr_zero(m)] & R & ~bitOf(v);
                if (grown == A) break;
                A = grown;
            }
            Mask B = R & ~A;
            std::uint64_t total = 0;
            for (int vFirst = 1; vFirst >= 0; --vFirst) {
                // The end peeled first counts for the other one; the other is
                // parked for it (peeled later, so not counted).
                Mask PA = vFirst ? P : P | bitOf(v);
                Mask PB = vFirst ? P | bitOf(u) : P;
                Mask QA = Q & A, QB = Q & B;
                if (vFirst)
                    QA &= ~bitOf(u);
                else
                    QB &= ~bitOf(v);
                std::size_t mark = path.size();
                std::uint64_t c1 = vFirst ? search(B, QB, PB) : search(A, QA, PA);
                std::uint64_t c2 = 0;
                std::size_t mark2 = path.size();
                if (c1 != 0 && !exhausted) c2 = vFirst ? search(A, QA, PA) : search(B, QB, PB);
                if (exhausted) return 0;
                if (c1 == 0 || c2 == 0 || total != 0) {
                    path.resize(mark);  // nothing found, or keep the first solution found
                } else if (wantPath_) {
                    flattenParked(mark, mark2);
                    flattenParked(mark2, path.size());
                }
                total = std::min(cap_, total + std::min(cap_, c1 * c2));
                if (total >= cap_) break;
            }
            return total;
        }

        // A cut cell splits the group into sides that meet only in it. For
        // each side and each number of the cut cell's neighbours there that
        // are peeled before it, that side with the cut cell is a puzzle of its
        // own; the cut cell's own count is then the sum over the sides.
        if (cuts != 0 && popcount(fixed_ & R) < maxFixed) {
            if (std::uint64_t total = 0; splitAtCut(R, Q, P, std::countr_zero(cuts), total) || exhausted)
                return exhausted ? 0 : total;
        }

        // Branch on one cell that could be peeled now: now, or not at this count.
        int best = -1, bestScore = std::numeric_limits<int>::min();
        for (Mask rest = R & ~Q; rest; rest &= rest - 1) {
            int x = std::countr_zero(rest);
            int p = popcount(nb_[x] & coloured_ & ~R & ~P);
            if (!(window[x] & (1u << p))) continue;
            int r = popcount(nb_[x] & R);
            int score = (4 - r) * 8 - popcount(window[x]);  // few remaining neighbours first
            if (score > bestScore) {
                bestScore = score;
                best = x;
            }
        }
        if (best < 0) return 0;
        Mask R1 = R, Q1 = Q;
        std::size_t mark = path.size();
        peel(R1, Q1, best);
        std::uint64_t now = search(R1, Q1, P);
        if (exhausted) return 0;
        if (now >= cap_) return now;
        if (now == 0) path.resize(mark);
        std::size_t mark2 = path.size();
        std::uint64_t later = search(R, Q | bitOf(best), P);
        if (exhausted) return 0;
        if (now != 0 && wantPath_) path.resize(mark2);  // keep the first solution found
        return std::min(cap_, now + later);
    }

    // Fixed counts of the cut cells in R, packed for the memo key.
    Mask fixedKey(Mask R) const {
        Mask key = 0;
        for (Mask m = fixed_ & R; m; m &= m - 1) {
            int x = std::countr_zero(m);
            key = key << 9 | static_cast<Mask>(x) << 3 | static_cast<Mask>(std::countr_zero(allowed_[x]));
        }
        return key;
    }

    // See expand. Answers false when the split does not apply.
    bool splitAtCut(Mask R, Mask Q, Mask P, int c, std::uint64_t& total) {
        Mask sides[4];
        int sideCount = 0;
        for (Mask rest = R & ~bitOf(c); rest;) {
            Mask g = rest & (0 - rest);
            for (;;) {
                Mask grown = g;
                for (Mask m = g; m; m &= m - 1) grown |= nb_[std::countr_zero(m)] & R & ~bitOf(c);
                if (grown == g) break;
                g = grown;
            }
            rest &= ~g;
            if (sideCount == 4) return false;
            sides[sideCount++] = g;
        }
        if (sideCount < 2) return false;
        const int pc = popcount(nb_[c] & coloured_ & ~R & ~P);
        const unsigned ownAllowed = allowed_[c];
        const bool notNow = Q & bitOf(c);
        // ways[i][k]: solutions of side i with k of its cells next to c peeled before c.
        std::uint64_t ways[4][5] = {};
        int degree[4];
        auto solveSide = [&](int i, int k) {
            Mask Ri = sides[i] | bitOf(c);
            Mask ownFixed = fixed_;
            allowed_[c] = 1u << (pc + k);
            fixed_ |= bitOf(c);
            std::uint64_t n = search(Ri, Q & sides[i], P | (R & ~Ri));
            allowed_[c] = ownAllowed;
            fixed_ = ownFixed;
            return n;
        };
        for (int i = 0; i < sideCount; ++i) {
            degree[i] = popcount(nb_[c] & sides[i]);
            for (int k = 0; k <= degree[i]; ++k) {
                if ((ownAllowed >> (pc + k)) == 0) break;  // c cannot reach this count
                std::size_t mark = path.size();
                ways[i][k] = solveSide(i, k);
                path.resize(mark);
                if (exhausted) return true;
            }
        }
        // Every choice of k per side whose sum fits the cut cell.
        int firstChoice[4] = {-1, -1, -1, -1};
        int choice[4] = {};
        total = 0;
        for (;;) {
            int sum = 0;
            std::uint64_t product = 1;
            for (int i = 0; i < sideCount; ++i) {
                sum += choice[i];
                product = std::min(cap_, product * ways[i][choice[i]]);
            }
            if (product != 0 && (ownAllowed >> (pc + sum) & 1u) && !(notNow && sum == 0)) {
                if (firstChoice[0] < 0) std::copy(choice, choice + sideCount, firstChoice);
                total = std::min(cap_, total + product);
                if (total >= cap_) break;
            }
            int i = 0;
            while (i < sideCount && ++choice[i] > degree[i]) choice[i++] = 0;
            if (i == sideCount) break;
        }
        if (total != 0 && wantPath_) {
            // Each side's order split at c: all parts before c, c, all parts after.
            std::vector<int> before, after;
            for (int i = 0; i < sideCount; ++i) {
                std::size_t mark = path.size();
                solveSide(i, firstChoice[i]);
                flattenParked(mark, path.size());
                auto at = std::find(path.begin() + static_cast<std::ptrdiff_t>(mark), path.end(), c);
                before.insert(before.end(), path.begin() + static_cast<std::ptrdiff_t>(mark), at);
                after.insert(after.end(), at + 1, path.end());
                path.resize(mark);
            }
            path.insert(path.end(), before.begin(), before.end());
            path.push_back(c);
            path.insert(path.end(), after.begin(), after.end());
        }
        return true;
    }

    // A bridge of the group R, the one that splits it most evenly, and the
    // cells whose removal splits R.
    bool findBridge(Mask R, int& bu, int& bv, Mask& cuts) const {
        int order[cellCount], low[cellCount], size[cellCount];
        int counter = 0, best = 0, total = popcount(R), rootChildren = 0;
        auto visit = [&](auto&& self, int x, int parent) -> void {
            order[x] = low[x] = ++counter;
            size[x] = 1;
            for (Mask m = nb_[x] & R; m; m &= m - 1) {
                int y = std::countr_zero(m);
                if (y == parent) continue;
                if (order[y] == 0) {
                    self(self, y, x);
                    size[x] += size[y];
                    low[x] = std::min(low[x], low[y]);
                    int split = std::min(size[y], total - size[y]);
                    if (parent < 0) ++rootChildren;
                    if (low[y] >= order[x] && parent >= 0) cuts |= bitOf(x);
                    if (low[y] > order[x] && split > best) {
                        best = split;
                        bu = x;
                        bv = y;
                    }
                } else {
                    low[x] = std::min(low[x], order[y]);
                }
            }
        };
        for (Mask m = R; m; m &= m - 1) order[std::countr_zero(m)] = 0;
        visit(visit, std::countr_zero(R), -1);
        if (rootChildren > 1) cuts |= R & (0 - R);
        return best > 0;
    }

    // Turns a stretch of the path into a plain peel order (parked cells last,
    // the latest parked first), so it can be placed before or after another
    // part's order.
    void flattenParked(std::size_t from, std::size_t to) {
        std::vector<int> parked;
        std::size_t out = from;
        for (std::size_t i = from; i < to; ++i) {
            if (path[i] >= parkedTag)
                parked.push_back(path[i] - parkedTag);
            else
                path[out++] = path[i];
        }
        for (auto it = parked.rbegin(); it != parked.rend(); ++it) path[out++] = *it;
    }

    const std::array<Mask, cellCount>& nb_;
    std::uint64_t cap_;
    std::uint64_t nodeLimit_;
    bool wantPath_;
    int colours_ = 1;
    Mask coloured_ = 0;
    std::array<unsigned, cellCount> allowed_{};
    Mask fixed_ = 0;  // cut cells whose count a side's puzzle fixes
    static constexpr int maxFixed = 7;  // what fits the memo key
    std::unordered_map<StateKey, Entry, KeyHash> memo_;
    std::vector<int> pathStore_;
};

}  // namespace

const std::array<std::uint64_t, cellCount>& neighbourMasks() {
    static const std::array<std::uint64_t, cellCount> masks = buildNeighbourMasks();
    return masks;
}

Puzzle Puzzle::fromBoard(int colours, const Board& target) {
    Puzzle p;
    p.colours = colours;
    for (int c = 0; c < boardSize; ++c)
        for (int r = 0; r < boardSize; ++r) p.value[cellIndex(c, r)] = target.at(c, r);
    return p;
}

Board Puzzle::toBoard() const {
    Board b;
    for (int c = 0; c < boardSize; ++c)
        for (int r = 0; r < boardSize; ++r) b.at(c, r) = value[cellIndex(c, r)];
    return b;
}

int Puzzle::colouredCells() const {
    return static_cast<int>(std::count_if(value.begin(), value.end(), [](std::uint8_t v) { return v != 0; }));
}

namespace {

// The same puzzle read from the other end: clicking a cell is peeling it
// when the count of its already clicked neighbours fits the colour that the
// cell's still empty neighbours will give it. A click order of one is the
// reversed click order of the other.
Puzzle mirrorPuzzle(const Puzzle& p) {
    Puzzle m = p;
    int n = p.colours <= 1 ? 1 : p.colours;
    Mask coloured = 0;
    for (int i = 0; i < cellCount; ++i)
        if (p.value[i] != 0) coloured |= bitOf(i);
    for (int i = 0; i < cellCount; ++i) {
        if (p.value[i] == 0 || p.value[i] > n) continue;
        int degree = popcount(neighbourMasks()[i] & coloured);
        m.value[i] = static_cast<std::uint8_t>(((degree - (p.value[i] - 1)) % n + n) % n + 1);
    }
    return m;
}

}  // namespace

SolveResult solvePuzzle(const Puzzle& p, std::uint64_t nodeLimit) {
    // Searches for a solution have a heavy tail: an early wrong turn can cost
    // a long detour while the search from the other end of the click order
    // walks straight in. So the two ends take turns with doubling budgets
    // until one of them finishes. Each end keeps the states its earlier runs
    // finished, so a new turn repeats little.
    SolveResult result;
    for (int i = 0; i < cellCount; ++i)
        if (p.value[i] > std::max(p.colours, 1)) return result;  // a colour the cycle never shows
    const Puzzle mirror = mirrorPuzzle(p);
    Searcher fromEndSearch(p, 1, 0, true), fromFrontSearch(mirror, 1, 0, true);
    std::uint64_t budget = 256;
    for (unsigned run = 0;; ++run) {
        bool fromEnd = run % 2 == 0;
        std::uint64_t limit = budget;
        if (nodeLimit != 0) {
            std::uint64_t left = nodeLimit - std::min(nodeLimit, result.stats.nodes);
            if (left == 0) {
                result.exhausted = true;
                return result;
            }
            limit = std::min(limit, left);
        }
        Searcher& s = fromEnd ? fromEndSearch : fromFrontSearch;
        std::uint64_t found = s.rerun(limit);
        result.stats.nodes += s.nodes;
        if (!s.exhausted) {
            if (found != 0) {
                // Peeled cells in order, then the parked ones, the latest parked first.
                std::vector<int> order;
                for (int x : s.path)
                    if (x < parkedTag) order.push_back(x);
                for (auto it = s.path.rbegin(); it != s.path.rend(); ++it)
                    if (*it >= parkedTag) order.push_back(*it - parkedTag);
                std::vector<Click> clicks;
                for (int x : order) clicks.push_back({x / boardSize, x % boardSize});
                if (fromEnd) std::reverse(clicks.begin(), clicks.end());
                result.clicks = std::move(clicks);
            }
            return result;
        }
        if (run % 2 == 1) budget *= 2;
    }
}

std::uint64_t countSolutions(const Puzzle& p, std::uint64_t cap, SolveStats* stats) {
    Searcher s(p, cap, 0, false);
    std::uint64_t n = s.run();
    if (stats) stats->nodes = s.nodes;
    return n;
}

Board replayClicks(int colours, const std::vector<Click>& clicks) {
    BoardModel m;
    m.colourCount = static_cast<std::uint8_t>(colours);
    m.ruleFlag = 0;
    clearBoardForLevel(m);
    for (const Click& c : clicks) clickCell(m, c.column, c.row);
    return m.board;
}

bool clicksSolve(const Puzzle& p, const std::vector<Click>& clicks) {
    return playedCellsEqual(replayClicks(p.colours, clicks), p.toBoard());
}

}  // namespace zavik::levels
