/*
 * Loads small villages from level lines and checks what the lines turn into and how the buildings
 * then behave. It starts with the table of kinds and the loader, then follows buildings through
 * repair, production, doors, stock and worker buttons. Tests set the state they need directly on
 * the level and its parts, then drive it through calls such as doEvents(), rebuilding_add() or a
 * simulated click. The parts hang together through the level, so many checks look at a neighbour:
 * the crew limit, the stock, the tiles or the pathfinder. The click tests also read and depend on
 * the global mouse state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingAntennae.h"
#include "level/buildings/tBuildingBakery.h"
#include "level/buildings/tBuildingBalloonHook.h"
#include "level/buildings/tBuildingBalloonage.h"
#include "level/buildings/tBuildingBridge.h"
#include "level/buildings/tBuildingBubbleCatcher.h"
#include "level/buildings/tBuildingChiefHut.h"
#include "level/buildings/tBuildingAI.h"
#include "level/buildings/tBuildingConsole.h"
#include "level/buildings/tBuildingControlSwitch.h"
#include "level/buildings/tBuildingControlPanel.h"
#include "level/buildings/tBuildingConveyerLever.h"
#include "level/buildings/tBuildingCoralLamp.h"
#include "level/buildings/tBuildingCrystalCutter.h"
#include "level/buildings/tBuildingDivingShop.h"
#include "level/buildings/tBuildingDragonShelter.h"
#include "level/buildings/tBuildingFishBox.h"
#include "level/buildings/tBuildingFoundry.h"
#include "level/buildings/tBuildingGate.h"
#include "level/buildings/tBuildingHelmeteers.h"
#include "level/buildings/tBuildingHouse.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildingLeverBin.h"
#include "level/buildings/tBuildingMeloBot.h"
#include "level/buildings/tBuildingPipes.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/buildings/tBuildingSawmill.h"
#include "level/buildings/tBuildingShield.h"
#include "level/buildings/tBuildingToolShed.h"
#include "level/buildings/tBuildingTrappedDolphin.h"
#include "level/buildings/tBuildingUmbrella.h"
#include "level/buildings/tBuildingVapourTrap.h"
#include "level/buildings/tBuildingWeatherStation.h"
#include "level/buildings/tBuildingWindmill.h"
#include "level/buildings/tBuildingZipWire.h"
#include "level/buildings/tBuildings.h"
#include "level/buildings/village.h"
#include "level/levelStyles.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"

namespace {

using buildingtests::Village;

// --- the kinds table --------------------------------------------------------------------------------

template <class Kind>
bool isA(const tBuildingRef& building) {
    // Null when the object is neither Kind nor derived from it, so this accepts subclasses too.
    return dynamic_cast<Kind*>(building.get()) != nullptr;
}

// Makes a building from each row of the kinds table and compares it with the row, then checks
// which type numbers have a kind at all.
TEST_F(Village, EveryRowsFactoryMakesItsClassWithTheRowsValues) {
    // The kinds with behaviour of their own; every other row makes a plain building.
    const std::vector<std::pair<std::string, bool (*)(const tBuildingRef&)>> ownClasses = {
        {"building_chiefhut", isA<tBuildingChiefHut>},
        {"building_house", isA<tBuildingHouse>},
        {"building_sawmill", isA<tBuildingSawmill>},
        {"building_windmill", isA<tBuildingWindmill>},
        {"building_bakery", isA<tBuildingBakery>},
        {"building_foundry", isA<tBuildingFoundry>},
        {"building_toolshed", isA<tBuildingToolShed>},
        {"building_balloonage", isA<tBuildingBalloonage>},
        {"building_vapourTrap", isA<tBuildingVapourTrap>},
        {"building_divingShop", isA<tBuildingDivingShop>},
        {"building_bubbleCatcher", isA<tBuildingBubbleCatcher>},
        {"building_helmeteers", isA<tBuildingHelmeteers>},
        {"building_crystalCutter", isA<tBuildingCrystalCutter>},
        {"building_umbrella", isA<tBuildingUmbrella>},
        {"building_dragonShelter", isA<tBuildingDragonShelter>},
        {"building_weatherStation", isA<tBuildingWeatherStation>},
        {"building_shield", isA<tBuildingShield>},
        {"building_coralLamp", isA<tBuildingCoralLamp>},
        {"building_trappedDolphin", isA<tBuildingTrappedDolphin>},
        {"building_balloonHook", isA<tBuildingBalloonHook>},
        {"building_fishBox", isA<tBuildingFishBox>},
        {"building_binaryLever", isA<tBuildingLeverBin>},
        {"building_controlPanel", isA<tBuildingControlPanel>},
        {"building_console", isA<tBuildingConsole>},
        {"building_ai", isA<tBuildingAI>},
        {"building_controlLever", isA<tBuildingControlSwitch>},
        {"building_pipes", isA<tBuildingPipes>},
        {"building_conveyerLever", isA<tBuildingConveyerLever>},
        {"zipwire_start_", isA<tBuildingZipWire>},
        {"lever_", isA<tBuildingLever>},
        {"gate_", isA<tBuildingGate>},
        {"GatePower_", isA<tBuildingPowerReceptical>},
        {"bridge_", isA<tBuildingBridge>},
        {"melobot_", isA<tBuildingMeloBot>},
        {"satelitedish_", isA<tBuildingAntennae>},
    };
    load({});
    // One flag for each type number from 0 to 44; a new type above that needs a larger list and a
    // longer loop below.
    std::vector<bool> typeMade(45, false);
    for (const tBuildingKind& row : buildingKinds()) {
        SCOPED_TRACE(row.key);
        tBuildingRef building = level.buildings->addBuilding(row.key, 10, 5);
        ASSERT_TRUE(building);
        // The building must point at the row itself, not at a copy with the same values.
        EXPECT_EQ(building->kind, &row);
        EXPECT_EQ(building->buildingType, row.buildingType);
        EXPECT_EQ(building->state, row.startState);
        EXPECT_EQ(building->workToDo, row.workToDo);
        // Checked for plain kinds as well: each building owns both resource lists and its buttons,
        // even where a list has nothing in it.
        ASSERT_TRUE(building->rebuildingResources && building->productionResources && building->buttons);
        bool own = false;
        // Keys are compared exactly, case included. Those ending in an underscore are the table's
        // keys for parts that carry a number in a level line.
        for (const auto& [key, check] : ownClasses) {
            if (key != row.key) continue;
            own = true;
            EXPECT_TRUE(check(building)) << "not made as its own class";
        }
        const tBuilding& made = *building;
        if (!own) {
            // An exact type check, since a cast to tBuilding would succeed for each of the classes
            // above. A kind that gains a class of its own fails here until it is added to the
            // list.
            EXPECT_EQ(typeid(made), typeid(tBuilding));
        }
        typeMade[size_t(row.buildingType)] = true;
    }
    for (int type = 0; type <= 44; ++type) {
        // The ten type numbers without a row. The loop demands agreement both ways: these must
        // have no kind, and each other number must have been made and be found by type.
        const bool belongsToNoKind = type == 7 || type == 8 || type == 9 || type == 15 || type == 16 ||
                                     type == 17 || type == 21 || type == 22 || type == 23 || type == 26;
        EXPECT_EQ(typeMade[size_t(type)], !belongsToNoKind) << type;
        EXPECT_EQ(findBuildingKindByType(type) != nullptr, !belongsToNoKind) << type;
    }
}

// Samples three behaviours that belong to single kinds: the hook's low buttons, the house's extra
// crew and the lamp's light.
TEST_F(Village, KindsWithTheirOwnBehaviourDoTheirThing) {
    load({"StartingPeople(2)", "building_house(12,5)", "building_balloonHook(16,5)", "building_bakery(20,5)"});
    tBuilding& house = only(BUILDING_HOUSE);
    tBuilding& hook = only(BUILDING_BALLOONHOOK);
    tBuilding& bakery = only(BUILDING_BAKERY);
    // The hook hangs low: its buttons sit 30 px lower than those of a kind of the same height would.
    const float halfHeight = hook.img ? float(platform::ImageHeight(hook.img)) / 2 : 0;
    // The usual place is 15 px above the top of the image, held below the topmost line. The extra
    // 30 is added after that limit, so even a hook at the very top has its buttons 30 px under the
    // line. Without an image the half height counts as 0.
    EXPECT_FLOAT_EQ(hook.buttons->dy, std::max(hook.dy - halfHeight - 15, tBuildingButtons::kTopmostY) + 30);
    // A built house raises the crew limit; a built bakery does not.
    house.state = BUILDINGSTATE_BUILT;
    // Producing is the finished state of a bakery, so it counts as standing and still must not
    // raise the crew.
    bakery.state = BUILDINGSTATE_PRODUCING;
    level.buildings->doEvents();
    EXPECT_EQ(level.workers->workerCount, 2 + WORKERS_PER_HOUSE);
    // Finishing a coral lamp lights it: it stops being dark at once.
    tBuildingRef lamp = level.buildings->addBuilding("building_coralLamp", 24, 5);
    ASSERT_TRUE(lamp);
    EXPECT_FALSE(lamp->givesLight());
    // Made fully dark first; otherwise a 0 afterwards would prove nothing.
    lamp->darkness = 1;
    // Exactly the work asked for is enough to finish; nothing beyond the target is needed.
    lamp->rebuilding_add(float(lamp->workToDo));
    EXPECT_TRUE(lamp->givesLight());
    EXPECT_EQ(lamp->darkness, 0.0f);
}

TEST_F(Village, ProducersTakeTheirInputAndGiveTheirOutput) {
    struct Case {
        const char* key;
        // The cost is paid to rebuild the building, the input is taken for production. Each pair
        // is a resource kind and its amount.
        std::vector<std::pair<int, int>> cost, input;
        int outputKind, outputAmount, maxGatherers, GatheringTime;
    };
    const std::vector<Case> cases = {
        {"building_sawmill", {{RESOURCE_WOOD, 10}}, {}, RESOURCE_WOOD, 2, 5, 6000},
        {"building_bakery", {{RESOURCE_WOOD, 20}}, {{RESOURCE_FLOUR, 1}}, RESOURCE_BREAD, 1, 1, 9000},
        {"building_toolshed", {{RESOURCE_WOOD, 10}}, {{RESOURCE_WOOD, 2}}, RESOURCE_TOOLS, 1, 5, 8000},
        {"building_crystalCutter",
         {{RESOURCE_WOOD, 20}, {RESOURCE_CRYSTALS, 1}},
         {{RESOURCE_WOOD, 15}},
         RESOURCE_CRYSTALS,
         1,
         3,
         2800},
        {"building_helmeteers",
         {{RESOURCE_WOOD, 10}, {RESOURCE_STONE, 5}},
         {{RESOURCE_STONE, 5}},
         RESOURCE_HARDHATS,
         2,
         2,
         2800},
    };
    load({});
    // Keeps the order of the list, so the kinds must stand in the building in the same order as in
    // the row.
    auto amounts = [](const tBuildingResourceRef& list) {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : list->resources) out.emplace_back(r->resourceType, r->amount);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tBuildingRef b = level.buildings->addBuilding(c.key, 10, 5);
        ASSERT_TRUE(b);
        EXPECT_EQ(amounts(b->rebuildingResources), c.cost);
        EXPECT_EQ(amounts(b->productionResources), c.input);
        // Asserted because the next lines read through it; a kind that makes nothing could have
        // none.
        ASSERT_TRUE(b->resourceProduced);
        EXPECT_EQ(b->resourceProduced->resourceType, c.outputKind);
        EXPECT_EQ(b->resourceProduced->amount, c.outputAmount);
        EXPECT_EQ(b->maxGatherers, c.maxGatherers);
        EXPECT_EQ(b->GatheringTime, c.GatheringTime);
    }
}

// --- the loader -------------------------------------------------------------------------------------

TEST_F(Village, LoaderReadsKeysInAnyCaseAndRejectsCellsOffTheGrid) {
    // Four of the eight lines are good. Capitals in the key and a space after the comma are
    // accepted; a column of 26 or -1, an unknown key and a space before the bracket are not.
    load({"Building_House(3,5)", "BUILDING_HOUSE(4, 5)", "building_house(26,5)", "building_house(-1,5)",
          "building_umbrella_finished(8,5)", "building_nonsense(1,1)", "building_house (6,5)",
          "building_chiefhut(2,5)"});
    ASSERT_EQ(level.buildings->buildings.size(), 4u);
    EXPECT_EQ(level.buildings->countOfType(BUILDING_HOUSE), 2);
    // The ending _finished gives the building its built state from the start.
    EXPECT_EQ(only(BUILDING_UMBRELLA).state, BUILDINGSTATE_BUILT);
    // Row 20 lies below the grid, so adding directly gives back null, just as the loader drops
    // such a line.
    EXPECT_EQ(level.buildings->addBuilding("building_house", 0, 20), nullptr);
}

// With two huts, the workers start from the later one at (7,4), while the door call goes to the
// earlier one. The indices 0 and 2 below rely on the buildings keeping the order of their lines.
TEST_F(Village, TheLastChiefHutIsHome) {
    load({"building_chiefhut(3,5)", "building_house(9,5)", "building_chiefhut(7,4)"});
    EXPECT_EQ(level.workers->startingX, 7);
    EXPECT_EQ(level.workers->startingY, 4);
    // The door that opens is the first hut's.
    level.buildings->openChiefHutDoor();
    EXPECT_EQ(level.buildings->buildings[0]->doorOpen, 1);
    EXPECT_EQ(level.buildings->buildings[2]->doorOpen, 0);
    // Goods that come home fly to the stock bar from the home hut.
    const tBuilding& home = *level.buildings->buildings[2];
    // Guards the checks below: were both huts at the same dx, the icons could not show which one
    // they came from.
    ASSERT_NE(home.dx, level.buildings->buildings[0]->dx);
    level.resources->addResource(RESOURCE_WOOD, 2);
    const auto& icons = level.resources->resParticleManager->resourceParticlesStore;
    // Two units of wood make two icons, one for each unit.
    ASSERT_EQ(icons.size(), 2u);
    for (const auto& icon : icons) {
        EXPECT_FLOAT_EQ(icon->dx, home.dx);
        EXPECT_FLOAT_EQ(icon->dy, home.dy);
    }
}

// The lines are shuffled on purpose. The loaded list puts the house first and then groups the
// parts: zip wires, the lever, gates with their power, bridges with theirs. The indices used
// further down depend on that order.
TEST_F(Village, PairedPartsFollowTheirLinesInLoaderOrder) {
    load({"zipwire_end_2(12,3)", "zipwire_start_2(4,5)", "zipwire_start_1(5,5)", "zipwire_end_1(15,5)",
          "GatePower_3(6,5)", "gate_3(8,5)", "GatePower_3(9,5)", "gate_4(11,5)", "bridge_1_5(13,5)",
          "bridgePower_5(14,5)", "lever_2(16,5)", "building_house(1,5)"});
    const auto& list = level.buildings->buildings;
    std::vector<int> types;
    for (const auto& b : list) types.push_back(b->buildingType);
    const std::vector<int> expected = {BUILDING_HOUSE, BUILDING_ZIPWIRE,         BUILDING_ZIPWIRE,
                                       BUILDING_LEVER, BUILDING_POWERRECEPTICAL, BUILDING_GATE,
                                       BUILDING_GATE,  BUILDING_POWERRECEPTICAL, BUILDING_BRIDGE};
    // A receptacle comes directly before the part it powers. Gate 4 has no power line and so
    // stands alone, and the two lines for gate 3 give one receptacle, not two.
    EXPECT_EQ(types, expected);
    // Loading a zip wire has to tell the pathfinder about it.
    EXPECT_EQ(level.pathfinder->zipWiresExist, 1);
    auto* late = dynamic_cast<tBuildingZipWire*>(list[1].get());
    auto* wire = dynamic_cast<tBuildingZipWire*>(list[2].get());
    // Both casts must succeed before the pointers are used; a wrong order in the list would give
    // null here.
    ASSERT_TRUE(late && wire);
    EXPECT_EQ(late->zipWireID, 2);
    EXPECT_EQ(late->gridXend, -1);  // its end line came first
    // Wire 1 had its start before its end and so was joined, with the end at column 15.
    EXPECT_EQ(wire->gridXend, 15);
    // A cast to a reference throws if the class is wrong, so no separate check is needed.
    EXPECT_EQ(dynamic_cast<tBuildingLever&>(*list[3]).leverID, 2);
    // The last power line of a digit gives the one receptacle, joined to its gate.
    auto* receptacle = dynamic_cast<tBuildingPowerReceptical*>(list[4].get());
    ASSERT_TRUE(receptacle);
    // Column 9 comes from the second GatePower_3 line; the first one, at column 6, was replaced.
    EXPECT_EQ(receptacle->gridX, 9);
    EXPECT_EQ(receptacle->activatedBuilding, list[5].get());
    EXPECT_EQ(dynamic_cast<tBuildingGate&>(*list[5]).gateID, 3);
    auto* bridge = dynamic_cast<tBuildingBridge*>(list[8].get());
    ASSERT_TRUE(bridge);
    // In bridge_1_5 the first number is the direction and the second the id that bridgePower_5
    // refers to.
    EXPECT_EQ(bridge->direction, 1);
    EXPECT_EQ(bridge->bridgeID, 5);
    EXPECT_EQ(dynamic_cast<tBuildingPowerReceptical&>(*list[7]).activatedBuilding, bridge);
}

// Five boxes cannot be split into pairs, and four levers are fewer than a level might hold.
// Loading must end all the same, with each box and lever given a value.
TEST_F(Village, DealersNeverHangOnTooFewBoxesOrLevers) {
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) lines.push_back("building_fishBox(" + std::to_string(3 + i) + ",5)");
    for (int i = 0; i < 4; ++i) lines.push_back("building_binaryLever(" + std::to_string(10 + i) + ",5)");
    load(lines);
    std::vector<int> symbols, values;
    for (const auto& b : level.buildings->buildings) {
        if (auto* box = dynamic_cast<tBuildingFishBox*>(b.get())) symbols.push_back(box->symbolId);
        if (auto* lever = dynamic_cast<tBuildingLeverBin*>(b.get())) values.push_back(lever->number);
    }
    // Sorted because the deal may hand the values out in any order; the test cares only which
    // values were dealt.
    std::sort(symbols.begin(), symbols.end());
    std::sort(values.begin(), values.end());
    // The odd box out has no partner: it is left open and empty.
    EXPECT_EQ(symbols, (std::vector<int>{0, 1, 1, 2, 2}));
    // Each lever has its own power of two, so each combination of pulled levers has its own sum,
    // from 0 to 15.
    EXPECT_EQ(values, (std::vector<int>{1, 2, 4, 8}));
}

// --- crew limit, score, darkness --------------------------------------------------------------------

TEST_F(Village, BuiltHousesRaiseTheCrewLimitAndRuinedOnesDoNot) {
    load({"StartingPeople(3)", "building_house(4,5)", "building_house(8,5)", "building_house(12,5)"});
    auto& houses = level.buildings->buildings;
    houses[0]->state = BUILDINGSTATE_BUILT;
    houses[1]->state = BUILDINGSTATE_BUILT;
    level.buildings->doEvents();
    // Three starting people and five for each of the two built houses: 3 + 2 * 5 = 13. The third
    // house is still a ruin and adds none.
    EXPECT_EQ(level.workers->workerCount, 13);
    houses[1]->state = BUILDINGSTATE_REBUILDING;
    level.buildings->doEvents();
    // The limit is worked out anew from what stands, so it falls as well: 3 + 5 = 8.
    EXPECT_EQ(level.workers->workerCount, 8);
}

TEST_F(Village, ScoreCountsOnlyStandingBuildings) {
    load({"building_house(4,5)", "building_umbrella_finished(8,5)", "building_sawmill(12,5)"});
    // Only the finished umbrella counts yet, with 50; the house and the sawmill are still ruins.
    EXPECT_EQ(level.buildings->getBuildingsScore(), 50);
    level.buildings->buildings[0]->state = BUILDINGSTATE_BUILT;
    level.buildings->buildings[2]->state = BUILDINGSTATE_PRODUCING;
    // The house and the sawmill together add 200. Built and producing both count as standing.
    EXPECT_EQ(level.buildings->getBuildingsScore(), 250);
}

TEST_F(Village, ALitLampLightsWhatIsNearByDistance) {
    load({"building_coralLamp_finished(10,5)", "building_house(20,5)"});
    // The lamp's line alone has turned the level dark; without that the darkness below would mean
    // nothing.
    ASSERT_EQ(level.pathfinder->itsDark, 1);
    const tBuilding& lamp = *level.buildings->buildings[0];
    // Places a tile level with the lamp, so its distance is just dx, and adds it to the level
    // where the light can reach it.
    auto tileAt = [&](float dx) {
        auto tile = std::make_shared<tTile>();
        tile->dx = lamp.dx + dx;
        tile->dy = lamp.dy;
        level.tiles->addTile(tile);
        return tile;
    };
    auto half = tileAt(140), edge = tileAt(280), near = tileAt(28);
    // Run again here because the tiles were added after loading.
    level.buildings->initDarkness();
    // Darkness grows evenly with distance and is full at 280 px: 140 / 280 gives 0.5 and 28 / 280
    // gives 0.1.
    EXPECT_FLOAT_EQ(half->darkness, 0.5f);
    EXPECT_FLOAT_EQ(edge->darkness, 1.0f);
    EXPECT_FLOAT_EQ(near->darkness, 0.1f);
    EXPECT_EQ(lamp.darkness, 0.0f);
    // By the same rule 400 px would give about 1.43, so the value is held at 1.
    EXPECT_EQ(level.buildings->buildings[1]->darkness, 1.0f);  // 400 px away
}

// --- building life ----------------------------------------------------------------------------------

// Counts the finishing tasks, which must run once however many builders arrive.
class CountingHouse : public tBuildingHouse {
public:
    using tBuildingHouse::tBuildingHouse;
    int finished = 0;
    // Counts the call and then passes it on, so the house still does its own finishing tasks.
    void rebuilding_otherTasks() override {
        ++finished;
        tBuildingHouse::rebuilding_otherTasks();
    }
};

TEST_F(Village, WorkFinishesABuildingOnceEvenPastItsTarget) {
    load({});
    auto house = std::make_shared<CountingHouse>(findBuildingKind("building_house"));
    // The house is tied to the level's buildings but not put in their list, which is enough to
    // work on it directly.
    house->init_general(10, 5, level.buildings.get());
    struct Step {
        float work;
        int state;
        float percent;
        int frame;
    };
    // The house needs 100, so here the percentage equals the work done so far. The sums are 30,
    // 40, 70 and 120: the last is not cut back to 100. The fifth step would make 170, but a built
    // house takes no more work.
    const std::vector<Step> steps = {
        {30, BUILDINGSTATE_REBUILDING, 30, 0}, {10, BUILDINGSTATE_REBUILDING, 40, 1},
        {30, BUILDINGSTATE_REBUILDING, 70, 2}, {50, BUILDINGSTATE_BUILT, 120, 3},
        {50, BUILDINGSTATE_BUILT, 120, 3},  // a late builder adds nothing
    };
    for (const Step& s : steps) {
        house->rebuilding_add(s.work);
        EXPECT_EQ(house->state, s.state);
        EXPECT_FLOAT_EQ(house->percentageFinished, s.percent);
        // The picture follows the percentage; in these steps 30 shows frame 0, 40 frame 1, 70
        // frame 2 and the finished house frame 3.
        EXPECT_EQ(house->progressFrame(), s.frame);
    }
    // Checked after the late builder's step too, so work that comes after the finish cannot run
    // the tasks again.
    EXPECT_EQ(house->finished, 1);
}

TEST_F(Village, AFinishedProducerOpensToGatherersWhoLeaveWithAFreshLoad) {
    load({"building_sawmill(10,5)"});
    tBuilding& mill = only(BUILDING_SAWMILL);
    // Enough work in one call to finish the sawmill, which then opens for production instead of
    // resting as built.
    mill.rebuilding_add(300);
    EXPECT_EQ(mill.state, BUILDINGSTATE_PRODUCING);
    auto worker = tWorker::init(level.workers.get(), 2, 5, 10, 5, WORKERSTATE_GATHERING);
    // Hands over the load, sends the worker home and opens the door, all in one call.
    mill.production_workerFinished(worker.get());
    ASSERT_TRUE(worker->resourceCarried);
    EXPECT_EQ(worker->resourceCarried->resourceType, RESOURCE_WOOD);
    EXPECT_EQ(worker->resourceCarried->amount, 2);
    // Changing the carried amount must leave the mill's own output at 2. If both shared one
    // object, one worker's load would alter what all later workers get.
    worker->resourceCarried->amount = 99;
    EXPECT_EQ(mill.resourceProduced->amount, 2);
    EXPECT_EQ(worker->jobToDo, WORKERSTATE_HOME);
    EXPECT_EQ(mill.doorOpen, 1);
}

TEST_F(Village, TheDoorShutsOneAndAHalfSecondsAfterTheLastOpening) {
    load({"building_house(10,5)"});
    tBuilding& house = only(BUILDING_HOUSE);
    // Each door step is half a second. That value is exact in a float, so three steps add up to
    // precisely 1500 ms and the edge can be tested.
    g.gameDelta = 0.5f;
    house.openDoor();
    house.doEvents_door();
    house.doEvents_door();
    house.openDoor();  // opened again: the wait starts over
    // The two steps before had brought the wait to 1000 ms; without the reset the door would shut
    // two steps from here.
    EXPECT_EQ(house.doorTimer, 0.0f);
    house.doEvents_door();
    house.doEvents_door();
    house.doEvents_door();
    EXPECT_EQ(house.doorOpen, 1);  // exactly 1500 ms is not past the wait
    house.doEvents_door();
    EXPECT_EQ(house.doorOpen, 0);
}

// --- input stock ------------------------------------------------------------------------------------

TEST_F(Village, TheStockNeverGoesBelowZero) {
    // Fourteen wood is one less than the cutter's input of 15, so the first request must fail as a
    // whole.
    load({"resource_wood(14)", "building_crystalCutter(10,5)"});
    tBuilding& cutter = only(BUILDING_CRYSTALCUTTER);
    auto worker = tWorker::init(level.workers.get(), 2, 5, 10, 5, WORKERSTATE_GATHERING);
    // All or nothing: the call reports 0, the worker carries nothing and the 14 wood stay where
    // they are.
    EXPECT_EQ(cutter.productionResources->giveWorkerResource(worker.get()), 0);
    EXPECT_FALSE(worker->resourceCarried);
    EXPECT_EQ(stock(RESOURCE_WOOD), 14);
    // Paying a cost that is not covered must take nothing, not even the part that is there.
    cutter.rebuildingResources->depleteResources();  // 20 wood and a crystal are not there
    EXPECT_EQ(stock(RESOURCE_WOOD), 14);
    // The cost list itself must stay as it was and not be used up by the attempt.
    EXPECT_EQ(cutter.rebuildingResources->resources[0]->amount, 20);
    level.resources->addResource(RESOURCE_WOOD, 1);
    // With the fifteenth wood the same request succeeds and brings the stock to exactly 0.
    EXPECT_EQ(cutter.productionResources->giveWorkerResource(worker.get()), 1);
    EXPECT_EQ(stock(RESOURCE_WOOD), 0);
    EXPECT_EQ(worker->resourceCarried->amount, 15);
}

// --- worker buttons ---------------------------------------------------------------------------------

TEST_F(Village, TheBuildCostIsPaidOnceAndOnlyWhenAWorkerLeaves) {
    // A house costs 10 wood, so 25 would cover two payments; a second charge would show as 5
    // instead of failing for lack of wood.
    load({"StartingPeople(2)", "resource_wood(25)", "building_house(10,5)"});
    tBuilding& house = only(BUILDING_HOUSE);
    const float bx = house.buttons->dx, by = house.buttons->dy;

    // No crew yet: the click does nothing and costs nothing.
    level.workers->workerCount = 0;
    pointAt(house, bx, by, true);
    EXPECT_EQ(assigned(house), 0);
    EXPECT_EQ(stock(RESOURCE_WOOD), 25);

    // Under the sea without a diving suit nobody leaves: still nothing paid.
    level.workers->workerCount = 2;
    // The crew is back, so the sea is now the one thing that keeps the worker from leaving.
    level.levelSceneryStyle = STYLE_SEA;
    pointAt(house, bx, by, true);
    EXPECT_EQ(assigned(house), 0);
    EXPECT_EQ(stock(RESOURCE_WOOD), 25);

    level.levelSceneryStyle = STYLE_FOREST_1;
    pointAt(house, bx, by, true);
    EXPECT_EQ(assigned(house), 1);
    // The click is used up, so nothing else can react to it in the same frame.
    EXPECT_EQ(g.mouseHit, 0);
    // The first worker to leave pays the 10 wood, 25 - 10 = 15; the two clicks before had paid
    // nothing.
    EXPECT_EQ(stock(RESOURCE_WOOD), 15);

    // Everyone called home; building again is free.
    level.workers->sendHomeFromBuilding(&house, 0);
    // Cuts the remaining links to the house, so that assigned() below counts only workers sent by
    // the new click.
    for (const auto& w : level.workers->workers) w->target_building = nullptr;
    pointAt(house, bx, by, true);
    EXPECT_EQ(stock(RESOURCE_WOOD), 15);
    // At least one must leave, which shows that the unchanged stock comes from a free rebuild and
    // not from a click that did nothing.
    EXPECT_GE(assigned(house), 1);
}

TEST_F(Village, AClickWhereRemoveAndAddOverlapDoesBoth) {
    // Ten wood cover the build cost once; the second worker joins without a further payment.
    load({"StartingPeople(5)", "resource_wood(10)", "building_house(10,5)"});
    tBuilding& house = only(BUILDING_HOUSE);
    level.workers->workerCount = 5;
    const float bx = house.buttons->dx, by = house.buttons->dy;
    pointAt(house, bx, by, true);
    pointAt(house, bx, by, true);
    ASSERT_EQ(assigned(house), 2);
    // Taken before the double click, to compare with the number of workers outside afterwards.
    const size_t out = level.workers->workers.size();
    pointAt(house, bx + 16, by - 1, true);  // inside a remove circle and the add circle
    EXPECT_EQ(g.mouseHit, 0);
    // One is removed and one added, so the number stays at 2. Were just one of the two handled, it
    // would be 1 or 3.
    EXPECT_EQ(assigned(house), 2);
    // The worker sent home is not taken off the list by the click, so the list must not shrink.
    EXPECT_GE(level.workers->workers.size(), out);
}

TEST_F(Village, ButtonsStayBelowTheTopAndSomeKindsHaveNone) {
    load({"building_house(10,0)", "building_chiefhut(2,5)", "gate_1(6,5)", "GatePower_1(7,5)",
          "resource_wood(10)"});
    level.workers->workerCount = 3;
    // A house in the top row would have its buttons above the screen's limit, so they are held at
    // kTopmostY.
    EXPECT_EQ(only(BUILDING_HOUSE).buttons->dy, tBuildingButtons::kTopmostY);
    EXPECT_EQ(only(BUILDING_CHIEFHUT).buttons->visible, 0);
    tBuilding& gate = only(BUILDING_GATE);
    // The gate gets everything else a click needs: it can be reached, crew is free, and wood and a
    // crystal are in stock. What is left to refuse the click is the kind itself.
    gate.canBeReached = 1;
    level.resources->addResource(RESOURCE_CRYSTALS, 1);
    pointAt(gate, gate.buttons->dx, gate.buttons->dy, true);
    EXPECT_EQ(assigned(gate), 0);
    // The click is not used up, so it stays available to whatever else is under the mouse.
    EXPECT_EQ(g.mouseHit, 1);
}

TEST_F(Village, AnUnreachableBuildingTakesNoClicks) {
    load({"StartingPeople(2)", "resource_wood(10)", "building_house(10,5)"});
    tBuilding& house = only(BUILDING_HOUSE);
    level.workers->workerCount = 2;
    // Crew and wood are both at hand, so reachability is the one thing that can stop the click. It
    // is set after loading, which may have worked out its own value.
    house.canBeReached = 0;
    pointAt(house, house.buttons->dx, house.buttons->dy, true);
    EXPECT_EQ(assigned(house), 0);
    // A refused click must not charge the build cost either.
    EXPECT_EQ(stock(RESOURCE_WOOD), 10);
}

}  // namespace
