#include <gtest/gtest.h>

#include <string>

#include "level/levelScreen.h"
#include "level/levelScript.h"
#include "level/tLevel.h"
#include "level/tLevelTime.h"
#include "level/tPathfinding.h"
#include "level/tResources.h"
#include "level/tTiles.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "support/game_harness.h"

namespace {

// Drives the held level from the main loop's run state, as the level's own dispatch case does.
class LevelFrames : public tScreen {
public:
    void doEvents() override { levelScreen::run(); }
    void draw() override {}
};

bool brownish(uint32_t pixel) {
    const int r = platform::redOf(pixel), gr = platform::greenOf(pixel), b = platform::blueOf(pixel);
    return r > 90 && r > gr && gr > b;
}

bool black(uint32_t pixel) {
    return (pixel & 0xFFFFFFu) == 0;
}

// The built game with its archives open, as the program's start opens them before the start-up.
class PlayedGame {
public:
    PlayedGame() : harness_({"", false}) {
        if (auto ini = platform::LoadText("archive.ini")) {
            size_t start = 0;
            while (start < ini->size()) {
                size_t end = ini->find('\n', start);
                if (end == std::string::npos) end = ini->size();
                std::string line = ini->substr(start, end - start);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (bl::findCommand("ArchivePassword", line)) {
                    platform::SetZipStreamPassword("iData.dat", bl::getSetting(line));
                    platform::SetZipStreamPassword("sData.dat", bl::getSetting(line));
                }
                start = end + 1;
            }
        }
        bl::gameInit();
    }
    testsupport::GameHarness& harness() { return harness_; }

private:
    testsupport::GameHarness harness_;
};

TEST(LevelPlay, FirstLevelRunsAndShowsItsTilesAndStockBar) {
    PlayedGame played;
    testsupport::GameHarness& game = played.harness();
    g.gameState = STATE_LEVEL_INIT;
    levelScreen::create(1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    tLevelRef level = levelScreen::level;
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->tiles);
    EXPECT_EQ(level->levelSceneryStyle, 1);
    EXPECT_EQ(level->resources->resources.size(), 2u);
    EXPECT_EQ(level->levelTime->levelEndTime, 240000.0f);
    EXPECT_EQ(level->resources->levelText, "Lv1");

    screens.install(STATE_LEVEL_RUN, std::make_shared<LevelFrames>());
    game.runFrames(600);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    // Nobody has left home, so the clock stands; its dial has slid in all the same.
    EXPECT_EQ(level->levelTime->levelTime, 0.0f);
    EXPECT_EQ(level->levelTime->timerXPosition, 940.0f);
    // The walk grid of the last frame: the ground row above the floor at row 14 walks.
    EXPECT_EQ(level->pathfinder->Grid[10][13], 0.0f);
    EXPECT_EQ(level->pathfinder->canReachFromHome(5, 13, 10, 9), 1);

    const platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    ASSERT_EQ(shot.width, 1024);
    float x = 0, y = 0;
    level->getDrawPos(12, 14, x, y);  // a plank of the ground floor: its deck lies along the top of the cell
    EXPECT_TRUE(brownish(shot.at(int(x), int(y) - 10))) << std::hex << shot.at(int(x), int(y) - 10);
    level->getDrawPos(16, 8, x, y);  // open air above the floors
    EXPECT_TRUE(black(shot.at(int(x), int(y))));
    // The stock bar along the top, with the wood icon in its first slot.
    EXPECT_TRUE(brownish(shot.at(600, 12)));
    EXPECT_FALSE(black(shot.at(144, 20)));
    EXPECT_TRUE(black(shot.at(600, 120)));
}

TEST(LevelPlay, EveryShippedLevelIsOneWalkableVillageAroundItsChiefHut) {
    testsupport::GameHarness game;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        g.gameState = STATE_LEVEL_INIT;
        tLevel level;
        level.init(number);
        ASSERT_EQ(level.scriptLoaded, 1);
        int homeX = -1, homeY = -1;
        for (const std::string& line : level.levelData) {
            const tScriptCommand cmd = describeScriptLine(line);
            if (cmd.command == SCRIPT_BUILDING && cmd.key == "chiefhut") {
                homeX = cmd.x;
                homeY = cmd.y;
            }
        }
        ASSERT_TRUE(isGridCell(homeX, homeY));
        level.pathfinder->update();
        ASSERT_LT(level.pathfinder->Grid[homeX][homeY], 1.0f);
        int walkable = 0;
        for (int x = 0; x < PATH_GRID_WIDTH; ++x) {
            for (int y = 0; y < PATH_GRID_HEIGHT; ++y) {
                if (level.pathfinder->Grid[x][y] >= 1) continue;
                ++walkable;
                EXPECT_EQ(level.pathfinder->canReachFromHome(homeX, homeY, x, y), 1) << x << "," << y;
            }
        }
        EXPECT_GT(walkable, 20);
        // The whole map is on screen.
        for (const tTileRef& tile : level.tiles->tiles) {
            EXPECT_GE(tile->dx, 20);
            EXPECT_LE(tile->dx, 1004);
            EXPECT_GE(tile->dy, 60);
            EXPECT_LE(tile->dy, 700);
        }
    }
}

TEST(LevelPlay, MissingScriptReturnsToTheMenuWithoutPlaying) {
    testsupport::GameHarness game;
    g.gameState = STATE_LEVEL_INIT;
    levelScreen::create(74);
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
    EXPECT_EQ(levelScreen::level, nullptr);
    bool logged = false;
    for (const std::string& line : game.logLines()) logged |= line.find("Could not load data for level 74") == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
