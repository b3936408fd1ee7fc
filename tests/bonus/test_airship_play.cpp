// The airship level played headless through the main loop: the autoplayer flies it by reading the flight
// area, the campaign leads into it from level 15 and on from it to the story, and frames of the flight are
// checked as a player would see them. LEVEL_SHOTS=<folder> keeps those frames (airship<N>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bonus/airship/tBonusDial_Pressure.h"
#include "bonus/airship/tBonusDial_Speed.h"
#include "bonus/airship/tLevelAirship.h"
#include "level/levelStates.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/bonus_play.h"
#include "support/button_faces.h"
#include "support/game_harness.h"
#include "support/kept_frames.h"
#include "support/text_fit.h"

namespace {

tLevelAirship* airshipLevel() {
    return liveScreen<tLevelAirship>(STATE_AIRSHIP_RUN).get();
}

// Runs frames until the result panel shows its buttons (or a limit).
void runToPanel(testsupport::GameHarness& game, tLevel& level) {
    for (int i = 0; i < 1200 && level.endLevelPanel->state != PANEL_SHOWN; ++i) game.runFrames(1);
}

TEST(AirshipPlay, TheAutoplayerFliesThroughTheBalloonsAndWins) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(1));
    tLevelAirship* level = airshipLevel();
    ASSERT_TRUE(level);
    const testsupport::AutoplayResult result = player.play();
    std::cout << result.summary() << "; hits " << level->hits << ", distance " << level->distanceTravelled << "\n";
    for (const auto& click : result.clicks)
        std::cout << "  " << click.gameSeconds << " s: " << click.label << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_TRUE(result.missedClicks.empty()) << result.missedClicks.front();
    // Won by the balloons, long before the end of the course, with the clock stopped at lift-off.
    EXPECT_LT(level->distanceTravelled, AIRSHIP_COURSE_END);
    const float clock = level->levelTime->levelTime;
    runToPanel(game, *level);
    ASSERT_EQ(level->endLevelPanel->state, PANEL_SHOWN);
    EXPECT_EQ(level->airship->currentOrder, AIRSHIP_ESCAPE);
    EXPECT_EQ(level->levelTime->levelTime, clock);
}

// Nobody at the levers: the ship keeps to its lane at the slowest speed, picks up what balloons it meets and
// reaches the end of the course well short of twenty. It escapes and the result panel comes, but the level is
// still in play, so its clock runs on until the panel takes the time.
TEST(AirshipPlay, FlyingTheWholeCourseWithoutTwentyBalloonsWinsWithTheClockRunningOn) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(1));
    tLevelAirship* level = airshipLevel();
    ASSERT_TRUE(level);
    ASSERT_TRUE(player.passConversation());
    for (int i = 0; i < 200 * 60 && level->airship->currentOrder != AIRSHIP_ESCAPE; ++i) game.runFrames(1);
    ASSERT_EQ(level->airship->currentOrder, AIRSHIP_ESCAPE);
    EXPECT_GE(level->distanceTravelled, AIRSHIP_COURSE_END);
    EXPECT_LT(level->collectablesCollected, 20);
    EXPECT_EQ(level->levelState, LEVELSTATE_PLAYING);
    const float atTheEnd = level->levelTime->levelTime;
    testsupport::saveLevelShot(game, "airship-course-end");
    runToPanel(game, *level);
    ASSERT_EQ(level->endLevelPanel->state, PANEL_SHOWN);
    EXPECT_GT(level->levelTime->levelTime, atTheEnd + 2000) << "the clock ran on through the panel's wait";
    testsupport::saveLevelShot(game, "airship-course-end-panel");
}

}  // namespace

namespace {

bool bluish(uint32_t pixel) {
    return platform::blueOf(pixel) > platform::redOf(pixel) + 20;
}

TEST(AirshipPlay, FramesOfTheFlightShowTheDeckTheSeaTheShipAndItsDials) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openBonusLevel(1));
    tLevelAirship* level = airshipLevel();
    ASSERT_TRUE(level);
    game.runFrames(60);
    platform::Pixmap shot = testsupport::grabShot("airship", "1-scene");
    // The sea scrolls under the flight area from the first frame; the dials wait below and left of the screen.
    EXPECT_GT(level->backgroundYoffset, 0);
    EXPECT_EQ(level->speedDial->dx, -80);
    EXPECT_EQ(level->PressureDial->dy, 900);
    EXPECT_TRUE(bluish(shot.at(1000, 40))) << std::hex << shot.at(1000, 40);

    ASSERT_TRUE(player.passConversation());
    game.runFrames(1200);  // the first storms in view
    shot = testsupport::grabShot("airship", "2-flight");
    EXPECT_EQ(level->speedDial->dx, 70);
    EXPECT_EQ(level->PressureDial->dy, 690);
    EXPECT_EQ(level->skipButton->dy, 720);
    // The ship's golden envelope in its lane, the sea around it.
    const uint32_t envelope = shot.at(int(level->airship->dx), int(level->airship->dy) - 20);
    EXPECT_GT(platform::redOf(envelope), 180) << std::hex << envelope;
    EXPECT_GT(platform::greenOf(envelope), 120) << std::hex << envelope;
    EXPECT_LT(platform::blueOf(envelope), 150) << std::hex << envelope;
    // The deck's planks in the left half.
    const uint32_t deck = shot.at(256, 300);
    EXPECT_GT(platform::redOf(deck), platform::blueOf(deck)) << std::hex << deck;

    // The cloud bank near the end of the course covers the flight area.
    level->distanceTravelled = 8600;
    game.runFrames(450);
    shot = testsupport::grabShot("airship", "3-cloud-bank");
    EXPECT_GT(level->clouds.size(), 5u);
    int white = 0;
    for (int y = 20; y < 400; y += 40)
        for (int x = 540; x < 1024; x += 50)
            white += platform::blueOf(shot.at(x, y)) > 230 && platform::redOf(shot.at(x, y)) > 230;
    EXPECT_GT(white, 20);

    // A crash, then the lift-off and the escape, drawn.
    level->subCollectable();
    level->collectablesCollected = 20;
    game.runFrames(20);
    shot = testsupport::grabShot("airship", "4-lift-off");
    EXPECT_GT(level->airship->scale, 1);
    runToPanel(game, *level);
    testsupport::grabShot("airship", "5-won");
    EXPECT_EQ(level->endLevelPanel->state, PANEL_SHOWN);
}

}  // namespace

namespace {

// The four levers steer and speed the ship: their buttons show a lever being thrown, so that a player
// takes them for the levers' controls.
TEST(AirshipPlay, TheLeversButtonsShowWhatTheyDo) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(1));
    ASSERT_TRUE(player.passConversation());
    game.runFrames(30);
    textfit::record();
    game.runFrames(1);
    int buttons = 0;
    EXPECT_EQ(testsupport::blankGatherButtons(textfit::take(), &buttons), "");
    EXPECT_EQ(buttons, 4);
}

TEST(AirshipPlay, LevelFifteenLeadsIntoTheAirshipAndTheAirshipOnToTheStory) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openLevel(15));
    testsupport::AutoplayResult result = player.play();
    ASSERT_TRUE(result.won) << result.failure;
    ASSERT_TRUE(testsupport::clickResultPanelNext(game, *player.level()));
    ASSERT_EQ(g.gameState, STATE_AIRSHIP_INIT);
    EXPECT_EQ(g.currentLevelNumber, 15);

    for (int i = 0; i < 600 && (g.gameState != STATE_AIRSHIP_RUN || player.level() == nullptr); ++i)
        game.runFrames(1);
    tLevelAirship* level = airshipLevel();
    ASSERT_TRUE(level);
    game.runFrames(120);  // the iris opens on the deck
    result = player.play();
    ASSERT_TRUE(result.won) << result.failure;
    ASSERT_TRUE(testsupport::clickResultPanelNext(game, *level));
    // The bonus result is kept as the first bonus level's, and the story of the next area follows (or, while
    // the game has no story screens, the first level of that area).
    ASSERT_TRUE(tUsers::currentUser);
    EXPECT_GT(tUsers::currentUser->BonusScores[1], 0);
    EXPECT_EQ(g.currentStoryboardNumber, 2);
    EXPECT_TRUE(g.gameState == STATE_STORYBOARD_INIT || g.gameState == STATE_ACHIEVEMENTS_INIT ||
                (g.gameState == STATE_LEVEL_INIT && g.currentLevelNumber == 16))
        << g.gameState;
    // Every picture, text and sound of the two levels was there.
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

}  // namespace
