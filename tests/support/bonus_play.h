// What the tests that play a bonus level through the main loop share: frames kept for a look, and the way
// on through the result panel's Next button.
#pragma once

#include <string>

#include "platform/graphics.h"
#include "support/game_harness.h"

class tLevel;

namespace testsupport {

// The whole virtual screen as drawn now; with LEVEL_SHOTS=<folder> also kept as <folder>/<prefix><name>.png.
platform::Pixmap grabShot(const std::string& prefix, const std::string& name);
// Plays on until the level's result panel offers its buttons, then clicks Next through the event queue and
// plays until the game state changes. False (with a test failure) when the panel never offered Next.
bool clickResultPanelNext(GameHarness& game, tLevel& level);

}  // namespace testsupport
