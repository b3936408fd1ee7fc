// What the autoplayer shelters its crew and buildings from: the rocks it sees falling in a cave want a hard
// hat in stock for every worker that may go out, and the asteroid showers a space level announces want
// its shields built.
#pragma once

class tLevel;

namespace testsupport {

struct ShelterNeeds {
    int hardHats = 0;      // hats to hold, in stock or worn
    int hardHatsWorn = 0;  // on the heads of the workers out now (they come back with them)
    bool shields = false;  // asteroid showers come
};

ShelterNeeds shelterNeeds(const tLevel& level);

}  // namespace testsupport
