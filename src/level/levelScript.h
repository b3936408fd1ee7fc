// The level script: one command per line, "name(field, field, ...)". It is read once, when the level
// loads, into a list of commands; every part of the level takes the commands that concern it from that
// list by their name or by the prefix their kinds share ("building_", "resource_", "lever_", ...). The
// reader knows no command: the words each part understands come from that part's own kind table. A line
// that a part leaves out is named in the log, once, by the part that leaves it out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of the script.
struct tScriptCommand {
    std::string line;                 // the line as written
    std::string name;                 // all before its first "(" (else "="); empty when it has neither
    std::vector<std::string> fields;  // the fields after the name, trimmed
    int index = 0;                    // the line's place in the script, from 0
    std::string source;               // the script's file, for the log; "" when it has none
    int x = 0;                        // fields 1 and 2 as integers: the cell of what the line places
    int y = 0;

    // Whether the name is `command`, ignoring letter case.
    bool is(std::string_view command) const;
    // Whether the line begins with `prefix`, ignoring letter case (the numbered commands: "lever_3(...)").
    bool hasPrefix(std::string_view prefix) const;
    // The name without its first `prefix` characters (a kind word: "house" of "building_house").
    std::string keyAfter(std::string_view prefix) const;
    // The character `offset` places after the prefix; 0 past the end of the line.
    char charAfter(std::string_view prefix, int offset = 0) const;
    // That character as a digit; 0 when it is none.
    int digitAfter(std::string_view prefix, int offset = 0) const;
    // Field n (from 1) as text, or as an integer by the data files' rules; "" or 0 when there is none.
    std::string text(int n) const;
    int number(int n) const;
    // Whether field n is written as a whole number (an optional sign and digits, nothing else).
    bool isNumber(int n) const;
    // Whether fields 1 and 2, the cell of what the line places, are both whole numbers.
    bool hasCell() const;

    // The log line that says this line is left out of the level, and why.
    void drop(const std::string& why) const;
    // Leaves out a line of `prefix` whose kind word names nothing of what its part places (`what`).
    void dropUnknownKind(std::string_view prefix, const std::string& what) const;
};

class tScript {
public:
    std::vector<tScriptCommand> all;  // in script order

    tScript() = default;
    // Reads `lines`; a line that starts with white space matches no command of any part and is named in
    // the log as left out. `source` names the script in the log.
    explicit tScript(const std::vector<std::string>& lines, const std::string& source = "");

    // The commands whose line begins with `prefix` (ignoring case), in script order.
    std::vector<const tScriptCommand*> commands(std::string_view prefix) const;
    // The commands named `name` (ignoring case), in script order.
    std::vector<const tScriptCommand*> named(std::string_view name) const;
    // The last command named `name`; null when there is none.
    const tScriptCommand* last(std::string_view name) const;
};

// "levels\level" + n + ".txt": the script of campaign level n.
std::string campaignLevelScriptPath(int levelNumber);
std::string challengeLevelScriptPath(int challengeNumber);
// Every line of a script file as read (line breaks dropped, nothing trimmed). False when the file is
// missing or cannot be read; `lines` is then empty.
bool readScriptLines(const std::string& path, std::vector<std::string>& lines);

// The backdrop's lines: the last LevelStyle and Music lines win; without them 0 and empty.
void readStyleAndMusic(const tScript& script, int& style, std::string& musicName);
