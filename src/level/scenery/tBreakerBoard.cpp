/*
 * Searches the scenery's foreground list by dynamic_cast, without stopping at a match, so a later
 * board replaces an earlier one.
 */
#include "level/scenery/tBreakerBoard.h"

#include "level/scenery/tScenery.h"

tBreakerBoard* tBreakerBoard::find(const tScenery* scenery) {
    if (!scenery) return nullptr;
    tBreakerBoard* found = nullptr;
    for (const auto& object : scenery->foreground)
        if (auto* board = dynamic_cast<tBreakerBoard*>(object.get())) found = board;
    return found;
}
