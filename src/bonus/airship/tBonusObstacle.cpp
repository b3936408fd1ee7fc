/*
 * Moves a storm or rock down its lane, tests it against the ship and reports a hit to the level.
 * fly(), touchesShip() and drawAt() also serve the balloon class, which has its own doEvents().
 * collided goes from 0 to 1 and stays there, which limits an object to one hit.
 */
#include "bonus/airship/tBonusObstacle.h"

#include "bonus/airship/tAirship.h"
#include "bonus/airship/tLevelAirship.h"
#include "level/levelStates.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr int kMirrorMillisLow = 100, kMirrorMillisHigh = 160;
constexpr float kBlinkMillis = 300;
constexpr float kDrawnBeyondScreen = 200;
}  // namespace

std::shared_ptr<tBonusObstacle> tBonusObstacle::init(int lane, float y, tLevelAirship* level, int kind,
                                                     const std::string& imageKey) {
    auto object = std::make_shared<tBonusObstacle>();
    object->parent = level;
    object->lane = lane;
    object->dy = y;
    object->oType = kind;
    object->img = tImages::getImage(imageKey);
    object->rotationSpeed = float(platform::Rand(kMirrorMillisLow, kMirrorMillisHigh));
    object->dx = level ? level->laneX(lane) : 0;
    return object;
}

void tBonusObstacle::fly() {
    if (!parent) return;
    // gameDelta is in seconds: at 70 px per second, a frame of 0.02 moves the object 1.4 px.
    dy += parent->getSpeed() * g.gameDelta;
    dx = parent->laneX(lane);
}

bool tBonusObstacle::touchesShip() const {
    if (!parent || !parent->airship) return false;
    return bl::getDist(dx, dy, parent->airship->dx, parent->airship->dy) < BONUSOBSTACLE_TOUCH;
}

void tBonusObstacle::doEvents() {
    if (!parent || parent->conversationState() != CONVERSATION_OVER) return;
    fly();
    if (oType == BONUSOBSTACLE_STORM) {
        rotation += 1000 * g.gameDelta;
        if (rotation > rotationSpeed) {
            rotation = 0;
            xScale = -xScale;
        }
    }
    if (collided == 0 && touchesShip()) {
        collided = 1;
        parent->subCollectable();
    }
    // After a hit the picture toggles between shown and hidden about every 300 ms; when the ship
    // stops flying, alpha stays at whichever value it had.
    if (collided == 1 && parent->airship && parent->airship->flying()) {
        flashTimer += 1000 * g.gameDelta;
        if (flashTimer >= kBlinkMillis) {
            alpha = alpha > 0 ? 0 : 1;
            flashTimer = 0;
        }
    }
}

void tBonusObstacle::draw() {
    drawAt(dx, dy);
}

void tBonusObstacle::drawAt(float x, float y) const {
    // The test uses dy, not the y passed in, so a balloon's bob does not affect it.
    if (dy < -kDrawnBeyondScreen || dy > float(g.virtualHeight) + kDrawnBeyondScreen) return;
    drawPicture(x, y);
}
