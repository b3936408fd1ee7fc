/*
 * Drops an asteroid from above the screen and tests it against the level's buildings at each step.
 * The building decides the outcome through asteroidLanded; hit turns that answer into wood chips
 * and dust, a bolt or nothing, and reports whether the asteroid is destroyed. doEvents gathers the
 * reports in remove and plays the sound and the burst once at the end. The effects go to the
 * level's scenery and are left out when there is none.
 */
#include "level/scenery/tParticle_asteroid.h"

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/scenery/tLightening.h"
#include "level/scenery/tParticle_SmallRock.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_Building_Wood.h"
#include "shell/particles/tParticle_dust.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"

namespace {
constexpr float kStartY = -30;
constexpr float kGoneBelow = 100;  // px under the screen's bottom
constexpr int kFromLeft = -200;    // it drifts right, so it may start left of the screen
constexpr int kWreckSpread = 20;
}  // namespace

std::shared_ptr<tParticle_asteroid> tParticle_asteroid::init(tLevel* level) {
    auto asteroid = std::make_shared<tParticle_asteroid>();
    asteroid->level = level;
    asteroid->img = tImages::getImage("particle.asteroid");
    // The range ends at nine tenths of the width, because a rock starting further right would soon
    // drift off the screen.
    asteroid->dx = float(platform::Rand(kFromLeft, int(float(g.virtualWidth) * 0.9f)));
    asteroid->dy = kStartY;
    asteroid->ySpeed = float(platform::Rnd(210, 320));
    asteroid->xSpeed = float(platform::Rnd(25, 50));
    asteroid->rotationSpeed = float(platform::Rand(-40, 40));
    return asteroid;
}

void tParticle_asteroid::doEvents() {
    dx += xSpeed * g.gameDelta;
    dy += ySpeed * g.gameDelta;
    // Below the screen it goes quietly, before the building test, with no sound or burst.
    if (dy > float(g.virtualHeight) + kGoneBelow) {
        remove = 1;
        return;
    }
    spin();
    if (!level || !level->buildings) return;
    // Every building is tested, also after a hit: two shields in reach both zap it.
    for (const tBuildingRef& building : level->buildings->buildings)
        if (building->state != BUILDINGSTATE_REBUILDING && hit(*building)) remove = 1;
    // Checked after the loop, so an asteroid that meets two buildings in one step still bursts
    // only once.
    if (remove != 1) return;
    soundLib::playASound("asteroidHit", 0);
    if (level->scenery)
        tParticle_SmallRock::burst(*level->scenery->foregroundParticles, dx, dy, "particle.asteroid");
}

bool tParticle_asteroid::hit(tBuilding& building) {
    // Read before asteroidLanded, so the effects appear where the building stood at the impact,
    // whatever the call does to it.
    const float atX = building.dx, atY = building.dy;
    const int what = building.asteroidLanded(dx, dy);
    tScenery* scenery = level->scenery.get();
    switch (what) {
        case ASTEROID_WRECKED:
            // The scenery matters only for the effects: without it the asteroid is still
            // destroyed.
            if (scenery)
                for (int i = 0; i < kWoodChipsOfAWreck; ++i) {
                    scenery->foregroundParticles->add(tParticle_Building_Wood::init(
                        atX + float(platform::Rand(-kWreckSpread, kWreckSpread)),
                        atY + float(platform::Rand(-kWreckSpread, kWreckSpread)), 0));
                    scenery->foregroundParticles->add(
                        tParticle_dust::init(atX + float(platform::Rand(-kWreckSpread, kWreckSpread)),
                                             atY + float(platform::Rand(-kWreckSpread, kWreckSpread))));
                }
            return true;
        case ASTEROID_ZAPPED:
            if (scenery) {
                // The bolt runs from the asteroid's present place to the building and stays there
                // for its life, though the asteroid goes in this step.
                scenery->addForeground(tLightening::init2(dx, dy, atX, atY, kBoltLifeMs));
                scenery->countAsteroidDestroyed();
            }
            return true;
        case ASTEROID_STOPPED:
            return true;
        default:
            return false;
    }
}
