// Hostile files where the game looks for its own, through the whole start-up: sound files with impossible
// headers in the sound archive, and damaged, copied or impossible profiles in the user's folder over
// several starts. The game starts each time, the log names the cause, and no file is lost, written over
// or made again at every start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/game_harness.h"
#include "support/sound_files.h"
#include "support/test_support.h"

namespace {

using testsupport::GameHarness;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

int countLines(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}

// Every hostile sound of the table stands in the archive as an effect and as a tune loaded at start; the
// menu tune is the 44-byte WAV with 0 channels that once stopped the game before its first frame.
TEST(HostileFiles, TheGameStartsAndPlaysOnWithoutEachHostileSoundFile) {
    using namespace testsupport::soundfiles;
    TempDir data;
    testsupport::linkBuiltData(data);
    fs::remove(data.file("sound.ini"));
    fs::remove(data.file("sData.dat"));
    fs::create_directories(data.file("sound"));
    writeFile(data.file("sound/good.wav"), wav({}, 22050));
    std::string table = "loadsound(good, good.wav, 0)\n";
    std::vector<std::pair<std::string, const char*>> refused;
    for (const HeaderCase& c : headerCases()) {
        if (*c.cause == '\0') continue;
        const std::string file = "hostile" + std::to_string(refused.size()) + ".snd";
        writeFile(data.file("sound/" + file), c.file);
        const std::string id = refused.empty() ? "Menu" : "tune" + std::to_string(refused.size());
        table += "loadsound(effect" + std::to_string(refused.size()) + ", " + file + ", 0)\n";
        table += "loadmusic(" + id + ", " + file + ", 1, 1)\n";
        refused.emplace_back(file, c.cause);
    }
    ASSERT_EQ(readFile(data.file("sound/hostile0.snd")).size(), 44u);
    writeFile(data.file("sound.ini"), table);
    ASSERT_EQ(std::system(("cd '" + data.path() + "' && zip -q -r -X sData.dat sound").c_str()), 0);
    const std::string archive = readFile(data.file("sData.dat"));

    GameHarness game{{.baseDir = data.path()}};
    game.runFrames(30);
    EXPECT_EQ(g.appState, APP_RUNNING);
    const std::vector<std::string> lines = game.logLines();
    EXPECT_EQ(countLines(lines, "finished setting up sound."), 1);
    for (const auto& [file, cause] : refused) {
        SCOPED_TRACE(file);
        const std::string url = "zip::sData.dat//sound/" + file;
        const std::string& why = cause;
        const auto named = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind("Could not load " + url + ": ", 0) == 0 && line.find(why) != std::string::npos;
        });
        // Once as an effect, once as a tune loaded at start, and the menu tune once more when it is played.
        EXPECT_EQ(named, file == refused.front().first ? 3 : 2);
        EXPECT_EQ(countLines(lines, "Could not load sound " + url), 1);
        EXPECT_EQ(countLines(lines, "Could not load song " + url), 1);
    }

    // The good effect plays; the hostile ones and the hostile tunes play nothing.
    ASSERT_TRUE(soundLib::findSound("good"));
    EXPECT_EQ(soundLib::findSound("good")->loaded, 1);
    soundLib::playASound("effect1", 0);
    EXPECT_FALSE(platform::ChannelPlaying(soundLib::effectChannels[0]));
    soundLib::playASound("good", 0);
    EXPECT_TRUE(platform::ChannelPlaying(soundLib::effectChannels[0]));
    EXPECT_FALSE(platform::ChannelPlaying(soundLib::musicChannel));
    soundLib::playMusic("tune1", 0, 0);
    EXPECT_FALSE(platform::ChannelPlaying(soundLib::musicChannel));
    game.runFrames(10);
    EXPECT_EQ(g.appState, APP_RUNNING);
    EXPECT_EQ(readFile(data.file("sData.dat")), archive);
}

// The shipped text table with a document type declaration, which names the root, before its root: the game
// starts with every caption and looks up no text in vain.
TEST(HostileFiles, ATextTableWithADocumentTypeKeepsEveryText) {
    TempDir data;
    testsupport::linkBuiltData(data);
    std::string table = readFile(data.file("language.xml"));
    const size_t declarationEnd = table.rfind("?>", table.find("<language"));
    table.insert(declarationEnd == std::string::npos ? 0 : declarationEnd + 2, "\n<!DOCTYPE language>");
    ASSERT_NE(table.find("<!DOCTYPE language>\n<language"), std::string::npos);
    fs::remove(data.file("language.xml"));
    writeFile(data.file("language.xml"), table);

    GameHarness game{{.baseDir = data.path()}};
    game.runFrames(30);
    EXPECT_EQ(g.appState, APP_RUNNING);
    EXPECT_NE(tss::gettxt("[ss_loading]"), "");
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.rfind("Could not", 0), std::string::npos) << line;
}

// What a profile file becomes: its bytes, or gone.
using Files = std::map<std::string, std::string>;

struct ProfileCase {
    const char* name;
    Files files;                                      // in the user's folder before the first start
    std::vector<std::pair<int, std::string>> loaded;  // every profile at each start, by id
    const char* logged;                               // a part of the first start's log line about them
    Files keptAfterwards;                             // files that stay as they are from the first exit on
    int newId = -1;                                   // the id of a profile made at the first start; -1: none
    std::function<void(const tUser&)> check;          // more about the current profile, at every start
};

std::string textProfile(const std::string& name, const std::string& id, const std::string& more = "") {
    return "playerName=" + name + "\r\nplayerId=" + id + "\r\n" + more;
}

std::string xmlProfile(const std::string& name, int id) {
    return "<?xml version=\"1.0\"?>\n<saveGameData><userSetting name=\"playername\" value=\"" + name +
           "\"/><userSetting name=\"playerId\" value=\"" + std::to_string(id) +
           "\"/><userSetting name=\"levelScore\" level=\"1\" value=\"700\"/></saveGameData>\n";
}

std::vector<ProfileCase> profileCases() {
    const std::string cutShort = "playerName=Ada\r\nplayerId=1\r\nlevelScore(1,9";
    const std::string ada = textProfile("Ada", "1", "levelScore(1,900)\r\nlevelMerit(1,2)\r\n");
    std::string hugeScores = textProfile("Hal", "4");
    for (int level = 1; level <= 3; ++level)
        hugeScores += "levelScore(" + std::to_string(level) + ",2000000000)\r\n";
    hugeScores += "levelScore(4,9999999)\r\nlevelMerit(4,2)\r\nlevelMerit(5,99)\r\nbonusScore(1,-50)\r\n";
    return {
        {"a copy beside its damaged own file",
         {{"User1.txt", cutShort}, {"User1 - Copy.txt", ada}},
         {{1, "Ada"}},
         "The profile User1.txt is damaged and is kept as User1.txt.damaged; the profile in User1 - Copy.txt is "
         "saved as User1.txt in its place.",
         {{"User1.txt.damaged", cutShort}, {"User1 - Copy.txt", ada}},
         2,
         [](const tUser& user) { EXPECT_EQ(user.levelScores[1], 900); }},
        {"the XML twin beside its empty own file",
         {{"User2.txt", ""}, {"User2.xml", xmlProfile("Bea", 2)}},
         {{2, "Bea"}},
         "The profile User2.txt is damaged and is kept as User2.txt.damaged",
         {{"User2.txt.damaged", ""}, {"User2.xml", xmlProfile("Bea", 2)}},
         3,
         [](const tUser& user) { EXPECT_EQ(user.levelScores[1], 700); }},
        {"a damaged file beside a player whose file name has no number",
         {{"User3.txt", "\x01\x02"},
          {"User3 - Copy.txt", textProfile("Cy", "3")},
          {"UserDee.txt", textProfile("Dee", "4")}},
         {{3, "Cy"}, {4, "Dee"}},
         "The profile User3.txt is damaged and is kept as User3.txt.damaged",
         {{"User3.txt.damaged", "\x01\x02"}, {"UserDee.txt", textProfile("Dee", "4")}},
         5,
         nullptr},
        {"an id whose next one is past the largest int",
         {{"User1.txt", textProfile("Ann", "1")}, {"User9.txt", textProfile("Max", "2147483647")}},
         {{1, "Ann"}},
         "The profile User9.txt has the playerId 2147483647, which no profile can have (0 to 2147483646); it is "
         "skipped and left as it is.",
         {{"User9.txt", textProfile("Max", "2147483647")}},
         10,
         nullptr},
        {"a negative id",
         {{"User6.txt", textProfile("Neg", "-6")}},
         {{7, ""}},
         "The profile User6.txt has the playerId -6, which no profile can have",
         {{"User6.txt", textProfile("Neg", "-6")}},
         -1,
         nullptr},
        {"the last id there is",
         {{"User8.txt", textProfile("Zed", "2147483646")}},
         {{2147483646, "Zed"}},
         "finished loading/preparing user records.",
         {{"User8.txt", textProfile("Zed", "2147483646")}},
         1,
         nullptr},
        {"a name holding brackets",
         {{"User3.txt", textProfile("Bob (the builder) =)", "3", "levelScore(1,640)\r\n")}},
         {{3, "Bob (the builder) =)"}},
         "finished loading/preparing user records.",
         {},
         -1,
         [](const tUser& user) { EXPECT_EQ(user.levelScores[1], 640); }},
        {"scores past the largest int",
         {{"User4.txt", hugeScores}},
         {{4, "Hal"}},
         "The profile User4.txt has a damaged entry \"levelScore(1,2000000000)\"; it is read as 0.",
         {},
         -1,
         [](const tUser& user) {
             EXPECT_EQ(user.levelScores[1], 0);
             EXPECT_EQ(user.levelScores[4], 9999999);
             EXPECT_EQ(user.levelMerits[5], 0);
             EXPECT_EQ(user.BonusScores[1], 0);
             EXPECT_EQ(user.score, 9999999);
             EXPECT_EQ(user.percentageComplete, 1);
         }},
    };
}

// The names and bytes of every profile-like file in the folder.
Files filesIn(const std::string& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("User", 0) == 0) files[name] = readFile(entry.path().string());
    }
    return files;
}

std::vector<std::pair<int, std::string>> loadedProfiles() {
    std::vector<std::pair<int, std::string>> profiles;
    for (const tUserRef& user : tUsers::userList) profiles.emplace_back(user->id, user->name);
    std::sort(profiles.begin(), profiles.end());
    return profiles;
}

using testsupport::quitAndStartAgain;

void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileProfiles : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(HostileProfiles, KeepOnePlayerInOneFileOverThreeStarts) {
    const ProfileCase& c = GetParam();
    GameHarness game{{.baseDir = "", .start = false}};
    fs::create_directories(game.userFolder());
    for (const auto& [name, bytes] : c.files) writeFile(game.userFile(name), bytes);
    bl::programStart();
    bl::gameInit();
    const std::string firstLog = readFile(game.userFile("Log.txt"));
    EXPECT_NE(firstLog.find(c.logged), std::string::npos) << firstLog;

    std::vector<std::pair<int, std::string>> expected = c.loaded;
    Files afterExit;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        game.runFrames(5);
        EXPECT_EQ(g.appState, APP_RUNNING);
        EXPECT_EQ(loadedProfiles(), expected);
        if (c.check) {
            for (const tUserRef& user : tUsers::userList)
                if (user->id == c.loaded.front().first) c.check(*user);
        }
        if (start == 1 && c.newId >= 0) {
            tUsers::makeNewUserFromName("New");
            EXPECT_EQ(tUsers::currentUser->id, c.newId);
            expected.emplace_back(c.newId, "New");
            std::sort(expected.begin(), expected.end());
        }
        quitAndStartAgain();
        const Files now = filesIn(game.userFolder());
        for (const auto& [name, bytes] : c.keptAfterwards) {
            if (!now.count(name)) {
                ADD_FAILURE() << name << " is gone";
                continue;
            }
            EXPECT_EQ(now.at(name), bytes) << name;
        }
        // From the first exit on, nothing is made again, moved or lost.
        if (start > 1) {
            EXPECT_EQ(now, afterExit);
        }
        afterExit = now;
    }
    for (const auto& [id, name] : expected) {
        const std::string own = game.userFile("User" + std::to_string(id) + ".txt");
        EXPECT_EQ(readFile(own).rfind(textProfile(name, std::to_string(id)), 0), 0u) << own;
    }
}

// Each case its own test, named after it ("a copy beside ..." is ACopyBeside...).
INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileProfiles, ::testing::ValuesIn(profileCases()),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (*p == ' ') {
                                     upper = true;
                                 } else if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

}  // namespace
