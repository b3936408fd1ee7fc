/*
 * Makes the level's collectables from its script and hands each frame's run and draw on to them.
 * The script has to be loaded before init, which reads it at once. A line with an unknown kind or
 * a cell outside the grid is dropped, and the remaining lines are still placed.
 */
#include "level/collectables/tCollectables.h"

#include "level/levelScript.h"
#include "level/tLevel.h"
#include "level/world/TPathfinder.h"
#include "shell/tss.h"

namespace {
constexpr std::string_view kCollectablePrefix = "collectable_";
}

tCollectablesRef tCollectables::init(tLevel* level) {
    auto manager = std::make_shared<tCollectables>();
    manager->parent = level;
    // The items can be made before the texts are fetched, because they read unreachableText
    // through their parent only when hovered.
    manager->loadLevelData();
    manager->subWorkerText = tss::gettxt("[Remove_Worker]");
    manager->unreachableText = tss::gettxt("[IsUnreachable]");
    return manager;
}

void tCollectables::loadLevelData() {
    if (!parent) return;
    for (const tScriptCommand* command : parent->script.commands(kCollectablePrefix)) {
        const tCollectableKind* kind = findCollectableKind(command->name);
        if (!kind) {
            command->dropUnknownKind(kCollectablePrefix, "collectable");
            continue;
        }
        // Routes and reachability are asked for by cell: one outside the grid could never be fetched.
        if (!isGridCell(command->x, command->y)) {
            command->drop("the collectable lies outside the level's grid");
            continue;
        }
        // Each item keeps a bare pointer to this manager, which must therefore live as long as the
        // items are used.
        collectables.push_back(tCollectable::init(command->x, command->y, this, *kind));
    }
}

void tCollectables::doEvents() {
    for (const tCollectableRef& item : collectables) item->doEvents();
}

void tCollectables::draw() {
    for (const tCollectableRef& item : collectables) item->draw();
}
