// How the autoplayer plays the binary level: it reads the two bar displays and the levers as drawn (on or
// off). It does not know what a lever is worth until it has thrown it: it throws one unknown lever at a time
// and, once the sum display has settled, takes the change of the shown sum as the lever's value. With every
// value known it throws the levers whose position differs from a set that adds up to the target.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/autoplayer_actions.h"

class tLevelBinaryCalculator;

namespace testsupport {

class BinaryPilot {
public:
    // The offered action to click now (an index into `actions`), or -1 to wait.
    int choice(const tLevelBinaryCalculator& level, const std::vector<PlayerAction>& actions);

    // Lever label → value, as learned from the sum display.
    const std::map<std::string, int>& learned() const { return learned_; }

private:
    // Decisions in a row the shown sum must stay put to count as settled (a bar steps every 250 ms).
    static constexpr int kSettledDecisions = 8;

    const tLevelBinaryCalculator* level_ = nullptr;
    std::map<std::string, int> learned_;
    std::string pending_;  // thrown to learn its value
    int sumBefore_ = 0;
    int switchedBefore_ = 0;  // how the lever being learned stood when it was chosen
    int lastShown_ = -1;
    int steadyFor_ = 0;
};

}  // namespace testsupport
