// A rock falling from the cave's ceiling. The big ones only tumble past; a small one that comes down on
// a worker at work or on the way sends him running home dazed, or bursts on his hard hat.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tLevel;
class tWorker;

class tParticle_rockfall : public tParticle {
public:
    static constexpr int kDangerousSize = 1;
    static constexpr float kHitDistance = 20;  // half a tile

    float ySpeed = 0;         // px/s
    tLevel* level = nullptr;  // null: it only falls; not owned
    int size = 1;             // 1..3

    // A rock of `size` (0: any of the three) somewhere along the top of the screen.
    static std::shared_ptr<tParticle_rockfall> init(tLevel* level, int size);
    void doEvents() override;

    // Whether a worker doing what `worker` does now can be hit by a small rock.
    static bool canBeHit(const tWorker& worker);
};
