// The rules a story script is written in. A script is a text file of lines: first the scene's objects,
// each a block from its begin line to its end line with "key: value" property lines, then after
// "beginshow" the show commands ("command: name, arguments...") in steps ended by "pause", the last by
// "endshow". Every line is trimmed of blanks and control characters, keywords compare in lower case.
#pragma once

#include <string>
#include <vector>

namespace storyScript {

// The line without blanks and control characters at either end.
std::string trimmed(const std::string& line);
// A to Z turned into a to z; other bytes stay.
std::string lowered(std::string text);

// A property line "key : value" with exactly one colon: the key trimmed and lower-cased, the value trimmed.
// False for a line with no colon or with more than one.
bool property(const std::string& line, std::string& key, std::string& value);

// A show command "command:arguments" with exactly one colon: the command lower-cased but not trimmed (a
// blank before the colon makes it unknown), the arguments cut at commas, each as written. False for a line
// with no colon or with more than one.
bool command(const std::string& line, std::string& name, std::vector<std::string>& args);

// Whether a centred text's font name may become a file name in the font folder: not empty, no path
// separator and no "..".
bool safeFontName(const std::string& name);

// The lines of the script file at `path`, cut at line feeds. A file that cannot be read is logged and reads
// as no lines.
std::vector<std::string> readLines(const std::string& path);

}  // namespace storyScript
