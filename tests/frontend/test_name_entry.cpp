// Typing a name on the name boards, and what the tick and the cross do with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontend_support.h"
#include "frontend/mainMenu/tMainMenu.h"
#include "frontend/mainMenu/tMainMenu_NameBoard.h"
#include "frontend/mainMenu/tMainMenu_Options.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tUsers.h"

namespace {

using namespace frontendtest;

constexpr int BS = tMainMenu_NameBoard::kBackspace;

struct TypingCase {
    const char* what;
    std::string start;
    std::vector<int> keys;
    std::string name;
};

std::vector<int> keysOf(const std::string& text) {
    return std::vector<int>(text.begin(), text.end());
}

const TypingCase kTyping[] = {
    {"letters digits and blanks", "", keysOf("Ada 7 zZ"), "Ada 7 zZ"},
    {"punctuation and the underscore are ignored", "", keysOf("a_b-c.d!e'f"), "abcdef"},
    {"Enter Escape and Tab do nothing", "Bo", {13, 27, 9}, "Bo"},
    {"accented and other characters are ignored", "", {'a', 0xE9, 0x2713, 'b', 0}, "ab"},
    {"the sixteenth character does nothing", "", keysOf("abcdefghijklmnopq"), "abcdefghijklmno"},
    {"backspace then removes the fifteenth", "abcdefghijklmno", {BS, 'Z'}, "abcdefghijklmnZ"},
    {"backspace on an empty name does nothing", "", {BS, BS, 'x'}, "x"},
    {"a name of blanks only", "", keysOf("   "), "   "},
    {"a longer loaded name only shrinks", "abcdefghijklmnopqr", {'s', BS}, "abcdefghijklmnopq"},
};

TEST(NameEntry, EachKeyTypedGivesTheNameOfTheTable) {
    for (const TypingCase& c : kTyping) {
        std::string name = c.start;
        for (int key : c.keys) name = tMainMenu_NameBoard::typed(name, key);
        EXPECT_EQ(name, c.name) << c.what;
    }
}

struct OptionCase {
    int before;
    int up;
    int down;
};

TEST(OptionsRules, VolumesWrapUpToOneAndStopAtZeroAndTheModesGoRound) {
    const OptionCase volumes[] = {{0, 1, 0}, {5, 6, 4}, {9, 10, 8}, {10, 1, 9}};
    for (const OptionCase& c : volumes) {
        EXPECT_EQ(tMainMenu_Options::volumeUp(c.before), c.up) << c.before;
        EXPECT_EQ(tMainMenu_Options::volumeDown(c.before), c.down) << c.before;
    }
    EXPECT_EQ(tMainMenu_Options::volumeText(5), "50%");
    EXPECT_EQ(tMainMenu_Options::volumeText(0), "0%");
    const std::pair<int, int> modes[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}, {-2, -1}};
    for (auto [mode, next] : modes) EXPECT_EQ(tMainMenu_Options::nextScreenMode(mode), next) << mode;
    EXPECT_EQ(tMainMenu_Options::screenModeCaptionId(2), "[mm_nativeResoltuion]");
    EXPECT_EQ(tMainMenu_Options::screenModeCaptionId(7), "[mm_ScreenWindowed]");
    EXPECT_EQ(tMainMenu_Options::conversationCaptionId(0), "[mm_tick]");
    EXPECT_EQ(tMainMenu_Options::conversationCaptionId(1), "[mm_cross]");
}

// The menu of a first start, with its name board in place.
class NameBoards : public ::testing::Test {
protected:
    GameHarness game;
    void SetUp() override {
        g.gameState = STATE_MAIN_MENU_INIT;
        game.runFrames(2);
        ASSERT_TRUE(menu());
        game.runFrames(kSlideFrames);
    }
    std::shared_ptr<tMainMenu> menu() { return liveScreen<tMainMenu>(STATE_MAIN_MENU_RUN); }
};

TEST_F(NameBoards, AnEmptyNameKeepsTheBoardOpenAndCancelOnTheNewBoardMakesNoProfile) {
    ASSERT_EQ(menu()->nameBoard->state, BOARD_SHOWN);
    const std::string old = tUsers::currentUser->name;
    EXPECT_TRUE(old.empty());
    // The tick with nothing typed: the board stays and the name is unchanged.
    press(game, MenuPlaces::kNameOkX, MenuPlaces::kNameButtonsY);
    EXPECT_EQ(menu()->nameBoard->state, BOARD_SHOWN);
    EXPECT_EQ(tUsers::currentUser->name, old);
    // The cross: the board leaves with nothing changed and the menu board comes in.
    press(game, MenuPlaces::kNameCancelX, MenuPlaces::kNameButtonsY);
    game.runFrames(2 * kSlideFrames);
    EXPECT_EQ(menu()->nameBoard->state, BOARD_HIDDEN);
    EXPECT_EQ(menu()->menuBoard->state, BOARD_SHOWN);

    // Change user, New, type, cross: still one profile, and back on the profile board.
    press(game, MenuPlaces::kCentreX, MenuPlaces::kChangeUserY);
    game.runFrames(2 * kSlideFrames);
    ASSERT_EQ(menu()->userBoard->state, BOARD_SHOWN);
    press(game, MenuPlaces::kUsersNewX, MenuPlaces::kUsersTopY);
    game.runFrames(2 * kSlideFrames);
    ASSERT_EQ(menu()->newBoard->state, BOARD_SHOWN);
    EXPECT_EQ(menu()->newBoard->nameText, "");
    platform::testing::TypeText("Cy");
    game.runFrames(4);
    EXPECT_EQ(menu()->newBoard->nameText, "Cy");
    press(game, MenuPlaces::kNameCancelX, MenuPlaces::kNameButtonsY);
    game.runFrames(2 * kSlideFrames);
    EXPECT_EQ(tUsers::userList.size(), 1u);
    EXPECT_EQ(menu()->userBoard->state, BOARD_SHOWN);

    // New again, a name and the tick: a second profile, current at once; left and right walk the list
    // and stop at its ends.
    press(game, MenuPlaces::kUsersNewX, MenuPlaces::kUsersTopY);
    game.runFrames(2 * kSlideFrames);
    platform::testing::TypeText("Cy");
    game.runFrames(4);
    press(game, MenuPlaces::kNameOkX, MenuPlaces::kNameButtonsY);
    game.runFrames(2 * kSlideFrames);
    ASSERT_EQ(tUsers::userList.size(), 2u);
    EXPECT_EQ(tUsers::currentUser->name, "Cy");
    press(game, MenuPlaces::kUsersRightX, MenuPlaces::kUsersArrowsY);
    EXPECT_EQ(tUsers::currentUser->name, "Cy");
    press(game, MenuPlaces::kUsersLeftX, MenuPlaces::kUsersArrowsY);
    EXPECT_EQ(tUsers::currentUserIndex, 1);
    press(game, MenuPlaces::kUsersLeftX, MenuPlaces::kUsersArrowsY);
    EXPECT_EQ(tUsers::currentUserIndex, 1);

    // Change name from the profile board hands back to the profile board, and the file keeps the old name.
    press(game, MenuPlaces::kUsersChangeNameX, MenuPlaces::kUsersTopY);
    game.runFrames(2 * kSlideFrames);
    ASSERT_EQ(menu()->nameBoard->state, BOARD_SHOWN);
    platform::testing::TypeText("Dee");
    game.runFrames(5);
    press(game, MenuPlaces::kNameOkX, MenuPlaces::kNameButtonsY);
    game.runFrames(2 * kSlideFrames);
    EXPECT_EQ(tUsers::currentUser->name, "Dee");
    EXPECT_EQ(menu()->userBoard->state, BOARD_SHOWN);
    EXPECT_EQ(testsupport::readFile(game.userFile(tUsers::currentUser->fileName())).find("Dee"),
              std::string::npos);
}

TEST_F(NameBoards, AClickDuringASlideEndsItAndTheButtonsWorkFromTheNextFrame) {
    press(game, MenuPlaces::kNameCancelX, MenuPlaces::kNameButtonsY);
    game.runFrames(3);
    ASSERT_EQ(menu()->nameBoard->state, BOARD_LEAVING);
    click(game, 5, 5);
    EXPECT_EQ(menu()->nameBoard->state, BOARD_HIDDEN);
    // The board handed over to slides in: the click was used up by the slide it ended.
    EXPECT_EQ(menu()->menuBoard->state, BOARD_ENTERING);
    click(game, 5, 5);
    EXPECT_EQ(menu()->menuBoard->state, BOARD_SHOWN);
    EXPECT_FLOAT_EQ(menu()->menuBoard->dy, 256);
    EXPECT_FLOAT_EQ(menu()->menuBoard->buttonStart->dy, 198);
    press(game, MenuPlaces::kCentreX, MenuPlaces::kExitY);
    EXPECT_EQ(g.gameState, STATE_QUIT);
}

}  // namespace
