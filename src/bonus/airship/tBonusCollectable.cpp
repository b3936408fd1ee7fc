/*
 * Brings a balloon down its lane, bobbing, until the ship touches it, then reports it to the level
 * and hides it. The bob lives in oscY alone and is added when drawing, so dy stays the height that
 * movement and the touch test use.
 */
#include "bonus/airship/tBonusCollectable.h"

#include <cmath>

#include "bonus/airship/tLevelAirship.h"
#include "level/levelStates.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"

namespace {
constexpr float kBobDegreesPerSecond = 90;
constexpr float kBobHeight = 10;
}  // namespace

std::shared_ptr<tBonusCollectable> tBonusCollectable::init2(int lane, float y, tLevelAirship* level) {
    auto balloon = std::make_shared<tBonusCollectable>();
    balloon->parent = level;
    balloon->lane = lane;
    balloon->dy = y;
    balloon->img = tImages::getImage("airship.collectable");
    // A random starting angle keeps the balloons from all bobbing in step.
    balloon->oscilationAngle = float(platform::Rand(0, 360));
    balloon->dx = level ? level->laneX(lane) : 0;
    return balloon;
}

void tBonusCollectable::doEvents() {
    if (!parent || parent->conversationState() != CONVERSATION_OVER) return;
    fly();
    oscilationAngle += kBobDegreesPerSecond * g.gameDelta;
    oscY = float(std::cos(double(oscilationAngle) * M_PI / 180.0)) * kBobHeight;
    if (collided == 0 && touchesShip()) {
        // Set even when addCollectable() turns the balloon down, as it does with a full counter,
        // so the balloon vanishes either way.
        collided = 1;
        parent->addCollectable(dx, dy);
        soundLib::playASound("score1", 0);
    }
    if (collided == 1) alpha = 0;
}

void tBonusCollectable::draw() {
    drawAt(dx, dy + oscY);
}
