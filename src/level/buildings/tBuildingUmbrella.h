// The umbrella stand: one worker brings it an umbrella. Once built its umbrella stands behind its front,
// which is drawn in every state.
#pragma once

#include "level/buildings/tBuilding.h"

class tBuildingUmbrella : public tBuilding {
public:
    using tBuilding::tBuilding;

    void draw_specific() override;
};
