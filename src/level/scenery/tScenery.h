// The level's scenery. For now it holds the two particle systems every part throws its effects into: the
// background one, drawn behind the tiles, and the foreground one, drawn over the workers (the sparks of a
// finished building or a cleared obstacle). Backdrops and scenery objects join them later.
#pragma once

#include <memory>

#include "shell/particles/tParticles.h"

class tLevel;

class tScenery;
using tSceneryRef = std::shared_ptr<tScenery>;

class tScenery {
public:
    tLevel* level = nullptr;
    tParticlesRef backgroundParticles;
    tParticlesRef foregroundParticles;

    static tSceneryRef init(tLevel* level);
    void doEvents();
    void draw_background();
    void draw_foreground();
};
