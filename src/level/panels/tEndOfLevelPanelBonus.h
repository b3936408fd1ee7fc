// The result panel of the tutorial and the bonus levels: only the time line and the rainbow are shown, but
// the recorded total holds all three scores. Retry plays the same level kind again.
#pragma once

#include "level/panels/tEndOfLevelPanel.h"

class tEndOfLevelPanelBonus : public tEndOfLevelPanel {
public:
    static std::shared_ptr<tEndOfLevelPanelBonus> init2(tLevel* level);

protected:
    void recordResult() override;
    void onRetry() override;
};
