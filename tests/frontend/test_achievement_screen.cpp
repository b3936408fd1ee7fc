// The achievement board: its flags' looks, the tooltip's place, the totems celebrated once, and the ways in and
// on a player takes: from the world map's flag button and back, and from a won level whose win reached an
// achievement, through the celebration, on to the next level; level 15 goes on to the airship in any case.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/achievements/tAchievementScreen.h"
#include "frontend/frontend_support.h"
#include "level/achievements/achievementKinds.h"
#include "level/achievements/tAchievements.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/levelScreen.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/tLevel.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tFonts.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/autoplayer.h"
#include "support/scratch_data.h"

namespace {

using namespace frontendtest;

// Where the board's exit button sits.
constexpr float kExitX = 900, kExitY = 700;
constexpr float kNextX = 817, kNextY = 500;
// The celebration's two seconds of game time and a little more.
constexpr int kCelebrationFrames = 2000 / GameHarness::kFrameMillis + 5;

std::shared_ptr<tAchievementScreen> board() {
    return liveScreen<tAchievementScreen>(STATE_ACHIEVEMENTS_RUN);
}

TEST(AchievementFlag, ShowsItsColourOnceReachedAndTheNewLookUntilCelebrated) {
    struct Case {
        int flagFrame, achieved, justAchieved, frame;
    };
    const Case cases[] = {{0, 0, 0, 1}, {5, 0, 0, 1}, {0, 1, 0, 2}, {5, 1, 0, 7}, {3, 1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(tAchievementScreen::flagFrameOf(c.flagFrame, c.achieved, c.justAchieved), c.frame)
            << c.flagFrame << " " << c.achieved << " " << c.justAchieved;
}

TEST(AchievementTooltip, SitsBesideThePointerWithItsBoxFivePixelsInsideTheScreen) {
    GameHarness game;
    const std::string one = "Master Builder";
    const std::string two = "Master Builder|Build twenty houses";
    const float w1 = tFonts::getTextWidth(one, "resource.12");
    const float w2 = std::max(w1, tFonts::getTextWidth("Build twenty houses", "resource.12"));
    ASSERT_GT(w1, 20);
    struct Case {
        const std::string* text;
        float mouseX, mouseY;
        float x, y, w, h;
    };
    // The lines are as high as drawtxtMid spaces them (at least 23 pixels each); the box reaches 8 pixels
    // past the text area at the sides and 6 above and below it.
    const float height = tFonts::getFontHeight("resource.12");
    const float h1 = std::max(height, 23.0f), h2 = std::max(2 * height + tFonts::kSpacedLineGap, 46.0f);
    const Case cases[] = {
        {&one, 100, 100, 120, 120, w1, h1},
        {&two, 100, 100, 120, 120, w2, h2},
        {&two, 1010, 760, 1024 - w2 - 8 - 5, 768 - h2 - 6 - 5, w2, h2},
        {&one, 1000, 300, 1024 - w1 - 8 - 5, 320, w1, h1},
        {&one, 300, 745, 320, 768 - h1 - 6 - 5, w1, h1},
    };
    for (const Case& c : cases) {
        const AchievementTooltip box = tAchievementScreen::tooltipFor(*c.text, "resource.12", c.mouseX, c.mouseY);
        EXPECT_FLOAT_EQ(box.x, c.x) << *c.text << " at " << c.mouseX << ", " << c.mouseY;
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_FLOAT_EQ(box.w, c.w);
        EXPECT_FLOAT_EQ(box.h, c.h);
    }
}

TEST(AchievementBoard, FromTheMapWithNothingNewItShowsTheFlagsAndLeadsBackToTheMap) {
    GameHarness game;
    tUser& user = *tUsers::currentUser;
    user.achievements[ACHIEVEMENT_BREAD] = 1;
    user.achievementCounter[ACHIEVEMENT_BREAD] = 14;
    user.totem[1] = TOTEM_CELEBRATED;
    user.totem[3] = TOTEM_EARNED;  // earned by the check as the board opens: celebrated at once, and once
    tAchievements::init();
    g.gameState = STATE_AREA_SELECT_INIT;
    game.runFrames(3);
    ASSERT_EQ(g.gameState, STATE_AREA_SELECT_RUN);
    press(game, 830, MapPlaces::kMapButtonsY);
    ASSERT_TRUE(runUntil(game, STATE_ACHIEVEMENTS_RUN, 5));
    auto screen = board();
    ASSERT_TRUE(screen);
    EXPECT_GT(g.fadeTime, 1000) << "the board comes up out of black";
    EXPECT_EQ(screen->state, ACHSCREEN_BROWSING);
    EXPECT_EQ(user.totem[3], TOTEM_CELEBRATED);
    ASSERT_TRUE(screen->particles) << "a newly shown totem sets off fireworks";
    EXPECT_GE(screen->particles->particles->particles.size(), 30u);
    game.runFrames(100);

    // The pointer on a flag names it; on the lowest totem, its challenges.
    const tAchievementRef bread = tAchievements::find(ACHIEVEMENT_BREAD);
    platform::testing::MoveMouse(int(bread->flagX), int(bread->flagY));
    game.runFrames(2);
    EXPECT_EQ(screen->dialogText, bread->name + "|" + bread->description);
    grabFrame("achievement_board_tooltip");
    platform::testing::MoveMouse(512, 700);
    game.runFrames(2);
    EXPECT_EQ(screen->dialogText, tss::gettxt("[Challenge_1]"));
    platform::testing::MoveMouse(512, 40);
    game.runFrames(2);
    EXPECT_EQ(screen->dialogText, "");

    press(game, kExitX, kExitY);
    EXPECT_TRUE(runUntil(game, STATE_AREA_SELECT_RUN, 5));
    EXPECT_EQ(user.totem[3], TOTEM_CELEBRATED);
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

// Level 1 won by the clicks a player makes (the heap of planks, then its two houses), its result panel counted
// up to its buttons.
tEndOfLevelPanel& winLevel1(GameHarness& game) {
    testsupport::Autoplayer player(game);
    EXPECT_TRUE(player.openLevel(1));
    const testsupport::AutoplayResult result = player.play();
    EXPECT_TRUE(result.won) << result.failure;
    tLevel* level = levelScreen::current().get();
    tEndOfLevelPanel& panel = *level->endLevelPanel;
    for (int i = 0; i < 3000 && panel.substate < 7; ++i) game.runFrames(1);
    EXPECT_EQ(panel.substate, 7);
    return panel;
}

TEST(AchievementBoard, AWinThatReachesAnAchievementCelebratesItThenGoesOnToTheNextLevel) {
    GameHarness game;
    tUser& user = *tUsers::currentUser;
    // The first house of level 1 is the twentieth.
    user.achievementCounter[ACHIEVEMENT_HOUSES] = 19;
    tAchievements::init();
    winLevel1(game);
    EXPECT_EQ(user.achievements[ACHIEVEMENT_HOUSES], 1) << "reached as the house was finished";
    EXPECT_EQ(tAchievements::find(ACHIEVEMENT_HOUSES)->justAchieved, 1);

    click(game, kNextX, kNextY);
    ASSERT_TRUE(runUntil(game, STATE_ACHIEVEMENTS_RUN, 30));
    EXPECT_EQ(g.stateAfterAchievements, STATE_LEVEL_INIT);
    EXPECT_EQ(g.currentLevelNumber, 2);
    EXPECT_EQ(user.achievementCounter[ACHIEVEMENT_HOUSES], 21)
        << "both houses count as they are finished; once reached, the level's end counts it no more";
    auto screen = board();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->state, ACHSCREEN_CELEBRATING);
    EXPECT_FALSE(screen->particles);
    game.runFrames(20);
    grabFrame("achievement_board_new");
    // While it celebrates, the exit button is neither shown nor pressed.
    press(game, kExitX, kExitY);
    EXPECT_EQ(g.gameState, STATE_ACHIEVEMENTS_RUN);

    game.runFrames(kCelebrationFrames);
    EXPECT_EQ(screen->state, ACHSCREEN_BROWSING);
    EXPECT_EQ(tAchievements::find(ACHIEVEMENT_HOUSES)->justAchieved, 0);
    ASSERT_TRUE(screen->particles);
    game.runFrames(25);
    EXPECT_GT(screen->particles->particles->particles.size(), 30u) << "the fireworks go on by themselves";
    grabFrame("achievement_board_celebrated");

    press(game, kExitX, kExitY);
    ASSERT_TRUE(runUntil(game, STATE_LEVEL_RUN, 30));
    ASSERT_TRUE(levelScreen::current());
    EXPECT_EQ(levelScreen::current()->levelNumber, 2);
    const std::string profile = testsupport::readFile(game.userFile("User0.txt"));
    EXPECT_NE(profile.find("\r\nachievementState(2,1)\r\nachievementCounter(2,21)\r\n"), std::string::npos);
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

TEST(AchievementBoard, AWinWithNothingNewGoesStraightOn) {
    GameHarness game;
    winLevel1(game);
    click(game, kNextX, kNextY);
    std::vector<int> states;
    for (int i = 0; i < 30 && !(levelScreen::current() && levelScreen::current()->levelNumber == 2); ++i) {
        states.push_back(g.gameState);
        game.runFrames(1);
    }
    EXPECT_EQ(g.gameState, STATE_LEVEL_RUN);
    EXPECT_EQ(g.currentLevelNumber, 2);
    EXPECT_EQ(std::find(states.begin(), states.end(), STATE_ACHIEVEMENTS_RUN), states.end());
    EXPECT_FALSE(board());
}

TEST(AchievementBoard, WinningLevel15GoesOnToTheAirshipEvenWithAnAchievementReached) {
    GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(15));
    const testsupport::AutoplayResult result = player.play();
    ASSERT_TRUE(result.won) << result.failure;
    tEndOfLevelPanel& panel = *levelScreen::current()->endLevelPanel;
    for (int i = 0; i < 3000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_EQ(panel.substate, 7);
    for (int i = 0; i < 5; ++i) tAchievements::asteroidDestroyed();

    std::vector<int> states;
    click(game, kNextX, kNextY);
    for (int i = 0; i < 60; ++i) {
        states.push_back(g.gameState);
        game.runFrames(1);
    }
    for (int state : states) EXPECT_NE(state, STATE_ACHIEVEMENTS_RUN);
    EXPECT_EQ(g.stateAfterAchievements, 0);
    if (screens.has(STATE_AIRSHIP_INIT)) {
        EXPECT_NE(std::find(states.begin(), states.end(), STATE_AIRSHIP_RUN), states.end());
    } else {
        // Until the airship flies, the way on is the one it would have taken.
        const std::string line = "There is no screen for state " + std::to_string(STATE_AIRSHIP_INIT) + " yet";
        EXPECT_EQ(testsupport::countOf(testsupport::readFile(game.userFile("Log.txt")), line), 1);
    }
    EXPECT_EQ(tAchievements::find(ACHIEVEMENT_ASTEROIDS)->justAchieved, 1) << "kept for after the bonus level";
}

}  // namespace
