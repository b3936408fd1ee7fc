/*
 * Starts a wisp on an arc to the upper right of the target point and moves it in a straight line
 * back to that point, using up its life on the way.
 */
#include "shell/particles/tParticle_Building_vapourCloud.h"

#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_Building_vapourCloud> tParticle_Building_vapourCloud::init(float x, float y) {
    auto particle = std::make_shared<tParticle_Building_vapourCloud>();
    const float a = float(platform::Rand(0, 65));
    particle->dx = x + 100 * cosDegrees(a);
    particle->dy = y - 100 * sinDegrees(a);
    // The speed is the whole way back, covered in one second: at angle 0 the wisp starts 100 px to
    // the right and moves at -100. The life of 1000 ms and the shrink from 2 by 2 a second rest on
    // the same second, so change them together.
    particle->xSpeed = x - particle->dx;
    particle->ySpeed = y - particle->dy;
    particle->scale = 2;
    particle->sSpeed = 2;
    particle->alpha = 0;
    particle->img = tImages::getImage("scenery.temple.background.cloud.poofs");
    particle->setLife(1000);
    return particle;
}

void tParticle_Building_vapourCloud::doEvents() {
    age();
    alpha = LifeTime > 0 ? 1 - LifeLeft / LifeTime : 1;
    dx += xSpeed * g.gameDelta;
    dy += ySpeed * g.gameDelta;
    scale -= sSpeed * g.gameDelta;
}

void tParticle_Building_vapourCloud::draw() {
    platform::SetAlpha(alpha);
    platform::SetScale(scale, scale);
    if (img) platform::DrawImage(img, dx, dy, 0);
    bl::resetTransform();
}
