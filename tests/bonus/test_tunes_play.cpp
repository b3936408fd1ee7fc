// The tune level played headless through the main loop: the autoplayer rings the tunes back by watching
// which bells swing, the level leads on from its result panel as the campaign after level 30, and frames
// of the level are checked as a player would see them (LEVEL_SHOTS=<folder> keeps them, tunes<N>.png), and the
// first note is heard as a player with the first start's settings hears it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bonus/tunes/tLevelSignaller.h"
#include "level/buildings/tBuildingAntennae.h"
#include "level/buildings/tBuildingMeloBot.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/sceneryStyles.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/bonus_play.h"
#include "support/game_harness.h"

namespace {

// Held by the test: a bonus level is let go as soon as the game leaves it.
std::shared_ptr<tLevelSignaller> tuneLevel() {
    return liveScreen<tLevelSignaller>(STATE_SIGNALLER_RUN);
}

platform::Pixmap grab(const std::string& name) {
    return testsupport::grabShot("tunes", name);
}

// Which effect channels are playing now.
std::vector<bool> effectChannelsPlaying() {
    std::vector<bool> playing;
    for (const auto& channel : soundLib::effectChannels) playing.push_back(platform::ChannelPlaying(channel));
    return playing;
}

// How loud (RMS, of full scale) an effect sounds on a channel at `volume`, over `seconds` of it from `from` on,
// as the mixer plays it: 16-bit stereo at 32 kHz.
double loudness(const std::string& id, float volume, double from, double seconds) {
    const auto effect = soundLib::findSound(id);
    if (!effect || !effect->sound) return 0;
    const std::vector<uint8_t> bytes = platform::testing::EffectSamples(effect->sound);
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
    const size_t count = bytes.size() / 2, perSecond = 32000 * 2;
    const size_t first = std::min(count, size_t(from * perSecond)),
                 last = std::min(count, size_t((from + seconds) * perSecond));
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
    return last > first ? volume * std::sqrt(sum / double(last - first)) / 32768 : 0;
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

// The first round is one note, played once: with the first start's settings (effects at half volume) it rings
// three seconds after the opening scene, on an effect channel of its own, and stands out of the level's
// ambience, three times as loud over its first second and still sounding a second on, so that a player who
// did not see the bell swing hears it.
TEST(TunesPlay, TheFirstNoteRingsAudiblyThreeSecondsAfterTheOpeningScene) {
    testsupport::GameHarness game;
    ASSERT_EQ(g.soundVolume, 5);
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(2, 30));
    const std::shared_ptr<tLevelSignaller> level = tuneLevel();
    ASSERT_TRUE(level);
    ASSERT_TRUE(player.passConversation());
    const int64_t sceneOver = platform::MilliSecs();
    const tBuildingMeloBot* rung = nullptr;
    std::vector<bool> before = effectChannelsPlaying(), now = before;
    for (int i = 0; i < 10'000 / testsupport::GameHarness::kFrameMillis && !rung; ++i) {
        before = now;
        game.runFrames(1);
        now = effectChannelsPlaying();
        for (const auto& building : level->buildings->buildings)
            if (auto* bell = dynamic_cast<tBuildingMeloBot*>(building.get());
                bell && bell->state == BUILDINGSTATE_BUILT)
                rung = bell;
    }
    ASSERT_TRUE(rung) << "no bell rang within 10 s of the scene";
    const int64_t after = platform::MilliSecs() - sceneOver;
    EXPECT_GE(after, 3000);
    EXPECT_LE(after, 3000 + 6 * testsupport::GameHarness::kFrameMillis);
    EXPECT_EQ(rung->note, level->melodizer->tune().front());
    // The channel that started with the ring, and the loudness it plays at.
    float volume = 0;
    int started = 0;
    for (size_t c = 0; c < now.size(); ++c)
        if (now[c] && !before[c]) ++started, volume = platform::ChannelVolume(soundLib::effectChannels[c]);
    EXPECT_EQ(started, 1) << "the note plays on an effect channel of its own";
    EXPECT_FLOAT_EQ(volume, 0.5f);

    const std::string note = std::string("bell.") + rung->note;
    const tSceneryStyle* style = sceneryStyle(level->levelSceneryStyle);
    ASSERT_TRUE(style && !style->ambients.empty());
    for (const char* ambience : style->ambients) {
        SCOPED_TRACE(ambience);
        const double bed = loudness(ambience, volume, 0, 60);
        ASSERT_GT(bed, 0);
        EXPECT_GE(loudness(note, volume, 0, 1), 3 * bed) << "the note's first second";
        EXPECT_GE(loudness(note, volume, 1, 0.2), bed) << "a second after the strike";
    }
}

}  // namespace
