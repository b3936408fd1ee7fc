// The balloon counter of the airship level: it rises from below the screen once the opening scene is over,
// shows the balloons held and, when they are enough, sends the ship up and stops the clock.
#pragma once

#include <memory>

class tLevelAirship;

class tBonusDial_Pressure {
public:
    float dx = 0;
    float dy = 0;
    tLevelAirship* parent = nullptr;
    int maxPoints = 20;
    float moveTimer = 0;  // ms of the rise
    float startDy = 900;
    float endDy = 690;

    // Placed at x; it always rises to its own height, so y is not used.
    static std::shared_ptr<tBonusDial_Pressure> init(float x, float y, tLevelAirship* level);
    void doEvents();
    void draw();
};
