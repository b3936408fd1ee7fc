// The two bar displays of the binary level: the target, a number from 1 to 15 shown one bar every 250 ms,
// and the sum of the bit levers that are on, which follows the levers one bar every 250 ms. Once the shown
// sum meets the target, the crew is called home, the levers fall back off, the cave door opens one stage,
// and after five numbers the level is won.
#pragma once

#include <memory>
#include <vector>

#include "level/buildings/tBuildingLeverBin.h"
#include "level/scenery/tSceneryObject.h"

class tLevel;
class tCalculatorDoor;

constexpr int READOUT_PAUSE = 0;
constexpr int READOUT_PREPARE = 1;
constexpr int READOUT_WAITING = 2;
constexpr int READOUT_CHECK = 3;
constexpr int READOUT_FINISHED = 4;

class tBinaryReadout : public tSceneryObject, public tLeverSum {
public:
    static constexpr float kPauseMillis = 2000;
    static constexpr float kBarMillis = 250;
    static constexpr float kCheckMillis = 600;
    static constexpr int kLastPass = 6;  // five numbers solved
    static constexpr float kSumX = 120, kSumY = 500, kTargetX = 894, kTargetY = 350;
    static constexpr float kBarStep = 40, kFirstBar = -60;
    static constexpr int kBarsInRow = 4;

    platform::ImageRef backImg;
    platform::ImageRef barImg;
    tLevel* level = nullptr;             // non-owning
    tCalculatorDoor* theDoor = nullptr;  // non-owning, found at run time
    int state = READOUT_PAUSE;
    int target = 0;  // 1 to 15; 0: none drawn yet
    int targetVisible = 0;
    int calculation = 0;
    int calculationVisible = 0;
    float brTimer = 0;
    int pass = 1;

    static std::shared_ptr<tBinaryReadout> init3(tLevel* level);
    void init2(tLevel* level);
    void doEvents() override;
    void draw(int how) override;
    void drawReadout(float x, float y, int count);
    // Where bar i (1 to 15) of a display centred on (x, y) is drawn.
    static void barPosition(float x, float y, int i, float& barX, float& barY);
    void doEvents_initialPause();
    void doEvents_prepareNumber();
    void doEvents_normal();
    void doEvents_pauseAndCheck();
    void doEvents_finished() {}
    void updateNumber(int delta) override;
    bool leversTakeWorkers() const override { return state == READOUT_WAITING; }
    void updateDoor();

    // Every number from 1 to 15 some levers of these values add up to, in rising order.
    static std::vector<int> makeableNumbers(const std::vector<int>& leverValues);

private:
    bool nothingMakeableLogged = false;
    // A new target among the numbers the level's levers can make; 0 when they can make none.
    int drawTarget();
    std::vector<int> leverValues() const;
    void switchLeversOff();
    void sendCrewHome();
    void win();
};
