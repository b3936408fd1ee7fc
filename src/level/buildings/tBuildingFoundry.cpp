/*
 * Makes the fire glow up and down and sends up steam while the foundry is worked. The production
 * step moves the fire's alpha, and draw_specific lays the fire picture over the building with it.
 */
#include "level/buildings/tBuildingFoundry.h"

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"

namespace {
constexpr float kDimmest = 0.4f;
constexpr float kBrightest = 1.0f;
constexpr float kGlowPerSecond = 0.5f;
constexpr float kSteamEveryMs = 100;
constexpr int kFireFrame = 5;
}  // namespace

void tBuildingFoundry::init_specific() {
    tBuilding::init_specific();
    fireAlpha = 0;
    fireAlphaDir = 1;
}

void tBuildingFoundry::draw_specific() {
    tBuilding::draw_specific();
    if (!img || fireAlpha <= 0) return;
    platform::SetAlpha(fireAlpha);
    platform::DrawImage(img, dx, dy, kFireFrame);
    platform::SetAlpha(1);
}

void tBuildingFoundry::doEvents_doProduction() {
    if (!isWorked("foundry")) {
        fireAlpha = 0;
        return;
    }
    // The direction turns only after a limit is crossed: from 0 the glow climbs to just over 1,
    // falls to just under 0.4 and climbs again, about 1.2 s each way.
    if (fireAlpha < kDimmest) fireAlphaDir = 1;
    if (fireAlpha > kBrightest) fireAlphaDir = -1;
    fireAlpha += float(fireAlphaDir) * kGlowPerSecond * g.gameDelta;
    if (timerPassed(steamTimer, kSteamEveryMs)) emitWorkParticles(dx - 45 + float(platform::Rand(0, 40)), dy - 26);
}

void tBuildingFoundry::emitWorkParticles(float x, float y) {
    if (tParticles* behind = sceneryBackgroundParticles()) behind->createParticle(x, y, PARTICLE_BAKERY_STEAM);
}
