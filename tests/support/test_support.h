// Shared pieces of the test programs: temporary folders and a headless game environment.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace testsupport {

// Sets (or unsets, with nullopt) an environment variable for one test and puts it back afterwards.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);

// The zip archive `zip` with every entry claiming `factor` times its packed size unpacked, at most 1 GB, in
// its central and its local header alike: damage the reader's size guard lets through.
std::string withUnpackedSizesRaised(std::string zip, uint32_t factor);

// The most memory this process has held at once so far (its peak resident size), in bytes.
size_t peakMemoryBytes();

// Runs `work` in a child process of its own and gives back what `work` returned; none when the child did not end
// by itself: it crashed, or used up the `processorSeconds` of processor time it was given. The child's
// peakMemoryBytes starts at what the program held when it was forked, not at the program's earlier peak.
std::optional<std::string> inChildProcess(const std::function<std::string()>& work, int processorSeconds);

// The different colours of a frame on a grid of every `step`-th pixel: a blank frame or a flat fill has a
// handful, a picture hundreds.
size_t distinctColours(const platform::Pixmap& frame, int step);

// The folder of the built data set, and the folder of the tests' sources.
std::string dataDir();
std::string testsDir();
// The built game program.
std::string gameBinary();

// The built data set linked file by file into `dir`, so a test can put a file of its own in place of a
// link (remove the link first: writing through it would change the built file).
void linkBuiltData(const TempDir& dir);
// Writes `lines` as the campaign script of level `number` into such a copy.
void writeLevelScript(const TempDir& dir, int number, const std::vector<std::string>& lines);

}  // namespace testsupport
