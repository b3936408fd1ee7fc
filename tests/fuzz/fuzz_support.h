// What every fuzz target shares: the platform started once, headless, with a scratch folder as the
// base of all relative paths, so a target can put its input where the game looks for that file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/globals.h"

namespace fuzzsupport {

// The scratch folder, made and set up on the first call.
inline const std::string& scratch() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/gamefuzz-XXXXXX";
        std::string made = mkdtemp(pattern) ? pattern : "/tmp";
        setenv("XDG_DATA_HOME", (made + "/user").c_str(), 1);
        platform::PlatformOptions options;
        options.headless = true;
        platform::Init(options);
        platform::Graphics(1024, 768, 0, 60);
        platform::SetBaseDir(made);
        // Log lines wait in memory while no settings folder is known: nothing is written per input.
        platform::SetLogSink([](const std::string&) {});
        return made;
    }();
    return dir;
}

// Writes the input as `name` in the scratch folder.
inline void put(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = scratch() + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

// A read stream over the input itself.
class InputStream : public platform::Stream {
public:
    InputStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t read(void* buffer, size_t count) override {
        size_t n = count < size_ - pos_ ? count : size_ - pos_;
        if (n) std::memcpy(buffer, data_ + pos_, n);
        pos_ += n;
        if (n < count) failed_ = true;
        return n;
    }
    size_t write(const void*, size_t) override { return 0; }
    bool eof() const override { return pos_ >= size_; }
    void close() override {}

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzsupport
