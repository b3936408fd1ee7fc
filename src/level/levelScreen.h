// The campaign level as the main loop holds it: made anew in its create state and played every frame of its
// run state. Leaving the level's states lets it go with everything it owns.
#pragma once

#include "level/tLevel.h"

struct levelScreen {
    static tLevelRef level;

    // STATE_LEVEL_INIT: a new level; its run state follows unless the level sent the player elsewhere.
    static void create(int levelNumber);
    // STATE_LEVEL_RUN: one frame of the level.
    static void run();

    static void reset();
};

// Puts the level's program-wide services back to their starting values: the held level and the route search.
void resetLevelServices();
