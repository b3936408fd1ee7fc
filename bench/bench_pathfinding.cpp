// One frame of the level's walk grid: rebuilt from every tile of a full 26 x 20 map, then a reachability
// flag for each of 40 buildings, obstacles and collectables. A frame at 60 per second may spend at most
// 167 microseconds on it; a run over that budget is reported as an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "level/tLevel.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"

namespace {

constexpr double kFrameBudgetMicros = 167;
constexpr int kObjects = 40;

struct FullMap {
    tLevel level;
    tPathfindingRef finder;
    std::vector<std::pair<int, int>> objects;
    int homeX = 2, homeY = 17;

    // Floors on every other row across the whole width, joined by ladders through the floors; when
    // `open`, a platform and a ladder on every cell, so that every cell walks.
    explicit FullMap(bool open) {
        level.tiles = std::make_shared<tTiles>();
        level.tiles->level = &level;
        auto add = [&](int x, int y, int type) {
            level.tiles->addTile(tTile::init(level.tiles.get(), "", float(x), float(y), type));
        };
        for (int x = 1; x < 26; ++x) {
            for (int y = 1; y < 20; ++y) {
                if (open || y % 2 == 0) add(x, y, TILE_PLATFORM);
                if (open || (y % 2 == 0 && x % 6 == (y / 2) % 6)) add(x, y, TILE_LADDER);
            }
        }
        finder = tPathfinding::init(&level);
        for (int i = 0; i < kObjects; ++i) objects.emplace_back(1 + (i * 7) % 25, 1 + (i * 2) % 18);
    }
};

template <typename Frame>
void runFrames(benchmark::State& state, bool budgeted, Frame frame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(frames);
    state.counters["us_per_frame"] = micros;
    if (budgeted && micros > kFrameBudgetMicros) state.SkipWithError("over the frame budget of 167 microseconds");
}

void BM_FrameFloodFill(benchmark::State& state) {
    FullMap map(state.range(0) == 1);
    int reached = 0;
    runFrames(state, true, [&] {
        map.finder->update();
        reached = 0;
        for (const auto& [x, y] : map.objects) reached += map.finder->canReachFromHome(map.homeX, map.homeY, x, y);
        benchmark::DoNotOptimize(reached);
    });
    state.counters["reached"] = reached;
}
BENCHMARK(BM_FrameFloodFill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same flags from one search per object, for comparison: the game uses the flood fill above.
void BM_FramePerObjectSearch(benchmark::State& state) {
    FullMap map(state.range(0) == 1);
    int reached = 0;
    runFrames(state, false, [&] {
        map.finder->update();
        reached = 0;
        for (const auto& [x, y] : map.objects) reached += map.finder->isRoute(map.homeX, map.homeY, x, y);
        benchmark::DoNotOptimize(reached);
    });
    state.counters["reached"] = reached;
}
BENCHMARK(BM_FramePerObjectSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
