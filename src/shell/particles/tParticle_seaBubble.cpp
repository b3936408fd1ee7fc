#include "shell/particles/tParticle_seaBubble.h"

#include <algorithm>

#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_seaBubble> tParticle_seaBubble::init2(float x, float y, float ceiling) {
    auto particle = std::make_shared<tParticle_seaBubble>();
    particle->dx = x + float(platform::Rnd(-3, 3));
    particle->dy = y;
    particle->ceiling = ceiling;
    particle->ySpeed = float(platform::Rnd(-80, -40));
    particle->frame = platform::Rand(0, 3);
    particle->img = tImages::getImage("particle.bubble");
    particle->alpha = y < ceiling ? 0 : 1;
    return particle;
}

void tParticle_seaBubble::doEvents() {
    dy += ySpeed * g.gameDelta;
    if (dy < ceiling) {
        remove = 1;
        return;
    }
    alpha = std::clamp((dy - ceiling) / 100, 0.0f, 1.0f);
}

void tParticle_seaBubble::draw() {
    platform::SetAlpha(alpha);
    if (img) platform::DrawImage(img, dx, dy, frame);
    bl::resetTransform();
}
