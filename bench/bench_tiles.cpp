// Setting up a level's tiles from its script: platforms in rows of 200, from 4,000 to 64,000 lines. The
// set-up looks each cap's neighbours up by cell, so its time should grow with the number of lines: the
// fit is reported as the complexity (processor time per line about flat from 4,000 to 64,000 lines).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "level/tLevel.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"

namespace {

std::vector<std::string> platformRows(int lines) {
    std::vector<std::string> script;
    script.reserve(size_t(lines));
    for (int i = 0; i < lines; ++i)
        script.push_back("create_platform(" + std::to_string(i % 200) + "," + std::to_string(i / 200 * 2) + ")");
    return script;
}

void BM_TileSetUp(benchmark::State& state) {
    resetProgramState();
    const int lines = int(state.range(0));
    tLevel level;
    level.useScript(platformRows(lines));
    for (auto _ : state) {
        tTilesRef map = tTiles::init(&level);
        benchmark::DoNotOptimize(map->tiles.size());
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_TileSetUp)->RangeMultiplier(2)->Range(4000, 64000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
