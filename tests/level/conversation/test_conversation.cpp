// A level's opening scene played headless through the real main loop: its steps run in order, a click
// goes on, the skip button ends it, and the level (clock, goal panel, pause menu) waits for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/conversation/tConversation.h"
#include "level/levelScreen.h"
#include "level/levelStates.h"
#include "level/panels/tLevelTime.h"
#include "level/tLevel.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tGameMenu.h"
#include "shell/tUser.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

using testsupport::Autoplayer;
using testsupport::AutoplayOptions;
using testsupport::GameHarness;

// A small village: the ground, the hut and one house to mend, then the scene's lines.
std::vector<std::string> village(const std::vector<std::string>& scene) {
    std::vector<std::string> lines = {"LevelStyle(1)", "StartingPeople(2)", "LevelTime(240)", "resource_wood(10)"};
    for (int x = 3; x <= 22; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",14)");
    lines.insert(lines.end(), {"building_chiefhut(5,13)", "building_house(16,13)", "target_houses(1)"});
    lines.insert(lines.end(), scene.begin(), scene.end());
    return lines;
}

const std::vector<std::string> kScene = {
    "ConversationAction(ZEVO,1,1,100,200,)",             // slow: 3 s to walk in
    "ConversationAction(DIDUDE,1,2,50000,824,)",         // in at once
    "ConversationAction(Zevo,2,5,0,0,[conv_level1_1])",  // the name as the script spells it
    "ConversationAction(DIDUDE,2,5,0,0,\"Hello %PLAYERNAME%\")",
    "ConversationAction(ZEVO,1,3,50000,0,)",
    "ConversationAction(DIDUDE,1,4,50000,0,)",
};

class OpeningScene : public ::testing::Test {
protected:
    void open(const std::vector<std::string>& scene, AutoplayOptions options = {}) {
        testsupport::writeLevelScript(dataCopy_, 1, village(scene));
        player_ = std::make_unique<Autoplayer>(game_, options);
        ASSERT_TRUE(player_->openLevel(1));
        level_ = levelScreen::current();
        ASSERT_TRUE(level_);
        scene_ = level_->Conversation.get();
        ASSERT_TRUE(scene_);
    }
    // The index of the step that runs now; the step count once all are done.
    int stepIndex() const {
        auto at = std::find_if(scene_->actions.begin(), scene_->actions.end(),
                               [](const auto& step) { return step->actionFinished == 0; });
        return int(at - scene_->actions.begin());
    }
    void clickAndRun(int x = 512, int y = 300) {
        platform::testing::ClickMouse(x, y);
        game_.runFrames(1);
    }
    void runUntilPauseIsOver() {
        for (int i = 0; i < 60 && scene_->pausetime > 0; ++i) game_.runFrames(1);
        ASSERT_LE(scene_->pausetime, 0);
    }

    testsupport::TempDir dataCopy_;
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
    std::unique_ptr<Autoplayer> player_;
    tLevelRef level_;
    tConversation* scene_ = nullptr;
};

TEST_F(OpeningScene, StepsRunInOrderAClickGoesOnAndTheLevelWaits) {
    tUsers::currentUser = std::make_shared<tUser>();
    tUsers::currentUser->name = "Mira";
    open(kScene);
    ASSERT_EQ(scene_->actions.size(), 6u);
    EXPECT_EQ(scene_->state, CONVERSATION_RUNNING);
    EXPECT_EQ(scene_->actions[3]->text, "Hello Mira") << "a line given in quotes, with the player's name";

    // The pause after the iris: a click is left to the level, and no step has begun.
    clickAndRun();
    EXPECT_TRUE(scene_->characters.empty());
    runUntilPauseIsOver();

    game_.runFrames(10);
    ASSERT_EQ(scene_->characters.size(), 1u);
    const tCharacter& zevo = *scene_->characters.front();
    EXPECT_GT(zevo.dx, -100.0f);
    EXPECT_LT(zevo.dx, 200.0f);
    EXPECT_EQ(stepIndex(), 0) << "walking in takes its time";

    clickAndRun();
    EXPECT_EQ(zevo.dx, 200.0f) << "a click puts the walker in place";
    EXPECT_EQ(stepIndex(), 1);
    game_.runFrames(2);  // Didude runs in at once, from the right, mirrored
    EXPECT_EQ(stepIndex(), 2);
    ASSERT_EQ(scene_->characters.size(), 2u);
    EXPECT_EQ(scene_->characters.front()->name, "DIDUDE") << "a newcomer stands behind";
    EXPECT_EQ(scene_->characters.front()->scale, -1.0f);
    EXPECT_EQ(scene_->characters.front()->dx, 824.0f);

    // A line waits for its click; the speaker talks, the other listens.
    game_.runFrames(30);
    EXPECT_EQ(stepIndex(), 2);
    const tCharacter& didude = *scene_->characters.front();
    EXPECT_TRUE(zevo.frame == 2 || zevo.frame == 3) << zevo.frame;
    EXPECT_EQ(didude.frame, 1) << "Didude listening shows his expression-1 face";

    // Meanwhile the clock, the goal panel and the pause menu wait.
    EXPECT_EQ(level_->levelTime->timerXPosition, level_->levelTime->timerXStart);
    EXPECT_EQ(level_->levelTime->levelStarted, 0);
    platform::testing::PressKey(platform::KEY_ESCAPE);
    game_.runFrames(1);
    EXPECT_EQ(level_->menuPanel->state, PANEL_IDLE);

    clickAndRun();
    EXPECT_EQ(stepIndex(), 3);
    clickAndRun();
    EXPECT_EQ(stepIndex(), 4);
    game_.runFrames(4);
    EXPECT_EQ(scene_->state, CONVERSATION_OVER);
    EXPECT_EQ(zevo.dx, -200.0f);
    EXPECT_EQ(didude.dx, 1224.0f);

    // Over: the clock slides in, and it starts with the first worker sent.
    game_.runFrames(120);
    EXPECT_EQ(level_->levelTime->timerXPosition, level_->levelTime->timerXEnd);
    EXPECT_EQ(level_->levelTime->levelTime, 0.0f);
    const testsupport::AutoplayResult result = player_->play();
    EXPECT_TRUE(result.won) << result.failure;
    EXPECT_EQ(result.conversationClicks, 0);
    EXPECT_GT(result.gameSeconds, 0);
}

TEST_F(OpeningScene, TheSkipButtonEndsTheWholeScene) {
    open(kScene);
    runUntilPauseIsOver();
    game_.runFrames(5);
    clickAndRun(int(scene_->skipButton->dx), int(scene_->skipButton->dy));
    EXPECT_EQ(scene_->skipButton->state, BUTTON_PRESSED);
    game_.runFrames(10);  // the button's press
    EXPECT_EQ(scene_->state, CONVERSATION_OVER);
    EXPECT_EQ(stepIndex(), 0) << "the steps left are never run";
    EXPECT_EQ(scene_->characters.size(), 1u);
}

TEST_F(OpeningScene, TheAutoplayerSkipsTheSceneAndWins) {
    open(kScene, AutoplayOptions{.skipConversations = true});
    const testsupport::AutoplayResult result = player_->play();
    EXPECT_TRUE(result.won) << result.failure;
    EXPECT_EQ(result.conversationClicks, 1);
}

TEST_F(OpeningScene, SwitchedOffInTheOptionsItNeverShows) {
    g.skipConversations = 1;
    open(kScene);
    EXPECT_EQ(scene_->state, CONVERSATION_OVER);
    game_.runFrames(60);
    EXPECT_TRUE(scene_->characters.empty());
    EXPECT_EQ(level_->levelTime->timerXPosition, level_->levelTime->timerXEnd) << "the clock slid in at once";
}

TEST_F(OpeningScene, AMisspeltCharacterOrStepIsLoggedAndLeftOut) {
    open({"ConversationAction(ZEEVO,1,1,500,200,)", "ConversationAction(ZEVO,1,77,0,0,)",
          "ConversationAction(ZEVO,1,1,5000,200,)", "ConversationAction(ZEEVO,2,5,0,0,\"Who?\")",
          "ConversationAction(ZEVO,2,5,0,0,\"Me.\")"});
    ASSERT_EQ(scene_->actions.size(), 2u);
    EXPECT_EQ(scene_->actions[1]->text, "Me.");
    const std::vector<std::string> log = game_.logLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("unknown character \"ZEEVO\"") != l.npos; }),
              2);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("unknown kind 77") != l.npos; }),
              1);
    int clicks = 0;
    EXPECT_TRUE(player_->passConversation(&clicks));
    EXPECT_EQ(clicks, 1) << "the one line left";
}

TEST_F(OpeningScene, ALevelWithoutAScenePlaysAtOnce) {
    open({});
    EXPECT_EQ(scene_->state, CONVERSATION_OVER);
}

}  // namespace
