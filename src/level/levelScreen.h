// The campaign level as the main loop holds it: made anew in its create state and played every frame of its
// run state. Leaving the level's run state lets it go with everything it owns at the end of that frame.
#pragma once

#include "level/tLevel.h"

namespace levelScreen {
// The level the main loop is playing, or null.
tLevelRef current();
// Registers the level screens with the main loop and the level's program-wide services with the reset.
void registerScreens();
}  // namespace levelScreen
