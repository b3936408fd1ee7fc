// A box of the pair level. It hides one of six symbols, dealt out when the level is set up, and is played
// through its state: closed (producing) a worker may be sent to open it; open (rebuilding) it shows its
// symbol until the level's pair machine compares it; paired (built) it stays open for good. A box left
// without a partner when the level holds too few or too many starts paired, open and empty.
#pragma once

#include <cstddef>
#include <memory>

#include "level/buildings/tBuilding.h"

class tPairMachineState;

constexpr int FISHBOX_SYMBOLS = 6;
// Symbol 0: an empty box, outside the game.
constexpr int FISHBOX_EMPTY = 0;

class tBuildingFishBox : public tBuilding {
public:
    int symbolId = FISHBOX_EMPTY;  // 1 to 6 once dealt
    // The level's machine, found in the scenery at run time; not owned.
    std::weak_ptr<tPairMachineState> pairMachine;

    using tBuilding::tBuilding;

    bool isClosed() const { return state == BUILDINGSTATE_PRODUCING; }
    bool isOpen() const { return state == BUILDINGSTATE_REBUILDING; }
    bool isPaired() const { return state == BUILDINGSTATE_BUILT; }
    // Taken out of the game: open and empty for good.
    void leaveEmpty();

    // Under water the box gives off no bubbles.
    void init_seaLevels() override {}
    // Until the machine is found the box only looks for it; then its buttons run while the machine waits
    // and the box is closed. No door, no tooltip.
    void doEvents() override;
    void draw_buttons() override;
    // Closed: the lid. Open or paired: the open box and its symbol.
    void draw_specific() override;
    // The worker goes home and the box opens with the lever's sound. Only a closed box opens: a worker the
    // machine could not turn home (one riding a wire) leaves an open or paired box as it is.
    int production_workerFinished(tWorker* worker) override;
    // Keeps the last pair machine of the level's scenery background; nothing while one is kept.
    void checkForPairMachine();

private:
    // The machine is known, waits for a box, and this one is closed.
    bool takesWorkers() const;

    size_t searchedScenery_ = 0;  // the scenery's background objects looked at so far
};
