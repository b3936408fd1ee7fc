// What the two hazard controllers share: an unseen object of the background list that belongs to a level's
// scenery and lets things fall into the scenery's foreground particles.
#pragma once

#include "level/scenery/tSceneryObject.h"
#include "shell/particles/tParticle.h"

class tScenery;
class tLevel;

class tSceneryHazard : public tSceneryObject {
public:
    tLevel* level = nullptr;      // not owned
    tScenery* scenery = nullptr;  // the owner; not owned

    void draw(int) override {}

protected:
    // Joins `owner`; `fallsKey` names the picture of what it lets fall.
    void placeIn(tScenery& owner, const char* fallsKey);
    // Whether the level's number lies in first..last (no level: no).
    bool levelWithin(int first, int last) const;
    void letFall(tParticleRef particle);
};
