// One petal of the menu character's flower: it rests on the flower until the wind takes it, flies off to
// the right on a wave, and comes back to the flower faded out, to fade in again.
#pragma once

#include <memory>

#include "platform/graphics.h"

class tMainMenu_FlowerPetal {
public:
    static constexpr float kRestingAlpha = 0.8f;

    static std::shared_ptr<tMainMenu_FlowerPetal> init(float x, float y);
    void doEvents();
    void blowaway();
    void reset(float x, float y);
    void draw() const;

    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    float rotation = 0;
    float vx = 0;  // pixels per second; 0 while resting on the flower
    float vy = 0;
    float vxFreq = 0;  // wave length in pixels
    float vyAmp = 0;   // wave height in pixels
    float yAdd = 0;
    float disttravelled = 0;
    float rotationSpeed = 0;
    float flyTime = 0;
    float alpha = kRestingAlpha;
    int resetMe = 0;

private:
    void placeAround(float x, float y);
};

using tMainMenu_FlowerPetalRef = std::shared_ptr<tMainMenu_FlowerPetal>;
