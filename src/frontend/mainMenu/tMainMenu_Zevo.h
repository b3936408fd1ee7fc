// The menu's character in the bottom-left corner: it blinks now and then while the wind blows the petals
// off the flower it holds, one or two at a time.
#pragma once

#include <memory>
#include <vector>

#include "frontend/mainMenu/tMainMenu_FlowerPetal.h"
#include "platform/graphics.h"

class tMainMenu_Zevo {
public:
    static constexpr int kPetals = 300;
    static constexpr float kFlowerX = 315;
    static constexpr float kFlowerY = 285;

    static std::shared_ptr<tMainMenu_Zevo> init();
    void createPetals();
    void doEvents();
    void draw() const;

    platform::ImageRef img;
    platform::ImageRef eyes;
    float timer = 0;
    int eyesClosed = 0;
    std::vector<tMainMenu_FlowerPetalRef> petals;
    float timeToNextPetal = 0;
};
