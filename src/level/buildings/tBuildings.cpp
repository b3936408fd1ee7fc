#include "level/buildings/tBuildings.h"

#include <algorithm>
#include <string_view>

#include "level/achievements/tAchievements.h"
#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildingConsole.h"
#include "level/buildings/tBuildingControlPanel.h"
#include "level/buildings/tBuildingFishBox.h"
#include "level/buildings/tBuildingLeverBin.h"
#include "level/buildings/tBuildingPipes.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectables.h"
#include "level/levelScript.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/tss.h"

namespace {

// Every named kind's lines begin so.
constexpr std::string_view kNamedPrefix = "building_";

// The buildings of a class in list order.
template <class Kind>
std::vector<Kind*> listOf(const std::vector<tBuildingRef>& buildings) {
    std::vector<Kind*> found;
    for (const auto& building : buildings)
        if (auto* one = dynamic_cast<Kind*>(building.get())) found.push_back(one);
    return found;
}

// Shuffled with the game's generator.
template <class Kind>
void shuffle(std::vector<Kind*>& found) {
    for (int i = int(found.size()) - 1; i > 0; --i)
        std::swap(found[size_t(i)], found[size_t(platform::Rand(0, i))]);
}

template <class Kind>
std::vector<Kind*> shuffledOf(const std::vector<tBuildingRef>& buildings) {
    std::vector<Kind*> found = listOf<Kind>(buildings);
    shuffle(found);
    return found;
}

constexpr size_t kBinaryLevers = 4;

}  // namespace

tBuildingsRef tBuildings::init(tLevel* level) {
    auto manager = std::make_shared<tBuildings>();
    manager->level = level;
    // The texts first: the buttons made while loading already show them.
    manager->addWorkerText = tss::gettxt("[Add_Worker]");
    manager->removeWorkerText = tss::gettxt("[Remove_Worker]");
    manager->unreachableText = tss::gettxt("[IsUnreachable]");
    manager->getLevelData();
    manager->buildingParticles = tParticles::init();
    return manager;
}

tBuildingRef tBuildings::addBuilding(const std::string& key, int x, int y) {
    const tBuildingKind* kind = findBuildingKind(key);
    if (!kind) {
        bl::writelog("Unknown building \"" + key + "\" in the level script: ignored");
        return nullptr;
    }
    return placeAt(*kind, x, y, nullptr);
}

tBuildingRef tBuildings::placeFromScript(const tBuildingKind& kind, const tScriptCommand& command) {
    return placeAt(kind, command.x, command.y, &command);
}

tBuildingRef tBuildings::placeAt(const tBuildingKind& kind, int x, int y, const tScriptCommand* command) {
    if (!isGridCell(x, y)) {
        bl::writelog("Building \"" + std::string(kind.key) + "\" at (" + std::to_string(x) + ", " +
                     std::to_string(y) + ") lies outside the level grid: ignored");
        return nullptr;
    }
    tBuildingRef building = makeBuilding(kind);
    building->init_general(x, y, this);
    // What the kind's lines place with it (a receptacle) joins the list before it.
    if (command && level) building->loadFromScript(level->script, *command);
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
    // The named kinds in script order, then each numbered kind's lines in the order of the table.
    for (const tScriptCommand* command : level->script.commands(kNamedPrefix)) {
        if (command->name.empty()) continue;
        const tBuildingKind* kind = findNamedBuildingKind(command->name);
        if (!kind) {
            bl::writelog("Unknown building \"" + command->name + "\" in the level script: ignored");
            continue;
        }
        placeFromScript(*kind, *command);
    }
    for (const tBuildingKind& kind : buildingKinds()) {
        if (kind.placedBy != BUILDINGPLACE_NUMBERED) continue;
        for (const tScriptCommand* command : level->script.commands(kind.key)) placeFromScript(kind, *command);
    }
    sortFishBoxes();
    sortBinaryLevers();
    updatePipes();
    updateControlPanels();
}

// Each of the six symbols goes to two of the first twelve boxes, in random places. A box past the twelfth,
// and the odd one out when there are fewer, has no partner: it starts open and empty, so the level can still
// be won by pairing the others.
void tBuildings::sortFishBoxes() {
    if (!firstOfType(BUILDING_FISHBOX)) return;
    constexpr size_t kBoxes = 2 * FISHBOX_SYMBOLS;
    std::vector<tBuildingFishBox*> boxes = listOf<tBuildingFishBox>(buildings);
    if (boxes.size() != kBoxes)
        bl::writelog("The pair level has " + std::to_string(boxes.size()) + " fish boxes instead of " +
                     std::to_string(kBoxes) + "; the boxes without a partner stay open and empty");
    for (size_t i = kBoxes; i < boxes.size(); ++i) boxes[i]->leaveEmpty();
    boxes.resize(std::min(boxes.size(), kBoxes));
    shuffle(boxes);
    size_t next = 0;
    for (int symbol = 1; next + 1 < boxes.size(); ++symbol) {
        boxes[next++]->symbolId = symbol;
        boxes[next++]->symbolId = symbol;
    }
    if (next < boxes.size()) boxes[next]->leaveEmpty();
}

// The first four bit levers in list order get 1, 2, 4 and 8 in random order. With fewer the missing places
// keep their values; levers beyond the fourth keep 0 and change no sum. Either way the count is logged.
void tBuildings::sortBinaryLevers() {
    if (!firstOfType(BUILDING_LEVERBIN)) return;
    std::vector<tBuildingLeverBin*> levers;
    for (const auto& building : buildings)
        if (auto* lever = dynamic_cast<tBuildingLeverBin*>(building.get())) levers.push_back(lever);
    if (levers.size() != kBinaryLevers)
        bl::writelog("The binary level has " + std::to_string(levers.size()) + " levers instead of " +
                     std::to_string(kBinaryLevers));
    int values[kBinaryLevers] = {1, 2, 4, 8};
    for (int i = int(kBinaryLevers) - 1; i > 0; --i) std::swap(values[i], values[platform::Rand(0, i)]);
    for (size_t i = 0; i < kBinaryLevers && i < levers.size(); ++i) levers[i]->number = values[i];
}

void tBuildings::updatePipes() {
    // In list order: each line keeps clear of the pipes, not of the lines laid before it.
    for (size_t i = 0; i < buildings.size(); ++i)
        if (auto* pipe = dynamic_cast<tBuildingPipes*>(buildings[i].get())) pipe->createPipeLine();
}

void tBuildings::conveyorLeverSwitched() {
    ++conveyorLeversSwitched;
    tAchievements::conveyorLeverSwitched();
}

void tBuildings::updateControlPanels() {
    int panelId = 1;
    int consoleLook = 0;
    for (const auto& building : buildings) {
        if (auto* panel = dynamic_cast<tBuildingControlPanel*>(building.get())) panel->id = panelId++;
        if (auto* console = dynamic_cast<tBuildingConsole*>(building.get())) {
            console->ind = consoleLook;
            consoleLook = (consoleLook + 1) % 3;
        }
    }
}

void tBuildings::doEvents() {
    int housed = 0;
    // Index walk: a building's frame may add buildings to the list.
    for (size_t i = 0; i < buildings.size(); ++i) {
        tBuildingRef building = buildings[i];
        building->doEvents();
        housed += building->workersHoused();
    }
    if (level && level->workers) level->workers->workerCount = level->workers->startingWorkerCount + housed;
    if (buildingParticles) buildingParticles->doEvents();
}

void tBuildings::draw() {
    for (size_t i = 0; i < buildings.size(); ++i) buildings[i]->draw();
    for (size_t i = 0; i < buildings.size(); ++i) buildings[i]->draw_buttons();
    if (buildingParticles) buildingParticles->draw();
}

void tBuildings::openChiefHutDoor() {
    if (tBuildingRef hut = firstOfType(BUILDING_CHIEFHUT)) hut->openDoor();
}

void tBuildings::initDarkness() {
    if (!level || !level->pathfinder || !level->pathfinder->itsDark) return;
    if (level->tiles)
        for (const auto& tile : level->tiles->tiles) tile->darkness = 1;
    for (const auto& building : buildings) building->darkness = 1;
    // Piles and crates in the dark are as black as the ground they stand on until a lamp reaches them.
    if (level->obstacles)
        for (const auto& obstacle : level->obstacles->obstacles) obstacle->darkness = 1;
    if (level->collectables)
        for (const auto& crate : level->collectables->collectables) crate->darkness = 1;
    updateDarkness();
}

void tBuildings::updateDarkness() {
    if (!level || !level->pathfinder || !level->pathfinder->itsDark) return;
    for (const auto& lamp : buildings) {
        if (!lamp->givesLight()) continue;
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
        if (level->obstacles)
            for (const auto& obstacle : level->obstacles->obstacles)
                light(obstacle->darkness, obstacle->dx, obstacle->dy);
        if (level->collectables)
            for (const auto& crate : level->collectables->collectables)
                light(crate->darkness, crate->dx, crate->dy);
    }
}

int tBuildings::getBuildingsScore() const {
    int total = 0;
    for (const auto& building : buildings)
        if (building->state != BUILDINGSTATE_REBUILDING) total += building->score;
    return total;
}
