// A fragment of a burst rock or asteroid: it drifts a little, turned once and for all, and fades out.
#pragma once

#include <memory>
#include <string>

#include "shell/particles/tParticle.h"

class tParticles;

class tParticle_SmallRock : public tParticle {
public:
    static constexpr float kLife = 1500;  // ms
    static constexpr float kScale = 0.4f;

    float vx = 0;  // px/s
    float vy = 0;

    static std::shared_ptr<tParticle_SmallRock> init(float x, float y);
    void doEvents() override;

    // A fragment of `imageKey` at (x, y).
    static std::shared_ptr<tParticle_SmallRock> initWithImage(float x, float y, const std::string& imageKey);
    // What is left of a rock or an asteroid that bursts at (x, y): four times two puffs of dust and one
    // fragment of `fragmentKey`.
    static void burst(tParticles& particles, float x, float y,
                      const std::string& fragmentKey = "particle.rockfall.3");
};

// An asteroid's fragment: a small rock with the asteroid's picture.
struct tParticle_SmallAsteroid {
    static constexpr const char* kImage = "particle.asteroid";
    static std::shared_ptr<tParticle_SmallRock> init(float x, float y);
};
