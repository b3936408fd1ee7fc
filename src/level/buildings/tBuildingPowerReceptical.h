// A power receptacle: built with a crystal, it powers the gate or bridge it is joined to. It has no
// line of its own: the gate's or bridge's power line places it.
#pragma once

#include <string>

#include "level/buildings/tBuilding.h"

class tBuildingPowerReceptical : public tBuilding {
public:
    tBuilding* activatedBuilding = nullptr;  // what it powers

    using tBuilding::tBuilding;

    // Places the receptacle of `powered` at the last line named `powerLine` and joins the two; the
    // receptacle goes into the list before `powered`. Null when there is no such line.
    static tBuildingPowerReceptical* joinTo(tBuilding& powered, const tScript& script,
                                            const std::string& powerLine);
};
