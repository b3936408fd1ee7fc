/*
 * Ties a hazard controller to its scenery and level, and passes its particles on.
 */
#include "level/scenery/tSceneryHazard.h"

#include "level/scenery/tScenery.h"
#include "level/tLevel.h"

void tSceneryHazard::placeIn(tScenery& owner, const char* fallsKey) {
    // The empty key loads no picture; the key is only recorded afterwards.
    setUp("", 0, 0, 1, 1, 0, 0);
    key = fallsKey;
    scenery = &owner;
    level = owner.level;
}

bool tSceneryHazard::levelWithin(int first, int last) const {
    return level && level->levelNumber >= first && level->levelNumber <= last;
}

void tSceneryHazard::letFall(tParticleRef particle) {
    if (scenery && scenery->foregroundParticles) scenery->foregroundParticles->add(std::move(particle));
}
