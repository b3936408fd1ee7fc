// Sounds and channels on SDL's dummy audio device and the silent back end. Sounds end on the clock the
// test moves; the sounds a test expects to hear still are long enough to outlast the test in real time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "support/test_support.h"

using namespace platform;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A wave of rising and falling steps in `channels` channels of `bits`-bit samples at `rate`.
std::string MakeWavOf(uint32_t rate, uint32_t channels, uint32_t bits, int milliseconds) {
    const uint32_t frames = rate * static_cast<uint32_t>(milliseconds) / 1000;
    const uint32_t bytesPerSample = bits / 8;
    std::string data;
    for (uint32_t i = 0; i < frames; ++i)
        for (uint32_t ch = 0; ch < channels; ++ch) {
            const int level = int((i * 37 + ch * 11) % 200) - 100;  // -100..99
            if (bits == 8)
                PutLe(data, uint32_t(128 + level), 1);
            else
                PutLe(data, uint32_t(int32_t(level * 300)) & 0xffff, 2);
        }
    std::string wav = "RIFF";
    PutLe(wav, 36 + static_cast<uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, channels, 2);
    PutLe(wav, rate, 4);
    PutLe(wav, rate * channels * bytesPerSample, 4);
    PutLe(wav, channels * bytesPerSample, 2);
    PutLe(wav, bits, 2);
    wav += "data";
    PutLe(wav, static_cast<uint32_t>(data.size()), 4);
    return wav + data;
}

// A mono 16-bit 22050 Hz square wave of the given length.
std::string MakeWav(int milliseconds) {
    const uint32_t rate = 22050;
    uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) PutLe(data, (i / 25) % 2 ? 0x2000 : 0xe000, 2);
    std::string wav = "RIFF";
    PutLe(wav, 36 + static_cast<uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, 1, 2);  // mono
    PutLe(wav, rate, 4);
    PutLe(wav, rate * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, static_cast<uint32_t>(data.size()), 4);
    return wav + data;
}

constexpr int kShortMillis = 1000;  // short.wav
constexpr int kLongMillis = 5000;   // long.wav

// Whether the channel still plays just before `millis` have passed on the clock and has stopped just after.
::testing::AssertionResult EndsAfter(const ChannelRef& channel, int millis) {
    platform::testing::AdvanceClock(millis - 10);
    if (!ChannelPlaying(channel)) return ::testing::AssertionFailure() << "ended before " << millis << " ms";
    platform::testing::AdvanceClock(20);
    if (ChannelPlaying(channel)) return ::testing::AssertionFailure() << "still playing after " << millis << " ms";
    return ::testing::AssertionSuccess();
}

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        writeFile(dir->file("short.wav"), MakeWav(kShortMillis));
        writeFile(dir->file("long.wav"), MakeWav(kLongMillis));
        writeFile(dir->file("noise.wav"), "RIFF\x10\0\0\0WAVEjunkjunk");
        // Appended rather than added with +, which GCC 12 wrongly warns copies out of bounds.
        std::string noise("OggS\0\x02", 6);
        noise.append(200, '\x55');
        writeFile(dir->file("noise.ogg"), noise);
        writeFile(dir->file("text.txt"), "not a sound at all");
    }
    static void TearDownTestSuite() {
        CloseAudio();
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        platform::testing::SetManualClock(kStartMillis);
        ASSERT_TRUE(OpenAudio());
    }
    void TearDown() override { platform::testing::UseRealClock(); }

    static std::string file(const std::string& name) { return dir->file(name); }
    static constexpr int64_t kStartMillis = 5'000'000;
    static TempDir* dir;
};
TempDir* AudioTest::dir = nullptr;

}  // namespace

TEST_F(AudioTest, OpensTheDummyDevice) {
    EXPECT_EQ(AudioDriverName(), "dummy");
    EXPECT_TRUE(OpenAudio());  // a second open keeps the device
}

// An effect keeps its file until it is first played; then five seconds of 22 kHz mono become the mixer's
// 32 kHz 16-bit stereo, and that is all it keeps: not the file, nor the buffer the conversion worked in,
// which is several times larger.
TEST_F(AudioTest, AnEffectHoldsItsFileUntilPlayedAndThenItsSamplesAndNoMore) {
    SoundRef sound = LoadSound(file("long.wav"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(SoundMemory(sound), MakeWav(5000).size());
    PlaySound(sound, AllocChannel());
    const size_t converted = size_t(5 * 32000) * 2 * 2;
    EXPECT_GE(SoundMemory(sound), converted * 9 / 10);
    EXPECT_LE(SoundMemory(sound), converted * 11 / 10);
    SoundRef tune = LoadSound(file("long.wav"), kSoundStreamed);
    EXPECT_EQ(SoundMemory(tune), MakeWav(5000).size());  // the file as it is
}

// Made on first play, an effect gives the mixer the very samples the mixer makes of its file in one go:
// WAV files of several formats, at the device's format already or not.
TEST_F(AudioTest, AnEffectMadeOnFirstPlayGivesTheSamplesOfItsFile) {
    struct Case {
        const char* name;
        int rate, channels, bits;
    };
    const Case cases[] = {
        {"22k-mono.wav", 22050, 1, 16},
        {"44k-stereo.wav", 44100, 2, 16},
        {"11k-8bit.wav", 11025, 1, 8},
        {"48k-mono.wav", 48000, 1, 16},
    };
    for (const Case& c : cases) {
        writeFile(file(c.name), MakeWavOf(c.rate, c.channels, c.bits, 700));
        const std::vector<uint8_t> atOnce = platform::testing::MixerSamples(file(c.name));
        ASSERT_FALSE(atOnce.empty()) << c.name;
        SoundRef sound = LoadSound(file(c.name));
        ASSERT_TRUE(sound) << c.name;
        EXPECT_EQ(platform::testing::EffectSamples(sound), atOnce) << c.name;
        // Played, it goes on with the same samples, and lasts as long as they do.
        ChannelRef channel = AllocChannel();
        PlaySound(sound, channel);
        EXPECT_EQ(platform::testing::EffectSamples(sound), atOnce) << c.name;
        EXPECT_TRUE(EndsAfter(channel, 700)) << c.name;
    }
}

TEST_F(AudioTest, PlaysUntilTheSoundEndsOrIsStopped) {
    ChannelRef channel = AllocChannel();
    SoundRef shortSound = LoadSound(file("short.wav"));
    SoundRef longSound = LoadSound(file("long.wav"));
    ASSERT_TRUE(shortSound && longSound);
    EXPECT_FALSE(ChannelPlaying(channel));

    PlaySound(shortSound, channel);
    EXPECT_TRUE(EndsAfter(channel, kShortMillis));

    PlaySound(longSound, channel);
    EXPECT_TRUE(ChannelPlaying(channel));
    StopChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
}

TEST_F(AudioTest, PlayingReplacesWhatTheChannelPlayed) {
    ChannelRef channel = AllocChannel();
    PlaySound(LoadSound(file("long.wav")), channel);
    platform::testing::AdvanceClock(500);
    PlaySound(LoadSound(file("short.wav")), channel);  // the long one must not carry on afterwards
    EXPECT_TRUE(EndsAfter(channel, kShortMillis));
}

TEST_F(AudioTest, PausedChannelsCountAsPlayingAndResume) {
    ChannelRef channel = AllocChannel();
    PlaySound(LoadSound(file("short.wav")), channel);
    platform::testing::AdvanceClock(200);
    PauseChannel(channel);
    platform::testing::AdvanceClock(3 * kShortMillis);
    EXPECT_TRUE(ChannelPlaying(channel));
    ResumeChannel(channel);
    EXPECT_TRUE(EndsAfter(channel, kShortMillis - 200)) << "the paused time is not counted";
}

TEST_F(AudioTest, FifteenChannelsPlayAtOnceAndChannelsGrowBeyondTheMixersFirstCount) {
    SoundRef sound = LoadSound(file("long.wav"));
    std::vector<ChannelRef> channels;
    for (int i = 0; i < 20; ++i) channels.push_back(AllocChannel());
    for (int i = 0; i < 15; ++i) PlaySound(sound, channels[i]);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(ChannelPlaying(channels[i])) << i;
    PlaySound(sound, channels[19]);
    EXPECT_TRUE(ChannelPlaying(channels[19]));
    for (int i = 15; i < 19; ++i) EXPECT_FALSE(ChannelPlaying(channels[i])) << i;
    for (auto& c : channels) StopChannel(c);
}

TEST_F(AudioTest, ALoopedSoundKeepsPlaying) {
    ChannelRef channel = AllocChannel();
    PlaySound(LoadSound(file("short.wav"), kSoundLoop), channel);
    platform::testing::AdvanceClock(10 * kShortMillis);
    EXPECT_TRUE(ChannelPlaying(channel));
    StopChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
}

TEST_F(AudioTest, StreamedSoundsShareTheOneMusicStream) {
    ChannelRef music = AllocChannel();
    ChannelRef other = AllocChannel();
    SoundRef tune = LoadSound(file("long.wav"), kSoundStreamed | kSoundLoop);
    ASSERT_TRUE(tune);
    PlaySound(tune, music);
    EXPECT_TRUE(ChannelPlaying(music));
    PauseChannel(music);
    platform::testing::AdvanceClock(2 * kLongMillis);
    EXPECT_TRUE(ChannelPlaying(music));
    ResumeChannel(music);
    EXPECT_TRUE(ChannelPlaying(music));

    // A second tune takes the stream over; the first channel no longer plays.
    PlaySound(LoadSound(file("short.wav"), kSoundStreamed), other);
    EXPECT_FALSE(ChannelPlaying(music));
    EXPECT_TRUE(EndsAfter(other, kShortMillis));

    // A plain effect on the music's channel ends the tune there.
    PlaySound(tune, music);
    PlaySound(LoadSound(file("short.wav")), music);
    EXPECT_TRUE(EndsAfter(music, kShortMillis));
    StopChannel(other);
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne) {
    ChannelRef channel = AllocChannel();
    EXPECT_FLOAT_EQ(ChannelVolume(channel), 1.0f);
    struct Case {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        SetChannelVolume(channel, c.set);
        EXPECT_FLOAT_EQ(ChannelVolume(channel), c.expected) << c.set;
    }
}

TEST_F(AudioTest, MissingOrBrokenFilesGiveNoSound) {
    for (const char* name : {"missing.wav", "noise.wav", "noise.ogg", "text.txt"})
        EXPECT_FALSE(LoadSound(file(name))) << name;
    EXPECT_FALSE(LoadSound(file("text.txt"), kSoundStreamed));
    // Playing no sound stops the channel and nothing else happens.
    ChannelRef channel = AllocChannel();
    PlaySound(LoadSound(file("long.wav")), channel);
    PlaySound(nullptr, channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    PlaySound(nullptr, nullptr);
    EXPECT_FALSE(ChannelPlaying(nullptr));
}

TEST_F(AudioTest, SoundsComeFromArchivesToo) {
    TempDir work;
    writeFile(work.file("src/sound/Beep.wav"), MakeWav(80));
    ASSERT_EQ(std::system(("cd '" + work.path() + "/src' && zip -q -r -P pw ../sData.dat sound").c_str()), 0);
    SetZipStreamPassword("sData.dat", "pw");
    SoundRef sound = LoadSound("zip::" + work.file("sData.dat") + "//sound\\beep.wav");
    ClearZipStreamPasswords();
    ASSERT_TRUE(sound);
    ChannelRef channel = AllocChannel();
    PlaySound(sound, channel);
    EXPECT_TRUE(ChannelPlaying(channel));
    StopChannel(channel);
}

TEST_F(AudioTest, SoundsAndChannelsOutliveTheDeviceSilently) {
    SoundRef sound = LoadSound(file("long.wav"), kSoundLoop);
    ChannelRef channel = AllocChannel();
    PlaySound(sound, channel);
    CloseAudio();
    EXPECT_FALSE(ChannelPlaying(channel));
    PlaySound(sound, channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    ASSERT_TRUE(OpenAudio());
    EXPECT_FALSE(ChannelPlaying(channel));  // a channel from the old device stays silent
}

TEST_F(AudioTest, WithoutADeviceTheSilentBackEndTakesEveryCall) {
    CloseAudio();
    std::optional<std::string> driver;
    if (const char* d = getenv("SDL_AUDIODRIVER")) driver = d;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(OpenAudio());
    if (driver)
        setenv("SDL_AUDIODRIVER", driver->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_EQ(AudioDriverName(), "None");
    SoundRef sound = LoadSound(file("long.wav"), kSoundLoop);
    EXPECT_TRUE(sound);  // the file is there, so the game counts it as loaded
    EXPECT_FALSE(LoadSound(file("missing.wav")));
    ChannelRef channel = AllocChannel();
    ASSERT_TRUE(channel);
    PlaySound(sound, channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    PauseChannel(channel);
    ResumeChannel(channel);
    StopChannel(channel);
    SetChannelVolume(channel, 3.0f);
    EXPECT_FLOAT_EQ(ChannelVolume(channel), 1.0f);
    EXPECT_FALSE(ChannelPlaying(channel));
}

TEST_F(AudioTest, ATuneThatEndedStaysEndedWhenPaused) {
    ChannelRef music = AllocChannel();
    PlaySound(LoadSound(file("short.wav"), kSoundStreamed), music);
    ASSERT_TRUE(EndsAfter(music, kShortMillis));
    PauseChannel(music);
    EXPECT_FALSE(ChannelPlaying(music));
    ResumeChannel(music);
    EXPECT_FALSE(ChannelPlaying(music));
}
