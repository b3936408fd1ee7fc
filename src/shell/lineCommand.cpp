/*
 * Splits one text line into a name and separator-ended fields, or a name and a value. nameEnd
 * finds where the name stops for findCommand and commandName, while eachField walks the separators
 * for getArg and getArgs, which trim what it hands them. No state is kept between calls, so each
 * query scans the line afresh. The views are only read during the call, and text results are
 * returned as copies.
 */
#include "shell/lineCommand.h"

namespace lineCommand {
namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool isSeparator(char c) {
    return c == '(' || c == ')' || c == ',' || c == '|' || c == '=';
}

// Blanks and control characters, as the data files' fields are trimmed.
std::string trim(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return std::string(text.substr(first, last - first));
}

// A "(" wins wherever it stands, even after an "=": "a=b(c)" has the name "a=b".
size_t nameEnd(std::string_view line) {
    size_t p = line.find('(');
    if (p == std::string_view::npos) p = line.find('=');
    return p;
}

// Calls `take` with every field that a separator ends, from field 1 on; stops when it returns false.
template <class Take>
void eachField(std::string_view line, Take take) {
    int field = 0;  // 0 is the command name
    size_t fieldStart = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Text after the last separator is never handed on: "f(a, b" gives only "a", and "x=5"
        // gives no field at all. Neighbouring separators make empty fields, so "f(a,,b)" gives
        // three and "f()" gives one.
        if (!isSeparator(line[i])) continue;
        if (field > 0 && !take(field, line.substr(fieldStart, i - fieldStart))) return;
        ++field;
        fieldStart = i + 1;
    }
}

}  // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool findCommand(std::string_view command, std::string_view line) {
    const size_t p = nameEnd(line);
    return p != std::string_view::npos && sameIgnoringCase(line.substr(0, p), command);
}

std::string commandName(std::string_view line) {
    const size_t p = nameEnd(line);
    return p == std::string_view::npos ? std::string() : std::string(line.substr(0, p));
}

std::string getArg(std::string_view line, int n) {
    std::string found;
    if (n <= 0) return found;
    eachField(line, [&](int field, std::string_view text) {
        if (field < n) return true;
        found = trim(text);
        return false;
    });
    return found;
}

std::vector<std::string> getArgs(std::string_view line) {
    std::vector<std::string> fields;
    eachField(line, [&](int, std::string_view text) {
        fields.push_back(trim(text));
        return true;
    });
    return fields;
}

bool isWholeNumber(std::string_view field) {
    size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    // Catches both the empty field and a lone sign, which the digit loop below would let through.
    if (i == field.size()) return false;
    for (; i < field.size(); ++i)
        if (field[i] < '0' || field[i] > '9') return false;
    return true;
}

// The value is not trimmed, and later "=" signs stay in it: "a=b=c" gives "b=c".
std::string getSetting(std::string_view line) {
    const size_t p = line.find('=');
    return std::string(p == std::string_view::npos ? line : line.substr(p + 1));
}

}  // namespace lineCommand
