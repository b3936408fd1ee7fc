/*
 * Lets a dust sprite with random turn and slow random drift hang for a moment before it fades out.
 */
#include "shell/particles/tParticle_dust.h"

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/tImages.h"

std::shared_ptr<tParticle_dust> tParticle_dust::init(float x, float y) {
    auto particle = std::make_shared<tParticle_dust>();
    particle->dx = x;
    particle->dy = y;
    particle->vx = float(platform::Rand(-20, 20));
    particle->vy = float(platform::Rand(-20, 20));
    particle->rotation = float(platform::Rand(0, 360));
    particle->scale = 0.6f;
    particle->img = tImages::getImage("particle.dust");
    particle->setLife(1500);
    return particle;
}

void tParticle_dust::doEvents() {
    age();
    dx += vx * g.gameDelta;
    dy += vy * g.gameDelta;
    // Needs the life age has just reduced; of the 1500 ms, the first 375 stay fully opaque.
    lateFade();
}
