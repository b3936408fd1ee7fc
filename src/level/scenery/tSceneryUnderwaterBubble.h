// A big bubble wobbling over a building deep under the sea.
#pragma once

#include "level/scenery/tSceneryObject.h"

class tSceneryUnderwaterBubble : public tSceneryObject {
public:
    static constexpr float kAlpha = 0.6f;

    float oscilation = 0;
    float ang = 0;
    float angSpeed = 0;
    float yAdd = 0;

    void init_Specific() override;
    void doEvents() override;
    void draw(int how) override;
};
