// The drifting clouds behind the menus and the temple levels, and behind the island of every temple level.
// LEVEL_SHOTS=<folder> keeps each temple level with its clouds across the island.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "level/levelScript.h"
#include "level/levelStyles.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryCloudCollection.h"
#include "level/scenery/tSceneryCloudLayer.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/shipped_levels.h"
#include "support/test_support.h"

namespace {

TEST(SceneryClouds, SixCloudsDriftRightAndComeBackFromTheLeftAtTheirHeight) {
    testsupport::GameHarness game;
    const auto clouds = tSceneryCloudCollection::init("", 0, 400, 1, 0.5f, 30, 2);
    ASSERT_EQ(clouds->clouds.size(), size_t(tSceneryCloudCollection::kClouds));
    EXPECT_FLOAT_EQ(clouds->alpha, 0.5f);
    for (const auto& cloud : clouds->clouds) {
        EXPECT_GE(cloud->dy, 400);  // no higher than the collection's y
        EXPECT_LE(cloud->dy, 768);
        EXPECT_GE(cloud->floatSpeed, 30);
        EXPECT_LE(cloud->floatSpeed, 50);
        EXPECT_GT(platform::ImageWidth(cloud->img), 1) << "cloud " << cloud->cloudNumber << " has a picture";
    }
    tSceneryCloud& cloud = *clouds->clouds[0];
    g.gameDelta = 0.5f;
    const float x = cloud.dx;
    clouds->doEvents();
    EXPECT_FLOAT_EQ(cloud.dx, x + cloud.floatSpeed * 0.5f);

    const float height = cloud.dy;
    cloud.dx = 1024 + float(platform::ImageWidth(cloud.img)) / 2 + 1;
    cloud.doEvents();
    EXPECT_FLOAT_EQ(cloud.dx, -float(platform::ImageWidth(cloud.img)) / 2);
    EXPECT_FLOAT_EQ(cloud.dy, height);
    EXPECT_GE(cloud.cloudNumber, 1);
    EXPECT_LE(cloud.cloudNumber, 3);
}

// The skies behind a temple level's island; every other layer of its backdrop but the clouds is the island.
bool isSky(const tSceneryObject& layer) {
    return layer.key == "scenery.temple.background.1.layer.1" ||
           layer.key == "scenery.temple.background.2.layer.1";
}

// Where the island's layers cover the screen whole: what they show there does not depend on what lies
// behind them (drawn once over black and once over white).
std::vector<bool> islandCover(const tScenery& scenery) {
    auto drawOver = [&](int grey) {
        platform::Cls();
        platform::SetColor(grey, grey, grey);
        platform::DrawRect(0, 0, 1024, 768);
        platform::SetColor(255, 255, 255);
        for (const tSceneryObjectRef& layer : scenery.background)
            if (!isSky(*layer) && !dynamic_cast<tSceneryCloudLayer*>(layer.get())) layer->draw(0);
        return platform::GrabPixmap(0, 0, 1024, 768);
    };
    const platform::Pixmap overBlack = drawOver(0), overWhite = drawOver(255);
    std::vector<bool> cover(size_t(1024 * 768));
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) cover[size_t(y * 1024 + x)] = overBlack.at(x, y) == overWhite.at(x, y);
    return cover;
}

platform::Pixmap drawnBackdrop(tScenery& scenery) {
    platform::Cls();
    scenery.draw_background();
    return platform::GrabPixmap(0, 0, 1024, 768);
}

struct TempleLevel {
    std::string name;
    int campaign = 0, challenge = 0, bonus = 0;  // the one to open
};

void PrintTo(const TempleLevel& level, std::ostream* out) {
    *out << level.name;
}

// The backdrop style of a shipped script.
int styleOf(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(testsupport::dataDir() + "/levels/" + file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    int style = 0;
    std::string music;
    readStyleAndMusic(tScript(lines), style, music);
    return style;
}

// Every shipped level drawn in a temple style, and so with clouds: campaign, challenge and bonus levels.
std::vector<TempleLevel> templeLevels() {
    constexpr int kChallenges = 15, kBonusLevels = 5;
    auto temple = [](const std::string& file) {
        const int style = styleOf(file);
        return style == STYLE_TEMPLE_TOP || style == STYLE_TEMPLE_BOTTOM;
    };
    std::vector<TempleLevel> levels;
    for (int n = 1; n <= testsupport::kShippedLevels; ++n)
        if (temple("level" + std::to_string(n) + ".txt")) levels.push_back({"Level" + std::to_string(n), n});
    for (int n = 1; n <= kChallenges; ++n)
        if (temple("challengeLevel" + std::to_string(n) + ".txt"))
            levels.push_back({"Challenge" + std::to_string(n), 0, n});
    for (int n = 1; n <= kBonusLevels; ++n)
        if (temple("level" + std::to_string(1000 * n) + ".txt"))
            levels.push_back({"Bonus" + std::to_string(n), 0, 0, n});
    return levels;
}

TEST(TempleCloudLevels, AreFoundAmongTheShippedLevels) {
    const std::vector<TempleLevel> levels = templeLevels();
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const TempleLevel& l) { return l.campaign == 22; }));
    EXPECT_GE(levels.size(), 15u);
}

class TempleClouds : public ::testing::TestWithParam<TempleLevel> {};

// Wherever a cloud drifts in the band it keeps to, the pixels the island covers stay the island's: the
// clouds pass behind its rock, grass, temple and trees, its vents and their steam.
TEST_P(TempleClouds, DriftBehindEveryPartOfTheIsland) {
    const TempleLevel& at = GetParam();
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    const bool opened = at.campaign    ? player.openLevel(at.campaign)
                        : at.challenge ? player.openChallenge(at.challenge)
                                       : player.openBonusLevel(at.bonus);
    ASSERT_TRUE(opened);
    ASSERT_NE(player.level(), nullptr);
    tScenery& scenery = *player.level()->scenery;
    std::vector<tSceneryCloudRef> clouds;
    for (const tSceneryObjectRef& layer : scenery.background)
        if (auto* cloudLayer = dynamic_cast<tSceneryCloudLayer*>(layer.get())) clouds = cloudLayer->clouds->clouds;
    ASSERT_EQ(clouds.size(), size_t(tSceneryCloudCollection::kClouds));

    platform::testing::DrawFrames(true);
    const std::vector<bool> cover = islandCover(scenery);
    EXPECT_GT(std::count(cover.begin(), cover.end(), true), 20000) << "the island fills a good part of the screen";
    for (const tSceneryCloudRef& cloud : clouds) cloud->dx = -10000;
    const platform::Pixmap clear = drawnBackdrop(scenery);
    // The clouds' centres swept over the band they keep to, six at a time.
    std::vector<std::pair<float, float>> spots;
    for (int y = 400; y <= 760; y += 60)
        for (int x = -100; x <= 1100; x += 100) spots.emplace_back(float(x), float(y));
    long shown = 0, overIsland = 0;
    std::string firstOver;
    for (size_t first = 0; first < spots.size(); first += clouds.size()) {
        for (size_t i = 0; i < clouds.size(); ++i) {
            const auto& spot = spots[std::min(first + i, spots.size() - 1)];
            clouds[i]->dx = spot.first;
            clouds[i]->dy = spot.second;
        }
        const platform::Pixmap passing = drawnBackdrop(scenery);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                if (passing.at(x, y) == clear.at(x, y)) continue;
                ++shown;
                if (!cover[size_t(y * 1024 + x)]) continue;
                if (overIsland++ == 0) firstOver = std::to_string(x) + "," + std::to_string(y);
            }
    }
    platform::testing::DrawFrames(false);
    EXPECT_GT(shown, 0) << "the clouds show somewhere";
    // LEVEL_SHOTS keeps the level with its clouds all across the island: temple-clouds-<name>.png.
    for (size_t i = 0; i < clouds.size(); ++i) {
        clouds[i]->dx = 150 + 150 * float(i);
        clouds[i]->dy = 440 + 60 * float(i % 3);
    }
    testsupport::saveLevelShot(game, "temple-clouds-" + at.name);
    EXPECT_EQ(overIsland, 0) << "cloud pixels over the island, the first at " << firstOver;
}

INSTANTIATE_TEST_SUITE_P(Shipped, TempleClouds, ::testing::ValuesIn(templeLevels()),
                         [](const ::testing::TestParamInfo<TempleLevel>& info) { return info.param.name; });

}  // namespace
