// The tutorial: its arrow's placing and swing, the level played by following its own arrow (each waiting
// step goes on only once the player did what it asked), and what the tutorial does with keys, the menu
// button, a window left (it dims and says it waits) and a missing script.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "level/buildings/tBuildings.h"
#include "level/conversation/conversationSteps.h"
#include "level/conversation/tAction.h"
#include "level/conversation/tConversation.h"
#include "level/panels/tLevelTime.h"
#include "level/tutorial/tArrow.h"
#include "level/tutorial/tLevelTutorial.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tGameMenu.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

using testsupport::Autoplayer;
using testsupport::GameHarness;

std::shared_ptr<tLevel> tutorial() {
    return liveScreen<tLevel>(STATE_TUTORIAL_RUN);
}

TEST(TutorialArrow, StandsItsDistanceFromTheTargetInItsDirection) {
    struct Case {
        float x, y, angle, dist, wantX, wantY;
    };
    const Case cases[] = {
        {290, 230, 45, 150, 396.066f, 123.934f},  // up and to the right
        {570, 237, 0, 150, 570, 87},              // straight above
        {20, 20, 135, 150, 126.066f, 126.066f},   // down and to the right
        {100, 100, 90, 50, 150, 100},             // to the right
    };
    for (const Case& c : cases) {
        tArrow arrow;
        arrow.reposition(c.x, c.y, c.angle, c.dist);
        EXPECT_EQ(arrow.active, 1);
        EXPECT_NEAR(arrow.dx, c.wantX, 0.01f) << c.angle;
        EXPECT_NEAR(arrow.dy, c.wantY, 0.01f) << c.angle;
        EXPECT_EQ(arrow.targetx, c.x);
        EXPECT_EQ(arrow.rotation, c.angle);
    }
}

// The arrow stands 150 px from what it shows and swings 40 px towards it: at the near end of the swing its
// tip (the picture's lowest drawn row, below its centre) touches what it shows, not the air above it.
TEST(TutorialArrow, ItsTipTouchesWhatItShowsAtTheNearEndOfItsSwing) {
    GameHarness game;
    const tArrowRef arrow = tArrow::init();
    ASSERT_NE(arrow->img, g.imgNoImage);
    const platform::Pixmap pixels = platform::ImageFramePixels(arrow->img, 0);
    int lowest = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (platform::alphaOf(pixels.at(x, y)) > 128) lowest = y;
    ASSERT_GE(lowest, 0);
    const float tipBelowCentre = float(lowest) - float(pixels.height) / 2;
    constexpr float kStandOff = 150;  // every pointing step's distance
    const float nearest = kStandOff - tArrow::kBobDistance - tipBelowCentre;
    EXPECT_GE(nearest, -4) << "the tip goes into what it shows";
    EXPECT_LE(nearest, 8) << "the tip stops short of what it shows";
}

TEST(TutorialArrow, SwingsAlongItsOwnAxisOnceEveryPeriod) {
    tArrow arrow;
    arrow.maxTime = tArrow::kBobMillis;
    arrow.oDist = tArrow::kBobDistance;
    arrow.reposition(290, 230, 45, 150);
    g.gameDelta = 0.3f;  // a quarter of the swing: the farthest out
    arrow.doEvents();
    EXPECT_NEAR(arrow.ox, 40 * std::sin(float(M_PI) / 4), 0.01f);
    EXPECT_NEAR(arrow.oy, -40 * std::cos(float(M_PI) / 4), 0.01f);
    g.gameDelta = 0.3f;  // half way: back at rest
    arrow.doEvents();
    EXPECT_NEAR(arrow.ox, 0, 0.01f);
    // A long frame of several swings keeps only where in the swing it ends.
    g.gameDelta = 3.9f;
    arrow.doEvents();
    EXPECT_GE(arrow.timer, 0);
    EXPECT_LE(arrow.timer, arrow.maxTime);
    EXPECT_NEAR(arrow.timer, 900, 0.5f);
    g.gameDelta = 0;
}

TEST(TutorialArrow, IsDrawnOnlyInAFrameAStepPointedIn) {
    GameHarness game;
    tArrowRef arrow = tArrow::init();
    ASSERT_TRUE(arrow->img);
    arrow->reposition(290, 230, 45, 150);
    arrow->draw();
    EXPECT_EQ(arrow->active, 0);
    // A frame without a pointing step leaves it unshown until the next reposition or active flag.
    arrow->draw();
    EXPECT_EQ(arrow->active, 0);
}

TEST(Tutorial, FollowingItsArrowEveryWaitingStepEndsOnlyOnceItsActionIsDone) {
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openTutorial());
    std::shared_ptr<tLevel> level = tutorial();
    ASSERT_TRUE(level);
    // The dialogue runs with no skip button, whatever the conversation setting.
    EXPECT_EQ(level->Conversation->hideButton, 1);
    EXPECT_EQ(level->Conversation->state, CONVERSATION_TUTORIAL);

    const testsupport::TutorialResult result = player.followTutorial(150);
    ASSERT_TRUE(result.finished) << result.failure;
    // Where each pointing step stood the arrow, and what the player had to click at each step that waits
    // for a click (the others wait for the work to be done).
    const std::map<int, std::pair<float, float>> aims = {
        {ACTION_POINTARROWATHUT, {290, 230}},    {ACTION_POINTARROWATWOODPILE, {414, 243}},
        {ACTION_POINTATWOODRESOURCE, {143, 17}}, {ACTION_POINTATHOUSE, {570, 237}},
        {ACTION_POINTATWORKERS, {20, 20}},       {ACTION_POINTATSAWMILL, {850, 400}},
    };
    const std::map<int, std::string> clicks = {
        {ACTION_WAITFORWOODPILECLICK, "clear wood"}, {ACTION_WAITFORWOODPILECLICK2, "clear wood"},
        {ACTION_WAITCLICKONHOUSE, "build house"},    {ACTION_WAITCLICKONHOUSE2, "build house"},
        {ACTION_WAITFORGATHERER, "gather sawmill"},
    };
    std::set<int> seen;
    for (const auto& step : result.steps) {
        seen.insert(step.actionType);
        if (auto aim = aims.find(step.actionType); aim != aims.end()) {
            EXPECT_TRUE(step.arrowShown) << "step of kind " << step.actionType;
            EXPECT_EQ(step.arrowX, aim->second.first);
            EXPECT_EQ(step.arrowY, aim->second.second);
        } else {
            EXPECT_FALSE(step.arrowShown) << "step of kind " << step.actionType;
        }
        if (!step.waited) continue;
        EXPECT_FALSE(step.endedUnasked) << "step of kind " << step.actionType;
        if (auto wanted = clicks.find(step.actionType); wanted != clicks.end()) {
            EXPECT_EQ(step.clicked.rfind(wanted->second, 0), 0u) << step.clicked;
        }
    }
    // Every kind of tutorial step is in the dialogue.
    for (int kind = ACTION_POINTARROWATHUT; kind <= ACTION_WAITFORWOOD; ++kind)
        EXPECT_TRUE(seen.count(kind)) << kind;
    // The last step's click leaves for the main menu with the tunes stopped.
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
}

// Keys, the menu button and a window left behind, all in the middle of the dialogue.
TEST(Tutorial, NoKeyOpensTheMenuButTheMenuButtonDoesAndALeftWindowFreezesIt) {
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openTutorial());
    std::shared_ptr<tLevel> level = tutorial();
    ASSERT_TRUE(level);
    game.runFrames(60);
    ASSERT_NE(level->conversationState(), CONVERSATION_OVER);

    for (int key : {platform::KEY_ESCAPE, platform::KEY_SPACE}) {
        platform::testing::PressKey(key);
        game.runFrames(30);
        EXPECT_EQ(level->menuPanel->state, PANEL_IDLE) << key;
    }

    // Away from the window: nothing moves, and no pause menu comes up.
    const float clock = level->levelTime->levelTime;
    const float swing = level->tutorialArrow->timer;
    platform::testing::LoseFocus();
    game.runFrames(60);
    EXPECT_EQ(level->menuPanel->state, PANEL_IDLE);
    EXPECT_EQ(level->tutorialArrow->timer, swing);
    EXPECT_EQ(level->levelTime->levelTime, clock);
    platform::testing::GainFocus();
    game.runFrames(5);
    EXPECT_NE(level->tutorialArrow->timer, swing);

    // The menu button stands on the screen for the whole dialogue and opens the menu.
    tButton& button = *level->menuButton;
    EXPECT_LT(button.dy, float(g.virtualHeight));
    const tAction* line = level->Conversation->currentStep();
    platform::testing::ClickMouse(int(button.dx), int(button.dy));
    game.runFrames(30);
    EXPECT_NE(level->menuPanel->state, PANEL_IDLE);
    EXPECT_EQ(level->Conversation->currentStep(), line);  // the click was the menu's, not the line's
    EXPECT_NE(level->conversationState(), CONVERSATION_OVER);
}

// Clicks through the dialogue's lines (away from every button) until the step of `kind` runs.
bool clickOnTo(GameHarness& game, tLevel& level, int kind) {
    for (int frame = 0; frame < 3000; ++frame) {
        const tAction* step = level.Conversation->currentStep();
        if (!step) return false;
        if (step->actionType == kind) return true;
        if (frame % 20 == 19) platform::testing::ClickMouse(512, 600);
        game.runFrames(1);
    }
    return false;
}

// A waiting step keeps the arrow on what the pointing step before it showed, every frame until it ends.
TEST(Tutorial, TheArrowStaysOnThePileWhileTheStepWaitsForTheClick) {
    GameHarness game;
    Autoplayer player(game);
    ASSERT_TRUE(player.openTutorial());
    std::shared_ptr<tLevel> level = tutorial();
    ASSERT_TRUE(level);
    ASSERT_TRUE(clickOnTo(game, *level, ACTION_WAITFORWOODPILECLICK));
    for (int frame = 0; frame < 120; ++frame) {
        level->doEvents();
        ASSERT_EQ(level->Conversation->currentStep()->actionType, ACTION_WAITFORWOODPILECLICK);
        EXPECT_EQ(level->tutorialArrow->active, 1) << "frame " << frame;
        EXPECT_EQ(level->tutorialArrow->targetx, 414);
        EXPECT_EQ(level->tutorialArrow->targety, 243);
        level->draw();
    }
}

// Away from the window the tutorial dims and says that it waits; back at the window the sign is gone.
TEST(Tutorial, ALeftWindowShowsThatTheTutorialWaits) {
    GameHarness game;
    Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openTutorial());
    ASSERT_TRUE(tutorial());
    game.runFrames(30);
    const platform::Pixmap before = platform::GrabPixmap(0, 0, 1024, 768);
    platform::testing::LoseFocus();
    game.runFrames(2);
    const platform::Pixmap away = platform::GrabPixmap(0, 0, 1024, 768);
    platform::testing::GainFocus();
    game.runFrames(2);
    const platform::Pixmap back = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(away, std::string(folder) + "/tutorial-away.png");
    // The sky at the upper right, well away from the sign's lines and the moving leaves' usual paths.
    auto brightness = [](const platform::Pixmap& shot, int x, int y) {
        const uint32_t p = shot.at(x, y);
        return int(platform::redOf(p)) + platform::greenOf(p) + platform::blueOf(p);
    };
    int darker = 0, samples = 0;
    for (int x = 560; x < 1000; x += 40)
        for (int y = 200; y < 300; y += 20) {
            ++samples;
            darker += brightness(away, x, y) * 10 < brightness(before, x, y) * 6;
        }
    EXPECT_GT(darker, samples * 9 / 10) << "the screen is dimmed";
    // Its words stand bright on the dimmed screen.
    int bright = 0;
    for (int x = 380; x < 640; ++x) bright += brightness(away, x, 352) > 600;
    EXPECT_GT(bright, 10);
    int stillDark = 0;
    for (int x = 560; x < 1000; x += 40)
        stillDark += brightness(back, x, 250) * 10 < brightness(before, x, 250) * 6;
    EXPECT_EQ(stillDark, 0) << "the sign goes with the window's return";
}

// A tutorial whose script is not there opens as an empty level after the message, and keeps running.
class TutorialWithoutItsScript : public tLevelTutorial {
public:
    void loadLevelData() override { loadScript("levels\\no_such_tutorial.txt"); }
};

TEST(Tutorial, WithoutItsScriptItOpensEmptyAfterTheMessage) {
    GameHarness game;
    g.gameState = STATE_TUTORIAL_RUN;
    auto level = std::make_shared<TutorialWithoutItsScript>();
    level->init(0);
    const std::vector<std::string> notes = platform::testing::TakeNotifications();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Could not load data for level 0");
    EXPECT_TRUE(level->levelData.empty());
    EXPECT_EQ(g.gameState, STATE_TUTORIAL_RUN);
    ASSERT_TRUE(level->tutorialArrow);
    ASSERT_TRUE(level->Conversation);
    for (int i = 0; i < 120; ++i) {
        level->doEvents();
        level->draw();
    }
}

}  // namespace
