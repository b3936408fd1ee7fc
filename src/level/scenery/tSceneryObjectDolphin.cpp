/*
 * Turns the dolphin towards a random heading while it swims along its current rotation, so its
 * path bends until the target is reached.
 */
#include "level/scenery/tSceneryObjectDolphin.h"

#include <algorithm>

#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticle.h"

void tSceneryObjectDolphin::init_Specific() {
    useImage("scenery.sea.dolphin");
    alpha = 1;
    angleTarget = float(platform::Rnd(-40, 40));
}

void tSceneryObjectDolphin::doEvents() {
    if (dx < -kGoneBeyond || dx > float(g.virtualWidth) + kGoneBeyond) return;
    const float turn = kTurnSpeed * g.gameDelta;
    // The clamp stops the turn exactly on the target, without swinging around it.
    if (rotation < angleTarget)
        rotation = std::min(rotation + turn, angleTarget);
    else if (rotation > angleTarget)
        rotation = std::max(rotation - turn, angleTarget);
    // Rotation 0 swims straight left; 30 also climbs, by 200 px/s.
    dx -= cosDegrees(rotation) * kSwimSpeed * g.gameDelta;
    dy -= sinDegrees(rotation) * kSwimSpeed * g.gameDelta;
    aniTimer += 1000 * g.gameDelta;
    if (aniTimer > kFlapEvery) {
        frame = frame == 0 ? 1 : 0;
        aniTimer = 0;
    }
}
