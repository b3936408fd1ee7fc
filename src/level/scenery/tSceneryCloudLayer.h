// The drifting clouds of the temple levels as a piece of the level's scenery: a cloud collection (the
// one the menu-like screens show too) in the backdrop's list.
#pragma once

#include "level/scenery/tSceneryCloudCollection.h"
#include "level/scenery/tSceneryObject.h"

class tSceneryCloudLayer : public tSceneryObject {
public:
    tSceneryCloudCollectionRef clouds;

    void init_Specific() override;
    void doEvents() override;
    void draw(int how) override;
};
