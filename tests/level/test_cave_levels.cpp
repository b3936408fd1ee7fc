// The first caves, levels 46 to 53, as the autoplayer plays them: each one's hazards and light act as the
// caves promise (no rocks fall before level 49, from there on they fall all the time and every worker out
// at the end wears a hard hat; level 48 starts dark and is lit once its last rock pile is gone), and what
// their ends leave counts towards the umbrella, vapour, scrap and crystal achievements: together at least
// 3 umbrellas standing, 6 vapour held, 6 scrap piles and 4 crystal deposits cleared. LEVEL_SHOTS=<folder>
// keeps each level's frame as it opens and once it is won (caveN-open.png, caveN-won.png).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "level/achievements/achievementKinds.h"
#include "level/levelScreen.h"
#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryRockFall.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/tUser.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"

namespace {

constexpr int kFirstCave = 46, kLastCave = 53;
constexpr int kFirstRockLevel = 49, kLightUpLevel = 48;

bool rocksFall(const tLevel& level) {
    for (const tSceneryObjectRef& object : level.scenery->background)
        if (const auto* rocks = dynamic_cast<const tSceneryRockFall*>(object.get()); rocks && rocks->maxTime > 0)
            return true;
    return false;
}

int darkTiles(const tLevel& level) {
    int dark = 0;
    for (const tTileRef& tile : level.tiles->tiles) dark += tile->darkness >= 1 && tile->tileType != TILE_END;
    return dark;
}

int darkObstacles(const tLevel& level) {
    int dark = 0;
    for (const tObstacleRef& obstacle : level.obstacles->obstacles) dark += obstacle->darkness >= 1;
    return dark;
}

int rockPilesLeft(const tLevel& level) {
    int left = 0;
    for (const tObstacleRef& pile : level.obstacles->obstacles)
        left += pile->obstacleType == OBSTACLE_ROCKPILE && pile->state == OBSTACLE_PRESENT;
    return left;
}

TEST(CaveLevels, PlayAsTheCavesPromiseAndEarnTheirShareOfAchievements) {
    struct Share {
        int achievement;
        const char* name;
        int atLeast;
        int counted = 0;
    };
    Share shares[] = {{ACHIEVEMENT_UMBRELLAS, "umbrellas standing", 3},
                      {ACHIEVEMENT_VAPOUR, "vapour held", 6},
                      {ACHIEVEMENT_SCRAP_METAL, "scrap piles cleared", 6},
                      {ACHIEVEMENT_CRYSTALS, "crystal deposits cleared", 4}};
    for (int number = kFirstCave; number <= kLastCave; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        testsupport::GameHarness game;
        testsupport::Autoplayer player(game);
        ASSERT_TRUE(player.openLevel(number));
        const tLevelRef level = levelScreen::current();
        ASSERT_TRUE(level);
        EXPECT_EQ(rocksFall(*level), number >= kFirstRockLevel);
        ASSERT_TRUE(player.passConversation());
        testsupport::saveLevelShot(game, "cave" + std::to_string(number) + "-open");
        if (number == kLightUpLevel) {
            EXPECT_GT(darkTiles(*level), 0) << "it starts dark";
            EXPECT_GT(rockPilesLeft(*level), 0);
            EXPECT_GT(darkObstacles(*level), 0) << "piles in the dark are drawn dark";
        }

        const testsupport::AutoplayResult result = player.play();
        ASSERT_TRUE(result.won) << result.failure;
        game.runFrames(30);
        testsupport::saveLevelShot(game, "cave" + std::to_string(number) + "-won");
        if (number == kLightUpLevel) {
            EXPECT_EQ(rockPilesLeft(*level), 0);
            EXPECT_EQ(level->scenery->level48Flag, 1);
            EXPECT_EQ(darkTiles(*level), 0) << "the light came in over the whole cave";
            EXPECT_EQ(darkObstacles(*level), 0);
        }
        if (rocksFall(*level)) {
            EXPECT_GT(level->scenery->foregroundParticles->particles.size(), 0u) << "rocks fall to the end";
            for (const auto& worker : level->workers->workers)
                EXPECT_EQ(worker->hasHardHat, 1) << "a worker out under the rocks without a hat";
        }
        const tUser noProfile;
        const tUser& user = tUsers::currentUser ? *tUsers::currentUser : noProfile;
        char line[160];
        std::snprintf(line, sizeof line, "[ caves ] level %d |", number);
        std::string counts = line;
        for (Share& share : shares) {
            const tAchievementKind* kind = findAchievementKind(share.achievement);
            ASSERT_TRUE(kind && kind->countAtLevelEnd);
            const int n = kind->countAtLevelEnd(level.get(), user, kind->countedKind);
            share.counted += n;
            counts += " " + std::string(share.name) + " " + std::to_string(n) + " |";
        }
        std::cout << counts << "\n";
        for (const std::string& entry : game.logLines())
            EXPECT_EQ(entry.find("Could not"), std::string::npos) << entry;
    }
    for (const Share& share : shares) EXPECT_GE(share.counted, share.atLeast) << share.name;
}

}  // namespace
