// A power receptacle: built with a crystal, it powers the gate or bridge it is joined to. It has no
// line of its own: the gate's or bridge's power line places it. Once built its crystal glows, and
// whether it is powered can be asked of it (the cable to its gate or bridge shows it).
#pragma once

#include <string>

#include "level/buildings/tBuilding.h"

class tBuildingPowerReceptical : public tBuilding {
public:
    tBuilding* activatedBuilding = nullptr;  // what it powers
    float crystalGlow = 0;                   // 0 to 1, the glow's alpha
    float crystalTime = 0;                   // degrees, 0 to 360

    using tBuilding::tBuilding;

    // Places the receptacle of `powered` at the last line named `powerLine` and joins the two; the
    // receptacle goes into the list before `powered`, and a power cable is hung in the scenery from it to
    // `powered`. Null when there is no such line.
    static tBuildingPowerReceptical* joinTo(tBuilding& powered, const tScript& script,
                                            const std::string& powerLine);

    // Built: the gate or bridge it is joined to switches on, unless it already was.
    void rebuilding_otherTasks() override;
    void doEvents_other() override;
    void draw_specific() override;
    bool isPowered() const override { return state != BUILDINGSTATE_REBUILDING; }
};
