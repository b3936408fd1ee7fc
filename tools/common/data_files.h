// Text and file helpers the data tools share: splitting the lines of their tables and writing the
// files they build so that a failed run never leaves half a file behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace datatools {

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

inline std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The comma-separated fields of a table line "name(a, b, ...)", trimmed: what lies between the first
// "(" and the last ")" (or the line's end when it has no ")").
inline std::vector<std::string> CallArguments(const std::string& line) {
    size_t open = line.find('('), close = line.rfind(')');
    std::vector<std::string> fields =
        Split(line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1), ',');
    for (std::string& f : fields) f = Trim(f);
    return fields;
}

// Written beside and renamed, so a failed run never leaves half a file under the real name.
inline bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temp = path + ".part";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        written = bool(out);
    }
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

}  // namespace datatools
