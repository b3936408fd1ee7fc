// The final bonus level played headless through the main loop from its shipped script: the autoplayer
// lines up the breakers by reading the board, the overloads blow the consoles and the mind, and frames of
// the level are checked as a player would see them. LEVEL_SHOTS=<folder> keeps those frames (breaker<N>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bonus/breaker/tBonusLevelFinal.h"
#include "bonus/breaker/tCircuitBreaker.h"
#include "level/buildings/tBuildingBreakerSwitch.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tPanel.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

tBonusLevelFinal* finalLevel() {
    return liveScreen<tBonusLevelFinal>(STATE_FINAL_BONUS_RUN).get();
}

platform::Pixmap grab(testsupport::GameHarness& game, const std::string& name) {
    game.drawnFrame();
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(shot, std::string(folder) + "/breaker" + name + ".png");
    return shot;
}

TEST(BreakerPlay, TheAutoplayerLinesUpTheBreakersUntilTheMindIsDestroyed) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(5, 75));
    tBonusLevelFinal* level = finalLevel();
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->breaker);
    game.runFrames(30);
    platform::Pixmap shot = grab(game, "1-board");
    // The board's steel backing at its place, over the backdrop.
    const uint32_t backing = shot.at(int(tCircuitBreaker::kX) - 115, int(tCircuitBreaker::kY));
    EXPECT_LT(platform::redOf(backing), 140) << std::hex << backing;

    const testsupport::AutoplayResult result = player.play();
    std::cout << result.summary() << "\n";
    for (const auto& click : result.clicks)
        std::cout << "  " << click.gameSeconds << " s: " << click.label << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    grab(game, "2-destroyed");
    for (int i = 0; i < 900 && level->endLevelPanel->state != PANEL_SHOWN; ++i) game.runFrames(1);
    EXPECT_EQ(level->breaker->state, BREAKER_DONE);
    EXPECT_EQ(level->endLevelPanel->state, PANEL_SHOWN);
    grab(game, "3-won");
}

// The control panels and the master lever take workers only while the board waits for the player, and
// show their buttons only then: not while an overload is judged.
TEST(BreakerPlay, TheSwitchesShowTheirButtonsOnlyWhileTheBoardWaits) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openBonusLevel(5, 75));
    tBonusLevelFinal* level = finalLevel();
    ASSERT_TRUE(level && level->breaker);
    ASSERT_TRUE(player.passConversation());
    game.runFrames(60);
    ASSERT_EQ(level->breaker->state, BREAKER_WAITING);
    std::vector<const tBuildingBreakerSwitch*> switches;
    for (const auto& b : level->buildings->buildings)
        if (const auto* part = dynamic_cast<const tBuildingBreakerSwitch*>(b.get())) switches.push_back(part);
    ASSERT_EQ(switches.size(), 6u);  // five panels and the master lever
    const platform::Pixmap waiting = grab(game, "4-switches-waiting");
    level->breaker->activate();
    game.runFrames(2);
    ASSERT_EQ(level->breaker->state, BREAKER_ACTIVATING);
    const platform::Pixmap judging = grab(game, "5-switches-judging");
    for (const tBuildingBreakerSwitch* part : switches) {
        ASSERT_TRUE(part->buttons);
        const int x = int(part->buttons->dx), y = int(part->buttons->dy);
        EXPECT_NE(waiting.at(x, y), judging.at(x, y)) << part->gridX << " " << std::hex << waiting.at(x, y);
    }
}

}  // namespace
