#include "support/breaker_operator.h"

#include "bonus/breaker/tBonusLevelFinal.h"
#include "bonus/breaker/tCircuitBreaker.h"

namespace testsupport {
namespace {

int findAction(const std::vector<PlayerAction>& actions, const std::string& labelStart) {
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].label.rfind(labelStart + " (", 0) == 0) return int(i);
    return -1;
}

}  // namespace

int breakerChoice(const tBonusLevelFinal& level, const std::vector<PlayerAction>& actions) {
    const tCircuitBreaker* board = level.breaker.get();
    if (!board || !board->takesSwitches()) return -1;
    bool flipsPending = false;
    for (int row = 1; row <= tCircuitBreaker::kRows; ++row) {
        const int at = findAction(actions, breakerPanelLabel(row));
        const int onTheWay = at >= 0 ? actions[size_t(at)].assigned : 0;
        // A row ends joined when it is apart now and an odd number of flips are on their way, or joined and
        // an even number.
        const bool endsJoined = board->rowJoined(row) == (onTheWay % 2 == 0);
        if (onTheWay > 0) flipsPending = true;
        if (endsJoined) continue;
        if (at >= 0 && actions[size_t(at)].clickable) return at;
        flipsPending = true;
    }
    if (flipsPending) return -1;
    const int lever = findAction(actions, kMasterLeverLabel);
    if (lever < 0 || !actions[size_t(lever)].clickable) return -1;
    return lever;
}

}  // namespace testsupport
