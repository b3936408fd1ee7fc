/*
 * Builds a level's obstacles from the script commands that start with the obstacle prefix, then
 * passes each frame's events and drawing on to them. Commands with an unknown kind or a cell off
 * the grid are dropped, and the rest still load.
 */
#include "level/obstacles/tObstacles.h"

#include "level/levelScript.h"
#include "level/tLevel.h"
#include "level/world/TPathfinder.h"
#include "shell/tss.h"

namespace {
constexpr std::string_view kObstaclePrefix = "obstacle_";
}

tObstaclesRef tObstacles::init(tLevel* level) {
    auto manager = std::make_shared<tObstacles>();
    // Must be set before getLevelData(), which returns at once without a level and would leave the
    // list empty.
    manager->level = level;
    manager->getLevelData();
    manager->subWorkerText = tss::gettxt("[Remove_Worker]");
    manager->addWorkerText = tss::gettxt("[Add_Worker]");
    manager->unreachableText = tss::gettxt("[IsUnreachable]");
    return manager;
}

void tObstacles::getLevelData() {
    if (!level) return;
    for (const tScriptCommand* command : level->script.commands(kObstaclePrefix)) {
        const tObstacleKind* kind = findObstacleKind(command->name);
        if (!kind) {
            command->dropUnknownKind(kObstaclePrefix, "obstacle");
            continue;
        }
        // The walk grid is indexed by the cell: a cell outside it would block memory that is not the grid's.
        if (!isGridCell(command->x, command->y)) {
            command->drop("the obstacle lies outside the level's grid");
            continue;
        }
        obstacles.push_back(tObstacle::init(this, *kind, command->x, command->y));
    }
}

void tObstacles::doEvents() {
    for (const tObstacleRef& obstacle : obstacles) obstacle->doEvents();
}

void tObstacles::draw() {
    // Script order decides overlap: a later obstacle is drawn over an earlier one.
    for (const tObstacleRef& obstacle : obstacles) obstacle->draw();
}
