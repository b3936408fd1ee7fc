// A shield's bolt: five flickering strands from an asteroid to the shield that zapped it, gone after
// its life. It lives in the scenery's foreground list.
#pragma once

#include <array>
#include <memory>

#include "level/scenery/tLighteningStream.h"
#include "level/scenery/tSceneryObject.h"

class tLightening : public tSceneryObject {
public:
    static constexpr int kStreams = 5;
    static constexpr float kVariance = 10;

    std::array<tLighteningStreamRef, kStreams> streams;
    float life = 0;  // ms left

    static std::shared_ptr<tLightening> init2(float x1, float y1, float x2, float y2, float life);
    void doEvents() override;
    void draw(int) override;
};
