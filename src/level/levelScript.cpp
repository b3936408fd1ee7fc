#include "level/levelScript.h"

#include <cctype>

#include "platform/files.h"
#include "shell/bl.h"

namespace {

std::string lowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

int intField(const std::string& line, int n) {
    return bl::toInt(bl::getArg(line, n));
}

void readCell(tScriptCommand& cmd, const std::string& line) {
    cmd.x = intField(line, 1);
    cmd.y = intField(line, 2);
}

struct NumberedCommand {
    const char* prefix;
    int command;
};

constexpr NumberedCommand kNumberedCommands[] = {
    {"zipwire_start_", SCRIPT_ZIPWIRE_START},
    {"zipwire_end_", SCRIPT_ZIPWIRE_END},
    {"lever_", SCRIPT_LEVER},
    {"gate_", SCRIPT_GATE},
    {"bridge_", SCRIPT_BRIDGE},
    {"melobot_", SCRIPT_MELOBOT},
    {"satelitedish_", SCRIPT_SATELITEDISH},
};

// "GatePower_" and "bridgePower_" lines are looked up by their full name, the number appended.
bool powerLine(const std::string& line, const std::string& name, int& number) {
    for (int d = 0; d <= 9; ++d) {
        if (bl::findCommand(name + std::to_string(d), line)) {
            number = d;
            return true;
        }
    }
    return false;
}

}  // namespace

const std::vector<std::string>& scriptResourceKeys() {
    static const std::vector<std::string> keys = {
        "wood",     "stone",      "tools",      "flour", "bread",    "rope",      "cotton",
        "balloons", "scrapmetal", "sheetmetal", "coral", "crystals", "spaceleaf", "divingSuits",
        "hardHats", "spacesuits", "umbrellas",  "eggs",  "vapour",   "rubber"};
    return keys;
}

const std::vector<std::string>& scriptBuildingKeys() {
    static const std::vector<std::string> keys = {"chiefhut",
                                                  "house",
                                                  "umbrella_finished",
                                                  "umbrella",
                                                  "dragonShelter",
                                                  "weatherStation",
                                                  "balloonHook",
                                                  "coralLamp_finished",
                                                  "coralLamp",
                                                  "trappedDolphin",
                                                  "shield",
                                                  "sawmill",
                                                  "bakery",
                                                  "windmill",
                                                  "toolshed",
                                                  "balloonage",
                                                  "foundry",
                                                  "vapourTrap",
                                                  "divingShop",
                                                  "bubbleCatcher",
                                                  "helmeteers",
                                                  "astroOutfitters",
                                                  "crystalCutter",
                                                  "pipes",
                                                  "conveyerLever",
                                                  "fishBox",
                                                  "binaryLever",
                                                  "controlPanel",
                                                  "ai",
                                                  "controlLever",
                                                  "console"};
    return keys;
}

const std::vector<std::string>& scriptObstacleKeys() {
    static const std::vector<std::string> keys = {"wood",  "rock",    "vine",      "scrapMetal", "rubberPlant",
                                                  "coral", "crystal", "spaceWeed", "alphaLeaf"};
    return keys;
}

const std::vector<std::string>& scriptTargetKeys() {
    static const std::vector<std::string> keys = {
        "wood",         "stone",           "tools",           "flour",          "bread",
        "balloons",     "scrapMetal",      "sheetMetal",      "vapour",         "rubber",
        "divingSuits",  "coral",           "hardhats",        "crystals",       "spaceSuits",
        "houses",       "sawmills",        "umbrellas",       "shelters",       "windmills",
        "bakeries",     "weatherStations", "balloonage",      "balloonHooks",   "foundries",
        "pipes",        "divingShops",     "bubbleCatchers",  "coralLamps",     "dolphins",
        "helmeteers",   "bridges",         "gates",           "crystalCutters", "shields",
        "toolsheds",    "woodPiles",       "rockPiles",       "vines",          "scrapPiles",
        "rubberPlants", "coralStem",       "crystalDeposits", "airship",        "signaller"};
    return keys;
}

const std::vector<std::string>& scriptCollectableKeys() {
    static const std::vector<std::string> keys = {"egg",   "tools",    "umbrellas", "divingSuits",
                                                  "flour", "hardHats", "spaceSuits"};
    return keys;
}

bool scriptLineHasPrefix(const std::string& line, const std::string& prefix) {
    return line.size() >= prefix.size() && lowerCase(line.substr(0, prefix.size())) == prefix;
}

int scriptDigitAfter(const std::string& line, const std::string& prefix, int offset) {
    const size_t at = prefix.size() + size_t(offset);
    if (at >= line.size()) return 0;
    const char c = line[at];
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
}

std::string scriptKindOf(const std::string& line, const std::string& prefix,
                         const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (bl::findCommand(prefix + key, line)) return key;
    return "";
}

tScriptCommand describeScriptLine(const std::string& line) {
    tScriptCommand cmd;
    auto named = [&](const char* name) { return bl::findCommand(name, line) == 1; };

    if (named("LevelStyle")) {
        cmd.command = SCRIPT_LEVEL_STYLE;
        cmd.value = intField(line, 1);
    } else if (named("Music")) {
        cmd.command = SCRIPT_MUSIC;
        cmd.text = bl::getArg(line, 1);
    } else if (named("create_platform")) {
        cmd.command = SCRIPT_PLATFORM;
        readCell(cmd, line);
    } else if (named("create_ladder")) {
        cmd.command = SCRIPT_LADDER;
        readCell(cmd, line);
    } else if (named("create_platder")) {
        cmd.command = SCRIPT_PLATDER;
        readCell(cmd, line);
    } else if (named("create_conveyer")) {
        cmd.command = SCRIPT_CONVEYER;
        readCell(cmd, line);
    } else if (named("StartingPeople")) {
        cmd.command = SCRIPT_STARTING_PEOPLE;
        cmd.value = intField(line, 1);
    } else if (named("LevelTime")) {
        cmd.command = SCRIPT_LEVEL_TIME;
        cmd.value = intField(line, 1);
    } else if (named("GoodTime")) {
        cmd.command = SCRIPT_GOOD_TIME;
        cmd.value = intField(line, 1);
    } else if (named("ConversationAction")) {
        cmd.command = SCRIPT_CONVERSATION_ACTION;
        cmd.character = bl::getArg(line, 1);
        cmd.expression = intField(line, 2);
        cmd.actionType = intField(line, 3);
        cmd.speed = intField(line, 4);
        cmd.destinationX = intField(line, 5);
        cmd.text = bl::getArg(line, 6);
    } else if (named("CreateStorm") || named("CreateCollectable")) {
        cmd.command = named("CreateStorm") ? SCRIPT_CREATE_STORM : SCRIPT_CREATE_COLLECTABLE;
        cmd.value = intField(line, 1);
        cmd.lane = intField(line, 2);
    } else if (powerLine(line, "GatePower_", cmd.number)) {
        cmd.command = SCRIPT_GATE_POWER;
        readCell(cmd, line);
    } else if (powerLine(line, "bridgePower_", cmd.number)) {
        cmd.command = SCRIPT_BRIDGE_POWER;
        readCell(cmd, line);
    } else if (!(cmd.key = scriptKindOf(line, "resource_", scriptResourceKeys())).empty()) {
        cmd.command = SCRIPT_RESOURCE;
        cmd.value = intField(line, 1);
    } else if (!(cmd.key = scriptKindOf(line, "building_", scriptBuildingKeys())).empty()) {
        cmd.command = SCRIPT_BUILDING;
        readCell(cmd, line);
    } else if (!(cmd.key = scriptKindOf(line, "obstacle_", scriptObstacleKeys())).empty()) {
        cmd.command = SCRIPT_OBSTACLE;
        readCell(cmd, line);
    } else if (!(cmd.key = scriptKindOf(line, "target_", scriptTargetKeys())).empty()) {
        cmd.command = SCRIPT_TARGET;
        cmd.value = intField(line, 1);
    } else if (!(cmd.key = scriptKindOf(line, "collectable_", scriptCollectableKeys())).empty()) {
        cmd.command = SCRIPT_COLLECTABLE;
        readCell(cmd, line);
    }
    if (cmd.command != SCRIPT_NONE) return cmd;

    for (int rock = 1; rock <= 6; ++rock) {
        if (bl::findCommand("CreateRock" + std::to_string(rock), line)) {
            cmd.command = SCRIPT_CREATE_ROCK;
            cmd.number = rock;
            cmd.value = intField(line, 1);
            cmd.lane = intField(line, 2);
            return cmd;
        }
    }
    for (const NumberedCommand& numbered : kNumberedCommands) {
        if (!scriptLineHasPrefix(line, numbered.prefix)) continue;
        cmd.command = numbered.command;
        readCell(cmd, line);
        if (numbered.command == SCRIPT_MELOBOT) {
            const size_t at = std::string(numbered.prefix).size();
            cmd.note = at < line.size() ? char(std::toupper(static_cast<unsigned char>(line[at]))) : 0;
        } else if (numbered.command == SCRIPT_BRIDGE) {
            cmd.direction = scriptDigitAfter(line, numbered.prefix, 0);
            cmd.number = scriptDigitAfter(line, numbered.prefix, 2);
        } else {
            cmd.number = scriptDigitAfter(line, numbered.prefix, 0);
        }
        return cmd;
    }
    return cmd;
}

std::string campaignLevelScriptPath(int levelNumber) {
    return "levels\\level" + std::to_string(levelNumber) + ".txt";
}

bool readScriptLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    if (platform::FileType(path) != platform::FILETYPE_FILE) return false;
    std::optional<std::string> text = platform::LoadText(path);
    if (!text) return false;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

void readStyleAndMusic(const std::vector<std::string>& lines, int& style, std::string& musicName) {
    style = 0;
    musicName.clear();
    for (const std::string& line : lines) {
        if (bl::findCommand("LevelStyle", line)) style = bl::toInt(bl::getArg(line, 1));
        if (bl::findCommand("Music", line)) musicName = bl::getArg(line, 1);
    }
}
