// Tests that check the record of what a frame draws (which text lies on what) rather than its pixels play
// without pictures, and draw their frames only when GAME_TEST_FRAMES keeps them for a person to look at.
#pragma once

#include <cstdlib>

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

}  // namespace testsupport
