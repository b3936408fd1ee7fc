// What follows a finished level, the restart of each level kind, the best results a profile keeps, and the
// way on from screens the game does not have yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tGameMenu.h"
#include "shell/tUsers.h"
#include "support/scratch_data.h"

namespace {

// One row sets up the state before a level ends and states what must hold afterwards. The two
// level numbers are separate: levelNumber is the argument of moveOnFromLevel, while
// currentLevelBefore is the campaign position in the globals. In the airship row they are 1 and
// 15, and in the challenge rows the campaign position 7 has to survive.
struct FlowCase {
    const char* name;
    int levelNumber;
    int stateBefore;
    int currentLevelBefore;
    // The answer the stubbed achievement check gives. A row may set it and still expect no
    // achievement screen, as levels 15, 30 and 75 and the final bonus do.
    bool achievementsEarned;
    int nextState;
    int currentLevelAfter;
    // Expected storyboard number; a nonzero value also means that storyboardInFlow must be 1.
    int story;  // 0: untouched
    // The state parked for when the achievement screen closes, 0 where that screen is not entered.
    int stateAfterAchievements;
};

// When achievements come before a story, both are prepared at once: the airship row with
// achievements expects story 2 to be set already while the state is STATE_ACHIEVEMENTS_INIT and
// the storyboard state waits in stateAfterAchievements. Ordinary levels raise the campaign number
// during the move (14 becomes 15), but the last level of an area keeps it, so the bonus level
// still knows where it belongs.
const FlowCase kFlowCases[] = {
    {"Level14ToLevel15", 14, STATE_LEVEL_RUN, 14, false, STATE_LEVEL_INIT, 15, 0, 0},
    {"Level1ToLevel2ThroughAchievements", 1, STATE_LEVEL_RUN, 1, true, STATE_ACHIEVEMENTS_INIT, 2, 0,
     STATE_LEVEL_INIT},
    {"Level15ToTheAirshipEvenWithAchievements", 15, STATE_LEVEL_RUN, 15, true, STATE_AIRSHIP_INIT, 15, 0, 0},
    {"Level30ToTheSignaller", 30, STATE_LEVEL_RUN, 30, true, STATE_SIGNALLER_INIT, 30, 0, 0},
    {"Level45ToTheFish", 45, STATE_LEVEL_RUN, 45, false, STATE_FISH_INIT, 45, 0, 0},
    {"Level60ToTheBinaryCalculator", 60, STATE_LEVEL_RUN, 60, false, STATE_BINARY_CALCULATOR_INIT, 60, 0, 0},
    {"Level75ToTheFinalBonus", 75, STATE_LEVEL_RUN, 75, true, STATE_FINAL_BONUS_INIT, 75, 0, 0},
    {"AirshipToStory2", 1, STATE_AIRSHIP_RUN, 15, false, STATE_STORYBOARD_INIT, 15, 2, 0},
    {"AirshipToAchievementsThenStory2", 1, STATE_AIRSHIP_RUN, 15, true, STATE_ACHIEVEMENTS_INIT, 15, 2,
     STATE_STORYBOARD_INIT},
    {"SkippedSignallerToStory3", 0, STATE_SIGNALLER_RUN, 30, false, STATE_STORYBOARD_INIT, 30, 3, 0},
    {"FishToStory4", 3, STATE_FISH_RUN, 45, false, STATE_STORYBOARD_INIT, 45, 4, 0},
    {"BinaryCalculatorToStory5", 4, STATE_BINARY_CALCULATOR_RUN, 60, false, STATE_STORYBOARD_INIT, 60, 5, 0},
    {"FinalBonusToStory6WithoutAchievements", 5, STATE_FINAL_BONUS_RUN, 75, true, STATE_STORYBOARD_INIT, 75, 6, 0},
    {"Challenge15ToTheWorldMap", 15, STATE_CHALLENGE_RUN, 7, false, STATE_AREA_SELECT_INIT, 7, 0, 0},
    {"Challenge3ToAchievementsThenTheWorldMap", 3, STATE_CHALLENGE_RUN, 7, true, STATE_ACHIEVEMENTS_INIT, 7, 0,
     STATE_AREA_SELECT_INIT},
};

class CampaignFlow : public testsupport::ScratchDataTest, public ::testing::WithParamInterface<FlowCase> {
protected:
    void TearDown() override {
        // The installed check holds a reference to a local counter of the test body, which is gone
        // by now, so it must be removed before anything can call it again.
        bl::setAchievementCheck(nullptr);
        ScratchDataTest::TearDown();
    }
};

TEST_P(CampaignFlow, MovesOnToWhatFollowsTheFinishedLevel) {
    const FlowCase& c = GetParam();
    g.gameState = c.stateBefore;
    g.currentLevelNumber = c.currentLevelBefore;
    int checks = 0;
    bl::setAchievementCheck([&] {
        ++checks;
        return c.achievementsEarned ? 1 : 0;
    });
    // The globals and the check have to be in place before this call, since the row's outcome
    // depends on all of them.
    bl::moveOnFromLevel(c.levelNumber);
    EXPECT_EQ(g.gameState, c.nextState);
    EXPECT_EQ(g.currentLevelNumber, c.currentLevelAfter);
    EXPECT_EQ(g.currentStoryboardNumber, c.story);
    EXPECT_EQ(g.storyboardInFlow, c.story ? 1 : 0);
    EXPECT_EQ(g.stateAfterAchievements, c.stateAfterAchievements);
    // The number of checks is fixed only for rows that reach the achievement screen, where a
    // second call would be an error; the other rows leave open whether the check is asked at all.
    if (c.nextState == STATE_ACHIEVEMENTS_INIT) {
        EXPECT_EQ(checks, 1);
    }
}

// The row's name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CampaignFlow, ::testing::ValuesIn(kFlowCases),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// A restart from the pause menu or a bonus-kind result panel: the level kind's create state, playing the
// level's own number, except in a bonus level, which keeps the campaign level it follows for its way on.
TEST(CampaignRestart, EveryLevelKindGoesBackToItsOwnCreateStateWithItsOwnNumber) {
    struct Case {
        int run, init, level, numberAfter;
    };
    const Case cases[] = {
        {STATE_LEVEL_RUN, STATE_LEVEL_INIT, 7, 7},
        {STATE_TUTORIAL_RUN, STATE_TUTORIAL_INIT, 0, 0},
        {STATE_CHALLENGE_RUN, STATE_CHALLENGE_INIT, 4, 4},
        {STATE_AIRSHIP_RUN, STATE_AIRSHIP_INIT, 1, 15},
        {STATE_SIGNALLER_RUN, STATE_SIGNALLER_INIT, 2, 15},
        {STATE_FISH_RUN, STATE_FISH_INIT, 3, 15},
        {STATE_BINARY_CALCULATOR_RUN, STATE_BINARY_CALCULATOR_INIT, 4, 15},
        {STATE_FINAL_BONUS_RUN, STATE_FINAL_BONUS_INIT, 5, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(bl::restartStateOf(c.run), c.init);
        // Every round starts from fresh globals, so a number or state left by the row before
        // cannot make this one pass.
        resetProgramState();
        // 15 is not the level of any row, so finding 15 afterwards shows the number was left
        // alone, and finding 7 or 4 shows it was replaced.
        g.currentLevelNumber = 15;
        g.gameState = c.run;
        restartLevelKind(c.level);
        EXPECT_EQ(g.gameState, c.init);
        EXPECT_EQ(g.currentLevelNumber, c.numberAfter);
    }
    resetProgramState();
    // A state that is not a running level has no create state to go back to, which is reported as
    // -1.
    EXPECT_EQ(bl::restartStateOf(STATE_MAIN_MENU_RUN), -1);
}

class ProgressRecording : public testsupport::ScratchDataTest {
protected:
    void SetUp() override {
        ScratchDataTest::SetUp();
        // The profile has to be set up after the base fixture and before a test calls user(),
        // which dereferences the current user without a check.
        tUsers::init();
    }
    tUser& user() { return *tUsers::currentUser; }
};

TEST_F(ProgressRecording, KeepsTheBestScoreAndTheBestMeritApartAndSavesEachTime) {
    // Traced through the three calls: the score stays 1250 against 900 and 1100, while the merit
    // goes from 1 to 2 and is not lowered by the final 0. The stored pair therefore comes from two
    // different attempts.
    bl::saveUserLevelData(3, 1250, 1);
    bl::saveUserLevelData(3, 900, 2);  // worse score, better merit
    bl::saveUserLevelData(3, 1100, 0);
    EXPECT_EQ(user().levelScores[3], 1250);
    EXPECT_EQ(user().levelMerits[3], 2);
    const std::string file = testsupport::readFile(g.settingsFolder + "User0.txt");
    EXPECT_NE(file.find("\r\nlevelScore(3,1250)\r\nlevelMerit(3,2)\r\n"), std::string::npos);

    // Each kind of level has its own table, and the total adds the best of each: 1250 + 700 + 300
    // = 2250. The weaker attempts at level 3 do not count towards it.
    bl::saveUserBonusLevelData(2, 700, 1);
    bl::saveUserChallengeLevelData(15, 300, 0);
    EXPECT_EQ(user().BonusScores[2], 700);
    EXPECT_EQ(user().BonusMerits[2], 1);
    EXPECT_EQ(user().challengeLevelScores[15], 300);
    // The total a profile shows follows every result, not only the next start.
    EXPECT_EQ(user().score, 1250 + 700 + 300);
}

TEST_F(ProgressRecording, ANumberOutsideTheProfileIsLoggedAndRecordsNothing) {
    // A copy rather than a reference, because comparing the live profile with itself would pass
    // whatever was recorded.
    const tUser before = user();
    // 76, 6 and 16 lie one past the highest numbers used for campaign, bonus and challenge levels
    // (75, 5 and 15), and -1 lies below the range. Each refused call must write its own log line,
    // hence 4.
    bl::saveUserLevelData(76, 500, 2);
    bl::saveUserLevelData(-1, 500, 2);
    bl::saveUserBonusLevelData(6, 500, 2);
    bl::saveUserChallengeLevelData(16, 500, 2);
    EXPECT_EQ(user().levelScores, before.levelScores);
    EXPECT_EQ(user().BonusScores, before.BonusScores);
    EXPECT_EQ(user().challengeLevelScores, before.challengeLevelScores);
    EXPECT_EQ(testsupport::countOf(log(), "its result is not recorded"), 4);
    // The tutorial records as bonus level 0: kept in memory, never in the file.
    bl::saveUserBonusLevelData(0, 400, 1);
    EXPECT_EQ(user().BonusScores[0], 400);
    // The search leaves out the score, so an entry for bonus level 0 is caught whatever its value.
    EXPECT_EQ(testsupport::readFile(g.settingsFolder + "User0.txt").find("bonusScore(0"), std::string::npos);
}

// The fields from wanted to afterAchievements are copied into the globals before the call; the
// last two are what the state and the level must be after it.
struct FallbackCase {
    const char* name;
    int wanted;
    int currentLevel;
    int story;
    int inFlow;
    int afterAchievements;
    int expectedState;
    int expectedLevel;
};

// With every screen of the game registered, each screen stays; the table keeps the rows of the screens
// that were missing once, so that a screen dropped from the registry is caught.
const FallbackCase kFallbacks[] = {
    {"TheTuneLevelStays", STATE_SIGNALLER_INIT, 30, 0, 0, 0, STATE_SIGNALLER_INIT, 30},
    {"TheAirshipLevelStays", STATE_AIRSHIP_INIT, 15, 0, 0, 0, STATE_AIRSHIP_INIT, 15},
    {"TheFinalBonusLevelStays", STATE_FINAL_BONUS_INIT, 75, 0, 0, 0, STATE_FINAL_BONUS_INIT, 75},
    {"ThePairLevelStays", STATE_FISH_INIT, 45, 0, 0, 0, STATE_FISH_INIT, 45},
    {"TheBinaryLevelStays", STATE_BINARY_CALCULATOR_INIT, 60, 0, 0, 0, STATE_BINARY_CALCULATOR_INIT, 60},
    {"TheAchievementScreenStays", STATE_ACHIEVEMENTS_INIT, 5, 0, 0, STATE_LEVEL_INIT, STATE_ACHIEVEMENTS_INIT, 5},
    {"AStoryInFlowStays", STATE_STORYBOARD_INIT, 30, 3, 1, 0, STATE_STORYBOARD_INIT, 30},
    {"AReplayedStoryStays", STATE_STORYBOARD_INIT, 30, 3, 0, 0, STATE_STORYBOARD_INIT, 30},
    {"TheTutorialStays", STATE_TUTORIAL_INIT, 4, 0, 0, 0, STATE_TUTORIAL_INIT, 4},
    {"TheTutorialQuestionStays", STATE_TUTORIAL_QUESTION_INIT, 4, 0, 0, 0, STATE_TUTORIAL_QUESTION_INIT, 4},
    {"TheChallengeStays", STATE_CHALLENGE_INIT, 4, 0, 0, 0, STATE_CHALLENGE_INIT, 4},
    {"TheWorldMapStays", STATE_AREA_SELECT_INIT, 4, 0, 0, 0, STATE_AREA_SELECT_INIT, 4},
    {"AnExistingScreenStays", STATE_LEVEL_INIT, 4, 0, 0, 0, STATE_LEVEL_INIT, 4},
    {"TheMenuStays", STATE_MAIN_MENU_INIT, 4, 0, 0, 0, STATE_MAIN_MENU_INIT, 4},
};

class ScreenFallback : public testsupport::ScratchDataTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ScreenFallback, GoesOnToTheNearestScreenThatExistsWithOneLogLine) {
    const FallbackCase& c = GetParam();
    g.gameState = c.wanted;
    g.currentLevelNumber = c.currentLevel;
    g.currentStoryboardNumber = c.story;
    g.storyboardInFlow = c.inFlow;
    g.stateAfterAchievements = c.afterAchievements;
    bl::fallBackToExistingScreen();
    EXPECT_EQ(g.gameState, c.expectedState);
    EXPECT_EQ(g.currentLevelNumber, c.expectedLevel);
    // The expected count follows from the row: a screen that stays logs nothing, and a redirected
    // one logs exactly one line.
    EXPECT_EQ(testsupport::countOf(log(), "There is no screen for state"), c.wanted == c.expectedState ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenFallback, ::testing::ValuesIn(kFallbacks),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The same scene is listed with inFlow 1 and 0, because the flag decides between going on in the
// campaign and returning from a replay.
struct StoryExit {
    int story;
    int inFlow;
    int expectedState;
    int expectedLevel;  // the level value after leaving (30 when untouched)
    int expectedStory;
};

// Scenes 1 to 5 open the first level of their area in the campaign and return to the map as a replay; the
// ending plays the last scene in either case, and the last scene leads to the credits.
const StoryExit kStoryExits[] = {
    {1, 1, STATE_LEVEL_INIT, 1, 1},       {1, 0, STATE_AREA_SELECT_INIT, 30, 1},
    {2, 1, STATE_LEVEL_INIT, 16, 2},      {2, 0, STATE_AREA_SELECT_INIT, 30, 2},
    {3, 1, STATE_LEVEL_INIT, 31, 3},      {3, 0, STATE_AREA_SELECT_INIT, 30, 3},
    {4, 1, STATE_LEVEL_INIT, 46, 4},      {4, 0, STATE_AREA_SELECT_INIT, 30, 4},
    {5, 1, STATE_LEVEL_INIT, 61, 5},      {5, 0, STATE_AREA_SELECT_INIT, 30, 5},
    {6, 1, STATE_STORYBOARD_INIT, 30, 7}, {6, 0, STATE_STORYBOARD_INIT, 30, 7},
    {7, 1, STATE_CREDITS_INIT, 30, 7},    {7, 0, STATE_CREDITS_INIT, 30, 7},
};

// In the campaign, scene n from 1 to 5 opens level 15 * (n - 1) + 1, so scene 3 gives 31.
TEST(StoryFlow, EachSceneLeadsOnByItsNumberAndLeavesTheCampaignFlow) {
    for (const StoryExit& c : kStoryExits) {
        g.currentStoryboardNumber = c.story;
        g.storyboardInFlow = c.inFlow;
        // 30 is not the first level of any area, so an untouched number cannot be mistaken for one
        // that was set.
        g.currentLevelNumber = 30;
        EXPECT_EQ(bl::moveOnFromStory(), c.expectedState) << "scene " << c.story << " in flow " << c.inFlow;
        EXPECT_EQ(g.currentLevelNumber, c.expectedLevel) << "scene " << c.story;
        EXPECT_EQ(g.currentStoryboardNumber, c.expectedStory) << "scene " << c.story;
        // The flag is cleared even when scene 6 leads to scene 7, so the last scene must reach the
        // credits without it.
        EXPECT_EQ(g.storyboardInFlow, 0) << "scene " << c.story;
    }
    // This test has no fixture to clean up after it, so it resets the globals it changed itself.
    resetProgramState();
}

}  // namespace
