// The waterfall of the waterfall forest: two layers of falling water, each repeating every 768 px, the
// front one falling faster than the back one.
#pragma once

#include "level/scenery/tSceneryObject.h"

class tSceneryObjectWaterfall : public tSceneryObject {
public:
    static constexpr float kPeriod = 768;
    static constexpr float kWrapAt = 1152;

    platform::ImageRef img_top;
    platform::ImageRef img_bottom;
    float top_speed = 230;
    float bot_speed = 100;
    float top_y = 0;
    float bot_y = 0;

    void init_Specific() override;
    void doEvents() override;
    void draw(int how) override;
};
