// The tune level played headless through the main loop: the autoplayer rings the tunes back by watching
// which bells swing, the level leads on from its result panel as the campaign after level 30, and frames
// of the level are checked as a player would see them. LEVEL_SHOTS=<folder> keeps them (tunes<N>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "bonus/tunes/tLevelSignaller.h"
#include "support/bonus_play.h"
#include "level/buildings/tBuildingAntennae.h"
#include "level/buildings/tBuildingMeloBot.h"
#include "level/buildings/tBuildings.h"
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

// Held by the test: a bonus level is let go as soon as the game leaves it.
std::shared_ptr<tLevelSignaller> tuneLevel() {
    return liveScreen<tLevelSignaller>(STATE_SIGNALLER_RUN);
}

platform::Pixmap grab(const std::string& name) {
    return testsupport::grabShot("tunes", name);
}

TEST(TunesPlay, TheAutoplayerRingsTheThreeTunesBackAndTheLevelLeadsOnToTheStory) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(2, 30));
    const std::shared_ptr<tLevelSignaller> level = tuneLevel();
    ASSERT_TRUE(level);
    const testsupport::AutoplayResult result = player.play();
    std::cout << result.summary() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_TRUE(result.missedClicks.empty()) << result.missedClicks.front();
    // One ring per note of every round: 28 + 28 + 36.
    EXPECT_EQ(result.clicks.size(), 92u);
    for (const auto& building : level->buildings->buildings)
        if (const auto* dish = dynamic_cast<const tBuildingAntennae*>(building.get())) {
            EXPECT_NE(dish->state, BUILDINGSTATE_REBUILDING) << dish->id;
        }
    const float clock = level->levelTime->levelTime;
    ASSERT_TRUE(testsupport::clickResultPanelNext(game, *level));
    EXPECT_EQ(level->levelTime->levelTime, clock);
    ASSERT_TRUE(tUsers::currentUser);
    EXPECT_GT(tUsers::currentUser->BonusScores[2], 0);
    EXPECT_EQ(g.currentStoryboardNumber, 3);
    EXPECT_TRUE(g.gameState == STATE_STORYBOARD_INIT || g.gameState == STATE_ACHIEVEMENTS_INIT ||
                (g.gameState == STATE_LEVEL_INIT && g.currentLevelNumber == 31))
        << g.gameState;
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

TEST(TunesPlay, FramesShowTheBellsSwingingTheirButtonsAndADishRising) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openBonusLevel(2));
    const std::shared_ptr<tLevelSignaller> level = tuneLevel();
    ASSERT_TRUE(level);
    game.runFrames(30);
    grab("1-scene");
    ASSERT_TRUE(player.passConversation());
    // The first note swings the G bell 3 s on.
    tBuildingMeloBot* swinging = nullptr;
    for (int i = 0; i < 400 && !swinging; ++i) {
        game.runFrames(1);
        for (const auto& building : level->buildings->buildings)
            if (auto* bell = dynamic_cast<tBuildingMeloBot*>(building.get()); bell && bell->swingAngle > 30)
                swinging = bell;
    }
    ASSERT_TRUE(swinging);
    EXPECT_EQ(swinging->note, 'G');
    platform::Pixmap shot = grab("2-playback");
    // The bronze of the bell, swung off its centre line, is drawn beside where it hangs at rest.
    int bronze = 0;
    for (int x = int(swinging->dx) - 40; x < int(swinging->dx); ++x)
        for (int y = int(swinging->dy); y < int(swinging->dy) + 40; ++y) {
            const uint32_t p = shot.at(x, y);
            bronze += platform::redOf(p) > 170 && platform::greenOf(p) > 110 && platform::blueOf(p) < 110;
        }
    EXPECT_GT(bronze, 20);
    game.runFrames(80);
    ASSERT_EQ(level->melodizer->state, MELODIZER_WAITING);
    grab("3-waiting");

    // A finished tune's dish rising out of its ground line, then standing.
    level->melodizer->melody = level->melodizer->tune().substr(0, level->melodizer->tune().size() - 1);
    level->melodizer->currentNote = int(level->melodizer->tune().size());
    level->melodizer->updateNote(level->melodizer->tune().back());
    ASSERT_EQ(level->melodizer->state, MELODIZER_TUNE_COMPLETE);
    game.runFrames(80);
    grab("4-dish-rising");
    game.runFrames(200);
    shot = grab("5-dish-up");
    for (const auto& building : level->buildings->buildings)
        if (const auto* dish = dynamic_cast<const tBuildingAntennae*>(building.get()); dish && dish->id == 1) {
            EXPECT_EQ(dish->state, BUILDINGSTATE_PRODUCING);
            // The cream bowl of the dish over its mast.
            const uint32_t p = shot.at(int(dish->dx) - 5, int(dish->dy) - 20);
            EXPECT_GT(platform::redOf(p), 200) << std::hex << p;
            EXPECT_GT(platform::greenOf(p), 190) << std::hex << p;
        }
}

}  // namespace
