// One short-lived sprite of a particle system: where it is, how it is turned, scaled and faded, and how
// long it has left. Each kind moves and draws itself; its manager drops it once it flags itself done.
#pragma once

#include <memory>

#include "platform/graphics.h"

class tParticle;
using tParticleRef = std::shared_ptr<tParticle>;

class tParticle {
public:
    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    float scale = 1;
    float rotation = 0;
    float alpha = 1;
    float rotationSpeed = 0;
    float LifeTime = 0;
    float LifeLeft = 0;
    int remove = 0;

    virtual ~tParticle() = default;
    virtual void doEvents() {}
    // Alpha, rotation and scale from the fields, frame 0 at the position, then everything back.
    virtual void draw();

protected:
    void setLife(float ms);
    // Takes this frame's milliseconds off the life; flags the particle when none are left.
    void age();
    // Opacity follows the life left; the late fade keeps it opaque for the first quarter.
    void fade();
    void lateFade();
    // Turns by rotationSpeed, kept within 0..360.
    void spin();
    void drawStandard(int frame);
};

// Sine and cosine of degrees, exact at the multiples of 90 so that fanned particles start where meant.
float sinDegrees(float degrees);
float cosDegrees(float degrees);
