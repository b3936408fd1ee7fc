// Tweens: the timing of a run, its single arrival notice, and the easing curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/TQuorvinTween.h"
#include "shell/globals.h"

namespace {

// Tallies notices instead of just noting one, so a test can tell a single arrival from a repeated
// one.
class NoticeCounter : public tMessageTarget {
public:
    void SendMessage(const std::string& message, TQuorvinTween& sender) override {
        ++notices;
        lastMessage = message;
        valueAtNotice = sender.CurrentValue;
    }
    int notices = 0;
    std::string lastMessage;
    float valueAtNotice = 0;
};

class Tween : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    // Runs frames of `step` seconds.
    void run(TQuorvinTween& tween, float step, int frames) {
        // doEvents() takes no time argument, so the step has to be in the global clock before the
        // first call. It stays there after the loop, until the next run() or a reset.
        g.gameDelta = step;
        for (int i = 0; i < frames; ++i) tween.doEvents();
    }
};

TEST_F(Tween, ANewTweenRestsAtZeroAndSendsNoNoticeUntilStarted) {
    NoticeCounter target;
    auto tween = TQuorvinTween::newTween();
    tween->CallbackObject = &target;
    // Four frames of half a second make two seconds, and with no run started none of them may move
    // the value.
    run(*tween, 0.5f, 4);
    EXPECT_EQ(tween->CurrentValue, 0);
    EXPECT_EQ(target.notices, 0);
}

TEST_F(Tween, ZeroTimeSitsAtTheEndWithoutANoticeEvenDuringADelay) {
    NoticeCounter target;
    TQuorvinTween tween;
    tween.CallbackObject = &target;
    // The arguments are start, end, run time, delay and easing name: from 3 to 9 in no time, after
    // one second.
    tween.StartNewTween(3, 9, 0, 1.0f, "linear");
    run(tween, 0.1f, 1);
    EXPECT_EQ(tween.CurrentValue, 9);
    EXPECT_EQ(tween.Percent, 0);
    // Five more seconds carry the tween well past its delay, so a notice that was merely postponed
    // would show up here.
    run(tween, 0.5f, 10);
    EXPECT_EQ(tween.CurrentValue, 9);
    EXPECT_EQ(tween.Percent, 0);
    // A share worked out as counter over run time would be 0/0 here, which is NaN.
    EXPECT_FALSE(std::isnan(tween.Percent));
    EXPECT_EQ(target.notices, 0);
}

TEST_F(Tween, LandingExactlyOrOvershootingEndsAtTheEndWithOneNotice) {
    // Four steps of 0.25 add up to exactly 1.0 in binary floating point; four of 0.3 pass it by
    // about 0.2 in the last frame, and a single step of 5 passes it by four seconds.
    struct {
        const char* name;
        float step;
        int frames;
    } cases[] = {{"exact landing", 0.25f, 4}, {"overshoot", 0.3f, 4}, {"one big step", 5.0f, 1}};
    for (const auto& c : cases) {
        NoticeCounter target;
        TQuorvinTween tween;
        tween.CallbackObject = &target;
        tween.CallbackMessage = "MakeInvisible";
        tween.StartNewTween(0, 10, 1.0f, 0, "linear");
        run(tween, c.step, c.frames);
        // The counter is cut back to the run time, whatever the last step added, so the share and
        // the value are exact too.
        EXPECT_EQ(tween.Counter, 1.0f) << c.name;
        EXPECT_EQ(tween.Percent, 1.0f) << c.name;
        EXPECT_EQ(tween.CurrentValue, 10) << c.name;
        EXPECT_EQ(target.notices, 1) << c.name;
        EXPECT_EQ(target.lastMessage, "MakeInvisible") << c.name;
        run(tween, c.step, 5);
        EXPECT_EQ(target.notices, 1) << c.name << ": arrived tweens stay silent";
    }
}

TEST_F(Tween, TheDelayHoldsTheCounterIncludingTheFrameItRunsOut) {
    TQuorvinTween tween;
    tween.StartNewTween(0, 100, 1.0f, 0.2f, "linear");
    run(tween, 0.1f, 2);  // the delay runs out in the second frame
    EXPECT_EQ(tween.Counter, 0);
    EXPECT_EQ(tween.CurrentValue, 0);
    run(tween, 0.1f, 1);
    // The first two frames use up the delay of 0.2 s. Only the third counts: 0.1 s of a 1 s run, a
    // tenth of the way to 100.
    EXPECT_FLOAT_EQ(tween.Counter, 0.1f);
    EXPECT_NEAR(tween.CurrentValue, 10, 1e-4);
}

TEST_F(Tween, AStoppedGameClockHaltsDelaysAndRuns) {
    TQuorvinTween waiting, running;
    waiting.StartNewTween(0, 1, 1, 0.5f, "linear");
    running.StartNewTween(0, 1, 1, 0, "linear");
    run(running, 0.25f, 1);
    // With frames of no length even a hundred calls must leave both counters as they were: one
    // tween still has its whole delay ahead, the other stands a quarter of the way in.
    run(waiting, 0, 100);
    run(running, 0, 100);
    EXPECT_EQ(waiting.DelayCounter, 0.5f);
    EXPECT_EQ(running.Counter, 0.25f);
}

TEST_F(Tween, EasingNamesIgnoreLetterCaseAndUnknownNamesHoldTheValue) {
    for (const char* name : {"Linear", "linear", "LINEAR", "lInEaR"}) {
        TQuorvinTween tween;
        tween.StartNewTween(0, 100, 1, 0, name);
        run(tween, 0.5f, 1);
        EXPECT_NEAR(tween.CurrentValue, 50, 1e-4) << name;
    }
    TQuorvinTween unknown;
    unknown.StartNewTween(7, 100, 1, 0, "bounce");
    // At 0.4 s and 0.8 s an unknown easing leaves the start value of 7 alone. The third frame
    // reaches 1.2 s, past the run time, and arrival sets the end value whatever the easing.
    run(unknown, 0.4f, 2);
    EXPECT_EQ(unknown.CurrentValue, 7);
    run(unknown, 0.4f, 1);
    EXPECT_EQ(unknown.CurrentValue, 100);
}

TEST_F(Tween, EasingCurvesFromZeroToOneHundred) {
    // The sine values follow from 45 degrees: its sine is 0.7071, and one less its cosine is
    // 0.2929. The in-out curve at a quarter gives half of that, 0.1464. A spring stands above its
    // end by halfway.
    struct {
        const char* ease;
        float percent;
        float expected;
    } cases[] = {
        {"linear", 0.25f, 25},          {"easeoutsine", 0.5f, 70.7107f},
        {"easeinsine", 0.5f, 29.2893f}, {"easeinoutsine", 0.25f, 14.6447f},
        {"easeinoutsine", 0.5f, 50},    {"easeOutSine", 0, 0},
        {"spring", 0.5f, 105.1f},       {"spring", 0, 0},
    };
    for (const auto& c : cases) {
        TQuorvinTween tween;
        // The run lasts one second, so a single frame of c.percent seconds lands at just that
        // share of it.
        tween.StartNewTween(0, 100, 1, 0, c.ease);
        if (c.percent > 0)
            run(tween, c.percent, 1);
        else
            run(tween, 0, 1);
        EXPECT_NEAR(tween.CurrentValue, c.expected, 0.05f) << c.ease << " at " << c.percent;
    }
}

TEST_F(Tween, ASpringOvershootsThenEndsExactlyOnItsEnd) {
    TQuorvinTween tween;
    tween.StartNewTween(0, 100, 1, 0, "Spring");
    float highest = 0;
    // Seventy frames of a sixtieth are about 1.17 s, enough to include the arrival; the highest
    // value has to be gathered on the way, since the final one no longer shows the overshoot.
    for (int i = 0; i < 70; ++i) {
        run(tween, 1.0f / 60, 1);
        highest = std::max(highest, tween.CurrentValue);
    }
    EXPECT_GT(highest, 104);
    EXPECT_EQ(tween.CurrentValue, 100);
}

TEST_F(Tween, ANoticeMayRestartTheTween) {
    // A receiver that starts the next move from its notice, with a zero time.
    struct Restarter : tMessageTarget {
        // The notice is sent from within doEvents(), so the new run replaces the old one while
        // that call is still at work. With a run time of zero, anything it still divides by that
        // time would give NaN.
        void SendMessage(const std::string&, TQuorvinTween& sender) override {
            sender.StartNewTween(5, 6, 0, 0, "linear");
        }
    } restarter;
    TQuorvinTween tween;
    tween.CallbackObject = &restarter;
    tween.StartNewTween(0, 1, 0.5f, 0, "linear");
    // One second overshoots the run of 0.5 s. The value must then be 6, the end of the restarted
    // run, and not 1, the end of the first.
    run(tween, 1, 1);
    EXPECT_FALSE(std::isnan(tween.Percent));
    EXPECT_EQ(tween.CurrentValue, 6);
}

}  // namespace
