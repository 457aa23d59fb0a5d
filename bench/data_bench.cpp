// How long the data tool takes to paint and encode the whole data set; the
// build runs it every time the tool changes, so it should stay well under
// three seconds.
#include <benchmark/benchmark.h>

#include "data_set.h"

namespace zavik::data {
namespace {

void BM_BuildDataSet(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        DataSet set = buildDataSet();
        bytes = 0;
        for (const auto& file : set.files()) bytes += file.second.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["files_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildDataSet)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace zavik::data
