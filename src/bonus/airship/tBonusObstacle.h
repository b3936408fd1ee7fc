// A storm or a rock coming down one lane of the airship's course. It hits the ship at most once, then
// blinks as it passes on; it stays in the course for the whole level.
#pragma once

#include <memory>

#include "bonus/airship/tFlightObject.h"

constexpr int BONUSOBSTACLE_STORM = 1;
// Closer than this (in px, centre to centre) an object touches the ship.
constexpr float BONUSOBSTACLE_TOUCH = 40;

class tBonusObstacle : public tFlightObject {
public:
    float rotationSpeed = 0;  // a storm: ms between two mirrorings of its picture
    float rotation = 0;       // a storm: ms counted towards that
    int lane = 0;
    int oType = 0;  // BONUSOBSTACLE_STORM or a rock's kind number
    int collided = 0;
    float flashTimer = 0;

    // A storm or a rock of kind `kind`, with the picture `imageKey`, at the centre of `lane` and at `y`.
    static std::shared_ptr<tBonusObstacle> init(int lane, float y, tLevelAirship* level, int kind,
                                                const std::string& imageKey);
    // Moves only while the level's opening scene is over.
    virtual void doEvents();
    virtual void draw();

protected:
    // Down the screen at the ship's speed, kept to the centre of its lane.
    void fly();
    // Whether it touches the ship now (a strict distance test, without any bob).
    bool touchesShip() const;
    // Drawn only near the screen.
    void drawAt(float x, float y) const;
};

using tBonusObstacleRef = std::shared_ptr<tBonusObstacle>;
