/*
 * Carries out the steps of a scene, with one table row for each kind. Every frame
 * tAction::doEvents finds the row by the step's number and calls its function, which keeps its
 * progress in the step's own fields and sets actionFinished to 1 when done. Moving steps work on
 * the characters of the conversation, while the tutorial's steps watch the level, aim its arrow or
 * build its ladder.
 */
#include "level/conversation/conversationSteps.h"

#include <algorithm>
#include <array>
#include <string>

#include "level/buildings/tBuildings.h"
#include "level/conversation/tAction.h"
#include "level/conversation/tCharacter.h"
#include "level/conversation/tConversation.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/tutorial/tArrow.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "shell/globals.h"
#include "shell/soundLib.h"

namespace {
constexpr float kEnterFrom = 100;  // px beyond the screen's edge a character comes in from
constexpr float kLeaveTo = 200;    // and goes out to

tLevel* levelOf(const tAction& step) {
    return step.parent ? step.parent->level : nullptr;
}

void finishOnClick(tAction& step) {
    // takeClick also uses the click up, so one click cannot end two steps.
    if (step.takeClick()) step.actionFinished = 1;
}

// A character slides to `to`, from off the screen when it is not on stage yet; a click puts it there.
void moveIn(tAction& step, float enterX, float scale, float direction) {
    tCharacter* who = step.speaker();
    // The first frame puts a missing character on stage at enterX, and later frames find it by
    // name. One that is already on stage starts from where it stands.
    if (!who) who = step.parent->addCharacter(step.character, enterX, scale);
    who->dx += direction * step.speed * g.gameDelta;
    // The comparison follows the direction, as a frame can carry the character past its goal: at
    // 600 px/s a frame of 0.02 s moves it 12 px. Whatever the overshoot, it is then set exactly on
    // destinationX. On the frame of arrival takeClick is not asked, so a click made then is left
    // standing.
    const bool there = direction > 0 ? who->dx >= step.destinationX : who->dx <= step.destinationX;
    if (there || step.takeClick()) {
        who->dx = step.destinationX;
        step.actionFinished = 1;
    }
}

void moveOut(tAction& step, float outX, float direction) {
    tCharacter* who = step.speaker();
    // Nobody to move: the step ends at once, or the scene would wait for good.
    if (!who) {
        step.actionFinished = 1;
        return;
    }
    who->dx += direction * step.speed * g.gameDelta;
    const bool gone = direction > 0 ? who->dx >= outX : who->dx <= outX;
    if (gone || step.takeClick()) {
        // The character is parked out of sight but not taken off the conversation's list here, so
        // a later move in would start from this place and not from enterX.
        who->dx = outX;
        step.actionFinished = 1;
    }
}

void moveInFromLeft(tAction& step) {
    moveIn(step, -kEnterFrom, 1, 1);
}
void moveInFromRight(tAction& step) {
    // With a screen 1000 wide the character starts at 1100 and moves left. Its scale has the
    // opposite sign to one coming from the left, the same sign that turn flips.
    moveIn(step, float(g.virtualWidth) + kEnterFrom, -1, -1);
}
void moveOutToLeft(tAction& step) {
    moveOut(step, -kLeaveTo, -1);
}
void moveOutToRight(tAction& step) {
    moveOut(step, float(g.virtualWidth) + kLeaveTo, 1);
}

void turn(tAction& step) {
    if (tCharacter* who = step.speaker()) who->scale = -who->scale;
    // A turn takes a single frame and ends even when the speaker is not on stage.
    step.actionFinished = 1;
}

// What the tutorial's waiting steps look for in the level.
int workersOut(const tLevel& level) {
    return level.workers ? int(level.workers->workers.size()) : 0;
}

bool someWorkerHasSetOff(const tLevel& level) {
    if (!level.workers) return false;
    // Only the position is looked at: a worker counts once its dx is above 0.
    return std::any_of(level.workers->workers.begin(), level.workers->workers.end(),
                       [](const auto& worker) { return worker->dx > 0; });
}

bool someObstacleCleared(const tLevel& level) {
    if (!level.obstacles) return false;
    return std::any_of(level.obstacles->obstacles.begin(), level.obstacles->obstacles.end(),
                       [](const auto& obstacle) { return obstacle->state == OBSTACLE_CLEARED; });
}

int workersWithABuilding(const tLevel& level) {
    if (!level.workers) return 0;
    return int(std::count_if(level.workers->workers.begin(), level.workers->workers.end(),
                             [](const auto& worker) { return worker->target_building != nullptr; }));
}

bool someHouseBuilt(const tLevel& level) {
    if (!level.buildings) return false;
    return std::any_of(level.buildings->buildings.begin(), level.buildings->buildings.end(), [](const auto& b) {
        return b->buildingType == BUILDING_HOUSE && b->state == BUILDINGSTATE_BUILT;
    });
}

// While the player is asked to do something, the arrow stays on what the last pointing step showed.
template <bool (*done)(const tLevel&)>
void waitFor(tAction& step) {
    const tLevel* level = levelOf(step);
    if (!level) return;
    if (level->tutorialArrow && level->tutorialArrow->hasTarget()) level->tutorialArrow->active = 1;
    // The condition is a template argument, so waitFor<tenWood> is a plain function that fits the
    // table's run pointer.
    if (done(*level)) step.actionFinished = 1;
}

bool oneSetOff(const tLevel& level) {
    return someWorkerHasSetOff(level);
}
bool twoOutOrCleared(const tLevel& level) {
    // The cleared obstacle counts too: a player who clears it with one worker would otherwise be
    // held here until a second one is out.
    return workersOut(level) >= 2 || someObstacleCleared(level);
}
bool oneSentToABuilding(const tLevel& level) {
    // A finished house also ends the wait, even when no worker has a building as target any more.
    return workersWithABuilding(level) >= 1 || someHouseBuilt(level);
}
bool twoSentToABuilding(const tLevel& level) {
    return workersWithABuilding(level) >= 2 || someHouseBuilt(level);
}
bool aGathererSent(const tLevel& level) {
    return workersWithABuilding(level) >= 1;
}
bool tenWood(const tLevel& level) {
    return level.resources && level.resources->isResourceAvailable(RESOURCE_WOOD, 10) != 0;
}

void tutorialFinish(tAction& step) {
    if (!step.takeClick()) return;
    g.gameState = STATE_MAIN_MENU_INIT;
    soundLib::stopAllSounds();
    soundLib::stopMusic();
    step.actionFinished = 1;
}

// A pointing step shows the tutorial's arrow at its target every frame it runs and ends on a click. In a
// level without the arrow (any but the tutorial) it only waits for the click.
struct ArrowAim {
    float x, y, angle, distance;
};

// The aim is passed by reference as a template argument, which needs a constant with static
// storage; that is why the aims stand at namespace level and not inside a function.
template <const ArrowAim& aim>
void pointAt(tAction& step) {
    tLevel* level = levelOf(step);
    if (level && level->tutorialArrow) {
        tArrow& arrow = *level->tutorialArrow;
        // The arrow is placed anew only when its target or angle differs, not on every frame.
        // Distance is not compared, so two aims that differ in nothing else would leave the arrow
        // as it is.
        if (arrow.targetx != aim.x || arrow.targety != aim.y || arrow.rotation != aim.angle)
            arrow.reposition(aim.x, aim.y, aim.angle, aim.distance);
        arrow.active = 1;
    }
    finishOnClick(step);
}

constexpr ArrowAim kAtHut{290, 230, 45, 150};
constexpr ArrowAim kAtWoodPile{414, 243, 45, 150};
constexpr ArrowAim kAtWoodResource{143, 17, 135, 150};
constexpr ArrowAim kAtHouse{570, 237, 0, 150};
constexpr ArrowAim kAtWorkers{20, 20, 135, 150};
constexpr ArrowAim kAtSawmill{850, 400, 0, 150};

// The tutorial's ladder grows a rung a second at column 17, rows 4 to 6.
void buildLadder(tAction& step) {
    constexpr int kColumn = 17;
    constexpr int kFirstRow = 4;
    constexpr int kRows = 3;
    // The step's speed serves as a timer in milliseconds and destinationX as the count of rungs,
    // so the script's values set where both begin. From 0, a frame of 0.02 s adds 20 and the first
    // rung comes after a second.
    step.speed += 1000 * g.gameDelta;
    if (step.speed >= 1000) {
        const int counter = int(step.destinationX);
        tLevel* level = levelOf(step);
        if (level && level->tiles && counter >= 0 && counter < kRows) {
            const std::string line =
                "create_ladder(" + std::to_string(kColumn) + ", " + std::to_string(kFirstRow + counter) + ")";
            // Counts 0, 1 and 2 give create_ladder(17, 4), (17, 5) and (17, 6). The temporary
            // script lives until this call returns, so the command must not be kept beyond it.
            level->tiles->createTileFromCommand(tScript({line}).all.front());
            level->tiles->updatePositioning(0);
        }
        // Counted even when there is no level or no tiles, so that the step still comes to its
        // end.
        step.destinationX += 1;
        step.speed = 0;
    }
    if (step.destinationX >= kRows) step.actionFinished = 1;
}

// Rows are found by number, so their order is free. The size must grow with a new row; a size
// larger than the rows would leave an empty one, with number 0 and a null function. A true in the
// third column takes away the "click to continue" line.
constexpr std::array<tConversationStep, 22> kSteps{{
    {ACTION_MOVEINFROMLEFT, true, false, moveInFromLeft},
    {ACTION_MOVEINFROMRIGHT, true, false, moveInFromRight},
    {ACTION_MOVEOUTTOLEFT, true, false, moveOutToLeft},
    {ACTION_MOVEOUTTORIGHT, true, false, moveOutToRight},
    {ACTION_SPEAK, true, false, finishOnClick},
    {ACTION_TURN, true, false, turn},
    {ACTION_POINTARROWATHUT, false, false, pointAt<kAtHut>},
    {ACTION_POINTARROWATWOODPILE, false, false, pointAt<kAtWoodPile>},
    {ACTION_WAITFORWOODPILECLICK, false, true, waitFor<oneSetOff>},
    {ACTION_WAITFORWOODPILECLEARED, false, true, waitFor<someObstacleCleared>},
    {ACTION_POINTATWOODRESOURCE, false, false, pointAt<kAtWoodResource>},
    {ACTION_WAITFORWOODPILECLICK2, false, true, waitFor<twoOutOrCleared>},
    {ACTION_WAITCLICKONHOUSE, false, true, waitFor<oneSentToABuilding>},
    {ACTION_WAITCLICKONHOUSE2, false, true, waitFor<twoSentToABuilding>},
    {ACTION_WAITFINISHEDHOUSE, false, true, waitFor<someHouseBuilt>},
    {ACTION_TUTORIALFINISH, false, false, tutorialFinish},
    {ACTION_POINTATHOUSE, false, false, pointAt<kAtHouse>},
    {ACTION_POINTATWORKERS, false, false, pointAt<kAtWorkers>},
    {ACTION_BUILDLADDER, false, false, buildLadder},
    {ACTION_POINTATSAWMILL, false, false, pointAt<kAtSawmill>},
    {ACTION_WAITFORGATHERER, false, true, waitFor<aGathererSent>},
    {ACTION_WAITFORWOOD, false, true, waitFor<tenWood>},
}};
}  // namespace

// The pointer leads into the constant table and stays valid. Number 23 has no row and gives null,
// for which tAction::doEvents runs nothing.
const tConversationStep* conversationStep(int actionType) {
    auto row = std::find_if(kSteps.begin(), kSteps.end(),
                            [actionType](const tConversationStep& s) { return s.actionType == actionType; });
    return row == kSteps.end() ? nullptr : &*row;
}
