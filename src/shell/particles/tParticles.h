// A particle system: the short-lived sprites of one owner (the crew's chips and steam, the goal panel's
// stars, the scenery's sparks), updated, dropped when done and drawn in the order they were made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/particles/tParticle.h"

// Kinds a system makes by number.
constexpr int PARTICLE_BUILDING_WOOD = 1;
constexpr int PARTICLE_BAKERY_STEAM = 100;
constexpr int PARTICLE_AREA_SELECT_CLOUD = 200;
constexpr int PARTICLE_FOREST_CLOUD = 201;
constexpr int PARTICLE_TARGET_STAR_SMALL = 301;
constexpr int PARTICLE_AIRSHIP_SMOKE = 400;

// Chips thrown up by a working stroke, by what is worked: kind k draws frames 3k to 3k + 2.
constexpr int CHIP_WOOD = 0;  // also rope and anything not listed
constexpr int CHIP_STONE = 1;
constexpr int CHIP_METAL = 2;
constexpr int CHIP_CORAL = 3;
constexpr int CHIP_CRYSTAL = 4;
constexpr int CHIP_SPACELEAF = 5;
constexpr int CHIP_RUBBER = 6;
constexpr int CHIP_KINDS = 7;

class tParticles;
using tParticlesRef = std::shared_ptr<tParticles>;

class tParticles {
public:
    std::vector<tParticleRef> particles;  // in creation order

    static tParticlesRef init();
    // Every particle's step in order; one that flags itself is dropped at once and not drawn.
    void doEvents();
    void draw();

    void add(tParticleRef particle);
    // One particle of a kind number; a number no kind has adds nothing.
    void createParticle(float x, float y, int kind);
    void addTextParticle(const std::string& text, float x, float y);
    // One chip of a chip kind (the level decides the kind from what is built or cleared).
    void createChip(float x, float y, int chipKind);
    // Eight spinning stars fanned over the upper half.
    void createStarSemi(float x, float y);
    // Two rings of sparks and the finishing sound: a building finished, an obstacle cleared.
    void createFinishedBuildingParticles(float x, float y);
    // The two rings of sparks alone, for a caller that plays the finishing sound its own way.
    void createFinishedBuildingRings(float x, float y);
    void setAllAlpha(float a);
};
