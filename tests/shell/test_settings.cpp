// The user's data folder and "settings.ini": the first run, reading back, and saving at exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "support/game_harness.h"

extern char** environ;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

class Settings : public ::testing::Test {
protected:
    testsupport::GameHarness game{{.baseDir = {}, .start = false}};

    std::string settingsFile() const { return game.userFile("settings.ini"); }
};

TEST_F(Settings, FirstRunCreatesTheFolderAndWritesTheDefaults) {
    ASSERT_TRUE(bl::checkDataFolder());
    EXPECT_EQ(g.settingsFolder, game.userFolder());
    bl::loadSettings();

    EXPECT_EQ(readFile(settingsFile()),
              crlf({"ForceDirectX9=0", "ForceDirectX7=0", "ForceOpenGL=0", "OverrideColourDepth=0",
                    "OverrideFreq=0", "MusicVolume=500", "SoundVolume=500", "lastUserId=0", "fullScreen=2",
                    "escapeExits=0", "useFurryCursor=0", "SkipConversations=0"}));
    EXPECT_EQ(g.screenMode, 2);
    EXPECT_EQ(g.musicVolume, 5);
    EXPECT_EQ(g.soundVolume, 5);
    EXPECT_EQ(game.logLines(), (std::vector<std::string>{"Saving initial settings file for later use.",
                                                         "Reading settings file.", "Settings loaded."}));
}

TEST_F(Settings, ValuesReadBackByTheLineCommandRules) {
    struct Case {
        const char* name;
        std::string file;
        int Globals::*value;
        int expected;
    };
    const Case cases[] = {
        {"no MusicVolume line keeps 0", crlf({"SoundVolume=300"}), &Globals::musicVolume, 0},
        {"no SoundVolume line keeps 5", crlf({"MusicVolume=300"}), &Globals::soundVolume, 5},
        {"volumes are hundredths cut toward zero", crlf({"MusicVolume=550"}), &Globals::musicVolume, 5},
        {"lower-case key", crlf({"fullscreen=1"}), &Globals::screenMode, 1},
        {"upper-case key", crlf({"ESCAPEEXITS=1"}), &Globals::escapeExits, 1},
        {"written and read spelling differ", crlf({"SkipConversations=1"}), &Globals::skipConversations, 1},
        {"last of two wins", crlf({"fullScreen=1", "fullScreen=0"}), &Globals::screenMode, 0},
        {"not a number", crlf({"OverrideFreq=abc"}), &Globals::overrideFreq, 0},
        {"blank after the equals", crlf({"OverrideFreq= 75"}), &Globals::overrideFreq, 75},
        {"line feeds only", "lastUserId=4\nfullScreen=1\n", &Globals::lastUserId, 4},
        {"last line without an end", "useFurryCursor=1", &Globals::useFurryCursor, 1},
        {"a blank before the key is another key: no setting read, the first start's", crlf({" fullScreen=1"}),
         &Globals::screenMode, 2},
        {"negative volume clamps to 0", crlf({"SoundVolume=-300"}), &Globals::soundVolume, 0},
        {"huge volume clamps to 10", crlf({"MusicVolume=5000"}), &Globals::musicVolume, 10},
        {"Screenheight is never read", crlf({"Screenheight=600"}), &Globals::screenHeight, 768},
    };
    for (const auto& c : cases) {
        resetProgramState();
        ASSERT_TRUE(bl::checkDataFolder());
        writeFile(settingsFile(), c.file);
        bl::loadSettings();
        EXPECT_EQ(g.*c.value, c.expected) << c.name;
        EXPECT_EQ(readFile(settingsFile()), c.file) << c.name << ": reading leaves the file alone";
    }
}

// An empty file, one of blank lines only, one from which no setting can be read, or a settings path that
// cannot be read give what a first start gives, with a line saying so, rather than the values before
// reading; those are what the exit saves.
TEST_F(Settings, AnEmptyOrUnreadableFileGivesTheFirstStartSettings) {
    struct Case {
        const char* name;
        bool folder;  // settings.ini is a folder: it can be neither read nor replaced
        std::string file;
        const char* logged;
    };
    const Case cases[] = {
        {"empty", false, "", "is empty; using the first-start settings."},
        {"blank lines", false, "\r\n  \r\n\t\n", "is empty; using the first-start settings."},
        {"unreadable", true, "", "cannot be read; using the first-start settings."},
        {"random bytes", false, std::string("\x8f\x01=\xff\r\x00\x13\xc7Music\xfe", 12),
         "holds no setting the game knows; using the first-start settings."},
        {"words", false, "some notes\r\nof the player's\r\n",
         "holds no setting the game knows; using the first-start settings."},
        {"only a line the game writes and never reads", false, crlf({"Screenheight=600"}),
         "holds no setting the game knows; using the first-start settings."},
    };
    for (const Case& c : cases) {
        resetProgramState();
        ASSERT_TRUE(bl::checkDataFolder());
        std::filesystem::remove_all(settingsFile());
        if (c.folder)
            std::filesystem::create_directories(settingsFile());
        else
            writeFile(settingsFile(), c.file);
        bl::loadSettings();
        EXPECT_EQ(g.screenMode, 2) << c.name;
        EXPECT_EQ(g.musicVolume, 5) << c.name;
        EXPECT_EQ(g.soundVolume, 5) << c.name;
        const std::vector<std::string> lines = game.logLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "The settings file " + settingsFile() + " " + c.logged) << c.name;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Settings loaded."), 0) << c.name;
        if (c.folder) continue;
        bl::saveSettings();
        const std::string saved = readFile(settingsFile());
        for (const char* line : {"MusicVolume=500\r\n", "SoundVolume=500\r\n", "fullScreen=2\r\n"})
            EXPECT_NE(saved.find(line), std::string::npos) << c.name << ": " << line;
    }
    std::filesystem::remove_all(settingsFile());
}

TEST_F(Settings, TemporaryFilesOfAKilledSaveGoAtTheNextStart) {
    ASSERT_TRUE(bl::checkDataFolder());
    writeFile(game.userFile("settings.ini.tmp-a1B2c3"), "fullScreen=");
    writeFile(game.userFile("profile1.xml.tmp-ZZZZZZ"), "<profile");
    const std::vector<std::string> kept = {"notes.tmp-1", "settings.ini", "x.tmp-abc!ef"};
    for (const std::string& name : kept) writeFile(game.userFile(name), "kept");
    resetProgramState();
    ASSERT_TRUE(bl::checkDataFolder());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game.userFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Game.lock", "Log.txt", "notes.tmp-1", "settings.ini", "x.tmp-abc!ef"}));
    EXPECT_EQ(game.logLines().back(), "Removed 2 temporary file(s) left by an interrupted save.");
}

TEST_F(Settings, SaveWritesFourteenLinesOverTheOldFile) {
    ASSERT_TRUE(bl::checkDataFolder());
    writeFile(settingsFile(), crlf({"fullScreen=2", "SomethingElse=1"}));
    g.forceOpenGL = 1;
    g.overrideFreq = 75;
    g.screenWidth = 800;
    g.screenHeight = 600;
    g.musicVolume = 3;
    g.soundVolume = 10;
    g.lastUserId = 7;
    g.screenMode = 0;
    g.useFurryCursor = 1;
    g.skipConversations = 1;
    bl::saveSettings();
    EXPECT_EQ(
        readFile(settingsFile()),
        crlf({"ForceDirectX7=0", "ForceDirectX9=0", "ForceOpenGL=1", "OverrideColourDepth=0", "OverrideFreq=75",
              "Screenheight=600", "Screenwidth=800", "MusicVolume=300", "SoundVolume=1000", "lastUserId=7",
              "fullScreen=0", "escapeExits=0", "useFurryCursor=1", "SkipConversations=1"}));

    // And what was saved comes back.
    resetProgramState();
    ASSERT_TRUE(bl::checkDataFolder());
    bl::loadSettings();
    EXPECT_EQ(g.forceOpenGL, 1);
    EXPECT_EQ(g.overrideFreq, 75);
    EXPECT_EQ(g.musicVolume, 3);
    EXPECT_EQ(g.soundVolume, 10);
    EXPECT_EQ(g.lastUserId, 7);
    EXPECT_EQ(g.skipConversations, 1);
}

TEST_F(Settings, AFolderThatCannotBeMadeIsReportedTwice) {
    // The application-data folder lies below a plain file.
    writeFile(game.temp().file("blocker"), "x");
    setenv("XDG_DATA_HOME", game.temp().file("blocker/data").c_str(), 1);
    EXPECT_FALSE(bl::checkDataFolder());
    auto notes = platform::testing::TakeNotifications();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("blocker"), std::string::npos);
    EXPECT_EQ(notes[1], "Could not create settings folder: " + game.temp().file("blocker/data") +
                            "/QuorvinFolk/DedIzavozav2/");
}

TEST_F(Settings, AMissingApplicationDataFolderIsMadeToo) {
    setenv("XDG_DATA_HOME", game.temp().file("fresh/account/share").c_str(), 1);
    ASSERT_TRUE(bl::checkDataFolder());
    struct stat info {};
    EXPECT_EQ(stat((g.settingsFolder).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// The built game started as a player starts it, headless, in the data folder, with this process's HOME and
// XDG_DATA_HOME; what it says goes to `errors`.
pid_t startGameProgram(const std::string& errors) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
            env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = testsupport::gameBinary();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, testsupport::dataDir().c_str());
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit code of a program that ended by itself; -1 when a signal ended it.
int exitCodeOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file of the folder, by name, with its bytes.
std::map<std::string, std::string> folderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path().string());
    return files;
}

// Waits until the program ends by itself, and gives its exit code; a program that changes a file of the folder
// first is stopped there, and gives -1.
int exitCodeUnlessItChanges(pid_t pid, const std::string& folder) {
    const auto before = folderBytes(folder);
    while (true) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (folderBytes(folder) != before) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// One running copy of the game per player folder. While one plays, a second start says so and leaves without
// touching a file of the folder: not the log, not the first copy's save in progress, not a profile. A killed
// copy holds nothing back.
TEST(OneCopyPerFolder, ASecondStartLeavesTheFolderAsItWasAndAKilledCopyBlocksNothing) {
    testsupport::GameHarness game;
    const std::string message =
        "Ded Izavozav 2 is already running. Only one copy of the game can run at a time, so this one closes.";
    const std::string errors = game.temp().file("second.txt");
    // The first copy is in the middle of a save.
    writeFile(game.userFile(".User0.txt.tmp-Ab12Cd"), "playerName=half-way");
    bl::writelog("the first copy plays");
    const auto before = folderBytes(game.userFolder());

    const pid_t second = startGameProgram(errors);
    ASSERT_GT(second, 0);
    EXPECT_EQ(exitCodeUnlessItChanges(second, game.userFolder()), 1);
    EXPECT_NE(readFile(errors).find(message), std::string::npos) << readFile(errors);
    ASSERT_EQ(folderBytes(game.userFolder()), before);

    // The first copy goes on saving, and its log goes on where it was.
    bl::saveUserLevelData(1, 1234, 2);
    bl::writelog("and goes on");
    EXPECT_NE(readFile(game.userFile("User0.txt")).find("\r\nlevelScore(1,1234)\r\n"), std::string::npos);
    const std::string log = readFile(game.userFile("Log.txt"));
    EXPECT_EQ(log.find('\0'), std::string::npos);
    EXPECT_EQ(log.rfind(before.at("Log.txt"), 0), 0u);
    EXPECT_EQ(game.logLines().back(), "and goes on");

    // The first copy ends, a new one starts and is killed while it plays: the next start is not held back.
    tUsers::saveUserDetails();
    bl::saveSettings();
    resetProgramState();
    std::filesystem::remove(game.userFile("Log.txt"));
    const pid_t killed = startGameProgram(game.temp().file("killed.txt"));
    ASSERT_GT(killed, 0);
    // Waits until it has read the profiles: it is well into its start then.
    auto started = [&game] {
        const std::vector<std::string> lines = game.logLines();
        return std::find(lines.begin(), lines.end(), "finished loading/preparing user records.") != lines.end();
    };
    while (!started()) {
        int status = 0;
        ASSERT_NE(waitpid(killed, &status, WNOHANG), killed) << readFile(game.temp().file("killed.txt"));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(killed, SIGKILL);
    EXPECT_EQ(exitCodeOf(killed), -1);

    platform::testing::TakeNotifications();
    platform::testing::SetManualClock(testsupport::GameHarness::kStartMillis);
    platform::SetBaseDir(testsupport::dataDir());
    bl::programStart();
    bl::gameInit();
    EXPECT_EQ(g.settingsFolder, game.userFolder());
    for (const std::string& note : platform::testing::TakeNotifications()) EXPECT_NE(note, message);
    // A log of its own, from its first line.
    const std::vector<std::string> lines = game.logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game Starting Up."), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "finished loading/preparing user records."), 1);
    EXPECT_EQ(tUsers::currentUser->levelScores[1], 1234);

    // And that one holds the folder in its turn.
    const auto now = folderBytes(game.userFolder());
    const pid_t third = startGameProgram(errors);
    ASSERT_GT(third, 0);
    EXPECT_EQ(exitCodeUnlessItChanges(third, game.userFolder()), 1);
    EXPECT_NE(readFile(errors).find(message), std::string::npos);
    EXPECT_EQ(folderBytes(game.userFolder()), now);
}

// A relative XDG_DATA_HOME names no folder of the player's: the start takes the one under HOME, as when the
// variable is not set, and says so in the log; nothing is made under the folder the game runs in.
TEST(PlayerFolder, ARelativeDataHomeIsIgnoredAsIfItWereNotSet) {
    for (const std::string relative : {"share", "./my data/share"}) {
        SCOPED_TRACE(relative);
        testsupport::TempDir data;
        testsupport::linkBuiltData(data);
        testsupport::GameHarness game{{.baseDir = data.path(), .start = false}};
        setenv("XDG_DATA_HOME", relative.c_str(), 1);
        const auto working = std::filesystem::current_path();
        bl::programStart();
        bl::gameInit();
        const std::string folder = game.temp().file("home") + "/.local/share/QuorvinFolk/DedIzavozav2/";
        EXPECT_EQ(g.settingsFolder, folder);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "User0.txt"));
        EXPECT_NE(readFile(folder + "Log.txt")
                      .find(" - The variable XDG_DATA_HOME holds the relative path \"" + relative +
                            "\"; it is ignored, as if it were not set.\r\n"),
                  std::string::npos);
        for (const auto& under : {std::filesystem::path(data.path()), working})
            EXPECT_FALSE(std::filesystem::exists(under / relative)) << under;
    }
}

}  // namespace
