#include "shell/particles/tParticles.h"

#include <algorithm>

#include "shell/particles/tParticle_Building_Wood.h"
#include "shell/particles/tParticle_Building_bakerySteam.h"
#include "shell/particles/tParticle_airshipSmoke.h"
#include "shell/particles/tParticle_areaSelectCloud.h"
#include "shell/particles/tParticle_building.h"
#include "shell/particles/tParticle_forestLevelSelectCloud.h"
#include "shell/particles/tParticle_spinningStar.h"
#include "shell/particles/tParticle_targetStarSmall.h"
#include "shell/particles/tParticle_text.h"
#include "shell/soundLib.h"

namespace {

struct tParticleKind {
    int kind;
    tParticleRef (*make)(float x, float y);
};

// clang-format off
const tParticleKind kKinds[] = {
    {PARTICLE_BUILDING_WOOD, [](float x, float y) -> tParticleRef { return tParticle_Building_Wood::init(x, y, 3 * CHIP_WOOD); }},
    {PARTICLE_BAKERY_STEAM, [](float x, float y) -> tParticleRef { return tParticle_Building_bakerySteam::init(x, y); }},
    {PARTICLE_AREA_SELECT_CLOUD, [](float, float) -> tParticleRef { return tParticle_areaSelectCloud::init(); }},
    {PARTICLE_FOREST_CLOUD, [](float, float) -> tParticleRef { return tParticle_forestLevelSelectCloud::init(); }},
    {PARTICLE_TARGET_STAR_SMALL, [](float x, float y) -> tParticleRef { return tParticle_targetStarSmall::init(x, y); }},
    {PARTICLE_AIRSHIP_SMOKE, [](float x, float y) -> tParticleRef { return tParticle_airshipSmoke::init(x, y); }},
};
// clang-format on

constexpr int kStarsInSemi = 8;
constexpr int kSparksPerRing = 20;

}  // namespace

tParticlesRef tParticles::init() {
    return std::make_shared<tParticles>();
}

void tParticles::add(tParticleRef particle) {
    if (particle) particles.push_back(std::move(particle));
}

void tParticles::doEvents() {
    // By index: a particle may add others to this system while it moves (a goal star drops small ones),
    // which then move in this pass too. The ones that stay are closed up in one sweep behind the pass.
    size_t kept = 0;
    constexpr size_t kAhead = 4;  // each particle is an allocation of its own: ask for the next ones early
    for (size_t i = 0; i < particles.size(); ++i) {
        if (i + kAhead < particles.size()) __builtin_prefetch(particles[i + kAhead].get());
        tParticle& particle = *particles[i];  // the list holds it while it moves, wherever the list moves to
        particle.doEvents();
        if (particle.remove == 1) continue;
        if (kept != i) particles[kept] = std::move(particles[i]);
        ++kept;
    }
    particles.resize(std::min(kept, particles.size()));
}

void tParticles::draw() {
    for (const tParticleRef& particle : particles) particle->draw();
}

void tParticles::createParticle(float x, float y, int kind) {
    for (const tParticleKind& row : kKinds)
        if (row.kind == kind) add(row.make(x, y));
}

void tParticles::addTextParticle(const std::string& text, float x, float y) {
    add(tParticle_text::init(text, x, y, "standard.24"));
}

void tParticles::createChip(float x, float y, int chipKind) {
    add(tParticle_Building_Wood::init(x, y, 3 * std::clamp(chipKind, 0, CHIP_KINDS - 1)));
}

void tParticles::createStarSemi(float x, float y) {
    constexpr int step = 180 / (kStarsInSemi - 1);
    for (int i = 0; i < kStarsInSemi; ++i) add(tParticle_spinningStar::init(x, y, float(-90 + step * i), 50));
}

void tParticles::createFinishedBuildingParticles(float x, float y) {
    createFinishedBuildingRings(x, y);
    soundLib::playASound("buildingComplete", 0);
}

void tParticles::createFinishedBuildingRings(float x, float y) {
    constexpr float step = 360.0f / kSparksPerRing;
    for (int i = 1; i <= kSparksPerRing; ++i) add(tParticle_building::init(x, y, step * float(i), 20));
    for (int i = 1; i <= kSparksPerRing; ++i) add(tParticle_building::init(x, y, step * float(i) + step / 2, 40));
}

void tParticles::setAllAlpha(float a) {
    for (const tParticleRef& particle : particles) particle->alpha = a;
}
