// Solver speed on the shipped levels and on random full boards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "level_set.h"
#include "level_solver.h"

namespace {

using namespace zavik::levels;

void BM_SolveShippedSet(benchmark::State& state) {
    std::vector<Puzzle> puzzles;
    for (const LevelSpec& spec : shippedLevelSet()) puzzles.push_back(Puzzle::fromBoard(spec.colours, spec.target));
    for (auto _ : state)
        for (const Puzzle& p : puzzles) benchmark::DoNotOptimize(solvePuzzle(p));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(puzzles.size()));
}
BENCHMARK(BM_SolveShippedSet)->Unit(benchmark::kMillisecond);

// The guess-bits of every shipped level, as the check measures them: levels
// per second, and the slowest level in milliseconds (the hardest boards cost
// most: the player model follows every guess that can still win).
void BM_GuessBitsShippedSet(benchmark::State& state) {
    std::vector<Puzzle> puzzles;
    for (const LevelSpec& spec : shippedLevelSet()) puzzles.push_back(Puzzle::fromBoard(spec.colours, spec.target));
    double worstMs = 0;
    for (auto _ : state)
        for (const Puzzle& p : puzzles) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(guessBitsOf(p, 400000));
            worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    state.counters["worst_ms"] = worstMs;
    state.SetItemsProcessed(state.iterations() * static_cast<long>(puzzles.size()));
}
BENCHMARK(BM_GuessBitsShippedSet)->Iterations(1)->Unit(benchmark::kMillisecond);

// Random values on all 49 cells: about half of the 2-colour boards are
// solvable, almost none with more colours.
void BM_SolveRandomFullBoard(benchmark::State& state) {
    int colours = static_cast<int>(state.range(0));
    std::mt19937 rng(static_cast<unsigned>(colours));
    std::vector<Puzzle> puzzles(200);
    for (Puzzle& p : puzzles) {
        p.colours = colours;
        for (auto& v : p.value) v = static_cast<std::uint8_t>(1 + rng() % colours);
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(solvePuzzle(puzzles[i++ % puzzles.size()]));
}
BENCHMARK(BM_SolveRandomFullBoard)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

// Full boards made by random play, so always solvable.
void BM_SolvePlayedFullBoard(benchmark::State& state) {
    int colours = static_cast<int>(state.range(0));
    std::mt19937 rng(static_cast<unsigned>(colours) + 100);
    std::vector<Puzzle> puzzles;
    for (int k = 0; k < 200; ++k) {
        std::vector<Click> order;
        for (int i = 0; i < cellCount; ++i) order.push_back({i / 7, i % 7});
        std::shuffle(order.begin(), order.end(), rng);
        puzzles.push_back(Puzzle::fromBoard(colours, replayClicks(colours, order)));
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(solvePuzzle(puzzles[i++ % puzzles.size()]));
}
BENCHMARK(BM_SolvePlayedFullBoard)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

// Random values on a random share of the cells: what a player could type in
// an editor. Dense 2-colour boards with holes are the slow case (proving them
// unsolvable). Each iteration answers the same 1000 targets; the counters give
// the slowest answer and the 99.9th percentile in milliseconds.
void BM_SolveRandomTargets(benchmark::State& state) {
    int colours = static_cast<int>(state.range(0));
    int fillPercent = static_cast<int>(state.range(1));
    std::mt19937 rng(static_cast<unsigned>(colours * 1000 + fillPercent));
    std::vector<Puzzle> puzzles(1000);
    for (Puzzle& p : puzzles) {
        p.colours = colours;
        for (auto& v : p.value)
            if (static_cast<int>(rng() % 100) < fillPercent) v = static_cast<std::uint8_t>(1 + rng() % colours);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (const Puzzle& p : puzzles) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(solvePuzzle(p));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["worst_ms"] = ms.back();
    state.counters["p999_ms"] = ms[ms.size() * 999 / 1000];
    state.SetItemsProcessed(state.iterations() * static_cast<long>(puzzles.size()));
}
BENCHMARK(BM_SolveRandomTargets)
    ->ArgsProduct({{2, 3, 4}, {50, 70, 80, 90, 100}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
