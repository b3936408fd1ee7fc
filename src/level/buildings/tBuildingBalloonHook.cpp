/*
 * Shifts the worker buttons by 30, when the hook has any.
 */
#include "level/buildings/tBuildingBalloonHook.h"

void tBuildingBalloonHook::init_final() {
    if (buttons) buttons->shiftBy(30);
}
