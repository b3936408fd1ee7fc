#include "level/buildings/tBuildings.h"

#include <algorithm>
#include <cctype>

#include "level/world/TPathfinder.h"
#include "level/buildings/buildingKinds.h"
#include "level/levelScript.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "level/workers/tWorkers.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/tss.h"

namespace {

// The character at `index`, or 0 past the end of the line.
char charAt(const std::string& line, size_t index) {
    return index < line.size() ? line[index] : 0;
}

void cellOf(const std::string& line, int& x, int& y) {
    x = bl::toInt(bl::getArg(line, 1));
    y = bl::toInt(bl::getArg(line, 2));
}

tBuildingStandard* standardOf(const tBuildingRef& building) {
    return dynamic_cast<tBuildingStandard*>(building.get());
}

constexpr const char* kFinishedSuffix = "_finished";

}  // namespace

tBuildingsRef tBuildings::init(tLevel* level) {
    auto manager = std::make_shared<tBuildings>();
    manager->level = level;
    // The texts first: the buttons made while loading already show them.
    manager->addWorkerText = tss::gettxt("[Add_Worker]");
    manager->removeWorkerText = tss::gettxt("[Remove_Worker]");
    manager->unreachableText = tss::gettxt("[IsUnreachable]");
    manager->getLevelData();
    return manager;
}

tBuildingRef tBuildings::addBuilding(const std::string& key, int x, int y) {
    const tBuildingKind* kind = findBuildingKind(key);
    if (!kind) {
        bl::writelog("Unknown building \"" + key + "\" in the level script: ignored");
        return nullptr;
    }
    if (!isGridCell(x, y)) {
        bl::writelog("Building \"" + key + "\" at (" + std::to_string(x) + ", " + std::to_string(y) +
                     ") lies outside the level grid: ignored");
        return nullptr;
    }
    tBuildingRef building = makeBuilding(*kind);
    building->init_general(x, y, this);
    buildings.push_back(building);
    return building;
}

tBuildingRef tBuildings::firstOfType(int type) const {
    for (const auto& building : buildings)
        if (building->buildingType == type) return building;
    return nullptr;
}

int tBuildings::countOfType(int type) const {
    return int(std::count_if(buildings.begin(), buildings.end(),
                             [type](const tBuildingRef& b) { return b->buildingType == type; }));
}

void tBuildings::getLevelData() {
    if (!level) return;
    getLevelData_named();
    getLevelData_chiefHuts();
    getLevelData_zipwires();
    getLevelData_switches();
    getLevelData_Gates();
    getLevelData_Bridges();
    getLevelData_melobots();
    getLevelData_antennaes();
    sortFishBoxes();
    sortBinaryLevers();
    updatePipes();
    updateControlPanels();
}

void tBuildings::getLevelData_named() {
    for (const auto& line : level->levelData) {
        if (!scriptLineHasPrefix(line, "building_")) continue;
        const size_t open = line.find('(');
        if (open == std::string::npos) continue;
        // The name is all that stands before the "(", as every other reader of the script takes it.
        std::string key = line.substr(0, open);
        bool finished = false;
        const std::string suffix = kFinishedSuffix;
        if (bl::sameIgnoringCase(key, "building_umbrella" + suffix) ||
            bl::sameIgnoringCase(key, "building_coralLamp" + suffix)) {
            key = key.substr(0, key.size() - suffix.size());
            finished = true;
        }
        const tBuildingKind* kind = findBuildingKind(key);
        if (!kind || !scriptLineHasPrefix(kind->key, "building_")) {
            bl::writelog("Unknown building \"" + key + "\" in the level script: ignored");
            continue;
        }
        int x, y;
        cellOf(line, x, y);
        tBuildingRef building = addBuilding(key, x, y);
        if (building && finished) building->state = BUILDINGSTATE_BUILT;
    }
}

void tBuildings::getLevelData_chiefHuts() {
    if (!level->workers) return;
    for (const auto& building : buildings) {
        if (building->buildingType != BUILDING_CHIEFHUT) continue;
        level->workers->startingX = building->gridX;
        level->workers->startingY = building->gridY;
        bl::doCircle(building->dx, building->dy + 22);
    }
}

void tBuildings::getLevelData_zipwires() {
    for (const auto& line : level->levelData) {
        int x, y;
        if (scriptLineHasPrefix(line, "zipwire_start_")) {
            cellOf(line, x, y);
            tBuildingRef wire = addBuilding("zipwire_start_", x, y);
            if (!wire) continue;
            standardOf(wire)->number = scriptDigitAfter(line, "zipwire_start_");
            if (level->pathfinder) level->pathfinder->zipWiresExist = 1;
        } else if (scriptLineHasPrefix(line, "zipwire_end_")) {
            cellOf(line, x, y);
            if (!isGridCell(x, y)) {
                bl::writelog("Zip wire end at (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") lies outside the level grid: ignored");
                continue;
            }
            const int id = scriptDigitAfter(line, "zipwire_end_");
            for (const auto& building : buildings) {
                auto* wire = standardOf(building);
                if (building->buildingType != BUILDING_ZIPWIRE || !wire || wire->number != id) continue;
                wire->gridXend = x;
                wire->gridYend = y;
            }
        }
    }
}

void tBuildings::getLevelData_switches() {
    for (const auto& line : level->levelData) {
        if (!scriptLineHasPrefix(line, "lever_")) continue;
        int x, y;
        cellOf(line, x, y);
        if (tBuildingRef lever = addBuilding("lever_", x, y))
            standardOf(lever)->number = scriptDigitAfter(line, "lever_");
    }
}

namespace {

// The cell of the last line whose command is `command`; false when there is none.
bool lastLineCell(const std::vector<std::string>& lines, const std::string& command, int& x, int& y) {
    bool found = false;
    for (const auto& line : lines) {
        if (!bl::findCommand(command, line)) continue;
        cellOf(line, x, y);
        found = true;
    }
    return found;
}

}  // namespace

// Only the last power line of a digit counts, so it alone makes a receptacle; the receptacle goes into
// the list before what it powers.
void tBuildings::getLevelData_Gates() {
    for (const auto& line : level->levelData) {
        if (!scriptLineHasPrefix(line, "gate_")) continue;
        int x, y;
        cellOf(line, x, y);
        if (!isGridCell(x, y)) {
            addBuilding("gate_", x, y);  // logs the bad cell
            continue;
        }
        tBuildingRef gate = makeBuilding(*findBuildingKind("gate_"));
        gate->init_general(x, y, this);
        standardOf(gate)->number = scriptDigitAfter(line, "gate_");
        int rx, ry;
        if (lastLineCell(level->levelData, std::string("GatePower_") + charAt(line, 5), rx, ry)) {
            if (tBuildingRef receptacle = addBuilding("GatePower_", rx, ry))
                standardOf(receptacle)->activatedBuilding = gate.get();
        }
        buildings.push_back(gate);
    }
}

void tBuildings::getLevelData_Bridges() {
    for (const auto& line : level->levelData) {
        if (!scriptLineHasPrefix(line, "bridge_")) continue;
        int x, y;
        cellOf(line, x, y);
        if (!isGridCell(x, y)) {
            addBuilding("bridge_", x, y);
            continue;
        }
        tBuildingRef bridge = makeBuilding(*findBuildingKind("bridge_"));
        bridge->init_general(x, y, this);
        // Only 1 extends toward higher columns; any other digit toward lower ones, so the far bank
        // is always looked for in one of the two directions.
        standardOf(bridge)->direction = charAt(line, 7) == '1' ? 1 : -1;
        standardOf(bridge)->number = scriptDigitAfter(line, "bridge_", 2);
        int rx, ry;
        if (lastLineCell(level->levelData, std::string("bridgePower_") + charAt(line, 9), rx, ry)) {
            if (tBuildingRef receptacle = addBuilding("GatePower_", rx, ry))
                standardOf(receptacle)->activatedBuilding = bridge.get();
        }
        buildings.push_back(bridge);
    }
}

void tBuildings::getLevelData_melobots() {
    for (const auto& line : level->levelData) {
        if (!scriptLineHasPrefix(line, "melobot_")) continue;
        int x, y;
        cellOf(line, x, y);
        if (tBuildingRef bell = addBuilding("melobot_", x, y))
            standardOf(bell)->note = char(std::toupper(static_cast<unsigned char>(charAt(line, 8))));
    }
}

void tBuildings::getLevelData_antennaes() {
    for (const auto& line : level->levelData) {
        if (!scriptLineHasPrefix(line, "satelitedish_")) continue;
        int x, y;
        cellOf(line, x, y);
        if (tBuildingRef dish = addBuilding("satelitedish_", x, y))
            standardOf(dish)->number = scriptDigitAfter(line, "satelitedish_");
    }
}

namespace {

// The buildings of a type in list order, shuffled with the game's generator.
std::vector<tBuildingStandard*> shuffledOfType(const std::vector<tBuildingRef>& buildings, int type) {
    std::vector<tBuildingStandard*> found;
    for (const auto& building : buildings)
        if (building->buildingType == type)
            if (auto* standard = standardOf(building)) found.push_back(standard);
    for (int i = int(found.size()) - 1; i > 0; --i)
        std::swap(found[size_t(i)], found[size_t(platform::Rand(0, i))]);
    return found;
}

}  // namespace

// Each of the six symbols goes to two boxes in random places. With fewer than twelve boxes the symbols
// run out of places instead of being drawn for ever.
void tBuildings::sortFishBoxes() {
    if (!firstOfType(BUILDING_FISHBOX)) return;
    auto boxes = shuffledOfType(buildings, BUILDING_FISHBOX);
    if (boxes.size() < 12)
        bl::writelog("The pair level has " + std::to_string(boxes.size()) + " fish boxes instead of 12");
    size_t next = 0;
    for (int symbol = 1; symbol <= 6; ++symbol)
        for (int twice = 0; twice < 2 && next < boxes.size() && next < 12; ++twice) boxes[next++]->number = symbol;
}

// The four bit levers get 1, 2, 4 and 8 in random places; missing levers leave their values out.
void tBuildings::sortBinaryLevers() {
    if (!firstOfType(BUILDING_LEVERBIN)) return;
    auto levers = shuffledOfType(buildings, BUILDING_LEVERBIN);
    if (levers.size() < 4)
        bl::writelog("The binary level has " + std::to_string(levers.size()) + " levers instead of 4");
    for (size_t i = 0; i < 4 && i < levers.size(); ++i) levers[i]->number = 1 << i;
}

void tBuildings::updatePipes() {
    // The pipe line across the screen is the pipe kind's own drawing; nothing to lay for the base kind.
}

void tBuildings::updateControlPanels() {
    int panelId = 1;
    int consoleLook = 0;
    for (const auto& building : buildings) {
        auto* standard = standardOf(building);
        if (!standard) continue;
        if (building->buildingType == BUILDING_CONTROLPANEL) standard->number = panelId++;
        if (building->buildingType == BUILDING_CONSOLE) {
            standard->number = consoleLook;
            consoleLook = (consoleLook + 1) % 3;
        }
    }
}

void tBuildings::doEvents() {
    int builtHouses = 0;
    // Index walk: a building's frame may add buildings to the list.
    for (size_t i = 0; i < buildings.size(); ++i) {
        tBuildingRef building = buildings[i];
        building->doEvents();
        if (building->buildingType == BUILDING_HOUSE && building->state != BUILDINGSTATE_REBUILDING) ++builtHouses;
    }
    if (level && level->workers)
        level->workers->workerCount = level->workers->startingWorkerCount + WORKERS_PER_HOUSE * builtHouses;
}

void tBuildings::draw() {
    for (size_t i = 0; i < buildings.size(); ++i) buildings[i]->draw();
    for (size_t i = 0; i < buildings.size(); ++i) buildings[i]->draw_buttons();
}

void tBuildings::openChiefHutDoor() {
    if (tBuildingRef hut = firstOfType(BUILDING_CHIEFHUT)) hut->openDoor();
}

void tBuildings::initDarkness() {
    if (!level || !level->pathfinder || !level->pathfinder->itsDark) return;
    if (level->tiles)
        for (const auto& tile : level->tiles->tiles) tile->darkness = 1;
    for (const auto& building : buildings) building->darkness = 1;
    updateDarkness();
}

void tBuildings::updateDarkness() {
    if (!level || !level->pathfinder || !level->pathfinder->itsDark) return;
    for (const auto& lamp : buildings) {
        if (lamp->buildingType != BUILDING_CORALLAMP || lamp->state != BUILDINGSTATE_BUILT) continue;
        // A lit lamp is never dark itself, even on the first pass after it was placed finished.
        lamp->darkness = 0;
        auto light = [&](float& darkness, float x, float y) {
            const float d = bl::getDist(x, y, lamp->dx, lamp->dy);
            if (d < DARKNESS_LIGHT_RADIUS && d / DARKNESS_LIGHT_RADIUS < darkness)
                darkness = d / DARKNESS_LIGHT_RADIUS;
        };
        if (level->tiles)
            for (const auto& tile : level->tiles->tiles) light(tile->darkness, tile->dx, tile->dy);
        for (const auto& other : buildings)
            if (other != lamp) light(other->darkness, other->dx, other->dy);
    }
}

int tBuildings::getBuildingsScore() const {
    int total = 0;
    for (const auto& building : buildings)
        if (building->state != BUILDINGSTATE_REBUILDING) total += building->score;
    return total;
}
