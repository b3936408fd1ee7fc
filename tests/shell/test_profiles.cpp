// Player profiles on disk: both formats round trip every field, damaged or doubled files are skipped and
// kept, new ids never reuse a file, names stay one line, and a save killed at any moment leaves a whole file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tUsers.h"
#include "shell/tss.h"
#include "support/game_harness.h"
#include "support/scratch_data.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// Every stored field with a value of its own.
tUser filledProfile() {
    tUser user;
    user.name = "Anna Smith 2";
    user.id = 12;
    user.seenIntro = 1;
    user.nextLevel = 7;
    // The counter runs on through the score, storyboard and achievement counter arrays, so their
    // values differ and a reader that swaps two arrays is caught. Entry 0 of each array is left
    // alone: levels and achievements count from 1, so levelScores[1] gets 1.
    int v = 1;
    auto scores = [&v](auto& array) {
        for (size_t i = 1; i < array.size(); ++i) array[i] = v++;
    };
    // A merit is what a level gives: 0, 1 or 2.
    auto merits = [](auto& array) {
        // Entry 1 gets 2, entry 2 gets 0 and entry 3 gets 1, then the pattern repeats.
        for (size_t i = 1; i < array.size(); ++i) array[i] = int((i + 1) % 3);
    };
    scores(user.levelScores);
    scores(user.BonusScores);
    scores(user.challengeLevelScores);
    scores(user.storyboards);
    merits(user.levelMerits);
    merits(user.BonusMerits);
    merits(user.challengeLevelMerits);
    // The achievements' entries hold only what the game gives them: a totem is 0, 1 or 2, an achievement 0 or 1.
    for (size_t i = 1; i < user.totem.size(); ++i) user.totem[i] = int(i % 3);
    for (size_t i = 1; i < user.achievements.size(); ++i) user.achievements[i] = int(i % 2);
    for (size_t i = 1; i < user.achievementCounter.size(); ++i) user.achievementCounter[i] = v++;
    user.levelScores[75] = 300;
    return user;
}

// Compares what a profile file holds. The score, the merits and the percentage are left out
// because reCalculateScore and updateRating work them out from these fields.
void expectSameStoredFields(const tUser& a, const tUser& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.seenIntro, b.seenIntro);
    EXPECT_EQ(a.nextLevel, b.nextLevel);
    EXPECT_EQ(a.levelScores, b.levelScores);
    EXPECT_EQ(a.levelMerits, b.levelMerits);
    EXPECT_EQ(a.BonusScores, b.BonusScores);
    EXPECT_EQ(a.BonusMerits, b.BonusMerits);
    EXPECT_EQ(a.storyboards, b.storyboards);
    EXPECT_EQ(a.challengeLevelScores, b.challengeLevelScores);
    EXPECT_EQ(a.challengeLevelMerits, b.challengeLevelMerits);
    EXPECT_EQ(a.totem, b.totem);
    EXPECT_EQ(a.achievements, b.achievements);
    EXPECT_EQ(a.achievementCounter, b.achievementCounter);
}

class Profiles : public testsupport::ScratchDataTest {
protected:
    std::string path(const std::string& name) const { return g.settingsFolder + name; }
    std::vector<int> loadedIds() const {
        std::vector<int> ids;
        for (const tUserRef& user : tUsers::userList) ids.push_back(user->id);
        return ids;
    }
};

TEST_F(Profiles, TheTextFormatHoldsEveryFieldInItsLinesAndReadsBack) {
    const tUser user = filledProfile();
    ASSERT_TRUE(user.saveUser());
    const std::string text = readFile(path("User12.txt"));
    // Four lines for the single fields and 260 for the array entries; an entry dropped or written
    // twice changes the count.
    EXPECT_EQ(testsupport::countOf(text, "\r\n"), 264);
    // rfind with a start position of 0 can match only at the beginning, so a result of 0 means the
    // text starts with these lines. The fixed order is part of the check.
    EXPECT_EQ(
        text.rfind("playerName=Anna Smith 2\r\nplayerId=12\r\nnextLevel=7\r\nseenIntro=1\r\nlevelScore(1,1)\r\n"
                   "levelMerit(1,2)\r\n",
                   0),
        0u);
    EXPECT_NE(text.find("\r\nlevelScore(75,300)\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ntotem(2, "), std::string::npos);
    EXPECT_TRUE(text.ends_with("achievementCounter(29," + std::to_string(user.achievementCounter[29]) + ")\r\n"));
    auto back = tUser::userFromFileName("User12.txt");
    ASSERT_TRUE(back);
    expectSameStoredFields(*back, user);
}

TEST_F(Profiles, TheXmlFormatHoldsEveryFieldAndReadsBackInEveryLanguage) {
    // The language picks the format saveUser writes: XML here, text in English.
    g.language = 1;
    const tUser user = filledProfile();
    ASSERT_TRUE(user.saveUser());
    const std::string xml = readFile(path("User12.xml"));
    EXPECT_EQ(testsupport::countOf(xml, "<userSetting "), 264);
    EXPECT_NE(xml.find("<userSetting name=\"playername\" value=\"Anna Smith 2\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<userSetting name=\"levelScore\" level=\"75\" value=\"300\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<userSetting name=\"totem\" totemid=\"1\""), std::string::npos);
    auto back = tUser::userFromFileName("User12.xml");
    ASSERT_TRUE(back);
    expectSameStoredFields(*back, user);
    // Outside English a text profile is not read; in English both are.
    writeFile(path("User5.txt"), "playerName=Bo\r\nplayerId=5\r\n");
    EXPECT_FALSE(tUser::userFromFileName("User5.txt"));
    g.language = LANGUAGE_ENGLISH;
    EXPECT_TRUE(tUser::userFromFileName("User12.xml"));
}

TEST_F(Profiles, TheTextReaderTakesHandWrittenLinesAsTheFormatAllows) {
    // Keys match in any letter case, an index outside its array (0 and 76 for levelScore, 30 for
    // achievementState) is skipped, and a value that is no number reads as 0. Blanks round a value
    // are dropped, and of two lines for the same entry the later one counts. The file has no
    // playerName, so the name stays at its default.
    writeFile(
        path("User7.txt"),
        "PLAYERID=7\r\nlevelScore(0,5)\r\nlevelScore(76,5)\r\nachievementState(30,1)\r\nlevelScore(3,abc)\r\n"
        "totem(2, 1)\r\nlevelMerit(4,2)\r\nlevelMerit(4,1)\r\n");
    auto user = tUser::userFromFileName("User7.txt");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, 7);
    EXPECT_EQ(user->name, "PlayerName");
    EXPECT_EQ(user->levelScores[0], 0);
    EXPECT_EQ(user->levelScores[3], 0);
    EXPECT_EQ(user->totem[2], 1);
    EXPECT_EQ(user->levelMerits[4], 1);
}

TEST_F(Profiles, AProfileWithoutAchievementLinesLoadsWithNothingReached) {
    writeFile(path("User3.txt"), "playerName=Old\r\nplayerId=3\r\nlevelScore(1,800)\r\nlevelMerit(1,2)\r\n");
    auto user = tUser::userFromFileName("User3.txt");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->levelScores[1], 800);
    EXPECT_EQ(user->levelMerits[1], 2);
    EXPECT_EQ(user->totem, tUser{}.totem);
    EXPECT_EQ(user->achievements, tUser{}.achievements);
    EXPECT_EQ(user->achievementCounter, tUser{}.achievementCounter);
    EXPECT_EQ(testsupport::countOf(log(), "damaged entry"), 0);
}

struct DamagedAchievementLine {
    const char* line;
    const char* outcome;  // the end of its log line
    // What these entries must hold after the load. A skipped line leaves the 1, 1, 9 and 9 that
    // the good lines before it set.
    int totem2, state4, counter3, counter5;
};

// Each damaged entry of the achievements is logged: one that names no entry is skipped, one with a value out
// of its range reads as 0. The rest of its profile loads.
TEST_F(Profiles, ADamagedAchievementEntryIsLoggedAndFallsBackToNothingReached) {
    // The two unfinished counter lines differ: "achievementCounter(5," still names entry 5 and
    // lacks a value, so that entry reads as 0 in place of 9; "achievementCounter(5" has no closed
    // field at all, so it names no entry and the earlier 9 stays.
    const DamagedAchievementLine cases[] = {
        {"achievementState(4,7)", "read as 0.", 1, 0, 9, 9},
        {"achievementState(4,abc)", "read as 0.", 1, 0, 9, 9},
        {"achievementState(4,-1)", "read as 0.", 1, 0, 9, 9},
        {"achievementCounter(3,-5)", "read as 0.", 1, 1, 0, 9},
        {"achievementCounter(3,99999999999)", "read as 0.", 1, 1, 0, 9},
        {"achievementCounter(3,12abc)", "read as 0.", 1, 1, 0, 9},
        {"achievementCounter(5,", "read as 0.", 1, 1, 9, 0},
        {"achievementCounter(5", "skipped.", 1, 1, 9, 9},
        {"totem(2, 3)", "read as 0.", 0, 1, 9, 9},
        {"achievementState(40,1)", "skipped.", 1, 1, 9, 9},
        {"achievementState(x,1)", "skipped.", 1, 1, 9, 9},
        {"totem(0, 1)", "skipped.", 1, 1, 9, 9},
    };
    for (const DamagedAchievementLine& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile(path("User3.txt"), std::string("playerId=3\r\nlevelScore(2,640)\r\nachievementState(4,1)\r\n"
                                                 "achievementCounter(3,9)\r\nachievementCounter(5,9)\r\n"
                                                 "totem(2, 1)\r\n") +
                                         c.line + "\r\nachievementState(6,1)\r\n");
        // The log grows from case to case, so the test counts the lines added by this load:
        // exactly one.
        const int before = testsupport::countOf(log(), "damaged entry");
        auto user = tUser::userFromFileName("User3.txt");
        ASSERT_TRUE(user);
        EXPECT_EQ(user->levelScores[2], 640);
        EXPECT_EQ(user->achievements[6], 1) << "the lines after it are read";
        EXPECT_EQ(user->totem[2], c.totem2);
        EXPECT_EQ(user->achievements[4], c.state4);
        EXPECT_EQ(user->achievementCounter[3], c.counter3);
        EXPECT_EQ(user->achievementCounter[5], c.counter5);
        EXPECT_EQ(testsupport::countOf(log(), "damaged entry"), before + 1);
        EXPECT_NE(log().find(std::string("The profile User3.txt has a damaged entry \"") + c.line + "\"; it is " +
                             c.outcome),
                  std::string::npos);
    }

    // In XML the log quotes the entry by its attributes, since there is no line to show, and the
    // entry beside the damaged one still loads.
    g.language = 1;
    writeFile(path("User8.xml"),
              "<?xml version=\"1.0\"?>\n<saveGameData><userSetting name=\"playerId\" value=\"8\"/>"
              "<userSetting name=\"achievementState\" achievement=\"2\" value=\"5\"/>"
              "<userSetting name=\"achievementCounter\" achievement=\"2\" value=\"17\"/></saveGameData>\n");
    auto xml = tUser::userFromFileName("User8.xml");
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->achievements[2], 0);
    EXPECT_EQ(xml->achievementCounter[2], 17);
    EXPECT_NE(
        log().find("The profile User8.xml has a damaged entry achievementState achievement=\"2\" value=\"5\"; "
                   "it is read as 0."),
        std::string::npos);
    g.language = LANGUAGE_ENGLISH;
}

struct DamagedCase {
    const char* name;
    const char* fileName;
    // A std::string and not a char pointer, because the binary row starts with a zero byte and is
    // built with its length of 19 spelled out. A plain literal would end at that first byte.
    std::string contents;
};

// Each is put beside a good User0.txt and must neither load as a profile nor be written over.
const std::vector<DamagedCase> kDamaged = {
    {"Empty", "User4.txt", ""},
    {"CutShortInALine", "User4.txt", "playerName=Cut\r\nplayerId=4\r\nlevelScore(1,5"},
    {"BinaryGarbage", "User4.txt", std::string("\x00\x13\xff\xfe playerId=4\r\n\x01\x02", 19)},
    {"WithoutAnId", "User4.txt", "playerName=Nobody\r\nlevelScore(1,500)\r\n"},
    {"WithAnIdThatIsNoNumber", "User4.txt", "playerName=Nobody\r\nplayerId=four\r\n"},
    {"EmptyXml", "User4.xml", ""},
    {"CutShortXml", "User4.xml",
     "<?xml version=\"1.0\"?>\n<saveGameData>\n<userSetting name=\"playerId\" value=\"4\"/>"},
    {"XmlWithoutAnId", "User4.xml", "<?xml version=\"1.0\"?>\n<saveGameData/>\n"},
    {"ACopyOfProfile0", "User0 - Copy.txt", "playerName=Other\r\nplayerId=0\r\nlevelScore(1,9)\r\n"},
    {"Profile0AgainAsXml", "User0.xml", "<?xml version=\"1.0\"?>\n<a><b name=\"playerId\" value=\"0\"/></a>\n"},
};

TEST_F(Profiles, DamagedOrDoubledFilesAreSkippedWithALogLineAndStayAsTheyAre) {
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(g.settingsFolder);
        std::filesystem::create_directories(g.settingsFolder);
        // The log lies in the settings folder that was just emptied. Closing it makes the next
        // message start a new file, so the count of one below belongs to this case alone.
        bl::closeLog();
        writeFile(path("User0.txt"), "playerName=Real\r\nplayerId=0\r\nlevelScore(1,800)\r\n");
        writeFile(path(c.fileName), c.contents);
        tUsers::init();
        ASSERT_EQ(loadedIds(), std::vector<int>{0});
        EXPECT_EQ(tUsers::currentUser->name, "Real");
        EXPECT_EQ(tUsers::currentUser->levelScores[1], 800);
        EXPECT_EQ(testsupport::countOf(log(), "is skipped and left as it is"), 1);
        // A new profile never takes the damaged file's number, and saving everything keeps the file.
        tUsers::makeNewUserFromName("New");
        // Skips the four letters of User and reads the digits after them: "User4.txt" gives 4 and
        // "User0 - Copy.txt" gives 0.
        EXPECT_GT(tUsers::currentUser->id, std::atoi(c.fileName + 4));
        tUsers::saveUserDetails();
        EXPECT_EQ(readFile(path(c.fileName)), c.contents);
        EXPECT_EQ(readFile(path("User0.txt")).rfind("playerName=Real\r\nplayerId=0\r\n", 0), 0u);
    }
}

// The copy takes its own file's place once, and from then on it is a copy like any other: the player stays
// one profile in one file however often the game starts.
TEST_F(Profiles, ACopyWhoseOwnFileIsDamagedTakesItsPlaceAndTheDamagedFileIsKeptBeside) {
    // Without a line end after playerId=3 the last line counts as cut short, so the file is
    // damaged although its id can be read.
    writeFile(path("User3.txt"), "playerName=Broken\r\nplayerId=3");
    // The first name for the kept file is already taken, so the damaged profile has to go to
    // .damaged2 and the older one must survive.
    writeFile(path("User3.txt.damaged"), "damaged before");
    writeFile(path("User3 - Copy.txt"), "playerName=Copy\r\nplayerId=3\r\n");
    // The first start moves the damaged file aside and saves the copy's profile as User3.txt. The
    // second and third find that file whole, so it wins over the copy and no third damaged file
    // appears.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        tUsers::init();
        ASSERT_EQ(loadedIds(), std::vector<int>{3});
        EXPECT_EQ(tUsers::currentUser->name, "Copy");
        tUsers::saveUserDetails();
        EXPECT_EQ(readFile(path("User3.txt.damaged2")), "playerName=Broken\r\nplayerId=3");
        EXPECT_EQ(readFile(path("User3.txt.damaged")), "damaged before");
        EXPECT_EQ(readFile(path("User3 - Copy.txt")), "playerName=Copy\r\nplayerId=3\r\n");
        EXPECT_EQ(readFile(path("User3.txt")).rfind("playerName=Copy\r\nplayerId=3\r\n", 0), 0u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.settingsFolder),
                                std::filesystem::directory_iterator()),
                  5)
            << "the four files and the log";
    }
    EXPECT_EQ(
        testsupport::countOf(log(),
                             "The profile User3.txt is damaged and is kept as User3.txt.damaged2; the profile "
                             "in User3 - Copy.txt is saved as User3.txt in its place."),
        1)
        << "only the first start found it damaged";
}

TEST_F(Profiles, TheProfileInItsOwnFileWinsOverACopyListedBeforeIt) {
    // By name this file sorts first, since a blank (0x20) comes before a dot (0x2E), so taking
    // whichever profile with id 3 turns up first would pick the copy.
    writeFile(path("User3 - Copy.txt"), "playerName=Copy\r\nplayerId=3\r\n");
    writeFile(path("User3.txt"), "playerName=Own\r\nplayerId=3\r\n");
    tUsers::init();
    ASSERT_EQ(tUsers::userList.size(), 1u);
    EXPECT_EQ(tUsers::currentUser->name, "Own");
    tUsers::saveUserDetails();
    EXPECT_EQ(readFile(path("User3 - Copy.txt")), "playerName=Copy\r\nplayerId=3\r\n");
}

TEST_F(Profiles, AFirstStartMakesTheDefaultProfileAndTheNextOneGetsId1) {
    // The default name holds a line break, written as a character reference. It has to be stripped
    // before the profile is saved, or playerName would spread over two lines. The text must be
    // read before init, which takes the name from it.
    writeFile(dir.file("language.xml"),
              "<language><trans name=\"[mm_defaultPlayerName]\" value=\"Pla&#10;yer\"/></language>");
    tss::readInText();
    tUsers::init();
    ASSERT_EQ(tUsers::userList.size(), 1u);
    EXPECT_EQ(tUsers::currentUser->id, 0);
    EXPECT_EQ(tUsers::currentUser->name, "Player");
    EXPECT_EQ(readFile(path("User0.txt")).rfind("playerName=Player\r\nplayerId=0\r\n", 0), 0u);
    tUsers::makeNewUserFromName("Second");
    EXPECT_EQ(tUsers::currentUser->id, 1);
    EXPECT_EQ(tUsers::currentUserIndex, 2);
}

TEST_F(Profiles, WithOnlyDamagedFilesTheDefaultProfileTakesAFreeId) {
    // An empty file is damaged, but its number is still taken: the default profile gets id 1 and a
    // file of its own instead of writing over User0.txt.
    writeFile(path("User0.txt"), "");
    tUsers::init();
    EXPECT_EQ(tUsers::currentUser->id, 1);
    EXPECT_EQ(readFile(path("User0.txt")), "");
    EXPECT_TRUE(std::filesystem::exists(path("User1.txt")));
}

TEST_F(Profiles, NewIdsAreAboveEveryLoadedIdAndEveryNumberInAProfileName) {
    writeFile(path("User1.txt"), "playerId=1\r\n");
    writeFile(path("User4.txt"), "playerId=4\r\n");
    writeFile(path("User9.txt"), "playerId=9\r\n");
    tUsers::init();
    EXPECT_EQ(tUsers::nextFreeId(), 10);
    // Not a profile the loader reads, yet its number counts, so the next id is 20 + 1.
    writeFile(path("User20.bak"), "anything");
    tUsers::init();
    EXPECT_EQ(tUsers::nextFreeId(), 21);
}

// The highest id allowed is one below the largest int, so id + 1 still fits. The log shows a
// number out of range as the file has it, where a conversion with toInt would have turned the 20
// digits into 2147483647.
TEST_F(Profiles, IdsThatCannotBeUsedAreRefusedWithTheirCause) {
    const std::pair<const char*, const char*> cases[] = {
        {"2147483647", "has the playerId 2147483647, which no profile can have (0 to 2147483646)"},
        {"-1", "has the playerId -1, which no profile can have (0 to 2147483646)"},
        {"99999999999999999999",
         "has the playerId 99999999999999999999, which no profile can have (0 to 2147483646)"},
        {"7x", "has no valid playerId"},
        {"", "has no valid playerId"},
    };
    for (const auto& [id, cause] : cases) {
        SCOPED_TRACE(id);
        for (const bool xml : {false, true}) {
            const std::string file = xml ? "User5.xml" : "User5.txt";
            writeFile(path(file), xml ? std::string("<?xml version=\"1.0\"?>\n<s><u name=\"playerId\" value=\"") +
                                            id + "\"/></s>\n"
                                      : std::string("playerName=Odd\r\nplayerId=") + id + "\r\n");
            EXPECT_FALSE(tUser::userFromFileName(file));
            EXPECT_NE(log().find("The profile " + file + " " + cause + "; it is skipped and left as it is."),
                      std::string::npos);
            std::filesystem::remove(path(file));
        }
    }
    // Blanks round the id are allowed, and this is the last value in range.
    writeFile(path("User5.txt"), "playerId= 2147483646 \r\n");
    auto last = tUser::userFromFileName("User5.txt");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id, 2147483646);
}

// A new id follows the highest one while there is a next; past the last id it is the lowest one that no
// profile and no file name holds, so it never takes another player's file.
TEST_F(Profiles, ANewIdNeverReusesOneHeldAndNeverOverflows) {
    // With the last id in use there is no next one, so the search goes to the gaps. Profiles hold
    // 1 and 3, and User2.bak holds 2 by its name, so the new ids are 4 and then 5. User9.txt is
    // refused for its id, yet must stay as it is.
    writeFile(path("User2147483646.txt"), "playerId=2147483646\r\n");
    writeFile(path("User1.txt"), "playerId=1\r\n");
    writeFile(path("User2.bak"), "anything");
    writeFile(path("UserX.txt"), "playerId=3\r\n");
    writeFile(path("User9.txt"), "playerId=2147483647\r\n");
    tUsers::init();
    std::vector<int> ids = loadedIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 2147483646}));
    tUsers::makeNewUserFromName("Four");
    EXPECT_EQ(tUsers::currentUser->id, 4);
    tUsers::makeNewUserFromName("Five");
    EXPECT_EQ(tUsers::currentUser->id, 5);
    tUsers::saveUserDetails();
    EXPECT_EQ(readFile(path("User9.txt")), "playerId=2147483647\r\n");
    EXPECT_EQ(readFile(path("User1.txt")).rfind("playerName=PlayerName\r\nplayerId=1\r\n", 0), 0u);
}

struct RangeCase {
    const char* line;
    // Entry 1 of each array after the load; the good lines set 5, 2, 5 and 5 before the line under
    // test.
    int score1, merit1, bonus1, challenge1;
    bool logged;
};

// A score from 0 to HIGHEST_LEVEL_SCORE and a merit from 0 to 2 are kept; anything else cannot be and reads
// as none, with its line in the log.
TEST_F(Profiles, ScoresAndMeritsAreReadWithinTheirRange) {
    // The first two rows stand on either side of HIGHEST_LEVEL_SCORE: 10000000 is kept and
    // 10000001 reads as 0. In the last row the index is out of range, so the line is logged and
    // changes nothing.
    const RangeCase cases[] = {
        {"levelScore(1,10000000)", 10'000'000, 2, 5, 5, false},
        {"levelScore(1,10000001)", 0, 2, 5, 5, true},
        {"levelScore(1,2147483647)", 0, 2, 5, 5, true},
        {"levelScore(1,-1)", 0, 2, 5, 5, true},
        {"levelScore(1,12abc)", 0, 2, 5, 5, true},
        {"levelMerit(1,3)", 5, 0, 5, 5, true},
        {"levelMerit(1,-2)", 5, 0, 5, 5, true},
        {"bonusScore(1,99999999)", 5, 2, 0, 5, true},
        {"challengeScore(1,-7)", 5, 2, 5, 0, true},
        {"levelScore(76,5)", 5, 2, 5, 5, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile(path("User3.txt"), std::string("playerId=3\r\nlevelScore(1,5)\r\nlevelMerit(1,2)\r\n"
                                                 "bonusScore(1,5)\r\nchallengeScore(1,5)\r\n") +
                                         c.line + "\r\n");
        const int before = testsupport::countOf(log(), "damaged entry");
        auto user = tUser::userFromFileName("User3.txt");
        ASSERT_TRUE(user);
        EXPECT_EQ(user->levelScores[1], c.score1);
        EXPECT_EQ(user->levelMerits[1], c.merit1);
        EXPECT_EQ(user->BonusScores[1], c.bonus1);
        EXPECT_EQ(user->challengeLevelScores[1], c.challenge1);
        EXPECT_EQ(testsupport::countOf(log(), "damaged entry \"" + std::string(c.line) + "\""), c.logged ? 1 : 0);
        EXPECT_EQ(testsupport::countOf(log(), "damaged entry"), before + (c.logged ? 1 : 0));
    }
}

TEST_F(Profiles, TheTotalsOfTheHighestScoresFitWithoutOverflow) {
    std::string text = "playerId=3\r\n";
    for (const auto& [key, count] :
         {std::pair{"levelScore", CAMPAIGN_LEVELS}, std::pair{"bonusScore", BONUS_LEVELS},
          std::pair{"challengeScore", CHALLENGE_LEVELS}})
        for (int i = 1; i <= count; ++i)
            text +=
                std::string(key) + "(" + std::to_string(i) + "," + std::to_string(HIGHEST_LEVEL_SCORE) + ")\r\n";
    for (int i = 1; i <= CAMPAIGN_LEVELS; ++i) text += "levelMerit(" + std::to_string(i) + ",2)\r\n";
    writeFile(path("User3.txt"), text);
    tUsers::init();
    ASSERT_EQ(loadedIds(), std::vector<int>{3});
    const tUser& user = *tUsers::currentUser;
    // At 10,000,000 a level an int holds the sum of up to 214 levels, so neither this product nor
    // the score overflows while the level counts stay below that.
    EXPECT_EQ(user.score, (CAMPAIGN_LEVELS + BONUS_LEVELS + CHALLENGE_LEVELS) * HIGHEST_LEVEL_SCORE);
    EXPECT_EQ(user.percentageComplete, 100);
    tUsers::currentUser->updateRating();
    EXPECT_EQ(user.merits, 150);

    // Whatever ends up in memory, the totals stay within an int.
    tUser held;
    // Values no file can bring in, as the reader refuses them. Already two of them would overflow
    // an int, so the sums have to stop at INT_MAX.
    held.levelScores.fill(INT_MAX);
    held.BonusMerits.fill(INT_MAX);
    held.levelMerits.fill(INT_MAX);
    held.reCalculateScore();
    held.updateRating();
    EXPECT_EQ(held.score, INT_MAX);
    EXPECT_EQ(held.merits, INT_MAX);
}

// A name comes back as it was, whatever characters it holds, in both formats.
TEST_F(Profiles, NamesRoundTripWhateverTheyHold) {
    // By findCommand's rule the parenthesis wins over the equals sign, so "playerName=Bob (the
    // builder)" would carry the name "playerName=Bob "; the name line needs care of its own. Names
    // that look like an entry, such as "levelScore(3,900)", must not change that entry, and blanks
    // at either end stay.
    const char* const names[] = {"Bob (the builder)",
                                 "(",
                                 "((",
                                 ")",
                                 "=",
                                 "a=b",
                                 "x)y,z|w",
                                 "levelScore(3,900)",
                                 "playerId=9",
                                 "  blanks  ",
                                 "Zo\xc3\xab \xe2\x98\x85",
                                 "<&\"'>",
                                 ""};
    for (const int language : {LANGUAGE_ENGLISH, 1}) {
        g.language = language;
        for (const char* name : names) {
            SCOPED_TRACE(std::string(name) + (language == LANGUAGE_ENGLISH ? " as text" : " as XML"));
            tUser user = filledProfile();
            user.name = name;
            ASSERT_TRUE(user.saveUser());
            auto back = tUser::userFromFileName(user.fileName());
            ASSERT_TRUE(back);
            expectSameStoredFields(*back, user);
        }
    }
    g.language = LANGUAGE_ENGLISH;
    EXPECT_EQ(testsupport::countOf(log(), "damaged"), 0);
}

TEST_F(Profiles, TheLastUserIdPicksTheCurrentProfileOrTheLastOne) {
    for (int id : {1, 4, 9})
        writeFile(path("User" + std::to_string(id) + ".txt"), "playerId=" + std::to_string(id) + "\r\n");
    g.lastUserId = 4;
    tUsers::init();
    EXPECT_EQ(tUsers::currentUser->id, 4);
    EXPECT_EQ(tUsers::currentUserIndex, 2);
    // No profile has id 5, so the last one becomes current and lastUserId is corrected to match.
    g.lastUserId = 5;
    tUsers::init();
    EXPECT_EQ(tUsers::currentUser->id, 9);
    EXPECT_EQ(g.lastUserId, 9);

    int changes = 0;
    // The callback runs only when the current profile really changes: 9 to 4 and 4 to 1 make two
    // calls, and a move past either end makes none.
    tUsers::setCurrentUserChanged([&] { ++changes; });
    tUsers::moveToNext();  // already the last
    EXPECT_EQ(changes, 0);
    tUsers::moveToPrev();
    tUsers::moveToPrev();
    EXPECT_EQ(tUsers::currentUser->id, 1);
    tUsers::moveToPrev();  // already the first
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(tUsers::currentUserIndex, 1);
    // The lambda refers to the local changes, so it must be gone before the test returns.
    tUsers::setCurrentUserChanged(nullptr);
}

TEST_F(Profiles, NamesLoseTheirControlCharactersOnTheWayInAndOut) {
    // The references decode to a carriage return and a line feed. Left in, a save as text would
    // put playerId=9 on a line of its own; with them gone it is just part of the name, and the id
    // stays 2.
    writeFile(path("User2.xml"),
              "<?xml version=\"1.0\"?>\n<s><u name=\"playername\" value=\"Ev&#13;&#10;playerId=9\"/>"
              "<u name=\"playerId\" value=\"2\"/></s>\n");
    writeFile(path("User3.txt"), "playerName=Bo\rb\r\nplayerId=3\r\n");
    tUsers::init();
    ASSERT_EQ(tUsers::userList.size(), 2u);
    EXPECT_EQ(tUsers::userList.front()->name, "EvplayerId=9");
    EXPECT_EQ(tUsers::userList.back()->name, "Bob");
    tUser user;
    user.id = 5;
    // Here the break comes from memory, not from a file, so saveUser has to strip it too.
    user.name = "A\r\nplayerId=0\n";
    user.saveUser();
    const std::string text = readFile(path("User5.txt"));
    EXPECT_EQ(text.rfind("playerName=AplayerId=0\r\nplayerId=5\r\n", 0), 0u);
}

TEST_F(Profiles, TheUnlockNameIsASettingAndMustMatchExactly) {
    tUsers::init();
    tUsers::makeNewUserFromName("P4rsn1p");
    EXPECT_EQ(tUsers::currentUser->score, 0);
    tUsers::makeNewUserFromName("p4rsn1p");
    // 80 levels with 1000 points each; with 2 merits a level the rating below comes to 160.
    EXPECT_EQ(tUsers::currentUser->score, 80 * 1000);
    EXPECT_EQ(tUsers::currentUser->percentageComplete, 100);
    tUsers::currentUser->updateRating();
    EXPECT_EQ(tUsers::currentUser->merits, 160);

    // The setting replaces the default name, so the old one then makes an ordinary profile. The
    // value is all the text after the equals sign, blank included.
    writeFile(path("settings.ini"), "unlockAllName=open sesame\r\n");
    bl::loadSettings();
    EXPECT_EQ(g.unlockAllName, "open sesame");
    tUsers::makeNewUserFromName("p4rsn1p");
    EXPECT_EQ(tUsers::currentUser->score, 0);
    tUsers::makeNewUserFromName("open sesame");
    EXPECT_EQ(tUsers::currentUser->levelMerits[75], 2);
    bl::saveSettings();
    EXPECT_NE(readFile(path("settings.ini")).find("\r\nunlockAllName=open sesame\r\n"), std::string::npos);
}

TEST_F(Profiles, PercentageCompleteCountsCampaignLevelsWithAScore) {
    tUser user;
    // The percentage is rounded down: 1 of 75 is 1.33 and gives 1, 74 of 75 is 98.67 and gives 98,
    // so 100 means all 75 are done.
    for (auto [done, percent] : {std::pair{1, 1}, {74, 98}, {75, 100}}) {
        user.levelScores.fill(0);
        for (int i = 1; i <= done; ++i) user.levelScores[i] = 10;
        user.reCalculateScore();
        EXPECT_EQ(user.percentageComplete, percent) << done;
    }
}

// A child saves two versions of a profile by turns until it is killed; whenever it dies, the file on disk is
// one of the two, whole, and no temporary file looks like a profile to the loader.
TEST_F(Profiles, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    tUser first = filledProfile();
    // The two versions share the id and so the file, but differ in the name near the start and in
    // the level scores after it, so a mixture of both matches neither.
    tUser second = filledProfile();
    second.name = "Second Version";
    for (int& score : second.levelScores) score += 1000;
    ASSERT_TRUE(first.saveUser());
    const std::string a = first.toText(), b = second.toText();
    std::mt19937 random(20240601);
    const std::string file = path("User12.txt");
    for (int kill = 0; kill < 60; ++kill) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child starts with the second version, as the first is already on disk, and loops
            // until it is killed, so it never gets back into the test code.
            for (int i = 0;; ++i) (i % 2 ? first : second).saveUser();
        }
        // Between 200 and 3199 microseconds, so that kills land at different stages of a save.
        // Below, the global kill needs its :: because the loop counter hides the name.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that nothing can write while the file is read.
        waitpid(child, &status, 0);
        const std::string now = readFile(file);
        ASSERT_TRUE(now == a || now == b) << "after kill " << kill << " the file holds " << now.size() << " bytes";
    }
    // Temporary files left by the killed children may lie in the folder; they must neither load
    // nor be logged as skipped.
    tUsers::init();
    EXPECT_EQ(tUsers::userList.size(), 1u);
    EXPECT_EQ(testsupport::countOf(log(), "is skipped"), 0);
}

// The current player's profile read from a copy whose own file name is taken by a folder: no save can reach
// it. The player is told once a run, at the first save that fails, and every failure is logged as before.
TEST(UnsavedProgress, APlayerWhoseProfileCannotBeWrittenIsToldOnceARun) {
    // The game is not started yet, so the files below are in place before the profiles are loaded.
    testsupport::GameHarness game{{.baseDir = {}, .start = false}};
    writeFile(game.userFile("User1 - Copy.txt"), "playerName=Ann\r\nplayerId=1\r\n");
    // Writing a file below it makes User1.txt a folder, and one that is not empty, so no file can
    // be put under that name.
    writeFile(game.userFile("User1.txt/kept.txt"), "a folder in the profile's place");
    const std::string told = "Your progress cannot be kept: the game cannot write the file " +
                             game.userFile("User1.txt") + ". What you play now is lost when the game closes.";
    const std::string logged =
        "Could not save the profile " + game.userFile("User1.txt") + "; the file before stays.";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // The second run shows that being told is remembered for one run and starts afresh with
        // the next.
        if (run == 2) testsupport::quitAndStartAgain();
        platform::testing::TakeNotifications();
        if (run == 1) {
            bl::programStart();
            bl::gameInit();
        }
        ASSERT_EQ(tUsers::currentUser->name, "Ann");
        bl::saveUserLevelData(1, 700, 1);
        EXPECT_EQ(platform::testing::TakeNotifications(), std::vector<std::string>{told});
        bl::saveUserLevelData(2, 800, 2);
        tUsers::saveUserDetails();
        EXPECT_TRUE(platform::testing::TakeNotifications().empty());
        const std::vector<std::string> lines = game.logLines();
        // Three saves failed, two of level data and one of all profiles. The count is the same in
        // the second run, so lines of the first are not in it.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), logged), 3);
    }
}

}  // namespace
