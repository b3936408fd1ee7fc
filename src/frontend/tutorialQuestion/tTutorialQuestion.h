// The question a new player is asked before the first level: play the tutorial first? The tick starts the
// tutorial, the cross goes on to the opening story and from there into the campaign.
#pragma once

#include <memory>
#include <string>

#include "level/scenery/tSceneryCloudCollection.h"
#include "platform/graphics.h"
#include "shell/tScreen.h"

class tButton;

class tTutorialQuestion : public tScreen {
public:
    static constexpr float kButtonY = 500;
    static constexpr float kButtonSpread = 70;  // px either side of the middle
    static constexpr float kQuestionY = 300;

    platform::ImageRef background;
    tSceneryCloudCollectionRef clouds;
    std::string questionText;
    std::shared_ptr<tButton> buttonYes;
    std::shared_ptr<tButton> buttonNo;

    void init();
    void doEvents() override;
    void draw() override;
    bool waitsForPlayer() const override { return true; }
};
