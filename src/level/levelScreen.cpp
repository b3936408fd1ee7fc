#include "level/levelScreen.h"

#include "level/TPathfinder.h"
#include "shell/globals.h"

tLevelRef levelScreen::level;

void levelScreen::create(int levelNumber) {
    level = std::make_shared<tLevel>();
    level->init(levelNumber);
    if (g.gameState == STATE_LEVEL_INIT)
        g.gameState = STATE_LEVEL_RUN;
    else
        level.reset();
}

void levelScreen::run() {
    // Held for the whole frame: the level may leave its state (and be let go) in the middle of it.
    tLevelRef playing = level;
    if (!playing) return;
    playing->doEvents();
    playing->draw();
    // Left for another screen (a restart makes a new level in the create state): nothing keeps it after this.
    if (g.gameState != STATE_LEVEL_RUN && level == playing) level.reset();
}

void levelScreen::reset() {
    level.reset();
}

void resetLevelServices() {
    levelScreen::reset();
    TPathfinder::reset();
}
