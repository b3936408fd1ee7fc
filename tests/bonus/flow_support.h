// What the tests that play the campaign's flow through the main loop share: a scratch copy of the data set
// with the game started on it, a profile part way through the campaign, and the ways a player goes on (the
// result panel's buttons, Next on a story screen, an area's icon on the world map).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frontend/worldMap/tAreaSelect.h"
#include "frontend/worldMap/tLevelSelect.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/tLevel.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "shell/tUsers.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace testsupport {

class FlowTest : public ::testing::Test {
protected:
    // Where the story screens' Next button stands.
    static constexpr int kNextX = 920, kNextY = 720;

    // A profile that has won every level up to `last`.
    static void wonUpTo(int last) {
        ASSERT_TRUE(tUsers::currentUser);
        for (int n = 1; n <= last; ++n) tUsers::currentUser->levelScores[size_t(n)] = 100;
    }
    bool runUntil(int state, int frames) {
        for (int i = 0; i < frames && g.gameState != state; ++i) game_.runFrames(1);
        return g.gameState == state;
    }
    void waitForIris() {
        for (int i = 0; i < 200 && g.circleTransition && g.circleTransition->active; ++i) game_.runFrames(1);
    }
    // Plays on until the result panel offers its buttons, then clicks Next (or Menu) as a player does.
    void clickPanel(tLevel& level, bool next) {
        tEndOfLevelPanel& panel = *level.endLevelPanel;
        for (int i = 0; i < 4000 && panel.substate < 7; ++i) game_.runFrames(1);
        ASSERT_GE(panel.substate, 7);
        const tButton* button = next ? panel.buttonNext.get() : panel.buttonMenu.get();
        ASSERT_TRUE(button);
        platform::testing::ClickMouse(int(button->dx), int(button->dy));
        const int state = g.gameState;
        for (int i = 0; i < 60 && g.gameState == state; ++i) game_.runFrames(1);
    }
    // Next on a story screen until it leads elsewhere; the number of presses it took.
    int playStory() {
        int presses = 0;
        while (g.gameState == STATE_STORYBOARD_RUN && presses < 10) {
            game_.runFrames(90);
            platform::testing::ClickMouse(kNextX, kNextY);
            for (int i = 0; i < 20 && g.gameState == STATE_STORYBOARD_RUN; ++i) game_.runFrames(1);
            ++presses;
        }
        return presses;
    }
    // The world map zoomed in on board `board` (its place among the map's boards), as a player clicks its
    // icon; null when the board did not open.
    tLevelSelect* openBoard(int board) {
        g.gameState = STATE_AREA_SELECT_INIT;
        if (!runUntil(STATE_AREA_SELECT_RUN, 10)) return nullptr;
        game_.runFrames(10);
        auto map = liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN);
        if (!map) return nullptr;
        tLevelSelect& area = *map->levelAreas[board];
        platform::testing::ClickMouse(int(map->getXoffset(area.iconX)), int(map->getYoffset(area.iconY)));
        game_.runFrames(150);
        return area.state == LEVEL_SELECT_SHOWN ? &area : nullptr;
    }
    void expectNothingMissing() {
        for (const std::string& line : game_.logLines()) {
            EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
            EXPECT_EQ(line.find("There is no screen"), std::string::npos) << line;
        }
    }

    TempDir dataCopy_;
    bool copied_ = (linkBuiltData(dataCopy_), true);
    GameHarness game_{HarnessOptions{dataCopy_.path()}};
};

}  // namespace testsupport
