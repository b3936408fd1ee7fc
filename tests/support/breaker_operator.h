// How the autoplayer plays the final level's breaker board: it reads each row as drawn (breaker and port
// on the same side or not), sends one worker to the panel of every row that is apart and has nobody on the
// way, and pulls the master lever once every row is joined and no flip is on the way.
#pragma once

#include <string>
#include <vector>

#include "support/autoplayer_actions.h"

class tBonusLevelFinal;

namespace testsupport {

inline const std::string kMasterLeverLabel = "pull master lever";
inline std::string breakerPanelLabel(int row) {
    return "flip row " + std::to_string(row);
}

// The offered action to click now (an index into `actions`), or -1 to wait.
int breakerChoice(const tBonusLevelFinal& level, const std::vector<PlayerAction>& actions);

}  // namespace testsupport
