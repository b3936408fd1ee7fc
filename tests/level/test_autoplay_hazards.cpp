// The autoplayer shelters from the hazards of the deep levels by what the screen shows: in a cave where
// rocks fall it makes hard hats before anything else, under asteroid showers it builds the shield before
// the first shower and before the houses it covers, and a venting pipe on the way of its trips is mended
// first. The levels are fixtures of their own (tests/level/fixtures), played as a rock level of the caves,
// a shower level of space, or as campaign level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "level/levelScreen.h"
#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/test_support.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayResult;

class AutoplayHazards : public ::testing::Test {
protected:
    // Opens the fixture `name` as campaign level `number`.
    void open(const std::string& name, int number) {
        std::istringstream text(testsupport::readFile(testsupport::testsDir() + "/level/fixtures/" + name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) lines.push_back(line);
        ASSERT_FALSE(lines.empty()) << name;
        testsupport::writeLevelScript(dataCopy_, number, lines);
        ASSERT_TRUE(player_.openLevel(number));
    }
    // With LEVEL_SHOTS=<folder>: a frame 0.7 s after the win, the fireworks up, saved as <name>.png.
    void saveShot(const std::string& name) { testsupport::saveLevelShot(game_, name, 44); }
    static const testsupport::AutoplayClick* firstClick(const AutoplayResult& result, const std::string& label) {
        auto at = std::find_if(result.clicks.begin(), result.clicks.end(),
                               [&](const testsupport::AutoplayClick& click) { return click.label == label; });
        return at == result.clicks.end() ? nullptr : &*at;
    }

    testsupport::TempDir dataCopy_;
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    testsupport::GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
    Autoplayer player_{game_};
};

TEST_F(AutoplayHazards, UnderFallingRocksItMakesHardHatsFirstAndWins) {
    open("cave_rockfall.txt", 52);
    // Hats are no goal of the level: only the rocks ask for them.
    std::vector<testsupport::PlayerAction> actions = player_.offered();
    const auto plan = player_.plan(actions);
    ASSERT_GE(plan.choice, 0);
    EXPECT_EQ(actions[size_t(plan.choice)].label, "build helmeteers (8,11)");

    const AutoplayResult result = player_.play();
    std::cout << "[ autoplay ] rock cave: " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    // The helmet maker came first and got more hands than the one it started with, and was worked once built.
    EXPECT_EQ(result.clicks[0].label, "build helmeteers (8,11)");
    EXPECT_GE(std::count_if(result.clicks.begin(), result.clicks.end(),
                            [](const auto& click) { return click.label == "build helmeteers (8,11)"; }),
              2);
    EXPECT_NE(firstClick(result, "gather helmeteers (8,11)"), nullptr);
    const tLevel& level = *levelScreen::current();
    EXPECT_GT(level.scenery->foregroundParticles->particles.size(), 0u) << "rocks fell all along";
    for (const auto& entry : level.resources->resources) EXPECT_GE(entry->amount, 0) << entry->name;
    saveShot("rock-cave-won");
}

TEST_F(AutoplayHazards, UnderAsteroidShowersItBuildsTheShieldBeforeTheFirstShowerAndWins) {
    open("space_showers.txt", 73);
    const AutoplayResult result = player_.play();
    std::cout << "[ autoplay ] shower space: " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    const auto* shield = firstClick(result, "build shield (12,11)");
    ASSERT_NE(shield, nullptr);
    EXPECT_LT(shield->gameSeconds, 60) << "the first shower comes a minute in";
    const tLevel& level = *levelScreen::current();
    if (result.gameSeconds > 70) {
        EXPECT_GT(level.scenery->asteroidsDestroyed, 0) << "the shield had work to do";
    }
    saveShot("shower-space-won");
}

// A broken pipe vents on the only ladder up to the sawmill, or behind the hut where nobody walks: on the
// ladder it is mended before the trips climb through its steam, so the level goes about as quickly as
// with the pipe out of the way.
TEST(AutoplaySteam, APipeOnTheWayCostsLittleMoreThanOneOffItOnceMendedFirst) {
    float seconds[2] = {0, 0};
    const char* fixtures[2] = {"plan_steam_off_the_route.txt", "plan_steam_on_the_ladder.txt"};
    for (int k = 0; k < 2; ++k) {
        testsupport::TempDir data;
        testsupport::linkBuiltData(data);
        std::istringstream text(testsupport::readFile(testsupport::testsDir() + "/level/fixtures/" + fixtures[k]));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) lines.push_back(line);
        testsupport::writeLevelScript(data, 1, lines);
        testsupport::GameHarness game{testsupport::HarnessOptions{data.path()}};
        Autoplayer player(game);
        ASSERT_TRUE(player.openLevel(1)) << fixtures[k];
        const AutoplayResult result = player.play();
        std::cout << "[ autoplay ] " << fixtures[k] << ": " << result.summary() << "\n";
        ASSERT_TRUE(result.won) << fixtures[k] << ": " << result.failure;
        seconds[k] = result.gameSeconds;
    }
    EXPECT_LE(seconds[1], 1.1f * seconds[0]) << "the steam on the ladder sent the trips home again and again";
}

// Under showers a player who has seen one guards first: the shield between the two houses stands before
// either house is finished, so no shower wrecks what was rebuilt.
TEST_F(AutoplayHazards, UnderAsteroidShowersTheShieldStandsBeforeTheHousesItGuards) {
    open("plan_shield_before_the_houses.txt", 73);
    const AutoplayResult result = player_.play();
    std::cout << "[ autoplay ] shield before the houses: " << result.summary() << "\n";
    if (std::getenv("AUTOPLAY_CLICKS")) std::cout << result.clickLog();
    ASSERT_TRUE(result.won) << result.failure << "\n" << result.clickLog();
    const auto* shield = firstClick(result, "build shield (16,7)");
    ASSERT_NE(shield, nullptr);
    EXPECT_LT(shield->gameSeconds, 60) << "the first shower comes a minute in";
    // A house is built by the clicks that send its builders; one sent after the house stood was sent to
    // rebuild a wreck.
    for (const char* house : {"build house (14,7)", "build house (18,7)"}) {
        const auto* first = firstClick(result, house);
        ASSERT_NE(first, nullptr) << house;
        EXPECT_GE(first->gameSeconds, shield->gameSeconds) << house << " before the shield\n" << result.clickLog();
    }
    if (result.gameSeconds > 70) {
        EXPECT_GT(levelScreen::current()->scenery->asteroidsDestroyed, 0);
    }
}

}  // namespace
