// Tests of the shell's tables and screens without a whole start-up: the data files a test writes
// into a fresh folder are what the game reads, and the log lands beside them. Header-only, so
// every test program has it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "support/test_support.h"

namespace testsupport {

// The drawing tests draw into the headless window and read the pixels back.
inline bool openHeadlessGraphics() {
    if (platform::GraphicsOpen()) return true;
    platform::PlatformOptions options;
    options.headless = true;
    return platform::Init(options) && platform::Graphics(1024, 768, 0, 60);
}

// How often `needle` occurs in `haystack`, overlaps counted.
inline int countOf(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) n++;
    return n;
}

// The program back at its start, reading its data from `dir` and logging to dir/settings/.
class ScratchDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        g.settingsFolder = dir.path() + "/settings/";
        platform::CreateDir(g.settingsFolder);
        platform::SetBaseDir(dir.path());
        platform::testing::TakeNotifications();
    }
    void TearDown() override {
        bl::closeLog();
        platform::SetBaseDir("");
        resetProgramState();
    }
    std::string log() const { return readFile(g.settingsFolder + "Log.txt"); }

    TempDir dir;
};

}  // namespace testsupport
