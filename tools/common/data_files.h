// Text and file helpers the data tools share: splitting the fields of their recipes and writing the
// files they build (the game's tables, written in line commands, are read with shell/lineCommand.h) so that a
// failed run never leaves half a file behind.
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
