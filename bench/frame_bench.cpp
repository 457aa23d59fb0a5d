// The cost of one board frame against the cheapest possible frame, two plain
// whole-page memcpy calls. A board frame is: the background page onto the
// work page, 49 tiles with colour 0 transparent, the pointer, and the work
// page onto the screen (which also presents it).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/rect_copy.h"
#include "gfx/video.h"
#include "null_host.h"
#include "host/headless/headless_host.h"

namespace zavik {
namespace {

using bench::NullHost;

// Tiles and pointer on page 1 with a transparent border, a busy background
// on page 2.
void prepare(Video& v) {
    for (int i = 0; i < screenBytes; ++i) v.pages[1][i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const bool edge = x % 20 < 2 || x % 20 > 17 || y % 22 < 2 || y % 22 > 19;
            v.pages[0][y * screenWidth + x] = edge ? 0 : static_cast<std::uint8_t>(1 + (x + y) % 200);
        }
}

void boardFrame(Video& v, int frame) {
    copyPageRaw(v, v.pages[1].data(), v.pages[4].data());
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            const int tile = (row * 7 + col + frame) % 10;
            copyRectTransparent(v, spritePage, tile * 20, 0, 20, 22, workPage, 90 + col * 20, 20 + row * 22);
        }
    copyRectTransparent(v, spritePage, 200, 22, 12, 12, workPage, (frame * 3) % 300, (frame * 2) % 180);
    copyPageRaw(v, v.pages[4].data(), v.screen.data());
}

// This thread's processor time: the ratio below should not depend on what
// else the machine is doing.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per pass of two 64000-byte memcpy calls, the best of a few tries.
double twoMemcpySeconds() {
    static std::vector<std::uint8_t> a(screenBytes, 1), b(screenBytes, 2), c(screenBytes, 3);
    double best = 1e9;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int passes = 2000;
        const double start = cpuSeconds();
        for (int i = 0; i < passes; ++i) {
            std::memcpy(b.data(), a.data(), screenBytes);
            benchmark::ClobberMemory();
            std::memcpy(c.data(), b.data(), screenBytes);
            benchmark::ClobberMemory();
        }
        best = std::min(best, (cpuSeconds() - start) / passes);
    }
    return best;
}

void runBoardFrames(benchmark::State& state, Host& host) {
    Machine machine(host);
    Video v(machine);
    prepare(v);
    int frame = 0;
    boardFrame(v, frame++);  // the first frame starts the pacing
    const double start = cpuSeconds();
    for (auto _ : state) {
        boardFrame(v, frame++);
        benchmark::DoNotOptimize(v.screen.data());
    }
    const double perFrame = (cpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["ratio_to_2_memcpy"] = perFrame / twoMemcpySeconds();
}

// The game's drawing alone (presentation free).
void BM_BoardFrame(benchmark::State& state) {
    NullHost host;
    runBoardFrames(state, host);
}
BENCHMARK(BM_BoardFrame);

// The same on the headless host, whose presentation copies the screen once
// more (64000 bytes) and compares the palette.
void BM_BoardFrameHeadless(benchmark::State& state) {
    HeadlessHost host;
    host.setQuitWhenScriptEnds(false);
    runBoardFrames(state, host);
}
BENCHMARK(BM_BoardFrameHeadless);

void BM_TwoPageMemcpy(benchmark::State& state) {
    std::vector<std::uint8_t> a(screenBytes, 1), b(screenBytes, 2), c(screenBytes, 3);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), screenBytes);
        benchmark::ClobberMemory();
        std::memcpy(c.data(), b.data(), screenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * screenBytes);
}
BENCHMARK(BM_TwoPageMemcpy);

}  // namespace
}  // namespace zavik
