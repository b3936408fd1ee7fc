// The pair level played headless through the main loop: the autoplayer wins it from memory of the boxes it
// has seen open, it leads on through the campaign, and frames of it are checked as a player would see them.
// LEVEL_SHOTS=<folder> keeps those frames (pairs<N>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "bonus/pairs/tLevelFish.h"
#include "level/buildings/tBuildingFishBox.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

tLevelFish* pairLevel() {
    return liveScreen<tLevelFish>(STATE_FISH_RUN).get();
}

platform::Pixmap grab(const std::string& name) {
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(shot, std::string(folder) + "/pairs" + name + ".png");
    return shot;
}

// Plays on until the result panel offers its buttons, then clicks Next through the event queue.
void clickNext(testsupport::GameHarness& game, tLevel& level) {
    tEndOfLevelPanel& panel = *level.endLevelPanel;
    for (int i = 0; i < 3000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_GE(panel.substate, 7);
    ASSERT_TRUE(panel.buttonNext);
    platform::testing::ClickMouse(int(panel.buttonNext->dx), int(panel.buttonNext->dy));
    const int state = g.gameState;
    for (int i = 0; i < 60 && g.gameState == state; ++i) game.runFrames(1);
}

TEST(PairsPlay, TheAutoplayerPairsEveryBoxAndTheLevelLeadsOnToTheNextArea) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(3, 45));
    tLevelFish* level = pairLevel();
    ASSERT_TRUE(level);
    const testsupport::AutoplayResult result = player.play();
    std::cout << result.summary() << "\n";
    for (const auto& click : result.clicks) std::cout << "  " << click.gameSeconds << " s: " << click.label << "\n";
    for (const auto& missed : result.missedClicks) std::cout << "  missed " << missed << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_TRUE(result.missedClicks.empty()) << result.missedClicks.front();
    // Twelve boxes need at least twelve openings; a player with a good memory needs no more than about twice.
    EXPECT_GE(result.clicks.size(), 12u);
    EXPECT_LE(result.clicks.size(), 24u);
    for (const auto* box : level->machine()->boxes()) EXPECT_TRUE(box->isPaired());
    // The clock stopped with the last pair.
    const float clock = level->levelTime->levelTime;
    game.runFrames(120);
    EXPECT_EQ(level->levelTime->levelTime, clock);

    clickNext(game, *level);
    ASSERT_TRUE(tUsers::currentUser);
    EXPECT_GT(tUsers::currentUser->BonusScores[3], 0);
    EXPECT_EQ(g.currentStoryboardNumber, 4);
    EXPECT_TRUE(g.gameState == STATE_STORYBOARD_INIT || g.gameState == STATE_ACHIEVEMENTS_INIT ||
                (g.gameState == STATE_LEVEL_INIT && g.currentLevelNumber == 46))
        << g.gameState;
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

// At a person's pace (a click no sooner than 0.6 s after what it answers, at most one every 1.2 s) the pair
// level is won within its GoodTime. The autoplayer forgets no box it has seen, so a person will take more
// openings than it does: the GoodTime leaves room for that.
TEST(PairsPlay, IsWonAtAPlayersPaceWithinItsGoodTime) {
    testsupport::GameHarness game;
    testsupport::AutoplayOptions options;
    options.playerPace = true;
    testsupport::Autoplayer player(game, options);
    ASSERT_TRUE(player.openBonusLevel(3, 45));
    tLevelFish* level = pairLevel();
    ASSERT_TRUE(level);
    const float goodSeconds = level->levelTime->levelGoodTime / 1000;
    const testsupport::AutoplayResult result = player.play();
    std::cout << "[ paced ] pair level | paced " << result.gameSeconds << " s | GoodTime " << goodSeconds
              << " s | clicks " << result.clicks.size() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_LE(result.gameSeconds, goodSeconds);
}

bool sameColour(uint32_t a, uint32_t b) {
    return a == b;
}

TEST(PairsPlay, FramesShowShutCratesThenOpenOnesWithTheirCreatures) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openBonusLevel(3, 45));
    tLevelFish* level = pairLevel();
    ASSERT_TRUE(level);
    game.runFrames(60);
    grab("1-scene");
    ASSERT_TRUE(player.passConversation());
    game.runFrames(100);
    platform::Pixmap shut = grab("2-shut");
    EXPECT_EQ(level->skipButton->dy, 50);

    // Two boxes with the same creature open, the stars of the pair, then every box paired.
    auto boxes = level->machine()->boxes();
    ASSERT_EQ(boxes.size(), 12u);
    tBuildingFishBox* first = boxes[0];
    tBuildingFishBox* partner = nullptr;
    for (auto* box : boxes)
        if (box != first && box->symbolId == first->symbolId) partner = box;
    ASSERT_TRUE(partner);
    first->state = BUILDINGSTATE_REBUILDING;
    partner->state = BUILDINGSTATE_REBUILDING;
    game.runFrames(30);
    platform::Pixmap open = grab("3-two-open");
    // The creature peeps out above the crate, where the shut crate showed the water behind it.
    const int x = int(first->dx), y = int(first->dy) - 12;
    EXPECT_FALSE(sameColour(shut.at(x, y), open.at(x, y))) << std::hex << shut.at(x, y) << " " << open.at(x, y);
    game.runFrames(90);
    grab("4-pair-stars");
    EXPECT_TRUE(first->isPaired());
    EXPECT_TRUE(partner->isPaired());

    for (auto* box : boxes)
        if (!box->isPaired()) box->state = BUILDINGSTATE_BUILT;
    // The last comparison wins: two boxes of a pair opened once more by hand.
    first->state = BUILDINGSTATE_REBUILDING;
    partner->state = BUILDINGSTATE_REBUILDING;
    for (int i = 0; i < 300 && level->levelState == LEVELSTATE_PLAYING; ++i) game.runFrames(1);
    EXPECT_EQ(level->levelState, LEVELSTATE_COMPLETE);
    for (int i = 0; i < 1200 && level->endLevelPanel->state != PANEL_SHOWN; ++i) game.runFrames(1);
    grab("5-won");
    EXPECT_EQ(level->endLevelPanel->state, PANEL_SHOWN);
}

}  // namespace
