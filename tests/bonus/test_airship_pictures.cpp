// The airship level's pictures as a player tells them apart: what lies on the sea far below (its islands)
// carries no ink, while the storms and rocks of the course, near the ship, are outlined in it; the clouds
// passing the deck are round on every side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "support/game_harness.h"

namespace {

// The darkest solid pixel of a picture, as the sum of its three channels.
int darkest(const std::string& key) {
    const platform::ImageRef img = tImages::getImage(key);
    EXPECT_NE(img, g.imgNoImage) << key;
    const platform::Pixmap pixels = platform::ImageFramePixels(img, 0);
    int least = 3 * 255;
    for (uint32_t p : pixels.pixels)
        if (platform::alphaOf(p) >= 200)
            least = std::min(least, int(platform::redOf(p)) + platform::greenOf(p) + platform::blueOf(p));
    return least;
}

TEST(AirshipPictures, TheSeaBelowHoldsNoInkTheCourseIsOutlinedIn) {
    testsupport::GameHarness game;
    constexpr int kInk = 240;  // ink lines and deep shadows are darker than this
    EXPECT_GT(darkest("airship.background.sea"), kInk) << "an inked shape on the sea reads as a rock";
    for (int rock = 1; rock <= 6; ++rock)
        EXPECT_LT(darkest("airship.rocks." + std::to_string(rock)), kInk) << rock;
    EXPECT_LT(darkest("airship.obstacle"), kInk);
}

// A side cloud passes the left screen edge or, turned over, the flight area's edge over the deck's rail:
// where its picture's border cuts through it, a straight edge shows over the deck. It comes over the levers
// and their buttons, so it is thin.
TEST(AirshipPictures, TheCloudsPassingTheDeckEndInsideTheirPicturesAndAreThin) {
    constexpr int kSeeThrough = 160;  // the most a cloud's pixel may cover what lies under it, of 255
    testsupport::GameHarness game;
    for (const std::string key : {"airship.cloud.1", "airship.cloud.2"}) {
        const platform::ImageRef img = tImages::getImage(key);
        ASSERT_NE(img, g.imgNoImage) << key;
        const platform::Pixmap pixels = platform::ImageFramePixels(img, 0);
        ASSERT_GT(pixels.width, 0) << key;
        int cut = 0;
        for (int x = 0; x < pixels.width; ++x)
            cut += (platform::alphaOf(pixels.at(x, 0)) > 16) + (platform::alphaOf(pixels.at(x, pixels.height - 1)) > 16);
        for (int y = 0; y < pixels.height; ++y)
            cut += (platform::alphaOf(pixels.at(0, y)) > 16) + (platform::alphaOf(pixels.at(pixels.width - 1, y)) > 16);
        EXPECT_EQ(cut, 0) << key << ": border pixels the cloud runs into";
        // It drifts over the levers and their buttons: they must show through it.
        int opaque = 0;
        for (uint32_t p : pixels.pixels) opaque += platform::alphaOf(p) > kSeeThrough;
        EXPECT_EQ(opaque, 0) << key << ": pixels that hide what is under the cloud";
    }
}

}  // namespace
