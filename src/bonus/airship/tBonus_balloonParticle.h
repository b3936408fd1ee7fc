// A balloon the airship has picked up, flying in a straight line to the balloon counter.
#pragma once

#include <memory>

#include "platform/graphics.h"

class TQuorvinTween;

class tBonus_balloonParticle {
public:
    platform::ImageRef img;
    std::shared_ptr<TQuorvinTween> xTween, yTween;
    int remove = 0;

    static std::shared_ptr<tBonus_balloonParticle> newBalloonParticle(float x1, float y1, float x2, float y2);
    void doEvents();
    void draw();
};

using tBonus_balloonParticleRef = std::shared_ptr<tBonus_balloonParticle>;
