/*
 * Splits every script line once into name, fields and cell, and then answers searches by name or
 * by prefix from that list. Name searches compare the parsed name, prefix searches the raw line. A
 * field that is missing reads as empty text or 0 and raises no error, so a caller that must tell a
 * written 0 from nothing asks isNumber or hasCell. The pointers handed out lead into the list and
 * hold only while it is neither changed nor destroyed.
 */
#include "level/levelScript.h"

#include <cctype>

#include "platform/files.h"
#include "shell/bl.h"
#include "shell/lineCommand.h"

bool tScriptCommand::is(std::string_view command) const {
    // A line without a name matches nothing, not even an empty command.
    return !name.empty() && lineCommand::sameIgnoringCase(name, command);
}

bool tScriptCommand::hasPrefix(std::string_view prefix) const {
    return line.size() >= prefix.size() &&
           lineCommand::sameIgnoringCase(std::string_view(line).substr(0, prefix.size()), prefix);
}

std::string tScriptCommand::keyAfter(std::string_view prefix) const {
    // Cuts by length alone and does not compare the prefix, so the caller must have matched it
    // already.
    return name.size() >= prefix.size() ? name.substr(prefix.size()) : std::string();
}

char tScriptCommand::charAfter(std::string_view prefix, int offset) const {
    // Counts in the whole line, not just the name: after "lever_" in "lever_3(4, 5)", offset 0
    // gives '3' and offset 1 gives '('.
    const size_t at = prefix.size() + size_t(offset);
    return at < line.size() ? line[at] : 0;
}

int tScriptCommand::digitAfter(std::string_view prefix, int offset) const {
    const char c = charAfter(prefix, offset);
    // Reads a single digit: "lever_12" gives 1 at offset 0 and 2 at offset 1. The cast matters
    // because isdigit is undefined for negative values, which a plain char can hold.
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
}

std::string tScriptCommand::text(int n) const {
    // n is tested against 1 before the cast, since 0 or less would turn into a huge index.
    return n >= 1 && size_t(n) <= fields.size() ? fields[size_t(n - 1)] : std::string();
}

int tScriptCommand::number(int n) const {
    return bl::toInt(text(n));
}

bool tScriptCommand::isNumber(int n) const {
    return lineCommand::isWholeNumber(text(n));
}

bool tScriptCommand::hasCell() const {
    return isNumber(1) && isNumber(2);
}

void tScriptCommand::drop(const std::string& why) const {
    // A line of any length is named by its start: a damaged file must not fill the log.
    constexpr size_t kLongestNamed = 160;
    const std::string named = line.size() > kLongestNamed ? line.substr(0, kLongestNamed) + "..." : line;
    const std::string script = source.empty() ? "Level script" : "Level script " + source;
    // index counts from 0, the log from 1, as a text editor does.
    bl::writelog(script + " line " + std::to_string(index + 1) + " \"" + named + "\" is left out: " + why);
}

void tScriptCommand::dropUnknownKind(std::string_view prefix, const std::string& what) const {
    // Without a name there is no kind word to quote, so the log gives the missing bracket as the
    // reason instead.
    if (name.empty())
        drop("it has no \"(\" after its name");
    else
        drop("there is no " + what + " called \"" + keyAfter(prefix) + "\"");
}

namespace {
// Blanks or control characters first, with something after them; a line of blanks only is an empty line.
bool startsWithWhiteSpace(const std::string& line) {
    // Compared as unsigned: where char is signed, bytes above 127 would be negative and pass for
    // blanks.
    if (line.empty() || static_cast<unsigned char>(line[0]) > ' ') return false;
    for (char c : line)
        if (static_cast<unsigned char>(c) > ' ') return true;
    return false;
}
}  // namespace

tScript::tScript(const std::vector<std::string>& lines, const std::string& source) {
    all.reserve(lines.size());
    for (const std::string& line : lines) {
        tScriptCommand command;
        command.line = line;
        command.name = lineCommand::commandName(line);
        command.fields = lineCommand::getArgs(line);
        // The list's size before the line is added is the line's place, which holds only because
        // every line is added, empty ones too.
        command.index = int(all.size());
        command.source = source;
        // number reads the fields, so they have to be filled by now.
        command.x = command.number(1);
        command.y = command.number(2);
        // Names and prefixes are matched from the line's first character, so no part would ever see it.
        if (startsWithWhiteSpace(line)) command.drop("it starts with white space");
        // Lines named as left out are kept as well, so later lines keep their right numbers. The
        // move comes last because it empties the command that drop reads.
        all.push_back(std::move(command));
    }
}

std::vector<const tScriptCommand*> tScript::commands(std::string_view prefix) const {
    std::vector<const tScriptCommand*> found;
    for (const tScriptCommand& command : all)
        if (command.hasPrefix(prefix)) found.push_back(&command);
    return found;
}

std::vector<const tScriptCommand*> tScript::named(std::string_view name) const {
    std::vector<const tScriptCommand*> found;
    for (const tScriptCommand& command : all)
        if (command.is(name)) found.push_back(&command);
    return found;
}

const tScriptCommand* tScript::last(std::string_view name) const {
    // Searched from the end, so the first hit is the last such line.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->is(name)) return &*it;
    return nullptr;
}

std::string campaignLevelScriptPath(int levelNumber) {
    return "levels\\level" + std::to_string(levelNumber) + ".txt";
}

std::string challengeLevelScriptPath(int challengeNumber) {
    return "levels\\challengeLevel" + std::to_string(challengeNumber) + ".txt";
}

bool readScriptLines(const std::string& path, std::vector<std::string>& lines) {
    // Emptied before anything can fail, so a failed read never leaves an earlier script's lines
    // behind.
    lines.clear();
    if (platform::FileType(path) != platform::FILETYPE_FILE) return false;
    std::optional<std::string> text = platform::LoadText(path);
    if (!text) return false;
    lines = bl::textLines(*text);
    return true;
}

void readStyleAndMusic(const tScript& script, int& style, std::string& musicName) {
    const tScriptCommand* styleLine = script.last("LevelStyle");
    const tScriptCommand* musicLine = script.last("Music");
    // Both results are always written, so values from an earlier level do not survive:
    // LevelStyle(2) followed by LevelStyle(6) gives 6, and no such line gives 0.
    style = styleLine ? styleLine->number(1) : 0;
    musicName = musicLine ? musicLine->text(1) : "";
}
