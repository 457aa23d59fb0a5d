// What showing one picture in a 1280 x 960 window costs our own code: every
// index through the colour registers, then scaled (sharp) into the window's
// pixels. "frames_per_core_second" says how many whole new pictures one core
// could show a second; the game shows at most 70.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/desktop/scaler.h"
#include "machine/frame_rgb.h"
#include "machine/screen.h"

namespace zavik {
namespace {

void wholePicture(benchmark::State& state, Scaling scaling) {
    std::vector<std::uint8_t> screen(screenBytes), palette(paletteBytes);
    for (int i = 0; i < screenBytes; ++i) screen[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    for (int i = 0; i < paletteBytes; ++i) palette[i] = static_cast<std::uint8_t>(i % 64);
    std::vector<std::uint32_t> picture(screenBytes), window(1280 * 960);
    PictureScaler scaler;
    scaler.configure(1280, 960, true, scaling);
    Frame frame;
    frame.screen = screen.data();
    frame.palette = palette.data();
    int shift = 0;
    for (auto _ : state) {
        ++screen[(shift++ * 321) % screenBytes];  // a new picture each time, changed in one row
        screen[0] = static_cast<std::uint8_t>(shift);
        screen[screenBytes - 1] = static_cast<std::uint8_t>(shift);  // first and last row: all rows again
        renderFrameArgb(frame, picture);
        benchmark::DoNotOptimize(scaler.scale(picture.data(), window.data(), 1280));
    }
    state.counters["frames_per_core_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void sharpWholePicture(benchmark::State& state) { wholePicture(state, Scaling::sharp); }
void nearestWholePicture(benchmark::State& state) { wholePicture(state, Scaling::nearest); }
BENCHMARK(sharpWholePicture)->MeasureProcessCPUTime();
BENCHMARK(nearestWholePicture)->MeasureProcessCPUTime();

}  // namespace
}  // namespace zavik
