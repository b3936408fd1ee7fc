// The splash screen shown after start-up: the numbered pictures "branding\splash1.jpg", 2, 3, ...
// each fade in over black, hold and fade out, until a number is missing; then the main menu opens.
// A click moves straight on to the next picture.
#pragma once

#include "platform/graphics.h"
#include "shell/tScreen.h"

constexpr int BRANDING_FADING_IN = 0;
constexpr int BRANDING_WAITING = 1;
constexpr int BRANDING_FADING_OUT = 2;
constexpr int BRANDING_CHANGING = 3;

class tbrandings : public tScreen {
public:
    virtual void init();
    void doEvents() override;
    virtual void doEvents_fadingIn();
    virtual void doEvents_fadingOut();
    virtual void doEvents_waiting();
    virtual void doEvents_changing();
    void draw() override;

    platform::ImageRef currentImage;
    int imageIndex = 0;
    float alpha = 0;
    int state = 0;
    float timer = 0;
};
