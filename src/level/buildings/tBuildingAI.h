// The machine mind of the final level: destroyed by the overload that finds no console left.
#pragma once

#include "level/buildings/tBuildingMachinePart.h"

class tBuildingAI : public tBuildingMachinePart {
public:
    using tBuildingMachinePart::tBuildingMachinePart;

protected:
    int explosionCount() const override { return 8; }
};
