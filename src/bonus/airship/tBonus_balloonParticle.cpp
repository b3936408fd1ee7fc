/*
 * Carries a picked-up balloon's picture to a fixed target in half a second, with one linear tween
 * per axis. doEvents() advances both and sets remove at the end, on which the level drops it; the
 * balloon was already counted at the pickup.
 */
#include "bonus/airship/tBonus_balloonParticle.h"

#include "shell/TQuorvinTween.h"
#include "shell/tImages.h"

namespace {
constexpr float kFlightSeconds = 0.5f;
}  // namespace

std::shared_ptr<tBonus_balloonParticle> tBonus_balloonParticle::newBalloonParticle(float x1, float y1, float x2,
                                                                                   float y2) {
    auto balloon = std::make_shared<tBonus_balloonParticle>();
    balloon->img = tImages::getImage("airship.collectable");
    balloon->xTween = TQuorvinTween::newTween();
    balloon->yTween = TQuorvinTween::newTween();
    balloon->xTween->StartNewTween(x1, x2, kFlightSeconds, 0, "linear");
    balloon->yTween->StartNewTween(y1, y2, kFlightSeconds, 0, "linear");
    return balloon;
}

void tBonus_balloonParticle::doEvents() {
    xTween->doEvents();
    yTween->doEvents();
    // Both tweens start together with the same duration, so x alone tells when the flight is over.
    if (xTween->Percent >= 1) remove = 1;
}

void tBonus_balloonParticle::draw() {
    if (img) platform::DrawImage(img, xTween->CurrentValue, yTween->CurrentValue, 0);
}
