// Tests that check the record of what a frame draws (which text lies on what) rather than its pixels play
// without pictures, and draw their frames only when GAME_TEST_FRAMES keeps them for a person to look at.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/testing.h"
#include "support/game_harness.h"

namespace testsupport {

// Whether GAME_TEST_FRAMES names a folder to keep frames in.
inline bool framesKept() {
    return std::getenv("GAME_TEST_FRAMES") != nullptr;
}

// The options of a harness whose frames are drawn only when they are kept.
inline HarnessOptions drawnWhenKept() {
    HarnessOptions options;
    options.drawFrames = framesKept();
    return options;
}

// Plays one drawn frame and grabs the screen; GAME_TEST_FRAMES keeps it there as <name>.png.
inline platform::Pixmap grabDrawnFrame(GameHarness& game, const std::string& name) {
    platform::testing::DrawFrames(true);
    game.runFrames(1);
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    platform::testing::DrawFrames(false);
    if (const char* folder = std::getenv("GAME_TEST_FRAMES"))
        platform::SavePixmapPNG(shot, std::string(folder) + "/" + name + ".png");
    return shot;
}

// Plays `frames` drawn frames and keeps the last as <name>.png when LEVEL_SHOTS names a folder; nothing
// otherwise.
inline void saveLevelShot(GameHarness& game, const std::string& name, int frames = 1) {
    const char* folder = std::getenv("LEVEL_SHOTS");
    if (!folder) return;
    platform::testing::DrawFrames(true);
    game.runFrames(frames);
    platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), std::string(folder) + "/" + name + ".png");
    platform::testing::DrawFrames(false);
}

}  // namespace testsupport
