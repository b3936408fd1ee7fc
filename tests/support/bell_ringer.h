// How the autoplayer plays the tune level: it watches which bells swing while their buttons are hidden (the
// machine playing a round back), and once the buttons show it sends one worker at a time to the bells in the
// order they swung, each after the one before has rung.
#pragma once

#include <map>
#include <vector>

#include "support/autoplayer_actions.h"

class tLevelSignaller;
class tBuildingMeloBot;

namespace testsupport {

class BellRinger {
public:
    // The offered action to click now (an index into `actions`), or -1 to wait. Call it at every decision:
    // it is also where the ringer watches the bells.
    int choice(const tLevelSignaller& level, const std::vector<PlayerAction>& actions);

    // The bells the last playback swung, in order.
    const std::vector<const tBuildingMeloBot*>& heard() const { return heard_; }

private:
    void watch(const tLevelSignaller& level, bool listening);

    std::map<const tBuildingMeloBot*, int> lastState_;
    std::vector<const tBuildingMeloBot*> heard_;
    size_t answered_ = 0;
    // The bell the last worker was sent to, until it rings; and the decisions since.
    const tBuildingMeloBot* pending_ = nullptr;
    int pendingAge_ = 0;
    // Set once the buttons have shown; the machine's next ring starts a new round heard.
    bool answering_ = false;
};

}  // namespace testsupport
