// The credits: the story player run by a clock. Each step of "storyboards/credits.txt" lasts the script's
// step time (9 seconds unless it sets another), Skip ends them at any time, and they lead back to the
// main menu. Their captions stand centred without boxes.
#pragma once

#include "frontend/story/TStoryboard.h"

class tCredits : public TStoryboard {
public:
    void init();
    void doEvents() override;

    // Milliseconds of game time since the last step.
    float timer = 0;

protected:
    void drawFrame() override {}
};
