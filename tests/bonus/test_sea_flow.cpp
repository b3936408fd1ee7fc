// The campaign through the sea, played headless through the main loop with a profile part way through it:
// the story after the tune level leads into level 31, a won level 45 leads into the pair level, and the
// pair level on to the caves' story; the sea's achievements are counted from what a level's play left. The
// sea levels are stand-ins written into a scratch copy of the data set from small sea levels of
// tests/level/fixtures. LEVEL_SHOTS=<folder> keeps a frame of the dark sea level won (sea-dark-won.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/pairs/tLevelFish.h"
#include "flow_support.h"
#include "level/achievements/achievementKinds.h"
#include "level/achievements/tAchievements.h"
#include "level/levelScreen.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayResult;

class SeaFlow : public testsupport::FlowTest {
protected:
    // The fixture's lines as level `number`, its goal replaced by `goal`, with `suits` diving suits.
    void writeSeaLevel(int number, const std::string& goal, int suits) {
        std::istringstream text(testsupport::readFile(testsupport::testsDir() + "/level/fixtures/sea_joins.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (!line.empty() && line.rfind("target_", 0) != 0) lines.push_back(line);
        lines.push_back(goal);
        lines.push_back("resource_divingSuits(" + std::to_string(suits) + ")");
        testsupport::writeLevelScript(dataCopy_, number, lines);
    }
};

TEST_F(SeaFlow, TheStoryAfterTheTuneLevelLeadsIntoLevel31) {
    writeSeaLevel(31, "target_dolphins(1)", 3);
    wonUpTo(30);
    // As the tune level's result leaves it: the sea's story, in the campaign's flow.
    g.currentLevelNumber = 30;
    g.currentStoryboardNumber = 3;
    g.storyboardInFlow = 1;
    g.gameState = STATE_STORYBOARD_INIT;
    ASSERT_TRUE(runUntil(STATE_STORYBOARD_RUN, 5));
    EXPECT_EQ(playStory(), 3) << "the sea's story has three steps";
    ASSERT_TRUE(runUntil(STATE_LEVEL_RUN, 30)) << g.gameState;
    EXPECT_EQ(g.currentLevelNumber, 31);
    waitForIris();
    const tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelNumber, 31);
    EXPECT_EQ(level->scriptLoaded, 1);
    expectNothingMissing();
}

TEST_F(SeaFlow, AWonLevel45LeadsIntoThePairLevelAndThatOnToTheCavesStory) {
    writeSeaLevel(45, "target_dolphins(1)", 3);
    wonUpTo(44);
    Autoplayer player(game_);
    ASSERT_TRUE(player.openLevel(45));
    const AutoplayResult won45 = player.play();
    std::cout << "[ autoplay ] stand-in level 45: " << won45.summary() << "\n";
    ASSERT_TRUE(won45.won) << won45.failure;
    clickPanel(*levelScreen::current(), true);
    EXPECT_GT(tUsers::currentUser->levelScores[45], 0);
    ASSERT_TRUE(runUntil(STATE_FISH_RUN, 30)) << g.gameState;
    EXPECT_EQ(g.currentLevelNumber, 45) << "the pair level goes on from the level it follows";
    waitForIris();

    auto pairs = liveScreen<tLevelFish>(STATE_FISH_RUN);
    ASSERT_TRUE(pairs);
    const AutoplayResult wonPairs = player.play();
    ASSERT_TRUE(wonPairs.won) << wonPairs.failure;
    clickPanel(*pairs, true);
    EXPECT_GT(tUsers::currentUser->BonusScores[3], 0);
    EXPECT_EQ(g.currentStoryboardNumber, 4);
    EXPECT_EQ(g.storyboardInFlow, 1);
    EXPECT_EQ(tUsers::currentUser->achievements[ACHIEVEMENT_UNDERWATER_BONUS], 1) << "won with the pair level";
    // Achievements earned on the way show first and then lead to the story.
    if (g.gameState == STATE_ACHIEVEMENTS_INIT || g.gameState == STATE_ACHIEVEMENTS_RUN)
        EXPECT_EQ(g.stateAfterAchievements, STATE_STORYBOARD_INIT);
    else
        EXPECT_TRUE(runUntil(STATE_STORYBOARD_RUN, 5)) << g.gameState;
    expectNothingMissing();
}

// Four coral stems cleared, a coral lamp built next to one that stood lit from the start (the level is dark:
// workers walk only where lamps light the way) and a balloon caught by the bubble catcher count for the
// coral, lamp and balloon achievements when the won level's result leads on.
TEST_F(SeaFlow, ASeaLevelsClearedCoralItsLampsAndCaughtBalloonsCountForTheirAchievements) {
    std::istringstream text(
        testsupport::readFile(testsupport::testsDir() + "/level/fixtures/sea_achievements.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) lines.push_back(line);
    testsupport::writeLevelScript(dataCopy_, 33, lines);
    writeSeaLevel(34, "target_dolphins(1)", 3);
    wonUpTo(32);
    tUser& user = *tUsers::currentUser;
    user.achievementCounter[ACHIEVEMENT_LAMPS] = tAchievements::find(ACHIEVEMENT_LAMPS)->target - 2;
    tAchievements::init();

    Autoplayer player(game_);
    ASSERT_TRUE(player.openLevel(33));
    const AutoplayResult result = player.play();
    std::cout << "[ autoplay ] sea achievements: " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_EQ(user.achievementCounter[ACHIEVEMENT_CORAL], 0) << "counted when the result leads on";
    if (const char* folder = std::getenv("LEVEL_SHOTS")) {
        game_.drawnFrame();
        platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), std::string(folder) + "/sea-dark-won.png");
    }
    clickPanel(*levelScreen::current(), true);
    EXPECT_EQ(user.achievementCounter[ACHIEVEMENT_CORAL], 4);
    EXPECT_EQ(user.achievementCounter[ACHIEVEMENT_LAMPS], tAchievements::find(ACHIEVEMENT_LAMPS)->target);
    EXPECT_EQ(user.achievements[ACHIEVEMENT_LAMPS], 1);
    EXPECT_GE(user.achievementCounter[ACHIEVEMENT_BALLOONS], 1);
    // The lamp's is new: the achievement screen comes before the next level.
    EXPECT_EQ(g.stateAfterAchievements, STATE_LEVEL_INIT);
    expectNothingMissing();
}

}  // namespace
