// Clouds drifting over a board's backdrop, at the board's alpha.
#pragma once

#include <memory>

#include "frontend/worldMap/tLevelSelectImage.h"
#include "shell/particles/tParticles.h"

class tLevelSelectforestClouds : public tLevelSelectImage {
public:
    static constexpr int kClouds = 5;

    static std::shared_ptr<tLevelSelectforestClouds> init2();
    void doEvents() override;
    void draw() override;

    tParticlesRef cloudParticles;
};
