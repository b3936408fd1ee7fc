/*
 * Keeps a vent's puffs going: a millisecond counter starts a new one, then the whole list is
 * stepped and the finished puffs dropped.
 */
#include "level/scenery/tSceneryTemplePuffer.h"

#include <algorithm>
#include <array>

#include "platform/system.h"
#include "shell/globals.h"

namespace {
constexpr std::array<float, 3> kIntervals{570, 360, 400};  // ms, by kind
constexpr int kWarmUpSteps = 100;
}  // namespace

std::shared_ptr<tSceneryTemplePuffer> tSceneryTemplePuffer::init(float x, float y, int kind) {
    auto puffer = std::make_shared<tSceneryTemplePuffer>();
    puffer->dx = x;
    puffer->dy = y;
    puffer->puffType = kind;
    puffer->puffInterval = kIntervals[size_t(kind) % kIntervals.size()];
    // A hundred steps of 12 to 24 ms add up to 1.2 to 2.4 s. They must not be 0, which would mean
    // the frame's time.
    for (int i = 0; i < kWarmUpSteps; ++i) puffer->doEvents(float(platform::Rnd(0.012, 0.024)));
    return puffer;
}

void tSceneryTemplePuffer::doEvents(float step) {
    if (step == 0) step = g.gameDelta;
    currentInterval += 1000 * step;
    if (currentInterval >= puffInterval) {
        puffs.insert(puffs.begin(), tSceneryTemplePuff::init(dx, dy, puffType));
        // The excess is dropped: at 50 ms a frame, an interval of 360 lasts 400.
        currentInterval = 0;
    }
    for (const tSceneryTemplePuffRef& puff : puffs) puff->doEvents(step);
    std::erase_if(puffs, [](const tSceneryTemplePuffRef& puff) { return puff->finished == 1; });
}

void tSceneryTemplePuffer::draw() const {
    for (const tSceneryTemplePuffRef& puff : puffs) puff->draw();
}
