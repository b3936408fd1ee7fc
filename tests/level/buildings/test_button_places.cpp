// Ruins and their buttons as a player sees them: each ruin shows the building it will be, and the worker
// buttons of every building of every shipped level stand by it: a ruin's just over what is left of it, a
// standing building's over its top, and none over a platform above.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/tLevel.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

constexpr int kShippedLevels = 53;
constexpr float kButtonRadius = 20;

// The first row of a frame with a solid pixel, from the picture's top.
int solidTop(const platform::ImageRef& img, int frame) {
    const platform::Pixmap pixels = platform::ImageFramePixels(img, frame);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (platform::alphaOf(pixels.at(x, y)) >= 128) return y;
    return pixels.height;
}

// The platform above the building (drawn in the upper half of its cell) that the main button covers, if any.
const tTile* platformUnder(const tLevel& level, const tBuilding& building) {
    const float floor = building.dy + float(platform::ImageHeight(building.img) / 2);
    for (const tTileRef& tile : level.tiles->tiles) {
        if (!tile->img || tile->tileType == TILE_LADDER || tile->dy > floor - 40) continue;
        const float x = std::clamp(building.buttons->dx, tile->dx - 20, tile->dx + 20);
        const float y = std::clamp(building.buttons->dy, tile->dy - 20, tile->dy);
        if (std::hypot(x - building.buttons->dx, y - building.buttons->dy) < kButtonRadius) return tile.get();
    }
    return nullptr;
}

TEST(ButtonPlaces, EveryBuildingKeepsItsButtonsByItAndOffThePlatformsAbove) {
    testsupport::GameHarness game;
    int ruins = 0, standing = 0;
    for (int n = 1; n <= kShippedLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        testsupport::Autoplayer player(game);
        ASSERT_TRUE(player.openLevel(n));
        tLevelRef level = levelScreen::current();
        ASSERT_TRUE(level);
        for (const tBuildingRef& building : level->buildings->buildings) {
            if (!building->buttons || building->buttons->visible != 1 || !building->img) continue;
            SCOPED_TRACE(std::to_string(building->gridX) + "," + std::to_string(building->gridY));
            const float pictureTop = building->dy - float(platform::ImageHeight(building->img) / 2);
            if (building->state == BUILDINGSTATE_REBUILDING && platform::ImageFrames(building->img) >= 5) {
                // A strip of build stages (ruin, two stages, finished, door): its buttons stand over what is
                // left of the ruin, a little above its solid top, never high in the air.
                ++ruins;
                const float ruinTop = pictureTop + float(solidTop(building->img, 0));
                EXPECT_LE(ruinTop - building->buttons->dy, 2 * kButtonRadius) << "floats over its ruin";
                EXPECT_FALSE(platformUnder(*level, *building)) << "a ruin's button over the platform above";
            }
            // Built, it stands at its top, still clear of the platforms above.
            building->rebuilding_add(float(building->workToDo) + 1);
            if (building->state == BUILDINGSTATE_BUILT) continue;  // no buttons once built
            ++standing;
            EXPECT_FALSE(platformUnder(*level, *building))
                << "a standing building's button over the platform above";
            EXPECT_LE(building->buttons->dy, pictureTop + float(solidTop(building->img, 3)) + kButtonRadius);
        }
    }
    EXPECT_GT(ruins, 40);
    EXPECT_GT(standing, 20);
}

// Each kind's ruin carries the faint whole shape of its building: nearly every solid pixel of the finished
// building shows in the ruin, solid or faint, so no two kinds' ruins look alike.
TEST(Ruins, EachShowsTheBuildingItWillBe) {
    testsupport::GameHarness game;
    int kinds = 0;
    for (const tBuildingKind& kind : buildingKinds()) {
        const platform::ImageRef img = tImages::getImage(kind.image);
        if (img == g.imgNoImage || platform::ImageFrames(img) < 5 || kind.startState != BUILDINGSTATE_REBUILDING)
            continue;
        SCOPED_TRACE(kind.image);
        ++kinds;
        const platform::Pixmap ruin = platform::ImageFramePixels(img, 0);
        const platform::Pixmap finished = platform::ImageFramePixels(img, 3);
        int solid = 0, shown = 0;
        for (int y = 0; y < finished.height; ++y)
            for (int x = 0; x < finished.width; ++x) {
                if (platform::alphaOf(finished.at(x, y)) < 200) continue;
                ++solid;
                shown += platform::alphaOf(ruin.at(x, y)) >= 30;
            }
        EXPECT_GT(shown * 10, solid * 9) << shown << " of " << solid;
    }
    EXPECT_GT(kinds, 10);
}

}  // namespace
