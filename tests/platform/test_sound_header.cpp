// The header check every sound file passes before the mixer reads it: hostile WAV format chunks and
// Ogg Vorbis identification headers are refused with their cause, as effects and as tunes, and the files
// the game makes still load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/sound_header.h"
#include "platform/system.h"
#include "support/sound_files.h"
#include "support/test_support.h"

using namespace testsupport::soundfiles;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

TEST(SoundHeader, EachHostileHeaderIsRefusedWithItsCause) {
    for (const HeaderCase& c : headerCases()) {
        SCOPED_TRACE(c.name);
        const std::string problem =
            platform::SoundFileProblem(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size());
        if (*c.cause == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.cause), std::string::npos) << problem;
        }
    }
}

// Through the loader the game calls, on SDL's dummy device: a refused file gives no sound and one log line
// naming the file and the cause, as an effect and as a tune, and the mixer never sees it.
TEST(SoundHeader, TheLoaderRefusesEachHostileFileAsEffectAndAsTune) {
    ASSERT_TRUE(platform::OpenAudio());
    std::vector<std::string> log;
    platform::SetLogSink([&log](const std::string& line) { log.push_back(line); });
    TempDir dir;
    const int kinds[] = {0, platform::kSoundLoop, platform::kSoundStreamed | platform::kSoundLoop};
    for (const HeaderCase& c : headerCases()) {
        if (*c.cause == '\0') continue;
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("hostile.snd");
        writeFile(path, c.file);
        for (int flags : kinds) {
            log.clear();
            EXPECT_FALSE(platform::LoadSound(path, flags)) << flags;
            ASSERT_EQ(log.size(), 1u) << flags;
            EXPECT_EQ(log[0].rfind("Could not load " + path + ": ", 0), 0u) << log[0];
            EXPECT_NE(log[0].find(c.cause), std::string::npos) << log[0];
        }
        EXPECT_EQ(testsupport::readFile(path), c.file);
    }
    platform::SetLogSink(nullptr);
    platform::CloseAudio();
}

// The sounds the game ships pass: every effect and tune of the built sound archive.
TEST(SoundHeader, EverySoundOfTheBuiltArchivePasses) {
    const std::string data = testsupport::dataDir();
    const std::string ini = testsupport::readFile(data + "/archive.ini");
    const size_t at = ini.find("ArchivePassword=");
    ASSERT_NE(at, std::string::npos);
    std::string password = ini.substr(at + 16);
    password = password.substr(0, password.find_first_of("\r\n"));
    const std::string archive = data + "/sData.dat";
    platform::SetZipStreamPassword(archive, password);
    const std::string table = testsupport::readFile(data + "/sound.ini");
    int checked = 0;
    for (size_t start = 0; start < table.size();) {
        size_t end = table.find('\n', start);
        if (end == std::string::npos) end = table.size();
        const std::string line = table.substr(start, end - start);
        start = end + 1;
        if (line.rfind("load", 0) != 0) continue;
        const size_t comma = line.find(',');
        std::string file = line.substr(comma + 1, line.find_first_of(",)", comma + 1) - comma - 1);
        file.erase(0, file.find_first_not_of(' '));
        auto bytes = platform::LoadBytes("zip::" + archive + "//sound/" + file);
        ASSERT_TRUE(bytes) << file;
        EXPECT_EQ(platform::SoundFileProblem(bytes->data(), bytes->size()), "") << file;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    platform::ClearZipStreamPasswords();
}

}  // namespace
