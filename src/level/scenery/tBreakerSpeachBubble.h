// What the circuit-breaker machine says: a speech bubble near the top right with a few lines in it,
// shown for a while or for the rest of the level. It lives in the scenery's foreground list.
#pragma once

#include <memory>
#include <string>

#include "level/scenery/tSceneryObject.h"

class tBreakerSpeachBubble : public tSceneryObject {
public:
    static constexpr float kForever = -1;
    static constexpr float kX = 632;
    static constexpr float kY = 94;
    static constexpr float kTextAbove = 36;  // the text's top above the bubble's centre

    std::string speachtext;  // "|" breaks the lines
    float timer = 0;         // ms shown
    float maxTime = 0;       // ms; kForever: for the rest of the level

    static std::shared_ptr<tBreakerSpeachBubble> init2(const std::string& text, int maxTime);
    void doEvents() override;
    void draw(int) override;
};
