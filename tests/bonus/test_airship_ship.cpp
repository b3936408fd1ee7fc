// The airship's five orders and the course objects' collisions, on a level that is not set up: no opening
// scene (so the course moves), no script, the frame time set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bonus/airship/tAirship.h"
#include "bonus/airship/tBonusCollectable.h"
#include "bonus/airship/tBonusDial_Pressure.h"
#include "bonus/airship/tBonusDial_Speed.h"
#include "bonus/airship/tBonusObstacle.h"
#include "bonus/airship/tLevelAirship.h"
#include "level/levelStates.h"
#include "shell/globals.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A level with just the parts these tests step: the ship and its two dials. `level` is declared
// before `ship` because members are initialized in that order and the reference is bound to the
// airship stored in the level.
struct Flight {
    std::shared_ptr<tLevelAirship> level = std::make_shared<tLevelAirship>();
    tAirship& ship;

    Flight() : ship(*(level->airship = tAirship::init(level.get()))) {
        resetProgramState();
        // Set after the reset, so that the reset cannot overwrite it. A test that needs another
        // frame time has to set it after building its Flight.
        g.gameDelta = kFrame;
        level->PressureDial = tBonusDial_Pressure::init(382, 698, level.get());
        level->speedDial = tBonusDial_Speed::init(70, 698, level.get());
    }
    ~Flight() { resetProgramState(); }

    // Steps the ship alone. The level's own doEvents is not called, so distanceTravelled, hits and
    // speed stay as a test sets them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) ship.doEvents();
    }
};

// ---- orders ----

enum Order { LEFT, RIGHT };

// A ship before and after one order. Its place across the course is lane + offset, in lanes, so 3
// with -0.4 and 2 with 0.6 are the same spot, 2.6.
struct OrderCase {
    const char* name;
    int lane;
    int order;
    float offset;
    Order given;
    int lane2;
    int order2;
    float offset2;
};

TEST(AirshipOrders, EachOrderFromEachStateGoesWhereTheShipsTableSays) {
    const OrderCase cases[] = {
        {"steady, left", 3, AIRSHIP_STEADY, 0, LEFT, 3, AIRSHIP_MOVING_LEFT, 0},
        {"steady, right", 3, AIRSHIP_STEADY, 0, RIGHT, 3, AIRSHIP_MOVING_RIGHT, 0},
        {"steady in lane 1, left", 1, AIRSHIP_STEADY, 0, LEFT, 1, AIRSHIP_STEADY, 0},
        {"steady in lane 5, right", 5, AIRSHIP_STEADY, 0, RIGHT, 5, AIRSHIP_STEADY, 0},
        {"moving left, left again", 3, AIRSHIP_MOVING_LEFT, -0.4f, LEFT, 3, AIRSHIP_MOVING_LEFT, -0.4f},
        {"moving left, turned back", 3, AIRSHIP_MOVING_LEFT, -0.4f, RIGHT, 2, AIRSHIP_MOVING_RIGHT, 0.6f},
        {"moving right, turned back", 3, AIRSHIP_MOVING_RIGHT, 0.25f, LEFT, 4, AIRSHIP_MOVING_LEFT, -0.75f},
        // The lane test comes first: a change that started from an outer lane cannot be turned back.
        {"leaving lane 1, turned back", 1, AIRSHIP_MOVING_RIGHT, 0.5f, LEFT, 1, AIRSHIP_MOVING_RIGHT, 0.5f},
        {"leaving lane 5, turned back", 5, AIRSHIP_MOVING_LEFT, -0.5f, RIGHT, 5, AIRSHIP_MOVING_LEFT, -0.5f},
        {"lifting off", 3, AIRSHIP_LIFT_OFF, 0, LEFT, 3, AIRSHIP_LIFT_OFF, 0},
        {"escaping", 3, AIRSHIP_ESCAPE, 0, RIGHT, 3, AIRSHIP_ESCAPE, 0},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ship for each row, so no state carries over from the row before.
        Flight flight;
        tAirship& ship = flight.ship;
        ship.lane = c.lane;
        ship.currentOrder = c.order;
        ship.laneOffset = c.offset;
        const float before = float(ship.lane) + ship.laneOffset;
        if (c.given == LEFT)
            ship.move_left();
        else
            ship.move_right();
        EXPECT_EQ(ship.lane, c.lane2);
        EXPECT_EQ(ship.currentOrder, c.order2);
        EXPECT_FLOAT_EQ(ship.laneOffset, c.offset2);
        // Turning back never makes the ship jump.
        EXPECT_FLOAT_EQ(float(ship.lane) + ship.laneOffset, before);
    }
}

// Lane 3 is at x 768 and lanes are 100 px apart, so a frame at three lanes a second moves the ship
// 5 px, to 773. The ani_frame values are 0 for level flight, 1 for banking left and 2 for banking
// right.
TEST(AirshipOrders, ALaneChangeTakesAThirdOfASecondAndBanksTheShip) {
    Flight flight;
    tAirship& ship = flight.ship;
    ship.move_right();
    flight.frames(1);
    EXPECT_EQ(ship.ani_frame, 2);
    EXPECT_NEAR(ship.dx, 768 + 100 * 3 * kFrame, 0.01);
    // Twenty frames at three lanes a second bring the offset to 1; the change ends once it is beyond that.
    flight.frames(18);
    // After 19 frames the offset is 0.95, and after 21 it would be 1.05. Frame 20 lands on 1 give
    // or take float rounding, so the test steps over it.
    EXPECT_EQ(ship.currentOrder, AIRSHIP_MOVING_RIGHT);
    flight.frames(2);
    EXPECT_EQ(ship.currentOrder, AIRSHIP_STEADY);
    EXPECT_EQ(ship.lane, 4);
    EXPECT_EQ(ship.laneOffset, 0);
    // One more frame in the new lane before the picture and dx are compared with those of level
    // flight.
    flight.frames(1);
    EXPECT_EQ(ship.ani_frame, 0);
    EXPECT_FLOAT_EQ(ship.dx, 868);

    ship.move_left();
    flight.frames(1);
    EXPECT_EQ(ship.ani_frame, 1);
}

// A steady ship compares the distance with the end of the course; a turning one finishes its
// change first. The escape therefore starts one frame after the ship has settled in lane 2.
TEST(AirshipOrders, TheEndOfTheCourseSendsASteadyShipAwayButLetsALaneChangeFinishFirst) {
    Flight flight;
    tAirship& ship = flight.ship;
    flight.level->distanceTravelled = AIRSHIP_COURSE_END - 1;
    flight.frames(1);
    EXPECT_EQ(ship.currentOrder, AIRSHIP_STEADY);

    flight.level->distanceTravelled = AIRSHIP_COURSE_END;
    ship.move_left();
    // Counts the frames of the change, about 20 at three lanes a second. The limit of 30 ends the
    // loop if the change never finishes, and the order check below then fails.
    int turning = 0;
    for (; turning < 30 && ship.currentOrder == AIRSHIP_MOVING_LEFT; ++turning) flight.frames(1);
    EXPECT_GE(turning, 20);
    EXPECT_EQ(ship.currentOrder, AIRSHIP_STEADY);
    EXPECT_EQ(ship.lane, 2);
    flight.frames(1);
    EXPECT_EQ(ship.currentOrder, AIRSHIP_ESCAPE);
    // Taken once the escape has begun, so the next 60 frames measure its climb alone: 200 px in a
    // second.
    const float y = ship.dy;
    flight.frames(60);
    EXPECT_NEAR(ship.dy, y - 200, 0.1);
}

// Lift-off adds 1.5 to the scale each second while the ship rises at 10 px a second. At 1.7 the
// fast climb takes over: 27 frames give 1.675, still short of it, and 29 give 1.725.
TEST(AirshipOrders, LiftOffGrowsTheShipForAboutHalfASecondThenItClimbsFast) {
    Flight flight;
    tAirship& ship = flight.ship;
    ship.lane = 2;
    ship.currentOrder = AIRSHIP_MOVING_LEFT;
    ship.laneOffset = -0.5f;
    // Written straight over the lane change, as the pressure dial does when the last balloon is
    // counted. Lane 2 is at x 668, so the offset of -0.5 has to stay at 618.
    ship.currentOrder = AIRSHIP_LIFT_OFF;
    flight.frames(27);  // 0.45 s: scale 1.675
    EXPECT_EQ(ship.currentOrder, AIRSHIP_LIFT_OFF);
    EXPECT_NEAR(ship.dy, AIRSHIP_FLYING_Y - 10 * 27 * kFrame, 0.01);
    flight.frames(2);
    EXPECT_EQ(ship.currentOrder, AIRSHIP_ESCAPE);
    EXPECT_GE(ship.scale, 1.7f);
    // Lift-off froze the lane change where it was.
    EXPECT_EQ(ship.lane, 2);
    EXPECT_FLOAT_EQ(ship.dx, 568 + 50);
}

TEST(AirshipOrders, SmokeTrailsTheShipFromItsSixthHitOn) {
    Flight flight;
    flight.level->hits = 5;
    flight.frames(30);
    EXPECT_TRUE(flight.ship.smoke->particles.empty());
    flight.level->hits = 6;
    flight.frames(30);  // half a second: a puff about every 50 ms
    // Half a second holds ten gaps of 50 ms, which gives the upper bound; the lower one leaves
    // room for puffs that come a little late.
    EXPECT_GE(flight.ship.smoke->particles.size(), 8u);
    EXPECT_LE(flight.ship.smoke->particles.size(), 10u);
}

// ---- the level's orders from the levers, speed and balloons ----

TEST(AirshipLevel, SpeedStepsStayBetweenRestAndFullSpeed) {
    // Step 0 is the slowest flight, not a standstill: it gives 70, and step 3 gives 160. The
    // fourth speed_up finds the top step already reached and changes nothing.
    Flight flight;
    tLevelAirship& level = *flight.level;
    EXPECT_EQ(level.getSpeed(), 70);
    for (int i = 0; i < 4; ++i) level.speed_up();
    EXPECT_EQ(level.speed, 3);
    EXPECT_EQ(level.getSpeed(), 160);
    level.speed = 0;
    level.speed_down();
    EXPECT_EQ(level.speed, 0);
}

TEST(AirshipLevel, TheNeedlePointsAtEachSpeedStep) {
    // Each step turns the needle 90 degrees on from 225. The angles are not wrapped at 360, so
    // step 2 is 405 and not 45. One doEvents has to put the needle there exactly.
    const float angles[] = {225, 315, 405, 495};
    Flight flight;
    for (int speed = 0; speed <= 3; ++speed) {
        flight.level->speed = speed;
        flight.level->speedDial->doEvents();
        EXPECT_EQ(flight.level->speedDial->arrowAngle, angles[speed]) << speed;
    }
}

// The level's counters before and after one balloon or crash; the fields ending in 2 are the
// expected values.
struct CountCase {
    const char* name;
    int order;
    int held;
    bool balloon;  // else a crash
    int speed;
    int held2;
    int hits2;
    int speed2;
    size_t flying;  // balloons on their way to the counter
};

// A crash adds a hit, takes one balloon if there is one and drops the speed to step 0: 5 balloons
// at step 3 become 4 at step 0. Steady and turning ships both count as flying. A balloon that is
// not counted sends no picture to the counter either.
TEST(AirshipLevel, BalloonsAndCrashesCountOnlyWhileTheShipFlies) {
    const CountCase cases[] = {
        {"balloon", AIRSHIP_STEADY, 3, true, 2, 4, 0, 2, 1},
        {"balloon while turning", AIRSHIP_MOVING_RIGHT, 0, true, 0, 1, 0, 0, 1},
        {"balloon with the counter full", AIRSHIP_STEADY, 20, true, 0, 20, 0, 0, 0},
        {"balloon after lift-off", AIRSHIP_LIFT_OFF, 19, true, 0, 19, 0, 0, 0},
        {"crash at full speed", AIRSHIP_STEADY, 5, false, 3, 4, 1, 0, 0},
        {"crash with no balloons", AIRSHIP_STEADY, 0, false, 2, 0, 1, 0, 0},
        {"crash after lift-off", AIRSHIP_LIFT_OFF, 5, false, 3, 5, 0, 3, 0},
        {"crash while escaping", AIRSHIP_ESCAPE, 5, false, 3, 5, 0, 3, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Flight flight;
        tLevelAirship& level = *flight.level;
        level.airship->currentOrder = c.order;
        level.collectablesCollected = c.held;
        level.speed = c.speed;
        // Calls the level's counting methods directly, so the result does not depend on an object
        // meeting the ship.
        if (c.balloon)
            level.addCollectable(700, 580);
        else
            level.subCollectable();
        EXPECT_EQ(level.collectablesCollected, c.held2);
        EXPECT_EQ(level.hits, c.hits2);
        EXPECT_EQ(level.speed, c.speed2);
        EXPECT_EQ(level.balloonParticles.size(), c.flying);
    }
}

TEST(AirshipLevel, ACountedBalloonFliesToTheCounterInHalfASecond) {
    Flight flight;
    tLevelAirship& level = *flight.level;
    // The dial is put at its in-flight height by hand, because no opening scene slides it into
    // place here.
    level.PressureDial->dy = 690;
    level.addCollectable(768, 600);
    ASSERT_EQ(level.balloonParticles.size(), 1u);
    // 29 frames are 0.483 s and 31 are 0.517 s. The frame at 0.5 s itself is left out, as float
    // rounding could put it on either side.
    for (int i = 0; i < 29; ++i) level.balloonParticles_doEvents();
    ASSERT_EQ(level.balloonParticles.size(), 1u);
    for (int i = 0; i < 2; ++i) level.balloonParticles_doEvents();
    EXPECT_TRUE(level.balloonParticles.empty());
}

// The dial's doEvents both gives the order and completes the level, so no frame passes between the
// two. It overrides a lane change under way; at 19 balloons it leaves the ship alone.
TEST(AirshipLevel, TwentyBalloonsLiftTheShipOffAndStopTheClockInTheSameFrame) {
    Flight flight;
    tLevelAirship& level = *flight.level;
    level.collectablesCollected = 19;
    level.PressureDial->doEvents();
    EXPECT_EQ(level.airship->currentOrder, AIRSHIP_STEADY);
    level.collectablesCollected = 20;
    level.airship->currentOrder = AIRSHIP_MOVING_LEFT;
    level.PressureDial->doEvents();
    EXPECT_EQ(level.airship->currentOrder, AIRSHIP_LIFT_OFF);
    EXPECT_EQ(level.levelState, LEVELSTATE_COMPLETE);
}

// ---- collisions ----

struct HitCase {
    const char* name;
    bool balloon;
    float below;  // px the object is below the ship's centre after its frame of flight
    // Sideways distance in px; the test turns it into whole lanes, so use multiples of 100.
    float across;
    int collided;
    int held2;
    int hits2;
};

// The distance has to be below 40: 39.9 touches and 40 does not. Each row starts with 5 balloons,
// so a storm's hit leaves 4 and a balloon's makes 6.
TEST(AirshipCourse, ObjectsTouchTheShipCloserThanFortyPixelsAndOnlyOnce) {
    const HitCase cases[] = {
        {"storm just touching", false, 39.9f, 0, 1, 4, 1},  {"storm exactly 40 away", false, 40, 0, 0, 5, 0},
        {"storm in the next lane", false, 0, 100, 0, 5, 0}, {"balloon just touching", true, -39.9f, 0, 1, 6, 0},
        {"balloon exactly 40 away", true, -40, 0, 0, 5, 0}, {"balloon in the ship", true, 0, 0, 1, 6, 0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Flight flight;
        tLevelAirship& level = *flight.level;
        level.collectablesCollected = 5;
        g.gameDelta = 0;  // the object stays where it is put
        const int lane = 3 + int(c.across / 100);
        const float y = AIRSHIP_FLYING_Y + c.below;
        // The cast gives both branches of the conditional the same reference type.
        tBonusObstacleRef object = c.balloon ? tBonusObstacleRef(tBonusCollectable::init2(lane, y, &level))
                                             : tBonusObstacle::init(lane, y, &level, BONUSOBSTACLE_STORM, "x");
        // The ship takes its frame first, so the object measures its distance from where the ship
        // now stands.
        level.airship->doEvents();
        object->doEvents();
        // The second frame finds the object still in the ship. It must not count again, or a
        // balloon would bring the total to 7.
        object->doEvents();
        EXPECT_EQ(object->collided, c.collided);
        EXPECT_EQ(level.collectablesCollected, c.held2);
        EXPECT_EQ(level.hits, c.hits2);
        if (c.balloon && c.collided) {
            EXPECT_EQ(object->alpha, 0);
        }
    }
}

TEST(AirshipCourse, AHitObjectBlinksAsItPassesOnUntilLiftOff) {
    Flight flight;
    tLevelAirship& level = *flight.level;
    // Placed 1 px above the ship's centre, so it still touches after its first frame of movement.
    auto rock = tBonusObstacle::init(3, AIRSHIP_FLYING_Y - 1, &level, 2, "x");
    level.airship->doEvents();
    rock->doEvents();
    ASSERT_EQ(rock->collided, 1);
    std::vector<float> alphas;
    for (int i = 0; i < 60; ++i) {
        rock->doEvents();
        alphas.push_back(rock->alpha);
    }
    // Every 300 ms (18 frames) it switches: three times in the second after the hit.
    int switches = 0;
    for (size_t i = 1; i < alphas.size(); ++i) switches += alphas[i] != alphas[i - 1];
    EXPECT_EQ(switches, 2 + (alphas[0] == 1));
    // These samples lie about 180, 350 and 680 ms after the hit, in the first, second and third
    // spans of 300 ms: shown, hidden, shown.
    EXPECT_EQ(alphas[10], 1);
    EXPECT_EQ(alphas[20], 0);
    EXPECT_EQ(alphas[40], 1);
    level.airship->currentOrder = AIRSHIP_LIFT_OFF;
    // Two seconds after the hit, six spans have passed and a rock still blinking would be shown.
    // An alpha of 0 here therefore means that lift-off has ended the blinking.
    for (int i = 0; i < 60; ++i) rock->doEvents();
    EXPECT_EQ(rock->alpha, 0);
    // It kept moving all the while.
    EXPECT_GT(rock->dy, AIRSHIP_FLYING_Y + 100);
}

TEST(AirshipCourse, AStormMirrorsItsPictureEveryTenthOfASecondOrSoAndARockNever) {
    Flight flight;
    // Both start in lane 1, far above a ship in lane 3, so no collision disturbs the second that
    // is watched.
    auto storm = tBonusObstacle::init(1, -500, flight.level.get(), BONUSOBSTACLE_STORM, "x");
    auto rock = tBonusObstacle::init(1, -500, flight.level.get(), 3, "x");
    // The value acts as the milliseconds between two flips, so a larger one means fewer flips.
    EXPECT_GE(storm->rotationSpeed, 100);
    EXPECT_LE(storm->rotationSpeed, 160);
    int flips = 0;
    for (int i = 0; i < 60; ++i) {
        const float before = storm->xScale;
        storm->doEvents();
        rock->doEvents();
        flips += storm->xScale != before;
        EXPECT_EQ(rock->xScale, 1);
    }
    // At 100 ms a second holds ten flips. At 160 ms it holds six, or five when each waits for the
    // next whole frame.
    EXPECT_GE(flips, 5);
    EXPECT_LE(flips, 10);
}

}  // namespace
