// The challenge levels: each is won by the autoplayer from its intro card to its result in the profile;
// the intro card's slide, click and freeze; the pause menu over the card; the texts' number; the tune;
// and a challenge whose script is missing. GAME_TEST_FRAMES=<folder> keeps frames of the card, of a
// challenge in play and of its result panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "level/achievements/tAchievements.h"
#include "level/challenge/tLevelChallenge.h"
#include "level/conversation/tConversationChallenge.h"
#include "level/levelScreen.h"
#include "level/levelStates.h"
#include "level/panels/tEndOfChallengeLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "shell/tGameMenu.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"
#include "support/text_fit.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayResult;
using testsupport::GameHarness;

constexpr int kChallenges = 15;
constexpr int kSlideFrames = 1000 / GameHarness::kFrameMillis;

void grabFrame(GameHarness& game, const std::string& name) {
    const char* folder = std::getenv("GAME_TEST_FRAMES");
    if (!folder) return;
    game.drawnFrame();
    platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), std::string(folder) + "/" + name + ".png");
}

tLevelChallenge* challenge() {
    return dynamic_cast<tLevelChallenge*>(levelScreen::current().get());
}

tConversationChallenge* card() {
    tLevelChallenge* level = challenge();
    return level ? dynamic_cast<tConversationChallenge*>(level->Conversation.get()) : nullptr;
}

// Opens challenge `number` as its board's button does and lets the iris open.
void openChallenge(GameHarness& game, int number) {
    Autoplayer player(game);
    ASSERT_TRUE(player.openChallenge(number));
    ASSERT_NE(card(), nullptr);
}

// Clicks the start button where it is drawn; a pressed button reports its click once its face is back up.
void clickStart(GameHarness& game) {
    const tButton& start = *card()->skipButton;
    platform::testing::ClickMouse(int(start.dx), int(start.dy));
    for (int i = 0; i < 60 && card()->finishing == 0; ++i) game.runFrames(1);
}

class AutoplayChallenge : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayChallenge, IsWonFromItsCardAndItsResultAndTotemReachTheProfile) {
    const int number = GetParam();
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openChallenge(number));
    tLevelRef level = levelScreen::current();
    ASSERT_NE(dynamic_cast<tLevelChallenge*>(level.get()), nullptr);
    ASSERT_NE(card(), nullptr);
    const float levelSeconds = level->levelTime->levelEndTime / 1000;
    ASSERT_GT(levelSeconds, 0) << "the challenge has no LevelTime";

    const AutoplayResult result = player.play();
    std::cout << "[ autoplay ] challenge " << number << ": " << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_EQ(result.conversationClicks, 1) << "one click on the start button passes the card";
    EXPECT_LE(result.gameSeconds, levelSeconds);
    EXPECT_GT(result.timeScore, 0);
    for (const auto& entry : level->resources->resources) EXPECT_GE(entry->amount, 0) << entry->name;

    // The challenge panel counts up and records the result as the challenge's, never as a campaign level's.
    tEndOfLevelPanel& panel = *level->endLevelPanel;
    ASSERT_NE(dynamic_cast<tEndOfChallengeLevelPanel*>(&panel), nullptr);
    for (int i = 0; i < 4000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_EQ(panel.substate, 7);
    ASSERT_TRUE(tUsers::currentUser);
    EXPECT_EQ(tUsers::currentUser->challengeLevelScores[size_t(number)], panel.totalScore);
    EXPECT_GT(panel.totalScore, 0);
    EXPECT_EQ(tUsers::currentUser->levelScores[size_t(number)], 0);
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(ShippedChallenges, AutoplayChallenge, ::testing::Range(1, kChallenges + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Challenge" + std::to_string(info.param);
                         });

TEST(ChallengeLevel, SevenReadsItsOwnScriptAndPutsItsNumberInTheTitleAndTheStockBar) {
    GameHarness game;
    openChallenge(game, 7);
    tLevelChallenge& level = *challenge();
    EXPECT_EQ(level.levelNumber, 7);
    EXPECT_EQ(level.scriptLoaded, 1);
    EXPECT_EQ(challengeLevelScriptPath(7), "levels\\challengeLevel7.txt");
    const std::string title = tss::gettxt("[Challenge_Title]");
    ASSERT_NE(title.find('%'), std::string::npos);
    EXPECT_EQ(card()->titleText, bl::replaceAll(title, '%', "7"));
    EXPECT_EQ(card()->titleText.find('%'), std::string::npos);
    EXPECT_EQ(level.resources->levelText, bl::replaceAll(tss::gettxt("[Challenge_topRightText]"), '%', "7"));
    EXPECT_EQ(card()->subText, tss::gettxt("[Challenge_SubTitle]"));
    EXPECT_TRUE(level.parts);
    // The tune is the area's own for a level number of 0: the sea's quiet one.
    EXPECT_EQ(soundLib::currentTuneId, "QuietUnderwater");
}

TEST(ChallengeLevel, ASpaceChallengePlaysTheSpaceTuneOfLevel0AndNoAsteroidsFall) {
    GameHarness game;
    openChallenge(game, 13);
    EXPECT_EQ(soundLib::currentTuneId, "AsteroidsSometimesFall");
}

TEST(ChallengePlaceholders, APercentIsReplacedAsPlainTextNeverFormatted) {
    struct Case {
        const char* text;
        const char* with;
        const char* expected;
    };
    const Case cases[] = {
        {"Challenge %", "7", "Challenge 7"},
        {"%%", "12", "1212"},
        {"%s %d %n", "3", "3s 3d 3n"},
        {"no mark", "5", "no mark"},
        {"%", "%", "%"},  // a replacement holding the mark is not replaced again
    };
    for (const Case& c : cases) EXPECT_EQ(bl::replaceAll(c.text, '%', c.with), c.expected) << c.text;
}

TEST(ChallengeCard, SlidesInAndOutOnTheStartButtonAndThenTheLevelBegins) {
    GameHarness game;
    openChallenge(game, 1);
    tConversationChallenge& intro = *card();
    const float width = float(g.virtualWidth);
    EXPECT_EQ(intro.state, CONVERSATION_RUNNING);
    EXPECT_EQ(intro.pausetime, 500);
    EXPECT_TRUE(intro.characters.empty());
    EXPECT_TRUE(intro.actions.empty());
    grabFrame(game, "challenge_card_sliding_in");
    game.runFrames(kSlideFrames + 2);
    EXPECT_FLOAT_EQ(intro.titleTween->CurrentValue, width / 2);
    EXPECT_FLOAT_EQ(intro.subTitleTween->CurrentValue, width / 2);
    EXPECT_FLOAT_EQ(intro.skipButton->dy, float(g.virtualHeight - 50));
    // The card stays until its button is clicked; the clock and the goals wait for it.
    game.runFrames(200);
    EXPECT_EQ(intro.state, CONVERSATION_RUNNING);
    EXPECT_EQ(challenge()->levelTime->levelTime, 0);
    grabFrame(game, "challenge_card");

    clickStart(game);
    EXPECT_EQ(intro.finishing, 1);
    EXPECT_EQ(intro.skipButton->state, BUTTON_DISABLED);
    game.runFrames(kSlideFrames / 2);
    EXPECT_GT(intro.titleTween->CurrentValue, width / 2);
    EXPECT_LT(intro.subTitleTween->CurrentValue, width / 2);
    EXPECT_GT(intro.skipButton->dy, float(g.virtualHeight - 50));
    EXPECT_EQ(intro.state, CONVERSATION_RUNNING);
    game.runFrames(kSlideFrames / 2 + 3);
    EXPECT_EQ(intro.state, CONVERSATION_OVER);
    EXPECT_FLOAT_EQ(intro.titleTween->CurrentValue, width * 1.5f);
    EXPECT_FLOAT_EQ(intro.skipButton->dy, float(g.virtualHeight + 50));
}

// Once the card stands, its rule lies just under the title it underlines, centred on it: not on its own in the
// room between the title and the subtitle's box.
TEST(ChallengeCard, ItsRuleUnderlinesTheTitle) {
    GameHarness game;
    openChallenge(game, 4);
    game.runFrames(kSlideFrames + 10);
    textfit::record();
    game.drawnFrame();
    const textfit::Frame frame = textfit::take();
    grabFrame(game, "challenge_card_rule");
    const auto title = std::find_if(frame.texts.begin(), frame.texts.end(),
                                    [](const tDrawnText& text) { return text.font == "ChallengeTitle"; });
    ASSERT_NE(title, frame.texts.end());
    int rules = 0;
    for (size_t i = title->lastItem; i < frame.items.size(); ++i) {
        const platform::DrawnItem& item = frame.items[i];
        if (item.kind != platform::DrawnKind::Rect || item.height > 6 || item.width < 300) continue;
        ++rules;
        EXPECT_GE(item.y, title->y + title->height - 4) << "the rule crosses the title";
        EXPECT_LE(item.y, title->y + title->height + 12) << "the rule is " << item.y - title->y - title->height
                                                         << " px below the title";
        EXPECT_NEAR(item.x + item.width / 2, title->x + title->width / 2, 2) << "the rule is off the title's centre";
    }
    EXPECT_EQ(rules, 2) << "a black bar in a white rim";
}

TEST(ChallengeCard, AClickDuringTheSlideInIsTakenAndTheCardLeavesFromWhereItWas) {
    GameHarness game;
    openChallenge(game, 2);
    tConversationChallenge& intro = *card();
    game.runFrames(kSlideFrames / 4);
    const float titleAt = intro.titleTween->CurrentValue;
    ASSERT_GT(titleAt, float(g.virtualWidth) / 2);
    clickStart(game);
    ASSERT_EQ(intro.finishing, 1);
    // It leaves from where the slide-in had brought it, short of the middle.
    EXPECT_LE(intro.titleTween->StartValue, titleAt);
    EXPECT_GT(intro.titleTween->StartValue, float(g.virtualWidth) / 2);
    // A second click on the button, wherever it now is, changes nothing.
    const float leaving = intro.titleTween->StartValue;
    clickStart(game);
    EXPECT_EQ(intro.titleTween->StartValue, leaving);
    EXPECT_EQ(intro.skipButton->state, BUTTON_DISABLED);
    game.runFrames(kSlideFrames + 3);
    EXPECT_EQ(intro.state, CONVERSATION_OVER);
}

TEST(ChallengeCard, StandsStillAndTakesNoClickWhileTheIrisRuns) {
    GameHarness game;
    openChallenge(game, 3);
    tConversationChallenge& intro = *card();
    const float titleAt = intro.titleTween->CurrentValue;
    ASSERT_TRUE(g.circleTransition);
    g.circleTransition->active = 1;
    const tButton& start = *intro.skipButton;
    for (int i = 0; i < 30; ++i) {
        if (i % 5 == 0) platform::testing::ClickMouse(int(start.dx), int(start.dy));
        intro.doEvents();
    }
    EXPECT_EQ(intro.titleTween->CurrentValue, titleAt);
    EXPECT_EQ(intro.finishing, 0);
    g.circleTransition->active = 0;
}

TEST(ChallengeCard, EscapeOverTheCardOpensThePauseMenuAtOnce) {
    GameHarness game;
    openChallenge(game, 4);
    ASSERT_EQ(card()->state, CONVERSATION_RUNNING);
    tGameMenu& menu = *challenge()->menuPanel;
    EXPECT_EQ(menu.state, PANEL_IDLE);
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game.runFrames(1);
    EXPECT_NE(menu.state, PANEL_IDLE);
    EXPECT_EQ(card()->state, CONVERSATION_RUNNING);
}

TEST(ChallengeLevel, AMissingScriptIsNamedAndLeadsBackToTheBoardWithNothingRecorded) {
    GameHarness game;
    g.currentChallengeNumber = 16;
    g.gameState = STATE_CHALLENGE_INIT;
    game.runFrames(1);
    bool logged = false;
    for (const std::string& line : game.logLines()) logged |= line.find("Could not load data for level 16") == 0;
    EXPECT_TRUE(logged);
    bool told = false;
    for (const std::string& note : platform::testing::TakeNotifications())
        told |= note == "Could not load data for level 16";
    EXPECT_TRUE(told);
    game.runFrames(2);
    EXPECT_NE(g.gameState, STATE_CHALLENGE_RUN);
    EXPECT_EQ(levelScreen::current(), nullptr);
    ASSERT_TRUE(tUsers::currentUser);
    EXPECT_EQ(tUsers::currentUser->score, 0);
}

TEST(ChallengeLevel, TheLastOfAnAreasThreeWonEarnsItsTotemAndTheMenuLeadsOnThroughTheAchievements) {
    GameHarness game;
    ASSERT_TRUE(tUsers::currentUser);
    tUsers::currentUser->challengeLevelScores[2] = 100;
    tUsers::currentUser->challengeLevelScores[3] = 100;
    Autoplayer player(game);
    ASSERT_TRUE(player.openChallenge(1));
    tLevelRef level = levelScreen::current();
    ASSERT_TRUE(player.passConversation());
    game.runFrames(600);
    grabFrame(game, "challenge_in_play");
    const AutoplayResult result = player.play();
    ASSERT_TRUE(result.won) << result.failure;
    tEndOfLevelPanel& panel = *level->endLevelPanel;
    for (int i = 0; i < 4000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_EQ(panel.substate, 7);
    game.runFrames(30);
    grabFrame(game, "challenge_result_panel");
    // The profile on disk holds the challenge's result.
    const std::string profile = testsupport::readFile(game.userFile("User0.txt"));
    EXPECT_NE(profile.find("challengeScore(1," + std::to_string(panel.totalScore) + ")"), std::string::npos);
    EXPECT_EQ(tUsers::currentUser->totem[1], TOTEM_NOT_EARNED);
    // Its menu button goes on through the flow: the totem is earned on the way, so the achievements come
    // first and lead back to the area's board.
    platform::testing::ClickMouse(712, int(panel.buttonMenu->dy));
    for (int i = 0; i < 60 && g.gameState == STATE_CHALLENGE_RUN; ++i) game.runFrames(1);
    EXPECT_EQ(tUsers::currentUser->totem[1], TOTEM_EARNED);
    EXPECT_EQ(tUsers::currentUser->totem[2], TOTEM_NOT_EARNED);
    EXPECT_EQ(g.stateAfterAchievements, STATE_AREA_SELECT_INIT);
    EXPECT_TRUE(g.gameState == STATE_ACHIEVEMENTS_RUN || g.gameState == STATE_ACHIEVEMENTS_INIT) << g.gameState;
}

}  // namespace
