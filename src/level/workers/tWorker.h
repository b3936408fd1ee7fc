// One villager out in the level: walks its route cell by cell (ladders, zip wires), does its job at the
// route's end (building, gathering, clearing, collecting), then walks home with whatever it carries.
#pragma once

#include <memory>

#include "level/panels/tResources.h"
#include "level/world/TPathfinder.h"
#include "platform/graphics.h"

class tWorkers;
class tLevel;
class tBuilding;
class tObstacle;
class tCollectable;

constexpr int WORKERSTATE_START = 0;
constexpr int WORKERSTATE_HOME = 2;
constexpr int WORKERSTATE_BUILDING = 3;
constexpr int WORKERSTATE_GATHERING = 8;
constexpr int WORKERSTATE_CLEARING = 10;
constexpr int WORKERSTATE_COLLECTING = 11;
constexpr int WORKERSTATE_RANHOME = 12;
constexpr int WORKERSTATE_WALKLEFT = 100;
constexpr int WORKERSTATE_WALKRIGHT = 101;
constexpr int WORKERSTATE_WALKUP = 102;
constexpr int WORKERSTATE_WALKDOWN = 103;
constexpr int WORKERSTATE_ZIPLEFT = 104;
constexpr int WORKERSTATE_ZIPRIGHT = 105;

class tWorker;
using tWorkerRef = std::shared_ptr<tWorker>;

class tWorker {
public:
    platform::ImageRef img;
    tWorkers* parent = nullptr;
    int remove = 0;
    float dx = 0;
    float dy = 0;
    int gridX = 0;
    int gridY = 0;
    int gridXnext = 0;
    int gridYnext = 0;
    float gridXoffset = 0;
    float gridYoffset = 0;
    float zipWireDist = 0;
    float runningSpeed = 150;
    float zipWireSpeed = 380;
    int state = WORKERSTATE_START;
    int jobToDo = 0;
    tRouteRef path;
    int currentPathStep = 0;
    float workDonePerSec = 2.0f;
    int isBurning = 0;
    int isDazed = 0;
    int hasHardHat = 0;
    int hasDivingSuit = 0;
    int hasSpaceSuit = 0;
    float divingTimer = 0;
    int breaths = 0;  // bubbles breathed out under water
    float burnTimer = 0;
    tResourceRef resourceCarried;
    int ani_minFrame = 0;
    int ani_maxFrame = 0;
    int ani_currentFrame = 0;
    int ani_lastUpdated = 0;
    float ani_framesPerSec = 0;
    int createWorkParticle = 0;
    tBuilding* target_building = nullptr;
    tObstacle* target_obstacle = nullptr;
    tCollectable* target_collectable = nullptr;
    float gatheringTime = 0;

    // A new worker on home cell (sx, sy) heading for (tx, ty); it borrows the suit or hat its area needs.
    static tWorkerRef init(tWorkers* crew, int sx, int sy, int tx, int ty, int job);

    void doEvents();
    void draw();
    void goHome();
    void runHome();
    void removeTasks();

    void doEvents_animation();
    void doEvents_burning();
    void doEvents_underwater();
    void doEvents_rebuildingBuilding();
    void doEvents_clearObstacls();
    void doEvents_Gathering();
    void doEvents_Collecting();
    void doEvents_goneHome();
    void doEvents_ranHome();
    void doEvents_movement();
    void doEventsZipWire();
    void spaceWalk();

    // Gives the worker a fresh route from its cell and starts walking it (state 0 and one movement step).
    void startRoute(int tx, int ty);

    // Scalded by pipe steam: it runs home, steaming until it is there.
    void scald();

    static bool isWalkingState(int state) {
        return state >= WORKERSTATE_WALKLEFT && state <= WORKERSTATE_WALKDOWN;
    }
    bool isWalking() const { return isWalkingState(state); }
    bool isRiding() const { return state == WORKERSTATE_ZIPLEFT || state == WORKERSTATE_ZIPRIGHT; }

    tLevel* level() const;

private:
    // Route finished: the worker takes its job state where it stands.
    void arriveAtRouteEnd();
    // The walking or riding state that leads from the worker's cell to the route's node.
    int directionTo(const TPath& node) const;
    // Heads for the route's node at `step` (or the first later one off its own cell); false past the end.
    bool headForStep(int step);
    void noRoute();
    void waitForRoute();
    void doWorkChip();
    // What the worker carries goes into the stock.
    void deliverLoad();
    // Puts the load into the stock and opens the hut's door; the crew removes the worker next.
    void arriveHome();
    void sendHomeWithJob(int job);

    int routeTargetX_ = 0;
    int routeTargetY_ = 0;
    float routeRetryTimer_ = 0;
    bool strokePauseDrawn_ = false;
};
