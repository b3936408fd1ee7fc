/*
 * Runs each production building through its working life on the small test village, in two ways.
 * The cycle tests go through the level's own calls: a worker is sent out, buildings and workers
 * are stepped together, and the stock is compared before and after. The tests of sound, puffs and
 * moving parts instead put a worker straight into the level's list and step just the building,
 * whose recording wrapper notes what it plays and emits. Frames last exactly 15.625 ms, so the
 * expected angles, counts and times follow from the number of frames stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/buildings/recording.h"
#include "level/buildings/tBuildingBakery.h"
#include "level/buildings/tBuildingBalloonage.h"
#include "level/buildings/tBuildingBubbleCatcher.h"
#include "level/buildings/tBuildingCrystalCutter.h"
#include "level/buildings/tBuildingDivingShop.h"
#include "level/buildings/tBuildingFoundry.h"
#include "level/buildings/tBuildingHelmeteers.h"
#include "level/buildings/tBuildingSawmill.h"
#include "level/buildings/tBuildingToolShed.h"
#include "level/buildings/tBuildingVapourTrap.h"
#include "level/buildings/tBuildingWindmill.h"
#include "level/buildings/village.h"
#include "level/levelStyles.h"

namespace {

using buildingtests::kFrame;
using buildingtests::PlaceRecorded;
using buildingtests::placeRecorded;
using buildingtests::placeRecording;
using buildingtests::Recorded;
using buildingtests::Recording;
using buildingtests::SteppedVillage;

// Each call to producing() loads a new village, replacing the level's buildings and workers. A
// building from an earlier call is no longer part of the level, so a test finishes with one
// building before it asks for the next.
class Producers : public SteppedVillage {
protected:
    // A worker at its work in the building, without walking there.
    tWorkerRef gatherAt(tBuilding& building) {
        // The worker goes into the list by hand, so no input is taken from stock. As frames()
        // steps the building and not the workers, it stays in the gathering state until
        // everyoneLeaves() empties the list.
        auto worker = std::make_shared<tWorker>();
        worker->parent = level.workers.get();
        worker->state = WORKERSTATE_GATHERING;
        worker->jobToDo = WORKERSTATE_GATHERING;
        worker->target_building = &building;
        level.workers->workers.push_back(worker);
        return worker;
    }
    void everyoneLeaves() { level.workers->workers.clear(); }

    // Returns the building under its own kind, so that a test can read fields such as sawRotation
    // as well as the recorded sounds.
    template <class Kind>
    std::shared_ptr<Recording<Kind>> producing(const std::string& key) {
        load({});
        auto building = placeRecording<Kind>(*level.buildings, key, 10, 5);
        // Setting the state directly skips the construction work and its finishing sounds, so a
        // test's record holds just what production causes.
        building->state = BUILDINGSTATE_PRODUCING;
        return building;
    }
    // The form for tables of kinds: the placing function is passed as a value, so one loop can go
    // through different classes. The caller gets the building and its journal side by side.
    Recorded producing(PlaceRecorded place, const std::string& key) {
        load({});
        Recorded made = place(*level.buildings, key, 10, 5);
        made.building->state = BUILDINGSTATE_PRODUCING;
        return made;
    }
};

// --- the cycle: input taken, time at work, output delivered ----------------------------------------------

TEST_F(Producers, EachKindTurnsItsInputIntoItsOutputInItsOwnTime) {
    // An inputKind of 0 means the kind needs no input, and the stock checks on the input are then
    // skipped.
    struct Case {
        const char* key;
        int inputKind, inputAmount;
        int gatheringMs;
        int outputKind, outputAmount;
    };
    const std::vector<Case> cases = {
        {"building_sawmill", 0, 0, 6000, RESOURCE_WOOD, 2},
        {"building_windmill", 0, 0, 6000, RESOURCE_FLOUR, 1},
        {"building_bakery", RESOURCE_FLOUR, 1, 9000, RESOURCE_BREAD, 1},
        {"building_foundry", RESOURCE_SCRAPMETAL, 2, 7500, RESOURCE_SHEETMETAL, 2},
        {"building_toolshed", RESOURCE_WOOD, 2, 8000, RESOURCE_TOOLS, 1},
        {"building_balloonage", 0, 0, 4000, RESOURCE_BALLOONS, 1},
        {"building_vapourTrap", 0, 0, 2000, RESOURCE_VAPOUR, 1},
        {"building_divingShop", RESOURCE_RUBBER, 1, 2000, RESOURCE_DIVINGSUITS, 1},
        {"building_bubbleCatcher", 0, 0, 3000, RESOURCE_BALLOONS, 1},
        {"building_helmeteers", RESOURCE_STONE, 5, 2800, RESOURCE_HARDHATS, 2},
        {"building_astroOutfitters", RESOURCE_SPACELEAF, 1, 2800, RESOURCE_SPACESUITS, 1},
        {"building_crystalCutter", RESOURCE_WOOD, 15, 2800, RESOURCE_CRYSTALS, 1},
    };
    // Stocking more than one round needs shows the exact amount taken: the helmeteers start with 5
    // + 3 = 8 stone and must leave 3. With just 5 in stock, a building that emptied the store
    // would pass too.
    constexpr int kLeftOver = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        load({"StartingPeople(1)", std::string(c.key) + "(8,5)"});
        tBuilding& building = *level.buildings->buildings[0];
        building.canBeReached = 1;
        // Built with the work of its row: it opens to gatherers at once.
        building.rebuilding_add(float(building.workToDo));
        ASSERT_EQ(building.state, BUILDINGSTATE_PRODUCING);
        if (c.inputKind) level.resources->addResource(c.inputKind, c.inputAmount + kLeftOver);
        // The output is measured as a difference, so whatever the village already holds of that
        // kind does not matter.
        const int outputBefore = stock(c.outputKind);

        level.workers->sendWorkerToBuilding(&building, WORKERSTATE_GATHERING);
        ASSERT_EQ(level.workers->workers.size(), 1u);
        // This reference keeps the worker alive after the level drops it from its list, so its
        // state can still be read in the frame it gets home.
        const tWorkerRef gatherer = level.workers->workers[0];
        if (c.inputKind) {
            EXPECT_EQ(stock(c.inputKind), kLeftOver) << "the input leaves with the gatherer";
        }

        // Only frames that end with the worker gathering are counted, which leaves out the walk
        // there and back. The limit of 5000 frames, about 78 s, ends the loop if the worker never
        // returns.
        int framesAtWork = 0;
        bool home = false;
        for (int frame = 0; frame < 5000 && !home; ++frame) {
            level.buildings->doEvents();
            level.workers->doEvents();
            if (gatherer->state == WORKERSTATE_GATHERING) ++framesAtWork;
            home = level.workers->workers.empty();
        }
        ASSERT_TRUE(home);
        // One frame of slack covers times that are not whole frames: 6000 ms is exactly 384
        // frames, but 2800 ms is 179.2, so 179 or 180 frames pass and 178 does not.
        EXPECT_NEAR(float(framesAtWork) * 1000 * kFrame, float(c.gatheringMs), 1000 * kFrame);
        EXPECT_EQ(stock(c.outputKind) - outputBefore, c.outputAmount);
        // Checked again after the return: the input is paid once, on leaving, and not a second
        // time at the building or at home.
        if (c.inputKind) {
            EXPECT_EQ(stock(c.inputKind), kLeftOver);
        }
        EXPECT_EQ(building.state, BUILDINGSTATE_PRODUCING);
    }
}

// Work can still arrive after the building is done, from builders already on the job. It must
// neither repeat the sparks and sounds nor take the building out of production.
TEST_F(Producers, FinishingAProducerGivesSparksAndItsSoundOnce) {
    load({});
    auto mill = placeRecording<tBuildingSawmill>(*level.buildings, "building_sawmill", 10, 5);
    mill->rebuilding_add(200);
    mill->rebuilding_add(100);
    mill->rebuilding_add(100);  // a late builder
    EXPECT_EQ(mill->state, BUILDINGSTATE_PRODUCING);
    EXPECT_EQ(mill->sparks, 1);
    EXPECT_EQ(mill->sounds, (std::vector<std::string>{"building", "buildingComplete"}));
}

// The helmeteers take 5 stone a round and the village has 4. The refusal must be complete: nobody
// sets out, no part of the stone is taken, and the button does not offer the job.
TEST_F(Producers, NoGathererLeavesWithoutTheInputInStock) {
    load({"StartingPeople(3)", "resource_stone(4)", "building_helmeteers(8,5)"});
    tBuilding& hats = only(BUILDING_HELMETEERS);
    hats.state = BUILDINGSTATE_PRODUCING;
    level.workers->sendWorkerToBuilding(&hats, WORKERSTATE_GATHERING);
    EXPECT_TRUE(level.workers->workers.empty());
    EXPECT_EQ(stock(RESOURCE_STONE), 4);
    EXPECT_EQ(hats.buttons->canWorkerGatherHere(), 0);
}

// --- while worked and while idle ------------------------------------------------------------------------

TEST_F(Producers, TheWorkingSoundPlaysOnceEachTimeWorkStarts) {
    struct Case {
        const char* key;
        PlaceRecorded place;
        const char* sound;  // null: the kind starts work silently
    };
    const std::vector<Case> cases = {
        {"building_sawmill", placeRecorded<tBuildingSawmill>, "Sawmill"},
        {"building_bakery", placeRecorded<tBuildingBakery>, "foundry"},
        {"building_foundry", placeRecorded<tBuildingFoundry>, "foundry"},
        {"building_vapourTrap", placeRecorded<tBuildingVapourTrap>, "airSuction"},
        {"building_bubbleCatcher", placeRecorded<tBuildingBubbleCatcher>, "bubbles"},
        {"building_crystalCutter", placeRecorded<tBuildingCrystalCutter>, "laserCutter"},
        {"building_windmill", placeRecorded<tBuildingWindmill>, nullptr},
        {"building_divingShop", placeRecorded<tBuildingDivingShop>, nullptr},
        {"building_helmeteers", placeRecorded<tBuildingHelmeteers>, nullptr},
        {"building_astroOutfitters", placeRecorded<tBuilding>, nullptr},
    };
    // The sound belongs to the change from empty to worked, not to each worker. The second
    // gatherer therefore adds nothing, while the one who comes after the empty frames starts it
    // again, giving two sounds in all. The 5 empty frames let the building notice that work has
    // stopped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto [building, journal] = producing(c.place, c.key);
        frames(*building, 10);
        EXPECT_TRUE(journal->sounds.empty()) << "nobody works there yet";
        gatherAt(*building);
        frames(*building, 5);
        gatherAt(*building);  // a second gatherer while the first still works
        frames(*building, 5);
        everyoneLeaves();
        frames(*building, 5);
        gatherAt(*building);
        frames(*building, 5);
        const std::vector<std::string> expected =
            c.sound ? std::vector<std::string>{c.sound, c.sound} : std::vector<std::string>{};
        EXPECT_EQ(journal->sounds, expected);
    }
}

TEST_F(Producers, WorkPuffsComeAtTheKindsRateAndPlaceOnlyWhileWorked) {
    struct Case {
        const char* key;
        PlaceRecorded place;
        int framesApart;  // the first frame past the period: 100 ms is 7 frames of 15.625 ms, 50 ms 4
        float offsetX, offsetY;
        // When set, puffs start 10 below the bottom edge of the screen whatever the building's
        // height, and offsetY is not used.
        bool fromScreenBottom;
    };
    const std::vector<Case> cases = {
        {"building_bakery", placeRecorded<tBuildingBakery>, 7, 33, -40, false},
        {"building_vapourTrap", placeRecorded<tBuildingVapourTrap>, 4, 42, -35, false},
        {"building_divingShop", placeRecorded<tBuildingDivingShop>, 7, 76, -55, false},
        {"building_bubbleCatcher", placeRecorded<tBuildingBubbleCatcher>, 7, -60, 0, true},
        {"building_foundry", placeRecorded<tBuildingFoundry>, 7, -25, -26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto [building, journal] = producing(c.place, c.key);
        frames(*building, 50);
        EXPECT_TRUE(journal->puffs.empty()) << "nobody works there";
        gatherAt(*building);
        // Ten puffs in ten periods means that the timer starts again from zero after each puff.
        // For the vapour trap, 40 frames are 625 ms: carrying the remainder over would give 12
        // puffs at 50 ms, not 10.
        frames(*building, c.framesApart * 10);
        ASSERT_EQ(journal->puffs.size(), 10u);
        for (const auto& [x, y] : journal->puffs) {
            // The foundry's steam and the catcher's bubbles wander a little from side to side.
            EXPECT_NEAR(x, building->dx + c.offsetX, 20.5f);
            EXPECT_FLOAT_EQ(y, c.fromScreenBottom ? float(g.virtualHeight + 10) : building->dy + c.offsetY);
        }
        everyoneLeaves();
        frames(*building, 50);
        EXPECT_EQ(journal->puffs.size(), 10u);
    }
}

TEST_F(Producers, MovingPartsMoveWhileWorkedAndOnlyTheSailsTurnIdle) {
    // Sawmill blade 500 deg/s worked; windmill sails 270 deg/s worked and 100 idle.
    auto mill = producing<tBuildingSawmill>("building_sawmill");
    gatherAt(*mill);
    // Half a second: 500 degrees a second gives 250. The same 32 frames turn the idle sails by 50
    // and the worked sails by 135, from 50 to 185.
    frames(*mill, 32);
    EXPECT_FLOAT_EQ(mill->sawRotation, 250);
    everyoneLeaves();
    frames(*mill, 32);
    EXPECT_FLOAT_EQ(mill->sawRotation, 250);

    auto wind = producing<tBuildingWindmill>("building_windmill");
    frames(*wind, 32);
    EXPECT_FLOAT_EQ(wind->sailRotation, 50);
    gatherAt(*wind);
    frames(*wind, 32);
    EXPECT_FLOAT_EQ(wind->sailRotation, 185);
    frames(*wind, 64);
    EXPECT_NEAR(wind->sailRotation, 185 + 270 - 360, 0.01f) << "kept within a turn";

    // The crystal cutter's head bobs once every 2 s and stays where it stopped.
    auto cutter = producing<tBuildingCrystalCutter>("building_crystalCutter");
    gatherAt(*cutter);
    frames(*cutter, 32);
    EXPECT_FLOAT_EQ(cutter->laserHeight, 90);
    everyoneLeaves();
    frames(*cutter, 32);
    EXPECT_FLOAT_EQ(cutter->laserHeight, 90);
    gatherAt(*cutter);
    // The bob goes on from where it stopped: 32 + 97 = 129 worked frames, one more than the 128 of
    // a full 2 s. Both readings fit 180 a second, 90 after half a second and 180 / 64 = 2.8125
    // after one frame of the new bob. Counting the idle frames or starting over would give another
    // height.
    frames(*cutter, 97);  // 2015.6 ms: the next bob has begun
    EXPECT_NEAR(cutter->laserHeight, 2.8125f, 0.01f);

    // The helmeteers' lamp blinks every 700 ms of work and goes out when work stops.
    auto hats = producing<tBuildingHelmeteers>("building_helmeteers");
    gatherAt(*hats);
    std::vector<int> lamp;
    for (int i = 0; i < 4; ++i) {
        frames(*hats, 45);  // 703 ms
        lamp.push_back(hats->lightOn);
    }
    EXPECT_EQ(lamp, (std::vector<int>{1, 0, 1, 0}));
    // A fifth period lights the lamp again, since finding it dark after the worker leaves proves
    // something only if it was lit before.
    frames(*hats, 45);
    ASSERT_EQ(hats->lightOn, 1);
    everyoneLeaves();
    frames(*hats, 1);
    EXPECT_EQ(hats->lightOn, 0);
}

TEST_F(Producers, TheFoundryFireBreathesWhileWorkedAndGoesOutWhenLeft) {
    auto foundry = producing<tBuildingFoundry>("building_foundry");
    gatherAt(*foundry);
    frames(*foundry, 64);
    EXPECT_NEAR(foundry->fireAlpha, 0.5f, 0.01f);
    // The extremes are gathered frame by frame over 6 s, after the first second has passed, so
    // that the fire's start does not count towards the lowest value.
    float low = 1, high = 0;
    for (int i = 0; i < 64 * 6; ++i) {
        frames(*foundry, 1);
        low = std::min(low, foundry->fireAlpha);
        high = std::max(high, foundry->fireAlpha);
    }
    EXPECT_NEAR(low, 0.4f, 0.01f);
    EXPECT_NEAR(high, 1.0f, 0.01f);
    everyoneLeaves();
    // A single frame without a worker is enough: the fire goes straight to zero and does not fade.
    frames(*foundry, 1);
    EXPECT_EQ(foundry->fireAlpha, 0.0f);
}

TEST_F(Producers, TheToolShedStrikesOnceEveryBlow) {
    auto shed = producing<tBuildingToolShed>("building_toolshed");
    gatherAt(*shed);
    float top = 0;
    // The strikes fall on frames 71, 152, 233 and 314, hence four sounds in 320 frames.
    for (int i = 0; i < 320; ++i) {  // 5 s: blows of 81 frames, each striking at its 71st
        frames(*shed, 1);
        top = std::max(top, shed->hammerRotation);
    }
    EXPECT_EQ(shed->soundsOf("toolshed"), 4);
    EXPECT_NEAR(top, 90, 0.5f);
    everyoneLeaves();
    const float resting = shed->hammerRotation;
    // The next strike would be due at frame 395, within these 100 frames, so an unchanged count
    // shows that the blow stands still while nobody works.
    frames(*shed, 100);
    EXPECT_EQ(shed->hammerRotation, resting);
    EXPECT_EQ(shed->soundsOf("toolshed"), 4);
}

TEST_F(Producers, ABalloonWaitsInflatesAndPopsAndStaysWhenLeft) {
    auto balloons = producing<tBuildingBalloonage>("building_balloonage");
    gatherAt(*balloons);
    frames(*balloons, 63);  // the first second: waiting
    EXPECT_EQ(balloons->balloonScale, 0.0f);
    EXPECT_TRUE(balloons->sounds.empty());
    frames(*balloons, 64);  // filling from the 64th frame, at half its size a second
    EXPECT_NEAR(balloons->balloonScale, 0.5f, 0.01f);
    EXPECT_EQ(balloons->sounds, std::vector<std::string>{"balloonInflation"});
    everyoneLeaves();
    // Leaving neither deflates the balloon nor lets it grow, and the later list of sounds shows
    // that filling resumes without a second inflation sound.
    frames(*balloons, 64);
    EXPECT_NEAR(balloons->balloonScale, 0.5f, 0.01f);
    gatherAt(*balloons);
    // The second 64 filling frames bring the scale from 0.5 to 1 on the last frame, where the
    // balloon pops. Scale and time are both read at zero right then; a frame later the next wait
    // would already be running.
    frames(*balloons, 64);
    EXPECT_EQ(balloons->sounds, (std::vector<std::string>{"balloonInflation", "balloonPop"}));
    EXPECT_EQ(balloons->balloonScale, 0.0f);
    EXPECT_EQ(balloons->balloonTime, 0.0f);
}

TEST_F(Producers, TheTutorialSawmillStandsFinishedAndWorking) {
    // The game state has to be set before load(), which creates the buildings. The same script
    // line then gives a finished sawmill in the tutorial and one still to be rebuilt in a normal
    // level.
    g.gameState = STATE_TUTORIAL_RUN;
    load({"StartingPeople(1)", "building_sawmill(8,5)"});
    tBuilding& tutorial = only(BUILDING_SAWMILL);
    EXPECT_EQ(tutorial.state, BUILDINGSTATE_PRODUCING);
    EXPECT_EQ(tutorial.progressFrame(), 3);
    EXPECT_EQ(tutorial.buttons->canWorkerGatherHere(), 1);
    g.gameState = STATE_LEVEL_RUN;
    load({"building_sawmill(8,5)"});
    EXPECT_EQ(only(BUILDING_SAWMILL).state, BUILDINGSTATE_REBUILDING);
    EXPECT_EQ(only(BUILDING_SAWMILL).imageFor(STYLE_SPACE), "building.sawmill.space");
}

}  // namespace
