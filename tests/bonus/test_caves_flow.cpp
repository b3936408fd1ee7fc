// The campaign through the end of the caves, played headless through the main loop with a profile part way
// through it: a won level 60 leads into the binary-switch level and that on to the space area's story, which
// leads into level 61. Level 60 is a stand-in written into a scratch copy of the data set from the small
// rock-fall cave of tests/level/fixtures: rocks fall on it as on every cave level from 49 on, so the
// autoplayer has to get its crew under hard hats first.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/binary/tLevelBinaryCalculator.h"
#include "flow_support.h"
#include "level/achievements/achievementKinds.h"
#include "level/levelScreen.h"
#include "level/tLevel.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/bonus_play.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayResult;

class CavesFlow : public testsupport::FlowTest {
protected:
    void writeCaveLevel(int number) {
        std::istringstream text(
            testsupport::readFile(testsupport::testsDir() + "/level/fixtures/cave_rockfall.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) lines.push_back(line);
        testsupport::writeLevelScript(dataCopy_, number, lines);
    }
};

TEST_F(CavesFlow, AWonLevel60LeadsIntoTheBinarySwitchLevelAndThatOnToTheSpaceStory) {
    writeCaveLevel(60);
    wonUpTo(59);
    Autoplayer player(game_);
    ASSERT_TRUE(player.openLevel(60));
    const tLevelRef level = levelScreen::current();
    const AutoplayResult won60 = player.play();
    std::cout << "[ autoplay ] stand-in level 60: " << won60.summary() << "\n";
    ASSERT_TRUE(won60.won) << won60.failure;
    ASSERT_TRUE(testsupport::clickResultPanelNext(game_, *level));
    EXPECT_GT(tUsers::currentUser->levelScores[60], 0);
    // The step from an area's last level to its bonus level shows no achievements.
    ASSERT_TRUE(runUntil(STATE_BINARY_CALCULATOR_RUN, 30)) << g.gameState;
    EXPECT_EQ(g.currentLevelNumber, 60) << "the bonus level goes on from the level it follows";
    waitForIris();

    auto binary = liveScreen<tLevelBinaryCalculator>(STATE_BINARY_CALCULATOR_RUN);
    ASSERT_TRUE(binary);
    const AutoplayResult wonBinary = player.play();
    std::cout << "[ autoplay ] binary-switch level: " << wonBinary.summary() << "\n";
    ASSERT_TRUE(wonBinary.won) << wonBinary.failure;
    ASSERT_TRUE(testsupport::clickResultPanelNext(game_, *binary));
    EXPECT_GT(tUsers::currentUser->BonusScores[4], 0);
    EXPECT_EQ(tUsers::currentUser->achievements[ACHIEVEMENT_UNDERGROUND_BONUS], 1) << "won with the switches";
    EXPECT_EQ(g.currentStoryboardNumber, 5);
    EXPECT_EQ(g.storyboardInFlow, 1);
    // Achievements earned on the way show first and then lead to the story.
    if (g.gameState == STATE_ACHIEVEMENTS_INIT || g.gameState == STATE_ACHIEVEMENTS_RUN) {
        EXPECT_EQ(g.stateAfterAchievements, STATE_STORYBOARD_INIT);
        g.gameState = STATE_STORYBOARD_INIT;
    }
    ASSERT_TRUE(runUntil(STATE_STORYBOARD_RUN, 30)) << g.gameState;
    expectNothingMissing();

    // Next through the space story until it leads into the first space level.
    const int presses = playStory();
    EXPECT_GE(presses, 1);
    EXPECT_LT(presses, 10) << "the story ends";
    EXPECT_TRUE(g.gameState == STATE_LEVEL_INIT || g.gameState == STATE_LEVEL_RUN) << g.gameState;
    EXPECT_EQ(g.currentLevelNumber, 61);
}

}  // namespace
