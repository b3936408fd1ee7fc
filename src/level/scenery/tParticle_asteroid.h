// An asteroid of a shower, drifting right as it falls. A built house it comes down on is wrecked, a
// built shield in reach zaps it with a bolt, and any other standing building but a bridge breaks it up.
#pragma once

#include <memory>

#include "shell/particles/tParticle.h"

class tLevel;
class tBuilding;

class tParticle_asteroid : public tParticle {
public:
    static constexpr int kWoodChipsOfAWreck = 16;
    static constexpr float kBoltLifeMs = 1000;

    float ySpeed = 0;  // px/s
    float xSpeed = 0;
    tLevel* level = nullptr;  // null: it only falls; not owned

    static std::shared_ptr<tParticle_asteroid> init(tLevel* level);
    void doEvents() override;

private:
    // What it does at one building; true when it is destroyed there.
    bool hit(tBuilding& building);
};
