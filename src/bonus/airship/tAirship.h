// The airship of the airship level, seen from above in the flight area: it holds one of five lanes, banks
// into the next one when a lever asks, lifts off once the balloon counter is full and then escapes up the
// screen. A badly battered ship trails smoke.
#pragma once

#include <memory>

#include "platform/graphics.h"
#include "shell/particles/tParticles.h"

class tLevelAirship;

constexpr int AIRSHIP_STEADY = 0;
constexpr int AIRSHIP_MOVING_LEFT = 1;
constexpr int AIRSHIP_MOVING_RIGHT = 2;
constexpr int AIRSHIP_LIFT_OFF = 3;
constexpr int AIRSHIP_ESCAPE = 4;

constexpr int AIRSHIP_LANES = 5;
// The x of lane 1's centre; the others follow at the level's lane width.
constexpr float AIRSHIP_FIRST_LANE_X = 568;
constexpr float AIRSHIP_FLYING_Y = 600;
// The end of the course: a ship flying level escapes there.
constexpr float AIRSHIP_COURSE_END = 9200;

class tAirship {
public:
    platform::ImageRef img;  // frames: 0 level, 1 banking left, 2 banking right
    float dx = 0;
    float dy = 0;
    int lane = 3;
    float laneOffset = 0;    // progress of a lane change, in lanes (-1 to 1)
    float turningSpeed = 3;  // lanes per second
    tLevelAirship* parent = nullptr;
    int currentOrder = AIRSHIP_STEADY;
    int ani_frame = 0;
    float scale = 1;
    tParticlesRef smoke;
    float smokeTimer = 0;

    static std::shared_ptr<tAirship> init(tLevelAirship* level);

    void draw();
    void doEvents();
    void doEvents_liftOff();
    void doEvents_escape();
    void doEvents_holdHerSteady();
    void doEvents_move();
    void move_left();
    void move_right();
    // Whether the ship still takes orders and collisions (not once it lifts off).
    bool flying() const { return currentOrder < AIRSHIP_LIFT_OFF; }
};

using tAirshipRef = std::shared_ptr<tAirship>;
