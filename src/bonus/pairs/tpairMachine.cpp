/*
 * Cycles through counting the open boxes, waiting out a timer and settling every open box as
 * paired or closed. The state field picks the one step that a call of doEvents runs, and each step
 * sets the next, so no comparison comes without a full wait before it. The boxes are looked up
 * afresh in each step, so no box pointer is kept between frames. The finished state has no case in
 * doEvents, which is why the win is announced once.
 */
#include "bonus/pairs/tpairMachine.h"

#include <algorithm>
#include <map>

#include "bonus/pairs/tLevelFish.h"
#include "level/buildings/tBuildingFishBox.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"

std::shared_ptr<tpairMachine> tpairMachine::init3(tLevelFish* level) {
    auto machine = std::make_shared<tpairMachine>();
    machine->initSelf(level);
    return machine;
}

void tpairMachine::initSelf(tLevelFish* owner) {
    level = owner;
    state = PAIRMACHINE_WAITING;
    thinkTimer = 0;
}

std::vector<tBuildingFishBox*> tpairMachine::boxes() const {
    std::vector<tBuildingFishBox*> found;
    if (!level || !level->buildings) return found;
    for (const auto& building : level->buildings->buildings)
        if (auto* box = dynamic_cast<tBuildingFishBox*>(building.get())) found.push_back(box);
    return found;
}

void tpairMachine::doEvents() {
    switch (state) {
        case PAIRMACHINE_WAITING:
            doEventsNormal();
            break;
        case PAIRMACHINE_THINKING:
            doEventsThinking();
            break;
        case PAIRMACHINE_MATCHING:
            doEventsMatching();
            break;
        default:
            break;
    }
}

void tpairMachine::doEventsNormal() {
    const auto all = boxes();
    const auto open = std::count_if(all.begin(), all.end(), [](const tBuildingFishBox* b) { return b->isOpen(); });
    if (open < 2) return;
    state = PAIRMACHINE_THINKING;
    // The state has already moved on here, so a level without workers still goes through the wait
    // and the comparison.
    if (!level->workers) return;
    // Index walk: a worker sent home stays in the list, but keep clear of the list changing under us.
    for (size_t i = 0; i < level->workers->workers.size(); ++i) level->workers->workers[i]->goHome();
}

void tpairMachine::doEventsThinking() {
    // gameDelta counts seconds and the timer milliseconds: a frame of 0.02 s adds 20, so the wait
    // lasts about 85 such frames.
    thinkTimer += 1000 * g.gameDelta;
    if (thinkTimer < PAIRMACHINE_THINK_MS) return;
    state = PAIRMACHINE_MATCHING;
    // The timer must be back at zero before the next pair, or that pair would be compared without
    // its wait.
    thinkTimer = 0;
}

void tpairMachine::doEventsMatching() {
    const auto all = boxes();
    std::map<int, int> shown;  // symbol → open boxes showing it
    for (const tBuildingFishBox* box : all)
        if (box->isOpen()) ++shown[box->symbolId];
    const bool match = std::any_of(shown.begin(), shown.end(), [](const auto& s) { return s.second >= 2; });
    if (match) soundLib::playASound("score1", 0);
    // A symbol shown by more than two open boxes pairs two of them; the rest close.
    std::map<int, int> paired;
    for (tBuildingFishBox* box : all) {
        if (!box->isOpen()) continue;
        int& taken = paired[box->symbolId];
        // Whole pairs only, by integer division: three open boxes with one symbol give 3 / 2 = 1
        // pair, so the first two in list order stay open and the third closes. Four give two pairs
        // and all stay; a single box gives none and closes.
        const int pairsOfSymbol = shown[box->symbolId] / 2;
        if (taken < 2 * pairsOfSymbol) {
            ++taken;
            box->state = BUILDINGSTATE_BUILT;
            if (level->parts) level->parts->createStarSemi(box->dx, box->dy);
        } else {
            box->state = BUILDINGSTATE_PRODUCING;
        }
    }
    // This has to come before the check for the win, because finish replaces the waiting state
    // with the finished one.
    state = PAIRMACHINE_WAITING;
    if (std::all_of(all.begin(), all.end(), [](const tBuildingFishBox* b) { return b->isPaired(); })) finish();
}

void tpairMachine::finish() {
    state = PAIRMACHINE_FINISHED;
    if (level->endLevelPanel) level->endLevelPanel->activate();
    level->levelState = LEVELSTATE_COMPLETE;
    if (level->scenery) level->scenery->addForeground(tEndingFireworks::init2());
    soundLib::playMusic("completeFanfare", 0, 0);
}
