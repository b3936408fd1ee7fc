// Every text of every screen around the levels fits what it is written on, with a margin, lies under
// nothing and runs into no other text: each board, panel and hover box is brought up as a player would see
// it, with the longest texts it can hold (a full-length name, every level, bonus and challenge open), and
// one frame of it is measured. GAME_TEST_FRAMES=<folder> keeps each measured frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/achievements/tAchievementScreen.h"
#include "frontend/mainMenu/tMainMenu.h"
#include "frontend/mainMenu/tMainMenu_ChangeName.h"
#include "frontend/mainMenu/tMainMenu_NameBoard.h"
#include "frontend/mainMenu/tMainMenu_Options.h"
#include "frontend/mainMenu/tMainMenu_Users.h"
#include "frontend/mainMenu/tMainMenu_board.h"
#include "frontend/mainMenu/tMainMenu_newUser.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "frontend/worldMap/tLevelSelect.h"
#include "frontend/worldMap/tLevelSelectforestClouds.h"
#include "frontend_support.h"
#include "level/achievements/tAchievements.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/kept_frames.h"
#include "support/text_fit.h"

namespace {

using frontendtest::grabFrame;
using frontendtest::kSlideFrames;
using testsupport::GameHarness;

// The widest name the name boards take: fifteen of the widest letter.
const std::string kLongestName(15, 'W');

// One frame of the screen as it stands, measured from its text `firstText` on (all of them unless the
// ones of a hover box drawn last); its faults, one a line.
std::string measure(GameHarness& game, const std::string& name, size_t lastTexts = 0) {
    textfit::record();
    game.runFrames(1);
    const textfit::Frame frame = textfit::take();
    grabFrame("text_fit_" + name);
    std::string faults;
    const size_t firstText = lastTexts > 0 && lastTexts <= frame.texts.size() ? frame.texts.size() - lastTexts : 0;
    for (const std::string& fault : textfit::check(frame, textfit::kMargin, firstText)) faults += "\n  " + fault;
    EXPECT_FALSE(frame.texts.empty()) << name << ": no text was drawn";
    return faults;
}

size_t linesOf(const std::string& text) {
    return tFonts::splitText(text, "|").size();
}

// A player who has won everything there is, so that every button and text of the boards shows.
void winEverything(tUser& user) {
    for (int n = 1; n <= CAMPAIGN_LEVELS; ++n)
        user.levelScores[size_t(n)] = 1000 + n, user.levelMerits[size_t(n)] = n % 3;
    for (int n = 1; n <= BONUS_LEVELS; ++n) user.BonusScores[size_t(n)] = 900, user.BonusMerits[size_t(n)] = 2;
    for (int n = 1; n <= CHALLENGE_LEVELS; ++n)
        user.challengeLevelScores[size_t(n)] = 800, user.challengeLevelMerits[size_t(n)] = n % 3;
}

class TextFit : public ::testing::Test {
protected:
    GameHarness game{testsupport::drawnWhenKept()};

    void SetUp() override {
        ASSERT_TRUE(tUsers::currentUser);
        tUsers::currentUser->name = kLongestName;
    }

    std::shared_ptr<tMainMenu> openMainMenu() {
        g.gameState = STATE_MAIN_MENU_INIT;
        game.runFrames(kSlideFrames + 100);  // the logo unrolls too
        return liveScreen<tMainMenu>(STATE_MAIN_MENU_RUN);
    }
    void swapBoards(tMainMenu& menu, tMainMenuBoard& from, tMainMenuBoard& to) {
        from.state = BOARD_HIDDEN;
        to.enter();
        game.runFrames(kSlideFrames);
    }
};

TEST_F(TextFit, TheMainMenuAndEachOfItsBoards) {
    auto menu = openMainMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(measure(game, "menu_board"), "") << "the menu board";
    swapBoards(*menu, *menu->menuBoard, *menu->userBoard);
    EXPECT_EQ(measure(game, "profile_board"), "") << "the profile board";
    swapBoards(*menu, *menu->userBoard, *menu->nameBoard);
    EXPECT_EQ(measure(game, "change_name_board"), "") << "the change-name board";
    swapBoards(*menu, *menu->nameBoard, *menu->newBoard);
    menu->newBoard->nameText = kLongestName;
    EXPECT_EQ(measure(game, "new_player_board"), "") << "the new-player board";
    swapBoards(*menu, *menu->newBoard, *menu->optionsBoard);
    for (int mode = 0; mode <= 2; ++mode) {
        menu->optionsBoard->button_fullscreen->txt = tss::gettxt(tMainMenu_Options::screenModeCaptionId(mode));
        menu->optionsBoard->fullscreendetail->text = tss::gettxt(tMainMenu_Options::screenModeDetailId(mode));
        EXPECT_EQ(measure(game, "options_board_mode_" + std::to_string(mode)), "")
            << "the options board, mode " << mode;
    }
}

TEST_F(TextFit, TheTutorialQuestion) {
    g.gameState = STATE_TUTORIAL_QUESTION_INIT;
    game.runFrames(3);
    ASSERT_EQ(g.gameState, STATE_TUTORIAL_QUESTION_RUN);
    EXPECT_EQ(measure(game, "tutorial_question"), "");
}

TEST_F(TextFit, TheWorldMapAndEveryAreasBoardWithAllItsButtons) {
    winEverything(*tUsers::currentUser);
    g.gameState = STATE_AREA_SELECT_INIT;
    game.runFrames(120);  // the fade from black
    auto map = liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN);
    ASSERT_TRUE(map);
    // The clouds drifting over the map are no surface a text is written on: they are left out.
    map->areaSelectClouds->particles.clear();
    EXPECT_EQ(measure(game, "world_map"), "") << "the world map";
    for (size_t area = 0; area < map->levelAreas.size(); ++area) {
        g.gameState = STATE_AREA_SELECT_INIT;
        game.runFrames(2);
        map = liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN);
        ASSERT_TRUE(map);
        map->areaSelectClouds->particles.clear();
        tLevelSelect& board = *map->levelAreas[area];
        std::erase_if(board.levelImages, [](const auto& image) {
            return std::dynamic_pointer_cast<tLevelSelectforestClouds>(image) != nullptr;
        });
        map->setZoomIn(board.iconX, board.iconY);
        board.state = LEVEL_SELECT_APPEARING;
        game.runFrames(frontendtest::kZoomFrames + 100);
        ASSERT_EQ(board.state, LEVEL_SELECT_SHOWN);
        EXPECT_EQ(measure(game, "area_board_" + std::to_string(area + 1)), "") << "the board of area " << area + 1;
    }
}

TEST_F(TextFit, TheAchievementBoardAndItsHoverBoxes) {
    winEverything(*tUsers::currentUser);
    tAchievements::init();
    g.gameState = STATE_ACHIEVEMENTS_INIT;
    game.runFrames(200);
    ASSERT_EQ(g.gameState, STATE_ACHIEVEMENTS_RUN);
    EXPECT_EQ(measure(game, "achievement_board"), "") << "the board";
    auto screen = liveScreen<tAchievementScreen>(STATE_ACHIEVEMENTS_RUN);
    ASSERT_TRUE(screen);
    // The hover box is drawn last, over whatever is beside the pointer: its own texts are measured.
    int flags = 0;
    for (const tAchievementRef& achievement : tAchievements::achievementList) {
        if (achievement->flagX <= 0) continue;
        platform::testing::MoveMouse(int(achievement->flagX), int(achievement->flagY));
        game.runFrames(1);
        EXPECT_EQ(measure(game, "achievement_hover_" + std::to_string(++flags), linesOf(screen->dialogText)), "")
            << "the hover box of " << achievement->name;
    }
    EXPECT_GE(flags, 22);
    platform::testing::MoveMouse(512, 700);  // the lowest totem
    game.runFrames(1);
    EXPECT_EQ(measure(game, "achievement_hover_totem", linesOf(screen->dialogText)), "")
        << "the hover box of a totem";
}

}  // namespace
