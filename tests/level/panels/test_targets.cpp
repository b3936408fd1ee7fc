/*
 * Runs a level's goals against a small hand-made world and checks when they are met, lost and won.
 * Each test loads goals from script lines, changes the stock or the houses, and calls doEvents,
 * which counts afresh and completes the level once every goal is met. The panel's side is covered
 * too: the filled-in texts, the places of the lines and the slide onto the screen. Stock,
 * buildings, workers and clock must exist before the goals run, since winning also stops the clock
 * and sends the workers home.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScript.h"
#include "level/levelStates.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tss.h"

namespace {

// A level made of the stock, a crew, a clock and a few houses, with the goals of `script`.
class Goals : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        TPathfinder::reset();
        // Sixteen milliseconds a frame, so the 40 frames of the sliding test make 640 ms.
        g.gameDelta = 0.016f;
        level.tiles = std::make_shared<tTiles>();
        level.tiles->level = &level;
        level.resources = tResources::init(&level);
        level.pathfinder = tPathfinding::init(&level);
        level.workers = tWorkers::init(&level);
        level.levelTime = tLevelTime::init(&level, 0);
        // Made directly and not through an init that takes the level, so the pointer back to the
        // level has to be set by hand, as for the tiles above.
        level.buildings = std::make_shared<tBuildings>();
        level.buildings->level = &level;
        for (auto& column : level.pathfinder->Grid) column.fill(0.0f);
        // The pathfinder is given the address of this level's own grid, so the grid has to exist,
        // and is zeroed, before this call.
        TPathfinder::SetUp(&level.pathfinder->Grid, 0, 0);
    }
    void TearDown() override {
        // The level is a member and outlives TearDown, so its pathfinder is released by hand,
        // ahead of the global reset.
        level.pathfinder.reset();
        resetProgramState();
    }

    // The goals belong to level.targets. A second load replaces them, so references taken from an
    // earlier load must not be used after it.
    tTargets& load(const std::vector<std::string>& script) {
        level.useScript(script);
        level.targets = tTargets::init(&level);
        return *level.targets;
    }
    // The buildings list owns the house; the returned pointer is good only while the house stays
    // in that list.
    tBuilding* addHouse(int state) {
        auto house = std::make_shared<tBuilding>();
        house->parent = level.buildings.get();
        house->buildingType = BUILDING_HOUSE;
        house->state = state;
        level.buildings->buildings.push_back(house);
        return house.get();
    }
    void addText(const std::string& id, const std::string& text) {
        auto entry = std::make_shared<tSystemString>();
        entry->id = id;
        entry->text = text;
        tss::systemStrings.push_back(entry);
    }

    tLevel level;
};

TEST_F(Goals, WoodAndHousesWinOnlyWhenBothAreMet) {
    tTargets& goals = load({"target_wood(10)", "target_houses(2)"});
    ASSERT_EQ(goals.targets.size(), 2u);
    level.resources->addResource(RESOURCE_WOOD, 10);
    addHouse(BUILDINGSTATE_BUILT);
    // A house being rebuilt does not count, so the houses goal stands at 1 of 2 until its state
    // changes to built.
    tBuilding* second = addHouse(BUILDINGSTATE_REBUILDING);
    // A worker busy with a job, there to show that winning calls the crew home.
    level.workers->workers.push_back(tWorker::init(level.workers.get(), 5, 5, 9, 5, WORKERSTATE_BUILDING));

    goals.doEvents();
    EXPECT_EQ(level.levelState, LEVELSTATE_PLAYING);
    EXPECT_EQ(goals.targets[0]->targetAchieved, 1);
    EXPECT_EQ(goals.targets[1]->targetAchievement, 1);

    second->state = BUILDINGSTATE_BUILT;
    goals.doEvents();
    EXPECT_EQ(level.levelState, LEVELSTATE_COMPLETE);
    EXPECT_EQ(level.levelTime->levelEnded, 1);
    EXPECT_EQ(soundLib::currentTuneId, "completeFanfare");
    EXPECT_EQ(level.workers->workers.front()->jobToDo, WORKERSTATE_HOME);

    // Won once: later frames change nothing, even when a goal is lost again.
    soundLib::currentTuneId.clear();
    // The stock drops from 10 to 5, below the goal. The tune id was blanked just before, so a
    // fanfare started a second time would show.
    level.resources->depleteResource(RESOURCE_WOOD, 5);
    goals.doEvents();
    goals.doEvents();
    EXPECT_EQ(level.levelState, LEVELSTATE_COMPLETE);
    EXPECT_EQ(soundLib::currentTuneId, "");
}

TEST_F(Goals, AGoalLostAgainLosesItsTickAndIsNewlyMetOnReturn) {
    // The signaller goal stays unmet and so keeps the level in play; with wood alone the first
    // doEvents would win, and the goal could not be lost and met again.
    tTargets& goals = load({"target_wood(10)", "target_signaller()"});
    tTarget& wood = *goals.targets[0];
    level.resources->addResource(RESOURCE_WOOD, 10);
    goals.doEvents();
    EXPECT_EQ(wood.targetNewlyAchieved, 1);
    // The newly met mark lasts for one doEvents: the next call clears it, while the tick and line
    // stay on.
    goals.doEvents();
    EXPECT_EQ(wood.targetNewlyAchieved, 0);
    EXPECT_EQ(wood.addTickAndLine, 1);

    // Nine of ten: the goal is open again, and the line's length goes back to 0 with the tick. The
    // one wood added later makes it newly met a second time.
    level.resources->depleteResource(RESOURCE_WOOD, 1);
    goals.doEvents();
    EXPECT_EQ(wood.targetAchieved, 0);
    EXPECT_EQ(wood.addTickAndLine, 0);
    EXPECT_EQ(wood.lineLength, 0);

    level.resources->addResource(RESOURCE_WOOD, 1);
    goals.doEvents();
    EXPECT_EQ(wood.targetNewlyAchieved, 1);
    EXPECT_EQ(level.levelState, LEVELSTATE_PLAYING);  // the signaller goal is never met
}

TEST_F(Goals, WhatWinsAtOnceAndWhatNever) {
    const struct {
        const char* name;
        std::vector<std::string> script;
        int startingWood;
        int won;
    } cases[] = {
        {"no goals", {}, 0, 1},
        {"met by the starting stock", {"target_wood(3)"}, 3, 1},
        {"value 0", {"target_houses(0)"}, 0, 1},
        {"stock short by one", {"target_wood(3)"}, 2, 0},
        {"special goal", {"target_airship()"}, 0, 0},
        {"unknown goal word is ignored", {"target_dragons(4)"}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one level, so the state and the stock left by the case before are
        // cleared first. An empty goal list wins on the first doEvents, and a script with only an
        // unknown word wins the same way because it leaves the list empty.
        level.levelState = LEVELSTATE_PLAYING;
        level.resources->resources.clear();
        if (c.startingWood) level.resources->addResource(RESOURCE_WOOD, c.startingWood);
        tTargets& goals = load(c.script);
        goals.doEvents();
        EXPECT_EQ(level.levelState == LEVELSTATE_COMPLETE, c.won == 1);
    }
}

TEST_F(Goals, StockGoalsCountTheLaterEntryOfAKind) {
    tTargets& goals = load({"target_stone(5)"});
    // Two entries of one kind, put straight into the list. The goal reads 4, neither the 9 before
    // it nor the sum of 13, and so stays unmet at 5. Spending goes the other way and uses the
    // first entry.
    level.resources->resources.push_back(tResource::init(RESOURCE_STONE, 9));
    level.resources->resources.push_back(tResource::init(RESOURCE_STONE, 4));
    goals.doEvents();
    EXPECT_EQ(goals.targets[0]->targetAchievement, 4);
    EXPECT_EQ(goals.targets[0]->targetAchieved, 0);
}

TEST_F(Goals, ShortTextShowsValueAndWhatIsStillMissing) {
    addText("[target_houses_short]", "Houses: % (# to go)");
    addText("[target_houses]", "Build % houses");
    tTargets& goals = load({"target_houses(3)"});
    tTarget& houses = *goals.targets[0];
    const struct {
        int built;
        const char* expected;
    } cases[] = {{1, "Houses: 3 (2 to go)"}, {3, "Houses: 3 (0 to go)"}, {5, "Houses: 3 (0 to go)"}};
    // % becomes the goal's value and # what is still missing, which stops at 0: one house of three
    // leaves 2 to go, and five leave 0, not -2.
    for (const auto& c : cases) {
        level.buildings->buildings.clear();
        for (int i = 0; i < c.built; ++i) addHouse(BUILDINGSTATE_BUILT);
        goals.doEvents();
        EXPECT_EQ(houses.fillIn(houses.targetTextShort), c.expected);
    }
    EXPECT_EQ(houses.fillIn(houses.targetText), "Build 3 houses");

    // Values typed far out of range are held at the ends of the number range; nothing overflows.
    tTargets& extremes = load({"target_houses(-99999999999)", "target_wood(99999999999)"});
    // The low value is held at the smallest int, so having no houses already meets it and nothing
    // is missing. The high one is held at INT_MAX, and with no wood in stock all of it is missing.
    extremes.doEvents();
    EXPECT_EQ(extremes.targets[0]->missing(), 0);
    EXPECT_EQ(extremes.targets[0]->targetAchieved, 1);
    EXPECT_EQ(extremes.targets[1]->missing(), INT_MAX);
}

TEST_F(Goals, LinesFillColumnsOfTwo) {
    tTargets& goals = load({});
    goals.dy = 738;
    const float y0 = 738 - 22;
    const float expected[5][2] = {{15, y0}, {15, y0 + 26}, {240, y0}, {240, y0 + 26}, {465, y0}};
    for (int i = 0; i < 5; ++i) {
        float x = 0, y = 0;
        goals.linePosition(i, x, y);
        EXPECT_EQ(x, expected[i][0]) << i;
        EXPECT_EQ(y, expected[i][1]) << i;
    }
}

TEST_F(Goals, PanelSlidesInOnceTheConversationIsOver) {
    tTargets& goals = load({"target_wood(1)"});
    // The panel starts 30 px below the bottom edge and comes to rest 30 px above it, a way of 60
    // px. More than 40 px are done after 640 ms, and after 1280 ms it stands exactly at its place,
    // without overshooting.
    EXPECT_EQ(goals.dy, g.virtualHeight + 30);
    for (int i = 0; i < 40; ++i) goals.doEvents_positioning();  // 640 ms
    EXPECT_LT(goals.dy, g.virtualHeight + 30 - 40);
    for (int i = 0; i < 40; ++i) goals.doEvents_positioning();
    EXPECT_EQ(goals.dy, g.virtualHeight - 30);
}

TEST_F(Goals, ScriptWordsNameGoalsIgnoringCaseAndUnknownOnesAreSkipped) {
    tTargets& goals = load({"target_WOODPILES(3)", "target_gold(1)", "Target_Houses(2)", "target_signaller(9)"});
    // The unknown gold leaves no gap: the houses goal, third in the script, becomes goal 1.
    ASSERT_EQ(goals.targets.size(), 3u);
    EXPECT_EQ(goals.targets[0]->targetType, TARGET_WOODPILES);
    EXPECT_EQ(goals.targets[0]->targetValue, 3);
    EXPECT_EQ(goals.targets[1]->targetType, TARGET_HOUSES);
    EXPECT_EQ(goals.targets[2]->targetValue, 1);  // a special goal is met once
}

}  // namespace
