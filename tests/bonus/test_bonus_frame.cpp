// The frame every bonus level shares, played on the airship level through the main loop: the skip button's
// slide and where it leads, the fixed script and a missing one, a restart, the win at the end of the course
// and the levers the level listens to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bonus/airship/tBonusCollectable.h"
#include "bonus/airship/tLevelAirship.h"
#include "bonus/bonusKinds.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/workers/tWorkers.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/TQuorvinTween.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tGameMenu.h"
#include "shell/tPanel.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

using testsupport::Autoplayer;
using testsupport::GameHarness;

tLevelAirship* airshipLevel() {
    return liveScreen<tLevelAirship>(STATE_AIRSHIP_RUN).get();
}

// Clicks a button through the event queue and plays on until it has reported the click (or a second).
void clickButton(GameHarness& game, const tButton& button) {
    platform::testing::ClickMouse(int(button.dx), int(button.dy));
    const int state = g.gameState;
    for (int i = 0; i < 60 && g.gameState == state; ++i) game.runFrames(1);
}

// The skip button once the opening scene is over and the button has slid in.
void passSceneAndWaitForSkip(GameHarness& game, Autoplayer& player) {
    ASSERT_TRUE(player.passConversation());
    game.runFrames(70);
}

TEST(BonusFrame, TheSkipButtonWaitsForTheSceneSlidesInAndAwayWhenTheLevelIsWon) {
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(BONUS_AIRSHIP, 15));
    tLevelAirship* level = airshipLevel();
    ASSERT_TRUE(level);
    game.runFrames(120);
    EXPECT_FALSE(level->skipButtonY);
    EXPECT_EQ(level->skipButton->dy, 800);
    // Nothing of the course moves while the scene runs; the sea and the side clouds do.
    EXPECT_EQ(level->distanceTravelled, 0);
    EXPECT_GT(level->backgroundYoffset, 0);
    for (const tBonusObstacleRef& object : level->storms) EXPECT_EQ(object->dx, level->laneX(object->lane));

    ASSERT_TRUE(player.passConversation());
    game.runFrames(2);
    ASSERT_TRUE(level->skipButtonY);
    EXPECT_GT(level->skipButton->dy, 720);
    game.runFrames(64);  // a little over a second
    EXPECT_EQ(level->skipButton->dy, 720);

    level->endLevelPanel->activate();
    game.runFrames(1);
    EXPECT_EQ(level->skipButtonY->EaseType, "linear");
    // While the panel is up the button takes no click.
    platform::testing::ClickMouse(int(level->skipButton->dx), int(level->skipButton->dy));
    game.runFrames(30);
    EXPECT_EQ(level->skipButton->state, BUTTON_NORMAL);
    game.runFrames(40);
    EXPECT_EQ(level->skipButton->dy, 820);
    EXPECT_EQ(g.gameState, STATE_AIRSHIP_RUN);
}

struct SkipCase {
    const char* name;
    int fromLevel;  // 15: reached through the campaign; 0: from the board
    bool restartFirst;
};

TEST(BonusFrame, SkippingLeadsOnAsTheCampaignWouldOrBackToTheMap) {
    const SkipCase cases[] = {
        {"through the campaign", 15, false},
        {"through the campaign, restarted from the menu", 15, true},
        {"from the board", 0, false},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        Autoplayer player(game);
        ASSERT_TRUE(player.openBonusLevel(BONUS_AIRSHIP, c.fromLevel));
        if (c.restartFirst) {
            restartLevelKind(airshipLevel()->levelNumber);
            EXPECT_EQ(g.gameState, STATE_AIRSHIP_INIT);
            game.runFrames(2);
            ASSERT_EQ(g.gameState, STATE_AIRSHIP_RUN);
        }
        tLevelAirship* level = airshipLevel();
        ASSERT_TRUE(level);
        EXPECT_EQ(level->levelNumber, 1);
        passSceneAndWaitForSkip(game, player);
        clickButton(game, *level->skipButton);
        if (c.fromLevel == 15) {
            // The story screen after the airship, or where it would lead while the game has none.
            EXPECT_EQ(g.currentStoryboardNumber, 2);
            EXPECT_TRUE(g.gameState == STATE_STORYBOARD_INIT ||
                        (g.gameState == STATE_LEVEL_INIT && g.currentLevelNumber == 16))
                << g.gameState;
        } else {
            EXPECT_EQ(g.gameState, STATE_AREA_SELECT_INIT);
        }
    }
}

TEST(BonusFrame, AMissingScriptIsNamedAndTheEmptyLevelRunsUntilItIsSkipped) {
    testsupport::TempDir data;
    testsupport::linkBuiltData(data);
    std::filesystem::remove(data.file("levels/level1000.txt"));
    GameHarness game({.baseDir = data.path()});
    platform::testing::TakeNotifications();
    g.currentLevelNumber = 1;
    g.gameState = STATE_AIRSHIP_INIT;
    game.runFrames(2);
    const std::vector<std::string> notes = platform::testing::TakeNotifications();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Could not load data for level 1");
    tLevelAirship* level = airshipLevel();
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->storms.empty());
    // No goal was met in the first frame: the level is neither won nor left.
    game.runFrames(300);
    EXPECT_EQ(g.gameState, STATE_AIRSHIP_RUN);
    EXPECT_EQ(level->levelState, LEVELSTATE_PLAYING);
    EXPECT_EQ(level->endLevelPanel->state, PANEL_IDLE);
    ASSERT_TRUE(level->skipButtonY);
    clickButton(game, *level->skipButton);
    EXPECT_EQ(g.gameState, STATE_AREA_SELECT_INIT);
}

TEST(BonusFrame, TheEndOfTheCourseWinsWithTheLevelStillInPlayAndItsClockRunning) {
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(BONUS_AIRSHIP));
    tLevelAirship* level = airshipLevel();
    passSceneAndWaitForSkip(game, player);
    // Out of the course's way: the objects are past.
    level->storms.clear();
    level->distanceTravelled = AIRSHIP_COURSE_END - 1;
    game.runFrames(2);
    ASSERT_EQ(level->airship->currentOrder, AIRSHIP_ESCAPE);
    EXPECT_EQ(level->levelState, LEVELSTATE_PLAYING);
    EXPECT_NE(level->endLevelPanel->state, PANEL_IDLE);
    const float clock = level->levelTime->levelTime;
    // The level is still in play: a lever's worker button still sends a worker, and the clock runs on.
    tBuildingLever* lever = nullptr;
    for (const tBuildingRef& building : level->buildings->buildings)
        if (auto* found = dynamic_cast<tBuildingLever*>(building.get())) lever = found;
    ASSERT_TRUE(lever);
    platform::testing::ClickMouse(int(lever->buttons->dx), int(lever->buttons->dy));
    game.runFrames(1);
    EXPECT_EQ(level->workers->workersAssignedToBuilding(lever), 1);
    game.runFrames(59);
    EXPECT_NEAR(level->levelTime->levelTime, clock + 60 * GameHarness::kFrameMillis, 2 * GameHarness::kFrameMillis);
    EXPECT_EQ(level->collectablesCollected, 0);
    // One fireworks show for the win, though the ship stays escaped frame after frame.
    int shows = 0;
    for (const tSceneryObjectRef& object : level->scenery->foreground)
        shows += dynamic_cast<const tEndingFireworks*>(object.get()) != nullptr;
    EXPECT_EQ(shows, 1);
}

TEST(BonusFrame, EachLeverActsOnceByItsDigitAndIsReset) {
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(BONUS_AIRSHIP));
    tLevelAirship* level = airshipLevel();
    std::vector<tBuildingLever*> levers(10, nullptr);
    for (const tBuildingRef& building : level->buildings->buildings)
        if (auto* lever = dynamic_cast<tBuildingLever*>(building.get())) levers[size_t(lever->leverID)] = lever;
    for (int id = 1; id <= 4; ++id) ASSERT_TRUE(levers[size_t(id)]) << id;

    struct Pull {
        int id;
        int speed, order;
    };
    const Pull pulls[] = {
        {1, 1, AIRSHIP_STEADY},      {1, 2, AIRSHIP_STEADY},      {1, 3, AIRSHIP_STEADY},
        {1, 3, AIRSHIP_STEADY},      {3, 2, AIRSHIP_STEADY},      {2, 2, AIRSHIP_MOVING_RIGHT},
        {4, 2, AIRSHIP_MOVING_LEFT}, {3, 1, AIRSHIP_MOVING_LEFT}, {3, 0, AIRSHIP_MOVING_LEFT},
        {3, 0, AIRSHIP_MOVING_LEFT},
    };
    for (const Pull& pull : pulls) {
        levers[size_t(pull.id)]->switched = 1;
        level->doEvents_levers();
        EXPECT_EQ(levers[size_t(pull.id)]->switched, 0);
        EXPECT_EQ(level->speed, pull.speed) << pull.id;
        EXPECT_EQ(level->airship->currentOrder, pull.order) << pull.id;
    }
    // A digit the ship has no order for only lowers the flag.
    levers[1]->leverID = 7;
    levers[1]->switched = 1;
    level->doEvents_levers();
    EXPECT_EQ(levers[1]->switched, 0);
    EXPECT_EQ(level->speed, 0);

    // A worker pulling the lever raises the flag through the level's own frame.
    ASSERT_TRUE(player.passConversation());
    levers[2]->leverID = 1;
    platform::testing::ClickMouse(int(levers[2]->buttons->dx), int(levers[2]->buttons->dy));
    for (int i = 0; i < 600 && level->speed == 0; ++i) game.runFrames(1);
    EXPECT_EQ(level->speed, 1);
}

TEST(BonusFrame, AClickWaitingWhenTheLevelIsMadeDoesNotReachItsFirstFrame) {
    GameHarness game;
    platform::testing::ClickMouse(300, 400);
    platform::PollSystem();
    tLevelAirship level;
    level.init(BONUS_AIRSHIP);
    EXPECT_EQ(platform::MouseHit(1), 0);
}

TEST(BonusFrame, TheCourseIsReadFromItsLinesInReverseOrderAtEachLanesCentre) {
    tLevelAirship level;
    level.useScript({"CreateStorm(12, 3)", "CreateRock1(2, 1)", "CreateRock2(3, 2)", "CreateRock3(4, 3)",
                     "createrock4(5, 4)", "CreateRock5(6, 5)", "CreateRock6(7, 1)", "CreateCollectable(25, 5)",
                     "CreateRock7(1, 1)", "CreateStorm(9, 6)", "CreateStorm(9, 0)", "lever_1(3, 10)"});
    level.readInStormData();
    ASSERT_EQ(level.storms.size(), 8u);
    const int kinds[] = {0, 6, 4, 7, 3, 2, 5, 1};
    const int steps[] = {25, 7, 6, 5, 4, 3, 2, 12};
    const int lanes[] = {5, 1, 5, 4, 3, 2, 1, 3};
    for (size_t i = 0; i < level.storms.size(); ++i) {
        SCOPED_TRACE(i);
        const tBonusObstacle& object = *level.storms[i];
        const bool balloon = dynamic_cast<const tBonusCollectable*>(&object) != nullptr;
        EXPECT_EQ(balloon, kinds[i] == 0);
        if (!balloon) {
            EXPECT_EQ(object.oType, kinds[i]);
        }
        EXPECT_EQ(object.lane, lanes[i]);
        EXPECT_EQ(object.dx, 568 + 100 * (lanes[i] - 1));
        EXPECT_GE(object.dy, -80 * steps[i] - 5);
        EXPECT_LE(object.dy, -80 * steps[i] + 5);
    }
}

}  // namespace

namespace {

TEST(BonusFrame, EscapeOpensTheMenuAlsoDuringTheOpeningSceneAndTheWorldStandsStill) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(BONUS_AIRSHIP));
    tLevelAirship* level = airshipLevel();
    ASSERT_EQ(level->conversationState(), CONVERSATION_RUNNING);
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game.runFrames(2);
    EXPECT_NE(level->menuPanel->state, PANEL_IDLE);
    game.runFrames(60);
    const float sea = level->backgroundYoffset;
    game.runFrames(30);
    EXPECT_EQ(level->backgroundYoffset, sea);
}

}  // namespace
