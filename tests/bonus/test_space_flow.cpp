// The end of the campaign, played headless through the main loop with a profile part way through it: a won
// level 75 leads into the machine mind's level, which a person's pace wins within its GoodTime; its win
// leads through the last two story screens and the credits back to the main menu. The space board opens
// challenges 13, 14 and 15 as levels 65, 70 and 75 are won, and each is won from its card. Level 75 is a
// stand-in written into a scratch copy of the data set from the small space level of tests/level/fixtures.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/breaker/tBonusLevelFinal.h"
#include "flow_support.h"
#include "frontend/worldMap/tLevelSelect.h"
#include "frontend/worldMap/tLevelSelectButton.h"
#include "level/achievements/achievementKinds.h"
#include "level/levelScreen.h"
#include "level/panels/tLevelTime.h"
#include "level/tLevel.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayResult;

// The space board's place among the map's boards.
constexpr int kSpaceBoard = 4;

class SpaceFlow : public testsupport::FlowTest {
protected:
    // The fixture's lines as level `number`: two houses and a shield between them under the showers.
    void writeSpaceLevel(int number) {
        std::istringstream text(
            testsupport::readFile(testsupport::testsDir() + "/level/fixtures/space_showers.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty() && line.rfind("target_", 0) != 0) lines.push_back(line);
        lines.push_back("target_houses(2)");
        lines.push_back("target_shields(1)");
        testsupport::writeLevelScript(dataCopy_, number, lines);
    }
};

TEST_F(SpaceFlow, AWonLevel75LeadsThroughTheMachineMindToTheLastStoriesTheCreditsAndTheMainMenu) {
    writeSpaceLevel(75);
    wonUpTo(74);
    {
        Autoplayer player(game_);
        ASSERT_TRUE(player.openLevel(75));
        const AutoplayResult won75 = player.play();
        std::cout << "[ autoplay ] stand-in level 75: " << won75.summary() << "\n";
        ASSERT_TRUE(won75.won) << won75.failure;
        clickPanel(*levelScreen::current(), true);
    }
    EXPECT_GT(tUsers::currentUser->levelScores[75], 0);
    ASSERT_TRUE(runUntil(STATE_FINAL_BONUS_RUN, 30)) << g.gameState;
    EXPECT_EQ(g.currentLevelNumber, 75) << "the machine mind goes on from the level it follows";
    waitForIris();

    // The machine mind at a person's pace: its breakers read off the board, one click at a time.
    auto mind = liveScreen<tBonusLevelFinal>(STATE_FINAL_BONUS_RUN);
    ASSERT_TRUE(mind);
    testsupport::AutoplayOptions paced;
    paced.playerPace = true;
    {
        Autoplayer player(game_, paced);
        const float goodSeconds = mind->levelTime->levelGoodTime / 1000;
        ASSERT_GT(goodSeconds, 0);
        const AutoplayResult won = player.play();
        std::cout << "[ paced ] machine mind | paced " << won.gameSeconds << " s | GoodTime " << goodSeconds
                  << " s | clicks " << won.clicks.size() << "\n";
        ASSERT_TRUE(won.won) << won.failure;
        EXPECT_LE(won.gameSeconds, goodSeconds);
        EXPECT_TRUE(won.missedClicks.empty());
        clickPanel(*mind, true);
    }
    EXPECT_GT(tUsers::currentUser->BonusScores[5], 0);
    EXPECT_EQ(tUsers::currentUser->achievements[ACHIEVEMENT_FINAL_BONUS], 1);

    // Straight on to the last two scenes: the step after the last bonus level shows no achievement screen.
    ASSERT_TRUE(runUntil(STATE_STORYBOARD_RUN, 30)) << g.gameState;
    EXPECT_EQ(g.currentStoryboardNumber, 6);
    EXPECT_EQ(playStory(), 3) << "the catch has three steps";
    ASSERT_TRUE(runUntil(STATE_STORYBOARD_RUN, 30)) << g.gameState;
    EXPECT_EQ(g.currentStoryboardNumber, 7);
    EXPECT_GE(playStory(), 3);
    ASSERT_TRUE(runUntil(STATE_CREDITS_RUN, 30)) << g.gameState;

    // The credits run by their clock, without a click, to the end and back to the main menu.
    int creditFrames = 0;
    while (g.gameState == STATE_CREDITS_RUN && creditFrames < 10000) {
        game_.runFrames(1);
        ++creditFrames;
    }
    EXPECT_TRUE(runUntil(STATE_MAIN_MENU_RUN, 30)) << g.gameState;
    // Six steps of four seconds each before the last.
    EXPECT_GE(creditFrames * testsupport::GameHarness::kFrameMillis, 5 * 4000);
    EXPECT_EQ(g.storyboardInFlow, 0);
    expectNothingMissing();
}

TEST_F(SpaceFlow, TheSpaceBoardOpensChallenges13To15AsLevels65To75AreWonAndEachIsWonFromItsCard) {
    struct Case {
        int challenge;
        int opensWith;
    };
    for (const Case c : {Case{13, 65}, Case{14, 70}, Case{15, 75}}) {
        SCOPED_TRACE("challenge " + std::to_string(c.challenge));
        *tUsers::currentUser = tUser{};
        wonUpTo(c.opensWith - 1);
        tLevelSelect* board = openBoard(kSpaceBoard);
        ASSERT_TRUE(board);
        auto locked = board->findButton(LEVEL_BUTTON_CHALLENGE, c.challenge);
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->look, LEVEL_LOOK_LOCKED);

        wonUpTo(c.opensWith);
        board = openBoard(kSpaceBoard);
        ASSERT_TRUE(board);
        auto open = board->findButton(LEVEL_BUTTON_CHALLENGE, c.challenge);
        ASSERT_TRUE(open);
        EXPECT_EQ(open->look, LEVEL_LOOK_OPEN);
        platform::testing::ClickMouse(int(open->dx), int(open->dy));
        ASSERT_TRUE(runUntil(STATE_CHALLENGE_RUN, 60)) << g.gameState;
        EXPECT_EQ(g.currentChallengeNumber, c.challenge);
        waitForIris();

        Autoplayer player(game_);
        const AutoplayResult won = player.play();
        std::cout << "[ autoplay ] challenge " << c.challenge << ": " << won.summary() << "\n";
        ASSERT_TRUE(won.won) << won.failure;
        EXPECT_EQ(won.conversationClicks, 1) << "one click on the card's start button";
        clickPanel(*levelScreen::current(), false);
        EXPECT_GT(tUsers::currentUser->challengeLevelScores[size_t(c.challenge)], 0);
    }
    expectNothingMissing();
}

}  // namespace
