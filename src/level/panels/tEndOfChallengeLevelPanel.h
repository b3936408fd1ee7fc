// The result panel of a challenge level: no Next button; its menu button leads on through the campaign
// flow, and its retry plays the challenge again.
#pragma once

#include "level/panels/tEndOfLevelPanel.h"

class tEndOfChallengeLevelPanel : public tEndOfLevelPanel {
public:
    static std::shared_ptr<tEndOfChallengeLevelPanel> init2(tLevel* level);

protected:
    void recordResult() override;
    void onRetry() override;
    void onMenu() override;
};
