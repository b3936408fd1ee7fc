#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "level/levelScript.h"
#include "level/tLevel.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "support/test_support.h"

namespace {

// A few fields of what a line yields, so that each case names only what it checks.
struct Yield {
    int command;
    std::string key = "";
    int x = 0, y = 0, value = 0, number = 0, direction = 0;
    char note = 0;
};

struct LineCase {
    const char* line;
    Yield expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ScriptLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLines, YieldWhatTheirCommandSays) {
    const LineCase& c = GetParam();
    const tScriptCommand got = describeScriptLine(c.line);
    EXPECT_EQ(got.command, c.expected.command);
    EXPECT_EQ(got.key, c.expected.key);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.value, c.expected.value);
    EXPECT_EQ(got.number, c.expected.number);
    EXPECT_EQ(got.direction, c.expected.direction);
    EXPECT_EQ(got.note, c.expected.note);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ScriptLines,
    ::testing::Values(
        LineCase{"LevelStyle(6)", {SCRIPT_LEVEL_STYLE, "", 0, 0, 6}},
        LineCase{"create_platform(3,5)", {SCRIPT_PLATFORM, "", 3, 5}},
        LineCase{"CREATE_PLATFORM( 3 , 5 )", {SCRIPT_PLATFORM, "", 3, 5}},
        LineCase{" create_platform(3,5)", {SCRIPT_NONE}},  // a leading blank matches nothing
        LineCase{"create_platform (3,5)", {SCRIPT_NONE}},  // nor does a blank before the parenthesis
        LineCase{"create_platform(3)", {SCRIPT_PLATFORM, "", 3, 0}},
        LineCase{"create_platform(x3,5)", {SCRIPT_PLATFORM, "", 0, 5}},  // a value must start with a digit
        LineCase{"create_ladder(4,6)", {SCRIPT_LADDER, "", 4, 6}},
        LineCase{"create_platder(7,2)", {SCRIPT_PLATDER, "", 7, 2}},
        LineCase{"create_conveyer(9,9)", {SCRIPT_CONVEYER, "", 9, 9}},
        LineCase{"resource_wood(15)", {SCRIPT_RESOURCE, "wood", 0, 0, 15}},
        LineCase{"Resource_DivingSuits(2)", {SCRIPT_RESOURCE, "divingSuits", 0, 0, 2}},
        LineCase{"resource_gold(2)", {SCRIPT_NONE}},
        LineCase{"StartingPeople(4)", {SCRIPT_STARTING_PEOPLE, "", 0, 0, 4}},
        LineCase{"LevelTime(300)", {SCRIPT_LEVEL_TIME, "", 0, 0, 300}},
        LineCase{"LevelTime=300", {SCRIPT_LEVEL_TIME, "", 0, 0, 0}},  // the only field has no closing delimiter
        LineCase{"GoodTime(120)", {SCRIPT_GOOD_TIME, "", 0, 0, 120}},
        LineCase{"building_chiefhut(6,9)", {SCRIPT_BUILDING, "chiefhut", 6, 9}},
        LineCase{"building_umbrella_finished(2,3)", {SCRIPT_BUILDING, "umbrella_finished", 2, 3}},
        LineCase{"building_umbrella(2,3)", {SCRIPT_BUILDING, "umbrella", 2, 3}},
        LineCase{"zipwire_start_2(1,4)", {SCRIPT_ZIPWIRE_START, "", 1, 4, 0, 2}},
        LineCase{"ZIPWIRE_END_2(8,9)", {SCRIPT_ZIPWIRE_END, "", 8, 9, 0, 2}},
        LineCase{"lever_12(3,4)", {SCRIPT_LEVER, "", 3, 4, 0, 1}},  // one digit is the number
        LineCase{"lever_a(3,4)", {SCRIPT_LEVER, "", 3, 4, 0, 0}},   // not a digit: number 0
        LineCase{"gate_3(5,5)", {SCRIPT_GATE, "", 5, 5, 0, 3}},
        LineCase{"GatePower_3(6,5)", {SCRIPT_GATE_POWER, "", 6, 5, 0, 3}},
        LineCase{"bridge_0_2(10,4)", {SCRIPT_BRIDGE, "", 10, 4, 0, 2, 0}},
        LineCase{"bridge_1_7(11,4)", {SCRIPT_BRIDGE, "", 11, 4, 0, 7, 1}},
        LineCase{"bridgePower_2(12,6)", {SCRIPT_BRIDGE_POWER, "", 12, 6, 0, 2}},
        LineCase{"melobot_g(3,3)", {SCRIPT_MELOBOT, "", 3, 3, 0, 0, 0, 'G'}},
        LineCase{"satelitedish_4(8,2)", {SCRIPT_SATELITEDISH, "", 8, 2, 0, 4}},
        LineCase{"obstacle_rock(12,9)", {SCRIPT_OBSTACLE, "rock", 12, 9}},
        LineCase{"target_houses(1)", {SCRIPT_TARGET, "houses", 0, 0, 1}},
        LineCase{"target_airship()", {SCRIPT_TARGET, "airship"}},
        LineCase{"collectable_egg(5,6)", {SCRIPT_COLLECTABLE, "egg", 5, 6}},
        LineCase{"CreateStorm(3,2)", {SCRIPT_CREATE_STORM, "", 0, 0, 3}},
        LineCase{"CreateRock4(6,1)", {SCRIPT_CREATE_ROCK, "", 0, 0, 6, 4}},
        LineCase{"CreateCollectable(9,5)", {SCRIPT_CREATE_COLLECTABLE, "", 0, 0, 9}}, LineCase{"", {SCRIPT_NONE}},
        LineCase{"just some words", {SCRIPT_NONE}}));

TEST(ScriptLine, ConversationAndMusicFieldsAreKeptAsTyped) {
    const tScriptCommand talk = describeScriptLine("ConversationAction(ZEVO,1,5,0,0,[conv_forest_1])");
    EXPECT_EQ(talk.command, SCRIPT_CONVERSATION_ACTION);
    EXPECT_EQ(talk.character, "ZEVO");
    EXPECT_EQ(talk.expression, 1);
    EXPECT_EQ(talk.actionType, 5);
    EXPECT_EQ(talk.speed, 0);
    EXPECT_EQ(talk.destinationX, 0);
    EXPECT_EQ(talk.text, "[conv_forest_1]");

    const tScriptCommand storm = describeScriptLine("CreateStorm(3,2)");
    EXPECT_EQ(storm.lane, 2);
    EXPECT_EQ(describeScriptLine("Music( forest_theme )").text, "forest_theme");
}

TEST(ScriptLine, LastStyleAndMusicLinesWin) {
    int style = -1;
    std::string music = "x";
    readStyleAndMusic({"LevelStyle(2)", "Music(a)", "LevelStyle(6)", "music(b)", " LevelStyle(9)"}, style, music);
    EXPECT_EQ(style, 6);
    EXPECT_EQ(music, "b");
    readStyleAndMusic({}, style, music);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(music, "");
}

class ScriptFile : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        platform::SetBaseDir(dir.path());
    }
    void TearDown() override {
        platform::SetBaseDir("");
        resetProgramState();
    }
    testsupport::TempDir dir;
};

TEST_F(ScriptFile, EveryLineIsKeptAsRead) {
    testsupport::writeFile(dir.file("levels/level7.txt"),
                           "LevelStyle(1)\r\n\r\n  indented line\r\nunknown\ncreate_platform(3,5)");
    tLevel level;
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
    level.levelData = {"stale"};
    level.init(42);
    EXPECT_TRUE(level.levelData.empty());
    EXPECT_EQ(level.scriptLoaded, 0);
    // Never won: the level hands over to the menu instead of running with no goals.
    EXPECT_EQ(g.gameState, STATE_MAIN_MENU_INIT);
    EXPECT_EQ(level.tiles, nullptr);
}

}  // namespace
