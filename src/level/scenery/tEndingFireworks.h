// The fireworks of a won level: a burst of ten spinning stars of one colour somewhere over the level
// every 50 to 400 ms, each with its bang, until the screen is left. They keep their own particle system.
#pragma once

#include <memory>

#include "level/scenery/tSceneryObject.h"
#include "shell/particles/tParticles.h"

class tEndingFireworks : public tSceneryObject {
public:
    static constexpr float kFirstBurstMs = 500;
    static constexpr int kStarsPerBurst = 10;
    static constexpr int kColours = 5;
    static constexpr int kBangs = 5;  // "firework1" to "firework5"

    tParticlesRef particles;
    float timer = 0;  // ms to the next burst

    static std::shared_ptr<tEndingFireworks> init2();
    void doEvents() override;
    void draw(int) override;
    // A burst at (x, y), or anywhere over the level when x is 0.
    void createStars(float x, float y);
    void createStandardBurst(float x, float y);
};
