// An explosion: after its delay it bangs once and plays its sixteen frames, at least 40 ms each.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticle_explosion : public tParticle {
public:
    int frame = 0;
    float frameTime = 0;
    float maxFrameTime = 40;
    float myDelay = 0;
    float delayTime = 0;
    int madeSound = 0;

    static constexpr int kFrames = 16;

    static std::shared_ptr<tParticle_explosion> init(float x, float y, float delayMs);
    void doEvents() override;
    void draw() override;
};
