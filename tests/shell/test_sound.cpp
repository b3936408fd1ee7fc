// The sound table with SDL's dummy audio driver: reading "sound.ini" from a real sound archive,
// the fifteen effect channels and the special channel, the music choice, pausing with the window
// and the volumes. Sounds end on the clock the test moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "support/game_harness.h"
#include "support/scratch_data.h"

using testsupport::writeFile;

namespace {

// A mono 8-bit WAV of a quiet square wave lasting `millis`.
std::string wav(int millis) {
    const int rate = 8000;
    // At 8 bits and one channel a sample is one byte, so this is also the data size: 400 ms gives
    // 3200. It is 8 times `millis`, always even, and so the data chunk needs no padding byte.
    const uint32_t samples = uint32_t(rate) * uint32_t(millis) / 1000;
    std::string out;
    // WAV numbers are little-endian. The low byte goes out first whatever the machine's own order:
    // 16 becomes 10 00 00 00 in hex.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](uint16_t v) {
        out += char(v & 0xFF);
        out += char(v >> 8);
    };
    out += "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36, then the samples. A 400 ms sound has 3236 here.
    u32(36 + samples);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits
    out += "data";
    u32(samples);
    // Samples of 8 bits are unsigned with silence at 128, so 140 and 116 lie 12 to either side.
    // The level changes every 20 samples, which at 8000 a second makes a 200 Hz tone.
    for (uint32_t i = 0; i < samples; ++i) out += char((i / 20) % 2 ? 140 : 116);
    return out;
}

// The tunes that `areaTune` is expected to name in the table test below. setUpGameSounds lists
// them all, so that an area tune can really start; a name missing from the table would be silence.
const char* const kAreaTunes[] = {
    "DuzovuzeInTheForest", "DuzoConga",       "ThoughtfullWaterfall", "SkyChip",     "IslandEngine",
    "TheCoralMan",         "QuietUnderwater", "UnknownUnderground",   "BouncySpace", "AsteroidsSometimesFall"};

// Fixture for the sound library over a scratch data folder. The platform and the audio device are
// opened once for the whole suite, while each test starts with its own folder and the clock set
// back. A test writes its archive and table through setUpSounds or setUpGameSounds, then looks at
// soundLib's channels through the platform layer.
class SoundTest : public testsupport::ScratchDataTest {
protected:
    // Runs once before the first test. Headless has to be chosen before Init, and the result of
    // OpenAudio is kept so that each test can decide whether to skip.
    static void SetUpTestSuite() {
        platform::PlatformOptions options;
        options.headless = true;
        platform::Init(options);
        audioOpen = platform::OpenAudio();
    }

    void SetUp() override {
        ScratchDataTest::SetUp();
        platform::testing::SetManualClock(5'000'000);
    }

    // A test may end with the window still inactive, for example when an assertion fails after
    // LoseFocus. Focus is given back and polled here, so the next test does not start suspended.
    void TearDown() override {
        platform::testing::GainFocus();
        platform::PollSystem();
        ScratchDataTest::TearDown();
    }

    // Writes the sound archive from (name, length) pairs and the table, then reads the table.
    void setUpSounds(const std::string& table, std::initializer_list<std::pair<const char*, int>> files) {
        // The WAV files must exist before zip packs their folder, and the table and archive before
        // init reads them. A failed ASSERT leaves only this function: init is then not reached,
        // but the calling test goes on.
        for (const auto& [name, millis] : files) writeFile(dir.file(std::string("sound/") + name), wav(millis));
        // zip runs inside the scratch folder, so the entries are stored as "sound/click.wav"
        // without the folder's own path. That is the form the library's
        // "zip::sData.dat//sound/..." names look for.
        std::string zip = "cd '" + dir.path() + "' && zip -q -r sData.dat sound";
        ASSERT_EQ(std::system(zip.c_str()), 0) << "the zip tool makes the test archive";
        writeFile(dir.file("sound.ini"), table);
        soundLib::init();
    }

    // The usual table: one long effect, one short one, the steam sound and every tune.
    void setUpGameSounds() {
        std::string table =
            "' effects\n"
            "loadsound(long, long.wav, 0)\n"
            "loadsound(short, short.wav, 0)\n"
            "loadsound(steamPipe, long.wav, 0)\n"
            "\n"
            "loadmusic(Menu, tune.wav, 1, 1)\n"
            "loadmusic(credits, tune.wav, 0, 0)\n";
        // The 0 after the file name leaves a tune unloaded until its first play, as "Later" shows
        // in the table test.
        for (const char* tune : kAreaTunes) table += std::string("loadmusic(") + tune + ", tune.wav, 0, 1)\n";
        // Tests start sounds without moving the clock, or move it by a known amount. The 5000 ms
        // file therefore stays busy as long as a test needs it, and the 400 ms file is short
        // enough to outlast in the pause test.
        setUpSounds(table, {{"long.wav", 5000}, {"short.wav", 400}, {"tune.wav", 3000}});
    }

    // Counts the ordinary effect channels only; the special channel and the music have to be asked
    // for separately.
    int effectChannelsPlaying() {
        int n = 0;
        for (const auto& channel : soundLib::effectChannels) n += platform::ChannelPlaying(channel) ? 1 : 0;
        return n;
    }
    // Asks the channel itself, not `currentTuneId`: a tune can be current while nothing sounds.
    bool musicPlaying() { return platform::ChannelPlaying(soundLib::musicChannel); }

    static bool audioOpen;
};

bool SoundTest::audioOpen = false;

// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper it would
// leave the helper and let the test run on.
#define REQUIRE_AUDIO() \
    if (!audioOpen) GTEST_SKIP() << "no audio device, not even the dummy one"

}  // namespace

TEST_F(SoundTest, ReadsTheTableFromTheSoundArchive) {
    REQUIRE_AUDIO();
    setUpSounds(
        "' a comment\n"
        "loadsound(click, click.wav, 0)\n"
        "loadsound(hum, click.wav, 1)\n"
        "loadsound(odd, click.wav, 2)\n"
        "loadsound(gone, nothing.wav, 0)\n"
        "loadmusic(Menu, click.wav, 1, 1)\n"
        "loadmusic(Later, click.wav, 0, 0)\n"
        "loadmusic(Lost, nothing.wav, 1, 0)\n"
        "somethingElse(x, y)\n"
        "loadsound(CLICK, other.wav, 0)\n"
        "loadmusic(MENU, other.wav, 0, 0)\n",
        {{"click.wav", 100}, {"other.wav", 100}});

    // Duplicates and sounds that fail to load keep their entries: click, hum, odd, gone and CLICK
    // make five, and Menu, Later, Lost and MENU make four. The comment and the unknown command add
    // nothing.
    ASSERT_EQ(soundLib::soundList.size(), 5u);
    ASSERT_EQ(soundLib::tuneList.size(), 4u);
    // Lookup ignores case, so "CLICK" matches the earlier "click" entry and gives click.wav, not
    // other.wav.
    auto click = soundLib::findSound("CLICK");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->filename, "zip::sData.dat//sound/click.wav") << "the first of two equal IDs wins";
    EXPECT_EQ(soundLib::findMusic("Menu")->filename, "zip::sData.dat//sound/click.wav");
    EXPECT_EQ(click->loaded, 1);
    EXPECT_EQ(soundLib::findSound("hum")->loaded, 1);
    EXPECT_EQ(soundLib::findSound("odd")->loaded, 0) << "a loop value other than 0 and 1 loads nothing";
    EXPECT_EQ(soundLib::findSound("gone")->loaded, 0);
    EXPECT_FALSE(soundLib::findSound("Menu")) << "effects and tunes are separate tables";

    EXPECT_TRUE(soundLib::findMusic("menu")->sound) << "preloaded";
    // This points at the table's own entry, so the load done by playMusic below shows through it.
    auto later = soundLib::findMusic("Later");
    EXPECT_FALSE(later->sound);
    soundLib::playMusic("Later", 0, 0);
    EXPECT_TRUE(later->sound) << "loaded on its first play";
    EXPECT_EQ(later->loaded, 1);

    std::string text = log();
    EXPECT_NE(text.find("Audio Driver is " + platform::AudioDriverName()), std::string::npos);
    EXPECT_NE(text.find("Could not load sound zip::sData.dat//sound/nothing.wav"), std::string::npos) << text;
    // The same file loads well for "click" and "hum", so among the effects only "odd" can have
    // caused this line.
    EXPECT_NE(text.find("Could not load sound zip::sData.dat//sound/click.wav"), std::string::npos)
        << "the loop value 2 is reported as not loaded";
    EXPECT_NE(text.find("Could not load song zip::sData.dat//sound/nothing.wav"), std::string::npos);
    EXPECT_NE(text.find("finished setting up sound."), std::string::npos);
}

TEST_F(SoundTest, AMissingTableIsReportedAndNothingPlays) {
    // Nothing was written to the scratch folder, so init finds no table. The plays below then meet
    // empty lists and must simply do nothing. No audio device is needed for that, hence no skip.
    soundLib::init();
    auto shown = platform::testing::TakeNotifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Could not load sound file: sound.ini - is this missing?");
    EXPECT_NE(log().find("Could not load sound file: sound.ini"), std::string::npos) << log();
    soundLib::playASound("switch", 0);
    soundLib::playMusic("Menu", 0, 0);
    EXPECT_EQ(effectChannelsPlaying(), 0);
    EXPECT_FALSE(musicPlaying());
}

TEST_F(SoundTest, FifteenEffectsPlayAtOnceAndTheSpecialChannelNeedsAFreeOne) {
    REQUIRE_AUDIO();
    setUpGameSounds();

    soundLib::playASound("long", 1);
    EXPECT_TRUE(platform::ChannelPlaying(soundLib::specialChannel));
    EXPECT_EQ(effectChannelsPlaying(), 0) << "a special effect plays on the special channel only";
    soundLib::stopSpecialChannel();
    EXPECT_FALSE(platform::ChannelPlaying(soundLib::specialChannel));

    // The clock stands still, so none of these 5000 ms effects ends. The sixteenth request finds
    // no free channel and is dropped instead of cutting off another.
    for (int i = 0; i < 16; ++i) soundLib::playASound("long", 0);
    EXPECT_EQ(effectChannelsPlaying(), 15);
    soundLib::playASound("long", 1);
    EXPECT_FALSE(platform::ChannelPlaying(soundLib::specialChannel)) << "refused while all 15 are busy";

    // An unknown name is tried here with all channels busy, and again at the end with all of them
    // free.
    soundLib::playASound("unknown", 0);
    soundLib::stopAllSounds();
    EXPECT_EQ(effectChannelsPlaying(), 0);

    soundLib::playMusic("Menu", 0, 0);
    // The special channel is granted again because stopAllSounds has just freed the ordinary ones.
    soundLib::playASound("long", 1);
    soundLib::stopAllSounds();
    EXPECT_TRUE(platform::ChannelPlaying(soundLib::specialChannel)) << "stopAllSounds leaves the special channel";
    EXPECT_TRUE(musicPlaying()) << "and the music";

    soundLib::playASound("unknown", 0);
    EXPECT_EQ(effectChannelsPlaying(), 0);
}

TEST_F(SoundTest, ATuneAskedForAgainKeepsPlayingAndStartsAgainAfterStopMusic) {
    REQUIRE_AUDIO();
    setUpGameSounds();

    soundLib::playMusic("Menu", 0, 0);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(soundLib::currentTuneId, "Menu");
    // Silence the channel behind the table's back: asking for "Menu" again must not restart it.
    platform::StopChannel(soundLib::musicChannel);
    soundLib::playMusic("Menu", 0, 0);
    // Silence is the proof here: playMusic found "Menu" already current and left the channel
    // alone.
    EXPECT_FALSE(musicPlaying());

    soundLib::stopMusic();
    // Clearing the current name is what makes the next request for "Menu" count as a new one.
    EXPECT_EQ(soundLib::currentTuneId, "");
    soundLib::playMusic("Menu", 0, 0);
    EXPECT_TRUE(musicPlaying());

    // A level asking for its area tune with an empty name always restarts it.
    soundLib::playMusic("", LEVELSTYLE_CAVES, 40);
    // The empty name is resolved through the style and level, and the resolved name is what gets
    // stored.
    EXPECT_EQ(soundLib::currentTuneId, "UnknownUnderground");
    platform::StopChannel(soundLib::musicChannel);
    soundLib::playMusic("", LEVELSTYLE_CAVES, 40);
    EXPECT_TRUE(musicPlaying());

    // Also after stopMusic, when no tune is current.
    soundLib::stopMusic();
    // Both the requested and the current name are empty now. Comparing them alone would take this
    // for a repeat and leave the level silent.
    soundLib::playMusic("", LEVELSTYLE_CAVES, 40);
    EXPECT_TRUE(musicPlaying());

    // A tune that is not in the table is silence, but it is the current one.
    soundLib::playMusic("NoSuchTune", 0, 0);
    // The cave tune was playing until now, so an unknown name also stops what went before.
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(soundLib::currentTuneId, "NoSuchTune");
}

TEST_F(SoundTest, SilenceFromAStyleWithoutATuneForgetsTheCurrentTune) {
    REQUIRE_AUDIO();
    setUpGameSounds();

    soundLib::playMusic("Menu", 0, 0);
    soundLib::playMusic("", 9, 5);
    EXPECT_FALSE(musicPlaying()) << "a style outside 1 to 8 stops the music and plays nothing";
    EXPECT_EQ(soundLib::currentTuneId, "");
    // Had "Menu" stayed current through the silence, this request would pass for a repeat and
    // nothing would sound.
    soundLib::playMusic("Menu", 0, 0);
    EXPECT_TRUE(musicPlaying()) << "back at the menu its tune starts again";
}

TEST_F(SoundTest, AreaTunesFollowTheSceneryStyleAndLevelNumber) {
    struct Case {
        int style;
        int level;
        const char* tune;
    };
    // The cases sit on both sides of each level limit: sea changes tune between 35 and 36, and
    // space has BouncySpace from 60 to 77 only. Level 0 falls on the low side of both. Styles 0, 9
    // and -1 lie outside the valid range and give an empty name.
    const Case cases[] = {
        {LEVELSTYLE_FOREST, 3, "DuzovuzeInTheForest"},
        {LEVELSTYLE_FOREST2, 12, "DuzoConga"},
        {LEVELSTYLE_WATERFALL, 20, "ThoughtfullWaterfall"},
        {LEVELSTYLE_TEMPLE, 25, "SkyChip"},
        {LEVELSTYLE_TEMPLEBOTTOM, 28, "IslandEngine"},
        {LEVELSTYLE_SEA, 31, "QuietUnderwater"},
        {LEVELSTYLE_SEA, 35, "QuietUnderwater"},
        {LEVELSTYLE_SEA, 36, "TheCoralMan"},
        {LEVELSTYLE_SEA, 45, "TheCoralMan"},
        {LEVELSTYLE_SEA, 0, "QuietUnderwater"},  // a challenge
        {LEVELSTYLE_CAVES, 50, "UnknownUnderground"},
        {LEVELSTYLE_SPACE, 59, "AsteroidsSometimesFall"},
        {LEVELSTYLE_SPACE, 60, "BouncySpace"},
        {LEVELSTYLE_SPACE, 77, "BouncySpace"},
        {LEVELSTYLE_SPACE, 78, "AsteroidsSometimesFall"},
        {LEVELSTYLE_SPACE, 0, "AsteroidsSometimesFall"},
        {0, 10, ""},
        {9, 10, ""},
        {-1, 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundLib::areaTune(c.style, c.level), c.tune) << "style " << c.style << ", level " << c.level;
}

TEST_F(SoundTest, AnInactiveWindowPausesEveryChannelAndResumesThemWhereTheyStopped) {
    REQUIRE_AUDIO();
    setUpGameSounds();

    soundLib::playASound("short", 0);
    soundLib::playASound("short", 1);
    soundLib::playMusic("credits", 0, 0);
    // Losing focus takes two steps to reach the sound: PollSystem turns it into the suspended
    // state, and doEvents sees that state and pauses the channels.
    platform::testing::LoseFocus();
    platform::PollSystem();
    ASSERT_TRUE(platform::AppSuspended());
    soundLib::doEvents();
    EXPECT_EQ(soundLib::soundPaused, 1);

    // A paused 400 ms effect is still there after 800 ms...
    platform::testing::AdvanceClock(800);
    // A further frame while still suspended must neither resume the channels nor drop the paused
    // sounds.
    soundLib::doEvents();
    EXPECT_EQ(effectChannelsPlaying(), 1);
    EXPECT_TRUE(platform::ChannelPlaying(soundLib::specialChannel));

    platform::testing::GainFocus();
    platform::PollSystem();
    soundLib::doEvents();
    EXPECT_EQ(soundLib::soundPaused, 0);
    EXPECT_TRUE(musicPlaying());
    // ...and plays out once resumed.
    platform::testing::AdvanceClock(390);
    EXPECT_EQ(effectChannelsPlaying(), 1);
    EXPECT_TRUE(platform::ChannelPlaying(soundLib::specialChannel));
    platform::testing::AdvanceClock(20);
    EXPECT_EQ(effectChannelsPlaying(), 0);
    EXPECT_FALSE(platform::ChannelPlaying(soundLib::specialChannel));
}

TEST_F(SoundTest, VolumesFollowTheSettingsEveryFrame) {
    REQUIRE_AUDIO();
    g.soundVolume = 5;
    g.musicVolume = 8;
    setUpGameSounds();
    // No doEvents has run yet, so init itself must have applied the settings. They count in
    // tenths: 5 gives 0.5 and 8 gives 0.8.
    for (const auto& channel : soundLib::effectChannels) EXPECT_FLOAT_EQ(platform::ChannelVolume(channel), 0.5f);
    EXPECT_FLOAT_EQ(platform::ChannelVolume(soundLib::specialChannel), 0.5f);
    EXPECT_FLOAT_EQ(platform::ChannelVolume(soundLib::musicChannel), 0.8f);

    g.soundVolume = 10;
    g.musicVolume = 0;
    soundLib::doEvents();
    // The last of the fifteen channels is checked, which shows that the update reaches the end of
    // the array.
    EXPECT_FLOAT_EQ(platform::ChannelVolume(soundLib::effectChannels[14]), 1.0f);
    EXPECT_FLOAT_EQ(platform::ChannelVolume(soundLib::musicChannel), 0.0f);
}

TEST_F(SoundTest, TheSteamSoundPlaysAtMostOncePerEightSeconds) {
    REQUIRE_AUDIO();
    setUpGameSounds();
    g.gameDelta = 1.0f;  // one second per frame

    // Each pass is one frame of one second with both calls, as in the game. Seven passes stay
    // below the limit and the eighth, after the loop, reaches it.
    for (int frame = 0; frame < 7; ++frame) {
        soundLib::doEvents();
        soundLib::steamSpecial();
    }
    EXPECT_EQ(effectChannelsPlaying(), 0) << "7 s is not enough";
    soundLib::doEvents();
    soundLib::steamSpecial();
    EXPECT_EQ(effectChannelsPlaying(), 1);
    EXPECT_EQ(soundLib::steamSoundTimer, 0);
    // No time has passed since the sound started and the timer is back at 0, so this call must not
    // start a second one. The first still plays, and a second would raise the count to 2.
    soundLib::steamSpecial();
    EXPECT_EQ(effectChannelsPlaying(), 1);
}

// Every shipped effect, made when it is first played, gives the mixer the very samples the mixer makes of
// its file in one go, as the start-up once made them of every effect: the WAV effects and the Ogg loops.
TEST(ShippedEffects, EachGivesTheSamplesOfItsFileWhenFirstPlayed) {
    testsupport::GameHarness game;
    if (platform::AudioDriverName() != "dummy") GTEST_SKIP() << "no dummy audio device";
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(soundLib::soundList.empty());
    int oggs = 0;
    for (const auto& effect : soundLib::soundList) {
        ASSERT_EQ(effect->loaded, 1) << effect->id;
        const std::vector<uint8_t> atOnce = platform::testing::MixerSamples(effect->filename);
        ASSERT_FALSE(atOnce.empty()) << effect->id;
        // The memory is measured before EffectSamples asks for the samples, while the effect has
        // not been played yet.
        EXPECT_LT(platform::SoundMemory(effect->sound), atOnce.size()) << effect->id << " holds only its file";
        EXPECT_EQ(platform::testing::EffectSamples(effect->sound), atOnce) << effect->id;
        // The length test comes first because `size() - 4` would wrap round for a shorter name and
        // make substr throw.
        oggs += effect->filename.size() > 4 && effect->filename.substr(effect->filename.size() - 4) == ".ogg";
    }
    EXPECT_GT(oggs, 0);
}
