// A console of the final level: one of three looks, taken in turn in list order when the level is set up.
// A lined-up overload destroys one console at a time.
#pragma once

#include "level/buildings/tBuildingMachinePart.h"

class tBuildingConsole : public tBuildingMachinePart {
public:
    int ind = 0;  // 0, 1 or 2

    using tBuildingMachinePart::tBuildingMachinePart;

protected:
    int explosionCount() const override { return 3; }
    int lookFrame() const override { return ind; }
};
