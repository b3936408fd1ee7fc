// The flash of the cave lighting up: a black cover over the whole screen for half a second that then
// fades out over a second. It stays in the foreground list, unseen, for the rest of the level.
#pragma once

#include <memory>

#include "level/scenery/tSceneryObject.h"

class tSceneryFlash : public tSceneryObject {
public:
    static constexpr float kLifeMs = 1500;
    static constexpr float kFadeMs = 1000;  // the last part of the life
    static constexpr float kCoverScale = 26;

    float timeLeft = 0;  // ms
    float scale = 1;

    // The arguments of a plain scenery picture are taken and ignored.
    static std::shared_ptr<tSceneryFlash> init(const std::string& key = "", float x = 0, float y = 0,
                                               int layer = 0, float alpha = 1, float rotation = 0,
                                               float frame = 0);
    void doEvents() override;
    void draw(int) override;
};
