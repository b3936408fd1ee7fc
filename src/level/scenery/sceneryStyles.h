// The backdrop of each scenery style: the ambient loops it plays and what it puts in the background list,
// some of it placed by the level's number (the sea gets deeper, the cave and the planet move along).
#pragma once

#include <vector>

class tScenery;

// The lit cave of the light-up level.
inline constexpr const char* kLitCaveKey = "scenery.caves.background.1";

struct tSceneryStyle {
    int style;
    std::vector<const char*> ambients;  // played once, at set-up; they loop by their sound-table flag
    void (*build)(tScenery& scenery, int levelNumber);
};

// The row of a style; null for a number no style has (no backdrop, no sound).
const tSceneryStyle* sceneryStyle(int style);

// Where the level number puts the moving backdrops.
struct tSeaPlacement {
    int backdropY;
    int surfaceLevel;
};
tSeaPlacement seaPlacement(int levelNumber);
struct tCavePlacement {
    int index;
    int x;
};
tCavePlacement cavePlacement(int levelNumber);
struct tSpacePlacement {
    bool station;
    int planetX;
    int planetY;
    int surfaceX;
};
tSpacePlacement spacePlacement(int levelNumber);
