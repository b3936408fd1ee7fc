/*
 * Keeps one constant table of building kinds and answers the lookups made on it: by level key, by
 * the name of a script line and by type number. A lookup returns a pointer to the row inside the
 * table; makeBuilding calls the factory in that row, which hands the row's address to the new
 * building. tBuilding then reads its cost, limits, texts and start state from its row when it is
 * initialised. The rows are never changed, so these pointers stay good while the program runs.
 * Lookups scan from the top, which makes row order matter where two rows could match.
 */
#include "level/buildings/buildingKinds.h"

#include "level/buildings/tBuildingAI.h"
#include "level/buildings/tBuildingAntennae.h"
#include "level/buildings/tBuildingBakery.h"
#include "level/buildings/tBuildingBalloonHook.h"
#include "level/buildings/tBuildingBalloonage.h"
#include "level/buildings/tBuildingBridge.h"
#include "level/buildings/tBuildingBubbleCatcher.h"
#include "level/buildings/tBuildingChiefHut.h"
#include "level/buildings/tBuildingConsole.h"
#include "level/buildings/tBuildingControlPanel.h"
#include "level/buildings/tBuildingControlSwitch.h"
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
#include "shell/bl.h"

namespace {

// Short names keep a row on one line. Rows are filled by position, so their values must follow the
// order of the fields in tBuildingKind: two numbers swapped by mistake still compile. A new field
// is best put at the end with a default, as buttonAction is; otherwise the rows have to be
// extended one by one.
constexpr int REB = BUILDINGSTATE_REBUILDING;
// The rows that start built are one-shot kinds without worker buttons, such as building_ai: no
// click on them sends a worker.
constexpr int BLT = BUILDINGSTATE_BUILT;
// The switch rows start in this state and so take a worker without being rebuilt first. Producer
// rows start as ruins, and tBuilding moves them here when their work is complete.
constexpr int PRD = BUILDINGSTATE_PRODUCING;
constexpr int ONE = BUILDINGROLE_ONESHOT;
// The role counts as much as the output: tBuilding loads a worker with goods only when the kind is
// a producer and has a product. It also decides which state is drawn as finished, producing for a
// producer and built for a one-shot.
constexpr int PRO = BUILDINGROLE_PRODUCER;
constexpr int SWI = BUILDINGROLE_SWITCH;
constexpr int NAM = BUILDINGPLACE_NAMED;
constexpr int NUM = BUILDINGPLACE_NUMBERED;
// Carried by "GatePower_" alone. The search for named kinds passes over it, just as it passes over
// the numbered kinds.
constexpr int PTN = BUILDINGPLACE_PARTNER;

// Naming a class in a row creates its factory. The class needs a constructor that takes the
// address of a row, and a shared pointer to it must convert to tBuildingRef.
template <class Kind>
tBuildingRef make(const tBuildingKind& kind) {
    // The building gets the address of the row and not a copy, so the row has to outlive it. The
    // rows of the table do; a tBuildingKind made on the stack would not.
    return std::make_shared<Kind>(&kind);
}

// The suffix is spelled here once. Both the search for a name and the later test in
// tBuilding::loadFromScript get it through finishedKey, so the two cannot drift apart.
constexpr const char* kFinishedSuffix = "_finished";

// clang-format off
const std::vector<tBuildingKind> kKinds = {
    // key, factory, type, image, work, builders, cost, left, right, score, build text, gatherers,
    // gathering ms, input, output, gathering text, start state, role, no buttons, no bubbles,
    // may start finished, placed by, what its gather button shows when it gives no goods
    {"building_chiefhut", make<tBuildingChiefHut>, BUILDING_CHIEFHUT, "building.hut", 0, 0, {}, 1, 1, 0, "", 0, 0, {}, {}, "", BLT, ONE, 1, 1, 0, NAM},
    {"building_house", make<tBuildingHouse>, BUILDING_HOUSE, "building.house", 100, 10, {{RESOURCE_WOOD, 10}}, 40, 35, 50, "[Build_house]", 0, 0, {}, {}, "", REB, ONE, 0, 1, 0, NAM},
    {"building_sawmill", make<tBuildingSawmill>, BUILDING_SAWMILL, "building.sawmill", 300, 10, {{RESOURCE_WOOD, 10}}, 60, 20, 150, "[Build_Sawmill]", 5, 6000, {}, {RESOURCE_WOOD, 2}, "[Gather_Sawmill]", REB, PRO, 0, 0, 0, NAM},
    {"building_bakery", make<tBuildingBakery>, BUILDING_BAKERY, "building.bakery", 300, 10, {{RESOURCE_WOOD, 20}}, 60, 20, 180, "[Build_Bakery]", 1, 9000, {{RESOURCE_FLOUR, 1}}, {RESOURCE_BREAD, 1}, "[Gather_Bakery]", REB, PRO, 0, 0, 0, NAM},
    {"building_windmill", make<tBuildingWindmill>, BUILDING_WINDMILL, "building.windmill", 250, 7, {{RESOURCE_WOOD, 10}}, 20, 20, 80, "[Build_Windmill]", 1, 6000, {}, {RESOURCE_FLOUR, 1}, "[Gather_Windmill]", REB, PRO, 0, 0, 0, NAM},
    {"building_weatherStation", make<tBuildingWeatherStation>, BUILDING_WEATHERSTATION, "building.weatherStation", 200, 10, {{RESOURCE_WOOD, 10}}, 35, 35, 120, "[Build_WeatherStation]", 0, 0, {}, {}, "", REB, ONE, 0, 0, 0, NAM},
    {"building_toolshed", make<tBuildingToolShed>, BUILDING_TOOLSHED, "building.toolshed", 240, 8, {{RESOURCE_WOOD, 10}}, 60, 35, 150, "[Build_Toolshed]", 5, 8000, {{RESOURCE_WOOD, 2}}, {RESOURCE_TOOLS, 1}, "[Gather_Toolshed]", REB, PRO, 0, 0, 0, NAM},
    {"building_umbrella", make<tBuildingUmbrella>, BUILDING_UMBRELLA, "building.umbrella", 1, 1, {{RESOURCE_UMBRELLAS, 1}}, 1, 1, 50, "[Build_Umbrella]", 0, 0, {}, {}, "", REB, ONE, 0, 0, 1, NAM},
    {"building_dragonShelter", make<tBuildingDragonShelter>, BUILDING_DRAGONSHELTER, "building.shelter", 1, 1, {{RESOURCE_EGGS, 1}}, 1, 1, 120, "[Build_Shelter]", 0, 0, {}, {}, "", REB, ONE, 0, 0, 0, NAM},
    {"building_balloonage", make<tBuildingBalloonage>, BUILDING_BALLOONAGE, "building.balloonage", 300, 8, {{RESOURCE_WOOD, 10}, {RESOURCE_STONE, 10}}, 65, 50, 175, "[Build_Balloonage]", 1, 4000, {}, {RESOURCE_BALLOONS, 1}, "[Gather_Balloonage]", REB, PRO, 0, 0, 0, NAM},
    {"building_balloonHook", make<tBuildingBalloonHook>, BUILDING_BALLOONHOOK, "building.balloon.hook", 10, 1, {{RESOURCE_BALLOONS, 1}}, 1, 1, 100, "[Build_BalloonHook]", 0, 0, {}, {}, "", REB, ONE, 0, 0, 0, NAM},
    {"building_foundry", make<tBuildingFoundry>, BUILDING_FOUNDRY, "building.foundry", 300, 12, {{RESOURCE_STONE, 15}}, 60, 35, 150, "[Build_Foundry]", 5, 7500, {{RESOURCE_SCRAPMETAL, 2}}, {RESOURCE_SHEETMETAL, 2}, "[Gather_Foundry]", REB, PRO, 0, 0, 0, NAM},
    {"building_pipes", make<tBuildingPipes>, BUILDING_PIPES, "building.pipes", 50, 10, {{RESOURCE_SHEETMETAL, 4}}, 1, 1, 200, "[Build_pipe]", 0, 0, {}, {}, "", REB, ONE, 0, 0, 0, NAM},
    {"building_vapourTrap", make<tBuildingVapourTrap>, BUILDING_VAPOURTRAP, "building.vapourTrap", 200, 10, {{RESOURCE_WOOD, 5}, {RESOURCE_STONE, 10}}, 65, 50, 125, "[Build_vapourTrap]", 3, 2000, {}, {RESOURCE_VAPOUR, 1}, "[Gather_Vapour]", REB, PRO, 0, 0, 0, NAM},
    {"building_divingShop", make<tBuildingDivingShop>, BUILDING_DIVINGSHOP, "building.DivingShop", 200, 10, {{RESOURCE_WOOD, 10}, {RESOURCE_SHEETMETAL, 2}}, 65, 50, 160, "[Build_DivingShop]", 3, 2000, {{RESOURCE_RUBBER, 1}}, {RESOURCE_DIVINGSUITS, 1}, "[Gather_DivingShop]", REB, PRO, 0, 1, 0, NAM},
    {"building_bubbleCatcher", make<tBuildingBubbleCatcher>, BUILDING_BUBBLECATCHER, "building.bubbleCatcher", 150, 10, {{RESOURCE_SHEETMETAL, 2}, {RESOURCE_CORAL, 2}}, 65, 50, 210, "[Build_bubbleCatcher]", 4, 3000, {}, {RESOURCE_BALLOONS, 1}, "[Gather_bubbles]", REB, PRO, 0, 1, 0, NAM},
    {"building_coralLamp", make<tBuildingCoralLamp>, BUILDING_CORALLAMP, "building.coralLamp", 50, 5, {{RESOURCE_SCRAPMETAL, 2}, {RESOURCE_CORAL, 2}}, 30, 30, 100, "[Build_coralLamp]", 4, 0, {}, {}, "[Gather_bubbles]", REB, ONE, 0, 1, 1, NAM},
    {"building_trappedDolphin", make<tBuildingTrappedDolphin>, BUILDING_TRAPPEDDOLPHIN, "building.dolphin", 400, 10, {}, 50, 50, 150, "[Build_dolphin]", 4, 0, {}, {}, "", REB, ONE, 0, 1, 0, NAM},
    {"building_helmeteers", make<tBuildingHelmeteers>, BUILDING_HELMETEERS, "building.Helmeteers", 200, 10, {{RESOURCE_WOOD, 10}, {RESOURCE_STONE, 5}}, 65, 50, 230, "[Build_Helmeteers]", 2, 2800, {{RESOURCE_STONE, 5}}, {RESOURCE_HARDHATS, 2}, "[Gather_Helmeteers]", REB, PRO, 0, 0, 0, NAM},
    {"building_astroOutfitters", make<tBuilding>, BUILDING_ASTROOUTFITTERS, "building.AstroOutfitters", 200, 10, {{RESOURCE_SCRAPMETAL, 2}, {RESOURCE_CRYSTALS, 1}}, 65, 50, 250, "[Build_AstroOutfitters]", 5, 2800, {{RESOURCE_SPACELEAF, 1}}, {RESOURCE_SPACESUITS, 1}, "[Gather_AstroOutfitters]", REB, PRO, 0, 0, 0, NAM},
    {"building_conveyerLever", make<tBuildingConveyerLever>, BUILDING_LEVER, "building.lever.metal", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "[Gather_SwitchConveyer]", PRD, SWI, 0, 0, 0, NAM, BUTTONACTION_PULL},
    {"building_crystalCutter", make<tBuildingCrystalCutter>, BUILDING_CRYSTALCUTTER, "building.CrystalCutter", 200, 10, {{RESOURCE_WOOD, 20}, {RESOURCE_CRYSTALS, 1}}, 65, 50, 250, "[Build_CrystalCutter]", 3, 2800, {{RESOURCE_WOOD, 15}}, {RESOURCE_CRYSTALS, 1}, "[Gather_CrystalCutter]", REB, PRO, 0, 0, 0, NAM},
    {"building_shield", make<tBuildingShield>, BUILDING_SHIELD, "building.Shield", 30, 5, {{RESOURCE_CRYSTALS, 1}}, 40, 40, 150, "[Build_Shield]", 3, 0, {}, {}, "", REB, ONE, 0, 0, 0, NAM},
    {"building_fishBox", make<tBuildingFishBox>, BUILDING_FISHBOX, "building.fishBox", 30, 5, {}, 1, 1, 0, "", 1, 10, {}, {}, "[FishBox]", PRD, SWI, 0, 1, 0, NAM, BUTTONACTION_OPEN},
    {"building_binaryLever", make<tBuildingLeverBin>, BUILDING_LEVERBIN, "building.lever.metal", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "", PRD, SWI, 0, 0, 0, NAM, BUTTONACTION_PULL},
    {"building_controlPanel", make<tBuildingControlPanel>, BUILDING_CONTROLPANEL, "building.controlPanel", 30, 5, {}, 40, 40, 0, "", 3, 0, {}, {}, "", PRD, SWI, 0, 0, 0, NAM, BUTTONACTION_PRESS},
    {"building_ai", make<tBuildingAI>, BUILDING_AI, "building.ai", 30, 5, {}, 40, 40, 0, "", 3, 0, {}, {}, "", BLT, ONE, 1, 0, 0, NAM},
    {"building_controlLever", make<tBuildingControlSwitch>, BUILDING_CONTROLSWITCH, "building.lever.metal", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "", PRD, SWI, 0, 0, 0, NAM, BUTTONACTION_PULL},
    {"building_console", make<tBuildingConsole>, BUILDING_CONSOLE, "building.console", 30, 5, {}, 40, 40, 0, "", 3, 0, {}, {}, "", BLT, ONE, 1, 0, 0, NAM},
    // Kinds placed by numbered lines ("lever_3(x, y)"): the kind reads what follows the prefix.
    {"zipwire_start_", make<tBuildingZipWire>, BUILDING_ZIPWIRE, "building.zipwire", 0, 0, {}, 1, 1, 0, "", 0, 0, {}, {}, "", REB, ONE, 1, 0, 0, NUM},
    {"lever_", make<tBuildingLever>, BUILDING_LEVER, "building.lever", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "", PRD, SWI, 0, 0, 0, NUM, BUTTONACTION_PULL},
    {"gate_", make<tBuildingGate>, BUILDING_GATE, "building.gate", 1, 1, {{RESOURCE_CRYSTALS, 1}}, 5, 5, 120, "[Build_gate]", 0, 0, {}, {}, "", REB, ONE, 1, 0, 0, NUM},
    {"GatePower_", make<tBuildingPowerReceptical>, BUILDING_POWERRECEPTICAL, "building.receptical", 1, 1, {{RESOURCE_CRYSTALS, 1}}, 5, 5, 100, "[Build_powerReceptical]", 0, 0, {}, {}, "", REB, ONE, 0, 0, 0, PTN},
    {"bridge_", make<tBuildingBridge>, BUILDING_BRIDGE, "building.bridge", 1, 1, {{RESOURCE_CRYSTALS, 1}}, 5, 5, 200, "[Build_bridge]", 0, 0, {}, {}, "", REB, ONE, 1, 0, 0, NUM},
    {"melobot_", make<tBuildingMeloBot>, BUILDING_MELOBOT, "building.melobot", 30, 5, {}, 1, 1, 0, "", 1, 10, {}, {}, "[Melbot Switch]", PRD, SWI, 0, 0, 0, NUM, BUTTONACTION_RING},
    {"satelitedish_", make<tBuildingAntennae>, BUILDING_ANTENNAE, "building.antennae", 30, 5, {}, 1, 1, 0, "", 1, 0, {}, {}, "", REB, ONE, 1, 0, 0, NUM},
};
// clang-format on

}  // namespace

// Hands out the table itself, so the addresses of its rows are the ones the lookups return. The
// table is filled during static initialisation; a static object in another source file must not
// ask for it while it is being constructed, as the order between source files is not fixed.
const std::vector<tBuildingKind>& buildingKinds() {
    return kKinds;
}

// Compares whole keys, so a numbered line has to be cut down to its prefix first: "lever_" finds
// its row, "lever_3" finds none. A "_finished" key finds none either. Rows of all three ways of
// placing take part.
const tBuildingKind* findBuildingKind(const std::string& key) {
    for (const auto& kind : kKinds)
        if (bl::sameIgnoringCase(key, kind.key)) return &kind;
    return nullptr;
}

// A type number can belong to more than one row. Both "building_conveyerLever" and "lever_" carry
// BUILDING_LEVER, and asking for that type yields the first of them, as it stands higher in the
// table. Code that needs the exact row of an existing building should use the building's own kind.
const tBuildingKind* findBuildingKindByType(int buildingType) {
    for (const auto& kind : kKinds)
        if (kind.buildingType == buildingType) return &kind;
    return nullptr;
}

// Puts the key together for any kind, whether or not the script may use it; testing
// canStartFinished is left to the caller. The key is a plain character pointer, so it must become
// a std::string before the suffix can be added.
std::string finishedKey(const tBuildingKind& kind) {
    return std::string(kind.key) + kFinishedSuffix;
}

// Tells which row is meant, but not which of its two names matched. "building_coralLamp" and
// "building_coralLamp_finished" give the same row, and tBuilding::loadFromScript compares the name
// again to decide whether the building starts built.
const tBuildingKind* findNamedBuildingKind(const std::string& name) {
    for (const auto& kind : kKinds) {
        // Other kinds are left out even when the name equals their key: "gate_" gives null here,
        // though findBuildingKind finds it.
        if (kind.placedBy != BUILDINGPLACE_NAMED) continue;
        if (bl::sameIgnoringCase(name, kind.key)) return &kind;
        // The flag is tested first, which spares most rows the making of a string. It also refuses
        // the longer name for kinds that must start as ruins: "building_house_finished" matches
        // nothing, as the house has 0 there.
        if (kind.canStartFinished && bl::sameIgnoringCase(name, finishedKey(kind))) return &kind;
    }
    return nullptr;
}

// The new building has its class and its row, but its resource lists, position and buttons come
// with tBuilding::init_general, which must run before it takes part in a level. Each call makes a
// separate building.
tBuildingRef makeBuilding(const tBuildingKind& kind) {
    return kind.make(kind);
}
