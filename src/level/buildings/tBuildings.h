// The level's buildings: made from the level script, paired where they belong together, run and drawn
// every frame in creation order. It keeps the crew limit in step with the built houses, handles the
// darkness of dark levels and sums the building score.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/buildings/tBuilding.h"
#include "shell/particles/tParticles.h"

class tLevel;
struct tBuildingKind;
struct tScriptCommand;
class tBuildings;
using tBuildingsRef = std::shared_ptr<tBuildings>;

// The radius of a built coral lamp's light.
constexpr float DARKNESS_LIGHT_RADIUS = 280;

class tBuildings {
public:
    std::vector<tBuildingRef> buildings;  // creation order: update, draw and search order
    tLevel* level = nullptr;
    std::string addWorkerText;
    std::string removeWorkerText;
    std::string unreachableText;
    // Houses finished in this level, a wrecked and rebuilt one again.
    int housesFinished = 0;
    // Particles the buildings give off that are drawn over them and their buttons (the bakery's steam).
    tParticlesRef buildingParticles;
    // Conveyor levers thrown in this level (each pull also counts for the conveyor achievement).
    int conveyorLeversSwitched = 0;

    static tBuildingsRef init(tLevel* level);
    void getLevelData();
    void doEvents();
    void draw();
    void openChiefHutDoor();
    void initDarkness();
    void updateDarkness();
    int getBuildingsScore() const;
    void sortFishBoxes();
    void sortBinaryLevers();
    void updatePipes();
    void updateControlPanels();
    // A worker has thrown a conveyor lever: the one place every pull is counted.
    void conveyorLeverSwitched();

    // Makes the building a level key names at cell (x, y) and appends it; null (and a log line) for a
    // key no kind has or a cell outside the grid.
    tBuildingRef addBuilding(const std::string& key, int x, int y);
    // Makes a building of `kind` at the cell of its script line, lets it read the rest of its lines and
    // appends it; null (and a log line) for a cell outside the grid.
    tBuildingRef placeFromScript(const tBuildingKind& kind, const tScriptCommand& command);
    // The first building of a type, in list order; null when there is none.
    tBuildingRef firstOfType(int type) const;
    int countOfType(int type) const;

private:
    tBuildingRef placeAt(const tBuildingKind& kind, int x, int y, const tScriptCommand* command);
};
