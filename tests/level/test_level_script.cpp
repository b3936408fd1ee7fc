/*
 * Checks how a level script's lines become commands and what a level does when its script is
 * absent or has lines it cannot use. The first tests give text straight to tScript. The next load
 * files through tLevel from a temporary base directory, and the last run the whole game and
 * compare its log and level with a known good village. They share the global game state and the
 * platform's base directory, so a script has to be in place before the level that reads it is
 * opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectable.h"
#include "level/collectables/tCollectableButtons.h"
#include "level/collectables/tCollectables.h"
#include "level/levelScreen.h"
#include "level/levelScript.h"
#include "level/levelStates.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tCircleOut.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

// What the reader makes of one line: its name, its fields, its cell and what follows a prefix.
struct LineCase {
    const char* label;
    const char* line;
    std::string name;
    // Empty parentheses give one empty field, as in "target_airship()", while a line without
    // parentheses gives no fields.
    std::vector<std::string> fields;
    // The cell comes from the first two fields, and one that does not start with a digit reads as
    // 0: "(x3,5)" gives 0 and 5, "(ZEVO,1,...)" gives 0 and 1.
    int x = 0, y = 0;
    const char* prefix = "";  // a numbered command's prefix, or ""
    // Taken from the whole line and not from the name, so "lever_(3,4)" yields '(' even though its
    // name ends at the prefix.
    char after = 0;           // the character right after it
    // Zero also stands for a character that is no digit, such as 'a' or '('; only the character
    // itself tells these apart from a real 0.
    int digit = 0;            // that character as a digit
};

class ScriptReader : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptReader, ReadsALineIntoItsCommand) {
    const LineCase& c = GetParam();
    const tScript script({c.line});
    // A line that holds no command, even an empty one, still makes an entry, so positions in the
    // list keep matching positions in the script. The assertion also guards the access to element
    // 0 below.
    ASSERT_EQ(script.all.size(), 1u);
    const tScriptCommand& got = script.all[0];
    EXPECT_EQ(got.line, c.line);
    EXPECT_EQ(got.name, c.name);
    EXPECT_EQ(got.fields, c.fields);
    EXPECT_EQ(got.x, c.x);
    EXPECT_EQ(got.y, c.y);
    // An empty prefix means the case has no numbered name, and the three prefix checks are
    // skipped.
    if (*c.prefix) {
        EXPECT_TRUE(got.hasPrefix(c.prefix));
        EXPECT_EQ(got.charAfter(c.prefix), c.after);
        EXPECT_EQ(got.digitAfter(c.prefix), c.digit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptReader,
    ::testing::Values(
        LineCase{"Platform", "create_platform(3,5)", "create_platform", {"3", "5"}, 3, 5},
        LineCase{"BlanksAreTrimmed", "CREATE_PLATFORM( 3 , 5 )", "CREATE_PLATFORM", {"3", "5"}, 3, 5},
        LineCase{
            "BlankBeforeParenthesisStaysInName", "create_platform (3,5)", "create_platform ", {"3", "5"}, 3, 5},
        LineCase{"OneField", "create_platform(3)", "create_platform", {"3"}, 3, 0},
        LineCase{"ValueMustStartWithDigit", "create_platform(x3,5)", "create_platform", {"x3", "5"}, 0, 5},
        LineCase{"Resource", "resource_wood(15)", "resource_wood", {"15"}, 15, 0},
        LineCase{"SettingWithoutClosingDelimiter", "LevelTime=300", "LevelTime", {}, 0, 0},
        LineCase{"Finished", "building_umbrella_finished(2,3)", "building_umbrella_finished", {"2", "3"}, 2, 3},
        LineCase{"ZipWire", "zipwire_start_2(1,4)", "zipwire_start_2", {"1", "4"}, 1, 4, "zipwire_start_", '2', 2},
        LineCase{
            "PrefixIgnoresCase", "ZIPWIRE_END_2(8,9)", "ZIPWIRE_END_2", {"8", "9"}, 8, 9, "zipwire_end_", '2', 2},
        LineCase{"OneDigitIsTheNumber", "lever_12(3,4)", "lever_12", {"3", "4"}, 3, 4, "lever_", '1', 1},
        LineCase{"LetterIsNoDigit", "lever_a(3,4)", "lever_a", {"3", "4"}, 3, 4, "lever_", 'a', 0},
        LineCase{"Bell", "melobot_g(3,3)", "melobot_g", {"3", "3"}, 3, 3, "melobot_", 'g', 0},
        LineCase{"NothingAfterPrefix", "lever_(3,4)", "lever_", {"3", "4"}, 3, 4, "lever_", '(', 0},
        LineCase{"EmptyFields", "target_airship()", "target_airship", {""}, 0, 0},
        LineCase{"TextFields",
                 "ConversationAction(ZEVO,1,5,0,0,[conv_forest_1])",
                 "ConversationAction",
                 {"ZEVO", "1", "5", "0", "0", "[conv_forest_1]"},
                 0,
                 1},
        LineCase{"EmptyLine", "", "", {}, 0, 0}, LineCase{"NoCommand", "just some words", "", {}, 0, 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

TEST(ScriptReader, PartsFindTheirLinesByNameOrPrefixInScriptOrder) {
    const tScript script({"lever_1(3,4)", "LevelTime(100)", "building_house(2,2)", " lever_2(1,1)", "LEVER_3(5,5)",
                          "leveltime(200)", "building_House(4,4)"});
    std::vector<int> levers;
    // Prefixes match without regard to case, so "LEVER_3" at position 4 is found as well as
    // "lever_1" at 0. The index counts script lines, not matches.
    for (const tScriptCommand* c : script.commands("lever_")) levers.push_back(c->index);
    EXPECT_EQ(levers, (std::vector<int>{0, 4}));  // a leading blank hides a line from every part
    ASSERT_NE(script.last("LevelTime"), nullptr);
    // The later "leveltime(200)" beats "LevelTime(100)" despite its different case. Fields are
    // numbered from 1 here.
    EXPECT_EQ(script.last("LevelTime")->number(1), 200);
    EXPECT_EQ(script.last("GoodTime"), nullptr);
    EXPECT_EQ(script.named("building_house").size(), 2u);
    // The key keeps the spelling of the script: "building_House(4,4)" is the second match and
    // gives "House", although lookup ignores case.
    EXPECT_EQ(script.commands("building_")[1]->keyAfter("building_"), "House");
}

TEST(ScriptReader, LastStyleAndMusicLinesWin) {
    // Both start with values that no expected result uses, so the checks pass only if the call
    // really writes them.
    int style = -1;
    std::string music = "x";
    // Style 6 replaces 2, and the indented 9 does not count. The music name comes from the
    // lower-case line, with its blanks trimmed.
    readStyleAndMusic(tScript({"LevelStyle(2)", "Music(a)", "LevelStyle(6)", "music( b )", " LevelStyle(9)"}),
                      style, music);
    EXPECT_EQ(style, 6);
    EXPECT_EQ(music, "b");
    // A script without these lines resets both values to their defaults instead of leaving 6 and
    // "b" from the call before.
    readStyleAndMusic(tScript(), style, music);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(music, "");
}

class ScriptFile : public ::testing::Test {
protected:
    // The base directory is global to the process, so each test points it at its own temporary
    // folder before a level looks for its script.
    void SetUp() override {
        resetProgramState();
        platform::SetBaseDir(dir.path());
    }
    // Runs before the dir member is destroyed, so the platform no longer points at the folder when
    // it goes.
    void TearDown() override {
        platform::SetBaseDir("");
        resetProgramState();
    }
    testsupport::TempDir dir;
};

TEST_F(ScriptFile, EveryLineIsKeptAsRead) {
    // Mixes both kinds of line ending and leaves the last line without one. Endings are stripped,
    // but the blank line and the indentation must survive.
    testsupport::writeFile(dir.file("levels/level7.txt"),
                           "LevelStyle(1)\r\n\r\n  indented line\r\nunknown\ncreate_platform(3,5)");
    tLevel level;
    // loadLevelData takes no argument and picks the file by this number, so it must be set first.
    level.levelNumber = 7;
    level.loadLevelData();
    EXPECT_EQ(level.scriptLoaded, 1);
    const std::vector<std::string> expected = {"LevelStyle(1)", "", "  indented line", "unknown",
                                               "create_platform(3,5)"};
    EXPECT_EQ(level.levelData, expected);
    EXPECT_EQ(campaignLevelScriptPath(12), "levels\\level12.txt");
}

TEST_F(ScriptFile, MissingScriptShowsTheMessageAndLeavesTheLevel) {
    g.gameState = STATE_LEVEL_INIT;
    tLevel level;
    // Gives the level old lines beforehand; an empty levelData afterwards proves that the failed
    // load cleared them.
    level.useScript({"stale"});
    level.init(42);
    EXPECT_TRUE(level.levelData.empty());
    EXPECT_EQ(level.scriptLoaded, 0);
    // Never won: the level hands over to the menu instead of running with no goals.
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
    EXPECT_EQ(level.tiles, nullptr);
}

// A line a part leaves out, and the reason its log line gives.
struct DroppedLine {
    const char* label;
    const char* line;
    const char* why;
};

// A walkway with the chief hut, a house and a crate of tools to fetch, and one bad line after it.
// The whole game runs, with its log.
class DroppedLines : public ::testing::Test {
protected:
    // Builds 34 lines: 5 settings, 22 platforms in row 12 and 7 more with the blanks. The
    // buildings and the crate sit in row 11, directly above the walkway.
    static std::vector<std::string> village() {
        std::vector<std::string> lines = {"LevelStyle(1)", "StartingPeople(2)", "LevelTime(300)", "GoodTime(200)",
                                          "resource_wood(20)"};
        for (int x = 2; x <= 23; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",12)");
        // Empty lines and lines of blanks only are no lines to drop.
        lines.insert(lines.end(), {"", "building_chiefhut(4,11)", "   ", "building_house(12,11)", "\t",
                                   "collectable_tools(8,11)", "target_tools(5)"});
        return lines;
    }
    // Writes the lines as level 1 and opens it in the game that is already running. The script
    // must be on disk before the frames run, since they load it. The returned reference is to the
    // level held in current_, which the next call replaces.
    tLevel& open(const std::vector<std::string>& lines) {
        testsupport::writeLevelScript(dataCopy_, 1, lines);
        g.currentLevelNumber = 1;
        g.gameState = STATE_LEVEL_INIT;
        game_.runFrames(2);
        // Waits for the opening circle to finish, for 300 frames at most, so that a stuck
        // transition fails the test instead of hanging it.
        for (int i = 0; i < 300 && g.circleTransition && g.circleTransition->active; ++i) game_.runFrames(1);
        // An ASSERT cannot be used here, because it returns without a value and this method
        // returns a reference.
        EXPECT_EQ(g.gameState, STATE_LEVEL_RUN);
        current_ = levelScreen::current();
        return *current_;
    }
    std::vector<std::string> logLinesWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : game_.logLines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

    testsupport::TempDir dataCopy_;
    // Member order matters: the folder is created, then filled by this initializer, and only then
    // does game_ start on it. The comma expression exists to run the call at that point.
    bool copied_ = (testsupport::linkBuiltData(dataCopy_), true);
    testsupport::GameHarness game_{testsupport::HarnessOptions{dataCopy_.path()}};
    tLevelRef current_;
};

TEST_F(DroppedLines, EachBadLineIsNamedOnceInTheLogAndTheLevelPlaysWithoutIt) {
    const tLevel& plain = open(village());
    // These figures are copied out because later calls to open() put another level in place of
    // this one.
    const float originX = plain.tiles->originx;
    const float originY = plain.tiles->originy;
    const size_t tiles = plain.tiles->tiles.size();
    const size_t buildings = plain.buildings->buildings.size();
    ASSERT_EQ(plain.collectables->collectables.size(), 1u);
    // The village contains an empty line, one of spaces and one with a tab, so this shows that
    // they are passed over without a log entry.
    ASSERT_TRUE(logLinesWith("is left out").empty());

    const DroppedLine cases[] = {
        {"UnknownObstacle", "obstacle_gold(8,11)", "there is no obstacle called \"gold\""},
        {"UnknownCollectable", "collectable_gold(8,11)", "there is no collectable called \"gold\""},
        {"UnknownResource", "resource_gold(5)", "there is no resource called \"gold\""},
        {"UnknownGoal", "target_gold(3)", "there is no goal called \"gold\""},
        {"KindWithoutParenthesis", "obstacle_wood 8 11", "it has no \"(\" after its name"},
        {"BlankFirst", " resource_wood(5)", "it starts with white space"},
        {"TabFirst", "\tbuilding_house(16,11)", "it starts with white space"},
        {"BlankBeforeATile", "  create_platform(12,3)", "it starts with white space"},
        {"AmountIsAWord", "resource_wood(abc)", "its amount \"abc\" is not a whole number"},
        {"AmountHasADecimalPoint", "resource_wood(2.5)", "its amount \"2.5\" is not a whole number"},
        {"AmountIsMissing", "resource_wood()", "it gives no amount"},
        {"TileWithOneNumber", "create_platform(3)", "its cell is not two whole numbers"},
        {"TileWithAWord", "create_ladder(x,5)", "its cell is not two whole numbers"},
        {"TileWithAnEmptyField", "create_platder(,5)", "its cell is not two whole numbers"},
        {"TileWithoutItsClosingParenthesis", "create_conveyer(3,5", "its cell is not two whole numbers"},
    };
    for (const DroppedLine& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> lines = village();
        lines.push_back(c.line);
        tLevel& level = open(lines);
        const std::string expected = "Level script levels\\level1.txt line " + std::to_string(lines.size()) +
                                     " \"" + c.line + "\" is left out: " + c.why;
        // Comparing the whole list checks the exact wording and also that the line was logged
        // once, not again by a second part of the level.
        EXPECT_EQ(logLinesWith("\"" + std::string(c.line) + "\""), std::vector<std::string>{expected});

        // The level is the one without the line: the map in its place, one wood counter, one crate, one goal.
        EXPECT_EQ(level.tiles->originx, originX);
        EXPECT_EQ(level.tiles->originy, originY);
        EXPECT_EQ(level.tiles->tiles.size(), tiles);
        ASSERT_EQ(level.resources->resources.size(), 1u);
        // Twenty is the village's own resource_wood(20), so the rejected wood lines neither added
        // to it nor replaced it.
        EXPECT_EQ(level.resources->resources[0]->amount, 20);
        EXPECT_EQ(level.buildings->buildings.size(), buildings);
        EXPECT_TRUE(level.obstacles->obstacles.empty());
        EXPECT_EQ(level.collectables->collectables.size(), 1u);
        ASSERT_EQ(level.targets->targets.size(), 1u);

        // And it is won by a click on the crate's button: a worker fetches the tools.
        const tCollectable& crate = *level.collectables->collectables.front();
        platform::testing::ClickMouse(int(crate.buttons->dx), int(crate.buttons->dy));
        int frames = 0;
        // Stops as soon as the level leaves the playing state; the limit of 1200 frames turns a
        // level that cannot be won into a failure.
        for (; frames < 1200 && level.levelState == LEVELSTATE_PLAYING; ++frames) game_.runFrames(1);
        EXPECT_EQ(level.levelState, LEVELSTATE_COMPLETE) << "after " << frames << " frames";
    }

    // A damaged file's endless line is named by its start.
    std::vector<std::string> lines = village();
    // The leading blank decides the reason given, so the line is reported for its white space and
    // not for its huge number.
    lines.push_back(" create_platform(" + std::string(100000, '7') + ",5)");
    open(lines);
    const std::vector<std::string> named = logLinesWith(" create_platform(7777");
    ASSERT_EQ(named.size(), 1u);
    // The line has over 100,000 characters, so a log entry under 300 shows that it was cut, while
    // the reason after the dots stays complete.
    EXPECT_LT(named[0].size(), 300u);
    EXPECT_NE(named[0].find("...\" is left out: it starts with white space"), std::string::npos);
}

}  // namespace
