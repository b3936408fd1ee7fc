/*
 * Puts the breaker board into the level and fits it to the script's buildings. checkSwitches needs
 * the board made by addMachine and must run before the board's first doEvents, which deals a
 * layout from playableRows; a later change would only reach the next deal.
 */
#include "bonus/breaker/tBonusLevelFinal.h"

#include <algorithm>
#include <string>

#include "bonus/breaker/tCircuitBreaker.h"
#include "level/buildings/tBuildingAI.h"
#include "level/buildings/tBuildingControlPanel.h"
#include "level/buildings/tBuildingControlSwitch.h"
#include "level/buildings/tBuildings.h"
#include "level/scenery/tScenery.h"
#include "shell/bl.h"
#include "shell/soundLib.h"

void tBonusLevelFinal::addMachine() {
    breaker = tCircuitBreaker::init3(this);
    if (scenery) scenery->addForeground(breaker);
}

void tBonusLevelFinal::machineAdded() {
    checkSwitches();
    soundLib::playMusic("FinalLevel", 0, 0);
}

void tBonusLevelFinal::checkSwitches() {
    int panels = 0, levers = 0, minds = 0;
    // Without buildings every count stays 0, so all rows are dealt joined.
    if (buildings) {
        for (const auto& building : buildings->buildings) {
            if (dynamic_cast<tBuildingControlPanel*>(building.get())) ++panels;
            if (dynamic_cast<tBuildingControlSwitch*>(building.get())) ++levers;
            if (dynamic_cast<tBuildingAI*>(building.get())) ++minds;
        }
    }
    const std::string where = "The final level's script has ";
    constexpr int kRows = tCircuitBreaker::kRows;
    if (panels < kRows)
        bl::writelog(where + std::to_string(panels) + " control panels for " + std::to_string(kRows) +
                     " breaker rows; the rows without a panel are always joined.");
    else if (panels > kRows)
        bl::writelog(where + std::to_string(panels) + " control panels for " + std::to_string(kRows) +
                     " breaker rows; the panels past the fifth flip nothing.");
    if (levers == 0) bl::writelog(where + "no master lever; the board can never be overloaded.");
    if (minds != 1) bl::writelog(where + std::to_string(minds) + " machine minds where it should have one.");
    // Only the count is used, so panels are taken to serve the rows from 1 up: three panels leave
    // rows 4 and 5 joined at every deal, and seven are cut to 5.
    if (breaker) breaker->playableRows = std::clamp(panels, 0, kRows);
}
