// Every shipped campaign level is won by the autoplayer, by clicks alone and within its LevelTime, and
// the autoplayer's strategy makes the choices a player would. LEVEL_SHOTS=<folder> saves a frame of each
// level as it opens and as it is won (levelN.png, levelN-won.png), to look at the layouts; AUTOPLAY_CLICKS=1
// prints every click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "level/achievements/achievementKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/levelStyles.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/shipped_levels.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayResult;
using testsupport::GameHarness;
using testsupport::PlayerAction;

using testsupport::kShippedLevels;

class AutoplayShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayShippedLevel, IsWonByClicksAloneWithinItsLevelTime) {
    const int number = GetParam();
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(number));
    tLevelRef level = levelScreen::current();
    const float levelSeconds = level->levelTime->levelEndTime / 1000;
    ASSERT_GT(levelSeconds, 0) << "the level has no LevelTime";
    testsupport::saveLevelShot(game, "level" + std::to_string(number));

    const AutoplayResult result = player.play();
    std::cout << "[ autoplay ] level " << number << ": " << result.summary() << "\n";
    if (std::getenv("AUTOPLAY_CLICKS")) std::cout << result.clickLog();
    ASSERT_TRUE(result.won) << result.failure;
    // What the won level counts for the space suits' and the conveyor levers' achievements.
    const int suits = testsupport::stockAmount(*level, RESOURCE_SPACESUITS);
    if (suits > 0 || level->buildings->conveyorLeversSwitched > 0)
        std::cout << "[ autoplay ] level " << number << " holds " << suits << " space suits, "
                  << level->buildings->conveyorLeversSwitched << " lever pulls\n";
    EXPECT_LE(result.gameSeconds, levelSeconds);
    EXPECT_GT(result.timeScore, 0);
    EXPECT_TRUE(result.missedClicks.empty()) << "a click at a button's drawn place went elsewhere";
    for (const auto& entry : level->resources->resources) EXPECT_GE(entry->amount, 0) << entry->name;
    testsupport::saveLevelShot(game, "level" + std::to_string(number) + "-won");
    // Every picture, sound and text the level and its parts ask for is there.
    for (const std::string& line : game.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayShippedLevel, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// At a person's pace (a click no sooner than 0.6 s after what it answers showed, at most one every 1.2 s,
// each line of the opening scene read) every shipped level is won within its GoodTime, and the GoodTime
// asks for good play: it is at most 1.3 times the paced time. Each level prints one line of the table
// the levels are tuned by (grep "[ paced ]").
class PacedShippedLevel : public ::testing::TestWithParam<int> {};

constexpr float kGoodTimeOverPacedAtMost = 1.3f;

TEST_P(PacedShippedLevel, IsWonWithinItsGoodTimeWhichAsksForGoodPlay) {
    const int number = GetParam();
    GameHarness game;
    testsupport::AutoplayOptions options;
    options.playerPace = true;
    Autoplayer player(game, options);
    ASSERT_TRUE(player.openLevel(number));
    tLevelRef level = levelScreen::current();
    const float goodSeconds = level->levelTime->levelGoodTime / 1000;
    const float levelSeconds = level->levelTime->levelEndTime / 1000;

    const AutoplayResult result = player.play();
    char line[160];
    std::snprintf(line, sizeof line,
                  "[ paced ] level %2d | paced %4.0f s | GoodTime %4.0f s | LevelTime %4.0f s | clicks %3zu | "
                  "decisions %3d | scene %3.0f s%s",
                  number, result.gameSeconds, goodSeconds, levelSeconds, result.clicks.size(), result.decisions,
                  result.conversationSeconds, result.won ? "" : " | not won");
    std::cout << line << "\n";
    // In space: the asteroids the shields zapped and the space suits in stock at the win, both counted
    // by achievements.
    if (level->levelSceneryStyle == STYLE_SPACE && tUsers::currentUser) {
        int suits = 0;
        for (const auto& entry : level->resources->resources)
            if (entry->resourceType == RESOURCE_SPACESUITS) suits += entry->amount;
        std::cout << "[ space ] level " << number << " | asteroids zapped "
                  << tUsers::currentUser->achievementCounter[ACHIEVEMENT_ASTEROIDS] << " | space suits held "
                  << suits << "\n";
    }
    // What the level's end adds to the achievements counted from a finished level (houses, lamps, vapour
    // held, piles cleared...), as the paced play left it.
    std::string counts;
    for (int id = 1; id <= ACHIEVEMENT_IDS; ++id) {
        const tAchievementKind* kind = findAchievementKind(id);
        if (!kind || !kind->countAtLevelEnd || !tUsers::currentUser) continue;
        const int n = kind->countAtLevelEnd(level.get(), *tUsers::currentUser, kind->countedKind);
        if (n > 0 && kind->countAtLevelEnd != achievementCounts::bonusWon)
            counts += std::string(" | ") + kind->key + " " + std::to_string(n);
    }
    std::cout << "[ counts ] level " << number << counts << "\n";
    if (std::getenv("AUTOPLAY_CLICKS")) std::cout << result.clickLog();
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_TRUE(result.missedClicks.empty()) << result.missedClicks.front();
    EXPECT_LE(result.gameSeconds, goodSeconds) << "the paced win is within the GoodTime";
    EXPECT_LE(goodSeconds, kGoodTimeOverPacedAtMost * result.gameSeconds) << "the GoodTime asks for good play";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PacedShippedLevel, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The strategy on a level of its own, one decision at a time.
class AutoplayStrategy : public ::testing::Test {
protected:
    // Opens a level whose script is `lines` from a scratch copy of the data set.
    void open(const std::vector<std::string>& lines) {
        testsupport::writeLevelScript(dataCopy_, 1, lines);
        ASSERT_TRUE(player_.openLevel(1));
    }
    std::vector<std::string> ground(int fromX, int toX, int y) {
        std::vector<std::string> lines;
        for (int x = fromX; x <= toX; ++x)
            lines.push_back("create_platform(" + std::to_string(x) + "," + std::to_string(y) + ")");
        return lines;
    }
    const PlayerAction* chosen(std::vector<PlayerAction>& actions) {
        actions = player_.offered();
        const int choice = player_.plan(actions).choice;
        return choice >= 0 ? &actions[size_t(choice)] : nullptr;
    }

    testsupport::TempDir dataCopy_;
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
    Autoplayer player_{game_};
};

TEST_F(AutoplayStrategy, KeepsTheLastWoodForTheSawmillThatMakesMore) {
    std::vector<std::string> lines = ground(3, 20, 12);
    for (const char* line :
         {"StartingPeople(2)", "LevelTime(300)", "GoodTime(100)", "resource_wood(10)", "building_chiefhut(4,11)",
          "building_house(8,11)", "building_sawmill(14,11)", "building_house(18,11)", "target_houses(2)"})
        lines.push_back(line);
    open(lines);
    // Ten wood would pay a house, but then nothing could ever pay the sawmill, and two houses need twenty.
    std::vector<PlayerAction> actions;
    const PlayerAction* first = chosen(actions);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, "build sawmill (14,11)");
    for (const auto& action : actions) EXPECT_TRUE(action.clickable) << action.label;

    const AutoplayResult result = player_.play();
    ASSERT_TRUE(result.won) << result.failure;
    ASSERT_GE(result.clicks.size(), 3u);
    EXPECT_EQ(result.clicks[0].label, "build sawmill (14,11)");
    for (const auto& entry : levelScreen::current()->resources->resources) EXPECT_GE(entry->amount, 0);
}

TEST_F(AutoplayStrategy, SaysWhichGoalsAreUnmetAndWhatItWaitsFor) {
    std::vector<std::string> lines = ground(3, 20, 12);
    for (const char* line : {"StartingPeople(2)", "LevelTime(300)", "GoodTime(100)", "resource_wood(5)",
                             "building_chiefhut(4,11)", "building_house(8,11)", "target_houses(1)"})
        lines.push_back(line);
    open(lines);
    testsupport::AutoplayOptions options;
    options.frameBudget = 300;
    Autoplayer patient(game_, options);
    const AutoplayResult result = patient.play();
    EXPECT_FALSE(result.won);
    EXPECT_TRUE(result.clicks.empty());
    EXPECT_EQ(result.framesPlayed, 300);
    EXPECT_NE(result.failure.find("houses 0/1"), std::string::npos) << result.failure;
    EXPECT_NE(result.failure.find("build house (8,11): needs 10 wood, has 5"), std::string::npos)
        << result.failure;
}

TEST_F(AutoplayStrategy, GathersWhatAGoalCountsAndBuildsAHouseWhenTheCrewIsShort) {
    std::vector<std::string> lines = ground(3, 22, 12);
    for (const char* line : {"StartingPeople(1)", "LevelTime(400)", "GoodTime(100)", "resource_wood(30)",
                             "building_chiefhut(4,11)", "building_sawmill(10,11)", "building_windmill(16,11)",
                             "building_house(20,11)", "target_wood(30)", "target_flour(2)"})
        lines.push_back(line);
    open(lines);
    const AutoplayResult result = player_.play();
    ASSERT_TRUE(result.won) << result.failure;
    bool houseBuilt = false;
    for (const auto& click : result.clicks) houseBuilt |= click.label == "build house (20,11)";
    EXPECT_TRUE(houseBuilt) << "one worker for two producers and a wood goal";
    EXPECT_GE(testsupport::stockAmount(*levelScreen::current(), RESOURCE_WOOD), 30);
}

TEST_F(AutoplayStrategy, CountsAClickAsTakenWhenAGathererLeavesInTheFrameANewOneSetsOff) {
    std::vector<std::string> lines = ground(3, 20, 12);
    for (const char* line : {"StartingPeople(8)", "LevelTime(300)", "GoodTime(100)", "resource_wood(10)",
                             "building_chiefhut(4,11)", "building_sawmill(14,11)", "target_wood(500)"})
        lines.push_back(line);
    open(lines);
    ASSERT_TRUE(player_.passConversation());
    const tLevel& level = *levelScreen::current();
    auto find = [&](const std::vector<PlayerAction>& actions, const std::string& label) -> const PlayerAction* {
        for (const PlayerAction& action : actions)
            if (action.label == label) return &action;
        return nullptr;
    };
    // Every hand on the sawmill until it stands, then two gatherers.
    std::vector<PlayerAction> actions;
    for (int frame = 0; frame < 6000 && !find(actions = player_.offered(), "gather sawmill (14,11)"); ++frame) {
        const PlayerAction* build = find(actions, "build sawmill (14,11)");
        if (build && build->clickable && frame % 3 == 0)
            platform::testing::ClickMouse(int(build->x), int(build->y));
        game_.runFrames(1);
    }
    for (int sent = 0; sent < 2; ++sent) {
        actions = player_.offered();
        const PlayerAction* gather = find(actions, "gather sawmill (14,11)");
        ASSERT_NE(gather, nullptr);
        platform::testing::ClickMouse(int(gather->x), int(gather->y));
        game_.runFrames(3);
    }
    // The frame before a gatherer's stay is up.
    auto aboutToLeave = [&] {
        for (const auto& worker : level.workers->workers)
            if (worker->state == WORKERSTATE_GATHERING && worker->target_building &&
                worker->gatheringTime + GameHarness::kFrameMillis >= float(worker->target_building->GatheringTime))
                return true;
        return false;
    };
    for (int frame = 0; frame < 2000 && !aboutToLeave(); ++frame) game_.runFrames(1);
    ASSERT_TRUE(aboutToLeave());

    actions = player_.offered();
    const PlayerAction* gather = find(actions, "gather sawmill (14,11)");
    ASSERT_NE(gather, nullptr);
    ASSERT_TRUE(gather->clickable) << gather->waitingFor;
    testsupport::ClickWatch watch;
    watch.start(level, *gather, 1);
    const int assignedBefore = gather->assigned;
    platform::testing::ClickMouse(int(gather->x), int(gather->y));
    game_.runFrames(1);
    const std::vector<PlayerAction> after = player_.offered();
    const PlayerAction* same = find(after, "gather sawmill (14,11)");
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->assigned, assignedBefore) << "one left as one set off";
    EXPECT_EQ(watch.afterFrame(level, after), testsupport::ClickWatch::Outcome::taken);

    // A click that nothing takes is missed once its frames are up.
    watch.start(level, *same, 2);
    game_.runFrames(1);
    EXPECT_EQ(watch.afterFrame(level, player_.offered()), testsupport::ClickWatch::Outcome::none);
    game_.runFrames(1);
    EXPECT_EQ(watch.afterFrame(level, player_.offered()), testsupport::ClickWatch::Outcome::missed);
    EXPECT_EQ(watch.missedLabel(), "gather sawmill (14,11)");
}

TEST_F(AutoplayStrategy, PowersTheGateBeforeTheHouseBehindItAndPullsTheLeverWhenIdle) {
    std::vector<std::string> lines = ground(3, 22, 12);
    for (const char* line :
         {"StartingPeople(2)", "LevelTime(300)", "GoodTime(100)", "resource_wood(10)", "resource_crystals(1)",
          "building_chiefhut(4,11)", "GatePower_1(7,11)", "gate_1(10,11)", "building_house(18,11)",
          "building_conveyerLever(14,11)", "target_houses(1)"})
        lines.push_back(line);
    open(lines);
    // The house and the lever lie behind the shut gate: the receptacle is the way to them.
    std::vector<PlayerAction> actions;
    const PlayerAction* first = chosen(actions);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, "build GatePower_ (7,11)");
    for (const auto& action : actions) {
        if (action.label != first->label) {
            EXPECT_TRUE(action.unreachable) << action.label;
        }
    }

    const AutoplayResult result = player_.play();
    ASSERT_TRUE(result.won) << result.failure;
    std::vector<std::string> labels;
    for (const auto& click : result.clicks) labels.push_back(click.label);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "build GatePower_ (7,11)");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "build house (18,11)"), labels.end());
    // Nothing else to do while the house goes up: the spare worker pulls the lever, once.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "pull lever (14,11)"), 1);
}

}  // namespace
