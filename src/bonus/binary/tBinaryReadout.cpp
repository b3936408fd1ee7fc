/*
 * Plays the number game as a state machine, one step per doEvents call: wait, count the target up,
 * follow the levers, hold the match, then start again or win. Each display has a real value and a
 * shown value; the real one changes at once, the shown one moves a bar at a time. The timed states
 * share brTimer, so it has to be zeroed between them. Levers report through updateNumber, and each
 * solved round reaches the door through updateDoor.
 */
#include "bonus/binary/tBinaryReadout.h"

#include <algorithm>
#include <string>

#include "bonus/binary/tCalculatorDoor.h"
#include "level/buildings/tBuildings.h"
#include "level/conversation/tConversation.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"

namespace {
constexpr int kHighestNumber = 15;

void playCount(int count) {
    soundLib::playASound("bin" + std::to_string(count), 0);
}
}  // namespace

std::shared_ptr<tBinaryReadout> tBinaryReadout::init3(tLevel* level) {
    auto readout = makeSceneryObject<tBinaryReadout>(0, 0);
    readout->init2(level);
    return readout;
}

void tBinaryReadout::init2(tLevel* lv) {
    backImg = tImages::getImage("binaryReadout.background");
    barImg = tImages::getImage("binaryReadout.bar");
    level = lv;
    pass = 1;
    state = READOUT_PAUSE;
    target = 0;
}

void tBinaryReadout::doEvents() {
    switch (state) {
        case READOUT_PAUSE:
            doEvents_initialPause();
            break;
        case READOUT_PREPARE:
            doEvents_prepareNumber();
            break;
        case READOUT_WAITING:
            doEvents_normal();
            break;
        case READOUT_CHECK:
            doEvents_pauseAndCheck();
            break;
        default:
            doEvents_finished();
            break;
    }
}

// Also entered after every solved round but the last, so the next target waits for more than 2000
// ms, counted only while the conversation is over.
void tBinaryReadout::doEvents_initialPause() {
    if (!level || level->conversationState() != CONVERSATION_OVER) return;
    brTimer += 1000 * g.gameDelta;
    if (brTimer > kPauseMillis) state = READOUT_PREPARE;
}

// Draws the target on the first call, then adds one bar each time more than 250 ms have gathered,
// so a target of 9 takes over 2.25 seconds to appear. Levers take no workers until the last bar is
// up, because leversTakeWorkers is true in READOUT_WAITING alone.
void tBinaryReadout::doEvents_prepareNumber() {
    if (target == 0) {
        targetVisible = 0;
        target = drawTarget();
        brTimer = 0;
        // Levers that can make no number leave the display dark; the skip button still leads on.
        if (target == 0) return;
    }
    if (targetVisible < target) {
        brTimer += 1000 * g.gameDelta;
        if (brTimer > kBarMillis) {
            brTimer = 0;
            ++targetVisible;
            playCount(targetVisible);
        }
    }
    if (targetVisible == target) state = READOUT_WAITING;
}

void tBinaryReadout::doEvents_normal() {
    if (calculation != calculationVisible) {
        brTimer += 1000 * g.gameDelta;
        if (brTimer > kBarMillis) {
            const int before = calculationVisible;
            calculationVisible += calculation > calculationVisible ? 1 : -1;
            if (calculationVisible != before) playCount(calculationVisible);
            brTimer = 0;
        }
    }
    // Both pairs must agree. With a target of 5 and levers at 8, the shown sum passes 5 on its way
    // up, but calculation is already 8, so the round does not count as solved.
    if (calculationVisible == targetVisible && calculation == target) {
        state = READOUT_CHECK;
        sendCrewHome();
        brTimer = 0;
    }
}

void tBinaryReadout::doEvents_pauseAndCheck() {
    brTimer += 1000 * g.gameDelta;
    if (brTimer <= kCheckMillis) return;
    brTimer = 0;
    calculation = calculationVisible = 0;
    switchLeversOff();
    target = targetVisible = 0;
    // Must come before win, which replaces READOUT_PAUSE with READOUT_FINISHED; the other way
    // round a sixth round would start. pass begins at 1, so it reaches 6 after the fifth number,
    // and updateDoor still runs then to open the last stage.
    state = READOUT_PAUSE;
    ++pass;
    if (pass == kLastPass) win();
    updateDoor();
}

void tBinaryReadout::win() {
    state = READOUT_FINISHED;
    if (!level) return;
    if (level->endLevelPanel) level->endLevelPanel->activate();
    level->levelState = LEVELSTATE_COMPLETE;
    soundLib::playMusic("completeFanfare", 0, 0);
    if (level->scenery) level->scenery->addForeground(tEndingFireworks::init2());
}

void tBinaryReadout::updateNumber(int delta) {
    calculation += delta;
}

// The door is looked up at the first solved round and then kept: addMachine creates the readout
// before the door, so init2 would find none.
void tBinaryReadout::updateDoor() {
    if (!theDoor && level && level->scenery)
        for (const auto& object : level->scenery->background)
            if (auto* door = dynamic_cast<tCalculatorDoor*>(object.get())) theDoor = door;
    if (!theDoor) {
        platform::Print("can't find the door!");
        return;
    }
    theDoor->state = CALCDOOR_OPENING;
}

void tBinaryReadout::draw(int) {
    drawReadout(kSumX, kSumY, calculationVisible);
    drawReadout(kTargetX, kTargetY, targetVisible);
}

// i counts from 1, hence i - 1 before the split into column and row. Bar 6 falls in column 1, row
// 1, at x - 20, y - 20; bar 15 in column 2, row 3, at x + 20, y + 60.
void tBinaryReadout::barPosition(float x, float y, int i, float& barX, float& barY) {
    barX = x + kFirstBar + kBarStep * float((i - 1) % kBarsInRow);
    barY = y + kFirstBar + kBarStep * float((i - 1) / kBarsInRow);
}

void tBinaryReadout::drawReadout(float x, float y, int count) {
    platform::DrawImage(backImg, x, y, 0);
    for (int i = 1; i <= count; ++i) {
        float barX = 0, barY = 0;
        barPosition(x, y, i, barX, barY);
        platform::DrawImage(barImg, barX, barY, 0);
    }
}

std::vector<int> tBinaryReadout::makeableNumbers(const std::vector<int>& values) {
    std::vector<bool> makeable(kHighestNumber + 1, false);
    makeable[0] = true;
    for (const int value : values) {
        if (value <= 0) continue;
        // Counts downwards so that each lever is used at most once. With a single lever of 1, an
        // upward pass would mark 1, then 2 from it, and so on to 15. A value above 15 starts the
        // loop below zero and adds nothing.
        for (int sum = kHighestNumber - value; sum >= 0; --sum)
            if (makeable[size_t(sum)]) makeable[size_t(sum + value)] = true;
    }
    std::vector<int> numbers;
    for (int n = 1; n <= kHighestNumber; ++n)
        if (makeable[size_t(n)]) numbers.push_back(n);
    return numbers;
}

std::vector<int> tBinaryReadout::leverValues() const {
    std::vector<int> values;
    if (!level || !level->buildings) return values;
    for (const auto& building : level->buildings->buildings)
        if (const auto* lever = dynamic_cast<const tBuildingLeverBin*>(building.get()))
            values.push_back(lever->number);
    return values;
}

int tBinaryReadout::drawTarget() {
    const std::vector<int> numbers = makeableNumbers(leverValues());
    if (int(numbers.size()) == kHighestNumber) return platform::Rand(1, kHighestNumber);
    if (numbers.empty()) {
        if (!nothingMakeableLogged)
            bl::writelog("The binary level's levers can make no number; only the skip button leads on");
        nothingMakeableLogged = true;
        return 0;
    }
    // Fewer levers than four: only the numbers they can make are set, so every target can be met.
    return numbers[size_t(platform::Rand(0, int(numbers.size()) - 1))];
}

void tBinaryReadout::switchLeversOff() {
    if (!level || !level->buildings) return;
    for (const auto& building : level->buildings->buildings)
        if (auto* lever = dynamic_cast<tBuildingLeverBin*>(building.get())) lever->switchOff();
}

void tBinaryReadout::sendCrewHome() {
    if (!level || !level->workers) return;
    const auto crew = level->workers->workers;  // a copy: going home may change the list
    for (const auto& worker : crew) worker->goHome();
}
