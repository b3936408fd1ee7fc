/*
 * Stays idle until destroy() sets the flag and queues the explosions; from then on doEvents()
 * releases smoke one puff at a time. The explosions go to the scenery's foreground particles, the
 * smoke to those of the buildings.
 */
#include "level/buildings/tBuildingMachinePart.h"

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_explosion.h"
#include "shell/particles/tParticles.h"

namespace {
constexpr float kSmokeEveryMs = 100;
constexpr int kSmokeSpread = 15;
constexpr float kExplosionGapMs = 200;
}  // namespace

void tBuildingMachinePart::doEvents() {
    if (!destroyed) return;
    // The first puff needs more than 100 ms, and each lands at most 15 pixels from the centre
    // along either axis.
    steamTimer += 1000 * g.gameDelta;
    if (steamTimer <= kSmokeEveryMs) return;
    steamTimer = 0;
    if (tParticles* smoke = buildingParticles())
        smoke->createParticle(dx + float(platform::Rand(-kSmokeSpread, kSmokeSpread)),
                              dy + float(platform::Rand(-kSmokeSpread, kSmokeSpread)), PARTICLE_BAKERY_STEAM);
}

void tBuildingMachinePart::draw_specific() {
    if (img) platform::DrawImage(img, dx, dy, lookFrame());
}

void tBuildingMachinePart::destroy() {
    destroyed = 1;
    createExplosions(explosionCount());
}

void tBuildingMachinePart::createExplosions(int n) {
    tParticles* over = sceneryForegroundParticles();
    if (!over) return;
    // Without a picture both halves are 0 and the explosions all fall on the centre. A picture 80
    // wide at dx 200 spreads them from 160 to 240.
    const int halfW = img ? platform::ImageWidth(img) / 2 : 0;
    const int halfH = img ? platform::ImageHeight(img) / 2 : 0;
    const int left = int(dx) - halfW, right = int(dx) + halfW;
    const int top = int(dy) - halfH, bottom = int(dy) + halfH;
    // The index sets the delay: three explosions get 0, 200 and 400 ms.
    for (int i = 0; i < n; ++i)
        over->add(tParticle_explosion::init(float(platform::Rand(left, right)), float(platform::Rand(top, bottom)),
                                            float(i) * kExplosionGapMs));
}
