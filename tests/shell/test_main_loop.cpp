// The main loop played frame by frame: states, timing, input, the iris, screenshots and the
// top-level error handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tCircleOut.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/game_harness.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// A screen that counts the loop's calls and runs a test's action in its doEvents.
class ProbeScreen : public tScreen {
public:
    // The counter goes up before the action runs, so an action can tell its first frame by
    // doEventsCalls == 1. Hits are summed, not just noted: a click handed out in two frames would
    // make 2. The action is tested first because calling an empty std::function throws.
    void doEvents() override {
        ++doEventsCalls;
        sawMouseHit += g.mouseHit;
        if (action) action();
    }
    void draw() override { ++drawCalls; }
    bool waitsForPlayer() const override { return waits; }

    bool waits = false;
    int doEventsCalls = 0;
    int drawCalls = 0;
    int sawMouseHit = 0;
    std::function<void()> action;
};

// A state no screen of the game uses yet, for the probe.
constexpr int PROBE_STATE = STATE_CREDITS_RUN;

// The loop's own behaviour needs no data: the game starts on an empty data folder.
class MainLoop : public ::testing::Test {
protected:
    testsupport::TempDir data;
    // Built from data.path(), so it has to be declared after data. Members are destroyed in
    // reverse order, which also ends the game before its folder goes.
    testsupport::GameHarness game{{.baseDir = data.path()}};
    // The fixture keeps its own share of the screen, so the counters can still be read after the
    // loop has left the probe's state.
    std::shared_ptr<ProbeScreen> probe = std::make_shared<ProbeScreen>();

    // Puts the probe straight into the run state, with no init state before it. A test may call
    // this again to return to the probe after the state has changed.
    void runProbe() {
        screens.install(PROBE_STATE, probe);
        g.gameState = PROBE_STATE;
    }
};

TEST_F(MainLoop, TheFirstFrameOnlyLeavesTheStartAndTheSecondBuildsTheSplash) {
    game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_BRANDINGS_INIT);
    // The state has already moved on to the init state here, but the screen itself is not made
    // until the next frame handles that state.
    EXPECT_FALSE(screens.live(STATE_BRANDINGS_RUN));
    game.runFrames(1);
    EXPECT_TRUE(screens.live(STATE_BRANDINGS_RUN));
    EXPECT_NE(g.gameState, STATE_BRANDINGS_INIT);
}

TEST_F(MainLoop, FrameTimeCountsTheClockAndDropsLongPauses) {
    game.runFrames(1);
    EXPECT_EQ(g.frameDelta, 0) << "the first frame has no previous clock reading";
    struct {
        int pauseMillis;
        float expected;
    } cases[] = {{0, 0.016f}, {1484, 0}, {984, 1.0f}, {34, 0.05f}};
    // The harness moves the clock 16 ms a frame, on top of the pause. So 984 gives exactly 1000
    // ms, which still counts in full as 1.0 s, while 1484 gives 1500 ms, which is dropped to 0.
    // The cases run in this order on one clock: the 1.0 after the dropped pause shows that the
    // lost time is not made up in the following frame.
    for (const auto& c : cases) {
        platform::testing::AdvanceClock(c.pauseMillis);
        game.runFrames(1);
        EXPECT_FLOAT_EQ(g.frameDelta, c.expected) << c.pauseMillis + 16 << " ms";
        EXPECT_FLOAT_EQ(g.gameDelta, g.frameDelta);
    }
    // The last reading is kept up to date even where the time was dropped, otherwise the next
    // frame would count the pause after all.
    EXPECT_EQ(g.lastFrameMillis, platform::MilliSecs());
}

// On the real clock every millisecond that passes belongs to exactly one frame's time, so that what moves by
// the frame time (a turning blade, say) steps evenly: frames are timed until the clock has moved on 200 ms.
TEST_F(MainLoop, EveryMillisecondOfTheRealClockCountsInOneFrame) {
    platform::testing::UseRealClock();
    // This first call only sets the starting point. The time it measures itself is left out of the
    // sum.
    bl::calculateDeltaTime();
    const int64_t start = g.lastFrameMillis;
    int64_t counted = 0;
    while (g.lastFrameMillis - start < 200) {
        bl::calculateDeltaTime();
        // Each frame's seconds are turned back into whole milliseconds before they are added,
        // 0.016 into 16 for example, so that float rounding cannot pile up over the many short
        // frames. The sum then has to match the clock exactly, with nothing lost or counted twice
        // between calls.
        counted += std::lround(g.frameDelta * 1000);
    }
    EXPECT_EQ(counted, g.lastFrameMillis - start);
}

TEST_F(MainLoop, TheGameClockStopsWhenTheProgramIsQuitting) {
    // Frames are run before quitting so that there is a previous clock reading. On the very first
    // frame frameDelta would be 0 as well, and the difference between the two times would not
    // show.
    game.runFrames(2);
    g.appState = APP_QUIT;
    game.runFrames(1);
    EXPECT_FLOAT_EQ(g.frameDelta, 0.016f);
    EXPECT_EQ(g.gameDelta, 0);
}

TEST_F(MainLoop, AScreenThatLeavesItsStateIsStillDrawnThatFrame) {
    runProbe();
    // The state is changed in the middle of the frame, after the loop has picked its screen. The
    // draw of that frame still has to go to the same screen, or the player would see one empty
    // picture at each change.
    probe->action = [] { g.gameState = STATE_WORKLOG_RUN + 100; };
    game.runFrames(1);
    EXPECT_EQ(probe->doEventsCalls, 1);
    EXPECT_EQ(probe->drawCalls, 1);
    game.runFrames(1);
    // In the second frame the state is no longer the probe's, so it gets no more calls, and a
    // state with no probe behind it does not end the program.
    EXPECT_EQ(probe->doEventsCalls, 1);
    EXPECT_EQ(g.appState, APP_RUNNING);
}

TEST_F(MainLoop, EscapeQuitsOnlyWhenTheSettingSaysSo) {
    struct {
        int escapeExits;
        bool screenTakesEscape;
        int expected;
    } cases[] = {{0, false, APP_RUNNING}, {1, false, APP_QUIT}, {1, true, APP_RUNNING}};
    for (const auto& c : cases) {
        // The case before may have left the program quitting, so each one starts again from
        // running.
        g.appState = APP_RUNNING;
        g.escapeExits = c.escapeExits;
        runProbe();
        // KeyHit takes the press as it reads it. The third case keeps running although the setting
        // is on, which holds only if the loop looks at Escape after the screen's doEvents. If that
        // order were turned round, a screen could no longer use Escape for itself.
        probe->action = [&] {
            if (c.screenTakesEscape) platform::KeyHit(platform::KEY_ESCAPE);
        };
        platform::testing::PressKey(platform::KEY_ESCAPE);
        game.runFrames(1);
        EXPECT_EQ(g.appState, c.expected) << "escapeExits " << c.escapeExits << ", taken " << c.screenTakesEscape;
        // Takes a press that may be left over, so that it cannot decide the next case.
        platform::KeyHit(platform::KEY_ESCAPE);
    }
}

// A press of a menu key that the screen did not read in its frame is gone after that frame: a screen that
// starts reading later (a level whose pause menu has just closed) does not see it.
TEST_F(MainLoop, AMenuKeyNoScreenReadIsNotKeptForALaterFrame) {
    // With the setting on, the unread Escape would quit the program instead of showing whether the
    // press is kept.
    g.escapeExits = 0;
    runProbe();
    for (int key : {platform::KEY_ESCAPE, platform::KEY_SPACE}) {
        SCOPED_TRACE(key);
        // Starts at -1, a value no count of presses gives, so the 0 expected below also proves
        // that the second action ran.
        int seen = -1;
        probe->action = [] {};
        platform::testing::PressKey(key);
        game.runFrames(1);
        probe->action = [&] { seen = platform::KeyHit(key); };
        game.runFrames(1);
        EXPECT_EQ(seen, 0);
        EXPECT_EQ(g.appState, APP_RUNNING);
    }
}

TEST_F(MainLoop, ACloseRequestOfTheWindowQuits) {
    game.runFrames(1);
    platform::testing::RequestClose();
    game.runFrames(1);
    EXPECT_EQ(g.appState, APP_QUIT);
}

TEST_F(MainLoop, TheQuitStateEndsTheLoopAndClosesTheLog) {
    g.gameState = STATE_QUIT;
    game.runFrames(1);
    EXPECT_EQ(g.appState, APP_QUIT);
    // The lines are counted after the loop has ended. A line written later has to be added at the
    // end of the same log, neither lost nor put in place of what was there.
    auto before = game.logLines();
    bl::writelog("after the quit state");
    auto after = game.logLines();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), "after the quit state");
}

// The picture keeps its shape on every display, with black bars beside or above and below it: the mouse
// is mapped through the same rectangle of the window.
TEST_F(MainLoop, TheMouseIsMappedThroughThePicturesAreaOnWindowsOfEveryShape) {
    struct {
        const char* shape;
        int windowWidth, windowHeight, realX, realY;
        float virtualX, virtualY;
    } cases[] = {
        {"4:3", 1024, 768, 100, 200, 100, 200},
        {"4:3 smaller", 800, 600, 400, 300, 512, 384},
        {"5:4, centre", 1280, 1024, 640, 512, 512, 384},
        {"5:4, the picture's top left, below the bar", 1280, 1024, 0, 32, 0, 0},
        {"5:4, its bottom right, above the bar", 1280, 1024, 1280, 992, 1024, 768},
        {"5:4, in the top bar", 1280, 1024, 640, 16, 512, -12.8f},
        {"16:9, centre", 1920, 1080, 960, 540, 512, 384},
        {"16:9, the picture's left edge, beside the bar", 1920, 1080, 240, 270, 0, 192},
        {"16:9, a quarter in", 1920, 1080, 600, 810, 256, 576},
    };
    // On 1280x1024 the picture is 1280x960, scaled by 1.25, with bars of 32 rows. The real y 992
    // becomes (992 - 32) / 1.25 = 768, and 16, inside the top bar, becomes -12.8: positions in the
    // bars are not clamped. On 1920x1080 the picture is 1440x1080, scaled by 1.40625, with bars of
    // 240 columns, so the real x 600 becomes 360 / 1.40625 = 256.
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::Graphics(c.windowWidth, c.windowHeight, 0, 60)) << c.shape;
        platform::testing::MoveMouse(c.realX, c.realY);
        game.runFrames(1);
        // These hold the real size of the window, not the 1024x768 that the mouse is mapped to.
        EXPECT_EQ(g.screenWidth, c.windowWidth) << c.shape;
        EXPECT_EQ(g.screenHeight, c.windowHeight) << c.shape;
        EXPECT_FLOAT_EQ(g.mouseX, c.virtualX) << c.shape;
        EXPECT_FLOAT_EQ(g.mouseY, c.virtualY) << c.shape;
    }
}

// A screen that only waits for the player is shown at every third refresh once nobody has touched
// anything for a second; any movement of the mouse, a click or a key brings the full rate back at once.
TEST_F(MainLoop, AScreenLeftAloneIsShownAtALowerFrameRateUntilThePlayerIsBack) {
    runProbe();
    EXPECT_EQ(bl::refreshesThisFrame(), 1) << "a screen that plays on, such as a level";
    probe->waits = true;
    platform::testing::MoveMouse(10, 10);
    game.runFrames(50);  // 800 ms
    EXPECT_EQ(bl::refreshesThisFrame(), 1);
    // 20 more frames bring the quiet time to 70 x 16 = 1120 ms, past the one second.
    game.runFrames(20);
    EXPECT_EQ(bl::refreshesThisFrame(), 3);
    // The mouse already stands at 20, 20 when the click comes, so there it is the button and not a
    // movement that wakes the screen. 70 idle frames after each input bring the low rate back
    // before the next is tried.
    for (auto input : std::vector<std::function<void()>>{[] { platform::testing::MoveMouse(20, 20); },
                                                         [] { platform::testing::ClickMouse(20, 20); },
                                                         [] { platform::testing::PressKey(platform::KEY_A); }}) {
        input();
        game.runFrames(1);
        EXPECT_EQ(bl::refreshesThisFrame(), 1);
        game.runFrames(70);
        EXPECT_EQ(bl::refreshesThisFrame(), 3);
    }
    // Not while the screen fades in or the iris opens over it.
    g.fadeTime = 1500;
    // No frame is run between these checks. The screen has just been idle at 3, so the 1 can come
    // only from the fade, and after the fade is cleared only from the iris.
    EXPECT_EQ(bl::refreshesThisFrame(), 1);
    g.fadeTime = 0;
    bl::doCircle(100, 100);
    EXPECT_EQ(bl::refreshesThisFrame(), 1);
}

TEST_F(MainLoop, AClickIsSeenOnceBySomeScreen) {
    runProbe();
    platform::testing::ClickMouse(10, 10);
    // Two frames are run so that a click kept for the second one would raise the sum to 2.
    game.runFrames(2);
    EXPECT_EQ(probe->sawMouseHit, 1);
}

TEST_F(MainLoop, AClickDuringTheIrisEndsItAndNeverReachesTheScreen) {
    runProbe();
    bl::doCircle(300, 200);
    // Five frames are 80 ms, still within the delay before the iris begins to open.
    game.runFrames(5);
    EXPECT_EQ(g.circleTransition->active, 1);
    platform::testing::ClickMouse(10, 10);
    game.runFrames(1);
    EXPECT_EQ(g.circleTransition->active, 0);
    // The click that ends the iris is used up by it: the probe must not see it in that same frame
    // either.
    EXPECT_EQ(probe->sawMouseHit, 0);
}

TEST_F(MainLoop, TheIrisOpensInTwoMovesAndEnds) {
    bl::doCircle(512, 384);
    game.runFrames(1);
    EXPECT_EQ(g.circleTransition->stage, CIRCLE_STAGE_OPENING);
    EXPECT_FLOAT_EQ(g.circleTransition->tweenish->EndValue, 0.35f);
    // Half a second of delay and 0.7 s of opening, then another half second and 0.4 s of widening.
    game.runFrames(80);
    // 80 frames are 1.28 s, past the 1.2 s of the first move but well short of the 2.1 s of both.
    // The 60 frames below add 0.96 s and go past the end.
    EXPECT_EQ(g.circleTransition->stage, CIRCLE_STAGE_WIDENING);
    EXPECT_FLOAT_EQ(g.circleTransition->tweenish->EndValue, 3.0f);
    EXPECT_EQ(g.circleTransition->active, 1);
    game.runFrames(60);
    EXPECT_EQ(g.circleTransition->active, 0);
}

TEST_F(MainLoop, TheIrisStartsBlack) {
    // White is set as the clear colour first, so that black found below is not just an empty
    // screen. The points are two near the corners and the middle of the iris, and the mask leaves
    // alpha out of the comparison.
    platform::SetClsColor(255, 255, 255);
    bl::doCircle(512, 384);
    game.runFrames(2);
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {512, 384}, {1000, 700}})
        EXPECT_EQ(shot.at(x, y) & 0xFFFFFF, 0u) << x << "," << y;
}

TEST_F(MainLoop, TheFadeAndTheIrisDrawNothingWithoutTheirImages) {
    g.imgBlackScreen = nullptr;
    g.imgShowCircle = nullptr;
    g.fadeTime = 1500;
    bl::doCircle(100, 100);
    game.runFrames(3);
    // Three frames are at most 48 ms, so both effects are still under way. A missing image only
    // leaves out the drawing and does not end them.
    EXPECT_EQ(g.circleTransition->active, 1);
    EXPECT_GT(g.fadeTime, 0);
}

TEST_F(MainLoop, TheFadeClearsOverOneAndAHalfSeconds) {
    // Gives the clock a previous reading. Without it the next frame would take 0 ms and not 16 off
    // the fade.
    game.runFrames(1);
    g.fadeTime = 1500;
    game.runFrames(1);
    EXPECT_FLOAT_EQ(g.fadeTime, 1500 - 16);
    game.runFrames(100);
    // 100 frames take off up to 1600 ms, more than the 1484 left. The last step may go a little
    // below zero, so the test asks for zero or less, and then that the value stands still.
    EXPECT_LE(g.fadeTime, 0);
    float stopped = g.fadeTime;
    game.runFrames(1);
    EXPECT_EQ(g.fadeTime, stopped);
}

TEST_F(MainLoop, AScreenshotIsWrittenOnceAtTheEndOfTheFrameThatAskedForIt) {
    std::string path = game.temp().file("shot 01 Jan 2026 10:11:12.jpg");
    runProbe();
    probe->action = [&] {
        // Asks in the first frame only, so a file that comes back later can only be a second write
        // of the same request.
        if (probe->doEventsCalls == 1) {
            g.screenshotPending = 1;
            g.screenshotPath = path;
        }
    };
    game.runFrames(1);
    EXPECT_EQ(g.screenshotPending, 0);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string bytes = readFile(path);
    platform::Pixmap picture;
    ASSERT_TRUE(platform::DecodePixmap(std::vector<uint8_t>(bytes.begin(), bytes.end()), picture));
    // FF D8 are the two bytes every JPEG file starts with. The decoding above would accept other
    // picture formats too.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);

    // The file is removed so that a second write in the next frame would show.
    std::filesystem::remove(path);
    game.runFrames(1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(MainLoopTexts, F12ReadsTheTextTableAgain) {
    testsupport::TempDir data;
    auto table = [&](const char* text) {
        writeFile(data.file("language.xml"), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>\n"
                                                         "  <trans name=\"[greeting]\" value=\"") +
                                                 text + "\"/>\n</language>\n");
    };
    // The table has to be there before the game is made, as its texts are read at the start.
    table("Hello");
    testsupport::GameHarness game{{.baseDir = data.path()}};
    EXPECT_EQ(tss::gettxt("[greeting]"), "Hello");
    table("Good morning");
    // An ordinary frame does not notice the changed file; the texts stay as they were until the
    // key is pressed.
    game.runFrames(1);
    EXPECT_EQ(tss::gettxt("[greeting]"), "Hello");
    platform::testing::PressKey(platform::KEY_F12);
    game.runFrames(1);
    EXPECT_EQ(tss::gettxt("[greeting]"), "Good morning");
}

// The main menu asks for its welcome every frame. A text missing from the table is named in the log once, and a
// table spoiled by one byte near its top still gives the menu its texts, so nothing is missing at all.
TEST(MainLoopTexts, TheMainMenuOverManyFramesLogsAMissingTextOnce) {
    struct Case {
        const char* what;
        std::function<std::string(std::string)> change;  // of the built table
        int missingLines;
    };
    const Case cases[] = {
        {"the welcome left out",
         [](std::string table) {
             // Cuts from the start of the tag through the line break after it, so the whole entry
             // goes and the rest of the table stays well formed.
             const size_t at = table.find("<trans name=\"[mm_Welcome]\"");
             return table.erase(at, table.find('\n', at) + 1 - at);
         },
         1},
        {"a byte that is not UTF-8 in the first text",
         [](std::string table) {
             // 7 is the length of value=", so the byte lands just inside the quotes of the first
             // entry's text.
             const size_t at = table.find("value=\"", table.find("<trans ")) + 7;
             return table.insert(at, "\xe9");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir data;
        testsupport::linkBuiltData(data);
        const std::string table = readFile(data.file("language.xml"));
        // Without this entry the first change would get npos from find, and erase would throw
        // instead of the test failing clearly.
        ASSERT_NE(table.find("<trans name=\"[mm_Welcome]\""), std::string::npos);
        // Removed before it is written, so that the changed table becomes a file of its own and
        // the built data is left alone.
        std::filesystem::remove(data.file("language.xml"));
        writeFile(data.file("language.xml"), c.change(table));
        testsupport::GameHarness game{{.baseDir = data.path()}};
        tUsers::currentUser->name = "Ada";
        g.gameState = STATE_MAIN_MENU_INIT;
        game.runFrames(300);
        ASSERT_EQ(g.gameState, STATE_MAIN_MENU_RUN);
        const std::vector<std::string> lines = game.logLines();
        const auto missing = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            // rfind from position 0 can match only at the start of the line, which makes this a
            // test of the prefix.
            return line.rfind("Could not find system string with ID: ", 0) == 0;
        });
        // Counts missing texts of every name over all 300 frames, so a line logged once a frame or
        // for another text fails here too.
        EXPECT_EQ(missing, c.missingLines);
        if (c.missingLines)
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "Could not find system string with ID: [mm_Welcome]"),
                      1);
        else
            EXPECT_NE(tss::gettxt("[mm_Welcome]"), "");
    }
}

// The graphics mode the settings ask for, on the headless 1024x768 desktop.
TEST(GraphicsMode, TheSettingsChooseTheModeAndTheDriverLines) {
    struct {
        const char* settings;
        std::vector<std::string> expectedLines;
        int screenMode;
    } cases[] = {
        {"fullScreen=0\r\n", {"creating graphics for windowed mode."}, 0},
        {"fullScreen=1\r\n", {"creating graphics for full screen mode (stretch)."}, 1},
        {"fullScreen=2\r\nForceDirectX7=1\r\n",
         {"forced Dx7 driver starting", "creating graphics for full screen mode (native resolution)"},
         2},
        {"fullScreen=0\r\nForceDirectX9=1\r\n", {"forced Dx9 driver starting"}, 0},
        {"fullScreen=0\r\nForceOpenGL=1\r\n", {"forced OpenGL driver starting"}, 0},
        {"fullScreen=7\r\n",
         {"Unknown screen mode 7, using a window.", "creating graphics for windowed mode."},
         7},  // the setting keeps the player's value
    };
    testsupport::TempDir data;
    for (const auto& c : cases) {
        // The game is not started yet, because the settings file has to be in place before
        // gameInit reads it.
        testsupport::GameHarness game{{.baseDir = data.path(), .start = false}};
        ASSERT_TRUE(bl::checkDataFolder());
        writeFile(game.userFile("settings.ini"), c.settings);
        bl::gameInit();
        auto lines = game.logLines();
        auto setup = std::find(lines.begin(), lines.end(), "Setting Up Graphics");
        ASSERT_NE(setup, lines.end()) << c.settings;
        // The lines are compared directly after the heading, in order. Rows that list only a
        // driver line leave what follows it unchecked.
        for (size_t i = 0; i < c.expectedLines.size(); ++i) {
            ASSERT_LT(size_t(setup - lines.begin()) + 1 + i, lines.size());
            EXPECT_EQ(*(setup + 1 + i), c.expectedLines[i]) << c.settings;
        }
        auto done = std::find(lines.begin(), lines.end(), "creating graphics window complete.");
        ASSERT_NE(done, lines.end()) << c.settings;
        EXPECT_TRUE((done - 1)->ends_with(" Graphics Driver Initiated")) << *(done - 1);
        // The mode stays as the settings gave it, even 7, for which a window is opened.
        EXPECT_EQ(g.screenMode, c.screenMode) << c.settings;
        EXPECT_EQ(g.screenWidth, 1024) << c.settings;
        EXPECT_EQ(g.screenHeight, 768) << c.settings;
        EXPECT_TRUE(platform::GraphicsOpen());
        EXPECT_EQ(platform::GraphicsWidth(), 1024);
    }
}

// The whole program run over bl::runGame, with a probe screen standing in for the menus.
class WholeRun : public ::testing::Test {
protected:
    testsupport::TempDir data;
    testsupport::GameHarness game{{.baseDir = data.path(), .start = false}};
    std::shared_ptr<ProbeScreen> probe = std::make_shared<ProbeScreen>();

    // The state and its screen are set before runGame, which does its own start-up and then enters
    // the loop in the probe's state.
    void SetUp() override {
        screens.install(PROBE_STATE, probe);
        g.gameState = PROBE_STATE;
    }
};

TEST_F(WholeRun, ANormalExitSavesFourteenSettingsAndEveryProfile) {
    probe->action = [] {
        // A profile made in the run is first written at exit; the settings remember it as the last player.
        tUsers::makeNewUserFromName("Anna");
        // Leaving in the same frame means that only the saving at exit can have written the new
        // profile.
        g.gameState = STATE_QUIT;
    };
    EXPECT_EQ(bl::runGame(), 0);
    std::string settings = readFile(game.userFile("settings.ini"));
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 14);
    // The line breaks on both sides make this match the whole line, so an id such as 10 would not
    // pass for 1.
    EXPECT_NE(settings.find("\r\nlastUserId=1\r\n"), std::string::npos);
    EXPECT_EQ(readFile(game.userFile("User1.txt")).rfind("playerName=Anna\r\nplayerId=1\r\n", 0), 0u);
    EXPECT_EQ(readFile(game.userFile("User0.txt")).rfind("playerName=", 0), 0u);
    EXPECT_NE(settings.find("\r\nScreenwidth=1024\r\n"), std::string::npos);
}

TEST_F(WholeRun, AnUnknownScreenModeRunsInAWindowAndStaysInTheSettingsFile) {
    // The game has not run yet, so the test makes the user folder itself before it writes there.
    std::filesystem::create_directories(game.userFolder());
    writeFile(game.userFile("settings.ini"), "fullScreen=7\r\nescapeExits=1\r\n");
    probe->action = [] { g.gameState = STATE_QUIT; };
    EXPECT_EQ(bl::runGame(), 0);
    auto lines = game.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "creating graphics for windowed mode."), lines.end());
    std::string settings = readFile(game.userFile("settings.ini"));
    EXPECT_NE(settings.find("\r\nfullScreen=7\r\n"), std::string::npos) << settings;
    // This setting shows that the file was really read and written back, not just left alone or
    // filled with defaults.
    EXPECT_NE(settings.find("\r\nescapeExits=1\r\n"), std::string::npos) << settings;
}

TEST_F(WholeRun, AnErrorFromAScreenApologisesLogsAndSavesNothing) {
    ASSERT_TRUE(bl::checkDataFolder());
    const std::string before = "fullScreen=0\r\nMusicVolume=200\r\n";
    writeFile(game.userFile("settings.ini"), before);
    probe->action = [] {
        // Changed just before the error, so that a save on the way out would write a volume other
        // than 200 and show in the comparison with the old file.
        g.musicVolume = 9;
        throw std::runtime_error("the mill ran out of water");
    };
    // Empties the list of notifications, so that the ones looked at below come from this run.
    platform::testing::TakeNotifications();
    // The error is caught inside runGame and turned into the result 1; it does not reach the
    // caller.
    EXPECT_EQ(bl::runGame(), 1);
    auto notes = platform::testing::TakeNotifications();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), "We apologise but Zovorure 2 has encountered an error");
    auto lines = game.logLines();
    ASSERT_GE(lines.size(), 2u);
    // The general line comes first and the error's own text after it, as the last line of the log.
    EXPECT_EQ(lines[lines.size() - 2], "Zovorure 2 encountered an error.");
    EXPECT_EQ(lines.back(), "the mill ran out of water");
    EXPECT_EQ(readFile(game.userFile("settings.ini")), before);
}

TEST_F(WholeRun, TheEmbeddedImagesAreLoaded) {
    probe->action = [] { g.gameState = STATE_QUIT; };
    ASSERT_EQ(bl::runGame(), 0);
    struct {
        const char* name;
        platform::ImageRef image;
    } images[] = {{"placeholder", g.imgNoImage},          {"pointer", g.imgPointer},
                  {"loading screen", g.imgLoadingScreen}, {"bar top", g.imgLoadingBarTop},
                  {"bar bottom", g.imgLoadingBarBottom},  {"cursor", g.imgCursorArrow}};
    // The data folder is empty in this run, so these pictures cannot have come from files in it.
    for (const auto& image : images) EXPECT_TRUE(image.image) << image.name;
    ASSERT_TRUE(g.imgPointer);
    platform::Pixmap probePixel = platform::ImageFramePixels(g.imgPointer);
    ASSERT_EQ(probePixel.width, 1);
    ASSERT_EQ(probePixel.height, 1);
    EXPECT_EQ(probePixel.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(platform::ImageWidth(g.imgLoadingScreen), 1024);
    EXPECT_EQ(platform::ImageHeight(g.imgLoadingScreen), 768);
    // The frame and the fill have to be equally wide to lie exactly over each other.
    EXPECT_EQ(platform::ImageWidth(g.imgLoadingBarTop), platform::ImageWidth(g.imgLoadingBarBottom));
    EXPECT_FLOAT_EQ(platform::ImageHandleX(g.imgCursorArrow), 2);
    EXPECT_FLOAT_EQ(platform::ImageHandleY(g.imgCursorArrow), 2);
    // The bar's frame is open in the middle so that the fill shows through.
    platform::Pixmap top = platform::ImageFramePixels(g.imgLoadingBarTop);
    EXPECT_EQ(platform::alphaOf(top.at(top.width / 2, top.height / 2)), 0);
}

}  // namespace
