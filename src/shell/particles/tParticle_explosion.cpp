/*
 * Runs a three-stage clock in doEvents: wait, sound, then frames. draw reads the same fields to
 * stay blank during the wait and after the last frame.
 */
#include "shell/particles/tParticle_explosion.h"

#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_explosion> tParticle_explosion::init(float x, float y, float delayMs) {
    auto particle = std::make_shared<tParticle_explosion>();
    particle->img = tImages::getImage("explosion");
    particle->dx = x;
    particle->dy = y;
    particle->myDelay = delayMs;
    return particle;
}

void tParticle_explosion::doEvents() {
    if (myDelay > 0) {
        delayTime += 1000 * g.gameDelta;
        if (delayTime < myDelay) return;
        // Zero marks the wait as over, for draw as well as for later calls.
        myDelay = 0;
    }
    if (madeSound == 0) {
        soundLib::playASound("explosion", 0);
        madeSound = 1;
    }
    frameTime += 1000 * g.gameDelta;
    // At most one frame advances per call and the surplus time is dropped: with 16 ms updates each
    // frame lasts 48 ms.
    if (frameTime > maxFrameTime) {
        frame += 1;
        frameTime = 0;
        if (frame >= kFrames) remove = 1;
    }
}

void tParticle_explosion::draw() {
    if (myDelay > 0 || frame >= kFrames) return;
    if (img) platform::DrawImage(img, dx, dy, frame);
}
