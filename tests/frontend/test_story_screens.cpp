// The story screens and the credits played through the real main loop with the shipped scenes: Next steps
// through a scene and its end leads on into the campaign (or back to the map for a replay), the credits run by
// the clock and Skip ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/frontend_support.h"
#include "frontend/story/TStoryboard.h"
#include "frontend/story/TStoryboardTextbox.h"
#include "frontend/story/tCredits.h"
#include "frontend/worldMap/tAreaSelect.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/soundLib.h"

namespace {

using namespace frontendtest;

constexpr float kNextX = StoryPlaces::kNextX, kNextY = StoryPlaces::kNextY;

std::shared_ptr<TStoryboard> storyScreen() {
    return liveScreen<TStoryboard>(STATE_STORYBOARD_RUN);
}

void startStory(GameHarness& game, int story, int inFlow) {
    g.currentStoryboardNumber = story;
    g.storyboardInFlow = inFlow;
    g.gameState = STATE_STORYBOARD_INIT;
    game.runFrames(2);
}

// Log lines that say the shipped data lacks something a scene asks for.
void expectNothingMissing(GameHarness& game) {
    for (const std::string& line : game.logLines()) {
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
        EXPECT_EQ(line.find("story script names no"), std::string::npos) << line;
        EXPECT_EQ(line.find("There is no screen"), std::string::npos) << line;
    }
}

TEST(StoryScreens, TheFirstSceneStepsWithNextAndLeadsIntoLevel1) {
    GameHarness game;
    startStory(game, 1, 1);
    ASSERT_EQ(g.gameState, STATE_STORYBOARD_RUN);
    const auto scene = storyScreen();
    ASSERT_TRUE(scene);
    EXPECT_EQ(soundLib::currentTuneId, "TellMeAStory");
    const auto picture1 = scene->GetStoryboardImage("picture1");
    const auto picture2 = scene->GetStoryboardImage("picture2");
    const auto caption1 = scene->GetStoryboardTextbox("caption1");
    const auto title = scene->GetStoryboardCentredText("title");
    ASSERT_TRUE(picture1 && picture2 && caption1 && title);
    EXPECT_EQ(caption1->Text.find('['), std::string::npos) << "the caption is the text of its ID";
    EXPECT_GT(caption1->textBoxWidth, 100);
    ASSERT_TRUE(title->BitmapFont) << "the title's font file is shared with the font table";

    // The first step plays at once: the first picture slides in and its caption pops up.
    EXPECT_EQ(picture1->Visible, 1);
    EXPECT_EQ(picture2->Visible, 0);
    game.runFrames(120);
    EXPECT_FLOAT_EQ(picture1->XTween->CurrentValue, 512);
    EXPECT_EQ(caption1->Visible, 1);
    EXPECT_EQ(title->Visible, 1);
    grabFrame("story_1_step_1");

    // Next: the first picture slides out and hides, the second pops in.
    press(game, kNextX, kNextY);
    EXPECT_EQ(picture2->Visible, 1);
    game.runFrames(120);
    EXPECT_EQ(picture1->Visible, 0);
    EXPECT_EQ(caption1->Visible, 0);
    EXPECT_FLOAT_EQ(picture2->WidthTween->CurrentValue, float(platform::ImageWidth(picture2->Image)));
    grabFrame("story_1_step_2");
    press(game, kNextX, kNextY);
    game.runFrames(120);
    EXPECT_EQ(g.gameState, STATE_STORYBOARD_RUN);
    grabFrame("story_1_step_3");

    // The last Next reaches the end: the first level of the forest follows in the same frame.
    platform::testing::ClickMouse(int(kNextX), int(kNextY));
    for (int i = 0; i < 30 && g.gameState == STATE_STORYBOARD_RUN; ++i) game.runFrames(1);
    EXPECT_EQ(scene->Complete, 1);
    EXPECT_EQ(g.currentLevelNumber, 1);
    EXPECT_EQ(g.storyboardInFlow, 0);
    EXPECT_TRUE(runUntil(game, STATE_LEVEL_RUN, 3));
    expectNothingMissing(game);
}

struct SceneWay {
    int story;
    int inFlow;
    int expectedState;  // the create state the last Next leads to
    int expectedLevel;  // 30 when untouched
};

// Every shipped scene, played to its end by Next alone, leads where the campaign goes on.
TEST(StoryScreens, EveryShippedSceneEndsByNextAndLeadsOn) {
    const SceneWay ways[] = {
        {1, 0, STATE_AREA_SELECT_INIT, 30}, {2, 1, STATE_LEVEL_INIT, 16}, {3, 0, STATE_AREA_SELECT_INIT, 30},
        {4, 1, STATE_LEVEL_INIT, 46},       {5, 1, STATE_LEVEL_INIT, 61}, {6, 1, STATE_STORYBOARD_INIT, 30},
        {7, 0, STATE_CREDITS_INIT, 30},
    };
    GameHarness game;
    for (const SceneWay& way : ways) {
        g.currentLevelNumber = 30;
        startStory(game, way.story, way.inFlow);
        ASSERT_EQ(g.gameState, STATE_STORYBOARD_RUN) << "scene " << way.story;
        const auto scene = storyScreen();
        int presses = 0;
        while (g.gameState == STATE_STORYBOARD_RUN && presses < 10) {
            game.runFrames(90);
            if (way.story == 7 && presses == 3) grabFrame("story_7_the_end");
            platform::testing::ClickMouse(int(kNextX), int(kNextY));
            for (int i = 0; i < kPressFrames + 2 && g.gameState == STATE_STORYBOARD_RUN; ++i) game.runFrames(1);
            ++presses;
        }
        EXPECT_EQ(presses, way.story == 7 ? 4 : 3) << "scene " << way.story;
        EXPECT_EQ(scene->Complete, 1) << "scene " << way.story;
        EXPECT_EQ(g.gameState, way.expectedState) << "scene " << way.story;
        EXPECT_EQ(g.currentLevelNumber, way.expectedLevel) << "scene " << way.story;
        if (way.story == 6) {
            EXPECT_EQ(g.currentStoryboardNumber, 7);
        }
        // Out of the level that followed, so the next scene starts afresh.
        g.gameState = STATE_MAIN_MENU_INIT;
        game.runFrames(2);
    }
    expectNothingMissing(game);
}

TEST(StoryScreens, TheForestBoardsStoryButtonReplaysTheFirstSceneAndReturnsToTheMap) {
    GameHarness game;
    g.gameState = STATE_AREA_SELECT_INIT;
    game.runFrames(10);
    auto map = liveScreen<tAreaSelect>(STATE_AREA_SELECT_RUN);
    ASSERT_TRUE(map);
    click(game, MapPlaces::kForestIconX, MapPlaces::kForestIconY);
    game.runFrames(kZoomFrames);
    const auto film = map->levelAreas[0]->findButton(LEVEL_BUTTON_FILM, 1);
    ASSERT_TRUE(film);
    press(game, film->dx, film->dy);
    ASSERT_TRUE(runUntil(game, STATE_STORYBOARD_RUN, 3));
    EXPECT_EQ(g.currentStoryboardNumber, 1);
    for (int i = 0; i < 3; ++i) {
        game.runFrames(60);
        press(game, kNextX, kNextY);
    }
    EXPECT_TRUE(runUntil(game, STATE_AREA_SELECT_RUN, 3));
}

TEST(Credits, TheShippedCreditsRunByTheClockAndLeadToTheMainMenu) {
    GameHarness game;
    g.gameState = STATE_CREDITS_INIT;
    game.runFrames(2);
    ASSERT_EQ(g.gameState, STATE_CREDITS_RUN);
    const auto credits = liveScreen<tCredits>(STATE_CREDITS_RUN);
    ASSERT_TRUE(credits);
    EXPECT_EQ(soundLib::currentTuneId, "credits");
    EXPECT_FLOAT_EQ(credits->maxTime, 4500);
    const auto lines = credits->GetStoryboardTextbox("librariesLines");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->showBox, 0) << "the credits' captions stand without boxes";
    game.runFrames(100);
    grabFrame("credits_step_1");
    // Six steps of four and a half seconds, then the end.
    int frames = 0;
    while (g.gameState == STATE_CREDITS_RUN && frames < 6 * 300) {
        game.runFrames(1);
        if (++frames == 300) grabFrame("credits_step_2");
        if (frames == 580) grabFrame("credits_step_3");
    }
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
    // Each step lasts just over its 4500 ms: 282 frames of 16 ms, counted from the first frame after the start.
    EXPECT_NEAR(frames + 101, 6 * 282, 2);
    EXPECT_TRUE(runUntil(game, STATE_MAIN_MENU_RUN, 3));
    expectNothingMissing(game);
}

TEST(Credits, SkipOnTheFirstFrameReturnsToTheMenuWithTheSoundStopped) {
    GameHarness game;
    g.gameState = STATE_CREDITS_INIT;
    game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_CREDITS_RUN);
    platform::testing::ClickMouse(int(kNextX), int(kNextY));
    for (int i = 0; i < 30 && g.gameState == STATE_CREDITS_RUN; ++i) game.runFrames(1);
    ASSERT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
    EXPECT_TRUE(soundLib::currentTuneId.empty());
    game.runFrames(1);
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_RUN);
    EXPECT_EQ(soundLib::currentTuneId, "Menu");
}

}  // namespace

namespace {

// Every caption of every shipped scene, drawn alone as it stands once grown: its lines keep a margin from the
// box's dark edge on every side, and the box stays within the scene's frame.
TEST(StoryCaptions, EveryCaptionsLinesKeepAMarginInsideItsBox) {
    GameHarness game;
    platform::testing::DrawFrames(true);
    constexpr int kMargin = 8;
    constexpr int kFrameLeft = 218, kFrameRight = 806;  // the stand the scene's pictures rest on
    auto dark = [](uint32_t p) { return platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p) < 400; };
    int captions = 0;
    for (int story = 1; story <= 7; ++story) {
        startStory(game, story, 0);
        const auto scene = storyScreen();
        ASSERT_TRUE(scene) << "scene " << story;
        for (const TStoryboardObjectRef& object : scene->StoryboardObjects) {
            auto* box = dynamic_cast<TStoryboardTextbox*>(object.get());
            if (!box || box->showBox != 1) continue;
            ++captions;
            SCOPED_TRACE(box->Text);
            EXPECT_LE(box->textBoxWidth, kFrameRight - kFrameLeft - 2 * kMargin) << "wider than the frame";
            box->Visible = 1;
            box->XTween->CurrentValue = 512;
            box->YTween->CurrentValue = 384;
            box->WidthTween->CurrentValue = float(box->textBoxWidth);
            box->HeightTween->CurrentValue = float(box->textBoxHeight);
            platform::SetClsColor(255, 255, 255);
            platform::Cls();
            box->draw();
            const platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
            const int left = 512 - box->textBoxWidth / 2, top = 384 - box->textBoxHeight / 2;
            const int right = left + box->textBoxWidth, bottom = top + box->textBoxHeight;
            // The dark pixels inside the edge are the lines'; the nearest of them to each side of the box.
            int nearLeft = 1 << 20, nearRight = 1 << 20, nearTop = 1 << 20, nearBottom = 1 << 20;
            for (int y = top + box->border; y < bottom - box->border; ++y)
                for (int x = left + box->border; x < right - box->border; ++x) {
                    if (!dark(shot.at(x, y))) continue;
                    nearLeft = std::min(nearLeft, x - left);
                    nearRight = std::min(nearRight, right - 1 - x);
                    nearTop = std::min(nearTop, y - top);
                    nearBottom = std::min(nearBottom, bottom - 1 - y);
                }
            ASSERT_LT(nearLeft, 1 << 20) << "no lines drawn";
            EXPECT_GE(nearLeft, kMargin);
            EXPECT_GE(nearRight, kMargin);
            EXPECT_GE(nearTop, kMargin);
            EXPECT_GE(nearBottom, kMargin);
        }
        g.gameState = STATE_MAIN_MENU_INIT;
        game.runFrames(2);
    }
    platform::SetClsColor(0, 0, 0);
    EXPECT_GT(captions, 10);
}

}  // namespace
