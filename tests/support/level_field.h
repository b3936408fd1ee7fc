// A small level for the tests of the things workers are sent to: a walkway along row 5 (x 1 to 24, on the
// platforms of row 6) with home at (2, 5), and whatever obstacles and collectables the test's lines place.
// A goal that is never met keeps it in play. Frames run the level's own update, with the pointer and click a
// player would give.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/collectables/tCollectables.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"

namespace testsupport {

class LevelField : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // 20 ms frames

    void TearDown() override {
        level.workers.reset();
        level.pathfinder.reset();
        resetProgramState();
    }

    void load(const std::vector<std::string>& extra, int people = 3) {
        resetProgramState();
        TPathfinder::reset();
        g.gameDelta = kStep;
        // A goal that is never met keeps the level in play.
        std::vector<std::string> lines = {"StartingPeople(" + std::to_string(people) + ")", "target_signaller()"};
        for (int x = 1; x <= 24; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",6)");
        lines.insert(lines.end(), extra.begin(), extra.end());
        level.useScript(lines);
        level.tiles = tTiles::init(&level);
        level.resources = tResources::init(&level);
        level.pathfinder = tPathfinding::init(&level);
        level.workers = tWorkers::init(&level);
        level.workers->startingX = 2;
        level.workers->startingY = 5;
        level.scenery = tScenery::init(&level);
        level.obstacles = tObstacles::init(&level);
        level.targets = tTargets::init(&level);
        level.collectables = tCollectables::init(&level);
        frame();
    }

    // One frame of the level; with `click` the player clicks at (x, y) in it. Workers are drawn, as the
    // game draws them every frame, so that they know where they stand on screen.
    void frame(bool click = false, float x = -100, float y = -100) {
        g.mouseX = x;
        g.mouseY = y;
        g.mouseHit = click ? 1 : 0;
        level.doEvents();
        for (const auto& worker : level.workers->workers) worker->draw();
        g.mouseHit = 0;
    }
    void clickAt(float x, float y) { frame(true, x, y); }
    // Frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        for (int i = 0; i < int(seconds / kStep); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    int stock(int kind) const {
        for (const auto& entry : level.resources->resources)
            if (entry->resourceType == kind) return entry->amount;
        return 0;
    }
    tWorkers& crew() { return *level.workers; }

    tLevel level;
};

}  // namespace testsupport
