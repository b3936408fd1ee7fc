// The hazards of the deep levels: rocks that fall on workers in the caves and asteroid showers over the
// space levels, what shelters from them (hard hats, shields, nothing at all for a house) and when they come.
#include <gtest/gtest.h>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingChiefHut.h"
#include "level/buildings/tBuildings.h"
#include "level/levelStyles.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/hazard_level.h"
#include "level/scenery/tLightening.h"
#include "level/scenery/tParticle_SmallRock.h"
#include "level/scenery/tParticle_asteroid.h"
#include "level/scenery/tParticle_rockfall.h"
#include "level/scenery/tSceneryAsteroidFall.h"
#include "level/scenery/tSceneryRockFall.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_Building_Wood.h"
#include "shell/particles/tParticle_dust.h"

namespace {

using testsupport::HazardLevel;
using testsupport::objectsOf;

// Both numbers lie inside the ranges in which the hazards are switched on: rocks fall in the caves
// from level 49 to 60, and showers come in space from 71 to 76. Outside them the hazard tests
// would wait for nothing.
constexpr int kRockLevel = 50;
constexpr int kShowerLevel = 72;

// A worker of the level's crew standing at (x, y) on screen, doing `state` on its way to `job`.
tWorker& placeWorker(tLevel& level, float x, float y, int state, int job, int hardHat) {
    // The cells given here are only a start. The screen position is written over them below,
    // because the tests place workers to the half pixel, which a cell could not express.
    auto worker = tWorker::init(level.workers.get(), 10, 11, 10, 11, job);
    worker->state = state;
    worker->jobToDo = job;
    worker->hasHardHat = hardHat;
    worker->dx = x;
    worker->dy = y;
    // The crew list shares ownership of the worker, so the reference returned is good until the
    // test clears that list.
    level.workers->workers.push_back(worker);
    return *worker;
}

// A rock of `size` hanging still at (x, y) (it is tested where it is, not where it falls to).
std::shared_ptr<tParticle_rockfall> stillRock(tLevel* level, int size, float x, float y) {
    auto rock = tParticle_rockfall::init(level, size);
    rock->dx = x;
    rock->dy = y;
    // Without speed the rock stays put during doEvents, so the distance to a worker is exactly the
    // one a test sets up.
    rock->ySpeed = 0;
    return rock;
}

// Counts the particles that are of the given kind or derived from it. A failed cast gives null,
// which adds 0.
template <class Kind>
int countOf(const tParticles& particles) {
    int n = 0;
    for (const auto& particle : particles.particles) n += dynamic_cast<Kind*>(particle.get()) != nullptr;
    return n;
}

class RockFall : public HazardLevel {};

// Each case plays one frame of one rock against one worker. A rock of size 1 strikes workers who
// walk, build or clear, unless they are already running home. A bare head is dazed and sent home
// while the rock falls on; a hard hat bursts the rock and leaves the worker alone. Larger rocks
// pass everybody.
TEST_F(RockFall, ASmallRockDazesWorkersAtWorkOrOnTheWayAndBurstsOnAHardHat) {
    tLevel& level = open(kRockLevel, STYLE_CAVES);
    struct Case {
        const char* what;
        int size, state, job, hardHat;
        float offset;  // px right of the rock
        // When both are false the rock passes without touching the worker; no case has both true.
        bool dazed, burst;
    };
    // The reach ends just under 20 px: a worker 19.5 px away is hit and one at 20 is not. The last
    // row shows that a hat stops the rock only for a worker it could have hit: one who is
    // gathering is passed with or without it.
    const Case cases[] = {
        {"walking left", 1, WORKERSTATE_WALKLEFT, WORKERSTATE_BUILDING, 0, 0, true, false},
        {"climbing down", 1, WORKERSTATE_WALKDOWN, WORKERSTATE_CLEARING, 0, 0, true, false},
        {"walking home with a load", 1, WORKERSTATE_WALKRIGHT, WORKERSTATE_HOME, 0, 0, true, false},
        {"building", 1, WORKERSTATE_BUILDING, WORKERSTATE_BUILDING, 0, 0, true, false},
        {"clearing, just in reach", 1, WORKERSTATE_CLEARING, WORKERSTATE_CLEARING, 0, 19.5f, true, false},
        {"clearing, just out of reach", 1, WORKERSTATE_CLEARING, WORKERSTATE_CLEARING, 0, 20, false, false},
        {"gathering", 1, WORKERSTATE_GATHERING, WORKERSTATE_GATHERING, 0, 0, false, false},
        {"collecting", 1, WORKERSTATE_COLLECTING, WORKERSTATE_COLLECTING, 0, 0, false, false},
        {"idle", 1, WORKERSTATE_START, WORKERSTATE_BUILDING, 0, 0, false, false},
        {"riding a zip wire", 1, WORKERSTATE_ZIPLEFT, WORKERSTATE_BUILDING, 0, 0, false, false},
        {"already running home", 1, WORKERSTATE_WALKLEFT, WORKERSTATE_RANHOME, 0, 0, false, false},
        {"a middle rock", 2, WORKERSTATE_WALKLEFT, WORKERSTATE_BUILDING, 0, 0, false, false},
        {"a big rock", 3, WORKERSTATE_BUILDING, WORKERSTATE_BUILDING, 0, 0, false, false},
        {"hard hat, walking", 1, WORKERSTATE_WALKRIGHT, WORKERSTATE_BUILDING, 1, 0, false, true},
        {"hard hat, building", 1, WORKERSTATE_BUILDING, WORKERSTATE_BUILDING, 1, 10, false, true},
        {"hard hat, gathering", 1, WORKERSTATE_GATHERING, WORKERSTATE_GATHERING, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Crew and particles are cleared for each case, or a worker left over from the row before
        // could take the hit and old dust would be counted again.
        level.workers->workers.clear();
        foreground().particles.clear();
        tWorker& worker = placeWorker(level, 600 + c.offset, 300, c.state, c.job, c.hardHat);
        auto rock = stillRock(&level, c.size, 600, 300);
        // Sounds from earlier cases may still be playing, so only the increase over this number is
        // checked.
        const int heard = effectsPlaying();
        rock->doEvents();
        EXPECT_EQ(worker.isDazed, c.dazed ? 1 : 0);
        if (c.dazed) {
            EXPECT_EQ(worker.jobToDo, WORKERSTATE_RANHOME) << "it runs home";
        }
        // This holds for the worker already running home too, whose job in the table is
        // WORKERSTATE_RANHOME from the start.
        if (!c.dazed) {
            EXPECT_EQ(worker.jobToDo, c.job) << "it keeps to its job";
        }
        EXPECT_EQ(rock->remove, c.burst ? 1 : 0);
        EXPECT_EQ(effectsPlaying() - heard, c.burst ? 1 : 0) << "\"rockHit\"";
        // A burst throws up 8 dust and 4 small rocks. A rock that dazes somebody leaves neither.
        EXPECT_EQ(countOf<tParticle_dust>(foreground()), c.burst ? 8 : 0);
        EXPECT_EQ(countOf<tParticle_SmallRock>(foreground()), c.burst ? 4 : 0);
    }
}

TEST_F(RockFall, ASmallRockFallsOnThroughEveryBareHeadAndStopsAtTheFirstHat) {
    tLevel& level = open(kRockLevel, STYLE_CAVES);
    tWorker& first = placeWorker(level, 400, 300, WORKERSTATE_WALKLEFT, WORKERSTATE_BUILDING, 0);
    // 5 px to the right and 5 below the first worker is still within reach, so one frame has to
    // strike both. The search through the crew must not end at the first bare head.
    tWorker& second = placeWorker(level, 405, 305, WORKERSTATE_BUILDING, WORKERSTATE_BUILDING, 0);
    auto rock = stillRock(&level, 1, 400, 300);
    rock->doEvents();
    EXPECT_EQ(first.isDazed, 1);
    EXPECT_EQ(second.isDazed, 1);
    EXPECT_EQ(rock->remove, 0) << "it falls on";
    // On the second frame the rock still hangs over both workers, but their job is now to run
    // home, which takes them out of its reach.
    rock->doEvents();
    EXPECT_EQ(first.jobToDo, WORKERSTATE_RANHOME) << "not hit a second time";

    // The two dazed workers still stand here and no longer count, so the new hat is what stops the
    // rock.
    tWorker& hatted = placeWorker(level, 400, 300, WORKERSTATE_CLEARING, WORKERSTATE_CLEARING, 1);
    rock->doEvents();
    EXPECT_EQ(rock->remove, 1);
    EXPECT_EQ(hatted.isDazed, 0);
    EXPECT_EQ(hatted.state, WORKERSTATE_CLEARING) << "the worker keeps working";
}

TEST_F(RockFall, ARockWithoutALevelOnlyFallsAndLeavesAtTheBottomWithoutABurst) {
    open(kRockLevel, STYLE_CAVES);
    g.gameDelta = 0.1f;
    // Without a level there is no crew to look through, so the rock must do without one and just
    // fall. It starts at -30, above the top edge, at 180 to 270 px a second.
    auto rock = tParticle_rockfall::init(nullptr, 1);
    EXPECT_GE(rock->ySpeed, 180);
    EXPECT_LE(rock->ySpeed, 270);
    EXPECT_EQ(rock->dy, -30);
    int frames = 0;
    // The limit keeps a rock that does not leave from holding up the test for good.
    while (rock->remove == 0 && frames < 1000) {
        rock->doEvents();
        ++frames;
    }
    // The rock goes once it is more than 100 px below the screen, so its picture is out of sight
    // before it disappears.
    EXPECT_GT(rock->dy, float(g.virtualHeight + 100));
    EXPECT_LT(frames, 1000);
    EXPECT_TRUE(foreground().particles.empty()) << "no burst off the screen";
}

TEST_F(RockFall, TheBigRocksSpinWithinAFullTurn) {
    open(kRockLevel, STYLE_CAVES);
    g.gameDelta = 0.5f;
    for (int size : {2, 3}) {
        auto rock = stillRock(nullptr, size, 100, 100);
        // Turning backwards is the case in which the angle would drop below zero if it were not
        // brought back into the turn. Both 0 and 360 are allowed as ends of the range.
        rock->rotationSpeed = -40;
        for (int i = 0; i < 40; ++i) {
            rock->doEvents();
            ASSERT_GE(rock->rotation, 0);
            ASSERT_LE(rock->rotation, 360);
        }
    }
}

TEST_F(RockFall, FallsOnlyInTheCavesRockLevelsAndEveryOneToThreeSeconds) {
    struct Case {
        int number;
        bool falls;
    };
    // The cases stand on both sides of each end of the range 49 to 60. Outside it the scenery
    // object is still there, but both its times are 0 and these switch it off.
    for (const Case& c : {Case{48, false}, Case{49, true}, Case{60, true}, Case{61, false}}) {
        SCOPED_TRACE(c.number);
        tLevel& level = open(c.number, STYLE_CAVES);
        const auto falls = objectsOf<tSceneryRockFall>(level.scenery->background);
        ASSERT_EQ(falls.size(), 1u) << "every caves level has one";
        EXPECT_EQ(falls[0]->maxTime, c.falls ? 3000 : 0);
        EXPECT_EQ(falls[0]->minTime, c.falls ? 1000 : 0);
    }
    tLevel& level = open(kRockLevel, STYLE_CAVES);
    tSceneryRockFall& fall = *objectsOf<tSceneryRockFall>(level.scenery->background)[0];
    // Just the fall is stepped below, not the rocks it makes, so they do not drop out of the list
    // and the count at the end covers the whole minute.
    foreground().particles.clear();
    g.gameDelta = 0.02f;
    // A minute: between 20 and 60 rocks.
    for (int i = 0; i < 3000; ++i) fall.doEvents();
    const int rocks = countOf<tParticle_rockfall>(foreground());
    EXPECT_GE(rocks, 20);
    EXPECT_LE(rocks, 61);
    // The goal is the pause drawn for the next rock, and it has to lie between minTime and
    // maxTime.
    EXPECT_GE(fall.timeGoal, 1000);
    EXPECT_LE(fall.timeGoal, 3000);
}

TEST_F(RockFall, NoOtherStyleHasRocksOrAsteroids) {
    // The number is one at which the caves do have falling rocks, so it is the style alone that
    // keeps them out here.
    tLevel& level = open(kRockLevel, STYLE_FOREST);
    EXPECT_TRUE(objectsOf<tSceneryRockFall>(level.scenery->background).empty());
    EXPECT_TRUE(objectsOf<tSceneryAsteroidFall>(level.scenery->background).empty());
}

// --- asteroids -------------------------------------------------------------------------------------

class Asteroids : public HazardLevel {
protected:
    // The level's buildings are only `key` at cell (12, 11), in `state`.
    tBuilding& only(const char* key, int state) {
        // The level's own buildings go first, the chief's hut among them, so that nothing else can
        // be hit. A test that needs more buildings has to add them after this call.
        level().buildings->buildings.clear();
        tBuildingRef building = level().buildings->addBuilding(key, 12, 11);
        // An ASSERT needs a function that returns nothing, so a helper that returns a building has
        // to use EXPECT.
        EXPECT_TRUE(building) << key;
        building->state = state;
        // The work done and the percentage start above zero, so that a wreck setting them back to
        // 0 can be told from a building left alone.
        building->workDone = 5;
        building->percentageFinished = 50;
        return *building;
    }
    std::shared_ptr<tParticle_asteroid> stillAsteroid(float x, float y) {
        auto asteroid = tParticle_asteroid::init(&level());
        asteroid->dx = x;
        asteroid->dy = y;
        // With both speeds at zero a frame does not move the asteroid, and the offsets in the
        // tests hold to the pixel.
        asteroid->xSpeed = asteroid->ySpeed = 0;
        return asteroid;
    }
    // Bolts are objects in the scenery's foreground list. Dust, splinters and rocks are particles
    // in a separate list, so the tests clear and count the two apart.
    size_t bolts() { return objectsOf<tLightening>(level().scenery->foreground).size(); }
};

TEST_F(Asteroids, WhatAnAsteroidDoesAtEachKindOfBuilding) {
    open(kShowerLevel, STYLE_SPACE);
    struct Case {
        const char* key;
        int state;
        float offset;  // px right of the building
        bool destroyed, wrecked;
        int bolts;
    };
    // The reach lies between 44 and 46 px for a house or a bakery and between 149 and 151 for a
    // shield. A house is wrecked by the hit, a bakery takes it unharmed and a shield answers with
    // a bolt. A building under repair and a bridge let the asteroid through.
    const Case cases[] = {
        {"building_house", BUILDINGSTATE_BUILT, 44, true, true, 0},
        {"building_house", BUILDINGSTATE_BUILT, 46, false, false, 0},
        {"building_house", BUILDINGSTATE_REBUILDING, 0, false, false, 0},
        {"building_shield", BUILDINGSTATE_BUILT, 149, true, false, 1},
        {"building_shield", BUILDINGSTATE_BUILT, 151, false, false, 0},
        {"building_shield", BUILDINGSTATE_REBUILDING, 0, false, false, 0},
        {"building_bakery", BUILDINGSTATE_PRODUCING, 44, true, false, 0},
        {"building_bakery", BUILDINGSTATE_BUILT, 46, false, false, 0},
        {"building_bakery", BUILDINGSTATE_REBUILDING, 0, false, false, 0},
        {"bridge_", BUILDINGSTATE_BUILT, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.offset) + " px, state " +
                     std::to_string(c.state));
        tBuilding& building = only(c.key, c.state);
        // The bolts, the counter and the particles all outlive a case, so each is set back before
        // the next asteroid.
        level().scenery->foreground.clear();
        level().scenery->asteroidsDestroyed = 0;
        foreground().particles.clear();
        auto asteroid = stillAsteroid(building.dx + c.offset, building.dy);
        const int heard = effectsPlaying();
        asteroid->doEvents();
        EXPECT_EQ(asteroid->remove, c.destroyed ? 1 : 0);
        EXPECT_EQ(effectsPlaying() - heard, c.destroyed ? 1 : 0) << "\"asteroidHit\"";
        EXPECT_EQ(countOf<tParticle_SmallRock>(foreground()), c.destroyed ? 4 : 0);
        EXPECT_EQ(countOf<tParticle_Building_Wood>(foreground()), c.wrecked ? 16 : 0);
        // The two sources of dust add up: 8 from the burst asteroid and 16 from a wrecked house,
        // so a hit on a house shows 24.
        EXPECT_EQ(countOf<tParticle_dust>(foreground()), (c.destroyed ? 8 : 0) + (c.wrecked ? 16 : 0));
        EXPECT_EQ(int(bolts()), c.bolts);
        // The counter goes up for a shield's bolt and not for an asteroid that breaks on a house
        // or a bakery, so it must equal the number of bolts.
        EXPECT_EQ(level().scenery->asteroidsDestroyed, c.bolts);
        if (c.wrecked) {
            EXPECT_EQ(building.state, BUILDINGSTATE_REBUILDING);
            EXPECT_EQ(building.workDone, 0);
            EXPECT_EQ(building.percentageFinished, 0);
        } else {
            EXPECT_EQ(building.state, c.state) << "no harm done";
        }
    }
}

TEST_F(Asteroids, EveryBuildingInReachTakesPartTwoShieldsGiveTwoBoltsAndAHouseIsWreckedBesideOne) {
    open(kShowerLevel, STYLE_SPACE);
    tBuilding& house = only("building_house", BUILDINGSTATE_BUILT);
    // The shields stand two cells to either side of the house, near enough for both to reach an
    // asteroid above it. They are added after the call of only(), which empties the list.
    for (int x : {10, 14}) level().buildings->addBuilding("building_shield", x, 11)->state = BUILDINGSTATE_BUILT;
    level().scenery->foreground.clear();
    auto asteroid = stillAsteroid(house.dx, house.dy - 20);
    // One frame has to go through all the buildings, even after the first has marked the asteroid
    // for removal; otherwise the second bolt or the wreck would be lost.
    asteroid->doEvents();
    EXPECT_EQ(asteroid->remove, 1);
    EXPECT_EQ(house.state, BUILDINGSTATE_REBUILDING) << "the house is wrecked all the same";
    EXPECT_EQ(bolts(), 2u);
    // The counter goes up once for each shield that fires, so a single asteroid counts as two
    // here.
    EXPECT_EQ(level().scenery->asteroidsDestroyed, 2);
    const auto bolt = objectsOf<tLightening>(level().scenery->foreground)[0];
    EXPECT_EQ(bolt->life, 1000);
}

TEST_F(Asteroids, OneThatLeavesTheScreenIsSilentAndLeavesNothing) {
    open(kShowerLevel, STYLE_SPACE);
    only("building_bakery", BUILDINGSTATE_BUILT);
    foreground().particles.clear();
    // At x 5000 no building is in reach. The asteroid starts 99 px below the screen and moves 100
    // * 0.02 = 2 px in the frame, which takes it past the 100 px at which it leaves.
    auto asteroid = stillAsteroid(5000, float(g.virtualHeight + 99));
    asteroid->ySpeed = 100;
    g.gameDelta = 0.02f;
    const int heard = effectsPlaying();
    asteroid->doEvents();
    EXPECT_EQ(asteroid->remove, 1);
    EXPECT_EQ(effectsPlaying(), heard);
    EXPECT_TRUE(foreground().particles.empty());
    // An asteroid can be made without a level. It may start up to 200 px left of the screen, and
    // its sideways speed is above zero, so it drifts to the right into view.
    auto fresh = tParticle_asteroid::init(nullptr);
    EXPECT_GE(fresh->dx, -200);
    EXPECT_LE(fresh->dx, 921);
    EXPECT_GE(fresh->xSpeed, 25);
    EXPECT_LE(fresh->xSpeed, 50);
}

TEST_F(Asteroids, ShowersComeAMinuteAfterTheFirstWorkerLeavesLastTenSecondsAndStopWithTheWin) {
    struct Case {
        int number;
        int on;
    };
    // Showers belong to levels 71 to 76. On either side of the range the object exists but stays
    // inert, with its switch off.
    for (const Case& c : {Case{70, 0}, Case{71, 1}, Case{76, 1}, Case{77, 0}}) {
        SCOPED_TRACE(c.number);
        tLevel& level = open(c.number, STYLE_SPACE);
        const auto falls = objectsOf<tSceneryAsteroidFall>(level.scenery->background);
        ASSERT_EQ(falls.size(), 1u);
        EXPECT_EQ(falls[0]->on, c.on);
        EXPECT_EQ(falls[0]->active, c.on ? ASTEROIDS_CALM : ASTEROIDS_INERT);
    }
    tLevel& level = open(kShowerLevel, STYLE_SPACE);
    tSceneryAsteroidFall& fall = *objectsOf<tSceneryAsteroidFall>(level.scenery->background)[0];
    foreground().particles.clear();
    g.gameDelta = 0.02f;
    auto run = [&](float seconds) {
        // Half a frame is added before the cut to a whole number, because a division by 0.02 may
        // come out just below it. 59.9 seconds give 2995 frames.
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) fall.doEvents();
    };
    // The start of the clock is set by hand in place of a worker leaving the hut. Two minutes
    // without it would be time enough for a shower, yet the fall's own time must stay at 0.
    level.levelTime->levelStarted = 0;
    run(120);
    EXPECT_EQ(fall.theTime, 0) << "nothing before the clock starts";
    level.levelTime->levelStarted = 1;
    run(59.9f);
    EXPECT_EQ(fall.active, ASTEROIDS_CALM);
    EXPECT_EQ(countOf<tParticle_asteroid>(foreground()), 0);
    // This takes the time from 59.9 to 60.1 seconds, across the end of the calm.
    run(0.2f);
    EXPECT_EQ(fall.active, ASTEROIDS_SHOWER);
    // waitTime is the length in milliseconds of the phase now running: 10000 for a shower and
    // 60000 for the calm that follows.
    EXPECT_EQ(fall.waitTime, 10000);
    run(10);
    EXPECT_EQ(fall.active, ASTEROIDS_CALM);
    EXPECT_EQ(fall.waitTime, 60000);
    const int shower = countOf<tParticle_asteroid>(foreground());
    // Ten seconds of shower bring about one asteroid a second. Whether the last one still fits
    // depends on where the frames fall, so nine will do.
    EXPECT_GE(shower, 9);
    EXPECT_LE(shower, 10);
    level.levelTime->levelEnded = 1;
    // The time must stand still exactly, so it is compared without a tolerance. 200 seconds would
    // hold more than two full rounds of 60 seconds calm and 10 seconds shower.
    const float frozen = fall.theTime;
    run(200);
    EXPECT_EQ(fall.theTime, frozen) << "none after the win";
    EXPECT_EQ(countOf<tParticle_asteroid>(foreground()), shower);
}

TEST_F(Asteroids, TheHutsBeaconReadsTheShowersOfItsScenery) {
    tLevel& level = open(kShowerLevel, STYLE_SPACE);
    tSceneryAsteroidFall& fall = *objectsOf<tSceneryAsteroidFall>(level.scenery->background)[0];
    tBuildingChiefHut* hut = nullptr;
    for (const auto& building : level.buildings->buildings)
        if (auto* found = dynamic_cast<tBuildingChiefHut*>(building.get())) hut = found;
    ASSERT_NE(hut, nullptr);
    // The phase and the time are set by hand, so the hut can only have them from this very object
    // in the scenery. No frame of the fall runs that might change them.
    fall.active = ASTEROIDS_SHOWER;
    fall.theTime = 1234;
    const auto falls = hut->asteroidFalls();
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_EQ(falls[0].active, ASTEROIDS_SHOWER);
    EXPECT_EQ(falls[0].theTime, 1234);
    // The light is set during spaceEvents from the phase of the fall, so this call is needed
    // before looking at lightOn.
    hut->spaceEvents();
    EXPECT_EQ(hut->lightOn, 1);
}

// --- the shield's bolt -------------------------------------------------------------------------------

TEST(Lightening, FiveBlueStrandsWithFixedEndsFlickerAndGoAfterTheirLife) {
    // This test has no fixture, so it resets the global state itself at the start and again at the
    // end.
    resetProgramState();
    platform::SeedRnd(7);
    g.gameDelta = 0.1f;
    auto bolt = tLightening::init2(100, 100, 300, 500, 1000);
    for (const auto& stream : bolt->streams) {
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->points[0].x, 100);
        EXPECT_EQ(stream->points[0].y, 100);
        EXPECT_EQ(stream->points[4].x, 300);
        EXPECT_EQ(stream->points[4].y, 500);
        for (int i = 1; i <= 3; ++i) {
            // Four equal parts lead from (100, 100) to (300, 500), each 50 px across and 100 down.
            // The inner points are shifted by 0 to 10 px each way from there: the second lies at x
            // 200 to 210 and y 300 to 310.
            const float straightX = 100 + 50 * float(i), straightY = 100 + 100 * float(i);
            EXPECT_GE(stream->points[size_t(i)].x, straightX);
            EXPECT_LE(stream->points[size_t(i)].x, straightX + 10);
            EXPECT_GE(stream->points[size_t(i)].y, straightY);
            EXPECT_LE(stream->points[size_t(i)].y, straightY + 10);
        }
        EXPECT_LE(stream->colour->r, 50);
        EXPECT_LE(stream->colour->g, 50);
        EXPECT_GE(stream->colour->b, 120);
        // Each strand has its own interval in milliseconds, so they need not flicker in step.
        EXPECT_GE(stream->maxUpdateInterval, 200);
        EXPECT_LE(stream->maxUpdateInterval, 400);
    }
    // Nine frames are 900 ms of a life of 1000. The tenth reaches the end exactly, and that is
    // enough for the bolt to go.
    for (int i = 0; i < 9; ++i) bolt->doEvents();
    EXPECT_EQ(bolt->remove, 0);
    bolt->doEvents();
    EXPECT_EQ(bolt->remove, 1);
    resetProgramState();
}

}  // namespace
