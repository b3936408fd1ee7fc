/*
 * Registers the screens of the shell, level, frontend and bonus layers on the first call; later
 * calls return at once.
 */
#include "gameLayers.h"

#include "bonus/bonusScreens.h"
#include "frontend/frontendScreens.h"
#include "level/levelScreen.h"
#include "shell/shellScreens.h"

void registerGameLayers() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerShellScreens();
    levelScreen::registerScreens();
    frontendScreens::registerScreens();
    bonusScreens::registerScreens();
}
