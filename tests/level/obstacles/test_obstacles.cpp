// Obstacles cleared as a player clears them: the clear button sends a first clearer and pays the tools,
// clearers share the work, and when it is done they walk home, one of them carrying the yield.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/levelStates.h"
#include "level/levelStyles.h"
#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacleButtons.h"
#include "level/obstacles/tObstacleResource.h"
#include "level/panels/tTargets.h"
#include "shell/particles/tParticles.h"
#include "support/level_field.h"

namespace {

using testsupport::LevelField;

class Obstacles : public LevelField {
protected:
    tObstacle& first() { return *level.obstacles->obstacles.front(); }
    void clickClear(tObstacle& o) { clickAt(o.obstacleButtons->dx, o.obstacleButtons->dy); }
    void clickRemove(tObstacle& o) {
        clickAt(o.obstacleButtons->dx + o.obstacleButtons->sbx, o.obstacleButtons->dy + o.obstacleButtons->sby);
    }
    // The script word of a kind: "obstacle_rock" -> "rock".
    static std::string goalFor(const tObstacleKind& kind) {
        for (const tTargetKind& goal : targetKinds())
            if (goal.id >= TARGET_WOODPILES && goal.id <= TARGET_CRYSTALDEPOSITS &&
                goal.counted == kind.obstacleType)
                return std::string("target_") + goal.scriptKey + "(1)";
        return "";
    }
};

class EveryKind : public Obstacles, public ::testing::WithParamInterface<tObstacleKind> {};

TEST_P(EveryKind, IsPaidOnceByItsFirstClearerClearedByTheWorkAndItsYieldReachesTheStockAtHome) {
    const tObstacleKind& kind = GetParam();
    const std::string goal = goalFor(kind);
    std::vector<std::string> lines = {std::string(kind.key) + "(12,5)",
                                      "resource_tools(" + std::to_string(kind.costAmount) + ")"};
    if (!goal.empty()) lines.push_back(goal);
    load(lines);
    tObstacle& o = first();
    EXPECT_EQ(o.obstacleType, kind.obstacleType);
    EXPECT_EQ(o.workToDo, kind.workToDo);
    EXPECT_EQ(o.maxClearers, kind.maxClearers);
    EXPECT_EQ(o.canBeReached, 1);
    EXPECT_EQ(level.pathfinder->Grid[12][5], 1) << "a standing obstacle blocks its cell";
    const int yieldBefore = stock(kind.yieldKind);

    clickClear(o);
    ASSERT_EQ(crew().workersAssignedToObstacle(&o), 1);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 0) << "the first clearer pays the whole cost";
    EXPECT_EQ(o.clearingResources->areResourcesAvailable(), 1) << "and later ones pay nothing";

    // One clearer at 2 units a second, after a walk of ten cells.
    ASSERT_TRUE(runUntil([&] { return o.state == OBSTACLE_CLEARED; }, float(kind.workToDo) / 2 + 10));
    EXPECT_EQ(o.workDone, float(kind.workToDo));
    EXPECT_EQ(o.ani_frame, 2);
    EXPECT_FALSE(level.scenery->foregroundParticles->particles.empty()) << "no sparks";
    ASSERT_EQ(crew().workers.size(), 1u);
    ASSERT_TRUE(crew().workers.front()->resourceCarried);
    EXPECT_EQ(stock(kind.yieldKind), yieldBefore) << "the yield is carried, not yet in the stock";

    frame();
    EXPECT_EQ(level.pathfinder->Grid[12][5], 0) << "a cleared obstacle frees its cell";
    ASSERT_TRUE(runUntil([&] { return crew().workers.empty(); }, 10));
    EXPECT_EQ(stock(kind.yieldKind), yieldBefore + kind.yieldAmount);
    // Type 8 (space weed, alpha leaf) counts for no goal.
    if (!goal.empty()) {
        EXPECT_EQ(level.targets->targets.back()->targetAchievement, 1);
    }
    EXPECT_EQ(goal.empty(), kind.obstacleType == OBSTACLE_SPACEWEED);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::ValuesIn(obstacleKinds()),
                         [](const ::testing::TestParamInfo<tObstacleKind>& info) {
                             return std::string(info.param.key).substr(9);
                         });

TEST_F(Obstacles, TheCostIsCheckedBeforeAClearerLeavesAndNothingIsPaidWhenNoneDoes) {
    // One tool short: nobody leaves and nothing is taken.
    load({"obstacle_rock(12,5)", "resource_tools(4)"});
    clickClear(first());
    EXPECT_EQ(crew().workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 4);

    // Tools enough but no crew.
    load({"obstacle_rock(12,5)", "resource_tools(5)"}, 0);
    clickClear(first());
    EXPECT_EQ(crew().workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 5);

    // Under water without a diving suit nobody leaves, so the tools stay in stock.
    load({"obstacle_rock(12,5)", "resource_tools(5)"});
    level.levelSceneryStyle = STYLE_SEA;
    clickClear(first());
    EXPECT_EQ(crew().workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 5);
}

TEST_F(Obstacles, MoreClearersCostNothingShareTheWorkAndStopAtTheLimit) {
    load({"obstacle_wood(12,5)"});
    tObstacle& o = first();
    clickClear(o);
    clickClear(o);  // the add button now
    clickClear(o);
    EXPECT_EQ(crew().workersAssignedToObstacle(&o), 3);
    // A wood pile takes three at most; a fourth click finds the add button dimmed.
    level.workers->workerCount = 5;
    clickClear(o);
    EXPECT_EQ(crew().workersAssignedToObstacle(&o), 3);

    // Removing one sends it home and keeps the work done.
    ASSERT_TRUE(runUntil([&] { return o.workDone > 5; }, 10));
    const float done = o.workDone;
    clickRemove(o);
    EXPECT_EQ(crew().workersAssignedToObstacle(&o), 2);
    EXPECT_GE(o.workDone, done);
    // Two clearers at 2 a second finish the rest.
    const float left = float(o.workToDo) - o.workDone;
    int frames = 0;
    while (o.state == OBSTACLE_PRESENT && frames < 5000) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(float(frames) * kStep, left / 4, 0.1f);
    // Only one of them carries the yield.
    int carrying = 0;
    for (const auto& worker : crew().workers) carrying += worker->resourceCarried ? 1 : 0;
    EXPECT_EQ(carrying, 1);
}

TEST_F(Obstacles, ClearingAgainAfterEveryClearerWasCalledHomeCostsNothing) {
    load({"obstacle_rock(12,5)", "resource_tools(5)"});
    tObstacle& o = first();
    clickClear(o);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 0);
    clickRemove(o);
    EXPECT_EQ(crew().workersAssignedToObstacle(&o), 0);
    ASSERT_TRUE(runUntil([&] { return crew().workers.empty(); }, 10));
    clickClear(o);
    EXPECT_EQ(crew().workersAssignedToObstacle(&o), 1);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 0);
}

TEST_F(Obstacles, NoOrdersOnceTheLevelIsWon) {
    load({"obstacle_wood(12,5)", "obstacle_wood(16,5)"});
    tObstacle& a = *level.obstacles->obstacles[0];
    tObstacle& b = *level.obstacles->obstacles[1];
    clickClear(a);
    ASSERT_EQ(crew().workersAssignedToObstacle(&a), 1);
    level.levelState = LEVELSTATE_COMPLETE;
    clickClear(b);
    EXPECT_EQ(crew().workersAssignedToObstacle(&b), 0);
    clickClear(a);  // the add button
    EXPECT_EQ(crew().workersAssignedToObstacle(&a), 1);
    clickRemove(a);
    EXPECT_EQ(crew().workersAssignedToObstacle(&a), 1);
}

TEST_F(Obstacles, AnUnreachableObstacleTakesNoOrders) {
    // Cell (12, 9) hangs in the air, away from the walkway.
    load({"obstacle_vine(12,9)", "resource_tools(5)"});
    tObstacle& o = first();
    EXPECT_EQ(o.canBeReached, 0);
    clickClear(o);
    EXPECT_EQ(crew().workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 5);
}

TEST_F(Obstacles, LinesOutsideTheGridOrOfNoKindPlaceNothing) {
    load({"obstacle_wood(26,5)", "obstacle_wood(-1,5)", "obstacle_wood(3,20)", "obstacle_tree(5,5)",
          "OBSTACLE_WOOD(7,5)"});
    ASSERT_EQ(level.obstacles->obstacles.size(), 1u);
    EXPECT_EQ(first().gridx, 7);
}

TEST_F(Obstacles, ItsPictureShowsHowMuchIsLeft) {
    load({"obstacle_wood(12,5)"});
    tObstacle& o = first();
    const struct {
        float percent;
        int frame;
    } cases[] = {{0, 0}, {33, 0}, {34, 1}, {66, 1}, {67, 2}, {100, 2}};
    for (const auto& c : cases) {
        o.percentageComplete = c.percent;
        o.doEvents_selectFrame();
        EXPECT_EQ(o.ani_frame, c.frame) << c.percent;
    }
}

}  // namespace
