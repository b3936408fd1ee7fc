#include "support/test_support.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

size_t distinctColours(const platform::Pixmap& frame, int step) {
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.height; y += step)
        for (int x = 0; x < frame.width; x += step) colours.insert(frame.at(x, y) & 0xFFFFFFu);
    return colours.size();
}

size_t peakMemoryBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return size_t(usage.ru_maxrss) * 1024;  // reported in kilobytes
}

std::string dataDir() {
    return GAME_DATA_DIR;
}
std::string testsDir() {
    return TEST_SOURCE_DIR;
}

void linkBuiltData(const TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path from = fs::absolute(dataDir());
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path to = fs::path(dir.path()) / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(entry.path(), to);
    }
}

void writeLevelScript(const TempDir& dir, int number, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    const std::string path = dir.file("levels/level" + std::to_string(number) + ".txt");
    std::filesystem::remove(path);
    writeFile(path, text);
}

}  // namespace testsupport
