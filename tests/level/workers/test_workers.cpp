/*
 * Drives a crew of workers over a tiny hand-made level and checks who is sent where, how long
 * walks and rides take and what ends up in the stock. The fixture wires the level by hand, then
 * each test places buildings and walkers, gives orders through the crew and steps it in slices of
 * 10 ms. Orders take effect at once, so counts can be checked right after a click; walking,
 * gathering and returning goods need steps. Times in the tests follow from cells 40 px wide and a
 * walking speed of 150 px/s. The last part compares the crew's faster lookups, for steam and for
 * counts per building, with a plain walk over all workers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingZipWire.h"
#include "level/buildings/tBuildings.h"
#include "level/levelStates.h"
#include "level/levelStyles.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_Building_PipeSteam.h"
#include "shell/particles/tParticles.h"

namespace {

// A building that only records what its gatherers do; the real kinds send them home with their output.
class RecordingBuilding : public tBuilding {
public:
    int finishedCalls = 0;
    // Stays -1 until the first gatherer finishes, so a test can't mistake "never called" for a
    // time of 0.
    float finishedAfterMs = -1;
    // Keeps the time of the first call alone, while finishedCalls goes on counting. The worker
    // leaves with one piece of tools, so tools in the stock prove that a gatherer made the whole
    // trip home.
    int production_workerFinished(tWorker* worker) override {
        if (finishedCalls++ == 0) finishedAfterMs = worker->gatheringTime;
        worker->resourceCarried = tResource::init(RESOURCE_TOOLS, 1);
        worker->goHome();
        return 1;
    }
};

// Seconds of game time in one crew step. SetUp puts it into g.gameDelta and runFor divides by it,
// so both must use this same constant or the times in the tests no longer hold.
constexpr float kStep = 0.01f;

// A tiny level: one walkable corridor along row 5 (x 0..25) unless a test opens other cells, home at (2, 5).
class Crew : public ::testing::Test {
protected:
    // The crew is made after the stock and the pathfinder it works with, and its home cell is set
    // before any worker exists. The script must be in place before tWorkers::init, which reads
    // StartingPeople from it.
    void SetUp() override {
        resetProgramState();
        TPathfinder::reset();
        g.gameDelta = kStep;
        level.useScript({"StartingPeople(3)"});
        level.tiles = std::make_shared<tTiles>();
        level.tiles->level = &level;
        level.resources = tResources::init(&level);
        level.pathfinder = tPathfinding::init(&level);
        level.workers = tWorkers::init(&level);
        level.buildings = std::make_shared<tBuildings>();
        level.buildings->level = &level;
        crew = level.workers.get();
        crew->startingX = 2;
        crew->startingY = 5;
        // In the grid 1 is closed and 0 is open. Everything is closed first, so a route exists
        // only where a test or the loop below opens cells.
        for (auto& column : level.pathfinder->Grid) column.fill(1.0f);
        for (int x = 0; x < PATH_GRID_WIDTH; ++x) open(x, 5);
    }
    // After this crew points at nothing usable, since the level's hold on the workers is given up
    // here. Workers go before the pathfinder, the reverse of the order in which SetUp made them.
    void TearDown() override {
        level.workers.reset();
        level.pathfinder.reset();
        resetProgramState();
    }

    // A changed cell is followed by handing the grid to TPathfinder again, here and in block(), so
    // write to the grid through these two. Routes already given to workers are not touched.
    void open(int x, int y) {
        level.pathfinder->Grid[x][y] = 0;
        TPathfinder::SetUp(&level.pathfinder->Grid, 0, 0);
    }
    void block(int x, int y) {
        level.pathfinder->Grid[x][y] = 1;
        TPathfinder::SetUp(&level.pathfinder->Grid, 0, 0);
    }

    // The level's list owns the building, so the returned pointer holds only until that list is
    // cleared. Workers keep a plain pointer to their target, which is why tests that loop over
    // cases clear the workers too.
    RecordingBuilding* addBuilding(int x, int y, int state = BUILDINGSTATE_REBUILDING) {
        auto building = std::make_shared<RecordingBuilding>();
        building->parent = level.buildings.get();
        building->gridX = x;
        building->gridY = y;
        building->state = state;
        // Large enough that builders don't finish by accident; a test that wants a finished
        // building lowers it or sets the state itself.
        building->workToDo = 1000;
        building->leftRoom = building->rightRoom = 10;
        // In milliseconds, unlike kStep and runFor, which count seconds.
        building->GatheringTime = 6000;
        building->rebuildingResources = tBuildingResource::init(building.get());
        building->productionResources = tBuildingResource::init(building.get());
        level.buildings->buildings.push_back(building);
        return building.get();
    }

    // A worker out in the level at (x, y), walking home, carrying `load` (kind, amount) if any.
    tWorkerRef walkerHome(int x, int y, int loadKind = 0, int loadAmount = 0) {
        // The worker is pushed into the list directly, so the crew limit isn't asked and a test
        // can have more workers out than the limit allows.
        tWorkerRef worker = tWorker::init(crew, x, y, crew->startingX, crew->startingY, WORKERSTATE_HOME);
        // A kind of 0 means no load, so a resource kind whose value is 0 can't be given this way.
        if (loadKind) worker->resourceCarried = tResource::init(loadKind, loadAmount);
        crew->workers.push_back(worker);
        // This step moves everybody who is out, not just the new worker: with several walkers the
        // first placed is a few steps ahead of the last.
        crew->doEvents();  // counts it as free when it carries nothing
        return worker;
    }

    // Rounds to whole steps, because 0.6 / 0.01 in floats may come out just under 60 and a plain
    // cast would drop a step.
    void runFor(float seconds) {
        for (int i = 0; i < int(std::lround(seconds / kStep)); ++i) crew->doEvents();
    }
    // Gives 0 both for a kind with no entry and for an entry that has run empty; the tests don't
    // tell the two apart.
    int stock(int kind) const {
        for (const auto& entry : level.resources->resources)
            if (entry->resourceType == kind) return entry->amount;
        return 0;
    }

    tLevel level;
    tWorkers* crew = nullptr;
};

// ---- job assignment ----

struct AssignmentCase {
    const char* name;
    int workerCount;
    std::vector<int> walkersAt;  // x of empty-handed workers walking home along row 5
    int expectedOut;             // workers out after the click
    int retaskedWalker;          // index into walkersAt of the worker that takes the job, -1: none
};

TEST_F(Crew, JobAssignmentPrefersACloserWorkerWalkingHomeWithinTheCrewLimit) {
    // The building stands at x 9: home (x 2) is 8 cells of route away.
    const AssignmentCase cases[] = {
        {"closer walker is re-tasked", 5, {12}, 1, 0},
        {"walker as far as home: a new worker leaves", 5, {16}, 2, -1},
        {"the closest of two walkers", 5, {20, 11}, 2, 1},
        {"limit reached, walker far away is still re-tasked", 1, {24}, 1, 0},
        {"limit reached, nobody free: nothing happens", 0, {}, 0, -1},
    };
    for (const AssignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Workers go first, as they still point at the building of the case before.
        crew->workers.clear();
        level.buildings->buildings.clear();
        RecordingBuilding* building = addBuilding(9, 5);
        std::vector<tWorkerRef> walkers;
        for (int x : c.walkersAt) walkers.push_back(walkerHome(x, 5));
        // Set after the walkers are placed, so it is the click below that meets the limit.
        crew->workerCount = c.workerCount;

        crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);

        EXPECT_EQ(crew->workersOut(), c.expectedOut);
        EXPECT_EQ(crew->workersAssignedToBuilding(building), c.expectedOut > 0 ? 1 : 0);
        for (size_t i = 0; i < walkers.size(); ++i) {
            // With retaskedWalker -1 no index matches, so every walker must still be on its way
            // home with no new target.
            const bool chosen = int(i) == c.retaskedWalker;
            EXPECT_EQ(walkers[i]->target_building == building, chosen) << "walker " << i;
            EXPECT_EQ(walkers[i]->jobToDo, chosen ? WORKERSTATE_BUILDING : WORKERSTATE_HOME) << "walker " << i;
        }
    }
}

TEST_F(Crew, NoNewWorkerLeavesWhileTheCrewIsAtOrAboveItsLimit) {
    RecordingBuilding* building = addBuilding(9, 5);
    // Houses were lost: two workers out against a limit of one, one of them walking home empty-handed but
    // with no way to the building.
    walkerHome(20, 5, RESOURCE_WOOD, 1);
    tWorkerRef cutOff = walkerHome(22, 5);
    block(21, 5);
    crew->workerCount = 1;
    // The empty-handed walker alone makes the crew count as available, though two are out against
    // a limit of one. So the refusal below has to come from the missing route and the limit, not
    // from this answer.
    ASSERT_EQ(crew->isWorkerAvailable(), 1);

    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    EXPECT_EQ(crew->workersOut(), 2);
    EXPECT_EQ(crew->workersAssignedToBuilding(building), 0);
}

// The three stages build on each other: the carrier that took the job in the second is at the
// mill's service in the third, so the last click has to find somebody new.
TEST_F(Crew, GatherersTakeTheirInputFromStockOnlyWhenItIsThere) {
    RecordingBuilding* mill = addBuilding(9, 5, BUILDINGSTATE_PRODUCING);
    mill->productionResources->addResource(RESOURCE_WOOD, 2);
    crew->workerCount = 5;

    // Not in stock, nobody carrying it: nobody leaves and the stock is untouched.
    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    EXPECT_EQ(crew->workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_WOOD), 0);

    // A worker carrying exactly the input serves however far away it is when the stock lacks it.
    tWorkerRef carrier = walkerHome(24, 5, RESOURCE_WOOD, 2);
    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    EXPECT_EQ(carrier->target_building, mill);
    EXPECT_EQ(crew->workersOut(), 1);

    // In stock: a new gatherer leaves with it.
    level.resources->addResource(RESOURCE_WOOD, 3);
    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    // The newcomer is appended to the list, hence back(). It takes the mill's full input of 2 out
    // of 3, which leaves 1.
    ASSERT_EQ(crew->workersOut(), 2);
    ASSERT_TRUE(crew->workers.back()->resourceCarried);
    EXPECT_EQ(crew->workers.back()->resourceCarried->amount, 2);
    EXPECT_EQ(stock(RESOURCE_WOOD), 1);
}

TEST_F(Crew, AFarCarrierGathersWhenTheInputIsInStockButNobodyMayLeaveTheHut) {
    RecordingBuilding* shed = addBuilding(9, 5, BUILDINGSTATE_PRODUCING);
    shed->productionResources->addResource(RESOURCE_WOOD, 2);
    level.resources->addResource(RESOURCE_WOOD, 4);
    // The only worker walks home with two planks from far beyond the hut's distance to the shed.
    tWorkerRef carrier = walkerHome(24, 5, RESOURCE_WOOD, 2);
    // The carrier itself fills this limit, so home can't send anyone although it is nearer (8
    // cells against 16) and has the wood.
    crew->workerCount = 1;
    // The gather button shows itself clickable because of that carrier, so the click must find it.
    ASSERT_EQ(shed->productionResources->areWorkersCarryingResources(), 1);

    crew->sendWorkerToBuilding(shed, WORKERSTATE_GATHERING);
    EXPECT_EQ(carrier->target_building, shed);
    EXPECT_EQ(carrier->jobToDo, WORKERSTATE_GATHERING);
    EXPECT_EQ(crew->workersOut(), 1);
    EXPECT_EQ(stock(RESOURCE_WOOD), 4) << "the carrier brings its own planks";

    // With room in the crew the nearer hut sends a new gatherer instead and the far carrier walks on home.
    crew->workers.clear();
    tWorkerRef farCarrier = walkerHome(24, 5, RESOURCE_WOOD, 2);
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(shed, WORKERSTATE_GATHERING);
    EXPECT_EQ(farCarrier->jobToDo, WORKERSTATE_HOME);
    EXPECT_EQ(crew->workersOut(), 2);
    EXPECT_EQ(stock(RESOURCE_WOOD), 2);
}

TEST_F(Crew, AWorkerSentToAnUnreachableBuildingComesBackWithItsInput) {
    RecordingBuilding* mill = addBuilding(9, 7, BUILDINGSTATE_PRODUCING);  // row 7 is closed
    mill->productionResources->addResource(RESOURCE_WOOD, 2);
    level.resources->addResource(RESOURCE_WOOD, 2);
    crew->workerCount = 5;

    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    // The check comes after a few steps rather than right after the click, so it holds whether
    // nobody leaves or a worker turns back at once. What matters is that the two wood are in stock
    // again.
    runFor(0.1f);
    EXPECT_EQ(crew->workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_WOOD), 2);
}

TEST_F(Crew, SuitsAndHatsAreLentForOneTrip) {
    struct Case {
        const char* name;
        int style, item, inStock;
        int expectedOut;  // after two clicks
        int firstHasItem, secondHasItem;
    };
    // Under the sea a suit is a condition for leaving; in caves and in space the worker goes
    // without. With one hat in the caves the stock goes from 1 to 0 at the first click, the second
    // worker gets none, and the hat is back once both are home.
    const Case cases[] = {
        {"sea without suits: nobody leaves", STYLE_SEA, RESOURCE_DIVINGSUITS, 0, 0, 0, 0},
        {"sea with one suit: one diver", STYLE_SEA, RESOURCE_DIVINGSUITS, 1, 1, 1, 0},
        {"caves with one hat: the second goes bare-headed", STYLE_CAVES, RESOURCE_HARDHATS, 1, 2, 1, 0},
        {"space with one suit", STYLE_SPACE, RESOURCE_SPACESUITS, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crew->workers.clear();
        level.resources->resources.clear();
        level.levelSceneryStyle = c.style;
        level.resources->addResource(c.item, c.inStock);
        crew->workerCount = 5;
        RecordingBuilding* building = addBuilding(6, 5);
        crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
        crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
        ASSERT_EQ(crew->workersOut(), c.expectedOut);
        // Each case lends a single kind of item, so the sum is 0 or 1 and one check serves all
        // styles.
        auto has = [&](const tWorkerRef& w) { return w->hasDivingSuit + w->hasHardHat + w->hasSpaceSuit; };
        if (c.expectedOut > 0) {
            EXPECT_EQ(has(crew->workers[0]), c.firstHasItem);
        }
        if (c.expectedOut > 1) {
            EXPECT_EQ(has(crew->workers[1]), c.secondHasItem);
        }
        // The second worker never gets an item in these cases, so the first one alone accounts for
        // what is missing.
        EXPECT_EQ(stock(c.item), c.inStock - c.firstHasItem);
        crew->sendAllHome();
        runFor(2);
        EXPECT_EQ(crew->workersOut(), 0);
        EXPECT_EQ(stock(c.item), c.inStock);
    }

    // A worker made under the sea with no suit in stock takes none and gives none back.
    level.resources->resources.clear();
    level.levelSceneryStyle = STYLE_SEA;
    level.resources->addResource(RESOURCE_DIVINGSUITS, 0);
    // Made directly through tWorker::init, since a click would send nobody without a suit.
    tWorkerRef diver = tWorker::init(crew, 2, 5, 6, 5, WORKERSTATE_BUILDING);
    EXPECT_EQ(diver->hasDivingSuit, 0);
    EXPECT_EQ(stock(RESOURCE_DIVINGSUITS), 0);
    // Dropping the tasks is where a lent suit could be handed back; the stock must not gain one
    // that was never taken.
    diver->removeTasks();
    EXPECT_EQ(stock(RESOURCE_DIVINGSUITS), 0);
}

TEST_F(Crew, SendingHomeFromABuildingPicksTheWalkerWithTheFewestSteps) {
    RecordingBuilding* building = addBuilding(12, 5);
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    // A lead of 0.6 s is about 90 px, a little over two cells, which puts the first worker clearly
    // ahead in path steps.
    runFor(0.6f);
    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    ASSERT_EQ(crew->workersOut(), 2);
    tWorkerRef ahead = crew->workers[0], behind = crew->workers[1];
    ASSERT_GT(ahead->currentPathStep, behind->currentPathStep);

    crew->sendHomeFromBuilding(building, 1);
    EXPECT_EQ(behind->jobToDo, WORKERSTATE_HOME);
    EXPECT_EQ(ahead->target_building, building);

    // Without walkers the first one at work goes.
    runFor(3);
    ASSERT_EQ(ahead->state, WORKERSTATE_BUILDING);
    crew->sendHomeFromBuilding(building, 1);
    EXPECT_EQ(ahead->jobToDo, WORKERSTATE_HOME);
    EXPECT_EQ(crew->workersAssignedToBuilding(building), 0);
}

TEST_F(Crew, CounterShowsFreeWorkersNeverBelowZero) {
    crew->workerCount = 3;
    EXPECT_EQ(crew->counterText(), "3 / 3");
    // Empty-handed walkers can be given a job, yet the counter still takes them as out: 3 - 3
    // gives 0. With the limit lowered to 1 the difference would be -2, and it shows 0.
    for (int x : {10, 11, 12}) walkerHome(x, 5);
    EXPECT_EQ(crew->counterText(), "0 / 3");
    crew->workerCount = 1;
    EXPECT_EQ(crew->counterText(), "0 / 1");
}

TEST_F(Crew, StartingPeopleLastLineWinsAndDefaultsToZero) {
    const struct {
        std::vector<std::string> lines;
        int expected;
    } cases[] = {{{}, 0}, {{"StartingPeople(4)"}, 4}, {{"StartingPeople(4)", "StartingPeople(7)"}, 7}};
    for (const auto& c : cases) {
        // Replaces the fixture's own StartingPeople(3), so the case without lines really tests the
        // default. The value is read when a tWorkers is made, hence a new one for each case.
        level.useScript(c.lines);
        EXPECT_EQ(tWorkers::init(&level)->startingWorkerCount, c.expected);
    }
}

// ---- movement ----

TEST_F(Crew, WalkingThreeCellsTakesPointEightSeconds) {
    RecordingBuilding* building = addBuilding(5, 5);
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    tWorkerRef worker = crew->workers.front();
    EXPECT_EQ(worker->state, WORKERSTATE_WALKRIGHT);
    // Three cells are 120 px, which takes 0.80 s at 150 px/s. The checks at 0.78 s and 0.82 s
    // close in on that moment from both sides.
    runFor(0.78f);
    EXPECT_EQ(worker->state, WORKERSTATE_WALKRIGHT);
    runFor(0.04f);
    EXPECT_EQ(worker->state, WORKERSTATE_BUILDING);
    EXPECT_EQ(worker->gridX, 5);
    EXPECT_EQ(worker->currentPathStep, 0);
    // Arrival and the first work fall within the same short stretch, so a builder loses no
    // noticeable time at the door.
    EXPECT_GT(building->workDone, 0);
}

TEST_F(Crew, LadderClimbUsesTheClimbingStateAndFrames) {
    // Opens a shaft above the corridor, so the route turns from row 5 straight up to row 1 at
    // column 8.
    for (int y = 1; y < 5; ++y) open(8, y);
    RecordingBuilding* building = addBuilding(8, 1);
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    tWorkerRef worker = crew->workers.front();
    bool climbed = false;
    // The limit of 400 steps, 4 s, keeps a worker that never arrives from hanging the test; the
    // checks after the loop then report it.
    for (int i = 0; i < 400 && worker->state != WORKERSTATE_BUILDING; ++i) {
        crew->doEvents();
        if (worker->state == WORKERSTATE_WALKUP) {
            climbed = true;
            EXPECT_EQ(worker->gridX, 8);
            EXPECT_EQ(worker->gridXoffset, 0);
            EXPECT_GE(worker->ani_currentFrame, 10);
            EXPECT_LE(worker->ani_currentFrame, 19);
        }
    }
    // Without this the checks inside the loop could pass by never having run.
    EXPECT_TRUE(climbed);
    EXPECT_EQ(worker->state, WORKERSTATE_BUILDING);
    EXPECT_EQ(worker->gridY, 1);
}

TEST_F(Crew, RouteEndsOfEveryShape) {
    struct Case {
        const char* name;
        int targetX, targetY;
        int expectedOut;  // right after the click
        int expectedState;
    };
    // The first target is the home cell itself, so there is nothing to walk and the state must be
    // right without a single step. The second lies among closed cells. Its expected state is never
    // read, because the loop skips a case in which nobody leaves.
    const Case cases[] = {
        {"one-cell route: work starts at once", 2, 5, 1, WORKERSTATE_GATHERING},
        {"no route: nobody leaves", 9, 8, 0, 0},
        {"ordinary route", 6, 5, 1, WORKERSTATE_WALKRIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crew->workers.clear();
        RecordingBuilding* building = addBuilding(c.targetX, c.targetY, BUILDINGSTATE_PRODUCING);
        crew->workerCount = 5;
        crew->sendWorkerToBuilding(building, WORKERSTATE_GATHERING);
        ASSERT_EQ(crew->workersOut(), c.expectedOut);
        if (c.expectedOut == 0) continue;
        EXPECT_EQ(crew->workers.front()->state, c.expectedState);
        if (c.expectedState == WORKERSTATE_GATHERING) {
            EXPECT_EQ(building->doorOpen, 1);
        }
    }
}

TEST_F(Crew, GathererFinishesAfterTheBuildingsGatheringTime) {
    RecordingBuilding* mill = addBuilding(3, 5, BUILDINGSTATE_PRODUCING);
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    // The mill is one cell away, about 0.27 s of walking. Gathering for 6 s therefore ends near
    // 6.27 s: not yet at 6.1 s, done at 6.4 s.
    runFor(0.5f);
    ASSERT_EQ(crew->workers.front()->state, WORKERSTATE_GATHERING);
    EXPECT_EQ(mill->doorOpen, 1);
    runFor(5.6f);
    EXPECT_EQ(mill->finishedCalls, 0);
    runFor(0.3f);
    EXPECT_EQ(mill->finishedCalls, 1);
    // The time is checked once per 10 ms step, so it may overshoot by about one step; 15 ms leaves
    // room for that.
    EXPECT_NEAR(mill->finishedAfterMs, 6000, 15);
    // Its output reaches the stock at home.
    runFor(1);
    EXPECT_EQ(crew->workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_TOOLS), 1);
}

TEST_F(Crew, AWorkerSentHomeWithItsInputReturnsItToTheStock) {
    RecordingBuilding* mill = addBuilding(20, 5, BUILDINGSTATE_PRODUCING);
    mill->productionResources->addResource(RESOURCE_FLOUR, 1);
    level.resources->addResource(RESOURCE_FLOUR, 1);
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    // The flour leaves the stock at the click, not on arrival, so a worker called back on the way
    // has to bring it home.
    EXPECT_EQ(stock(RESOURCE_FLOUR), 0);
    runFor(0.5f);
    crew->sendHomeFromBuilding(mill, 1);
    runFor(2);
    EXPECT_EQ(crew->workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_FLOUR), 1);
}

TEST_F(Crew, ZipWireRideStartingOnTheWiresStartCell) {
    // A wire from (2, 5) to (7, 8), then one step right on row 8.
    open(7, 8);
    open(8, 8);
    RecordingBuilding* building = addBuilding(8, 8);
    tWorkerRef worker = tWorker::init(crew, 2, 5, 2, 5, WORKERSTATE_BUILDING);
    worker->target_building = building;
    // No wire stands in this level. The jump between two cells that aren't neighbours is what
    // makes the worker ride this leg.
    worker->path = std::make_shared<tRoute>(tRoute{{2, 5}, {7, 8}, {8, 8}});
    worker->state = WORKERSTATE_START;
    // Takes up the first leg by hand, before the worker is in the crew's list, so the ride begins
    // at time 0 of the steps below.
    worker->doEvents_movement();
    crew->workers.push_back(worker);
    EXPECT_EQ(worker->state, WORKERSTATE_ZIPRIGHT);

    // sqrt(200^2 + 120^2) = 233 px at 380 px/s: about 0.61 s.
    runFor(0.60f);
    EXPECT_EQ(worker->state, WORKERSTATE_ZIPRIGHT);
    EXPECT_GT(worker->gridXoffset, 0);
    EXPECT_GT(worker->gridYoffset, 0);
    // At 0.60 s the rider has covered 228 of the 233 px, at 0.63 s it would be 239, so the landing
    // falls between the two checks.
    runFor(0.03f);
    EXPECT_EQ(worker->gridX, 7);
    EXPECT_EQ(worker->gridY, 8);
    EXPECT_EQ(worker->state, WORKERSTATE_WALKRIGHT);
    EXPECT_EQ(crew->workersOut(), 1);
}

TEST_F(Crew, ABrokenRouteTakesTheWorkerOutButKeepsItsLoad) {
    tWorkerRef worker = tWorker::init(crew, 2, 5, 2, 5, WORKERSTATE_HOME);
    worker->resourceCarried = tResource::init(RESOURCE_STONE, 5);
    // The last leg skips row 7 straight down with no wire there, so it can't be walked.
    worker->path = std::make_shared<tRoute>(tRoute{{10, 5}, {10, 6}, {10, 8}});
    // The worker was made at the home column, so it has to be moved to where the route begins.
    worker->gridX = 10;
    worker->state = WORKERSTATE_START;
    worker->doEvents_movement();
    crew->workers.push_back(worker);
    runFor(1);
    // Home is 8 cells, 320 px, from column 10, more than a worker walks in 1 s. So it was taken
    // out of the level on the spot and its stones still went to the stock.
    EXPECT_EQ(crew->workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_STONE), 5);
}

TEST_F(Crew, AWorkerCutOffFromHomeWaitsWithItsLoadUntilAWayOpens) {
    tWorkerRef worker = walkerHome(10, 5, RESOURCE_WOOD, 3);
    block(6, 5);
    // The route found in walkerHome dates from before the block; asking again makes the worker
    // notice that the way is shut.
    worker->goHome();
    runFor(2);
    EXPECT_EQ(crew->workersOut(), 1);
    EXPECT_EQ(worker->gridX, 10);
    open(6, 5);
    // Nobody tells the worker that the way is open, it has to try again by itself. The 320 px home
    // take about 2.1 s, so 3 s also leave time for noticing.
    runFor(3);
    EXPECT_EQ(crew->workersOut(), 0);
    EXPECT_EQ(stock(RESOURCE_WOOD), 3);
}

TEST_F(Crew, SpaceWalkSpeedBySuitAndConveyor) {
    struct Case {
        const char* name;
        int style, suit;
        float belt;  // under the worker, row 6
        float expected;
    };
    // In space the speed is 100 without a suit and 150 with one. A belt of -2 halves it for a
    // worker heading right (100 to 50) and a belt of 2 doubles it (150 to 300). Elsewhere neither
    // counts.
    const Case cases[] = {
        {"space, no suit", STYLE_SPACE, 0, 0, 100},
        {"space, suit", STYLE_SPACE, 1, 0, 150},
        {"space, no suit, against the belt", STYLE_SPACE, 0, -2, 50},
        {"space, suit, with the belt", STYLE_SPACE, 1, 2, 300},
        {"forest, belt ignored", STYLE_FOREST, 0, -2, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level.levelSceneryStyle = c.style;
        for (auto& column : level.pathfinder->conveyerGrid) column.fill(c.belt);
        tWorkerRef worker = tWorker::init(crew, 2, 5, 10, 5, WORKERSTATE_HOME);
        worker->hasSpaceSuit = c.suit;
        worker->spaceWalk();
        EXPECT_EQ(worker->runningSpeed, c.expected);
    }
    // The bottom row has no row below it.
    level.levelSceneryStyle = STYLE_SPACE;
    // The belt grid still holds -2 from the last case, so a speed of 100 shows that no belt was
    // applied. Looking one row down from here would leave the grid.
    tWorkerRef bottom = tWorker::init(crew, 2, PATH_GRID_HEIGHT - 1, 2, PATH_GRID_HEIGHT - 1, WORKERSTATE_HOME);
    bottom->spaceWalk();
    EXPECT_EQ(bottom->runningSpeed, 100);
}

TEST_F(Crew, BuildersFinishTheBuildingAndWalkHome) {
    RecordingBuilding* building = addBuilding(4, 5);
    // Lowered from addBuilding's 1000 so that two builders can finish it within the 2.5 s.
    building->workToDo = 4;
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    runFor(2.5f);
    EXPECT_EQ(building->state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(crew->workersAssignedToBuilding(building), 0);
    runFor(1.5f);
    EXPECT_EQ(crew->workersOut(), 0);
}

TEST_F(Crew, ARiderLandingAfterTheWinHeadsHome) {
    open(7, 8);
    open(8, 8);
    for (int y = 6; y <= 8; ++y) open(8, y);  // a way back up to the corridor
    RecordingBuilding* building = addBuilding(8, 8);
    tWorkerRef worker = tWorker::init(crew, 2, 5, 2, 5, WORKERSTATE_BUILDING);
    worker->target_building = building;
    worker->path = std::make_shared<tRoute>(tRoute{{2, 5}, {7, 8}, {8, 8}});
    worker->state = WORKERSTATE_START;
    worker->doEvents_movement();
    crew->workers.push_back(worker);
    runFor(0.3f);
    // Comes at 0.3 s of a ride of about 0.61 s, so the worker is in mid-air when the level is won
    // and everybody is called home.
    level.levelState = LEVELSTATE_COMPLETE;
    crew->sendAllHome();  // refused mid-ride
    EXPECT_EQ(worker->jobToDo, WORKERSTATE_BUILDING);
    runFor(0.4f);
    // By 0.7 s it has landed. The order refused on the wire isn't lost: on landing the worker
    // drops the building and turns home by the ladder opened above.
    EXPECT_EQ(worker->jobToDo, WORKERSTATE_HOME);
    EXPECT_EQ(worker->target_building, nullptr);
    runFor(5);
    EXPECT_EQ(crew->workersOut(), 0);
}

TEST_F(Crew, ABuilderArrivingAtAFinishedBuildingGoesHome) {
    RecordingBuilding* building = addBuilding(6, 5);
    crew->workerCount = 5;
    crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
    building->state = BUILDINGSTATE_BUILT;  // finished by others while this one walked
    // The walk of 4 cells takes about 1.07 s each way. At 1.5 s the worker has turned round but
    // isn't home until about 2.1 s, so front() below still has a worker to return.
    runFor(1.5f);
    EXPECT_EQ(crew->workers.front()->jobToDo, WORKERSTATE_HOME);
    runFor(1.5f);
    EXPECT_EQ(crew->workersOut(), 0);
}

TEST_F(Crew, AGathererRetaskedOnTheBuildingsCellStartsAtOnce) {
    RecordingBuilding* mill = addBuilding(12, 5, BUILDINGSTATE_PRODUCING);
    mill->productionResources->addResource(RESOURCE_WOOD, 1);
    tWorkerRef carrier = walkerHome(12, 5, RESOURCE_WOOD, 1);
    ASSERT_EQ(carrier->gridX, 12);
    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    EXPECT_EQ(carrier->state, WORKERSTATE_GATHERING);
    // The step run in walkerHome had already set the carrier walking, so starting work must also
    // put it back on the middle of the cell.
    EXPECT_EQ(carrier->gridXoffset, 0);
    EXPECT_EQ(mill->doorOpen, 1);
}

// However short the wire (one column, or straight down), a route over it is ridden, never walked.
TEST_F(Crew, AWorkerRidesTheLevelsZipWireToWhatOnlyTheWireReaches) {
    // Row 8 from column 7 on is cut off from the corridor; only a wire leads down to it.
    for (int x = 7; x <= 10; ++x) open(x, 8);
    RecordingBuilding* building = addBuilding(10, 8);
    crew->workerCount = 3;
    // Set by hand, as the wires below are placed by the test rather than by loading a level.
    level.pathfinder->zipWiresExist = 1;
    struct WireCase {
        const char* name;
        int x, y, endX, endY;
        size_t routeCells;  // 0: no route
    };
    const WireCase cases[] = {
        {"without its end", 3, 5, -1, -1, 0},
        {"four columns", 4, 5, 8, 8, 6},    // (2,5) (3,5) (4,5) | (8,8) (9,8) (10,8)
        {"one column", 6, 5, 7, 8, 9},      // (2,5) .. (6,5) | (7,8) .. (10,8)
        {"straight down", 7, 5, 7, 8, 10},  // (2,5) .. (7,5) | (7,8) .. (10,8)
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        crew->workers.clear();
        // Removes just the wire of the case before, so one wire at a time can serve the route; the
        // building at (10, 8) stays for all cases.
        std::erase_if(level.buildings->buildings,
                      [](const tBuildingRef& b) { return dynamic_cast<tBuildingZipWire*>(b.get()) != nullptr; });
        auto* wire =
            dynamic_cast<tBuildingZipWire*>(level.buildings->addBuilding("zipwire_start_", c.x, c.y).get());
        ASSERT_NE(wire, nullptr);
        // An end of (-1, -1) stands for a wire that leads nowhere yet, which must give no route at
        // all.
        wire->gridXend = c.endX;
        wire->gridYend = c.endY;
        ::testing::internal::CaptureStderr();
        // Asked separately from the click so that its length can be checked; the legs before and
        // after the wire each count both their ends.
        tRouteRef route = level.pathfinder->getRoute(2, 5, 10, 8);
        crew->sendWorkerToBuilding(building, WORKERSTATE_BUILDING);
        ::testing::internal::GetCapturedStderr();
        if (c.routeCells == 0) {
            EXPECT_EQ(route, nullptr);
            EXPECT_EQ(crew->workersOut(), 0) << "nobody leaves for what cannot be reached";
            continue;
        }
        ASSERT_TRUE(route);
        ASSERT_EQ(route->size(), c.routeCells);
        ASSERT_EQ(crew->workersOut(), 1);
        const tWorkerRef worker = crew->workers.front();
        bool rode = false;
        for (int i = 0; i < 400 && worker->state != WORKERSTATE_BUILDING && !worker->remove; ++i) {
            crew->doEvents();
            // Collected over all steps, because the ride is over by the time the loop ends. The
            // state is ZIPRIGHT for the wire straight down too.
            rode |= worker->state == WORKERSTATE_ZIPRIGHT;
        }
        EXPECT_TRUE(rode);
        EXPECT_EQ(worker->remove, 0) << "the worker kept its route";
        EXPECT_EQ(worker->state, WORKERSTATE_BUILDING);
        EXPECT_EQ(worker->gridX, 10);
        EXPECT_EQ(worker->gridY, 8);
    }
}

}  // namespace

// ---- the crew at a larger load ----

namespace {

// What a walk over the whole crew finds for a puff of steam: the walkers not running home already that stand
// closer than the reach.
bool scaldableBy(const tWorker& worker, float x, float y) {
    // The comparison is strict, so a worker exactly at the reach is spared. A position that isn't
    // a number makes it false as well, so such a worker is never expected to burn.
    return worker.isWalking() && worker.jobToDo != WORKERSTATE_RANHOME &&
           std::hypot(worker.dx - x, worker.dy - y) < tParticle_Building_PipeSteam::kScaldDistance;
}

// Steam that stays where it is put and asks the level about its walkers as a pipe's puff does.
class StillSteam : public tParticle {
public:
    StillSteam(tSteamVictims* level, float x, float y) : level_(level), x_(x), y_(y) {}
    // Asks again at each step and never moves or fades, so a hit depends on the positions alone
    // and not on the age of the steam.
    void doEvents() override { level_->scaldWalkersWithin(x_, y_, tParticle_Building_PipeSteam::kScaldDistance); }

private:
    // Not owned; the level has to outlive the particle.
    tSteamVictims* level_;
    float x_, y_;
};

}  // namespace

// While the crew's particles move, a puff asks only about the walkers placed near it; it must scald the very
// workers a walk over the whole crew would: across cell edges, off the screen and at the reach's edge.
TEST_F(Crew, SteamScaldsTheWalkersAWalkOverTheWholeCrewWouldFind) {
    struct Placed {
        float x, y;
        bool running;  // sent home scalded already
        bool working;  // standing at a building
    };
    const float reach = tParticle_Building_PipeSteam::kScaldDistance;
    const std::vector<std::pair<float, float>> puffs = {{100, 100}, {40, 40}, {1020, 760}, {-5, 300}, {500, 700}};
    // The places sit right at the limits. (85, 113) is off by 15 and 13 from the puff at (100,
    // 100), about 19.8 px along the diagonal, and others lie left of 0 or past the 1024 by 768
    // screen. The running and the working one stand within reach and must still be spared. The
    // last two can't be turned into a cell number in a defined way, so the lookup must cope with
    // them.
    const std::vector<Placed> placed = {
        {100, 100, false, false},
        {100 + reach, 100, false, false},
        {100 + reach - 0.01f, 100, false, false},
        {85, 113, false, false},
        {39.9f, 40, false, false},
        {40, 59.9f, false, false},
        {20.1f, 40, false, false},
        {1030, 765, false, false},
        {1015, 770, false, false},
        {-20, 300, false, false},
        {-5, 319.9f, false, false},
        {500, 700, true, false},
        {500, 705, false, true},
        {510, 690, false, false},
        {300, 300, false, false},
        {std::nanf(""), 100, false, false},
        {1e30f, 1e30f, false, false},
    };
    crew->workerCount = 100;
    std::vector<tWorkerRef> placedWorkers;
    for (const Placed& p : placed) {
        tWorkerRef worker = tWorker::init(crew, 2, 5, 25, 5, WORKERSTATE_HOME);
        ASSERT_TRUE(worker->isWalking());
        if (p.running) worker->runHome();
        if (p.working) worker->state = WORKERSTATE_BUILDING;
        // The position is overwritten after the worker has been set up, and no longer matches its
        // grid cell. That is enough here, since steam goes by dx and dy.
        worker->dx = p.x;
        worker->dy = p.y;
        crew->workers.push_back(worker);
        placedWorkers.push_back(worker);
    }
    // Worked out before the step: a scalded worker runs home, and scaldableBy would then say no
    // for the very workers that were hit.
    std::vector<bool> expected;
    for (const tWorkerRef& worker : placedWorkers) {
        bool hit = false;
        for (const auto& [x, y] : puffs) hit = hit || scaldableBy(*worker, x, y);
        expected.push_back(hit);
    }
    // Guards the table itself. If the reach changed so much that hardly anyone is hit, the
    // comparison below would prove little.
    ASSERT_GT(std::count(expected.begin(), expected.end(), true), 5);
    for (const auto& [x, y] : puffs) crew->workerParticles->add(std::make_shared<StillSteam>(&level, x, y));
    crew->doEvents();
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placedWorkers[i]->isBurning == 1, expected[i])
            << "worker " << i << " at " << placed[i].x << ", " << placed[i].y;
}

// Within a level frame the counts per target are kept between questions: they must follow every change the
// frame makes to the crew (a worker sent out or retasked, sent home, starting to gather, leaving the list).
TEST_F(Crew, CountsKeptForAFrameFollowEveryChangeTheFrameMakes) {
    RecordingBuilding* mill = addBuilding(6, 5, BUILDINGSTATE_PRODUCING);
    RecordingBuilding* hut = addBuilding(12, 5);
    crew->workerCount = 6;
    // Compares the crew's answers with a fresh count over its list, so a kept count that misses a
    // change shows up at the next call.
    auto check = [&](const char* when) {
        auto count = [&](auto pick) {
            return int(std::count_if(crew->workers.begin(), crew->workers.end(), pick));
        };
        for (const RecordingBuilding* b : {mill, hut}) {
            EXPECT_EQ(crew->workersAssignedToBuilding(b),
                      count([&](const tWorkerRef& w) { return w->target_building == b; }))
                << when;
            EXPECT_EQ(crew->workersGatheringIn(b), count([&](const tWorkerRef& w) {
                          return w->target_building == b && w->state == WORKERSTATE_GATHERING;
                      }))
                << when;
        }
    };
    // Lives until the end of the test, so all 800 steps count as one frame and the kept counts are
    // never renewed by a new one beginning.
    const tWorkers::FrameCounts frame(crew);
    check("at the start");
    crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
    crew->sendWorkerToBuilding(hut, WORKERSTATE_BUILDING);
    crew->sendWorkerToBuilding(hut, WORKERSTATE_BUILDING);
    check("after three clicks");
    // The orders fall at different stages: at step 100 all are still walking, near step 107 the
    // first gatherer reaches the mill, at 150 another is sent, and at 200 everyone turns home
    // while the builder is still short of the hut.
    for (int step = 0; step < 800; ++step) {
        crew->doEvents();
        check("after a step");
        if (step == 100) crew->sendHomeFromBuilding(hut, 1);
        if (step == 150) crew->sendWorkerToBuilding(mill, WORKERSTATE_GATHERING);
        if (step == 200) crew->sendAllHome();
        // Asked with no step in between, so the counts must follow the order itself and not just
        // the next move of the crew.
        if (step == 200) check("after all were sent home");
    }
    EXPECT_EQ(crew->workersOut(), 0);
    check("at the end");
    // Workers heading home have no target, so null is a value the kept counts may have met; with
    // everybody home it must give 0.
    EXPECT_EQ(crew->workersAssignedToBuilding(nullptr), 0);
}
