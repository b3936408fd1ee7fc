// The campaign's memory over its areas: the autoplayer plays levels 1 to 30 in a row in one headless game,
// every frame drawn, and after each level this reports the program's peak memory so far, its memory now and
// the pictures the image table holds. Goal: the peak over levels 1 to 30 within 1.2 times the peak over
// levels 1 to 15 (the forest's), so that each new area costs no more than the one it replaces.
// Built with the tests' support (its autoplayer and its headless game); run it on its own:
//   ninja -C build bench_campaign && build/bench/bench_campaign
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

constexpr int kLastLevel = 30;
constexpr int kFirstAreaEnd = 15;
constexpr double kGoalRatio = 1.2;

double megabytes(double bytes) {
    return bytes / 1048576.0;
}

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE));
}

// The pictures the image table holds now and their decoded size.
std::pair<int, double> heldPictures() {
    int count = 0;
    double bytes = 0;
    for (const auto& entry : tImages::imageList) {
        if (!entry->loaded || !entry->img || entry->img == g.imgNoImage) continue;
        ++count;
        bytes += 4.0 * platform::ImageWidth(entry->img) * platform::ImageHeight(entry->img) *
                 platform::ImageFrames(entry->img);
    }
    return {count, bytes};
}

}  // namespace

TEST(Campaign, LevelsOneToThirtyInARow) {
    testsupport::GameHarness game;
    testsupport::AutoplayOptions options;
    options.drawFrames = true;
    testsupport::Autoplayer player(game, options);
    std::printf("level  won  peak so far  now      pictures held\n");
    double firstAreaPeak = 0;
    for (int number = 1; number <= kLastLevel; ++number) {
        ASSERT_TRUE(player.openLevel(number)) << "level " << number;
        const testsupport::AutoplayResult result = player.play();
        const auto [pictures, pictureBytes] = heldPictures();
        const double peak = double(testsupport::peakMemoryBytes());
        std::printf("%5d  %-3s  %8.1f MB  %6.1f MB  %3d, %5.1f MB\n", number, result.won ? "yes" : "no",
                    megabytes(peak), megabytes(residentBytes()), pictures, megabytes(pictureBytes));
        std::fflush(stdout);
        if (number == kFirstAreaEnd) firstAreaPeak = peak;
    }
    const double peak = double(testsupport::peakMemoryBytes());
    std::printf("peak over levels 1-%d: %.1f MB; over levels 1-%d: %.1f MB; %.2f times (goal %.1f)\n",
                kFirstAreaEnd, megabytes(firstAreaPeak), kLastLevel, megabytes(peak), peak / firstAreaPeak,
                kGoalRatio);
}
