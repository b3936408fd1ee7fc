#include "bonus/binary/tLevelBinaryCalculator.h"

#include "bonus/binary/tBinaryReadout.h"
#include "bonus/binary/tCalculatorDoor.h"
#include "level/scenery/tScenery.h"
#include "shell/soundLib.h"

// The cave is quiet: the tune of the map the level was opened from stops.
void tLevelBinaryCalculator::startMusic() {
    soundLib::stopMusic();
}

void tLevelBinaryCalculator::addMachine() {
    if (!scenery) return;
    readout = tBinaryReadout::init3(this);
    scenery->addForeground(readout);
    door = tCalculatorDoor::init3();
    scenery->addBackground(door);
}
