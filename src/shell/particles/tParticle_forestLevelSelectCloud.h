// A cloud over the forest's level selection: a world-map cloud that starts on a lower arc and is never faded.
#pragma once

#include <memory>

#include "shell/particles/tParticle_areaSelectCloud.h"

class tParticle_forestLevelSelectCloud : public tParticle_areaSelectCloud {
public:
    static std::shared_ptr<tParticle_forestLevelSelectCloud> init();
    void draw() override;
};
