// Levels played as a player plays them: the game started headless, the level opened, and its buildings
// rebuilt and worked by clicking the worker buttons where they are drawn, until the level is won.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectableButtons.h"
#include "level/collectables/tCollectables.h"
#include "level/levelScreen.h"
#include "level/levelStates.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacleButtons.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tCircleOut.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

int stockOf(const tLevel& level, int kind) {
    for (const auto& entry : level.resources->resources)
        if (entry->resourceType == kind) return entry->amount;
    return 0;
}

tBuilding* firstOfType(const tLevel& level, int type) {
    for (const auto& building : level.buildings->buildings)
        if (building->buildingType == type) return building.get();
    return nullptr;
}

// Clicks at the centre of a building's worker buttons and lets the game see it in the next frame.
void clickButtonsOf(testsupport::GameHarness& game, const tBuilding& building) {
    platform::testing::ClickMouse(int(building.buttons->dx), int(building.buttons->dy));
    game.runFrames(1);
}

// A village with one ruined house to rebuild for its only goal, and the ten wood it costs.
TEST(OneClickRoad, AOneHouseVillageIsWonByRebuildingItsHouse) {
    testsupport::TempDir data;
    testsupport::linkBuiltData(data);
    std::istringstream text(
        testsupport::readFile(testsupport::testsDir() + "/level/fixtures/one_house_village.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    testsupport::writeLevelScript(data, 1, lines);
    testsupport::GameHarness game{testsupport::HarnessOptions{data.path()}};
    g.currentLevelNumber = 1;
    g.gameState = STATE_LEVEL_INIT;
    // The iris opening on the chief hut would take the first click for itself.
    game.runFrames(2);
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    ASSERT_FALSE(g.circleTransition && g.circleTransition->active);
    ASSERT_TRUE(levelScreen::current());
    tLevel& level = *levelScreen::current();
    ASSERT_TRUE(level.workers && level.buildings && level.targets && level.levelTime);

    tBuilding* house = firstOfType(level, BUILDING_HOUSE);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->state, BUILDINGSTATE_REBUILDING);
    EXPECT_EQ(house->canBeReached, 1);
    EXPECT_EQ(level.levelState, LEVELSTATE_PLAYING);
    EXPECT_EQ(level.levelTime->levelStarted, 0);
    EXPECT_EQ(level.workers->counterText(), "2 / 2");
    const int woodBefore = stockOf(level, RESOURCE_WOOD);
    EXPECT_EQ(woodBefore, 10);

    // The build button sends the first worker and pays the house; the add button a second one, for free.
    clickButtonsOf(game, *house);
    EXPECT_EQ(level.workers->workersAssignedToBuilding(house), 1);
    EXPECT_EQ(stockOf(level, RESOURCE_WOOD), woodBefore - 10);
    game.runFrames(5);
    EXPECT_EQ(level.levelTime->levelStarted, 1);
    clickButtonsOf(game, *house);
    EXPECT_EQ(level.workers->workersAssignedToBuilding(house), 2);
    EXPECT_EQ(level.workers->counterText(), "0 / 2");
    EXPECT_EQ(stockOf(level, RESOURCE_WOOD), woodBefore - 10);

    // A third click finds nobody free and changes nothing.
    clickButtonsOf(game, *house);
    EXPECT_EQ(level.workers->workersOut(), 2);

    int frames = 0;
    while (house->state == BUILDINGSTATE_REBUILDING && frames < 60 * 60) {
        game.runFrames(1);
        ++frames;
    }
    ASSERT_NE(house->state, BUILDINGSTATE_REBUILDING) << "the house was not finished in a minute of play";
    EXPECT_GT(house->workDone, 0);
    // Two builders at 2 units a second put 100 units into the house in 25 s, after a walk of a few seconds.
    EXPECT_GT(frames * testsupport::GameHarness::kFrameMillis, 25'000);
    EXPECT_LT(frames * testsupport::GameHarness::kFrameMillis, 35'000);

    // The goal is met in the same frame: the level is won, the clock stops and the crew walks home.
    EXPECT_EQ(level.levelState, LEVELSTATE_COMPLETE);
    EXPECT_EQ(level.levelTime->levelEnded, 1);
    EXPECT_EQ(level.targets->allTargetsMet(), 1);
    const float stoppedAt = level.levelTime->levelTime;
    EXPECT_GT(stoppedAt, 25'000);
    for (const auto& worker : level.workers->workers) EXPECT_EQ(worker->jobToDo, WORKERSTATE_HOME);

    game.runFrames(60 * 10);
    EXPECT_EQ(level.workers->workersOut(), 0);
    EXPECT_EQ(level.levelTime->levelTime, stoppedAt);
    EXPECT_EQ(level.levelState, LEVELSTATE_COMPLETE);
    EXPECT_EQ(house->state, BUILDINGSTATE_BUILT);
}

// One step of a way through a level: click the buttons of the `nth` building of a type (0 = the first)
// until it stands built, or, with a resource kind, until the stock holds `amount` of that kind; or click
// the clear button of the first obstacle of a type until it is cleared, or a crate's until it is fetched.
struct ClickStep {
    enum Target { BUILDING, OBSTACLE, CRATE };
    Target target;
    int type;  // building or obstacle type; unused for a crate
    int nth;
    int untilKind;
    int amount;
};

struct ClickPlan {
    int levelNumber;
    std::vector<ClickStep> steps;
    int gameSecondsAtMost;
};

ClickStep build(int type, int nth = 0) {
    return {ClickStep::BUILDING, type, nth, 0, 0};
}
ClickStep gather(int type, int kind, int amount) {
    return {ClickStep::BUILDING, type, 0, kind, amount};
}
ClickStep clear(int obstacleType) {
    return {ClickStep::OBSTACLE, obstacleType, 0, 0, 0};
}
ClickStep fetchCrate() {
    return {ClickStep::CRATE, 0, 0, 0, 0};
}

void PrintTo(const ClickPlan& plan, std::ostream* out) {
    *out << "level " << plan.levelNumber << ", " << plan.steps.size() << " steps";
}

class ClickThrough : public ::testing::TestWithParam<ClickPlan> {};

// The real game's frames, one scripted click at the building's buttons every few frames.
TEST_P(ClickThrough, EveryShippedLevelIsWonByClickingAlone) {
    const ClickPlan& plan = GetParam();
    testsupport::GameHarness game;
    g.currentLevelNumber = plan.levelNumber;
    g.gameState = STATE_LEVEL_INIT;
    // The iris opening on the chief hut would take the first click for itself.
    game.runFrames(2);
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level && level->scriptLoaded == 1);
    const int frameLimit = plan.gameSecondsAtMost * 1000 / testsupport::GameHarness::kFrameMillis;
    int frames = 0;
    auto frame = [&](const float* clickAt) {
        if (clickAt) platform::testing::ClickMouse(int(clickAt[0]), int(clickAt[1]));
        game.runFrames(1);
        ++frames;
        for (const auto& entry : level->resources->resources) ASSERT_GE(entry->amount, 0) << entry->name;
    };

    for (const ClickStep& step : plan.steps) {
        SCOPED_TRACE("step for type " + std::to_string(step.type));
        float at[2] = {0, 0};
        std::function<bool()> done;
        std::function<void()> aim;
        if (step.target == ClickStep::BUILDING) {
            const tBuilding* building = nullptr;
            int seen = 0;
            for (const auto& candidate : level->buildings->buildings)
                if (candidate->buildingType == step.type && seen++ == step.nth) building = candidate.get();
            ASSERT_NE(building, nullptr);
            aim = [&at, building] { at[0] = building->buttons->dx, at[1] = building->buttons->dy; };
            done = [&, building] {
                if (step.untilKind) return stockOf(*level, step.untilKind) >= step.amount;
                return building->state != BUILDINGSTATE_REBUILDING;
            };
        } else if (step.target == ClickStep::OBSTACLE) {
            const tObstacle* obstacle = nullptr;
            for (const auto& candidate : level->obstacles->obstacles)
                if (!obstacle && candidate->obstacleType == step.type) obstacle = candidate.get();
            ASSERT_NE(obstacle, nullptr);
            aim = [&at, obstacle] {
                at[0] = obstacle->obstacleButtons->dx, at[1] = obstacle->obstacleButtons->dy;
            };
            done = [obstacle] { return obstacle->state == OBSTACLE_CLEARED; };
        } else {
            ASSERT_FALSE(level->collectables->collectables.empty());
            const tCollectable* crate = level->collectables->collectables.front().get();
            aim = [&at, crate] { at[0] = crate->buttons->dx, at[1] = crate->buttons->dy; };
            done = [crate] { return crate->state == COLLECTABLE_COLLECTED; };
        }
        while (!done() && frames < frameLimit && level->levelState == LEVELSTATE_PLAYING) {
            aim();
            frame(frames % 6 == 0 ? at : nullptr);
        }
        ASSERT_LT(frames, frameLimit) << "the level was not won in " << plan.gameSecondsAtMost << " s";
    }
    // The last step meets the last goal; the win follows within the frame.
    for (int i = 0; i < 2 && level->levelState == LEVELSTATE_PLAYING; ++i) frame(nullptr);
    EXPECT_EQ(level->levelState, LEVELSTATE_COMPLETE);
    EXPECT_EQ(level->targets->allTargetsMet(), 1);
    EXPECT_GT(level->levelTime->getTimerScore(), 0);
    // Everybody walks home afterwards and nobody stays out.
    for (int i = 0; i < 60 * 30 && level->workers->workersOut() > 0; ++i) frame(nullptr);
    EXPECT_EQ(level->workers->workersOut(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, ClickThrough,
    ::testing::Values(
        ClickPlan{1, {clear(OBSTACLE_WOODPILE), build(BUILDING_HOUSE), build(BUILDING_HOUSE, 1)}, 120},
        ClickPlan{2,
                  {build(BUILDING_SAWMILL), build(BUILDING_HOUSE), clear(OBSTACLE_WOODPILE), fetchCrate(),
                   clear(OBSTACLE_ROCKPILE), build(BUILDING_HOUSE, 1)},
                  300},
        ClickPlan{3,
                  {build(BUILDING_WINDMILL), build(BUILDING_BAKERY), build(BUILDING_HOUSE),
                   gather(BUILDING_WINDMILL, RESOURCE_FLOUR, 2), gather(BUILDING_BAKERY, RESOURCE_BREAD, 2)},
                  600}),
    [](const ::testing::TestParamInfo<ClickPlan>& info) {
        return "Level" + std::to_string(info.param.levelNumber);
    });

}  // namespace
