#include "level/buildings/buildingKinds.h"

#include "level/levelStyles.h"
#include "level/buildings/tBuildings.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"
#include "level/workers/tWorker.h"
#include "shell/bl.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {

constexpr int REB = BUILDINGSTATE_REBUILDING;
constexpr int BLT = BUILDINGSTATE_BUILT;
constexpr int PRD = BUILDINGSTATE_PRODUCING;
constexpr int ONE = BUILDINGROLE_ONESHOT;
constexpr int PRO = BUILDINGROLE_PRODUCER;
constexpr int SWI = BUILDINGROLE_SWITCH;

// clang-format off
const std::vector<tBuildingKind> kKinds = {
    // key, class, type, image, work, builders, cost, left, right, score, build text,
    // gatherers, gathering ms, input, output, gathering text, start state, role, no buttons
    {"building_chiefhut", "tBuildingChiefHut", BUILDING_CHIEFHUT, "building.hut", 0, 0, {}, 1, 1, 0, "", 0, 0, {}, {}, "", BLT, ONE, 1},
    {"building_house", "tBuildingHouse", BUILDING_HOUSE, "building.house", 100, 10, {{RESOURCE_WOOD, 10}}, 40, 35, 50, "[Build_house]", 0, 0, {}, {}, "", REB, ONE, 0},
    {"building_sawmill", "tBuildingSawmill", BUILDING_SAWMILL, "building.sawmill", 300, 10, {{RESOURCE_WOOD, 10}}, 60, 20, 150, "[Build_Sawmill]", 5, 6000, {}, {RESOURCE_WOOD, 2}, "[Gather_Sawmill]", REB, PRO, 0},
    {"building_bakery", "tBuildingBakery", BUILDING_BAKERY, "building.bakery", 300, 10, {{RESOURCE_WOOD, 20}}, 60, 20, 180, "[Build_Bakery]", 1, 9000, {{RESOURCE_FLOUR, 1}}, {RESOURCE_BREAD, 1}, "[Gather_Bakery]", REB, PRO, 0},
    {"building_windmill", "tBuildingWindmill", BUILDING_WINDMILL, "building.windmill", 250, 7, {{RESOURCE_WOOD, 10}}, 20, 20, 80, "[Build_Windmill]", 1, 6000, {}, {RESOURCE_FLOUR, 1}, "[Gather_Windmill]", REB, PRO, 0},
    {"building_weatherStation", "tBuildingWeatherStation", BUILDING_WEATHERSTATION, "building.weatherStation", 200, 10, {{RESOURCE_WOOD, 10}}, 35, 35, 120, "[Build_WeatherStation]", 0, 0, {}, {}, "", REB, ONE, 0},
    {"building_toolshed", "tBuildingToolShed", BUILDING_TOOLSHED, "building.toolshed", 240, 8, {{RESOURCE_WOOD, 10}}, 60, 35, 150, "[Build_Toolshed]", 5, 8000, {{RESOURCE_WOOD, 2}}, {RESOURCE_TOOLS, 1}, "[Gather_Toolshed]", REB, PRO, 0},
    {"building_umbrella", "tBuildingUmbrella", BUILDING_UMBRELLA, "building.umbrella", 1, 1, {{RESOURCE_UMBRELLAS, 1}}, 1, 1, 50, "[Build_Umbrella]", 0, 0, {}, {}, "", REB, ONE, 0},
    {"building_dragonShelter", "tBuildingDragonShelter", BUILDING_DRAGONSHELTER, "building.shelter", 1, 1, {{RESOURCE_EGGS, 1}}, 1, 1, 120, "[Build_Shelter]", 0, 0, {}, {}, "", REB, ONE, 0},
    {"building_balloonage", "tBuildingBalloonage", BUILDING_BALLOONAGE, "building.balloonage", 300, 8, {{RESOURCE_WOOD, 10}, {RESOURCE_STONE, 10}}, 65, 50, 175, "[Build_Balloonage]", 1, 4000, {}, {RESOURCE_BALLOONS, 1}, "[Gather_Balloonage]", REB, PRO, 0},
    {"building_balloonHook", "tBuildingBalloonHook", BUILDING_BALLOONHOOK, "building.balloon.hook", 10, 1, {{RESOURCE_BALLOONS, 1}}, 1, 1, 100, "[Build_BalloonHook]", 0, 0, {}, {}, "", REB, ONE, 0},
    {"building_foundry", "tBuildingFoundry", BUILDING_FOUNDRY, "building.foundry", 300, 12, {{RESOURCE_STONE, 15}}, 60, 35, 150, "[Build_Foundry]", 5, 7500, {{RESOURCE_SCRAPMETAL, 2}}, {RESOURCE_SHEETMETAL, 2}, "[Gather_Foundry]", REB, PRO, 0},
    {"building_pipes", "tBuildingPipes", BUILDING_PIPES, "building.pipes", 50, 10, {{RESOURCE_SHEETMETAL, 4}}, 20, 20, 200, "[Build_pipe]", 0, 0, {}, {}, "", REB, ONE, 0},
    {"building_vapourTrap", "tBuildingVapourTrap", BUILDING_VAPOURTRAP, "building.vapourTrap", 200, 10, {{RESOURCE_WOOD, 5}, {RESOURCE_STONE, 10}}, 65, 50, 125, "[Build_vapourTrap]", 3, 2000, {}, {RESOURCE_VAPOUR, 1}, "[Gather_Vapour]", REB, PRO, 0},
    {"building_divingShop", "tBuildingDivingShop", BUILDING_DIVINGSHOP, "building.DivingShop", 200, 10, {{RESOURCE_WOOD, 10}, {RESOURCE_SHEETMETAL, 2}}, 65, 50, 160, "[Build_DivingShop]", 3, 2000, {{RESOURCE_RUBBER, 1}}, {RESOURCE_DIVINGSUITS, 1}, "[Gather_DivingShop]", REB, PRO, 0},
    {"building_bubbleCatcher", "tBuildingBubbleCatcher", BUILDING_BUBBLECATCHER, "building.bubbleCatcher", 150, 10, {{RESOURCE_SHEETMETAL, 2}, {RESOURCE_CORAL, 2}}, 65, 50, 210, "[Build_bubbleCatcher]", 4, 3000, {}, {RESOURCE_BALLOONS, 1}, "[Gather_bubbles]", REB, PRO, 0},
    {"building_coralLamp", "tBuildingCoralLamp", BUILDING_CORALLAMP, "building.coralLamp", 50, 5, {{RESOURCE_SCRAPMETAL, 2}, {RESOURCE_CORAL, 2}}, 30, 30, 100, "[Build_coralLamp]", 4, 0, {}, {}, "[Gather_bubbles]", REB, ONE, 0},
    {"building_trappedDolphin", "tBuildingTrappedDolphin", BUILDING_TRAPPEDDOLPHIN, "building.dolphin", 400, 10, {}, 50, 50, 150, "[Build_dolphin]", 4, 0, {}, {}, "", REB, ONE, 0},
    {"building_helmeteers", "tBuildingHelmeteers", BUILDING_HELMETEERS, "building.Helmeteers", 200, 10, {{RESOURCE_WOOD, 10}, {RESOURCE_STONE, 5}}, 65, 50, 230, "[Build_Helmeteers]", 2, 2800, {{RESOURCE_STONE, 5}}, {RESOURCE_HARDHATS, 2}, "[Gather_Helmeteers]", REB, PRO, 0},
    {"building_astroOutfitters", "tBuildingAstroOutfitters", BUILDING_ASTROOUTFITTERS, "building.AstroOutfitters", 200, 10, {{RESOURCE_SCRAPMETAL, 2}, {RESOURCE_CRYSTALS, 1}}, 65, 50, 250, "[Build_AstroOutfitters]", 5, 2800, {{RESOURCE_SPACELEAF, 1}}, {RESOURCE_SPACESUITS, 1}, "[Gather_AstroOutfitters]", REB, PRO, 0},
    {"building_conveyerLever", "tBuildingConveyerLever", BUILDING_LEVER, "building.lever.metal", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "[Gather_SwitchConveyer]", PRD, SWI, 0},
    {"building_crystalCutter", "tBuildingCrystalCutter", BUILDING_CRYSTALCUTTER, "building.CrystalCutter", 200, 10, {{RESOURCE_WOOD, 20}, {RESOURCE_CRYSTALS, 1}}, 65, 50, 250, "[Build_CrystalCutter]", 3, 2800, {{RESOURCE_WOOD, 15}}, {RESOURCE_CRYSTALS, 1}, "[Gather_CrystalCutter]", REB, PRO, 0},
    {"building_shield", "tBuildingShield", BUILDING_SHIELD, "building.Shield", 30, 5, {{RESOURCE_CRYSTALS, 1}}, 40, 40, 150, "[Build_Shield]", 3, 0, {}, {}, "", REB, ONE, 0},
    {"building_fishBox", "tBuildingFishBox", BUILDING_FISHBOX, "building.fishBox", 30, 5, {}, 1, 1, 0, "", 1, 10, {}, {}, "[FishBox]", PRD, SWI, 0},
    {"building_binaryLever", "tBuildingLeverBin", BUILDING_LEVERBIN, "building.lever.metal", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "", PRD, SWI, 0},
    {"building_controlPanel", "tBuildingControlPanel", BUILDING_CONTROLPANEL, "building.controlPanel", 30, 5, {}, 40, 40, 0, "", 3, 0, {}, {}, "", PRD, SWI, 0},
    {"building_ai", "tBuildingAI", BUILDING_AI, "building.ai", 30, 5, {}, 40, 40, 0, "", 3, 0, {}, {}, "", BLT, ONE, 1},
    {"building_controlLever", "tBuildingControlSwitch", BUILDING_CONTROLSWITCH, "building.lever.metal", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "", PRD, SWI, 0},
    {"building_console", "tBuildingConsole", BUILDING_CONSOLE, "building.console", 30, 5, {}, 40, 40, 0, "", 3, 0, {}, {}, "", BLT, ONE, 1},
    // Kinds made from numbered keys: the loader reads the digit after the prefix.
    {"zipwire_start_", "tBuildingZipWire", BUILDING_ZIPWIRE, "building.zipwire", 0, 0, {}, 1, 1, 0, "", 0, 0, {}, {}, "", REB, ONE, 1},
    {"lever_", "tBuildingLever", BUILDING_LEVER, "building.lever", 0, 0, {}, 1, 1, 0, "", 1, 5, {}, {}, "", PRD, SWI, 0},
    {"gate_", "tBuildingGate", BUILDING_GATE, "building.gate", 1, 1, {{RESOURCE_CRYSTALS, 1}}, 5, 5, 120, "[Build_gate]", 0, 0, {}, {}, "", REB, ONE, 1},
    {"GatePower_", "tBuildingPowerReceptical", BUILDING_POWERRECEPTICAL, "building.receptical", 1, 1, {{RESOURCE_CRYSTALS, 1}}, 5, 5, 100, "[Build_powerReceptical]", 0, 0, {}, {}, "", REB, ONE, 0},
    {"bridge_", "tBuildingBridge", BUILDING_BRIDGE, "building.bridge", 1, 1, {{RESOURCE_CRYSTALS, 1}}, 5, 5, 200, "[Build_bridge]", 0, 0, {}, {}, "", REB, ONE, 1},
    {"melobot_", "tBuildingMeloBot", BUILDING_MELOBOT, "building.melobot", 30, 5, {}, 1, 1, 0, "", 1, 10, {}, {}, "[Melbot Switch]", PRD, SWI, 0},
    {"satelitedish_", "tBuildingAntennae", BUILDING_ANTENNAE, "building.antennae", 30, 5, {}, 1, 1, 0, "", 1, 0, {}, {}, "", REB, ONE, 1},
};
// clang-format on

}  // namespace

const std::vector<tBuildingKind>& buildingKinds() {
    return kKinds;
}

const tBuildingKind* findBuildingKind(const std::string& key) {
    for (const auto& kind : kKinds)
        if (bl::sameIgnoringCase(key, kind.key)) return &kind;
    return nullptr;
}

const tBuildingKind* findBuildingKindByType(int buildingType) {
    for (const auto& kind : kKinds)
        if (kind.buildingType == buildingType) return &kind;
    return nullptr;
}

std::string buildingImageForStyle(const tBuildingKind& kind, int sceneryStyle) {
    switch (kind.buildingType) {
        case BUILDING_CHIEFHUT:
            switch (sceneryStyle) {
                case STYLE_TEMPLE_TOP:
                case STYLE_TEMPLE_BOTTOM:
                case STYLE_CAVES:
                    return "building.hut.temple";
                case STYLE_SEA:
                    return "building.hut.sea";
                case STYLE_SPACE:
                    return "building.hut.space";
                default:
                    return "building.hut";
            }
        case BUILDING_HOUSE:
            return sceneryStyle == STYLE_SEA ? "building.house.sea" : kind.image;
        case BUILDING_SAWMILL:
            return sceneryStyle == STYLE_SPACE ? "building.sawmill.space" : kind.image;
        default:
            return kind.image;
    }
}

tBuildingRef makeBuilding(const tBuildingKind& kind) {
    return std::make_shared<tBuildingStandard>(&kind);
}

void tBuildingStandard::init_specific() {
    tLevel* lv = level();
    img = tImages::getImage(buildingImageForStyle(*kind, lv ? lv->levelSceneryStyle : 0));
    buildingType = kind->buildingType;
    workToDo = kind->workToDo;
    maxRepairers = kind->maxRepairers;
    for (const auto& entry : kind->cost) rebuildingResources->addResource(entry.kind, entry.amount);
    for (const auto& entry : kind->input) productionResources->addResource(entry.kind, entry.amount);
    if (kind->output.kind) resourceProduced = tResource::init(kind->output.kind, kind->output.amount);
    leftRoom = kind->leftRoom;
    rightRoom = kind->rightRoom;
    score = kind->score;
    maxGatherers = kind->maxGatherers;
    GatheringTime = kind->GatheringTime;
    if (*kind->rebuildText) rebuildText = tss::gettxt(kind->rebuildText);
    if (*kind->gatheringText) gatheringText = tss::gettxt(kind->gatheringText);
    state = kind->startState;
    // The lamp's presence is what makes a level dark.
    if (buildingType == BUILDING_CORALLAMP && lv && lv->pathfinder) lv->pathfinder->itsDark = 1;
}

void tBuildingStandard::init_final() {
    // These two hang low over their cell, so their buttons move down with them.
    if (!buttons) return;
    if (buildingType == BUILDING_BALLOONHOOK) buttons->dy += 30;
    if (buildingType == BUILDING_MELOBOT) buttons->dy += 40;
}

void tBuildingStandard::init_seaLevels() {
    // Buildings that stand under water on purpose make no bubbles of their own.
    switch (buildingType) {
        case BUILDING_CHIEFHUT:
        case BUILDING_HOUSE:
        case BUILDING_DIVINGSHOP:
        case BUILDING_BUBBLECATCHER:
        case BUILDING_CORALLAMP:
        case BUILDING_TRAPPEDDOLPHIN:
        case BUILDING_FISHBOX:
            return;
        default:
            tBuilding::init_seaLevels();
    }
}

void tBuildingStandard::doEvents_buttons() {
    if (!kind->noButtons) tBuilding::doEvents_buttons();
}

void tBuildingStandard::draw_buttons() {
    if (!kind->noButtons) tBuilding::draw_buttons();
}

void tBuildingStandard::draw_specific() {
    if (!img) return;
    if (buildingType == BUILDING_CHIEFHUT) {
        platform::DrawImage(img, dx, dy, 0);
        if (!doorOpen) platform::DrawImage(img, dx, dy, 1);
        return;
    }
    if (kind->role == BUILDINGROLE_SWITCH) {
        platform::DrawImage(img, dx, dy, 0);
        return;
    }
    draw_basic();
    // The shut door is a frame of its own over the finished building.
    const bool shutDoorShows =
        kind->role == BUILDINGROLE_PRODUCER ? state == BUILDINGSTATE_PRODUCING : state == BUILDINGSTATE_BUILT;
    if (shutDoorShows && !doorOpen && buildingType == BUILDING_HOUSE) platform::DrawImage(img, dx, dy, 4);
    if (shutDoorShows && !doorOpen && kind->role == BUILDINGROLE_PRODUCER && buildingType != BUILDING_WINDMILL)
        platform::DrawImage(img, buildingType == BUILDING_SAWMILL ? dx + 2 : dx, dy, 4);
}

void tBuildingStandard::rebuilding_otherTasks() {
    if (kind->role == BUILDINGROLE_PRODUCER) state = BUILDINGSTATE_PRODUCING;
    if (buildingType == BUILDING_CORALLAMP) {
        darkness = 0;
        if (parent) parent->updateDarkness();
    }
    // The finishing sparks belong to the scenery's particles; the sound is the building's own.
    if (buildingType != BUILDING_TRAPPEDDOLPHIN) soundLib::playASound("buildingComplete", 0);
}

int tBuildingStandard::production_workerFinished(tWorker* worker) {
    if (!worker) return 0;
    worker->goHome();
    if (kind->role == BUILDINGROLE_PRODUCER && resourceProduced)
        worker->resourceCarried = tResource::init(resourceProduced->resourceType, resourceProduced->amount);
    openDoor();
    return 0;
}
