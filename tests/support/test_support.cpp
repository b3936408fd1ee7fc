/*
 * Shared helpers for tests: temporary folders, whole-file reading and writing, deliberately
 * damaged zips, work run in a limited child process, and a linked copy of the built data. A test
 * that changes game data makes a TempDir, fills it with linkBuiltData, and only then puts its own
 * files in place of links, as writeLevelScript does.
 */
#include "support/test_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so the string is the folder's path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload reports a failed removal instead of throwing out of the destructor.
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

std::string withUnpackedSizesRaised(std::string zip, uint32_t factor) {
    auto get = [&](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | uint8_t(zip.at(at + size_t(i)));
        return value;
    };
    auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) zip.at(at + size_t(i)) = char(value >> (8 * i));
    };
    // The end record is the last one in a zip, so the search runs backwards; without one the bytes
    // come back unchanged.
    const size_t end = zip.rfind("PK\x05\x06");
    if (end == std::string::npos) return zip;
    size_t at = get(end + 16, 4);
    for (uint32_t entry = 0, count = get(end + 10, 2); entry < count; ++entry) {
        if (zip.compare(at, 4, "PK\x01\x02") != 0) break;
        // Multiplied in 64 bits so the cap sees the true product: 3,000,000 packed bytes times
        // 2000 would wrap in 32 bits, but here becomes 1,073,741,824.
        const uint64_t raised = std::min<uint64_t>(uint64_t(get(at + 20, 4)) * factor, uint64_t(1) << 30);
        put(at + 24, uint32_t(raised));
        const size_t local = get(at + 42, 4);
        // A local header whose sizes follow the data (flag 8) holds none to raise.
        if (!(get(local + 6, 2) & 8)) put(local + 22, uint32_t(raised));
        // A central entry has 46 fixed bytes, then its name, extra field and comment; a 10-letter
        // name alone puts the next entry 56 bytes on.
        at += 46 + get(at + 28, 2) + get(at + 30, 2) + get(at + 32, 2);
    }
    return zip;
}

size_t peakMemoryBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return size_t(usage.ru_maxrss) * 1024;  // reported in kilobytes
}

std::optional<std::string> inChildProcess(const std::function<std::string()>& work, int processorSeconds) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(channel[0]);
        const rlimit cpu{rlim_t(processorSeconds), rlim_t(processorSeconds) + 1}, core{0, 0};
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &core);
        std::string result;
        try {
            result = work();
        } catch (...) {
            // _exit skips the exit handlers and stream buffers the child copied from the test
            // program.
            _exit(1);
        }
        for (size_t at = 0; at < result.size();) {
            const ssize_t n = write(channel[1], result.data() + at, result.size() - at);
            if (n <= 0) _exit(1);
            at += size_t(n);
        }
        _exit(0);
    }
    // While the parent holds this end open, the read below would never reach the end of the data.
    close(channel[1]);
    std::string result;
    char chunk[4096];
    // Read before waiting: a result larger than the pipe holds would otherwise block the child in
    // write while the parent waits for it.
    for (ssize_t n; (n = read(channel[0], chunk, sizeof chunk)) > 0;) result.append(chunk, size_t(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

std::string dataDir() {
    return GAME_DATA_DIR;
}
std::string testsDir() {
    return TEST_SOURCE_DIR;
}
std::string gameBinary() {
    return GAME_BINARY;
}

void linkBuiltData(const TempDir& dir) {
    namespace fs = std::filesystem;
    // A relative link target would be looked up from the link's own folder, so the links need
    // absolute ones.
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
