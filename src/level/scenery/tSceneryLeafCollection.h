// A handful of leaves falling through one depth of a forest backdrop; the layer picks the leaf size.
#pragma once

#include <vector>

#include "level/scenery/tSceneryLeaf.h"
#include "level/scenery/tSceneryObject.h"

class tSceneryLeafCollection : public tSceneryObject {
public:
    std::vector<tSceneryLeafRef> leafs;

    void init_Specific() override;
    void doEvents() override;
    void draw(int how) override;
};
