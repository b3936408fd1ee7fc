// The splash screen's series of pictures and its timing, and the developer work-log screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tWorklog.h"
#include "shell/tbrandings.h"
#include "shell/screens.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/scratch_data.h"

using testsupport::openHeadlessGraphics;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Fixture that drives a screen object directly, without the game loop: `step` and `run` set the
// frame time and the mouse click in the shared globals and then call doEvents, so every frame has
// an exact length.
class SplashTest : public testsupport::ScratchDataTest {
protected:
    void SetUp() override {
        // The skip returns before the scratch folder is set up, and the test body does not run.
        if (!openHeadlessGraphics()) GTEST_SKIP() << "no headless graphics";
        ScratchDataTest::SetUp();
        g.gameState = STATE_BRANDINGS_RUN;
        platform::AutoMidHandle(true);
    }

    void addSplash(int number, uint32_t colour = 0xFFFFFFFF) {
        std::string path = dir.file("branding/splash" + std::to_string(number) + ".jpg");
        // An empty file is put in place first, and the JPEG is then saved over it at the same
        // path.
        writeFile(path, "");
        ASSERT_TRUE(platform::SavePixmapJPeg(platform::Pixmap(64, 48, colour), path, 95));
    }
    // Updates the screen for `seconds` of game time in frames of a quarter second.
    void run(tbrandings& splash, float seconds, int mouseHit = 0) {
        // A quarter is exact in binary, so `t` gathers no error, and the small margin keeps a
        // whole number of quarters from gaining a frame: 0.75 gives three frames. The click is set
        // anew each frame because the screen clears it when it uses it.
        for (float t = 0; t < seconds - 0.001f; t += 0.25f) {
            g.gameDelta = 0.25f;
            g.mouseHit = mouseHit;
            splash.doEvents();
        }
    }
    void step(tbrandings& splash, float gameDelta, int mouseHit = 0) {
        g.gameDelta = gameDelta;
        g.mouseHit = mouseHit;
        splash.doEvents();
    }
};

}  // namespace

TEST_F(SplashTest, EachPictureFadesInHoldsAndFadesOut) {
    addSplash(1);
    addSplash(2);
    tbrandings splash;
    splash.init();
    EXPECT_EQ(splash.state, BRANDING_CHANGING);

    // A frame of no length still loads the picture and starts the fade, so the times measured from
    // here begin at zero.
    step(splash, 0);
    EXPECT_EQ(splash.imageIndex, 1);
    ASSERT_TRUE(splash.currentImage);
    EXPECT_EQ(splash.state, BRANDING_FADING_IN);

    // Alpha follows the seconds of the fade: three quarters give 0.75, and the fourth reaches 1
    // and starts the hold in the same frame.
    run(splash, 0.75f);
    EXPECT_EQ(splash.state, BRANDING_FADING_IN);
    EXPECT_FLOAT_EQ(splash.alpha, 0.75f);
    run(splash, 0.25f);
    EXPECT_EQ(splash.state, BRANDING_WAITING);
    EXPECT_FLOAT_EQ(splash.alpha, 1);

    // The hold lasts two seconds. Seven quarters leave it waiting and the eighth ends it, which
    // also sets the timer back to 0 so that the next picture gets a full hold.
    run(splash, 1.75f);
    EXPECT_EQ(splash.state, BRANDING_WAITING);
    run(splash, 0.25f);
    EXPECT_EQ(splash.state, BRANDING_FADING_OUT);
    EXPECT_EQ(splash.timer, 0);

    run(splash, 1);
    EXPECT_EQ(splash.state, BRANDING_CHANGING);
    EXPECT_EQ(splash.alpha, 0);

    step(splash, 0.25f);
    EXPECT_EQ(splash.imageIndex, 2);
    EXPECT_EQ(splash.state, BRANDING_FADING_IN);
    EXPECT_EQ(g.gameState, STATE_BRANDINGS_RUN);
}

TEST_F(SplashTest, TheSeriesEndsAtTheFirstMissingNumber) {
    struct Case {
        const char* what;
        std::vector<int> pictures;
        int shown;
    };
    // In the last case picture 3 exists but is never reached, because the search stops at the
    // missing 2.
    const Case cases[] = {
        {"no pictures", {}, 0},
        {"one and two", {1, 2}, 2},
        {"a gap after one", {1, 3}, 1},
    };
    for (const auto& c : cases) {
        // Each case has a folder of its own; pictures left from the case before would otherwise
        // fill the gap.
        TempDir folder;
        platform::SetBaseDir(folder.path());
        for (int n : c.pictures) {
            std::string path = folder.file("branding/splash" + std::to_string(n) + ".jpg");
            writeFile(path, "");
            ASSERT_TRUE(platform::SavePixmapJPeg(platform::Pixmap(8, 8, 0xFFFFFFFF), path, 90));
        }
        // The case before ended in the menu state, which would stop the frame loop before its
        // first frame.
        g.gameState = STATE_BRANDINGS_RUN;
        tbrandings splash;
        splash.init();
        int shown = 0;
        // A picture needs about 17 frames of a quarter second: one to load and 16 for its four
        // seconds. The limit is far above that and only keeps a series that never ends from
        // hanging the test.
        for (int frame = 0; frame < 1000 && g.gameState == STATE_BRANDINGS_RUN; frame++) {
            step(splash, 0.25f);
            // The timer is 0 only in the frame that enters the hold; the next one already has 250.
            // So each picture is counted once.
            if (splash.state == BRANDING_WAITING && splash.timer == 0) shown++;
        }
        EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_FALSE(splash.currentImage) << c.what;
    }
}

TEST_F(SplashTest, AClickInTheHoldSkipsAndTheNextPictureHoldsOnlyWhatWasLeft) {
    addSplash(1);
    addSplash(2);
    tbrandings splash;
    splash.init();
    step(splash, 0);
    run(splash, 1);     // faded in
    run(splash, 1.5f);  // most of the hold
    ASSERT_EQ(splash.state, BRANDING_WAITING);

    // The click's own frame still counts towards the hold: 1500 and 250 make the 1750 expected
    // below. The picture then goes at once, without fading out.
    step(splash, 0.25f, 1);
    EXPECT_EQ(g.mouseHit, 0);
    EXPECT_EQ(splash.state, BRANDING_CHANGING);
    step(splash, 0.25f);
    EXPECT_EQ(splash.imageIndex, 2);
    EXPECT_FLOAT_EQ(splash.timer, 1750) << "the held time goes on to the next picture";

    // Neither loading nor fading in moves the timer, so it is still 1750 when the hold begins, and
    // one more quarter second completes the 2000.
    run(splash, 1);
    ASSERT_EQ(splash.state, BRANDING_WAITING);
    run(splash, 0.25f);
    EXPECT_EQ(splash.state, BRANDING_FADING_OUT) << "a quarter second was left of the hold";
    EXPECT_EQ(splash.timer, 0);
}

// The shipped pictures in the running game: a click half way through the first one's hold brings on the
// second, whose hold is only the other half.
TEST(SplashInGame, AClickedPictureHandsItsHeldTimeToTheNext) {
    testsupport::GameHarness game;
    for (int i = 0; i < 10 && g.gameState != STATE_BRANDINGS_RUN; ++i) game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_BRANDINGS_RUN);
    // This is the screen object the running game uses, so its state can be watched between frames.
    auto splash = liveScreen<tbrandings>(STATE_BRANDINGS_RUN);
    ASSERT_TRUE(splash);
    constexpr int kFrame = testsupport::GameHarness::kFrameMillis;
    // The frame limits here and below turn a screen that gets stuck into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 200 && splash->state != BRANDING_WAITING; ++i) game.runFrames(1);
    ASSERT_EQ(splash->state, BRANDING_WAITING);
    ASSERT_EQ(splash->imageIndex, 1);
    game.runFrames(1000 / kFrame);
    const float held = splash->timer;
    // Whole frames rarely add up to exactly 1000 ms, hence the margin.
    EXPECT_GE(held, 900);

    // This click passes through the platform's input like a real one, where the tests above write
    // the global directly.
    platform::testing::ClickMouse(512, 384);
    game.runFrames(1);
    int fadeIn = 0;
    for (; fadeIn < 200 && splash->state != BRANDING_WAITING; ++fadeIn) game.runFrames(1);
    ASSERT_EQ(splash->state, BRANDING_WAITING);
    ASSERT_EQ(splash->imageIndex, 2);
    EXPECT_GT(splash->timer, held) << "the second picture's hold starts with the time the first one held";
    testsupport::saveLevelShot(game, "splash-after-click");
    int holding = 0;
    for (; holding < 200 && splash->state == BRANDING_WAITING; ++holding) game.runFrames(1);
    EXPECT_EQ(splash->state, BRANDING_FADING_OUT);
    // About the second that was left, not the whole two.
    EXPECT_LE(holding * kFrame, 2000 - int(held) + 2 * kFrame);
    // The lower limit is wider because `held` was read before the click, whose own frame adds to
    // the timer and so shortens the second hold.
    EXPECT_GE(holding * kFrame, 2000 - int(held) - 2 * kFrame - 2 * kFrame);
}

TEST_F(SplashTest, ThePictureIsDrawnCentredOverBlack) {
    addSplash(1, 0xFFFFFFFF);
    // The black picture is only 40 by 30, so black corners below show that it is drawn over the
    // whole 1024 by 768 screen.
    g.imgBlackScreen = platform::LoadImage(platform::Pixmap(40, 30, 0xFF000000));
    tbrandings splash;
    splash.init();

    // Blue sets an untouched screen apart from one covered with black.
    platform::SetClsColor(0, 0, 255);
    platform::Cls();
    splash.draw();  // nothing yet: no picture loaded
    EXPECT_EQ(platform::GrabPixmap(0, 0, 1, 1).at(0, 0) & 0xFFFFFF, 0x0000FFu);

    step(splash, 0);
    run(splash, 1);
    platform::Cls();
    splash.draw();
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    EXPECT_EQ(shot.at(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shot.at(1023, 767) & 0xFFFFFF, 0x000000u);
    // JPEG is lossy, so white need not come back as exactly 255.
    EXPECT_GT(platform::redOf(shot.at(512, 384)), 240);
    // A picture 64 wide centred on 512 covers 480 to 543. Column 472 is 8 pixels outside it, which
    // shows that it is neither shifted nor enlarged.
    EXPECT_EQ(shot.at(512 - 40, 384) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(platform::GetAlpha(), 1);
    // The clear colour is shared by the whole program, so it is set to black again for the tests
    // that follow.
    platform::SetClsColor(0, 0, 0);
}

TEST_F(SplashTest, TheWorkLogListsItsFileAndCopesWithoutIt) {
    tWorklog missing;
    missing.init();
    EXPECT_TRUE(missing.worklog.empty());

    // The text mixes both line endings and has none after its last line; no carriage return may
    // stay in the list and "third" must not be lost.
    writeFile(dir.file("worklog.txt"), "first line\r\nsecond line\nthird");
    tWorklog present;
    present.init();
    EXPECT_EQ(present.worklog, (std::list<std::string>{"first line", "second line", "third"}));
    present.draw();
}

TEST_F(SplashTest, TheWorkLogJumpsToAScreenByKey) {
    struct Case {
        int key;  // 0: a click instead
        int state;
    };
    const Case cases[] = {
        {platform::KEY_SPACE, STATE_MAIN_MENU_INIT},   {0, STATE_MAIN_MENU_INIT},
        {platform::KEY_0 + 1, STATE_MAIN_MENU_INIT},   {platform::KEY_0 + 2, STATE_TUTORIAL_INIT},
        {platform::KEY_0 + 3, STATE_AREA_SELECT_INIT}, {platform::KEY_0 + 4, STATE_STORYBOARD_INIT},
    };
    tWorklog screen;
    screen.init();
    for (const auto& c : cases) {
        // Three cases lead to the same menu state, so without this reset a key that did nothing
        // could pass on the result of the one before.
        g.gameState = STATE_WORKLOG_RUN;
        g.mouseHit = c.key == 0 ? 1 : 0;
        if (c.key) platform::testing::PressKey(c.key);
        platform::PollSystem();
        screen.doEvents();
        EXPECT_EQ(g.gameState, c.state) << c.key;
    }
    g.gameState = STATE_WORKLOG_RUN;
    g.mouseHit = 0;
    // Polling without a new key press ends the last case's key, so this frame has neither key nor
    // click and the screen must stay.
    platform::PollSystem();
    screen.doEvents();
    EXPECT_EQ(g.gameState, STATE_WORKLOG_RUN);
}
