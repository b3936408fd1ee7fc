// The master lever of the final level: a pull sets off the overload of the breaker board. It shows thrown
// (mirrored) from its first pull on.
#pragma once

#include "level/buildings/tBuildingBreakerSwitch.h"

class tBuildingControlSwitch : public tBuildingBreakerSwitch {
public:
    int switched = 0;  // 1 from the first pull on

    using tBuildingBreakerSwitch::tBuildingBreakerSwitch;

    void draw_specific() override;
    int production_workerFinished(tWorker* worker) override;
};
