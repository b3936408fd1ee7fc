// The screen registry the main loop drives: create states make a kind's screen and move on to its run
// state, run states play the live screen, and a screen that frees itself on leaving goes at the end of
// the frame it leaves in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "shell/globals.h"
#include "shell/screens.h"

namespace {

// The tests drive a registry of their own with two made-up kinds, each a pair of create state and
// run state. A factory from the fixture makes counting screens, and frame() puts a state into
// g.gameState and dispatches it. The registry and the screens talk through that shared global: a
// screen or its factory leaves by writing another state there. Weak pointers show when the
// registry has let a screen go. The last test turns to the program's global registry instead.
constexpr int KIND_A_INIT = 900;
constexpr int KIND_A_RUN = 901;
constexpr int KIND_B_INIT = 902;
constexpr int KIND_B_RUN = 903;
constexpr int ELSEWHERE = 999;

// Counts the two calls of a frame and then runs an optional hook, through which a test can act or
// look around in the middle of a frame.
class CountingScreen : public tScreen {
public:
    void doEvents() override {
        ++events;
        if (onEvents) onEvents();
    }
    void draw() override {
        ++draws;
        if (onDraw) onDraw();
    }

    int events = 0;
    int draws = 0;
    std::function<void()> onEvents, onDraw;
};

class ScreenRegistry : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    // A factory that counts what it made and remembers the last one without keeping it alive.
    ScreenFactory factory(std::function<void()> onInit = {}) {
        // The screen is recorded before onInit runs, and the returned pointer is the only strong
        // one left, so its lifetime is up to the registry.
        return [this, onInit] {
            auto screen = std::make_shared<CountingScreen>();
            ++made;
            last = screen;
            if (onInit) onInit();
            return screen;
        };
    }
    // Runs one state as the main loop does.
    void frame(int state) {
        // Set first, as in the running program, because the dispatch may move g.gameState on and a
        // stale value would look like a screen that has left.
        g.gameState = state;
        ASSERT_TRUE(registry.dispatch(state));
    }

    Screens registry;
    int made = 0;
    std::weak_ptr<CountingScreen> last;
};

TEST_F(ScreenRegistry, ACreateStateMakesTheScreenAndMovesToItsRunState) {
    registry.registerKind(KIND_A_INIT, KIND_A_RUN, factory());
    frame(KIND_A_INIT);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(g.gameState, KIND_A_RUN);
    ASSERT_FALSE(last.expired());
    EXPECT_EQ(registry.live(KIND_A_RUN), last.lock());

    frame(KIND_A_RUN);
    frame(KIND_A_RUN);
    // Two run frames give two of each, so the create frame itself played nothing.
    EXPECT_EQ(last.lock()->events, 2);
    EXPECT_EQ(last.lock()->draws, 2);
    EXPECT_EQ(made, 1) << "the run state plays the screen made before";
    EXPECT_FALSE(registry.dispatch(ELSEWHERE)) << "a state no kind owns is the loop's own";
}

TEST_F(ScreenRegistry, AnInitThatSendsThePlayerElsewhereLeavesTheRunStateUnentered) {
    // The hook runs inside the factory, while the create state is still current; the registry must
    // then leave ELSEWHERE in place and not write the run state over it.
    registry.registerKind(KIND_A_INIT, KIND_A_RUN, factory([] { g.gameState = ELSEWHERE; }));
    // The closing true marks a kind whose screen is freed on leaving; kind A goes without it and
    // shows the difference.
    registry.registerKind(KIND_B_INIT, KIND_B_RUN, factory([] { g.gameState = ELSEWHERE; }), true);
    frame(KIND_A_INIT);
    EXPECT_EQ(g.gameState, ELSEWHERE);
    EXPECT_EQ(last.lock()->events, 0);
    EXPECT_TRUE(registry.live(KIND_A_RUN)) << "a kept kind keeps its screen for later";

    frame(KIND_B_INIT);
    EXPECT_EQ(g.gameState, ELSEWHERE);
    EXPECT_TRUE(last.expired()) << "a kind that frees itself on leaving lets it go at once";
    EXPECT_FALSE(registry.live(KIND_B_RUN));
}

TEST_F(ScreenRegistry, ReleaseOnLeaveLetsTheScreenGoAtTheEndOfTheFrameItLeaves) {
    registry.registerKind(KIND_A_INIT, KIND_A_RUN, factory(), true);
    registry.registerKind(KIND_B_INIT, KIND_B_RUN, factory());
    frame(KIND_B_INIT);
    // Copied now, because making the screen of kind A overwrites last.
    std::weak_ptr<CountingScreen> other = last;
    frame(KIND_A_INIT);
    bool drawnAfterLeaving = false;
    // Leaves during the events, so the draw of the same frame already sees the new state.
    last.lock()->onEvents = [] { g.gameState = ELSEWHERE; };
    last.lock()->onDraw = [&] { drawnAfterLeaving = g.gameState == ELSEWHERE; };

    frame(KIND_A_RUN);
    EXPECT_TRUE(drawnAfterLeaving) << "the screen plays out the frame it leaves in";
    EXPECT_TRUE(last.expired()) << "and is gone once that frame is over";
    EXPECT_FALSE(registry.live(KIND_A_RUN));
    EXPECT_FALSE(other.expired()) << "another kind's screen stays alive";
    EXPECT_EQ(registry.live(KIND_B_RUN), other.lock());

    // Making the kind again replaces only its own screen.
    frame(KIND_A_INIT);
    // One screen of kind B and two of kind A.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(registry.live(KIND_B_RUN), other.lock());
}

TEST_F(ScreenRegistry, ResetLetsTheScreensGoAndKeepsTheRegistrations) {
    registry.registerKind(KIND_A_INIT, KIND_A_RUN, factory());
    frame(KIND_A_INIT);
    registry.reset();
    EXPECT_TRUE(last.expired());
    EXPECT_FALSE(registry.live(KIND_A_RUN));
    // True means that a kind owns the state, not that a screen was played.
    EXPECT_TRUE(registry.dispatch(KIND_A_RUN)) << "a run state without a screen does nothing";
    frame(KIND_A_INIT);
    // No second registerKind was needed: the factory outlived the reset and made another screen.
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(registry.live(KIND_A_RUN));
}

TEST_F(ScreenRegistry, TheProgramResetKeepsTheGamesOwnKinds) {
    resetProgramState();
    g.gameState = STATE_WORKLOG_RUN;
    // This is the global registry, which the other tests leave alone; the state is still owned,
    // though no screen is live.
    EXPECT_TRUE(screens.dispatch(STATE_WORKLOG_RUN)) << "the shell's kinds are still registered";
    EXPECT_FALSE(screens.live(STATE_WORKLOG_RUN));
}

}  // namespace
