// The star that runs along a goal's line once the goal is met, striking it through as it goes, dropping
// small stars behind it and bursting at the line's end.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tParticles;

// The goal line a star runs along: told how far the star has come and when it has arrived.
class tStarTarget {
public:
    virtual ~tStarTarget() = default;
    virtual void starReached(float lineLength) = 0;
    virtual void starArrived() = 0;
};

class tParticle_targetStar : public tParticle {
public:
    float vx = 0;
    float vy = 0;
    float width = 0;
    float sx = 0;
    float releasePosition = 0;
    float releaseInterval = 10;
    tParticles* parent = nullptr;   // the system it drops its small stars into; none drops none
    tStarTarget* target = nullptr;  // the goal whose line it strikes

    static std::shared_ptr<tParticle_targetStar> init(float x, float y, float width, float speed);
    void doEvents() override;
    void draw() override;
    // Five spinning stars and the hit sound, only with a parent.
    void addBurst();
};
