// The level script language: one command per line, read into the level's list of lines, which every
// part of the level then walks for the commands that concern it. describeScriptLine is the one place
// that knows every command and what its fields mean.
#pragma once

#include <string>
#include <vector>

constexpr int SCRIPT_NONE = 0;
constexpr int SCRIPT_LEVEL_STYLE = 1;
constexpr int SCRIPT_MUSIC = 2;
constexpr int SCRIPT_PLATFORM = 3;
constexpr int SCRIPT_LADDER = 4;
constexpr int SCRIPT_PLATDER = 5;
constexpr int SCRIPT_CONVEYER = 6;
constexpr int SCRIPT_RESOURCE = 7;
constexpr int SCRIPT_STARTING_PEOPLE = 8;
constexpr int SCRIPT_LEVEL_TIME = 9;
constexpr int SCRIPT_GOOD_TIME = 10;
constexpr int SCRIPT_BUILDING = 11;
constexpr int SCRIPT_ZIPWIRE_START = 12;
constexpr int SCRIPT_ZIPWIRE_END = 13;
constexpr int SCRIPT_LEVER = 14;
constexpr int SCRIPT_GATE = 15;
constexpr int SCRIPT_GATE_POWER = 16;
constexpr int SCRIPT_BRIDGE = 17;
constexpr int SCRIPT_BRIDGE_POWER = 18;
constexpr int SCRIPT_MELOBOT = 19;
constexpr int SCRIPT_SATELITEDISH = 20;
constexpr int SCRIPT_OBSTACLE = 21;
constexpr int SCRIPT_TARGET = 22;
constexpr int SCRIPT_CONVERSATION_ACTION = 23;
constexpr int SCRIPT_COLLECTABLE = 24;
constexpr int SCRIPT_CREATE_STORM = 25;
constexpr int SCRIPT_CREATE_ROCK = 26;
constexpr int SCRIPT_CREATE_COLLECTABLE = 27;

// What one script line says. Fields a command does not have stay 0 or empty.
struct tScriptCommand {
    int command = SCRIPT_NONE;
    std::string key;    // the kind word after resource_, building_, obstacle_, target_, collectable_
    int number = 0;     // the object's number: zip wire, lever, gate, bridge pair, dish; rock kind 1..6
    int direction = 0;  // bridge: the direction digit
    char note = 0;      // bell: the note letter, upper case
    int x = 0;
    int y = 0;
    int value = 0;  // style, amount, people, seconds, goal value; distance on the airship course
    int lane = 0;
    std::string text;  // music id; conversation: the text key
    std::string character;
    int expression = 0;
    int actionType = 0;
    int speed = 0;
    int destinationX = 0;
};

tScriptCommand describeScriptLine(const std::string& line);

// Numbered commands: the line's first characters, lower-cased, are the prefix exactly.
bool scriptLineHasPrefix(const std::string& line, const std::string& prefix);
// The one character `offset` places after the prefix as a digit; 0 when it is not one.
int scriptDigitAfter(const std::string& line, const std::string& prefix, int offset = 0);

// The key of the first kind in `keys` whose command prefix + key names the line; empty when none does.
std::string scriptKindOf(const std::string& line, const std::string& prefix, const std::vector<std::string>& keys);

const std::vector<std::string>& scriptResourceKeys();
const std::vector<std::string>& scriptBuildingKeys();
const std::vector<std::string>& scriptObstacleKeys();
const std::vector<std::string>& scriptTargetKeys();
const std::vector<std::string>& scriptCollectableKeys();

// "levels\level" + n + ".txt": the script of campaign level n.
std::string campaignLevelScriptPath(int levelNumber);
// Every line of a script file as read (line breaks dropped, nothing trimmed). False when the file is
// missing or cannot be read; `lines` is then empty.
bool readScriptLines(const std::string& path, std::vector<std::string>& lines);

// The backdrop's lines: the last LevelStyle and Music lines win; without them 0 and empty.
void readStyleAndMusic(const std::vector<std::string>& lines, int& style, std::string& musicName);
