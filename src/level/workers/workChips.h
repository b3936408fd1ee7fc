// The chips a worker's stroke knocks off: their kind shows what is being built with or cleared.
#pragma once

#include <vector>

#include "level/panels/tResources.h"

class tParticles;
class tBuilding;
class tObstacle;

// The chip kind of one resource kind, as a clearing stroke throws it (wood for anything unlisted).
int chipKindOfResource(int resourceKind);
// The chip kinds a building's build cost selects: wood, stone, metal, coral, crystals; none of those
// selects wood alone.
std::vector<int> chipKindsOfCost(const std::vector<tResourceRef>& cost);

// One chip of a building stroke: its kind drawn evenly among those its build cost selects.
void createBuildingParticle(tParticles& particles, float x, float y, const tBuilding& building);
// One chip of a clearing stroke: its kind follows the obstacle's yield.
void createClearingParticle(tParticles& particles, float x, float y, const tObstacle& obstacle);
