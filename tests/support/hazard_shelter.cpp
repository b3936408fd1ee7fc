/*
 * Works out the protective gear a level calls for from its scenery style, its background objects
 * and its crew.
 */
#include "support/hazard_shelter.h"

#include "level/levelStyles.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryAsteroidFall.h"
#include "level/scenery/tSceneryRockFall.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"

namespace testsupport {

ShelterNeeds shelterNeeds(const tLevel& level) {
    ShelterNeeds needs;
    if (!level.scenery || !level.workers) return needs;
    if (level.levelSceneryStyle == STYLE_SEA) {
        needs.divingSuits = level.workers->workerCount;
        for (const auto& worker : level.workers->workers) needs.divingSuitsWorn += worker->hasDivingSuit;
    }
    bool rocksFall = false;
    for (const tSceneryObjectRef& object : level.scenery->background) {
        // A rock fall whose `maxTime` is 0 or less asks for no hats; one above 0 is enough.
        if (const auto* rocks = dynamic_cast<const tSceneryRockFall*>(object.get()))
            rocksFall |= rocks->maxTime > 0;
        if (const auto* showers = dynamic_cast<const tSceneryAsteroidFall*>(object.get()))
            needs.shields |= showers->on == 1;
    }
    // Suits and shields are already filled in here, so only the hats stay at 0.
    if (!rocksFall) return needs;
    // With a `workerCount` of 5 and two hatted workers out, this gives 5 to hold and 2 worn.
    needs.hardHats = level.workers->workerCount;
    for (const auto& worker : level.workers->workers) needs.hardHatsWorn += worker->hasHardHat;
    return needs;
}

}  // namespace testsupport
