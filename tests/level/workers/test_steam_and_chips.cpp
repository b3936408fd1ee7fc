// What the crew's particles do to the crew: pipe steam sends walking workers running home, scalded and
// steaming; and the chips a stroke knocks off show what is worked.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacleButtons.h"
#include "level/workers/workChips.h"
#include "shell/particles/tParticle_Building_PipeSteam.h"
#include "shell/particles/tParticle_Building_Wood.h"
#include "shell/particles/tParticles.h"
#include "support/level_field.h"

namespace {

using testsupport::LevelField;

class Steam : public LevelField {
protected:
    // A puff of a broken pipe where the worker stands, given to the level as the pipe gives it.
    void puffAt(float x, float y) {
        auto puff = tParticle_Building_PipeSteam::init(x, y);
        puff->level = &level;
        crew().workerParticles->add(puff);
    }
    int burnedSteam() const {
        int n = 0;
        for (const auto& p : level.workers->workerParticles->particles) {
            auto* steam = dynamic_cast<tParticle_Building_PipeSteam*>(p.get());
            if (steam && !steam->level) ++n;
        }
        return n;
    }
};

TEST_F(Steam, AWalkingWorkerTouchedByThickSteamRunsHomeScaldedAndSteaming) {
    load({"obstacle_wood(20,5)"});
    tObstacle& pile = *level.obstacles->obstacles.front();
    clickAt(pile.obstacleButtons->dx, pile.obstacleButtons->dy);
    ASSERT_EQ(crew().workers.size(), 1u);
    auto worker = crew().workers.front();
    ASSERT_TRUE(runUntil([&] { return worker->gridX >= 8; }, 5));
    ASSERT_TRUE(worker->isWalking());

    puffAt(worker->dx + 5, worker->dy);
    frame();
    EXPECT_EQ(worker->isBurning, 1);
    EXPECT_EQ(worker->jobToDo, WORKERSTATE_RANHOME);
    EXPECT_EQ(worker->target_obstacle, nullptr);
    EXPECT_EQ(crew().workersAssignedToObstacle(&pile), 0);
    // It steams every 100 ms of its way home, and only a scalded worker does.
    runUntil([] { return false; }, 0.5f);
    EXPECT_GE(burnedSteam(), 4);
    ASSERT_TRUE(runUntil([&] { return crew().workers.empty(); }, 10));
}

TEST_F(Steam, HarmsNobodyStandingRunningAlreadyOrFarAndNothingOnceThin) {
    // Home lies between them, so neither stands in the way to the other.
    load({"obstacle_wood(1,5)", "obstacle_wood(20,5)"});
    tObstacle& near = *level.obstacles->obstacles[0];
    tObstacle& far = *level.obstacles->obstacles[1];
    clickAt(near.obstacleButtons->dx, near.obstacleButtons->dy);
    auto clearer = crew().workers.front();
    ASSERT_TRUE(runUntil([&] { return clearer->state == WORKERSTATE_CLEARING; }, 5));
    frame();
    puffAt(clearer->dx, clearer->dy);
    frame();
    EXPECT_EQ(clearer->isBurning, 0) << "a worker at work is not walking";
    EXPECT_EQ(clearer->state, WORKERSTATE_CLEARING);

    clickAt(far.obstacleButtons->dx, far.obstacleButtons->dy);
    auto walker = crew().workers.back();
    ASSERT_NE(walker, clearer);
    ASSERT_TRUE(runUntil([&] { return walker->gridX >= 10; }, 5));
    // 25 px away is out of reach; a puff 1.1 s old is too thin to harm.
    puffAt(walker->dx + 25, walker->dy);
    frame();
    EXPECT_EQ(walker->isBurning, 0);
    auto old = tParticle_Building_PipeSteam::init(walker->dx, walker->dy);
    old->level = &level;
    old->LifeLeft = 1500 - 1100;
    crew().workerParticles->add(old);
    frame();
    EXPECT_EQ(walker->isBurning, 0);
    EXPECT_EQ(walker->jobToDo, WORKERSTATE_CLEARING);

    // Running home already: left alone (its load and suit go home with it as they were).
    walker->runHome();
    frame();
    const int steps = walker->currentPathStep;
    puffAt(walker->dx, walker->dy);
    frame();
    EXPECT_EQ(walker->isBurning, 0);
    EXPECT_GE(walker->currentPathStep, steps);
}

TEST(WorkChips, ABuildStrokeThrowsChipsOfItsCostAndNeverLoopsOnACostWithoutChipKinds) {
    const struct {
        std::vector<int> cost;
        std::vector<int> kinds;
    } cases[] = {
        {{RESOURCE_WOOD}, {CHIP_WOOD}},
        {{RESOURCE_WOOD, RESOURCE_STONE}, {CHIP_WOOD, CHIP_STONE}},
        {{RESOURCE_SCRAPMETAL, RESOURCE_SHEETMETAL}, {CHIP_METAL}},
        {{RESOURCE_CORAL, RESOURCE_CRYSTALS}, {CHIP_CORAL, CHIP_CRYSTAL}},
        // None of the building chip kinds (an umbrella, an egg shelter): wood chips.
        {{RESOURCE_UMBRELLAS}, {CHIP_WOOD}},
        {{RESOURCE_EGGS, RESOURCE_RUBBER}, {CHIP_WOOD}},
        {{}, {CHIP_WOOD}},
    };
    for (const auto& c : cases) {
        std::vector<tResourceRef> cost;
        for (int kind : c.cost) cost.push_back(tResource::init(kind, 1));
        EXPECT_EQ(chipKindsOfCost(cost), c.kinds);

        tBuilding building;
        building.rebuildingResources = tBuildingResource::init(&building);
        for (int kind : c.cost) building.rebuildingResources->addResource(kind, 0);
        tParticles chips;
        for (int i = 0; i < 30; ++i) createBuildingParticle(chips, 0, 0, building);
        for (const auto& p : chips.particles) {
            const int kind = dynamic_cast<tParticle_Building_Wood&>(*p).frame / 3;
            EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), kind), c.kinds.end()) << kind;
        }
    }
}

TEST(WorkChips, AClearingStrokeThrowsChipsOfTheYield) {
    const struct {
        int yield;
        int chip;
    } cases[] = {{RESOURCE_WOOD, CHIP_WOOD},           {RESOURCE_ROPE, CHIP_WOOD},
                 {RESOURCE_STONE, CHIP_STONE},         {RESOURCE_SCRAPMETAL, CHIP_METAL},
                 {RESOURCE_CORAL, CHIP_CORAL},         {RESOURCE_CRYSTALS, CHIP_CRYSTAL},
                 {RESOURCE_SPACELEAF, CHIP_SPACELEAF}, {RESOURCE_RUBBER, CHIP_RUBBER}};
    for (const auto& c : cases) {
        tObstacle obstacle;
        obstacle.resourceGiven = tResource::init(c.yield, 1);
        tParticles chips;
        createClearingParticle(chips, 0, 0, obstacle);
        ASSERT_EQ(chips.particles.size(), 1u);
        EXPECT_EQ(dynamic_cast<tParticle_Building_Wood&>(*chips.particles.front()).frame / 3, c.chip) << c.yield;
    }
}

}  // namespace
