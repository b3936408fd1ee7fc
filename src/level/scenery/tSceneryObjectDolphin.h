// The freed dolphin: it turns to a heading of its own and swims off to the left, flapping its tail, and
// stays where it is once well off screen.
#pragma once

#include "level/scenery/tSceneryObject.h"

class tSceneryObjectDolphin : public tSceneryObject {
public:
    static constexpr float kTurnSpeed = 50;   // degrees/s
    static constexpr float kSwimSpeed = 400;  // px/s
    static constexpr float kFlapEvery = 300;  // ms
    static constexpr float kGoneBeyond = 200;

    float angleTarget = 0;
    float aniTimer = 0;
    float bubTime = 0;

    void init_Specific() override;
    void doEvents() override;
};
