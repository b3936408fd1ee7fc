// The cave door of the binary level: two leaves in a frame that open one stage for every number set on the
// levers, each stage easing 18 px apart over two seconds, with a lamp lit over the door for each.
#pragma once

#include <memory>

#include "level/scenery/tSceneryObject.h"

constexpr int CALCDOOR_IDLE = 0;
constexpr int CALCDOOR_OPENING = 1;

// Frames of "caveDoor".
constexpr int CALCDOOR_FRAME_DOORWAY = 0;
constexpr int CALCDOOR_FRAME_FRAME = 1;
constexpr int CALCDOOR_FRAME_UPPER = 2;
constexpr int CALCDOOR_FRAME_LOWER = 3;

class tCalculatorDoor : public tSceneryObject {
public:
    static constexpr float kX = 842, kY = 638;
    static constexpr float kStageMillis = 2000;
    static constexpr int kLamps = 5;
    static constexpr float kLampRadius = 111;

    int state = CALCDOOR_IDLE;
    int maxOpenings = 5;
    float maxOffset = 90;  // each leaf's way in all
    float yOffset = 0;     // of the stages opened
    float yOffsetCurrent = 0;
    float yOffsetSectionSize = 18;
    float openingTime = 0;
    int openingSounded = 0;
    platform::ImageRef imgLight;
    int lightsOn = 0;

    static std::shared_ptr<tCalculatorDoor> init3();
    void doEvents() override;
    void draw(int how) override;
    void doEvents_door_opening();
    void drawLights();
};
