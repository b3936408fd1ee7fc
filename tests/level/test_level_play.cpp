#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingBridge.h"
#include "level/buildings/tBuildingGate.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/levelScript.h"
#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/shipped_levels.h"

namespace {

// The campaign levels that ship, all of them checked here.
using testsupport::kShippedLevels;

bool brownish(uint32_t pixel) {
    const int r = platform::redOf(pixel), gr = platform::greenOf(pixel), b = platform::blueOf(pixel);
    return r > 90 && r > gr && gr > b;
}

bool black(uint32_t pixel) {
    return (pixel & 0xFFFFFFu) == 0;
}

TEST(LevelPlay, FirstLevelRunsAndShowsItsTilesAndStockBar) {
    testsupport::GameHarness game;
    g.gameState = STATE_LEVEL_INIT;
    g.currentLevelNumber = 1;
    game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->tiles);
    EXPECT_EQ(level->levelSceneryStyle, 1);
    EXPECT_EQ(level->resources->resources.size(), 2u);
    EXPECT_EQ(level->levelTime->levelEndTime, 140000.0f);
    EXPECT_EQ(level->resources->levelText, "Lv1");

    // The opening scene holds the clock back; once it is over the dial slides in.
    game.runFrames(100);
    EXPECT_EQ(level->conversationState(), CONVERSATION_RUNNING);
    EXPECT_EQ(level->levelTime->timerXPosition, level->levelTime->timerXStart);
    ASSERT_TRUE(testsupport::Autoplayer(game).passConversation());
    game.runFrames(600);
    ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
    // Nobody has left home, so the clock stands; its dial has slid in all the same.
    EXPECT_EQ(level->levelTime->levelTime, 0.0f);
    EXPECT_EQ(level->levelTime->timerXPosition, 940.0f);
    // The walk grid of the last frame: the ground row above the floor at row 18 walks; the heap of planks bars
    // the way on to the ladder and the floor at row 14 until it is cleared.
    EXPECT_EQ(level->pathfinder->Grid[12][17], 0.0f);
    EXPECT_EQ(level->pathfinder->canReachFromHome(3, 17, 6, 17), 1);
    EXPECT_EQ(level->pathfinder->canReachFromHome(3, 17, 15, 13), 0);

    game.drawnFrame();
    const platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    ASSERT_EQ(shot.width, 1024);
    float x = 0, y = 0;
    level->getDrawPos(12, 18, x, y);  // a plank of the ground floor: its deck lies along the top of the cell
    EXPECT_TRUE(brownish(shot.at(int(x), int(y) - 10))) << std::hex << shot.at(int(x), int(y) - 10);
    level->getDrawPos(14, 12, x, y);  // open air above the floors shows the forest's sky
    const uint32_t sky = shot.at(int(x), int(y));
    EXPECT_GT(platform::blueOf(sky), platform::redOf(sky)) << std::hex << sky;
    // The stock bar along the top, with the wood icon in its first slot.
    EXPECT_TRUE(brownish(shot.at(600, 12)));
    EXPECT_FALSE(black(shot.at(144, 20)));
    EXPECT_FALSE(black(shot.at(600, 120)));
}

// The cells reachable from home on the level's walk grid with its obstacles cleared: an obstacle blocks
// its cell only until it is cleared, and some levels bar a way with one on purpose.
std::vector<std::vector<bool>> reachableOnceCleared(tLevel& level, int homeX, int homeY) {
    std::vector<std::vector<bool>> open(PATH_GRID_WIDTH, std::vector<bool>(PATH_GRID_HEIGHT, false));
    for (int x = 0; x < PATH_GRID_WIDTH; ++x)
        for (int y = 0; y < PATH_GRID_HEIGHT; ++y) open[size_t(x)][size_t(y)] = level.pathfinder->Grid[x][y] < 1;
    for (const tScriptCommand* obstacle : level.script.commands("obstacle_"))
        if (isGridCell(obstacle->x, obstacle->y) && level.tiles->isTileAt(obstacle->x, obstacle->y + 1))
            open[size_t(obstacle->x)][size_t(obstacle->y)] = true;
    // So does a gate until it is powered, and a bridge's gap until it has run out.
    for (const auto& building : level.buildings->buildings) {
        if (dynamic_cast<const tBuildingGate*>(building.get()))
            open[size_t(building->gridX)][size_t(building->gridY)] = true;
        if (const auto* bridge = dynamic_cast<const tBuildingBridge*>(building.get()))
            for (int k = 1; k <= int(bridge->platform_maxWidth / TILE_SIZE); ++k)
                if (isGridCell(bridge->gridX + k * bridge->direction, bridge->gridY))
                    open[size_t(bridge->gridX + k * bridge->direction)][size_t(bridge->gridY)] = true;
    }
    std::vector<std::vector<bool>> seen(PATH_GRID_WIDTH, std::vector<bool>(PATH_GRID_HEIGHT, false));
    std::vector<std::pair<int, int>> todo{{homeX, homeY}};
    seen[size_t(homeX)][size_t(homeY)] = true;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (const auto& [sx, sy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = x + sx, ny = y + sy;
            if (!isGridCell(nx, ny) || !open[size_t(nx)][size_t(ny)] || seen[size_t(nx)][size_t(ny)]) continue;
            seen[size_t(nx)][size_t(ny)] = true;
            todo.push_back({nx, ny});
        }
    }
    for (int x = 0; x < PATH_GRID_WIDTH; ++x)
        for (int y = 0; y < PATH_GRID_HEIGHT; ++y)
            if (!open[size_t(x)][size_t(y)]) seen[size_t(x)][size_t(y)] = false;
    return seen;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsOneWalkableVillageWithEverythingInReachOnScreen) {
    testsupport::GameHarness game;
    const int number = GetParam();
    g.gameState = STATE_LEVEL_INIT;
    tLevel level;
    level.init(number);
    ASSERT_EQ(level.scriptLoaded, 1);
    int homeX = -1, homeY = -1;
    if (const tScriptCommand* hut = level.script.last("building_chiefhut")) {
        homeX = hut->x;
        homeY = hut->y;
    }
    ASSERT_TRUE(isGridCell(homeX, homeY));
    level.pathfinder->update();
    ASSERT_LT(level.pathfinder->Grid[homeX][homeY], 1.0f);
    auto reachable = reachableOnceCleared(level, homeX, homeY);
    // In the dark depths the village opens lamp by lamp: each lamp in reach is lit in turn, until every
    // tile lies in the light.
    for (bool lit = true; lit;) {
        lit = false;
        for (const auto& lamp : level.buildings->buildings) {
            if (lamp->buildingType != BUILDING_CORALLAMP || lamp->state == BUILDINGSTATE_BUILT) continue;
            // A worker builds it from its own cell or the one beside it.
            bool inReach = false;
            for (const int dx : {-1, 0, 1})
                if (isGridCell(lamp->gridX + dx, lamp->gridY))
                    inReach = inReach || reachable[size_t(lamp->gridX + dx)][size_t(lamp->gridY)];
            if (!inReach) continue;
            lamp->state = BUILDINGSTATE_BUILT;
            lit = true;
        }
        if (!lit) break;
        level.buildings->updateDarkness();
        level.pathfinder->update();
        reachable = reachableOnceCleared(level, homeX, homeY);
    }
    // The cave that is lit once its last rock pile is cleared: in reach of its lamps the piles go, and the
    // light comes in over the rest.
    if (level.scenery->level48Flag == 0) {
        bool pilesInReach = false;
        for (const auto& pile : level.obstacles->obstacles) {
            if (pile->obstacleType != OBSTACLE_ROCKPILE || !reachable[size_t(pile->gridx)][size_t(pile->gridy)])
                continue;
            pile->state = OBSTACLE_CLEARED;
            pilesInReach = true;
        }
        if (pilesInReach) level.scenery->specialLevel48();
        if (level.scenery->level48Flag == 1) {
            level.pathfinder->update();
            reachable = reachableOnceCleared(level, homeX, homeY);
        }
    }
    // The caps at a platform's ends are only drawn; the tiles walked on are lit.
    for (const tTileRef& tile : level.tiles->tiles) {
        if (tile->tileType != TILE_END) {
            EXPECT_LT(tile->darkness, 1.0f) << tile->gridx << "," << tile->gridy;
        }
    }
    int walkable = 0;
    for (int x = 0; x < PATH_GRID_WIDTH; ++x) {
        for (int y = 0; y < PATH_GRID_HEIGHT; ++y) {
            if (level.pathfinder->Grid[x][y] >= 1) continue;
            ++walkable;
            EXPECT_TRUE(reachable[size_t(x)][size_t(y)]) << x << "," << y;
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
    // One chief hut, the home; every building stands on the walkable village, wholly on screen.
    ASSERT_EQ(level.buildings->countOfType(BUILDING_CHIEFHUT), 1);
    EXPECT_EQ(level.workers->startingX, homeX);
    EXPECT_EQ(level.workers->startingY, homeY);
    EXPECT_GE(level.buildings->buildings.size(), 3u);
    for (const auto& building : level.buildings->buildings) {
        SCOPED_TRACE(building->buildingType);
        // A shut gate closes its own cell, which is walkable once it opens.
        if (!building->blocksItsCell()) {
            EXPECT_LT(level.pathfinder->Grid[building->gridX][building->gridY], 1.0f);
        }
        EXPECT_TRUE(reachable[size_t(building->gridX)][size_t(building->gridY)]);
        const float halfW = float(platform::ImageWidth(building->img)) / 2;
        EXPECT_GE(building->dx - halfW, 0);
        EXPECT_LE(building->dx + halfW, 1024);
        EXPECT_GE(building->dy - float(platform::ImageHeight(building->img)) / 2, 40);
    }
    // Obstacles and crates stand on a platform, in reach once the way to them is cleared.
    for (const char* prefix : {"obstacle_", "collectable_"}) {
        for (const tScriptCommand* thing : level.script.commands(prefix)) {
            SCOPED_TRACE(thing->line);
            ASSERT_TRUE(isGridCell(thing->x, thing->y));
            EXPECT_EQ(level.tiles->isTileAt(thing->x, thing->y + 1), 1);
            EXPECT_TRUE(reachable[size_t(thing->x)][size_t(thing->y)]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The tile lines of a level's ground, each kind of tile (platform, ladder, platform with ladder, conveyor) on
// its own grid of cells.
struct Ground {
    static constexpr int kKinds = 4;
    std::vector<std::array<int, 3>> tiles;  // kind, x, y
    bool at[kKinds][PATH_GRID_WIDTH][PATH_GRID_HEIGHT] = {};

    bool has(int kind, int x, int y) const { return isGridCell(x, y) && at[kind][x][y]; }
};

Ground groundOf(int levelNumber) {
    Ground ground;
    std::vector<std::string> lines;
    EXPECT_TRUE(readScriptLines(campaignLevelScriptPath(levelNumber), lines)) << levelNumber;
    const tScript script(lines);
    const char* kinds[Ground::kKinds] = {"create_platform", "create_ladder", "create_platder", "create_conveyer"};
    for (int kind = 0; kind < Ground::kKinds; ++kind)
        for (const tScriptCommand* tile : script.named(kinds[kind])) {
            if (!isGridCell(tile->x, tile->y) || ground.at[kind][tile->x][tile->y]) continue;
            ground.at[kind][tile->x][tile->y] = true;
            ground.tiles.push_back({kind, tile->x, tile->y});
        }
    return ground;
}

// How many of b's tile lines, moved by (dx, dy), are a's.
int shared(const Ground& a, const Ground& b, int dx, int dy) {
    int count = 0;
    for (const auto& [kind, x, y] : b.tiles) count += a.has(kind, x + dx, y + dy) ? 1 : 0;
    return count;
}

// The most of b's tile lines that are a's however b is moved about the grid, and, with mirrored, however
// b's left-right mirror image is: every pair of tile lines of one kind votes for the move that lays one on
// the other, so the best move is found without trying each in turn.
int sharedAtBestMove(const Ground& a, const Ground& b, bool mirrored) {
    constexpr int kW = 3 * PATH_GRID_WIDTH, kH = 2 * PATH_GRID_HEIGHT;
    std::vector<int> votes(size_t(kW * kH), 0);
    int best = 0;
    for (const auto& [kindA, xa, ya] : a.tiles)
        for (const auto& [kindB, xb, yb] : b.tiles) {
            if (kindA != kindB) continue;
            const int dx = xa - (mirrored ? -xb : xb) + PATH_GRID_WIDTH;
            const int dy = ya - yb + PATH_GRID_HEIGHT;
            best = std::max(best, ++votes[size_t(dy * kW + dx)]);
        }
    return best;
}

// No shipped level stands on another's ground: however one level's ground or its left-right mirror image is
// moved about the grid, the tile lines it shares with another's are well under all of both (a copied level
// shares them all, moved, mirrored or not).
TEST(ShippedLevels, EachStandsOnGroundOfItsOwn) {
    testsupport::GameHarness game;
    constexpr int kLevels = kShippedLevels;
    constexpr double kAlikeAtMost = 0.8;
    std::vector<Ground> grounds;
    for (int n = 1; n <= kShippedLevels; ++n) grounds.push_back(groundOf(n));
    double mostAlike = 0, mostShared = 0;
    int alikeA = 0, alikeB = 0, sharedA = 0, sharedB = 0;
    for (int a = 0; a < kLevels; ++a) {
        for (int b = 0; b < kLevels; ++b) {
            if (a == b) continue;
            const Ground& ga = grounds[size_t(a)];
            const Ground& gb = grounds[size_t(b)];
            const int levelA = a + 1, levelB = b + 1;
            ASSERT_FALSE(ga.tiles.empty());
            // The share of a's own tile lines that b has in the same cells.
            const double same = double(shared(gb, ga, 0, 0)) / double(ga.tiles.size());
            if (same > mostShared) std::tie(mostShared, sharedA, sharedB) = std::tuple(same, levelA, levelB);
            if (b < a) continue;
            for (const bool mirrored : {false, true}) {
                const int best = sharedAtBestMove(ga, gb, mirrored);
                const double alike = double(best) / double(ga.tiles.size() + gb.tiles.size() - size_t(best));
                EXPECT_LT(alike, kAlikeAtMost) << "levels " << a + 1 << " and " << b + 1
                                               << " stand on the same ground" << (mirrored ? ", mirrored" : "");
                if (alike > mostAlike) std::tie(mostAlike, alikeA, alikeB) = std::tuple(alike, a + 1, b + 1);
            }
        }
    }
    std::cout << "[ ground ] most tile lines in the same cells: " << int(mostShared * 100 + 0.5) << "% of level "
              << sharedA << "'s are level " << sharedB << "'s; most alike moved about or mirrored: levels "
              << alikeA << " and " << alikeB << ", " << int(mostAlike * 100 + 0.5) << "% of their tile lines\n";
}

// Everything of a level that could keep it alive through a back reference, taken while it is being played.
struct LevelParts {
    std::vector<std::weak_ptr<const void>> parts;

    explicit LevelParts(const tLevelRef& level) {
        auto keep = [&](const auto& part) {
            EXPECT_TRUE(part);
            parts.push_back(part);
        };
        keep(level);
        keep(level->tiles);
        keep(level->tiles->tiles.front());
        keep(level->resources);
        keep(level->resources->resources.front());
        keep(level->resources->resParticleManager);
        keep(level->pathfinder);
        keep(level->workers);
        keep(level->workers->workers.front());
        keep(level->workers->workers.front()->path);
        keep(level->levelTime);
        keep(level->buildings);
        keep(level->obstacles);
        for (const auto& obstacle : level->obstacles->obstacles) keep(obstacle);
        for (const auto& building : level->buildings->buildings) {
            keep(building);
            keep(building->buttons);
            keep(building->rebuildingResources);
            keep(building->productionResources);
        }
        keep(level->targets);
        keep(level->targets->targets.front());
        keep(level->menuButton);
    }
    int alive() const {
        int count = 0;
        for (const auto& part : parts) count += part.expired() ? 0 : 1;
        return count;
    }
};

TEST(LevelPlay, ALevelThatIsLeftIsFreedWithEveryPart) {
    testsupport::GameHarness game;
    for (const bool byRestart : {false, true}) {
        SCOPED_TRACE(byRestart ? "restarted" : "left for the menu");
        g.currentLevelNumber = 1;
        g.gameState = STATE_LEVEL_INIT;
        game.runFrames(2);
        ASSERT_EQ(g.gameState, STATE_LEVEL_RUN);
        tLevelRef level = levelScreen::current();
        ASSERT_TRUE(level);
        // A clearer on its way to the heap of planks, so that a worker, its route and its target are all in play.
        tObstacleRef pile = level->obstacles->obstacles.front();
        level->workers->sendWorkerToObstacle(pile.get(), WORKERSTATE_CLEARING);
        game.runFrames(30);
        ASSERT_EQ(level->workers->workersOut(), 1);
        const LevelParts parts(level);
        pile.reset();
        level.reset();
        ASSERT_GT(parts.alive(), 0);

        if (byRestart) {
            // The restart's create state makes the new level in place of the old one.
            g.gameState = STATE_LEVEL_INIT;
            game.runFrames(1);
            ASSERT_TRUE(levelScreen::current());
        } else {
            // The level's own frame sends the player elsewhere; the level is let go at the end of it.
            g.gameState = STATE_MAIN_MENU_INIT;
            screens.dispatch(STATE_LEVEL_RUN);
            EXPECT_EQ(levelScreen::current(), nullptr);
        }
        EXPECT_EQ(parts.alive(), 0);
    }
}

TEST(LevelPlay, MissingScriptReturnsToTheMenuWithoutPlaying) {
    testsupport::GameHarness game;
    g.gameState = STATE_LEVEL_INIT;
    g.currentLevelNumber = 99;
    game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
    EXPECT_EQ(levelScreen::current(), nullptr);
    bool logged = false;
    for (const std::string& line : game.logLines()) logged |= line.find("Could not load data for level 99") == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
