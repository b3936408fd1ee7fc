// Levels in space looked at as a player sees them: the village as the first scene leaves it and once the
// autoplayer has won it, and under a shower of asteroids, one in mid-fall and one zapped by a shield's bolt.
// None is blank or flat, nothing on them is drawn from the placeholder picture, and nothing the level names
// is missing. GAME_TEST_FRAMES=<folder> keeps the frames (space<N>-open.png, space<N>-won.png,
// space<N>-asteroid.png, space<N>-zap.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "level/achievements/achievementKinds.h"
#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectables.h"
#include "level/levelScreen.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/tLightening.h"
#include "level/scenery/tParticle_asteroid.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/test_support.h"

namespace {

platform::Pixmap grab(testsupport::GameHarness& game, const std::string& name) {
    return testsupport::grabDrawnFrame(game, name);
}

size_t coloursOf(const platform::Pixmap& shot) {
    return testsupport::distinctColours(shot, 8);
}

void expectNoPlaceholder(const tLevel& level) {
    for (const auto& tile : level.tiles->tiles)
        if (tile->img) {
            EXPECT_NE(tile->img, g.imgNoImage) << "tile " << tile->gridx << "," << tile->gridy;
        }
    for (const auto& building : level.buildings->buildings)
        EXPECT_NE(building->img, g.imgNoImage) << "building " << building->buildingType;
    for (const auto& obstacle : level.obstacles->obstacles)
        EXPECT_NE(obstacle->img, g.imgNoImage) << "obstacle " << obstacle->obstacleType;
    for (const auto& crate : level.collectables->collectables) EXPECT_NE(crate->img, g.imgNoImage);
    for (const auto& object : level.scenery->background)
        if (object->img) {
            EXPECT_NE(object->img, g.imgNoImage) << object->key;
        }
}

void expectNothingMissing(testsupport::GameHarness& game) {
    for (const std::string& line : game.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

// How many pixels of a box differ between two frames.
int changedIn(const platform::Pixmap& a, const platform::Pixmap& b, int x1, int y1, int x2, int y2) {
    int changed = 0;
    for (int y = std::max(0, y1); y < std::min(a.height, y2); ++y)
        for (int x = std::max(0, x1); x < std::min(a.width, x2); ++x) changed += a.at(x, y) != b.at(x, y);
    return changed;
}

class SpaceLevelShots : public ::testing::TestWithParam<int> {};

TEST_P(SpaceLevelShots, OpenAndWonFramesShowRealPictures) {
    const int number = GetParam();
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(number));
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    const std::string name = "space" + std::to_string(number);
    ASSERT_TRUE(player.passConversation());
    EXPECT_GT(coloursOf(grab(game, name + "-open")), 200u);
    expectNoPlaceholder(*level);

    const testsupport::AutoplayResult result = player.play();
    ASSERT_TRUE(result.won) << result.failure;
    // Under the showers the shields were built before the first one came, and every asteroid they zapped
    // counts for the asteroid achievement, reached at five.
    if (number >= 71) {
        ASSERT_TRUE(tUsers::currentUser);
        EXPECT_GE(tUsers::currentUser->achievementCounter[ACHIEVEMENT_ASTEROIDS], 5);
        EXPECT_EQ(tUsers::currentUser->achievements[ACHIEVEMENT_ASTEROIDS], 1);
    }
    game.runFrames(30);
    EXPECT_GT(coloursOf(grab(game, name + "-won")), 200u);
    expectNoPlaceholder(*level);
    expectNothingMissing(game);
}

INSTANTIATE_TEST_SUITE_P(Space, SpaceLevelShots, ::testing::Values(69, 71, 73, 74, 75),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Under a shower: the level's shields stand built (as a player who built them first would have it), the
// clock runs, and the frames show an asteroid in mid-fall and then a bolt from a shield to one it zapped.
TEST(SpaceShowerShots, AnAsteroidFallsAndAShieldZapsOne) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(71));
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(player.passConversation());
    for (const auto& building : level->buildings->buildings)
        if (building->buildingType == BUILDING_SHIELD) {
            building->state = BUILDINGSTATE_BUILT;
            building->workDone = building->workToDo;
        }
    level->levelTime->levelStarted = 1;

    const auto falling = [&]() -> const tParticle_asteroid* {
        for (const auto& particle : level->scenery->foregroundParticles->particles)
            if (const auto* rock = dynamic_cast<const tParticle_asteroid*>(particle.get()))
                if (rock->dy > 200 && rock->dy < 450) return rock;
        return nullptr;
    };
    const auto bolt = [&]() -> const tLightening* {
        for (const auto& object : level->scenery->foreground)
            if (const auto* zap = dynamic_cast<const tLightening*>(object.get())) return zap;
        return nullptr;
    };
    // The first shower comes a minute into the level. A rock in mid-fall, still falling once drawn (a shield
    // takes most of them before they get that far).
    const auto present = [&](const tParticle* rock) {
        for (const auto& particle : level->scenery->foregroundParticles->particles)
            if (particle.get() == rock && !particle->remove) return true;
        return false;
    };
    platform::Pixmap mid;
    const tParticle_asteroid* rock = nullptr;
    for (int frames = 0; frames < 180 * 60 && !rock; ++frames) {
        game.runFrames(1);
        const tParticle_asteroid* candidate = falling();
        if (!candidate) continue;
        mid = grab(game, "space71-asteroid");
        if (present(candidate)) rock = candidate;
    }
    ASSERT_TRUE(rock) << "no asteroid was seen in mid-fall";
    EXPECT_GT(coloursOf(mid), 200u);
    EXPECT_NE(rock->img, g.imgNoImage);
    // The rock is drawn where it is: a moment later the sky behind it shows.
    const float x = rock->dx, y = rock->dy;
    game.runFrames(20);
    const platform::Pixmap later = grab(game, "space71-asteroid-later");
    EXPECT_GT(changedIn(mid, later, int(x) - 12, int(y) - 12, int(x) + 12, int(y) + 12), 100);

    platform::testing::DrawFrames(false);
    const platform::Pixmap before = grab(game, "space71-before-zap");
    for (int i = 0; i < 70 * 60 && !bolt(); ++i) game.runFrames(1);
    ASSERT_TRUE(bolt()) << "no shield zapped an asteroid";
    const tLighteningStream& strand = *bolt()->streams[0];
    const platform::Pixmap zap = grab(game, "space71-zap");
    EXPECT_GT(coloursOf(zap), 200u);
    const int midX = int((strand.startX + strand.endX) / 2), midY = int((strand.startY + strand.endY) / 2);
    EXPECT_GT(changedIn(before, zap, midX - 20, midY - 20, midX + 20, midY + 20), 20)
        << "the bolt is drawn between the asteroid and the shield";
    expectNothingMissing(game);
}

}  // namespace
