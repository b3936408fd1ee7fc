// A conveyor lever: pulled by one worker at a time, it turns round the conveyor run that starts
// diagonally below it (to its right when there is one there, else to its left). Each pull is counted
// for the profile's conveyor achievement.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingConveyerLever : public tBuilding {
public:
    int leverID = 0;
    int switched = 0;  // which way it was last thrown
    platform::ImageRef imgArrow;
    int arrowRotation = 90;
    // The first conveyor cell of its run and the step along the row away from the lever; 0: no run.
    int cx = 0;
    int cy = 0;
    int cDir = 0;

    using tBuilding::tBuilding;

    void init_specific() override;
    void draw_specific() override;
    int production_workerFinished(tWorker* worker) override;
    void findConveyer();
    // Reverses every conveyor of the run, up to the first cell without one.
    void switchConveyer();
};
