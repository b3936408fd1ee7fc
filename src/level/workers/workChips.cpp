/*
 * Picks the kind of chip a worker's stroke throws, from what the building costs or what the
 * obstacle yields. Both strokes go through the same mapping of resource kinds and end in
 * createChip; a building stroke first collects the distinct kinds its cost selects, then draws one
 * of them.
 */
#include "level/workers/workChips.h"

#include <algorithm>

#include "level/buildings/tBuilding.h"
#include "level/obstacles/tObstacle.h"
#include "platform/system.h"
#include "shell/particles/tParticles.h"

int chipKindOfResource(int resourceKind) {
    switch (resourceKind) {
        case RESOURCE_STONE:
            return CHIP_STONE;
        case RESOURCE_SCRAPMETAL:
        case RESOURCE_SHEETMETAL:
            return CHIP_METAL;
        case RESOURCE_CORAL:
            return CHIP_CORAL;
        case RESOURCE_CRYSTALS:
            return CHIP_CRYSTAL;
        case RESOURCE_SPACELEAF:
            return CHIP_SPACELEAF;
        case RESOURCE_RUBBER:
            return CHIP_RUBBER;
        default:
            return CHIP_WOOD;
    }
}

std::vector<int> chipKindsOfCost(const std::vector<tResourceRef>& cost) {
    std::vector<int> kinds;
    for (const tResourceRef& entry : cost) {
        const int kind = entry->resourceType;
        // Without this filter space leaf and rubber in a cost would throw their own chips, and an
        // unlisted resource would add wood through the mapping's default.
        const bool building = kind == RESOURCE_WOOD || kind == RESOURCE_STONE || kind == RESOURCE_SCRAPMETAL ||
                              kind == RESOURCE_SHEETMETAL || kind == RESOURCE_CORAL || kind == RESOURCE_CRYSTALS;
        const int chip = chipKindOfResource(kind);
        // Scrap metal and sheet metal share one chip, so a cost with both lists metal once and the
        // draw stays even.
        if (building && std::find(kinds.begin(), kinds.end(), chip) == kinds.end()) kinds.push_back(chip);
    }
    // The list is never returned empty: the building stroke draws an index from 0 to its size
    // minus 1.
    if (kinds.empty()) kinds.push_back(CHIP_WOOD);
    return kinds;
}

void createBuildingParticle(tParticles& particles, float x, float y, const tBuilding& building) {
    // One even draw among the selected kinds: redrawing until a selected one came up could never end.
    static const std::vector<tResourceRef> noCost;
    const auto& cost = building.rebuildingResources ? building.rebuildingResources->resources : noCost;
    const std::vector<int> kinds = chipKindsOfCost(cost);
    particles.createChip(x, y, kinds[size_t(platform::Rand(0, int(kinds.size()) - 1))]);
}

void createClearingParticle(tParticles& particles, float x, float y, const tObstacle& obstacle) {
    const int kind = obstacle.resourceGiven ? obstacle.resourceGiven->resourceType : 0;
    particles.createChip(x, y, chipKindOfResource(kind));
}
