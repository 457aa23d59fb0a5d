// The board screen's frame against the cost of the two whole-page copies every
// frame makes anyway. The figure to watch is the counter "frame_per_2memcpy":
// one board frame (pointer, drawing, solved test) with a busy scene divided
// by two 64000-byte memcpy calls, both timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "board/board_layout.h"
#include "board/board_screen.h"
#include "game/game.h"
#include "null_host.h"
#include "scene/scene.h"

namespace zavik {
namespace {

using bench::NullHost;
using bench::NullStorage;

void fill(Page& page, int x, int y, int w, int h, std::uint8_t colour) {
    for (int row = y; row < y + h; ++row) std::memset(page.data() + row * screenWidth + x, colour, w);
}

// Game type 1 with a full board of tiles and 29 scene objects: 20 resting
// (opaque and transparent, some timed) and 9 moving behind the background.
struct BusyBoard {
    NullHost host;
    Machine machine{host};
    NullStorage scores;
    Game game{machine, DataDir{}, scores};

    BusyBoard() {
        host.mouseColumn = 2 * 150;  // the pointer over the board
        host.mouseRow = 100;
        Game& g = game;
        g.state.gameType = 1;
        g.boardScreen.layout = content::gameTypes[1].layout;
        const BoardLayout& l = g.boardScreen.layout;
        Page& sprites = g.video.pages[0];
        for (int v = 1; v <= 5; ++v) {
            fill(sprites, v * l.tileWidth, 0, l.tileWidth, l.tileHeight, static_cast<std::uint8_t>(100 + v));
            fill(sprites, v * l.tileWidth + 4, 4, 4, 4, 0);  // transparent holes
        }
        fill(sprites, 0, 188, 12, 12, 250);
        fill(sprites, 0, 60, 320, 60, 180);
        for (int x = 0; x < 320; x += 7) fill(sprites, x, 60, 2, 60, 0);
        Page& background = g.video.pages[1];
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                background[y * screenWidth + x] = static_cast<std::uint8_t>((x / 16 + y / 10) % 40);

        SceneTable& s = g.scene;
        s.objectCount = 29;
        s.switchThreshold = 45;
        for (int n = 1; n <= 29; ++n) {
            SceneRect& r = s.rects[n];
            SceneFlags& f = s.flags[n];
            SceneMotion& m = s.motion[n];
            r.srcPage = 1;
            r.srcX = static_cast<std::int16_t>((n * 37) % 260);
            r.srcY = 60;
            f.stateFlags = state_flag::on | state_flag::drawn;
            if (n <= 20) {
                r.width = 40, r.height = 30;
                r.x = static_cast<std::int16_t>((n * 53) % 270);
                r.y = static_cast<std::int16_t>((n * 31) % 160);
                f.motionFlags = n % 2 ? motion_flag::transparent : 0;
                if (n % 5 == 0) {
                    f.stateFlags |= state_flag::timed;
                    m.words[2] = static_cast<std::int16_t>(n);  // hands over to itself
                }
            } else {
                r.width = 48, r.height = 24;
                const bool vertical = n % 3 == 0;
                f.motionFlags = motion_flag::moving | motion_flag::restart | motion_flag::forward |
                                (vertical ? motion_flag::vertical : 0);
                r.x = static_cast<std::int16_t>(vertical ? (n * 29) % 260 : 0);
                r.y = static_cast<std::int16_t>(vertical ? 0 : (n * 19) % 170);
                m.words[6] = 0;   // keyLow
                m.words[7] = 25;  // keyHigh: behind part of the background
                m.words[8] = static_cast<std::int16_t>(vertical ? 176 : 272);  // limit
                m.words[9] = 0;                                                // restartX
                m.words[10] = 0;                                               // restartY
            }
        }
        for (int c = 0; c < boardSize; ++c)
            for (int r = 0; r < boardSize; ++r)
                g.board.board.at(c, r) = static_cast<std::uint8_t>(1 + (c + r) % 5);
        g.board.moveCount = 123;
        g.board.levelBonus = 4575;
    }
};

// The thread's own processor time: other programs on a busy machine do not
// count against either side of the ratio.
struct Clock {
    using duration = std::chrono::nanoseconds;
    static duration now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    }
};

// Argument 1: the busy scene and a full board; 0: no scene objects and an
// empty board (what the frame costs beyond its own two page copies).
void BM_BoardFrameAgainstTwoMemcpy(benchmark::State& state) {
    BusyBoard busy;
    if (state.range(0) == 0) {
        busy.game.scene.objectCount = 0;
        busy.game.board.board = Board{};
    }
    std::vector<std::uint8_t> a(screenBytes, 1), b(screenBytes, 2), c(screenBytes, 3);
    constexpr int batch = 16;
    Clock::duration frameTime{}, copyTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // One pass of the board loop up to its button poll.
        for (int i = 0; i < batch; ++i) {
            readBoardPointer(busy.game.input);
            drawBoardFrame(busy.game.boardParts());
            checkSolved(busy.game.board);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            std::memcpy(b.data(), a.data(), screenBytes);
            std::memcpy(c.data(), b.data(), screenBytes);
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        frameTime += t1 - t0;
        copyTime += t2 - t1;
    }
    benchmark::DoNotOptimize(c.data());
    const double frames = static_cast<double>(state.iterations()) * batch;
    state.counters["frame_us"] = std::chrono::duration<double, std::micro>(frameTime).count() / frames;
    state.counters["two_memcpy_us"] = std::chrono::duration<double, std::micro>(copyTime).count() / frames;
    state.counters["frame_per_2memcpy"] =
        std::chrono::duration<double>(frameTime).count() / std::chrono::duration<double>(copyTime).count();
}
BENCHMARK(BM_BoardFrameAgainstTwoMemcpy)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SceneFrame(benchmark::State& state) {
    BusyBoard busy;
    for (auto _ : state) composeSceneFrame(busy.game.video, busy.game.scene);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zavik
