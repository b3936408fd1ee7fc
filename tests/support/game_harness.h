// The game started headless for a test: its own user folders, the hand-set clock and the real
// start-up (bl::gameInit), then played frame by frame. Header-only, so every test program has it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tUsers.h"
#include "support/test_support.h"

namespace testsupport {

struct HarnessOptions {
    // Where the game reads its data; empty for the built data set.
    std::string baseDir;
    // false leaves bl::gameInit to the test (to drive bl::runGame, say).
    bool start = true;
    // Frames run their drawing code but leave the pixels alone, which is far faster; a test that looks
    // at pixels draws the frames it looks at (drawnFrame).
    bool drawFrames = false;
};

// The options of a harness whose every frame is drawn: for tests of what the frames show.
inline HarnessOptions drawn() {
    HarnessOptions options;
    options.drawFrames = true;
    return options;
}

class GameHarness {
public:
    // The clock starts far from 0 and moves only by runFrames.
    static constexpr long long kStartMillis = 10'000'000;
    static constexpr int kFrameMillis = 16;

    explicit GameHarness(const HarnessOptions& options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Each frame moves the clock on by 16 ms first.
    void runFrames(int count);
    // Runs one frame with its pixels drawn, whatever the harness draws otherwise, so that the screen
    // shows it.
    void drawnFrame();

    // The user's data folder of the game (settings, log, profiles), with a closing "/".
    std::string userFolder() const;
    std::string userFile(const std::string& name) const { return userFolder() + name; }
    // The log's lines without their date and time.
    std::vector<std::string> logLines() const;

    const TempDir& temp() const { return temp_; }

private:
    TempDir temp_;
    std::string oldHome_, oldDataHome_;
    bool hadHome_ = false, hadDataHome_ = false;
};

namespace harness_detail {
inline void saveEnv(const char* name, std::string& value, bool& had) {
    const char* old = std::getenv(name);
    had = old != nullptr;
    if (old) value = old;
}

inline void restoreEnv(const char* name, const std::string& value, bool had) {
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}
}  // namespace harness_detail

inline GameHarness::GameHarness(const HarnessOptions& options) {
    harness_detail::saveEnv("HOME", oldHome_, hadHome_);
    harness_detail::saveEnv("XDG_DATA_HOME", oldDataHome_, hadDataHome_);
    std::filesystem::create_directories(temp_.file("home"));
    setenv("HOME", temp_.file("home").c_str(), 1);
    setenv("XDG_DATA_HOME", temp_.file("data").c_str(), 1);

    platform::PlatformOptions platformOptions;
    platformOptions.headless = true;
    platform::Init(platformOptions);
    platform::OpenAudio();
    resetProgramState();
    platform::ResetPlatformState();
    platform::ClearZipStreamPasswords();
    platform::testing::SetManualClock(kStartMillis);
    platform::testing::TakeNotifications();
    platform::SetBaseDir(options.baseDir.empty() ? dataDir() : options.baseDir);
    platform::testing::DrawFrames(options.drawFrames);
    if (options.start) {
        bl::programStart();
        bl::gameInit();
    }
}

inline GameHarness::~GameHarness() {
    resetProgramState();
    platform::ResetPlatformState();
    platform::SetBaseDir("");
    harness_detail::restoreEnv("HOME", oldHome_, hadHome_);
    harness_detail::restoreEnv("XDG_DATA_HOME", oldDataHome_, hadDataHome_);
}

// What bl::runGame does once the loop has ended, then a fresh program start in the same user folders: the
// game quit and started again.
inline void quitAndStartAgain() {
    tUsers::saveUserDetails();
    bl::saveSettings();
    resetProgramState();
    platform::ResetPlatformState();
    platform::ClearZipStreamPasswords();
    platform::testing::SetManualClock(GameHarness::kStartMillis);
    platform::SetBaseDir(dataDir());
    bl::programStart();
    bl::gameInit();
}

inline void GameHarness::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        platform::testing::AdvanceClock(kFrameMillis);
        bl::runFrame();
    }
}

inline void GameHarness::drawnFrame() {
    const bool was = platform::testing::FramesDrawn();
    platform::testing::DrawFrames(true);
    runFrames(1);
    platform::testing::DrawFrames(was);
}

inline std::string GameHarness::userFolder() const {
    return temp_.file("data") + "/QuorvinFolk/DedIzavozav2/";
}

inline std::vector<std::string> GameHarness::logLines() const {
    std::vector<std::string> lines;
    std::string text = readFile(userFile("Log.txt"));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 2;
        // "date - time - text"
        size_t first = line.find(" - ");
        size_t second = first == std::string::npos ? first : line.find(" - ", first + 3);
        lines.push_back(second == std::string::npos ? line : line.substr(second + 3));
    }
    return lines;
}

}  // namespace testsupport
