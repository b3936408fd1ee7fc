/*
 * Runs the ship of the airship bonus level as a small state machine: each frame doEvents advances
 * the current order, then works out dx afresh from the lane and the offset within it. Steering
 * therefore changes only lane, laneOffset and currentOrder, and anything written to dx lasts until
 * the next doEvents. A lane change ends in steady flight, and steady flight at the end of the
 * course turns into the escape, as does a finished lift-off.
 */
#include "bonus/airship/tAirship.h"

#include <cmath>

#include "bonus/airship/tLevelAirship.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr float kLiftOffGrowth = 1.5f;  // scale per second
constexpr float kLiftOffScale = 1.7f;
constexpr float kLiftOffClimb = 10;  // px per second
constexpr float kEscapeClimb = 200;  // px per second
constexpr int kSmokeAfterHits = 5;
constexpr float kSmokeEveryMillis = 50;
constexpr float kSmokeBelowCentre = 32;
}  // namespace

std::shared_ptr<tAirship> tAirship::init(tLevelAirship* level) {
    auto ship = std::make_shared<tAirship>();
    ship->parent = level;
    ship->img = tImages::getImage("airship.airship");
    ship->dy = AIRSHIP_FLYING_Y;
    ship->smoke = tParticles::init();
    ship->dx = level ? level->laneX(ship->lane) : AIRSHIP_FIRST_LANE_X;
    return ship;
}

void tAirship::doEvents() {
    switch (currentOrder) {
        case AIRSHIP_STEADY:
            doEvents_holdHerSteady();
            break;
        case AIRSHIP_MOVING_LEFT:
        case AIRSHIP_MOVING_RIGHT:
            doEvents_move();
            break;
        case AIRSHIP_LIFT_OFF:
            doEvents_liftOff();
            break;
        case AIRSHIP_ESCAPE:
            doEvents_escape();
            break;
        default:
            break;
    }
    // Comes after the order's step, so a lane change completed above shows in the same frame.
    const float width = parent ? parent->laneWidth : 100;
    dx = AIRSHIP_FIRST_LANE_X + float(lane - 1) * width + laneOffset * width;
    // Smoke starts with the sixth hit.
    if (!parent || parent->hits <= kSmokeAfterHits) return;
    smokeTimer += 1000 * g.gameDelta;
    if (smokeTimer > kSmokeEveryMillis) {
        smoke->createParticle(dx, dy + kSmokeBelowCentre, PARTICLE_AIRSHIP_SMOKE);
        smokeTimer = 0;
    }
    smoke->doEvents();
}

void tAirship::doEvents_holdHerSteady() {
    ani_frame = 0;
    // Tested only in steady flight, so a ship between lanes completes its change before escaping.
    if (parent && parent->distanceTravelled >= AIRSHIP_COURSE_END) currentOrder = AIRSHIP_ESCAPE;
}

void tAirship::doEvents_move() {
    const bool left = currentOrder == AIRSHIP_MOVING_LEFT;
    laneOffset += (left ? -1.0f : 1.0f) * g.gameDelta * turningSpeed;
    ani_frame = left ? 1 : 2;
    if (std::fabs(laneOffset) <= 1) return;
    lane += left ? -1 : 1;
    // The overshoot past a full lane is dropped, leaving the ship exactly on its new lane.
    laneOffset = 0;
    currentOrder = AIRSHIP_STEADY;
}

void tAirship::move_left() {
    if (lane <= 1) return;
    if (currentOrder == AIRSHIP_STEADY) {
        currentOrder = AIRSHIP_MOVING_LEFT;
    } else if (currentOrder == AIRSHIP_MOVING_RIGHT) {
        // Turned back half way: the ship heads for the lane it left without a jump.
        lane += 1;
        // The position stays the same: lane 2 with offset 0.3 becomes lane 3 with offset -0.7,
        // both 2.3, and the move ends in lane 2.
        laneOffset -= 1;
        currentOrder = AIRSHIP_MOVING_LEFT;
    }
}

void tAirship::move_right() {
    if (lane >= AIRSHIP_LANES) return;
    if (currentOrder == AIRSHIP_STEADY) {
        currentOrder = AIRSHIP_MOVING_RIGHT;
    } else if (currentOrder == AIRSHIP_MOVING_LEFT) {
        lane -= 1;
        laneOffset += 1;
        currentOrder = AIRSHIP_MOVING_RIGHT;
    }
}

void tAirship::doEvents_liftOff() {
    scale += kLiftOffGrowth * g.gameDelta;
    if (scale >= kLiftOffScale) currentOrder = AIRSHIP_ESCAPE;
    dy -= kLiftOffClimb * g.gameDelta;
    ani_frame = 0;
}

void tAirship::doEvents_escape() {
    dy -= kEscapeClimb * g.gameDelta;
    ani_frame = 0;
}

void tAirship::draw() {
    if (!img) return;
    platform::SetScale(scale, scale);
    platform::DrawImage(img, dx, dy, ani_frame);
    // The scale outlasts the draw call, so it is put back before the smoke is drawn.
    platform::SetScale(1, 1);
    if (smoke) smoke->draw();
}
