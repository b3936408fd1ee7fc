// The first forest level played as a player plays it: the game started headless, the level opened, and
// its house rebuilt by clicking the worker buttons where they are drawn, until the level is won.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/buildings/tBuilding.h"
#include "level/levelScreen.h"
#include "level/levelStates.h"
#include "level/tBuildings.h"
#include "level/tLevel.h"
#include "level/tLevelTime.h"
#include "level/tResources.h"
#include "level/tTargets.h"
#include "level/tWorkers.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tCircleOut.h"
#include "support/game_harness.h"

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

TEST(OneClickRoad, TheFirstLevelIsWonByRebuildingItsHouse) {
    testsupport::GameHarness game;
    g.currentLevelNumber = 1;
    g.gameState = STATE_LEVEL_INIT;
    // The iris opening on the chief hut would take the first click for itself.
    game.runFrames(2);
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    ASSERT_FALSE(g.circleTransition && g.circleTransition->active);
    ASSERT_TRUE(levelScreen::level);
    tLevel& level = *levelScreen::level;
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

}  // namespace
