// How the autoplayer flies the airship: it reads the flight area as drawn (the ship, and the storms, rocks
// and balloons in view), picks the lane with the most balloons and no hazard ahead, and asks for the lever
// that steers there, or for more speed when its lane is clear.
#pragma once

#include <string>
#include <vector>

#include "support/autoplayer_actions.h"

class tLevelAirship;

namespace testsupport {

struct PilotView {
    int lane = 3;        // the lane the ship is in, or heading for while it changes lanes
    bool steady = true;  // not changing lanes
    int speed = 0;
    // What lies ahead, by lane: balloons and hazards in view above the ship, hazards near it.
    double value[6] = {};
    bool hazardClose[6] = {};
};

// What the pilot sees of the flight now.
PilotView viewOf(const tLevelAirship& level);
// The lane the pilot wants from what it sees.
int wantedLane(const PilotView& view);
// The offered action to click now (an index into `actions`), or -1 to wait.
int pilotChoice(const tLevelAirship& level, const std::vector<PlayerAction>& actions);

}  // namespace testsupport
