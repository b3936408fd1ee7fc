#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "support/game_harness.h"

namespace {

int opaqueAround(const platform::Pixmap& shot, float cx, float cy, int radius) {
    int lit = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x)
            if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && (shot.at(x, y) & 0xFFFFFFu) != 0) ++lit;
    return lit;
}

TEST(BuildingsInLevel, FirstLevelLoadsItsBuildingsAndDrawsThem) {
    testsupport::GameHarness game;
    g.gameState = STATE_LEVEL_INIT;
    g.currentLevelNumber = 1;
    game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level && level->buildings);
    const auto& list = level->buildings->buildings;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->buildingType, BUILDING_CHIEFHUT);
    EXPECT_EQ(list[0]->state, BUILDINGSTATE_BUILT);
    EXPECT_EQ(list[1]->buildingType, BUILDING_HOUSE);
    EXPECT_EQ(list[2]->buildingType, BUILDING_SAWMILL);
    EXPECT_EQ(level->workers->startingX, 5);
    EXPECT_EQ(level->workers->startingY, 13);
    EXPECT_FALSE(level->buildings->addWorkerText.empty());
    EXPECT_EQ(level->buildings->getBuildingsScore(), 0);
    // The level fetched the images only it draws; the resource icons fly with its stock.
    EXPECT_EQ(level->images.resourceParts, tImages::getImage("rs.parts"));
    EXPECT_NE(level->images.resourceParts, g.imgNoImage);
    EXPECT_NE(level->images.zipWireHook, g.imgNoImage);
    EXPECT_EQ(level->resources->resParticleManager->icons, level->images.resourceParts);

    game.runFrames(400);
    // Two starting workers and no built house yet.
    EXPECT_EQ(level->workers->workerCount, 2);
    const platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* dump = std::getenv("BUILDINGS_SHOT")) platform::SavePixmapPNG(shot, dump);
    for (const auto& building : list) {
        SCOPED_TRACE(building->buildingType);
        // Each building's picture stands on its floor and shows on screen around its centre.
        ASSERT_TRUE(building->img);
        float cellX = 0, cellY = 0;
        level->getDrawPos(building->gridX, building->gridY, cellX, cellY);
        EXPECT_FLOAT_EQ(building->dy + float(platform::ImageHeight(building->img) / 2), cellY + 20);
        // Even a ruin has its heap on the floor.
        EXPECT_GT(opaqueAround(shot, building->dx, cellY + 12, 8), 60);
    }
}

}  // namespace
