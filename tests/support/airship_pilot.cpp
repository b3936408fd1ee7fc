#include "support/airship_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bonus/airship/tBonusCollectable.h"
#include "bonus/airship/tLevelAirship.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildings.h"

namespace testsupport {
namespace {

// A hazard this close above the ship (px) is too near to steer round in time, so the lane beside it is
// avoided too while the ship would pass through.
constexpr float kCloseAbove = 240;
constexpr float kHazardCost = 8;
constexpr float kLaneMoveCost = 0.3f;
constexpr int kCruiseSpeed = 1;

}  // namespace

PilotView viewOf(const tLevelAirship& level) {
    PilotView view;
    const tAirship& ship = *level.airship;
    view.steady = ship.currentOrder == AIRSHIP_STEADY;
    view.lane = ship.lane;
    if (ship.currentOrder == AIRSHIP_MOVING_LEFT) view.lane -= 1;
    if (ship.currentOrder == AIRSHIP_MOVING_RIGHT) view.lane += 1;
    view.speed = level.speed;
    for (const tBonusObstacleRef& object : level.storms) {
        // Only what is in view and not yet past the ship.
        const float above = ship.dy - object->dy;
        if (object->collided || object->dy < -40 || above < -BONUSOBSTACLE_TOUCH) continue;
        if (object->lane < 1 || object->lane > AIRSHIP_LANES) continue;
        const bool balloon = dynamic_cast<const tBonusCollectable*>(object.get()) != nullptr;
        // Nearer things count more: they are the ones a lane change has to catch or avoid.
        const double nearness = 1.0 + std::max(0.0, double(600 - above)) / 600.0;
        if (balloon) {
            view.value[object->lane] += nearness;
        } else {
            view.value[object->lane] -= kHazardCost * nearness;
            if (above < kCloseAbove) view.hazardClose[object->lane] = true;
        }
    }
    return view;
}

int wantedLane(const PilotView& view) {
    int best = view.lane;
    double bestScore = view.value[view.lane];
    for (int lane = 1; lane <= AIRSHIP_LANES; ++lane) {
        if (lane == view.lane) continue;
        // A lane change passes every lane between: a hazard near the ship in any of them rules it out.
        bool blocked = false;
        const int step = lane > view.lane ? 1 : -1;
        for (int k = view.lane + step; k != lane + step; k += step) blocked |= view.hazardClose[k];
        if (blocked) continue;
        const double score = view.value[lane] - kLaneMoveCost * std::abs(lane - view.lane);
        if (score > bestScore + 0.01) {
            best = lane;
            bestScore = score;
        }
    }
    return best;
}

int pilotChoice(const tLevelAirship& level, const std::vector<PlayerAction>& actions) {
    if (!level.airship || !level.airship->flying()) return -1;
    // One order at a time: wait while a worker is on the way to a lever or the ship is still turning.
    for (const PlayerAction& action : actions)
        if (action.label.rfind("pull lever", 0) == 0 && action.assigned > 0) return -1;
    const PilotView view = viewOf(level);
    if (!view.steady) return -1;
    const int lane = wantedLane(view);
    int lever = 0;
    if (lane < view.lane) lever = AIRSHIP_LEVER_LEFT;
    if (lane > view.lane) lever = AIRSHIP_LEVER_RIGHT;
    if (lever == 0 && view.speed < kCruiseSpeed && !view.hazardClose[view.lane]) lever = AIRSHIP_LEVER_FASTER;
    if (lever == 0) return -1;
    // The offered pull at the button of the lever with that digit.
    for (const tBuildingRef& building : level.buildings->buildings) {
        const auto* found = dynamic_cast<const tBuildingLever*>(building.get());
        if (!found || found->leverID != lever || !found->buttons) continue;
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].clickable && actions[i].x == found->buttons->dx && actions[i].y == found->buttons->dy)
                return int(i);
    }
    return -1;
}

}  // namespace testsupport
