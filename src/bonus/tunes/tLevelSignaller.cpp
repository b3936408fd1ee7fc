/*
 * Stops the running music before the level is built, hangs the melodizer into the scenery's
 * background and, once it is in place, has it fit its tunes to the bells.
 */
#include "bonus/tunes/tLevelSignaller.h"

#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "shell/soundLib.h"

void tLevelSignaller::startMusic() {
    soundLib::stopMusic();
}

void tLevelSignaller::addMachine() {
    melodizer = tMelodizer::initSelf(this);
    if (scenery) scenery->addBackground(melodizer);
}

void tLevelSignaller::machineAdded() {
    melodizer->checkBells();
}

void tLevelSignaller::drawOverWorld() {
    if (resources) resources->drawPopups();
}
