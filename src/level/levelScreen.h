// The campaign and challenge levels as the main loop holds them: made anew in their create state and
// played every frame of their run state. Leaving a level's run state lets it go with everything it owns
// at the end of that frame.
#pragma once

#include "level/tLevel.h"

namespace levelScreen {
// The level the main loop is playing, or null.
tLevelRef current();
// Registers the level screens with the main loop and the level's program-wide services with the reset.
void registerScreens();
}  // namespace levelScreen
