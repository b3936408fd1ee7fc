// The log: its line format, one truncation per run, and the log of a clean first start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "support/game_harness.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

class Log : public ::testing::Test {
protected:
    testsupport::GameHarness game{{.baseDir = {}, .start = false}};
    std::string logFile() const { return game.userFile("Log.txt"); }
};

TEST_F(Log, LinesCarryAnEnglishDateAndTheTime) {
    ASSERT_TRUE(bl::checkDataFolder());
    bl::writelog("hello there");
    std::string text = readFile(logFile());
    std::regex line(
        R"(\d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} - \d\d:\d\d:\d\d - hello there\r\n)");
    EXPECT_TRUE(std::regex_match(text, line)) << text;
}

TEST_F(Log, ARunReplacesThePreviousLogOnceAndAppendsAfterAClose) {
    ASSERT_TRUE(bl::checkDataFolder());
    writeFile(logFile(), "01 Jan 2020 - 00:00:00 - from the run before\r\n");
    bl::writelog("first");
    bl::closeLog();
    bl::writelog("after the close");
    bl::writelog("and more");
    EXPECT_EQ(game.logLines(), (std::vector<std::string>{"first", "after the close", "and more"}));

    // A new run starts a new log.
    resetProgramState();
    ASSERT_TRUE(bl::checkDataFolder());
    bl::writelog("next run");
    EXPECT_EQ(game.logLines(), (std::vector<std::string>{"next run"}));
}

TEST_F(Log, LinesLoggedBeforeTheFolderIsKnownWaitForIt) {
    bl::writelog("early");
    ASSERT_TRUE(bl::checkDataFolder());
    bl::writelog("later");
    EXPECT_EQ(game.logLines(), (std::vector<std::string>{"early", "later"}));
}

TEST_F(Log, ALogThatCannotBeOpenedIsReportedOnceAndLinesAreDropped) {
    ASSERT_TRUE(bl::checkDataFolder());
    std::filesystem::create_directory(logFile());  // a folder where the file should be
    platform::testing::TakeNotifications();
    bl::writelog("one");
    bl::writelog("two");
    EXPECT_EQ(platform::testing::TakeNotifications().size(), 1u);
}

// A symbolic link put in the log's place is never written through: the file it points to, outside the
// user's folder, keeps its bytes whenever the link appears.
TEST_F(Log, ALinkInTheLogsPlaceIsNeverWrittenThrough) {
    struct Case {
        const char* name;
        bool linkBeforeTheStart;          // else it replaces the log after it was closed once, before an append
        std::vector<std::string> logged;  // the first of them first
        std::vector<std::string> notified;
    };
    const Case cases[] = {
        {"before the start: the link is replaced by a new log",
         true,
         {"The log file " + game.userFile("Log.txt") +
              " was a symbolic link; a new log replaces the link and the file it pointed to is left as it was.",
          "Game Starting Up."},
         {}},
        {"after the log was closed: the lines after it are dropped",
         false,
         {},
         {"Could not open the log file " + game.userFile("Log.txt") + ": it is a symbolic link"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        testsupport::TempDir outside;
        const std::string victim = outside.file("important.txt");
        writeFile(victim, "not the game's to write\n");
        std::filesystem::create_directories(game.userFolder());
        std::filesystem::remove(logFile());
        if (c.linkBeforeTheStart) {
            std::filesystem::create_symlink(victim, logFile());
            platform::testing::TakeNotifications();
            bl::programStart();
            bl::gameInit();
        } else {
            ASSERT_TRUE(bl::checkDataFolder());
            bl::writelog("Game Starting Up.");
            bl::closeLog();
            std::filesystem::remove(logFile());
            std::filesystem::create_symlink(victim, logFile());
            platform::testing::TakeNotifications();
        }
        bl::writelog("one more line");
        EXPECT_EQ(readFile(victim), "not the game's to write\n");
        EXPECT_EQ(std::filesystem::is_symlink(logFile()), !c.linkBeforeTheStart);
        std::vector<std::string> notes = platform::testing::TakeNotifications();
        std::erase_if(notes, [](const std::string& note) { return note.find("log") == std::string::npos; });
        EXPECT_EQ(notes, c.notified);
        if (!c.linkBeforeTheStart) continue;
        // The first line says so; the start-up's own lines follow as ever.
        const std::vector<std::string> lines = game.logLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.logged.front());
        for (const std::string& line : c.logged)
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
        EXPECT_EQ(lines.back(), "one more line");
    }
}

// A named pipe in the log's place would hold the start up in the log's open for ever, or take the log away:
// it is replaced by a new log, which says so in its first line, whether anything reads the pipe or not.
TEST_F(Log, APipeInTheLogsPlaceIsReplacedWithoutWaiting) {
    struct Case {
        const char* name;
        bool readerHoldsItOpen;
    };
    // With a reader the old way of opening did not wait: that case comes first.
    const Case cases[] = {{"a reader holds the pipe open", true}, {"nothing reads the pipe", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        std::filesystem::create_directories(game.userFolder());
        std::filesystem::remove(logFile());
        ASSERT_EQ(mkfifo(logFile().c_str(), 0644), 0);
        // Opened for reading and writing, the pipe has both ends at once: this open never waits.
        const int reader = c.readerHoldsItOpen ? open(logFile().c_str(), O_RDWR | O_NONBLOCK) : -1;
        platform::testing::TakeNotifications();
        bl::programStart();
        bl::gameInit();
        // A pipe still there keeps its reader: a log line written into a pipe nobody reads would end the test.
        ASSERT_TRUE(std::filesystem::is_regular_file(logFile()));
        if (reader >= 0) close(reader);
        const std::vector<std::string> lines = game.logLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "The log file " + logFile() + " was a named pipe; a new log replaces it.");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game Starting Up."), 1);
        for (const std::string& note : platform::testing::TakeNotifications())
            EXPECT_EQ(note.find("log"), std::string::npos) << note;
    }
}

// The start-up of a clean first run, on the built data set, written in the log in this order.
TEST(StartupLog, ACleanFirstStartLogsTheGoldenLines) {
    for (const char* table : {"graphics.ini", "fonts.ini", "sound.ini"}) {
        if (!std::filesystem::exists(testsupport::dataDir() + "/" + table))
            GTEST_SKIP() << "the data set is not built yet: " << table << " is missing";
    }
    testsupport::GameHarness game;
    std::vector<std::string> lines = game.logLines();
    std::string actual;
    for (const auto& line : lines) actual += line + "\n";

    std::string goldenPath = testsupport::testsDir() + "/shell/golden/first_start_log.txt";
    if (std::getenv("UPDATE_GOLDEN")) writeFile(goldenPath, actual);
    EXPECT_EQ(actual, readFile(goldenPath)) << "Run with UPDATE_GOLDEN=1 to accept a changed start-up log.";
}

// Leaves for the quit state at its first frame.
class QuitAtOnce : public tScreen {
public:
    void doEvents() override { g.gameState = STATE_QUIT; }
    void draw() override {}
};

TEST(StartupLog, AMissingArchivePasswordFileIsLoggedOnceTheLogOpens) {
    testsupport::TempDir emptyData;
    testsupport::GameHarness game{{.baseDir = emptyData.path(), .start = false}};
    screens.install(STATE_MAIN_MENU_RUN, std::make_shared<QuitAtOnce>());
    g.gameState = STATE_MAIN_MENU_RUN;
    EXPECT_EQ(bl::runGame(), 0);
    std::vector<std::string> lines = game.logLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Could not find archive.ini file to read the archive password from!");
    EXPECT_EQ(lines[1], "The archive iData.dat is missing.");
    EXPECT_EQ(lines[2], "The archive sData.dat is missing.");
    EXPECT_EQ(lines[3], "Game Starting Up.");
}

// Archives that cannot be opened are named once, with the cause, in the log and in one message box.
TEST(StartupLog, ArchivesThatCannotBeOpenedAreReportedOnceWithTheCause) {
    struct Case {
        const char* name;
        const char* archiveIni;
        bool damagedImages;
        std::vector<std::string> logged;
        // Every entry of the sound archive claims a thousand times its packed size unpacked.
        bool raisedSoundSizes = false;
        bool noArchiveIni = false;
    };
    const std::string wrong = " could not be opened with the configured password.";
    const std::string noLine = " could not be opened: archive.ini holds no ArchivePassword line.";
    const std::string noFile =
        " could not be opened: archive.ini, which holds the archives' password, is missing.";
    const Case cases[] = {
        {"wrong password",
         "ArchivePassword=not-the-one\r\n",
         false,
         {"The archive iData.dat" + wrong, "The archive sData.dat" + wrong}},
        {"no password line",
         "' nothing here\r\n",
         false,
         {"The archive iData.dat" + noLine, "The archive sData.dat" + noLine}},
        {"no archive.ini",
         nullptr,
         false,
         {"The archive iData.dat" + noFile, "The archive sData.dat" + noFile},
         false,
         true},
        {"damaged image archive", nullptr, true, {"The archive iData.dat is damaged and cannot be read."}},
        {"sound archive whose entries claim more than they hold",
         nullptr,
         false,
         {"The archive sData.dat is damaged and cannot be read."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data;
        const std::string real = testsupport::dataDir();
        if (c.raisedSoundSizes)
            writeFile(data.file("sData.dat"),
                      testsupport::withUnpackedSizesRaised(readFile(real + "/sData.dat"), 1000));
        else
            std::filesystem::create_symlink(real + "/sData.dat", data.file("sData.dat"));
        if (c.damagedImages)
            writeFile(data.file("iData.dat"), "PK\x03\x04 not an archive after all");
        else
            std::filesystem::create_symlink(real + "/iData.dat", data.file("iData.dat"));
        if (c.archiveIni)
            writeFile(data.file("archive.ini"), c.archiveIni);
        else if (!c.noArchiveIni)
            std::filesystem::copy_file(real + "/archive.ini", data.file("archive.ini"));
        testsupport::GameHarness game{{.baseDir = data.path(), .start = false}};
        platform::testing::TakeNotifications();
        screens.install(STATE_MAIN_MENU_RUN, std::make_shared<QuitAtOnce>());
        g.gameState = STATE_MAIN_MENU_RUN;
        EXPECT_EQ(bl::runGame(), 0);
        std::vector<std::string> lines = game.logLines();
        for (const std::string& line : c.logged)
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
        // The data folder holds no tables either; those have boxes of their own.
        std::vector<std::string> boxes = platform::testing::TakeNotifications();
        std::erase_if(boxes, [](const std::string& box) { return box.find("archive") == std::string::npos; });
        ASSERT_EQ(boxes.size(), 1u);
        for (const std::string& line : c.logged) EXPECT_NE(boxes[0].find(line), std::string::npos) << boxes[0];
        // Only a password that was configured is blamed.
        if (std::find(c.logged.begin(), c.logged.end(), "The archive iData.dat" + wrong) == c.logged.end()) {
            EXPECT_EQ(boxes[0].find(wrong), std::string::npos) << boxes[0];
        }
    }
}

TEST(StartupLog, ThePasswordIsNeverLogged) {
    testsupport::TempDir data;
    writeFile(data.file("archive.ini"), "' the archives' password\r\nArchivePassword=s3cr3t-Words\r\n");
    testsupport::GameHarness game{{.baseDir = data.path(), .start = false}};
    screens.install(STATE_MAIN_MENU_RUN, std::make_shared<QuitAtOnce>());
    g.gameState = STATE_MAIN_MENU_RUN;
    EXPECT_EQ(bl::runGame(), 0);
    std::string log = readFile(game.userFile("Log.txt"));
    EXPECT_EQ(log.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(log.find("archive.ini"), std::string::npos);
}

}  // namespace
