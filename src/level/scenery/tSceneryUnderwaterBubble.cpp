/*
 * Wobbles a picture up and down on a sine whose reach, speed and starting angle are random, so
 * that bubbles do not move in step.
 */
#include "level/scenery/tSceneryUnderwaterBubble.h"

#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/particles/tParticle.h"

void tSceneryUnderwaterBubble::init_Specific() {
    useImage("bl.bubble");
    alpha = kAlpha;
    oscilation = float(platform::Rand(2, 6));
    ang = float(platform::Rand(0, 360));
    // Degrees a second: one wobble takes between 6 and 18 s.
    angSpeed = float(platform::Rand(20, 60));
}

void tSceneryUnderwaterBubble::doEvents() {
    ang += angSpeed * g.gameDelta;
    if (ang > 360) ang -= 360;
    yAdd = oscilation * sinDegrees(ang);
}

void tSceneryUnderwaterBubble::draw(int) {
    platform::SetRotation(rotation);
    platform::SetAlpha(kAlpha);
    platform::DrawImage(img, dx, dy + yAdd, frame);
    bl::resetTransform();
}
