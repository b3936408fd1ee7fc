// A shipped level's obstacles and crate played as a player plays them: the game started headless, its
// buttons clicked where they are drawn, and the goods counted when the workers are home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/collectables/tCollectableButtons.h"
#include "level/collectables/tCollectables.h"
#include "level/levelScreen.h"
#include "level/obstacles/tObstacleButtons.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tCircleOut.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

int stockOf(const tLevel& level, int kind) {
    for (const auto& entry : level.resources->resources)
        if (entry->resourceType == kind) return entry->amount;
    return 0;
}

tObstacle* obstacleOfType(const tLevel& level, int type) {
    for (const auto& obstacle : level.obstacles->obstacles)
        if (obstacle->obstacleType == type) return obstacle.get();
    return nullptr;
}

// Lit pixels around a point of a screen grab.
int litAround(const platform::Pixmap& shot, float cx, float cy, int radius) {
    int lit = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x)
            if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && (shot.at(x, y) & 0xFFFFFFu) != 0) ++lit;
    return lit;
}

TEST(ObstaclesInLevel, TheSecondLevelsPileOpensTheWayToItsCrateAndRocks) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(2));
    ASSERT_TRUE(player.passConversation());
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level && level->obstacles && level->collectables && level->scenery);
    ASSERT_EQ(level->obstacles->obstacles.size(), 2u);
    ASSERT_EQ(level->collectables->collectables.size(), 1u);
    tObstacle* pile = obstacleOfType(*level, OBSTACLE_WOODPILE);
    tObstacle* rocks = obstacleOfType(*level, OBSTACLE_ROCKPILE);
    tCollectable* crate = level->collectables->collectables.front().get();
    ASSERT_TRUE(pile && rocks);
    // The heap of planks bars the upper floor: the crate and the rocks behind it are out of reach.
    EXPECT_EQ(pile->canBeReached, 1);
    EXPECT_EQ(rocks->canBeReached, 0);
    EXPECT_EQ(crate->canBeReached, 0);

    // They stand on their floors and show on screen; only the pile in reach shows its button.
    game.drawnFrame();
    const platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* dump = std::getenv("OBSTACLES_SHOT")) platform::SavePixmapPNG(shot, dump);
    for (const tObstacle* o : {pile, rocks}) {
        float cellX = 0, cellY = 0;
        level->getDrawPos(o->gridx, o->gridy, cellX, cellY);
        EXPECT_FLOAT_EQ(o->dy + float(platform::ImageHeight(o->img) / 2), cellY + 20);
        EXPECT_GT(litAround(shot, o->dx, o->dy, 10), 100);
    }
    EXPECT_GT(litAround(shot, pile->obstacleButtons->dx, pile->obstacleButtons->dy, 8), 100);
    EXPECT_GT(litAround(shot, crate->dx, crate->dy, 8), 100);

    // The wood pile: clear, then one more clearer.
    const int wood = stockOf(*level, RESOURCE_WOOD);
    for (int i = 0; i < 2; ++i) {
        platform::testing::ClickMouse(int(pile->obstacleButtons->dx), int(pile->obstacleButtons->dy));
        game.runFrames(3);
    }
    EXPECT_EQ(level->workers->workersAssignedToObstacle(pile), 2);
    for (int i = 0; i < 60 * 40 && pile->percentageComplete < 50; ++i) game.runFrames(1);
    if (const char* dump = std::getenv("OBSTACLES_WORK_SHOT"))
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), dump);
    for (int i = 0; i < 60 * 40 && pile->state == OBSTACLE_PRESENT; ++i) game.runFrames(1);
    game.runFrames(20);
    if (const char* dump = std::getenv("OBSTACLES_DONE_SHOT"))
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), dump);
    ASSERT_EQ(pile->state, OBSTACLE_CLEARED);
    EXPECT_EQ(rocks->canBeReached, 1);
    EXPECT_EQ(crate->canBeReached, 1);

    // Hovering the rocks' clear button opens the clearing pop-up; without tools it is dimmed and takes no click.
    platform::testing::MoveMouse(int(rocks->obstacleButtons->dx), int(rocks->obstacleButtons->dy));
    game.runFrames(1);
    EXPECT_EQ(level->resources->selectedObstacle, rocks);
    platform::testing::ClickMouse(int(rocks->obstacleButtons->dx), int(rocks->obstacleButtons->dy));
    game.runFrames(1);
    EXPECT_EQ(level->workers->workersAssignedToObstacle(rocks), 0) << "no tools, no clearer";

    // The crate with the third worker of the crew.
    platform::testing::ClickMouse(int(crate->buttons->dx), int(crate->buttons->dy));
    game.runFrames(1);
    EXPECT_EQ(level->workers->workersAssignedToCollectable(crate), 1);
    for (int i = 0; i < 60 * 30 && level->workers->workersOut() > 0; ++i) game.runFrames(1);
    EXPECT_EQ(level->workers->workersOut(), 0);
    EXPECT_EQ(stockOf(*level, RESOURCE_WOOD), wood + 5);
    EXPECT_EQ(crate->state, COLLECTABLE_COLLECTED);
    EXPECT_EQ(stockOf(*level, RESOURCE_TOOLS), 5);

    // With the crate's tools the rock pile can be cleared now; it takes them all.
    platform::testing::ClickMouse(int(rocks->obstacleButtons->dx), int(rocks->obstacleButtons->dy));
    game.runFrames(1);
    EXPECT_EQ(level->workers->workersAssignedToObstacle(rocks), 1);
    EXPECT_EQ(stockOf(*level, RESOURCE_TOOLS), 0);
    for (int i = 0; i < 60 * 80 && level->workers->workersOut() > 0; ++i) game.runFrames(1);
    EXPECT_EQ(rocks->state, OBSTACLE_CLEARED);
    EXPECT_EQ(stockOf(*level, RESOURCE_STONE), 5);

    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

}  // namespace
