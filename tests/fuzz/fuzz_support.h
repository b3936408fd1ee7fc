// What every fuzz target shares: the platform started once, headless, with a scratch folder as the
// base of all relative paths, so a target can put its input where the game looks for that file.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The program's state put back as at start, the scratch folder still the base of relative paths.
inline void freshState() {
    resetProgramState();
    platform::SetBaseDir(scratch());
}

// Each file a target writes its input into must be opened by the reader the target drives: a reader that
// looks in another folder would see none of the fuzzer's inputs and find nothing, however long it ran. The
// files are watched for being opened; expectRead() stops the run at once when one never was.
class ReadWatch {
public:
    static ReadWatch& get() {
        static ReadWatch watch;
        return watch;
    }
    // After the file is written: its opening by the target's own writing is no reading.
    void watch(const std::string& path) {
        const int wd = inotify_add_watch(fd_, path.c_str(), IN_OPEN);
        if (wd < 0) {
            std::fprintf(stderr, "cannot watch %s for being read: %s\n", path.c_str(), std::strerror(errno));
            std::abort();
        }
        collect();
        opened_.erase(wd);
        watched_.emplace_back(wd, path);
    }
    void expectRead() {
        collect();
        for (const auto& [wd, path] : watched_) {
            if (opened_.count(wd)) continue;
            std::fprintf(stderr, "the reader never opened its input %s\n", path.c_str());
            std::abort();
        }
        watched_.clear();
        opened_.clear();
    }

private:
    ReadWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0) {
            std::perror("inotify_init1");
            std::abort();
        }
    }
    void collect() {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN) opened_.insert(event->wd);
                at += sizeof(inotify_event) + event->len;
            }
        }
    }
    int fd_;
    std::set<int> opened_;
    std::vector<std::pair<int, std::string>> watched_;
};

// Writes the input as `name` in the scratch folder, to be read before expectRead().
inline void put(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = scratch() + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    ReadWatch::get().watch(path);
}

// Stops the run when a file put() wrote was never opened since.
inline void expectRead() {
    ReadWatch::get().expectRead();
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
