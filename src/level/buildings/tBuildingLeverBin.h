// A bit lever of the binary level: its value, 1, 2, 4 or 8, is dealt out when the level is set up. A worker
// sent to it throws it on or off, and it adds or takes its value from the display that sums the levers. It
// takes workers only while that display waits for the levers, and shows its buttons only then.
#pragma once

#include "level/buildings/tBuilding.h"

// What the bit levers report to: the display in the scenery's foreground that adds up the levers that are on.
class tLeverSum {
public:
    virtual ~tLeverSum() = default;
    // Whether the levers take workers now.
    virtual bool leversTakeWorkers() const = 0;
    // A lever worth |delta| was thrown on (delta > 0) or off.
    virtual void updateNumber(int delta) = 0;
};

constexpr int LEVERBIN_FRAME_OFF = 0;
constexpr int LEVERBIN_FRAME_ON = 1;

class tBuildingLeverBin : public tBuilding {
public:
    int switched = 0;  // 1: on
    int number = 0;    // 0 until dealt; a lever beyond the fourth keeps 0
    // The display it reports to, found at run time in the level's foreground (non-owning).
    tLeverSum* br = nullptr;

    using tBuilding::tBuilding;

    void doEvents() override;
    void draw_specific() override;
    void draw_buttons() override;
    int production_workerFinished(tWorker* worker) override;
    // Keeps the last display found in the level's foreground; none leaves `br` null.
    void checkForBinaryReadout();
    // Thrown back off without telling the display (it starts again from nothing).
    void switchOff();

private:
    bool takesWorkers() const { return br && br->leversTakeWorkers(); }
};
