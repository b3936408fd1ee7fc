// The small village the building tests play in: a level with its stock, crew, walk grid and buildings made
// from the script lines a test gives, without the rest of the game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"

namespace buildingtests {

// A small village: the walk row 5 open from end to end, home at (2, 5), the script lines given.
class Village : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        TPathfinder::reset();
        g.gameDelta = 0.01f;
        g.appState = APP_RUNNING;
    }
    void TearDown() override {
        level.buildings.reset();
        level.workers.reset();
        level.pathfinder.reset();
        resetProgramState();
    }

    void load(std::vector<std::string> lines) {
        level.useScript(std::move(lines));
        level.tiles = std::make_shared<tTiles>();
        level.tiles->level = &level;
        level.resources = tResources::init(&level);
        level.pathfinder = tPathfinding::init(&level);
        level.workers = tWorkers::init(&level);
        level.workers->startingX = 2;
        level.workers->startingY = 5;
        for (auto& column : level.pathfinder->Grid) column.fill(1.0f);
        for (int x = 0; x < PATH_GRID_WIDTH; ++x) level.pathfinder->Grid[x][5] = 0;
        TPathfinder::SetUp(&level.pathfinder->Grid, 0, 0);
        level.buildings = tBuildings::init(&level);
        for (const auto& building : level.buildings->buildings) building->canBeReached = 1;
    }

    tBuilding& only(int type) {
        tBuildingRef found = level.buildings->firstOfType(type);
        EXPECT_TRUE(found) << "no building of type " << type;
        static tBuilding none;
        return found ? *found : none;
    }
    int stock(int kind) const {
        for (const auto& entry : level.resources->resources)
            if (entry->resourceType == kind) return entry->amount;
        return 0;
    }
    // One frame of the buttons with the pointer at (x, y), clicked or not.
    void pointAt(tBuilding& building, float x, float y, bool click) {
        g.mouseX = x;
        g.mouseY = y;
        g.mouseHit = click ? 1 : 0;
        building.doEvents();
    }
    int assigned(const tBuilding& building) const { return level.workers->workersAssignedToBuilding(&building); }

    tLevel level;
};

// The village at frames of a 64th of a second, so that timers add whole, exact steps of 15.625 ms.
constexpr float kFrame = 1.0f / 64;

class SteppedVillage : public Village {
protected:
    void SetUp() override {
        Village::SetUp();
        g.gameDelta = kFrame;
    }
    static void frames(tBuilding& building, int count) {
        for (int i = 0; i < count; ++i) building.doEvents();
    }
};

}  // namespace buildingtests
