// What the autoplayer shelters its crew and buildings from: the rocks it sees falling in a cave want a hard
// hat in stock for every worker that may go out, and the asteroid showers a space level announces want
// its shields built; under water every worker that may go out wants a diving suit.
#pragma once

class tLevel;

namespace testsupport {

struct ShelterNeeds {
    int hardHats = 0;         // hats to hold, in stock or worn
    int hardHatsWorn = 0;     // on the heads of the workers out now (they come back with them)
    bool shields = false;     // asteroid showers come
    int divingSuits = 0;      // suits to hold under water, in stock or worn
    int divingSuitsWorn = 0;  // on the workers out now
};

ShelterNeeds shelterNeeds(const tLevel& level);

}  // namespace testsupport
