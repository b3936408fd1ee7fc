// A zip wire: "zipwire_start_" and its digit place its upper end; the last "zipwire_end_" line of the
// same digit after it gives the far end. Workers ride it when that is the shorter way.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingZipWire : public tBuilding {
public:
    int zipWireID = 0;
    // The far end, once its end line was read (-1 until then).
    int gridXend = -1;
    int gridYend = -1;

    using tBuilding::tBuilding;

    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void updateZipWireInfo(int x, int y);
};
