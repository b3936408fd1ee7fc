#include "level/scenery/tScenery.h"

tSceneryRef tScenery::init(tLevel* level) {
    auto scenery = std::make_shared<tScenery>();
    scenery->level = level;
    scenery->backgroundParticles = tParticles::init();
    scenery->foregroundParticles = tParticles::init();
    return scenery;
}

void tScenery::doEvents() {
    backgroundParticles->doEvents();
    foregroundParticles->doEvents();
}

void tScenery::draw_background() {
    backgroundParticles->draw();
}

void tScenery::draw_foreground() {
    foregroundParticles->draw();
}
