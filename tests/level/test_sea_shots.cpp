// Levels under the sea and in the caves looked at as a player sees them: the frame of the first scene over
// the village, the village as the scene leaves it, and the village once the autoplayer has won it. None is
// blank or flat, nothing on them is drawn from the placeholder picture, and nothing the level names is
// missing. In a dark level the tiles black at the opening are lit once it is won. GAME_TEST_FRAMES=<folder>
// keeps the frames (sea<N>-scene.png, sea<N>-open.png, sea<N>-won.png; cave<N>-... for the caves).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectables.h"
#include "level/levelScreen.h"
#include "level/obstacles/tObstacle.h"
#include "level/obstacles/tObstacles.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/test_support.h"

namespace {

platform::Pixmap grab(testsupport::GameHarness& game, const std::string& name) {
    return testsupport::grabDrawnFrame(game, name);
}

// Distinct colours on a coarse grid.
size_t coloursOf(const platform::Pixmap& shot) {
    return testsupport::distinctColours(shot, 8);
}

// The summed brightness of the frame at the centres of the given tiles.
long long brightnessAt(const platform::Pixmap& shot, const std::vector<std::pair<int, int>>& points) {
    long long sum = 0;
    for (const auto& [x, y] : points) {
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
        const uint32_t p = shot.at(x, y);
        sum += platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p);
    }
    return sum;
}

// Every picture the level's things are drawn from is a real one.
void expectNoPlaceholder(const tLevel& level) {
    for (const auto& tile : level.tiles->tiles) {
        if (tile->img) {
            EXPECT_NE(tile->img, g.imgNoImage) << "tile " << tile->gridx << "," << tile->gridy;
        }
    }
    for (const auto& building : level.buildings->buildings)
        EXPECT_NE(building->img, g.imgNoImage) << "building " << building->buildingType;
    for (const auto& obstacle : level.obstacles->obstacles)
        EXPECT_NE(obstacle->img, g.imgNoImage) << "obstacle " << obstacle->obstacleType;
    for (const auto& crate : level.collectables->collectables) {
        EXPECT_NE(crate->img, g.imgNoImage) << "crate " << crate->gridX << "," << crate->gridY;
        EXPECT_NE(crate->icon, g.imgNoImage) << "crate icon " << crate->gridX << "," << crate->gridY;
    }
    for (const auto& object : level.scenery->background) {
        if (object->img) {
            EXPECT_NE(object->img, g.imgNoImage) << object->key;
        }
    }
}

struct SeaShot {
    int level;
    bool dark;  // its depths start unlit
};

class SeaLevelShots : public ::testing::TestWithParam<SeaShot> {};

TEST_P(SeaLevelShots, OpenAndWonFramesShowRealPictures) {
    const SeaShot c = GetParam();
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(c.level));
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    game.runFrames(90);  // the first scene's speakers walk in
    const std::string name = (c.level <= 45 ? "sea" : "cave") + std::to_string(c.level);
    EXPECT_GT(coloursOf(grab(game, name + "-scene")), 200u);
    expectNoPlaceholder(*level);

    // The village as the scene leaves it, and the tiles still in the dark then.
    ASSERT_TRUE(player.passConversation());
    const platform::Pixmap opening = grab(game, name + "-open");
    EXPECT_GT(coloursOf(opening), 200u);
    std::vector<std::pair<int, int>> unlit;
    for (const auto& tile : level->tiles->tiles)
        if (tile->darkness >= 1 && tile->tileType != TILE_END) unlit.push_back({int(tile->dx), int(tile->dy)});
    EXPECT_EQ(!unlit.empty(), c.dark);

    const testsupport::AutoplayResult result = player.play();
    ASSERT_TRUE(result.won) << result.failure;
    game.runFrames(30);
    const platform::Pixmap won = grab(game, name + "-won");
    EXPECT_GT(coloursOf(won), 200u);
    expectNoPlaceholder(*level);
    // The lamps have lit what was black.
    if (c.dark) {
        EXPECT_GT(brightnessAt(won, unlit), 2 * brightnessAt(opening, unlit));
    }
    for (const std::string& line : game.logLines()) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Sea, SeaLevelShots,
                         ::testing::Values(SeaShot{31, false}, SeaShot{34, true}, SeaShot{39, true},
                                           SeaShot{43, false}, SeaShot{45, true}),
                         [](const ::testing::TestParamInfo<SeaShot>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

INSTANTIATE_TEST_SUITE_P(Caves, SeaLevelShots,
                         ::testing::Values(SeaShot{54, false}, SeaShot{55, true}, SeaShot{56, false},
                                           SeaShot{57, true}, SeaShot{60, true}),
                         [](const ::testing::TestParamInfo<SeaShot>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
