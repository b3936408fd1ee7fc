// The bubbles rising through a sea level: the sea is full of them from the first frame, and a new one
// comes up from below the screen now and then. It only makes them; they are the scenery's particles.
#pragma once

#include "level/scenery/tSceneryObject.h"

class tScenery;

class tSceneryOccasionalBubbles : public tSceneryObject {
public:
    static constexpr int kInitialBubbles = 20;
    static constexpr float kBubbleEvery = 600;  // ms

    float bubbleTime = 0;
    tScenery* parent = nullptr;  // not owned
    float ceiling = 0;           // screen y of the water line

    static std::shared_ptr<tSceneryOccasionalBubbles> init2(tScenery* scenery, float ceiling);
    void InitialBubbles();
    void doEvents() override;
    void draw(int) override {}

private:
    void addBubble(float x, float y);
};
