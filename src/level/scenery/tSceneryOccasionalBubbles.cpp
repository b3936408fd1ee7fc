/*
 * Feeds bubbles into the scenery's background particles, first a batch at random heights and then
 * single ones on a timer. It keeps no hold on a bubble after adding it.
 */
#include "level/scenery/tSceneryOccasionalBubbles.h"

#include "level/scenery/tScenery.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_seaBubble.h"

std::shared_ptr<tSceneryOccasionalBubbles> tSceneryOccasionalBubbles::init2(tScenery* scenery, float ceiling) {
    auto bubbles = std::make_shared<tSceneryOccasionalBubbles>();
    bubbles->key = "particle.bubble";
    bubbles->parent = scenery;
    bubbles->ceiling = ceiling;
    // Parent and ceiling must be set by now, and the scenery's background particles must exist, or
    // the first batch is dropped without notice.
    bubbles->InitialBubbles();
    return bubbles;
}

void tSceneryOccasionalBubbles::InitialBubbles() {
    for (int i = 0; i < kInitialBubbles; ++i)
        addBubble(float(platform::Rand(0, g.virtualWidth)), float(platform::Rand(int(ceiling), g.virtualHeight)));
}

void tSceneryOccasionalBubbles::doEvents() {
    bubbleTime += 1000 * g.gameDelta;
    if (bubbleTime <= kBubbleEvery) return;
    // Starts 10 px below the screen so the bubble does not pop into view.
    addBubble(float(platform::Rand(0, g.virtualWidth)), float(g.virtualHeight + 10));
    bubbleTime = 0;
}

void tSceneryOccasionalBubbles::addBubble(float x, float y) {
    if (parent && parent->backgroundParticles)
        parent->backgroundParticles->add(tParticle_seaBubble::init2(x, y, ceiling));
}
