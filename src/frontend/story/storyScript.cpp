/*
 * Splits script lines into keys, values and arguments without judging whether a keyword is known.
 * The parsers report a malformed line by returning false and then leave their output arguments
 * untouched.
 */
#include "frontend/story/storyScript.h"

#include <algorithm>
#include <optional>

#include "platform/files.h"
#include "shell/bl.h"

namespace storyScript {

namespace {
// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
// negative there and be trimmed as blanks.
bool blankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}
}  // namespace

std::string trimmed(const std::string& line) {
    // The two ends stop where they meet, so a line of blanks gives an empty string.
    size_t start = 0, end = line.size();
    while (start < end && blankOrControl(line[start])) ++start;
    while (end > start && blankOrControl(line[end - 1])) --end;
    return line.substr(start, end - start);
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool property(const std::string& line, std::string& key, std::string& value) {
    if (std::count(line.begin(), line.end(), ':') != 1) return false;
    const size_t colon = line.find(':');
    key = lowered(trimmed(line.substr(0, colon)));
    value = trimmed(line.substr(colon + 1));
    return true;
}

bool command(const std::string& line, std::string& name, std::vector<std::string>& args) {
    if (std::count(line.begin(), line.end(), ':') != 1) return false;
    const size_t colon = line.find(':');
    name = lowered(line.substr(0, colon));
    args.clear();
    const std::string rest = line.substr(colon + 1);
    size_t start = 0;
    // Empty pieces are kept, so positions hold: "a,,b" gives "a", "" and "b". Nothing after the
    // colon still gives one empty argument, so args has at least one entry on success.
    while (true) {
        const size_t comma = rest.find(',', start);
        args.push_back(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

bool safeFontName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::vector<std::string> readLines(const std::string& path) {
    std::optional<std::string> text;
    // Only a regular file is loaded; a folder or a missing path leaves text empty and takes the
    // logged branch.
    if (platform::FileType(path) == platform::FILETYPE_FILE) text = platform::LoadText(path);
    if (!text) {
        bl::writelog("Could not find the story script " + path + "; the scene ends at once.");
        return {};
    }
    return bl::textLines(*text);
}

}  // namespace storyScript
