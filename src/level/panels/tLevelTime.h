// The level clock: how long the player takes from the first worker leaving home until the level is won,
// shown as a dial at the lower right (or left) and turned into the time score of the end-of-level panel.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"

class tLevel;
class tLevelTime;

// Where the clock slides in: the lower right (every level but one) or the lower left.
constexpr int CLOCK_SIDE_RIGHT = 0;
constexpr int CLOCK_SIDE_LEFT = 1;
using tLevelTimeRef = std::shared_ptr<tLevelTime>;

class tLevelTime {
public:
    int levelStarted = 0;
    int levelEnded = 0;
    float levelTime = 0;
    float levelEndTime = 0;
    float levelGoodTime = 0;
    platform::ImageRef imgTimerTop, imgTimerWheel, imgTimerArrow;
    float timerXPosition = 0;
    float timerXStart = 0;
    float timerXEnd = 0;
    float menuButtonYStart = 0;
    float menuButtonYEnd = 0;
    tLevel* level = nullptr;
    std::string timerText, timerPausedText, timerReadyText;
    float moveTimer = 0;
    float moveTimer2 = 0;
    float duration = 0;

    static tLevelTimeRef init(tLevel* level, int mode);
    void getLevelData();
    void doEvents();
    void doEvents_positioning();
    void draw();
    float timerPercentage() const;
    int getTimerScore() const;

    // The dial's angles in degrees; a level without a LevelTime line shows the dial as it starts.
    float wheelAngle() const;
    float arrowAngle() const;
};
