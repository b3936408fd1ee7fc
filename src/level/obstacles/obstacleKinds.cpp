/*
 * Holds the one table of obstacle kinds and finds a row in it by the name a script line uses.
 */
#include "level/obstacles/obstacleKinds.h"

#include "level/panels/tResources.h"
#include "shell/bl.h"

// Built on the first call and constant from then on, so obstacles can keep a pointer to their row.
// Values go by position, in the order of the struct's fields: a rock pile takes 100 work, yields 5
// stone, costs 5 tools and allows 4 clearers.
const std::vector<tObstacleKind>& obstacleKinds() {
    // clang-format off
    static const std::vector<tObstacleKind> kinds = {
        // key, type, image, work, yield kind, yield, cost kind, cost, clearers, text, sound
        {"obstacle_wood", OBSTACLE_WOODPILE, "obstacle.woodPile", 60, RESOURCE_WOOD, 5, 0, 0, 3, "[Clear_WoodPile]", "sawing"},
        {"obstacle_rock", OBSTACLE_ROCKPILE, "obstacle.rockPile", 100, RESOURCE_STONE, 5, RESOURCE_TOOLS, 5, 4, "[Clear_RockPile]", "rockGathering"},
        {"obstacle_vine", OBSTACLE_VINEBUSH, "obstacle.vineBush", 80, RESOURCE_ROPE, 1, RESOURCE_TOOLS, 5, 4, "[Clear_vineBush]", "cutting"},
        {"obstacle_scrapMetal", OBSTACLE_SCRAPMETAL, "obstacle.scrapMetal", 150, RESOURCE_SCRAPMETAL, 2, RESOURCE_TOOLS, 10, 5, "[Clear_scrapMetal]", "metalHammer"},
        {"obstacle_rubberPlant", OBSTACLE_RUBBERPLANT, "obstacle.rubberPlant", 120, RESOURCE_RUBBER, 3, 0, 0, 5, "[Clear_rubberPlant]", "cutting"},
        {"obstacle_coral", OBSTACLE_CORAL, "obstacle.coral", 120, RESOURCE_CORAL, 1, RESOURCE_TOOLS, 2, 5, "[Clear_coral]", "sawing"},
        {"obstacle_crystal", OBSTACLE_CRYSTAL, "obstacle.crystal", 200, RESOURCE_CRYSTALS, 1, RESOURCE_TOOLS, 5, 7, "[Clear_crystals]", "rockGathering"},
        {"obstacle_spaceWeed", OBSTACLE_SPACEWEED, "obstacle.spaceWeed", 60, RESOURCE_WOOD, 5, 0, 0, 3, "[Clear_spaceWeed]", "sawing"},
        {"obstacle_alphaLeaf", OBSTACLE_SPACEWEED, "obstacle.alphaLeaf", 60, RESOURCE_SPACELEAF, 5, RESOURCE_TOOLS, 5, 5, "[Clear_alphaLeaf]", "cutting"},
    };
    // clang-format on
    return kinds;
}

// Searches by key and not by type number, because the space weed and the alpha leaf share a number
// yet differ in image, yield and cost.
const tObstacleKind* findObstacleKind(const std::string& name) {
    for (const tObstacleKind& kind : obstacleKinds())
        if (bl::sameIgnoringCase(kind.key, name)) return &kind;
    return nullptr;
}
