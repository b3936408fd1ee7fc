// A building kind that keeps what it gave off instead of playing or showing it: its sounds, its work
// puffs, its sea bubbles and its finishing sparks, so a test can see when and where each came.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"

namespace buildingtests {

struct Journal {
    std::vector<std::string> sounds;
    std::vector<std::pair<float, float>> puffs;
    std::vector<std::pair<float, float>> bubbles;
    int sparks = 0;

    int soundsOf(const std::string& id) const {
        int count = 0;
        for (const auto& s : sounds) count += s == id;
        return count;
    }
};

template <class Kind>
class Recording : public Kind, public Journal {
public:
    using Kind::Kind;

    void playSound(const std::string& id) override { sounds.push_back(id); }
    void emitWorkParticles(float x, float y) override { puffs.emplace_back(x, y); }
    void emitSeaBubble(float x, float y) override { bubbles.emplace_back(x, y); }
    void emitFinishedParticles() override { ++sparks; }
};

// A recording building of the kind a level key names, placed at (x, y) and added to the level's list.
template <class Kind>
std::shared_ptr<Recording<Kind>> placeRecording(tBuildings& buildings, const std::string& key, int x, int y) {
    auto building = std::make_shared<Recording<Kind>>(findBuildingKind(key));
    building->init_general(x, y, &buildings);
    building->canBeReached = 1;
    buildings.buildings.push_back(building);
    return building;
}

// The same for a table of kinds: the building and its journal.
struct Recorded {
    tBuildingRef building;
    Journal* journal = nullptr;
};
using PlaceRecorded = Recorded (*)(tBuildings&, const std::string&, int, int);

template <class Kind>
Recorded placeRecorded(tBuildings& buildings, const std::string& key, int x, int y) {
    auto building = placeRecording<Kind>(buildings, key, x, y);
    return {building, building.get()};
}

}  // namespace buildingtests
