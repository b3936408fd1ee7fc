/*
 * Slides the speed dial in from the left and points its needle at the level's speed step.
 * doEvents() waits for the end of the opening scene, then derives position and angle; draw() uses
 * them as they stand.
 */
#include "bonus/airship/tBonusDial_Speed.h"

#include <cmath>

#include "bonus/airship/tLevelAirship.h"
#include "level/levelStates.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tBonusDial_Speed> tBonusDial_Speed::init(float x, float y, tLevelAirship* level) {
    auto dial = std::make_shared<tBonusDial_Speed>();
    dial->parent = level;
    dial->backImage = tImages::getImage("airship.dial.speed");
    dial->arrowImage = tImages::getImage("airship.dial.arrow");
    dial->dy = y;
    dial->endDx = x;
    dial->dx = dial->startDx;
    dial->arrowAngle = dial->angleWanted = angleOfSpeed(0);
    return dial;
}

// Step 0 gives 225 degrees and step 3 gives 495, the same direction as 135.
float tBonusDial_Speed::angleOfSpeed(int speed) {
    return float(speed) * 90 + 225;
}

void tBonusDial_Speed::doEvents() {
    if (!parent || parent->conversationState() != CONVERSATION_OVER) return;
    dx = startDx - (startDx - endDx) * tLevelAirship::advanceSlide(moveTimer);
    const float wanted = angleOfSpeed(parent->speed);
    // The needle jumps to a new step at once, since both angles are set together.
    if (wanted != angleWanted) angleWanted = arrowAngle = wanted;
}

void tBonusDial_Speed::draw() {
    if (backImage) platform::DrawImage(backImage, dx, dy, 0);
    if (!arrowImage) return;
    platform::SetRotation(arrowAngle);
    platform::DrawImage(arrowImage, dx, dy, 0);
    platform::SetRotation(0);
}
