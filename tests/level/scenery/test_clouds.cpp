// The drifting clouds behind the menus and the temple levels.
#include <gtest/gtest.h>

#include "level/scenery/tSceneryCloudCollection.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "support/game_harness.h"

namespace {

TEST(SceneryClouds, SixCloudsDriftRightAndComeBackFromTheLeftAtTheirHeight) {
    testsupport::GameHarness game;
    const auto clouds = tSceneryCloudCollection::init("", 0, 400, 1, 0.5f, 30, 2);
    ASSERT_EQ(clouds->clouds.size(), size_t(tSceneryCloudCollection::kClouds));
    EXPECT_FLOAT_EQ(clouds->alpha, 0.5f);
    for (const auto& cloud : clouds->clouds) {
        EXPECT_GE(cloud->dy, 400);  // no higher than the collection's y
        EXPECT_LE(cloud->dy, 768);
        EXPECT_GE(cloud->floatSpeed, 30);
        EXPECT_LE(cloud->floatSpeed, 50);
        EXPECT_GT(platform::ImageWidth(cloud->img), 1) << "cloud " << cloud->cloudNumber << " has a picture";
    }
    tSceneryCloud& cloud = *clouds->clouds[0];
    g.gameDelta = 0.5f;
    const float x = cloud.dx;
    clouds->doEvents();
    EXPECT_FLOAT_EQ(cloud.dx, x + cloud.floatSpeed * 0.5f);

    const float height = cloud.dy;
    cloud.dx = 1024 + float(platform::ImageWidth(cloud.img)) / 2 + 1;
    cloud.doEvents();
    EXPECT_FLOAT_EQ(cloud.dx, -float(platform::ImageWidth(cloud.img)) / 2);
    EXPECT_FLOAT_EQ(cloud.dy, height);
    EXPECT_GE(cloud.cloudNumber, 1);
    EXPECT_LE(cloud.cloudNumber, 3);
}

}  // namespace
