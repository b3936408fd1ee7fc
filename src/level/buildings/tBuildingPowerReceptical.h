// A power receptacle: built with a crystal, it powers the gate or bridge it is joined to. It has no
// line of its own: the gate's or bridge's power line places it.
#pragma once

#include <string>

#include "level/buildings/tBuilding.h"

class tBuildingPowerReceptical : public tBuilding {
public:
    tBuilding* activatedBuilding = nullptr;  // what it powers

    using tBuilding::tBuilding;

    // Whether power flows from it: it is built and joined to what it powers. Its cable lights up then.
    bool isPowered() const { return activatedBuilding && state != BUILDINGSTATE_REBUILDING; }

    // Places the receptacle of `powered` at the last line named `powerLine` and joins the two; the
    // receptacle goes into the list before `powered`, and a power cable is hung in the scenery from it to
    // `powered`. Null when there is no such line.
    static tBuildingPowerReceptical* joinTo(tBuilding& powered, const tScript& script,
                                            const std::string& powerLine);
};
