// The busy village (busy_village.h) played headless. Measures one frame's update alone, and update plus
// drawing at 1024 x 768 on the software renderer, as the median and the 99th percentile over the run, and the
// program's peak memory. Budgets: update 0.5 ms, both 4 ms. Beside it, on the same core in the same run, in turns
// between the level's frames, a plain loop that copies the backdrop's sky and blends its two see-through layers
// over it pixel by pixel, and the frame's ratio to it. Goal: at most 1.2 times.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "busy_village.h"
#include "level/scenery/tScenery.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"

namespace {

using bench::Village;

constexpr double kUpdateBudgetMs = 0.5;
constexpr double kFrameBudgetMs = 4.0;
constexpr int kFrames = 3000;  // 50 s of play at 60 frames a second
constexpr int kShotEvery = 500;

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t at = std::min(samples.size() - 1, size_t(p * double(samples.size() - 1) + 0.5));
    return samples[at];
}

// The processor time this thread has had: on a machine shared with other work it leaves out the time the
// thread waited for a turn, which the wall clock counts.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

double peakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A frame's worth of the backdrop drawn the plain way: the sky copied, and the two see-through layers over
// the whole screen blended onto it pixel by pixel. Its frames are run in turns between the level's, so that
// both meet the same machine; `median()` is their median processor time in milliseconds, 0 when the level has
// no such backdrop.
class PlainBackdrop {
public:
    explicit PlainBackdrop(const tScenery& scenery) : screen_(1024 * 768) {
        for (const auto& object : scenery.background) {
            if (!object->img) continue;
            platform::Pixmap pixels = platform::ImageFramePixels(object->img, 0);
            if (pixels.width == 1024 && pixels.height == 768) layers_.push_back(std::move(pixels));
        }
        if (layers_.size() != 3) layers_.clear();
    }

    void run(int frames) {
        if (layers_.empty()) return;
        for (int frame = 0; frame < frames; ++frame) {
            const double start = threadCpuMs();
            std::copy(layers_[0].pixels.begin(), layers_[0].pixels.end(), screen_.begin());
            for (size_t layer = 1; layer < 3; ++layer) {
                const uint32_t* from = layers_[layer].pixels.data();
                for (size_t i = 0; i < screen_.size(); ++i) {
                    const uint32_t p = from[i], a = p >> 24;
                    if (a == 0) continue;
                    if (a == 255) {
                        screen_[i] = p;
                        continue;
                    }
                    const uint32_t d = screen_[i];
                    uint32_t out = 0xFF000000u;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const uint32_t c = (p >> shift) & 0xFFu, under = (d >> shift) & 0xFFu;
                        out |= (((c * a) >> 8) + ((under * (255 - a)) >> 8)) << shift;
                    }
                    screen_[i] = out;
                }
            }
            samples_.push_back(threadCpuMs() - start);
            benchmark::DoNotOptimize(screen_.data());
            benchmark::ClobberMemory();
        }
    }

    double median() const { return percentile(samples_, 0.5); }

private:
    std::vector<platform::Pixmap> layers_;
    std::vector<uint32_t> screen_;
    std::vector<double> samples_;
};

// The plain backdrop's frames: a turn of this many after every so many of the level's.
constexpr int kPlainTurn = 50;
constexpr int kPlainEvery = 300;

// The median update's processor time at each scale run so far, for the growth reported at the end.
std::map<int, double>& scaledMedians() {
    static std::map<int, double> medians;
    return medians;
}

// scale 0: the village as it is, held to the frame budgets; any other: that many times its load, measured only.
void runVillage(benchmark::State& state, bool withDrawing, int scale = 0) {
    platform::SeedRnd(1);  // the same frames whichever benchmarks ran before this one
    Village village(std::max(scale, 1));
    if (!village.level->workers || village.stops.empty()) {
        state.SkipWithError("level 3 did not load");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> samples, cpuSamples;
    samples.reserve(kFrames);
    cpuSamples.reserve(kFrames);
    long long walkingFrames = 0, workedFrames = 0;
    long long frame = 0;
    size_t mostParticles = 0;
    village.keepGathering();
    // BENCH_LEVEL_SHOTS=folder keeps a frame now and then, to compare the pictures of two builds.
    const char* shots = std::getenv("BENCH_LEVEL_SHOTS");
    // BENCH_LEVEL_COLD=1 sweeps the processor's caches before each frame (outside its time), as a window's
    // frames meet them after the sleep between two of them while other programs run.
    std::vector<uint8_t> sweep(std::getenv("BENCH_LEVEL_COLD") ? size_t(64) << 20 : 0);
    std::optional<PlainBackdrop> plain;
    if (withDrawing && scale == 0 && village.level->scenery) plain.emplace(*village.level->scenery);
    for (auto _ : state) {
        if (plain && frame % kPlainEvery == kPlainEvery - 1) plain->run(kPlainTurn);
        for (size_t i = 0; i < sweep.size(); i += 64) sweep[i] = uint8_t(sweep[i] + 1);
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        village.level->doEvents();
        if (withDrawing) {
            platform::Cls();
            village.level->draw();
            platform::Flip(0);
        }
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        cpuSamples.push_back(threadCpuMs() - cpuStart);
        if (withDrawing && shots && frame % kShotEvery == 0)
            platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768),
                                    std::string(shots) + "/frame" + std::to_string(frame) + ".png");
        walkingFrames += village.walking();
        workedFrames += village.worked();
        village.keepWalking();
        village.keepGathering();
        village.makeParticles(frame++);
        mostParticles = std::max(mostParticles, village.level->workers->workerParticles->particles.size() +
                                                    village.level->scenery->foregroundParticles->particles.size());
    }
    if (!village.playedOn()) {
        state.SkipWithError("the busy level was won while it was measured, so its frames were not those of a level");
        return;
    }
    const double median = percentile(samples, 0.5), p99 = percentile(samples, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    const double cpuMedian = percentile(cpuSamples, 0.5);
    state.counters["cpu_median_ms"] = cpuMedian;
    state.counters["walking"] = double(walkingFrames) / double(std::max<size_t>(samples.size(), 1));
    state.counters["worked"] = double(workedFrames) / double(std::max<size_t>(samples.size(), 1));
    state.counters["buildings"] = double(village.level->buildings->buildings.size());
    state.counters["obstacles"] = double(village.level->obstacles->obstacles.size());
    state.counters["particles"] = double(mostParticles);
    state.counters["peak_MB"] = peakMemoryMB();
    state.counters["workers"] = double(village.level->workers->workers.size());
    if (scale > 0) {
        scaledMedians()[scale] = cpuMedian;
        return;
    }
    if (plain && plain->median() > 0) {
        const double plainMs = plain->median();
        state.counters["plain_backdrop_ms"] = plainMs;
        state.counters["to_plain_backdrop"] = cpuMedian / plainMs;
        std::printf(
            "update and draw: median processor time %.3f ms, %.2f times the plain backdrop loop's %.3f ms "
            "(goal: at most 1.2 times)\n",
            cpuMedian, cpuMedian / plainMs, plainMs);
    }
    const double budget = withDrawing ? kFrameBudgetMs : kUpdateBudgetMs;
    if (p99 > budget) {
        const std::string message = "99th percentile " + std::to_string(p99) + " ms (median " +
                                    std::to_string(median) + " ms, processor time " + std::to_string(cpuMedian) +
                                    " ms) over the frame budget of " + std::to_string(budget) + " ms";
        state.SkipWithError(message.c_str());
    }
}

void BM_VillageUpdate(benchmark::State& state) {
    runVillage(state, false);
}
void BM_VillageUpdateAndDraw(benchmark::State& state) {
    runVillage(state, true);
}

void BM_VillageUpdateScaled(benchmark::State& state) {
    runVillage(state, false, int(state.range(0)));
}

BENCHMARK(BM_VillageUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VillageUpdateAndDraw)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VillageUpdateScaled)->Arg(1)->Arg(4)->Arg(16)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The game started as the player starts it, headless, in a user folder of its own.
bool startGame() {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "bench_level_home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    platform::PlatformOptions options;
    options.headless = true;
    if (!platform::Init(options)) return false;
    platform::OpenAudio();
    resetProgramState();  // the base folder too, so it is set after
    platform::SetBaseDir(GAME_DATA_DIR);
    bl::programStart();
    bl::gameInit();
    g.gameDelta = 1.0f / 60;
    platform::SeedRnd(1);  // the same run every time, so two builds' frames can be compared
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!startGame()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& medians = scaledMedians();
    if (medians.count(1) && medians.at(1) > 0) {
        std::printf("update's median processor time by load:");
        for (const auto& [scale, ms] : medians)
            std::printf("  %dx %.3f ms (%.1f times)", scale, ms, ms / medians.at(1));
        std::printf("; goal at 16x: at most 20 times\n");
    }
    return 0;
}
