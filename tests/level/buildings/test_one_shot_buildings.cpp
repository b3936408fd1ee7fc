/*
 * Exercises buildings that are built once and then keep working or simply stand, and checks what
 * finishing them changes: the crew limit, sparks and sounds, asteroid hits, bubbles and animation.
 * Most tests finish a building by handing its work to rebuilding_add directly, so no builder has
 * to walk there. Where effects matter, a recording version of the building notes its bubbles,
 * sparks and sounds for the test to count. Time moves when a test runs frames or a building pass,
 * so style, clock and other hand-set state must be in place before that step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/buildings/recording.h"
#include "level/buildings/tBuildingBalloonHook.h"
#include "level/buildings/tBuildingBridge.h"
#include "level/buildings/tBuildingChiefHut.h"
#include "level/buildings/tBuildingCoralLamp.h"
#include "level/buildings/tBuildingDragonShelter.h"
#include "level/buildings/tBuildingHouse.h"
#include "level/buildings/tBuildingShield.h"
#include "level/buildings/tBuildingTrappedDolphin.h"
#include "level/buildings/tBuildingUmbrella.h"
#include "level/buildings/tBuildingWeatherStation.h"
#include "level/buildings/village.h"
#include "level/levelStyles.h"
#include "level/panels/tLevelTime.h"
#include "platform/system.h"

namespace {

using buildingtests::kFrame;
using buildingtests::PlaceRecorded;
using buildingtests::placeRecorded;
using buildingtests::placeRecording;
using buildingtests::Recorded;
using buildingtests::Recording;
using buildingtests::SteppedVillage;

// Adds nothing to SteppedVillage but a name of its own for this group of tests.
class OneShots : public SteppedVillage {};

// --- houses -------------------------------------------------------------------------------------------

TEST_F(OneShots, AHouseAddsFiveWorkersToTheCrewLimitAndNoMore) {
    load({"StartingPeople(2)", "resource_wood(10)", "building_house(4,5)", "building_sawmill(12,5)"});
    tBuilding& house = only(BUILDING_HOUSE);
    tBuilding& mill = only(BUILDING_SAWMILL);
    // Set by hand so that the mill takes gatherers without being built first.
    mill.state = BUILDINGSTATE_PRODUCING;
    // Asks for 20 workers, more than either limit allows, so the crew limit decides the result. It
    // returns the total out, including those sent by an earlier call: 2 at first, then 7 with the
    // house's five.
    auto sendAll = [&] {
        for (int i = 0; i < 20; ++i) level.workers->sendWorkerToBuilding(&mill, WORKERSTATE_GATHERING);
        return level.workers->workersOut();
    };
    EXPECT_EQ(sendAll(), 2);
    house.rebuilding_add(float(house.workToDo));
    ASSERT_EQ(house.state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(level.buildings->housesFinished, 1);
    level.buildings->doEvents();  // the limit follows on the next building pass
    EXPECT_EQ(level.workers->workerCount, 2 + WORKERS_PER_HOUSE);
    EXPECT_EQ(sendAll(), 2 + WORKERS_PER_HOUSE);
}

TEST_F(OneShots, AnAsteroidWrecksAHouseWhichCountsAgainWhenRebuiltForFree) {
    load({"StartingPeople(1)", "resource_wood(10)", "building_house(10,5)"});
    auto& house = dynamic_cast<tBuildingHouse&>(only(BUILDING_HOUSE));
    EXPECT_EQ(house.asteroidLanded(house.dx, house.dy), ASTEROID_PASSES) << "a ruin is not hit";
    // Pays the building cost up front. The check after the wreck relies on this to show that the
    // second build asks for nothing more.
    house.rebuildingResources->depleteResources();
    house.rebuilding_add(100);
    level.buildings->doEvents();
    ASSERT_EQ(level.workers->workerCount, 6);

    // Brackets the house's reach: 50 pixels to the side misses, while 30 across and 30 up, about
    // 42 pixels away, wrecks it.
    EXPECT_EQ(house.asteroidLanded(house.dx + 50, house.dy), ASTEROID_PASSES);
    EXPECT_EQ(house.state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(house.asteroidLanded(house.dx + 30, house.dy - 30), ASTEROID_WRECKED);
    EXPECT_EQ(house.state, BUILDINGSTATE_REBUILDING);
    EXPECT_EQ(house.workDone, 0.0f);
    EXPECT_EQ(house.percentageFinished, 0.0f);
    // The crew limit is worked out again on a building pass, so the five places are lost here and
    // not at the moment of impact.
    level.buildings->doEvents();
    EXPECT_EQ(level.workers->workerCount, 1);
    EXPECT_EQ(house.rebuildingResources->areResourcesAvailable(), 1) << "the cost was paid once";
    house.rebuilding_add(100);
    // Counts completions, not standing houses, so one house built twice gives 2.
    EXPECT_EQ(level.buildings->housesFinished, 2);
}

TEST_F(OneShots, SeaHousesAndHutsBubbleAndOthersDoNot) {
    struct Case {
        int style;
        int hutBubbles, houseBubbles;  // over 2 s
    };
    // A bubble every 200 ms from the hut (13 frames apart) and every 300 ms from a built house (20 apart).
    for (const Case& c : {Case{STYLE_SEA, 9, 6}, Case{STYLE_FOREST, 0, 0}, Case{STYLE_SPACE, 0, 0}}) {
        SCOPED_TRACE(c.style);
        load({});
        // The style is set after the load and before the buildings are placed and stepped, so they
        // run under it from their first frame.
        level.levelSceneryStyle = c.style;
        auto hut = placeRecording<tBuildingChiefHut>(*level.buildings, "building_chiefhut", 3, 5);
        auto house = placeRecording<tBuildingHouse>(*level.buildings, "building_house", 8, 5);
        // 50 frames are 781 ms, more than two of the 300 ms gaps, so a ruin that bubbled would
        // have shown it.
        frames(*house, 50);
        EXPECT_TRUE(house->bubbles.empty()) << "a ruined house gives off none";
        house->state = BUILDINGSTATE_BUILT;
        // Two seconds each. The hut's 13-frame gap fits 9 times into 128 frames and the house's
        // 20-frame gap 6 times, which gives the counts in the table.
        frames(*hut, 128);
        frames(*house, 128);
        ASSERT_EQ(int(hut->bubbles.size()), c.hutBubbles);
        ASSERT_EQ(int(house->bubbles.size()), c.houseBubbles);
        if (c.hutBubbles) {
            EXPECT_EQ(hut->bubbles[0], std::make_pair(hut->dx - 18, hut->dy - 24));
        }
        if (c.houseBubbles) {
            EXPECT_EQ(house->bubbles[0], std::make_pair(house->dx - 12, house->dy - 18));
        }
    }
}

// --- the chief hut's beacon ---------------------------------------------------------------------------

class WatchedHut : public Recording<tBuildingChiefHut> {
public:
    using Recording<tBuildingChiefHut>::Recording;
    // Replaces the level's asteroid falls, so a test can put the hut at any point of a wait or
    // shower without running one.
    std::vector<tAsteroidFallPhase> falls;
    std::vector<tAsteroidFallPhase> asteroidFalls() const override { return falls; }
};

TEST_F(OneShots, TheBeaconWarnsOfEachShowerOnceAndGlowsAfterIt) {
    load({});
    level.levelSceneryStyle = STYLE_SPACE;
    level.levelTime = tLevelTime::init(&level, 0);
    auto hut = std::make_shared<WatchedHut>(findBuildingKind("building_chiefhut"));
    // The hut is set up against the village's buildings but not added to their list here, so it
    // moves on just when the test steps it.
    hut->init_general(3, 5, level.buildings.get());
    ASSERT_EQ(hut->state, BUILDINGSTATE_BUILT);
    struct Step {
        // An active value of -1 is the wait before a shower and 1 the shower itself. theTime is
        // the milliseconds spent in that phase, and clock the level's whole running time.
        int active;
        float theTime, clock;
        int lit, alarms;  // the beacon after the step, and the alarms heard so far
    };
    // The same early part of a wait can mean two things. At 1000 ms on a clock of 1000 there has
    // been no shower, so the beacon is dark; at 2500 ms on a clock of 72500 one has just ended, so
    // it still glows. By 3100 ms the glow is over. The alarm count is a running total, so it rises
    // from 1 to 2 at the second warning.
    const std::vector<Step> timeline = {
        {-1, 1000, 1000, 0, 0},    // the level's first wait: no after-glow in its first 30 s
        {-1, 40000, 40000, 0, 0},  // calm
        {-1, 57000, 57000, 1, 1},  // the warning starts with the alarm
        {-1, 59000, 59000, 1, 1},  // and sounds only once however long it lasts
        {1, 2000, 62000, 1, 1},    // the shower
        {1, 9900, 69900, 1, 1},    {-1, 2500, 72500, 1, 1},  // the after-glow
        {-1, 3100, 73100, 0, 1},                             // and out
        {-1, 57500, 127500, 1, 2},                           // the next warning has its own alarm
    };
    for (const Step& s : timeline) {
        SCOPED_TRACE(s.theTime);
        // The phase and the clock are both set before the frame, because the beacon depends on the
        // two together.
        hut->falls = {tAsteroidFallPhase{s.active, s.theTime}};
        level.levelTime->levelTime = s.clock;
        frames(*hut, 1);
        EXPECT_EQ(hut->lightOn, s.lit);
        EXPECT_EQ(hut->soundsOf("asteroidAlarm"), s.alarms);
    }
    // Two falls: the beacon is lit when either lights it.
    hut->falls = {tAsteroidFallPhase{-1, 20000}, tAsteroidFallPhase{1, 100}};
    frames(*hut, 1);
    EXPECT_EQ(hut->lightOn, 1);
    // Outside space, no beacon at all.
    level.levelSceneryStyle = STYLE_FOREST;
    // Put out by hand, since the last step left it lit. The falls still include a running shower,
    // so the style alone must keep it dark.
    hut->lightOn = 0;
    frames(*hut, 1);
    EXPECT_EQ(hut->lightOn, 0);
}

// --- deliveries, vane, shield, dolphin -----------------------------------------------------------------

TEST_F(OneShots, DeliveriesTakeOneBuilderAndOneItem) {
    struct Case {
        const char* key;
        int item;
    };
    for (const Case& c :
         {Case{"building_umbrella", RESOURCE_UMBRELLAS}, Case{"building_balloonHook", RESOURCE_BALLOONS},
          Case{"building_dragonShelter", RESOURCE_EGGS}}) {
        SCOPED_TRACE(c.key);
        load({"StartingPeople(4)", std::string(c.key) + "(10,5)"});
        tBuilding& delivery = *level.buildings->buildings[0];
        // Reach is forced so that the clicks depend on stock and the builder limit alone.
        delivery.canBeReached = 1;
        EXPECT_EQ(delivery.maxRepairers, 1);
        ASSERT_EQ(delivery.rebuildingResources->resources.size(), 1u);
        EXPECT_EQ(delivery.rebuildingResources->resources[0]->resourceType, c.item);
        EXPECT_EQ(delivery.rebuildingResources->resources[0]->amount, 1);
        // Three items are in stock and one is needed. A count of 2 after both clicks shows that
        // the second took nothing.
        level.resources->addResource(c.item, 3);
        // The position is read once, so both clicks land on the same spot whatever button is there
        // by then.
        const float bx = delivery.buttons->dx, by = delivery.buttons->dy;
        pointAt(delivery, bx, by, true);
        pointAt(delivery, bx, by, true);  // now the add button: already at its one builder
        EXPECT_EQ(assigned(delivery), 1);
        EXPECT_EQ(stock(c.item), 2);
    }
}

TEST_F(OneShots, TheWeatherVaneSwingsWithinItsRangeOnlyOnceBuilt) {
    load({"building_weatherStation(10,5)"});
    auto& station = dynamic_cast<tBuildingWeatherStation&>(only(BUILDING_WEATHERSTATION));
    // Seeded again after the load, so the swings do not depend on how many random numbers the load
    // drew.
    platform::SeedRnd(7);
    frames(station, 600);
    EXPECT_EQ(station.arrowScale, 0.0f) << "still while ruined";
    station.rebuilding_add(float(station.workToDo));
    ASSERT_EQ(station.state, BUILDINGSTATE_BUILT);
    float low = 0, high = 0;
    std::vector<int> statesSeen(3, 0);
    // Five minutes of frames, long enough with this seed for the arrow to pass through its three
    // states and beyond half its range on both sides.
    for (int i = 0; i < 64 * 300; ++i) {
        frames(station, 1);
        low = std::min(low, station.arrowScale);
        high = std::max(high, station.arrowScale);
        // The state is used as an index, so it must stay within 0 to 2.
        statesSeen[size_t(station.arrowState)] = 1;
        // An assertion, not an expectation, so an arrow out of range stops the test at once
        // instead of reporting on each of up to 19,200 frames.
        ASSERT_GE(station.arrowScale, -1.0f);
        ASSERT_LE(station.arrowScale, 1.0f);
    }
    EXPECT_EQ(statesSeen, (std::vector<int>{1, 1, 1}));
    EXPECT_LT(low, -0.5f);
    EXPECT_GT(high, 0.5f);
}

TEST_F(OneShots, AShieldFlickersOnceBuiltAndZapsAsteroidsInItsReach) {
    load({"building_shield(10,5)", "building_bakery(14,5)", "bridge_1_1(18,5)"});
    auto& shield = dynamic_cast<tBuildingShield&>(only(BUILDING_SHIELD));
    EXPECT_EQ(shield.asteroidLanded(shield.dx, shield.dy), ASTEROID_PASSES) << "unbuilt";
    // 20 frames are 312 ms, enough for several flickers if the shield were built.
    frames(shield, 20);
    EXPECT_EQ(shield.bFrame, 0);
    shield.rebuilding_add(30);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        frames(shield, 7);  // past 100 ms
        seen.push_back(shield.bFrame);
    }
    // Once built, the picture alternates between 1 and 2 and does not return to the unbuilt 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    // One pixel either side of the shield's reach of 150.
    EXPECT_EQ(shield.asteroidLanded(shield.dx + 149, shield.dy), ASTEROID_ZAPPED);
    EXPECT_EQ(shield.asteroidLanded(shield.dx + 151, shield.dy), ASTEROID_PASSES);
    // Other standing buildings stop an asteroid unharmed; bridges let it pass.
    tBuilding& bakery = only(BUILDING_BAKERY);
    bakery.state = BUILDINGSTATE_PRODUCING;
    EXPECT_EQ(bakery.asteroidLanded(bakery.dx + 44, bakery.dy), ASTEROID_STOPPED);
    EXPECT_EQ(bakery.state, BUILDINGSTATE_PRODUCING);
    tBuilding& bridge = only(BUILDING_BRIDGE);
    // Even a finished bridge lets the asteroid through, so passing does not come from being a
    // ruin.
    bridge.state = BUILDINGSTATE_BUILT;
    EXPECT_EQ(bridge.asteroidLanded(bridge.dx, bridge.dy), ASTEROID_PASSES);
}

class FreedCount : public Recording<tBuildingTrappedDolphin> {
public:
    using Recording<tBuildingTrappedDolphin>::Recording;
    int released = 0;
    // Counts the call instead of carrying it out, so the test sees how often the dolphin is let
    // go.
    void releaseDolphin() override { ++released; }
};

TEST_F(OneShots, TheTrappedDolphinStrugglesBubblingAndIsFreedOnceByWorkAlone) {
    load({"StartingPeople(2)"});
    auto dolphin = std::make_shared<FreedCount>(findBuildingKind("building_trappedDolphin"));
    dolphin->init_general(10, 5, level.buildings.get());
    dolphin->canBeReached = 1;
    // Made outside the level script, so it is put into the building list by hand.
    level.buildings->buildings.push_back(dolphin);
    EXPECT_TRUE(dolphin->rebuildingResources->resources.empty()) << "no cost";
    // A new dolphin starts somewhere within its 3 s rest. The test then sets the timer to 0, so
    // that the frame counts below start from a known point.
    EXPECT_GE(dolphin->aniTime, 0.0f);
    EXPECT_LE(dolphin->aniTime, 3000.0f);

    dolphin->aniTime = 0;
    // 192 frames are exactly 3000 ms, which still counts as rest; the next frame passes the limit
    // and starts the struggle.
    frames(*dolphin, 192);  // 3 s of rest
    EXPECT_EQ(dolphin->aniFrame, DOLPHIN_RESTING);
    EXPECT_TRUE(dolphin->bubbles.empty());
    frames(*dolphin, 1);
    EXPECT_EQ(dolphin->aniFrame, DOLPHIN_STRUGGLING);
    // Again the exact limit, 500 ms, so the struggle ends one frame later. A bubble every 4 of 32
    // frames makes the 8 counted below.
    frames(*dolphin, 32);  // 0.5 s of struggle, a bubble every 4 frames
    EXPECT_EQ(dolphin->aniFrame, DOLPHIN_STRUGGLING);
    frames(*dolphin, 1);
    EXPECT_EQ(dolphin->aniFrame, DOLPHIN_RESTING);
    EXPECT_EQ(dolphin->bubbles.size(), 8u);
    EXPECT_EQ(dolphin->bubbles[0], std::make_pair(dolphin->dx - 34, dolphin->dy - 8));

    // A free worker is all its build button needs.
    pointAt(*dolphin, dolphin->buttons->dx, dolphin->buttons->dy, true);
    EXPECT_EQ(assigned(*dolphin), 1);
    dolphin->rebuilding_add(400);
    // Work arriving after the finish must not free the dolphin a second time, so the count below
    // stays at 1.
    dolphin->rebuilding_add(10);  // a late builder
    EXPECT_EQ(dolphin->state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(dolphin->aniFrame, DOLPHIN_FREED);
    EXPECT_EQ(dolphin->released, 1);
    // Unlike the other one-shot buildings, a freed dolphin gives neither sparks nor the completion
    // sound.
    EXPECT_EQ(dolphin->sparks, 0);
    EXPECT_EQ(dolphin->soundsOf("buildingComplete"), 0);
    const size_t bubbled = dolphin->bubbles.size();
    // 300 frames, about 4.7 s, outlast a whole cycle of 3 s rest and half a second of struggle.
    frames(*dolphin, 300);
    EXPECT_EQ(dolphin->bubbles.size(), bubbled) << "a freed dolphin's net is still";
}

TEST_F(OneShots, FinishedOneShotsGiveSparksAndStayBuilt) {
    struct Case {
        const char* key;
        // Places one kind in its recording form. The kinds are different types, so the table holds
        // a function for each.
        PlaceRecorded place;
    };
    const std::vector<Case> cases = {
        {"building_umbrella", placeRecorded<tBuildingUmbrella>},
        {"building_balloonHook", placeRecorded<tBuildingBalloonHook>},
        {"building_dragonShelter", placeRecorded<tBuildingDragonShelter>},
        {"building_weatherStation", placeRecorded<tBuildingWeatherStation>},
        {"building_shield", placeRecorded<tBuildingShield>},
        {"building_coralLamp", placeRecorded<tBuildingCoralLamp>},
        {"building_house", placeRecorded<tBuildingHouse>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        load({});
        // Gives the building and the journal of its effects, which records what that same building
        // does.
        auto [building, journal] = c.place(*level.buildings, c.key, 10, 5);
        building->rebuilding_add(float(building->workToDo));
        // The full work is given twice, and the finish must still count once: one burst of sparks
        // and one sound.
        building->rebuilding_add(float(building->workToDo));
        frames(*building, 100);
        EXPECT_EQ(building->state, BUILDINGSTATE_BUILT);
        EXPECT_EQ(journal->sparks, 1);
        EXPECT_EQ(journal->soundsOf("buildingComplete"), 1);
    }
}

}  // namespace
