// How the autoplayer decides what to click, from what the screen shows: what each unmet goal still needs,
// the producers (built or ruined) and one-off piles and crates that could supply it and what those take
// in turn, the ways that clearing an obstacle or powering a gate or bridge would open, and what the stock
// and the crew can pay for now. It keeps back what a ruined producer that everything later depends on
// costs before it spends on anything else, and it never clicks what would spend that. A thing is worth
// what it opens towards the unmet goals: what lies behind a thing is only what no other way reaches, a
// producer's price includes opening the way to it, and of things alike for a goal those that open the
// way to another come first. What lies on the routes of the trips to send (a belt run the wrong way, a
// pipe venting steam) is changed first when that saves more than it costs, and under asteroid showers
// the shield goes up before the houses it covers.
#pragma once

#include <string>
#include <vector>

#include "support/autoplayer_actions.h"

class tLevel;

namespace testsupport {

// What the autoplayer wants done in one decision: the wanted actions (indices into the offered list)
// by rank, where a lower rank comes first.
struct AutoplayPlan {
    struct Want {
        int action = 0;
        int rank = 0;
    };
    std::vector<Want> wants;
    // The wanted action to click now; -1 when none of them is clickable.
    int choice = -1;
    // What keeps an unmet goal from being met with what the screen offers ("tools: needs 6 more, and
    // nothing on the screen yields tools"); empty while every goal has a way.
    std::vector<std::string> blocked;
};

class AutoplayPlanner {
public:
    AutoplayPlan plan(const tLevel& level, const std::vector<PlayerAction>& actions);

private:
    // Set when the crew was seen short, until a house is under way: a house needs a free worker to be
    // started, so the wish has to outlast the moment it arose in.
    bool crewWasShort_ = false;
};

}  // namespace testsupport
