// The rules of the line commands every data file is written in: "name(field, field, ...)" or
// "name=value". Only the standard library, so that the data tools read their tables by the same rules
// as the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lineCommand {

// Keys, IDs and handles compare ignoring the case of A to Z only, never by the locale's rules.
bool sameIgnoringCase(std::string_view a, std::string_view b);
// Whether the line's name (all before its first "(", else its first "=") is `command`, ignoring case.
bool findCommand(std::string_view command, std::string_view line);
// The line's name as written: all before its first "(" (else "="); empty when it has neither.
std::string commandName(std::string_view line);
// Field n (1 = the first after the name), trimmed of blanks and control characters. Fields end at
// "(", ")", ",", "|" or "="; a field no separator ends is not one. Empty when there is no field n.
std::string getArg(std::string_view line, int n);
// Every field getArg gives, in order.
std::vector<std::string> getArgs(std::string_view line);
// Whether a field is a whole number as written: an optional sign and digits, nothing else.
bool isWholeNumber(std::string_view field);
// All after the first "=", or the whole line when it has none.
std::string getSetting(std::string_view line);

}  // namespace lineCommand
