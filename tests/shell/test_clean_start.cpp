// A clean first start on the shipped data set, played headless from the first frame through the
// loading screen and the splash pictures to the main menu, which comes up with its name board.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/platform.h"
#include "shell/globals.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

// Enough different colours that the frame is a picture, not a blank or a flat fill.
size_t distinctColours(const platform::Pixmap& frame) {
    return testsupport::distinctColours(frame, 4);
}

double brightness(const platform::Pixmap& frame) {
    double sum = 0;
    for (uint32_t p : frame.pixels) sum += platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p);
    return sum / (3.0 * double(frame.pixels.size()));
}

TEST(CleanStart, RunsThroughLoadingAndSplashToTheMainMenuWithEveryAssetFound) {
    testsupport::GameHarness game{testsupport::drawn()};

    // The last frame of start-up is the loading screen with a full bar.
    platform::Pixmap loading = platform::GrabPixmap(0, 0, 1024, 768);
    EXPECT_GT(distinctColours(loading), 50u);
    EXPECT_GT(brightness(loading), 20.0);

    EXPECT_EQ(g.gameState, STATE_START);
    game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_BRANDINGS_INIT);
    game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_BRANDINGS_RUN);

    // Half way through the first picture's hold it is fully shown.
    game.runFrames(int(2000 / testsupport::GameHarness::kFrameMillis));
    platform::Pixmap splash = platform::GrabPixmap(0, 0, 1024, 768);
    EXPECT_GT(distinctColours(splash), 50u);
    EXPECT_GT(brightness(splash), 20.0);
    EXPECT_NE(splash.pixels, loading.pixels);

    for (int frame = 0; frame < 3000 && g.gameState != STATE_MAIN_MENU_INIT; ++frame) game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
    game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_RUN);
    // Once the boards have slid in, the menu is a picture of its own.
    game.runFrames(60);
    platform::Pixmap menu = platform::GrabPixmap(0, 0, 1024, 768);
    EXPECT_GT(distinctColours(menu), 200u);
    EXPECT_GT(brightness(menu), 60.0);
    EXPECT_NE(menu.pixels, splash.pixels);

    for (const std::string& line : game.logLines()) {
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
        EXPECT_EQ(line.find("Could not load"), std::string::npos) << line;
    }
    EXPECT_TRUE(platform::testing::TakeNotifications().empty());
}

}  // namespace
