// resetProgramState() takes the whole program back to its start, the platform's own state included:
// what it learnt about the files on disk is learnt again, and no setting of one test reaches the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tUsers.h"
#include "support/test_support.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Each test here dirties one part of the state, calls resetProgramState(), and then checks through
// the public calls that the start values are back. Most tests also assert before the reset that
// the dirty state really took hold, since a check after it would otherwise prove nothing. The
// fixture resets on both sides of a test, so neither an earlier test nor a failed one leaks into
// the next. All files live in a temporary folder that the fixture owns, and that folder outlives
// the reset in TearDown.
class ProgramReset : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    // Zips `folder` of the temporary folder into `archive`, entries stored as they are.
    void zipFolder(const std::string& folder, const std::string& archive, const std::string& password = "") {
        // The cd makes the entry names relative to the folder, so the file is stored as note.txt,
        // the name the zip:: addresses ask for.
        std::string command = "cd '" + dir.file(folder) + "' && zip -q -X -0 " +
                              (password.empty() ? "" : "-P " + password + " ") + "'" + dir.file(archive) + "' *";
        // A fatal failure leaves only this helper, not the test that called it.
        ASSERT_EQ(std::system(command.c_str()), 0) << "the zip tool makes the test archive";
    }

    TempDir dir;
};

TEST_F(ProgramReset, AnArchiveRewrittenInPlaceIsIndexedAgain) {
    // Two archives of one size: one entry of one name, stored, with texts of one length.
    writeFile(dir.file("old/note.txt"), "first");
    writeFile(dir.file("new/note.txt"), "other");
    zipFolder("old", "data.zip");
    zipFolder("new", "replacement.zip");
    const std::string archive = dir.file("data.zip");
    const std::string url = "zip::" + archive + "//note.txt";
    ASSERT_EQ(platform::LoadText(url), "first");

    // Rewritten in place with its time stamp put back: to the archive index the file looks unchanged.
    namespace fs = std::filesystem;
    // Taken before the write, which would change it.
    const auto stamp = fs::last_write_time(archive);
    const std::string bytes = readFile(dir.file("replacement.zip"));
    ASSERT_EQ(fs::file_size(archive), bytes.size());
    {
        // Opening for both reading and writing keeps the file and its length instead of truncating
        // it. The inner block closes the stream, so the last bytes are on disk before the time
        // stamp is put back; a later flush would change it again.
        std::fstream out(archive, std::ios::in | std::ios::out | std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    fs::last_write_time(archive, stamp);
    // Without this check the test could pass even if the reset left the index alone.
    ASSERT_NE(platform::LoadText(url), "other") << "the index from before is still in use";

    resetProgramState();
    EXPECT_EQ(platform::LoadText(url), "other");
}

TEST_F(ProgramReset, ThePathLookupForgetsFilesThatWent) {
    writeFile(dir.file("Data/Table.INI"), "one");
    platform::SetBaseDir(dir.path());
    // The asked-for path differs from the one on disk in both slash and case, so the answer has to
    // come from a search of the folder.
    EXPECT_EQ(platform::ResolvePath("data\\table.ini"), dir.file("Data/Table.INI"));

    resetProgramState();
    EXPECT_EQ(platform::BaseDir(), "") << "relative paths start at the working folder again";
    std::filesystem::remove(dir.file("Data/Table.INI"));
    // The new name differs from the old one only in case, so a remembered lookup would still
    // answer with Table.INI.
    writeFile(dir.file("Data/TABLE.ini"), "two");
    platform::SetBaseDir(dir.path());
    EXPECT_EQ(platform::ResolvePath("data\\table.ini"), dir.file("Data/TABLE.ini"));
    EXPECT_EQ(platform::LoadText("data\\table.ini"), "two");

    // This time the file goes before the reset, and nothing takes its place.
    std::filesystem::remove(dir.file("Data/TABLE.ini"));
    resetProgramState();
    platform::SetBaseDir(dir.path());
    EXPECT_EQ(platform::FileType("data\\table.ini"), platform::FILETYPE_NONE);
}

TEST_F(ProgramReset, PasswordsClockInputAndMessagesGoBackToTheirStart) {
    writeFile(dir.file("secret/note.txt"), "hidden");
    zipFolder("secret", "locked.dat", "pw");
    // The password is registered under the bare file name, while the address below holds the full
    // path.
    platform::SetZipStreamPassword("locked.dat", "pw");
    const std::string url = "zip::" + dir.file("locked.dat") + "//note.txt";
    ASSERT_EQ(platform::LoadText(url), "hidden");
    platform::testing::SetManualClock(42);
    platform::testing::PressKey(platform::KEY_SPACE);
    // Polled before the reset, so the key press is already taken in when the state is cleared.
    platform::PollSystem();
    platform::Notify("a message");

    resetProgramState();
    EXPECT_EQ(platform::LoadText(url), std::nullopt) << "the password is forgotten";
    EXPECT_NE(platform::MilliSecs(), 42) << "the real clock runs again";
    EXPECT_EQ(platform::KeyHit(platform::KEY_SPACE), 0);
    EXPECT_TRUE(platform::testing::TakeNotifications().empty());
}

TEST_F(ProgramReset, ChannelsHandedOutBeforeGoSilent) {
    platform::PlatformOptions options;
    options.headless = true;
    ASSERT_TRUE(platform::Init(options));
    if (!platform::OpenAudio()) GTEST_SKIP() << "no audio device, not even the dummy one";
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    // It is a 44-byte header and 4 samples of 8-bit mono sound at 8000 per second; the size field
    // holds 0x28 = 40, which is 48 less the first 8 bytes.
    writeFile(dir.file("loop.wav"),
              std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0"
                          "\x01\0\x08\0data\x04\0\0\0\x10\xf0\x10\xf0",
                          48));
    platform::ChannelRef before = platform::AllocChannel();
    // Four samples last half a millisecond, so only a looping sound is sure to be playing still at
    // the next line.
    platform::PlaySound(platform::LoadSound(dir.file("loop.wav"), platform::kSoundLoop), before);
    ASSERT_TRUE(platform::ChannelPlaying(before));

    resetProgramState();
    EXPECT_FALSE(platform::ChannelPlaying(before));
    // The sound is loaded afresh, so the silence comes from the old channel and not from a sound
    // of the earlier run.
    platform::PlaySound(platform::LoadSound(dir.file("loop.wav"), platform::kSoundLoop), before);
    EXPECT_FALSE(platform::ChannelPlaying(before)) << "it belongs to the run before";
    // The counterpart: the same sound on a new channel does play, with no second Init or
    // OpenAudio.
    platform::ChannelRef after = platform::AllocChannel();
    platform::PlaySound(platform::LoadSound(dir.file("loop.wav"), platform::kSoundLoop), after);
    EXPECT_TRUE(platform::ChannelPlaying(after));
    platform::StopChannel(after);
}

TEST_F(ProgramReset, TheProfilesAndTheCampaignPlaceAreForgotten) {
    // Set before the profile calls, so that they work in the temporary folder; the closing slash
    // is part of the setting.
    g.settingsFolder = dir.path() + "/";
    tUsers::init();
    tUsers::makeNewUserFromName("Someone");
    // These three values differ from the start values checked below, so a field the reset missed
    // would show.
    g.currentStoryboardNumber = 3;
    g.stateAfterAchievements = STATE_LEVEL_INIT;
    g.unlockAllName = "changed";
    resetProgramState();
    EXPECT_TRUE(tUsers::userList.empty());
    EXPECT_FALSE(tUsers::currentUser);
    EXPECT_EQ(tUsers::currentUserIndex, 0);
    EXPECT_EQ(g.currentStoryboardNumber, 0);
    EXPECT_EQ(g.stateAfterAchievements, 0);
    EXPECT_EQ(g.unlockAllName, "p4rsn1p");
}

}  // namespace
