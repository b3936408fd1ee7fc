/*
 * Deals a layout, waits for switches, judges an overload and ends the level, with state choosing
 * the step that doEvents runs. Input arrives through switchBreaker and activate, and the rows are
 * judged later, in doEvents_activate. A failed overload goes back to the same layout; a successful
 * one either deals a new layout or leads to finish. Judging and ending share cbTimer, so whatever
 * starts one of them zeroes it.
 */
#include "bonus/breaker/tCircuitBreaker.h"

#include "level/buildings/tBuildingAI.h"
#include "level/buildings/tBuildingConsole.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/tBreakerSpeachBubble.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
constexpr int kMessageMs = 2500;
constexpr float kFixingAbove = 80;
constexpr float kFirstRowAbove = 64;
constexpr float kRowGap = 32;
constexpr float kPortLeft = -93, kPortRight = 94;
constexpr float kBreakerLeft = -45, kBreakerRight = 46;
constexpr int kFrameJoined = 0, kFrameApart = 1;
constexpr int kPortFrameLeft = 0, kPortFrameRight = 1;
}  // namespace

std::shared_ptr<tCircuitBreaker> tCircuitBreaker::init3(tLevel* level) {
    auto board = std::make_shared<tCircuitBreaker>();
    board->initself(level);
    return board;
}

void tCircuitBreaker::initself(tLevel* owner) {
    level = owner;
    imgBacking = tImages::getImage("breaker.back");
    imgFixing = tImages::getImage("breaker.fixing");
    imgBlocks = tImages::getImage("breaker.blocks");
    imgPort = tImages::getImage("breaker.port");
    imgConnection = tImages::getImage("breaker.connection");
    img = imgBacking;
    key = "breaker.back";
    dx = kX;
    dy = kY;
    alpha = 1;
    // Every row counts as joined here, but only until the first doEvents deals a real layout.
    // Entry 0 is filled too, though rows start at 1.
    breakers.fill(BREAKER_LEFT);
    connections.fill(BREAKER_LEFT);
    state = BREAKER_CHOOSE_LAYOUT;
}

void tCircuitBreaker::doEvents() {
    switch (state) {
        case BREAKER_CHOOSE_LAYOUT:
            doEvents_chooseLayout();
            break;
        case BREAKER_WAITING:
            doEvents_normal();
            break;
        case BREAKER_ACTIVATING:
            doEvents_activate();
            break;
        case BREAKER_FINISHING:
            doEvents_finishing();
            break;
        default:
            break;
    }
}

void tCircuitBreaker::doEvents_chooseLayout() {
    for (int row = 1; row <= kRows; ++row) {
        breakers[row] = platform::Rand(0, 1) == 0 ? BREAKER_LEFT : BREAKER_RIGHT;
        // The port gets the breaker's own side when joined and the negated side otherwise, so a
        // breaker at -1 has its port at -1 or 1. A deal can by chance come up fully joined, and an
        // overload then succeeds without a single flip.
        const bool joined = platform::Rand(0, 1) == 1 || row > playableRows;
        connections[row] = joined ? breakers[row] : -breakers[row];
    }
    state = BREAKER_WAITING;
}

// Sides are -1 and 1, so negating flips them. The state is not looked at here; takesSwitches tells
// callers when the board accepts a flip.
void tCircuitBreaker::switchBreaker(int row) {
    if (row < 1 || row > kRows) return;
    breakers[row] = -breakers[row];
}

bool tCircuitBreaker::allJoined() const {
    for (int row = 1; row <= kRows; ++row)
        if (!rowJoined(row)) return false;
    return true;
}

void tCircuitBreaker::activate() {
    state = BREAKER_ACTIVATING;
    // The size is read again on each turn, so the index stays in range even if runHome changes the
    // list.
    if (level && level->workers)
        for (size_t i = 0; i < level->workers->workers.size(); ++i) level->workers->workers[i]->runHome();
    say("[Bonus_Final_overloadDetected]", kMessageMs);
    // A failed overload leaves at least 2500 in the timer; without this the next one would be
    // judged at once.
    cbTimer = 0;
}

void tCircuitBreaker::doEvents_activate() {
    cbTimer += 1000 * g.gameDelta;
    if (cbTimer < kJudgeMs) return;
    if (!allJoined()) {
        state = BREAKER_WAITING;
        say("[Bonus_Final_byPass]", kMessageMs);
        return;
    }
    overloadSucceeded();
}

// One overload removes one console at most. With three consoles, three successes each blow one up
// and deal again, and the fourth reaches the mind.
void tCircuitBreaker::overloadSucceeded() {
    // Used when the level or its buildings are missing, so both loops find nothing and finish is
    // still reached.
    std::vector<tBuildingRef> none;
    const auto& buildings = level && level->buildings ? level->buildings->buildings : none;
    for (const auto& building : buildings) {
        auto* console = dynamic_cast<tBuildingConsole*>(building.get());
        if (!console || console->destroyed) continue;
        console->destroy();
        state = BREAKER_CHOOSE_LAYOUT;
        say("[Bonus_Final_byPassFailed]", kMessageMs);
        return;
    }
    bool mindFound = false;
    for (const auto& building : buildings) {
        auto* mind = dynamic_cast<tBuildingAI*>(building.get());
        if (!mind || mind->destroyed) continue;
        mind->destroy();
        mindFound = true;
        finish();
    }
    if (mindFound) return;
    // Nothing is left to destroy: the level still ends, as if the mind had gone.
    bl::writelog("The final level has no machine mind left to destroy; it ends with the last console.");
    finish();
}

void tCircuitBreaker::finish() {
    state = BREAKER_FINISHING;
    say("[Bonus_Final_SelfDestruct]", int(tBreakerSpeachBubble::kForever));
    say("[Bonus_Final_ByeBye]", kMessageMs);
    // Drops the 2500 ms or more left from judging, which would otherwise shorten the five seconds.
    cbTimer = 0;
}

void tCircuitBreaker::doEvents_finishing() {
    if (!level) return;
    // The level counts as complete during the whole wait, while the panel, fanfare and fireworks
    // come once at its end, since BREAKER_DONE stops further calls.
    level->levelState = LEVELSTATE_COMPLETE;
    cbTimer += 1000 * g.gameDelta;
    if (cbTimer <= kFinishMs) return;
    if (level->levelTime) level->levelTime->levelEnded = 1;
    if (level->scenery) level->scenery->addForeground(tEndingFireworks::init2());
    soundLib::playMusic("completeFanfare", 0, 0);
    if (level->endLevelPanel) level->endLevelPanel->activate();
    state = BREAKER_DONE;
}

void tCircuitBreaker::say(const std::string& textId, int maxTime) {
    if (level && level->scenery)
        level->scenery->addForeground(tBreakerSpeachBubble::init2(tss::gettxt(textId), maxTime));
}

void tCircuitBreaker::draw(int) {
    platform::DrawImage(imgFixing, dx, dy - kFixingAbove, 0);
    platform::DrawImage(imgBacking, dx, dy, 0);
    for (int row = 1; row <= kRows; ++row) {
        const float y = dy - kFirstRowAbove + kRowGap * float(row - 1);
        if (connections[row] == BREAKER_LEFT)
            platform::DrawImage(imgPort, dx + kPortLeft, y, kPortFrameLeft);
        else
            platform::DrawImage(imgPort, dx + kPortRight, y, kPortFrameRight);
        platform::DrawImage(imgBlocks, dx, y, row - 1);
        const int frame = rowJoined(row) ? kFrameJoined : kFrameApart;
        const float x = breakers[row] == BREAKER_LEFT ? kBreakerLeft : kBreakerRight;
        platform::DrawImage(imgConnection, dx + x, y, frame);
    }
}
