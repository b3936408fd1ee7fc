// Shared pieces of the test programs: temporary folders and a headless game environment.
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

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

// The most memory this process has held at once so far (its peak resident size), in bytes.
size_t peakMemoryBytes();

// The folder of the built data set, and the folder of the tests' sources.
std::string dataDir();
std::string testsDir();

}  // namespace testsupport
