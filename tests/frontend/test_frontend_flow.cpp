// The front end played as a player plays it, by clicks and typed keys through the real main loop: a first
// start, the name board, the menu, the world map, the forest board, level 1 won and back on the map with
// level 2 open; then the game is quit and started again, and the profile and the options are still there.
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend_support.h"
#include "frontend/mainMenu/tMainMenu.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "level/levelScreen.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/tLevel.h"
#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tCircleOut.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/scratch_data.h"

namespace {

using namespace frontendtest;

std::shared_ptr<tMainMenu> menu() {
    return liveScreen<tMainMenu>(STATE_MAIN_MENU_RUN);
}

std::shared_ptr<tAreaSelect> worldMap() {
    return liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN);
}

void toTheMainMenu(GameHarness& game) {
    ASSERT_TRUE(runUntil(game, STATE_MAIN_MENU_RUN, 3000));
    game.runFrames(kSlideFrames);
}

void openTheForestBoard(GameHarness& game) {
    ASSERT_TRUE(runUntil(game, STATE_AREA_SELECT_RUN, 10));
    game.runFrames(10);
    click(game, MapPlaces::kForestIconX, MapPlaces::kForestIconY);
    ASSERT_EQ(worldMap()->state, AREA_SELECT_ZOOMING);
    game.runFrames(kZoomFrames);
    ASSERT_EQ(worldMap()->state, AREA_SELECT_ZOOMED);
    ASSERT_EQ(worldMap()->levelAreas[0]->state, LEVEL_SELECT_SHOWN);
}

TEST(FrontEndFlow, AFirstStartNamesItsPlayerPlaysLevel1AndKeepsItAllOverARestart) {
    GameHarness game;
    toTheMainMenu(game);
    grabFrame("main_menu_first_start");

    // No named profile yet: the name board is in charge and the menu board waits.
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->newUser, 1);
    EXPECT_EQ(menu()->nameBoard->state, BOARD_SHOWN);
    EXPECT_EQ(menu()->menuBoard->state, BOARD_HIDDEN);
    for (char c : std::string("Ada_ Lov!e")) game.runFrames(1), platform::testing::TypeText(std::string(1, c));
    game.runFrames(3);
    EXPECT_EQ(menu()->nameBoard->nameText, "Ada Love");
    grabFrame("name_board");
    press(game, MenuPlaces::kNameOkX, MenuPlaces::kNameButtonsY);
    EXPECT_EQ(tUsers::currentUser->name, "Ada Love");
    game.runFrames(2 * kSlideFrames);
    EXPECT_EQ(menu()->newUser, 0);
    EXPECT_EQ(menu()->menuBoard->state, BOARD_SHOWN);
    grabFrame("main_menu");

    // The options: sound up twice from 5 wraps nothing yet, music down, conversations off, screen mode on.
    press(game, MenuPlaces::kCentreX, MenuPlaces::kOptionsY);
    game.runFrames(2 * kSlideFrames);
    ASSERT_EQ(menu()->optionsBoard->state, BOARD_SHOWN);
    const int sound = g.soundVolume;
    const int music = g.musicVolume;
    const int mode = g.screenMode;
    press(game, MenuPlaces::kVolumeUpX, MenuPlaces::kSoundY);
    press(game, MenuPlaces::kVolumeDownX, MenuPlaces::kMusicY);
    press(game, MenuPlaces::kConversationsX, MenuPlaces::kConversationsY);
    press(game, MenuPlaces::kModeX, MenuPlaces::kModeY);
    EXPECT_EQ(g.soundVolume, tMainMenu_Options::volumeUp(sound));
    EXPECT_EQ(g.musicVolume, tMainMenu_Options::volumeDown(music));
    EXPECT_EQ(g.skipConversations, 1);
    EXPECT_EQ(g.screenMode, tMainMenu_Options::nextScreenMode(mode));
    game.runFrames(2);
    grabFrame("options_board");
    press(game, MenuPlaces::kCentreX, MenuPlaces::kBackY);
    game.runFrames(2 * kSlideFrames);
    ASSERT_EQ(menu()->menuBoard->state, BOARD_SHOWN);

    // Play: a new player is asked about the tutorial; the cross leads to the opening story, and on into level 1.
    press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
    ASSERT_TRUE(runUntil(game, STATE_TUTORIAL_QUESTION_RUN, 10));
    game.runFrames(30);
    grabFrame("tutorial_question");
    press(game, QuestionPlaces::kNoX, QuestionPlaces::kButtonsY);
    ASSERT_TRUE(runUntil(game, STATE_STORYBOARD_RUN, 10));
    EXPECT_EQ(g.currentStoryboardNumber, 1);
    game.runFrames(60);
    grabFrame("story_1_from_play");
    for (int i = 0; i < 3 && g.gameState == STATE_STORYBOARD_RUN; ++i) {
        press(game, StoryPlaces::kNextX, StoryPlaces::kNextY);
        game.runFrames(60);
    }
    ASSERT_TRUE(runUntil(game, STATE_LEVEL_RUN, 10));
    EXPECT_EQ(g.currentLevelNumber, 1);
    EXPECT_EQ(g.storyboardInFlow, 0);

    // The pause menu's Leave Level: the world map, where only the forest is open.
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
    game.runFrames(80);
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game.runFrames(45);
    click(game, LevelMenuPlaces::kCentreX, LevelMenuPlaces::kLeaveLevelY);
    ASSERT_TRUE(runUntil(game, STATE_AREA_SELECT_RUN, 20));
    EXPECT_GT(g.fadeTime, 0);
    game.runFrames(100);
    grabFrame("world_map");
    EXPECT_EQ(worldMap()->levelAreas[0]->isAvailable, 1);
    EXPECT_EQ(worldMap()->levelAreas[1]->isAvailable, 0);
    openTheForestBoard(game);
    grabFrame("forest_board_new_player");
    EXPECT_EQ(worldMap()->levelAreas[0]->findButton(LEVEL_BUTTON_LEVEL, 2)->look, LEVEL_LOOK_LOCKED);

    // Level 1 from its button, won by the autoplayer clicking through the level.
    press(game, MapPlaces::levelX(1), MapPlaces::levelY(1));
    ASSERT_TRUE(runUntil(game, STATE_LEVEL_RUN, 10));
    EXPECT_EQ(g.currentLevelNumber, 1);
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
    testsupport::Autoplayer player(game);
    const testsupport::AutoplayResult result = player.play();
    ASSERT_TRUE(result.won) << result.failure;
    tLevel* level = levelScreen::current().get();
    ASSERT_NE(level, nullptr);
    tEndOfLevelPanel& panel = *level->endLevelPanel;
    for (int i = 0; i < 2000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_EQ(panel.substate, 7);
    const int won = panel.totalScore;
    press(game, panel.buttonMenu->dx, panel.buttonMenu->dy);

    // Back on the map: level 1 shows what was won and level 2 is open.
    openTheForestBoard(game);
    grabFrame("forest_board_after_level_1");
    const auto& forest = *worldMap()->levelAreas[0];
    EXPECT_GE(forest.findButton(LEVEL_BUTTON_LEVEL, 1)->look, LEVEL_LOOK_WOOD);
    EXPECT_EQ(forest.findButton(LEVEL_BUTTON_LEVEL, 2)->look, LEVEL_LOOK_OPEN);
    EXPECT_EQ(forest.findButton(LEVEL_BUTTON_LEVEL, 3)->look, LEVEL_LOOK_LOCKED);

    // Back out to the menu; the profile board shows the new total; then Exit.
    press(game, MapPlaces::kBoardBackX, MapPlaces::kBoardBackY);
    game.runFrames(kZoomFrames);
    ASSERT_EQ(worldMap()->state, AREA_SELECT_MAP);
    press(game, MapPlaces::kMapBackX, MapPlaces::kMapButtonsY);
    toTheMainMenu(game);
    press(game, MenuPlaces::kCentreX, MenuPlaces::kChangeUserY);
    game.runFrames(2 * kSlideFrames);
    ASSERT_EQ(menu()->userBoard->state, BOARD_SHOWN);
    EXPECT_EQ(tUsers::currentUser->score, won);
    grabFrame("profile_board");
    press(game, MenuPlaces::kCentreX, MenuPlaces::kBackY);
    game.runFrames(2 * kSlideFrames);
    press(game, MenuPlaces::kCentreX, MenuPlaces::kExitY);
    game.runFrames(2);
    ASSERT_EQ(g.appState, APP_QUIT);
    const int soundSet = g.soundVolume, musicSet = g.musicVolume, modeSet = g.screenMode;

    quitAndStartAgain();
    EXPECT_EQ(tUsers::currentUser->name, "Ada Love");
    EXPECT_EQ(tUsers::currentUser->levelScores[1], won);
    EXPECT_EQ(g.soundVolume, soundSet);
    EXPECT_EQ(g.musicVolume, musicSet);
    EXPECT_EQ(g.screenMode, modeSet);
    EXPECT_EQ(g.skipConversations, 1);
    // A named profile: the menu board comes in straight away, and Play leads to the map with level 2 open.
    toTheMainMenu(game);
    EXPECT_EQ(menu()->newUser, 0);
    EXPECT_EQ(menu()->menuBoard->state, BOARD_SHOWN);
    press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
    openTheForestBoard(game);
    EXPECT_EQ(worldMap()->levelAreas[0]->findButton(LEVEL_BUTTON_LEVEL, 2)->look, LEVEL_LOOK_OPEN);

    for (const std::string& line : game.logLines()) {
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
        EXPECT_EQ(line.find("There is no screen"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

using namespace frontendtest;

// A new player's Play, then the tick: the tutorial, played by its arrow to its last step, leads back to the
// main menu; Play asks no more and the opening story follows.
TEST(FrontEndFlow, ANewPlayerSaysYesToTheTutorialPlaysItAndGoesOnToTheOpeningStory) {
    GameHarness game;
    toTheMainMenu(game);
    for (char c : std::string("Tess")) game.runFrames(1), platform::testing::TypeText(std::string(1, c));
    press(game, MenuPlaces::kNameOkX, MenuPlaces::kNameButtonsY);
    game.runFrames(2 * kSlideFrames);
    press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
    ASSERT_TRUE(runUntil(game, STATE_TUTORIAL_QUESTION_RUN, 10));
    press(game, QuestionPlaces::kYesX, QuestionPlaces::kButtonsY);
    ASSERT_TRUE(runUntil(game, STATE_TUTORIAL_RUN, 10));

    testsupport::Autoplayer player(game);
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
    const testsupport::TutorialResult result = player.followTutorial();
    ASSERT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(liveScreen<tLevel>(STATE_TUTORIAL_RUN), nullptr);  // the tutorial let go of itself

    toTheMainMenu(game);
    press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
    ASSERT_TRUE(runUntil(game, STATE_STORYBOARD_RUN, 10));
    EXPECT_EQ(g.currentStoryboardNumber, 1);
    EXPECT_EQ(g.storyboardInFlow, 1);
    for (const std::string& line : game.logLines()) {
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
        EXPECT_EQ(line.find("There is no screen"), std::string::npos) << line;
    }
}

// The world map's tutorial button starts the tutorial too.
TEST(FrontEndFlow, TheMapsTutorialButtonStartsTheTutorial) {
    GameHarness game;
    g.gameState = STATE_AREA_SELECT_INIT;
    ASSERT_TRUE(runUntil(game, STATE_AREA_SELECT_RUN, 10));
    game.runFrames(100);
    press(game, MapPlaces::kTutorialX, MapPlaces::kMapButtonsY);
    ASSERT_TRUE(runUntil(game, STATE_TUTORIAL_RUN, 10));
    ASSERT_TRUE(liveScreen<tLevel>(STATE_TUTORIAL_RUN));
}

}  // namespace
