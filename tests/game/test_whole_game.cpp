// The whole game played in one process as a player plays it, by clicks through the main loop, on a fresh
// profile folder: the first start and its name board, the tutorial, every story screen, the shipped campaign
// levels in order (won by the autoplayer by clicks alone, frames played without drawing), the bonus level
// after each area, the challenges as the boards open them, the achievement board whenever it opens and, once
// the last level ships, the credits and back to the main menu; then the game is started again on the same
// folder and finds the profile whole. It goes exactly as far as the shipped levels go. At the end it prints
// which achievements the run earned and how far each count got (grep "[ achievement ]"), so a level
// designer sees what is still missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "bonus/bonusKinds.h"
#include "frontend/achievements/tAchievementScreen.h"
#include "frontend/frontend_support.h"
#include "frontend/worldMap/levelSelectAreas.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "frontend/worldMap/tLevelSelect.h"
#include "frontend/worldMap/tLevelSelectButton.h"
#include "level/achievements/achievementKinds.h"
#include "level/achievements/tAchievements.h"
#include "level/levelScreen.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/bonus_play.h"
#include "support/shipped_levels.h"

namespace {

using namespace frontendtest;
using testsupport::Autoplayer;
using testsupport::AutoplayResult;
using testsupport::kCampaignLevels;
using testsupport::kShippedLevels;

// Areas whose every level ships, and the challenges the boards open: challenge c once level 5c is won.
constexpr int kWholeAreas = kShippedLevels / LEVELS_PER_AREA;
constexpr int kOpenChallenges = kShippedLevels / 5;

// What the campaign earns by the end of an area, as the run measured it: each row holds the achievements the
// levels up to its last level (and the area's bonus level) have earned by then; the ending earns all 22.
struct AreaEarnings {
    int lastLevel;
    std::vector<int> achievements;
};
const AreaEarnings kEarnings[] = {
    {15, {ACHIEVEMENT_HOUSES, ACHIEVEMENT_BREAD, ACHIEVEMENT_AIRSHIP}},
    {30,
     {ACHIEVEMENT_HOUSES, ACHIEVEMENT_BREAD, ACHIEVEMENT_AIRSHIP, ACHIEVEMENT_PIPES, ACHIEVEMENT_SIGNAL,
      ACHIEVEMENT_CRYSTALS, ACHIEVEMENT_GATES, ACHIEVEMENT_BRIDGES}},
    {45,
     {ACHIEVEMENT_HOUSES, ACHIEVEMENT_BREAD, ACHIEVEMENT_AIRSHIP, ACHIEVEMENT_PIPES, ACHIEVEMENT_SIGNAL,
      ACHIEVEMENT_CORAL, ACHIEVEMENT_LAMPS, ACHIEVEMENT_BALLOONS, ACHIEVEMENT_UNDERWATER_BONUS,
      ACHIEVEMENT_CRYSTALS, ACHIEVEMENT_GATES, ACHIEVEMENT_BRIDGES}},
};

// Every id that has an achievement (22 of them).
std::vector<int> achievementIds() {
    std::vector<int> ids;
    for (int id = 1; id <= ACHIEVEMENT_IDS; ++id)
        if (findAchievementKind(id)) ids.push_back(id);
    return ids;
}

// A restart finds the profile as the player left it.
void expectTheSameProfile(const tUser& left, const tUser& found) {
    EXPECT_EQ(found.name, left.name);
    EXPECT_EQ(found.id, left.id);
    EXPECT_EQ(found.levelScores, left.levelScores);
    EXPECT_EQ(found.levelMerits, left.levelMerits);
    EXPECT_EQ(found.BonusScores, left.BonusScores);
    EXPECT_EQ(found.BonusMerits, left.BonusMerits);
    EXPECT_EQ(found.challengeLevelScores, left.challengeLevelScores);
    EXPECT_EQ(found.challengeLevelMerits, left.challengeLevelMerits);
    EXPECT_EQ(found.storyboards, left.storyboards);
    EXPECT_EQ(found.totem, left.totem);
    EXPECT_EQ(found.achievements, left.achievements);
    EXPECT_EQ(found.achievementCounter, left.achievementCounter);
}

class WholeGame {
public:
    // Plays the first start up to the world map at the end of what ships, leaving the last area's challenges
    // and the restart to the caller.
    void playCampaign();
    // On the world map: every challenge the boards have opened that was not played yet.
    void playOpenChallenges();
    // The map's achievement board, looked at and left.
    void lookAtTheAchievementBoard();
    // Back to the main menu and Exit; then the game starts again on the same folder and finds the profile.
    void quitFromTheMapAndStartAgain();
    // Closes the window wherever the game is, and starts it again on the same folder.
    void closeAndStartAgain();
    // The checks of a session's end: no missing data, no message box.
    void expectACleanSession();
    // The achievements audit: each achievement's count against its target, earned or missing, and the total.
    void printAudit() const;
    // One line: what the campaign has earned by the end of `level`.
    static void printEarnedBy(int level);

    int achievementBoardsShown() const { return boardsShown_; }
    const std::vector<int>& storiesSeen() const { return storiesSeen_; }

    GameHarness game;

private:
    void firstStartToLevel1();
    void playLevel(int number);
    void playBonus(int bonus);
    // Presses Next on a story screen until it leads elsewhere; with `stopAtFirstPage` it only looks at it.
    void watchStory(bool stopAtFirstPage = false);
    void passAchievementBoardIfShown();
    void waitForIris();
    std::shared_ptr<tAreaSelect> worldMap() const { return liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN); }
    void toTheMap();
    void openBoard(int area);
    void leaveLevelForTheMap();
    void playChallenge(int number);
    void startAgain();

    std::set<int> challengesPlayed_;
    int boardsShown_ = 0;
    std::vector<int> storiesSeen_;
};

void WholeGame::waitForIris() {
    for (int i = 0; i < 600 && g.circleTransition && g.circleTransition->active; ++i) game.runFrames(1);
}

void WholeGame::firstStartToLevel1() {
    // No named profile yet: the name board is in charge.
    ASSERT_TRUE(runUntil(game, STATE_MAIN_MENU_RUN, 3000));
    game.runFrames(kSlideFrames);
    for (char c : std::string("Wanda")) game.runFrames(1), platform::testing::TypeText(std::string(1, c));
    game.runFrames(3);
    press(game, MenuPlaces::kNameOkX, MenuPlaces::kNameButtonsY);
    ASSERT_EQ(tUsers::currentUser->name, "Wanda");
    game.runFrames(2 * kSlideFrames);

    // Play asks a new player about the tutorial: yes, and the tutorial played by its arrow leads back.
    press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
    ASSERT_TRUE(runUntil(game, STATE_TUTORIAL_QUESTION_RUN, 10));
    game.runFrames(30);
    press(game, QuestionPlaces::kYesX, QuestionPlaces::kButtonsY);
    ASSERT_TRUE(runUntil(game, STATE_TUTORIAL_RUN, 10));
    {
        Autoplayer player(game);
        waitForIris();
        const testsupport::TutorialResult tutorial = player.followTutorial();
        ASSERT_TRUE(tutorial.finished) << tutorial.failure;
    }
    ASSERT_TRUE(runUntil(game, STATE_MAIN_MENU_RUN, 3000));
    game.runFrames(kSlideFrames);

    // Play again: the opening story, and on into level 1.
    press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
    ASSERT_TRUE(runUntil(game, STATE_STORYBOARD_RUN, 10));
    ASSERT_EQ(g.currentStoryboardNumber, 1);
    watchStory();
    ASSERT_TRUE(runUntil(game, STATE_LEVEL_RUN, 10));
    ASSERT_EQ(g.currentLevelNumber, 1);
}

void WholeGame::watchStory(bool stopAtFirstPage) {
    ASSERT_EQ(g.gameState, STATE_STORYBOARD_RUN);
    const int story = g.currentStoryboardNumber;
    storiesSeen_.push_back(story);
    // A story has a handful of pages; a page is shown a second and a half before Next. A story that leads
    // into the next one may already show it when the press is over: that one is watched on its own.
    const auto stillThisStory = [story] {
        return g.gameState == STATE_STORYBOARD_RUN && g.currentStoryboardNumber == story;
    };
    for (int presses = 0; stillThisStory(); ++presses) {
        ASSERT_LT(presses, 20) << "story " << story << " does not end";
        game.runFrames(90);
        if (stopAtFirstPage) return;
        press(game, StoryPlaces::kNextX, StoryPlaces::kNextY);
        for (int i = 0; i < 20 && stillThisStory(); ++i) game.runFrames(1);
    }
}

void WholeGame::passAchievementBoardIfShown() {
    if (g.gameState != STATE_ACHIEVEMENTS_INIT && g.gameState != STATE_ACHIEVEMENTS_RUN) return;
    ASSERT_TRUE(runUntil(game, STATE_ACHIEVEMENTS_RUN, 5));
    ++boardsShown_;
    auto board = liveScreen<tAchievementScreen>(STATE_ACHIEVEMENTS_RUN);
    ASSERT_TRUE(board);
    // The celebration of what is new takes two seconds; then the exit button is offered.
    for (int i = 0; i < 300 && board->state != ACHSCREEN_BROWSING; ++i) game.runFrames(1);
    ASSERT_EQ(board->state, ACHSCREEN_BROWSING);
    game.runFrames(10);
    for (const tAchievementRef& achievement : tAchievements::achievementList)
        EXPECT_EQ(achievement->justAchieved, 0) << "achievement " << achievement->id << " was not celebrated";
    press(game, board->exitButton->dx, board->exitButton->dy);
    for (int i = 0; i < 20 && g.gameState == STATE_ACHIEVEMENTS_RUN; ++i) game.runFrames(1);
    ASSERT_NE(g.gameState, STATE_ACHIEVEMENTS_RUN) << "the exit button did not lead on";
}

// Won by clicks alone within its LevelTime, with no click going astray and no stock below zero, as the
// per-level autoplay test asks of it.
void WholeGame::playLevel(int number) {
    SCOPED_TRACE("level " + std::to_string(number));
    ASSERT_TRUE(runUntil(game, STATE_LEVEL_RUN, 10)) << g.gameState;
    ASSERT_EQ(g.currentLevelNumber, number);
    waitForIris();
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->levelNumber, number);
    const float levelSeconds = level->levelTime->levelEndTime / 1000;
    ASSERT_GT(levelSeconds, 0) << "the level has no LevelTime";
    Autoplayer player(game);
    const AutoplayResult result = player.play();
    std::cout << "[ whole game ] level " << number << ": " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_LE(result.gameSeconds, levelSeconds);
    EXPECT_GT(result.timeScore, 0);
    EXPECT_TRUE(result.missedClicks.empty()) << "a click at a button's drawn place went elsewhere";
    for (const auto& entry : level->resources->resources) EXPECT_GE(entry->amount, 0) << entry->name;

    tEndOfLevelPanel& panel = *level->endLevelPanel;
    const bool nextShips = number < kShippedLevels || number % LEVELS_PER_AREA == 0;
    if (nextShips) {
        ASSERT_TRUE(testsupport::clickResultPanelNext(game, *level));
        EXPECT_GT(tUsers::currentUser->levelScores[size_t(number)], 0);
        passAchievementBoardIfShown();
        return;
    }
    // The level after this one does not ship yet: the player goes to the map. (Only Next counts a level
    // for the achievements, so this level's counts are not in the audit.)
    for (int i = 0; i < 3000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_GE(panel.substate, 7);
    press(game, panel.buttonMenu->dx, panel.buttonMenu->dy);
    EXPECT_GT(tUsers::currentUser->levelScores[size_t(number)], 0);
    toTheMap();
}

void WholeGame::playBonus(int bonus) {
    SCOPED_TRACE("bonus level " + std::to_string(bonus));
    const tBonusKind* kind = findBonusKind(bonus);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(runUntil(game, kind->runState, 10)) << g.gameState;
    waitForIris();
    Autoplayer player(game);
    ASSERT_TRUE(player.level());
    const AutoplayResult result = player.play();
    std::cout << "[ whole game ] bonus level " << bonus << ": " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    ASSERT_TRUE(testsupport::clickResultPanelNext(game, *player.level()));
    EXPECT_GT(tUsers::currentUser->BonusScores[size_t(bonus)], 0);
    // Bonus levels 1 to 4 show what they earned; the last one's way to the ending shows nothing.
    if (bonus < BONUS_LEVELS) passAchievementBoardIfShown();
    ASSERT_TRUE(runUntil(game, STATE_STORYBOARD_RUN, 10)) << g.gameState;
    EXPECT_EQ(g.currentStoryboardNumber, bonus + 1);
}

void WholeGame::toTheMap() {
    ASSERT_TRUE(runUntil(game, STATE_AREA_SELECT_RUN, 60)) << g.gameState;
    game.runFrames(100);
}

void WholeGame::openBoard(int area) {
    auto map = worldMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->state, AREA_SELECT_MAP);
    const tLevelSelect& board = *map->levelAreas[size_t(area)];
    ASSERT_EQ(board.isAvailable, 1) << "area " << area + 1;
    // The icons sit about the middle of the screen.
    click(game, float(g.virtualWidth / 2) + board.iconX, float(g.virtualHeight / 2) + board.iconY);
    game.runFrames(kZoomFrames);
    ASSERT_EQ(map->state, AREA_SELECT_ZOOMED) << "area " << area + 1;
    ASSERT_EQ(board.state, LEVEL_SELECT_SHOWN);
}

void WholeGame::leaveLevelForTheMap() {
    waitForIris();
    Autoplayer player(game);
    ASSERT_TRUE(player.passConversation());
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game.runFrames(45);
    click(game, LevelMenuPlaces::kCentreX, LevelMenuPlaces::kLeaveLevelY);
    toTheMap();
}

void WholeGame::playChallenge(int number) {
    SCOPED_TRACE("challenge " + std::to_string(number));
    const int area = (number - 1) / 3;
    openBoard(area);
    const auto button = worldMap()->levelAreas[size_t(area)]->findButton(LEVEL_BUTTON_CHALLENGE, number);
    ASSERT_TRUE(button);
    ASSERT_EQ(button->look, LEVEL_LOOK_OPEN);
    press(game, button->dx, button->dy);
    ASSERT_TRUE(runUntil(game, STATE_CHALLENGE_RUN, 10)) << g.gameState;
    waitForIris();
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(level);
    const float levelSeconds = level->levelTime->levelEndTime / 1000;
    Autoplayer player(game);
    const AutoplayResult result = player.play();
    std::cout << "[ whole game ] challenge " << number << ": " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_LE(result.gameSeconds, levelSeconds);
    EXPECT_TRUE(result.missedClicks.empty()) << "a click at a button's drawn place went elsewhere";
    for (const auto& entry : level->resources->resources) EXPECT_GE(entry->amount, 0) << entry->name;
    // A challenge's panel has no Next: its menu button leads back to the map, past what it earned.
    tEndOfLevelPanel& panel = *level->endLevelPanel;
    for (int i = 0; i < 3000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_GE(panel.substate, 7);
    press(game, panel.buttonMenu->dx, panel.buttonMenu->dy);
    EXPECT_GT(tUsers::currentUser->challengeLevelScores[size_t(number)], 0);
    for (int i = 0; i < 60 && g.gameState == STATE_CHALLENGE_RUN; ++i) game.runFrames(1);
    passAchievementBoardIfShown();
    toTheMap();
    challengesPlayed_.insert(number);
}

void WholeGame::playOpenChallenges() {
    for (int number = 1; number <= CHALLENGE_LEVELS; ++number) {
        // A challenge opens once its level of the campaign is won.
        if (challengesPlayed_.count(number) ||
            tUsers::currentUser->levelScores[size_t(tLevelSelectButton::getLevelTest(number))] == 0)
            continue;
        playChallenge(number);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

void WholeGame::playCampaign() {
    firstStartToLevel1();
    if (::testing::Test::HasFatalFailure()) return;
    for (int number = 1; number <= kShippedLevels; ++number) {
        playLevel(number);
        if (::testing::Test::HasFatalFailure()) return;
        if (number % LEVELS_PER_AREA != 0) continue;
        const int bonus = number / LEVELS_PER_AREA;
        playBonus(bonus);
        if (::testing::Test::HasFatalFailure()) return;
        printEarnedBy(number);
        for (const AreaEarnings& area : kEarnings) {
            if (area.lastLevel != number) continue;
            for (int id : area.achievements)
                EXPECT_EQ(tUsers::currentUser->achievements[size_t(id)], 1)
                    << findAchievementKind(id)->key << " is earned by level " << number;
        }
        if (bonus == BONUS_LEVELS) {
            // The ending: the last two stories, the credits and the main menu.
            watchStory();
            ASSERT_TRUE(runUntil(game, STATE_STORYBOARD_RUN, 10)) << g.gameState << " story " << g.currentStoryboardNumber;
            EXPECT_EQ(g.currentStoryboardNumber, 7);
            watchStory();
            ASSERT_TRUE(runUntil(game, STATE_CREDITS_RUN, 10)) << g.gameState;
            ASSERT_TRUE(runUntil(game, STATE_MAIN_MENU_RUN, 60 * 60 * 10)) << "the credits roll on";
            game.runFrames(kSlideFrames);
            press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
            toTheMap();
            return;
        }
        if (number == kShippedLevels) {
            // The next area's story is shown, but its levels do not ship yet: the player closes the game
            // there and comes back to the map.
            watchStory(true);
            closeAndStartAgain();
            ASSERT_TRUE(runUntil(game, STATE_MAIN_MENU_RUN, 3000));
            game.runFrames(kSlideFrames);
            press(game, MenuPlaces::kCentreX, MenuPlaces::kPlayY);
            toTheMap();
            return;
        }
        // The next area's story leads into its first level; the player leaves it for the map, plays the
        // challenges the finished area opened, and comes back to it from its board.
        watchStory();
        ASSERT_TRUE(runUntil(game, STATE_LEVEL_RUN, 10)) << g.gameState;
        ASSERT_EQ(g.currentLevelNumber, number + 1);
        leaveLevelForTheMap();
        playOpenChallenges();
        if (::testing::Test::HasFatalFailure()) return;
        openBoard(bonus);
        const auto first = worldMap()->levelAreas[size_t(bonus)]->findButton(LEVEL_BUTTON_LEVEL, number + 1);
        ASSERT_TRUE(first);
        press(game, first->dx, first->dy);
    }
}

void WholeGame::lookAtTheAchievementBoard() {
    const tButton& flags = *worldMap()->buttonAch;
    press(game, flags.dx, flags.dy);
    ASSERT_TRUE(runUntil(game, STATE_ACHIEVEMENTS_RUN, 10)) << g.gameState;
    auto board = liveScreen<tAchievementScreen>(STATE_ACHIEVEMENTS_RUN);
    ASSERT_TRUE(board);
    game.runFrames(30);
    EXPECT_EQ(board->state, ACHSCREEN_BROWSING) << "everything new was shown when it was earned";
    press(game, board->exitButton->dx, board->exitButton->dy);
    toTheMap();
}

void WholeGame::expectACleanSession() {
    for (const std::string& line : game.logLines()) {
        EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
        EXPECT_EQ(line.find("There is no screen"), std::string::npos) << line;
    }
    for (const std::string& note : platform::testing::TakeNotifications())
        ADD_FAILURE() << "a message box: " << note;
}

void WholeGame::startAgain() {
    const tUser left = *tUsers::currentUser;
    expectACleanSession();
    quitAndStartAgain();
    ASSERT_TRUE(std::filesystem::exists(game.userFile("User" + std::to_string(left.id) + ".txt")));
    ASSERT_TRUE(tUsers::currentUser);
    expectTheSameProfile(left, *tUsers::currentUser);
}

void WholeGame::closeAndStartAgain() {
    platform::testing::RequestClose();
    game.runFrames(2);
    ASSERT_EQ(g.appState, APP_QUIT);
    startAgain();
}

void WholeGame::quitFromTheMapAndStartAgain() {
    press(game, MapPlaces::kMapBackX, MapPlaces::kMapButtonsY);
    ASSERT_TRUE(runUntil(game, STATE_MAIN_MENU_RUN, 3000));
    game.runFrames(kSlideFrames);
    press(game, MenuPlaces::kCentreX, MenuPlaces::kExitY);
    game.runFrames(2);
    ASSERT_EQ(g.appState, APP_QUIT);
    startAgain();
}

void WholeGame::printEarnedBy(int level) {
    std::string earned;
    int count = 0;
    for (int id : achievementIds()) {
        if (tUsers::currentUser->achievements[size_t(id)] != 1) continue;
        earned += std::string(count++ ? ", " : "") + findAchievementKind(id)->key;
    }
    std::printf("[ achievements ] by level %d: %d earned: %s\n", level, count, earned.c_str());
    std::fflush(stdout);
}

void WholeGame::printAudit() const {
    const tUser& user = *tUsers::currentUser;
    int earned = 0;
    const std::vector<int> ids = achievementIds();
    for (int id : ids) {
        const tAchievementKind& kind = *findAchievementKind(id);
        const bool got = user.achievements[size_t(id)] == 1;
        earned += got ? 1 : 0;
        std::printf("[ achievement ] %-28s %5d / %-3d %s\n", kind.key, user.achievementCounter[size_t(id)],
                    kind.target, got ? "earned" : "missing");
    }
    int totems = 0;
    for (int t = 1; t <= TOTEMS; ++t) totems += user.totem[size_t(t)] > 0 ? 1 : 0;
    std::printf("[ achievements ] %d of %zu earned, %d of %d totems, after levels 1-%d and challenges 1-%d\n",
                earned, ids.size(), totems, TOTEMS, kShippedLevels, kOpenChallenges);
    std::fflush(stdout);
}

TEST(WholeGame, IsPlayedFromTheFirstStartAsFarAsItShipsAndARestartFindsTheProfileWhole) {
    static_assert(kShippedLevels >= 1 && kShippedLevels <= kCampaignLevels);
    WholeGame run;
    run.playCampaign();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    run.playOpenChallenges();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    run.lookAtTheAchievementBoard();
    run.printAudit();
    run.quitFromTheMapAndStartAgain();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The profile on disk, as the restart read it: every result played, the achievements and the totems.
    const tUser& user = *tUsers::currentUser;
    EXPECT_EQ(user.name, "Wanda");
    for (int n = 1; n <= kShippedLevels; ++n) EXPECT_GT(user.levelScores[size_t(n)], 0) << "level " << n;
    for (int b = 1; b <= kWholeAreas; ++b) EXPECT_GT(user.BonusScores[size_t(b)], 0) << "bonus level " << b;
    for (int c = 1; c <= kOpenChallenges; ++c)
        EXPECT_GT(user.challengeLevelScores[size_t(c)], 0) << "challenge " << c;
    // A totem for every three challenges, each shown on the board.
    for (int t = 1; t <= TOTEMS; ++t)
        EXPECT_EQ(user.totem[size_t(t)], 3 * t <= kOpenChallenges ? TOTEM_CELEBRATED : TOTEM_NOT_EARNED)
            << "totem " << t;
    for (int b = 1; b <= BONUS_LEVELS; ++b) {
        static const int kBonusAchievements[] = {ACHIEVEMENT_AIRSHIP, ACHIEVEMENT_SIGNAL,
                                                 ACHIEVEMENT_UNDERWATER_BONUS, ACHIEVEMENT_UNDERGROUND_BONUS,
                                                 ACHIEVEMENT_FINAL_BONUS};
        EXPECT_EQ(user.achievements[size_t(kBonusAchievements[b - 1])], b <= kWholeAreas ? 1 : 0) << "bonus " << b;
    }
    EXPECT_GE(run.achievementBoardsShown(), 1);
    // Every story the shipped campaign reaches, in order.
    std::vector<int> stories;
    for (int s = 1; s <= std::min(kWholeAreas + 1, 5); ++s) stories.push_back(s);
    if (kShippedLevels == kCampaignLevels) stories.insert(stories.end(), {6, 7});
    EXPECT_EQ(run.storiesSeen(), stories);
    if (kShippedLevels == kCampaignLevels) {
        // The whole game: all 22 achievements and the five totems.
        for (int id : achievementIds())
            EXPECT_EQ(user.achievements[size_t(id)], 1) << findAchievementKind(id)->key;
        EXPECT_EQ(user.percentageComplete, 100);
    }
    run.expectACleanSession();
}

}  // namespace
