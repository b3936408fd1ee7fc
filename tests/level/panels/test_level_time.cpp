#include <gtest/gtest.h>

#include <ostream>

#include "level/panels/tLevelTime.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "support/game_harness.h"

namespace {

struct ScoreCase {
    float seconds;
    int goodSeconds, endSeconds;
    int score;
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.seconds << "s_good" << c.goodSeconds << "_end" << c.endSeconds;
}

class TimeScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(TimeScore, FallsFromTheGoodTimeToTheEnd) {
    const ScoreCase& c = GetParam();
    tLevelTime clock;
    clock.levelTime = c.seconds * 1000.0f;
    clock.levelGoodTime = float(c.goodSeconds) * 1000.0f;
    clock.levelEndTime = float(c.endSeconds) * 1000.0f;
    EXPECT_EQ(clock.getTimerScore(), c.score);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, TimeScore,
                         ::testing::Values(ScoreCase{0, 120, 300, 1120},      // won before anyone left home
                                           ScoreCase{95.5f, 120, 300, 1024},  // one point per whole second left
                                           ScoreCase{119.9f, 120, 300, 1000}, ScoreCase{120, 120, 300, 1000},
                                           ScoreCase{210, 120, 300, 500}, ScoreCase{299.9f, 120, 300, 0},
                                           ScoreCase{300, 120, 300, 0}, ScoreCase{900, 120, 300, 0},
                                           ScoreCase{0, 0, 0, 0}, ScoreCase{50, 0, 0, 0},
                                           ScoreCase{10, 200, 100, 1190},  // good time past the end
                                           ScoreCase{150, 200, 100, 1050}, ScoreCase{200, 200, 100, 0}));

TEST(LevelClock, ScriptTimesAreReadAndTheLastLineWins) {
    tLevel level;
    level.useScript({"LevelTime(100)", "GoodTime(40)", "LevelTime(300)", "GoodTime=50", " GoodTime(70)"});
    tLevelTimeRef clock = tLevelTime::init(&level, 0);
    EXPECT_EQ(clock->levelEndTime, 300000.0f);
    EXPECT_EQ(clock->levelGoodTime, 0.0f);  // "GoodTime=50" has no closing delimiter
    EXPECT_EQ(clock->timerXPosition, 1200.0f);
}

TEST(LevelClock, DialAnglesAndTheMissingLevelTime) {
    tLevelTime clock;
    clock.levelEndTime = 300000;
    clock.levelGoodTime = 120000;
    EXPECT_FLOAT_EQ(clock.wheelAngle(), 108.0f);
    EXPECT_FLOAT_EQ(clock.arrowAngle(), 90.0f);
    clock.levelTime = 150000;
    EXPECT_FLOAT_EQ(clock.arrowAngle(), 0.0f);
    EXPECT_FLOAT_EQ(clock.timerPercentage(), 0.5f);
    clock.levelTime = 600000;
    EXPECT_FLOAT_EQ(clock.arrowAngle(), -90.0f);
    EXPECT_FLOAT_EQ(clock.timerPercentage(), 0.0f);

    // No LevelTime line: the dial rests at its start instead of dividing by zero.
    tLevelTime none;
    none.levelTime = 5000;
    EXPECT_FLOAT_EQ(none.wheelAngle(), 0.0f);
    EXPECT_FLOAT_EQ(none.arrowAngle(), 90.0f);
    EXPECT_FLOAT_EQ(none.timerPercentage(), 0.0f);
}

struct SideCase {
    int side;
    float start, end;  // the clock's x, off screen and in place
};

// The clock slides in from its side once the conversation is over, the menu button rising with it; either
// way both end on the screen.
class ClockSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(ClockSide, SlidesInWithTheMenuButtonOnceTheConversationIsOver) {
    const SideCase& c = GetParam();
    resetProgramState();
    tLevel level;  // no conversation lines: nothing to wait for
    level.menuButton = std::make_shared<tButton>();
    level.menuButton->dy = 800;
    tLevelTimeRef clock = tLevelTime::init(&level, c.side);
    EXPECT_EQ(clock->timerXPosition, c.start);
    g.gameDelta = 0.5f;
    clock->doEvents();
    EXPECT_NEAR(clock->timerXPosition, c.start + (c.end - c.start) * 0.70710678f, 0.01);
    EXPECT_NEAR(level.menuButton->dy, 820 - 100 * 0.70710678f, 0.01);
    clock->doEvents();
    clock->doEvents();
    EXPECT_EQ(clock->timerXPosition, c.end);
    EXPECT_GT(clock->timerXPosition, 0.0f);
    EXPECT_LT(clock->timerXPosition, float(g.virtualWidth));
    EXPECT_EQ(level.menuButton->dy, 720.0f);
    // Nobody has left home: the clock has not started.
    EXPECT_EQ(clock->levelStarted, 0);
    EXPECT_EQ(clock->levelTime, 0.0f);
    resetProgramState();
}

INSTANTIATE_TEST_SUITE_P(Sides, ClockSide,
                         ::testing::Values(SideCase{CLOCK_SIDE_RIGHT, 1200, 940},
                                           SideCase{CLOCK_SIDE_LEFT, -176, 84}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                             return info.param.side == CLOCK_SIDE_LEFT ? "Left" : "Right";
                         });

}  // namespace

// The hand seen on the dial: at the start of the scale it lies flat to the right, at and past the end flat to
// the left, and in both it shows over the dial's plate instead of sinking under it.
TEST(LevelClockPicture, TheHandShowsAtBothEndsOfTheScale) {
    testsupport::GameHarness game;
    platform::testing::DrawFrames(true);
    tLevel level;
    level.useScript({"LevelTime(300)", "GoodTime(120)"});
    tLevelTimeRef clock = tLevelTime::init(&level, 0);
    clock->timerXPosition = 512;
    clock->levelStarted = 1;
    auto dial = [&](float share) {
        clock->levelTime = clock->levelEndTime * share;
        platform::Cls();
        clock->draw();
        return platform::GrabPixmap(0, 0, 1024, 768);
    };
    const platform::Pixmap start = dial(0), middle = dial(0.5f), end = dial(1), late = dial(1.3f);
    // Pixels along the hand's flat line, on one side of the axis, that differ from the dial with the hand up.
    auto shown = [&](const platform::Pixmap& shot, int side) {
        int differ = 0;
        for (int d = 15; d < 55; ++d)
            for (int y = 732; y <= 736; ++y) differ += shot.at(512 + side * d, y) != middle.at(512 + side * d, y);
        return differ;
    };
    EXPECT_GT(shown(start, 1), 60) << "at the start, to the right";
    EXPECT_GT(shown(end, -1), 60) << "at the end, to the left";
    EXPECT_GT(shown(late, -1), 60) << "and there it stays";
    EXPECT_LT(shown(end, 1), 10);
}
