/*
 * Steps and draws five strands that share both ends but bend and flicker on their own, until the
 * common life runs out and the scenery's list drops the bolt.
 */
#include "level/scenery/tLightening.h"

#include "shell/globals.h"

std::shared_ptr<tLightening> tLightening::init2(float x1, float y1, float x2, float y2, float life) {
    auto bolt = std::make_shared<tLightening>();
    bolt->setUp("", x1, y1, 1, 1, 0, 0);
    for (auto& stream : bolt->streams) stream = tLighteningStream::init(x1, y1, x2, y2, kVariance);
    bolt->life = life;
    return bolt;
}

void tLightening::doEvents() {
    for (const auto& stream : streams) stream->doEvents();
    life -= 1000 * g.gameDelta;
    if (life <= 0) remove = 1;
}

void tLightening::draw(int) {
    for (const auto& stream : streams) stream->draw();
}
