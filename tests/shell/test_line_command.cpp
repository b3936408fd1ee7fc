/*
 * Runs a table of command lines through the parser's name and field look-ups, then checks name
 * matching and settings on single lines. Each row's fields are read both as a list and one by one,
 * so the two ways have to agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/lineCommand.h"

namespace {

// The rules the game and the data tools share, one line each.
TEST(LineCommand, FieldsAndNamesFollowTheSeparators) {
    struct Case {
        const char* line;
        const char* name;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"loadFont(standard.12, standard12.fmf)", "loadFont", {"standard.12", "standard12.fmf"}},
        {"loadsound(\"switch\", switch.wav, 0)", "loadsound", {"\"switch\"", "switch.wav", "0"}},
        {"loadFont(lonely.12)", "loadFont", {"lonely.12"}},
        {"loadFont(a, b", "loadFont", {"a"}},  // a field no separator ends is none
        {"key=value", "key", {}},
        {"a(b|c=d)", "a", {"b", "c", "d"}},
        {"no command here", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lineCommand::commandName(c.line), c.name);
        EXPECT_EQ(lineCommand::getArgs(c.line), c.fields);
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(lineCommand::getArg(c.line, int(i) + 1), c.fields[i]);
        // getArg counts from 1: with the one field of "loadFont(a, b", index 2 is the first past
        // the end and gives an empty string.
        EXPECT_EQ(lineCommand::getArg(c.line, int(c.fields.size()) + 1), "");
    }
    EXPECT_TRUE(lineCommand::findCommand("LOADFONT", "loadFont(a,b)"));
    // The leading space alone makes this fail, as a name has to begin at the first character.
    EXPECT_FALSE(lineCommand::findCommand("loadFont", " loadFont(a,b)"));
    EXPECT_FALSE(lineCommand::findCommand("", "no command"));
    EXPECT_EQ(lineCommand::getSetting("fullScreen=1"), "1");
    EXPECT_EQ(lineCommand::getSetting("plain"), "plain");
}

}  // namespace
