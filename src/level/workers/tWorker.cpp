/*
 * Moves one worker through its whole errand as a state machine that tWorkers::doEvents() steps. A
 * route from the pathfinder is turned node by node into walking or riding states; when the nodes
 * run out, state takes the value of jobToDo and the matching job step runs until something sends
 * the worker home. Reaching home sets remove, and the crew then takes back the borrowed gear and
 * drops the worker. A position is a grid cell plus an offset within it; draw() turns the two into
 * dx and dy, which the particles and the scalding test read afterwards.
 */
#include "level/workers/tWorker.h"

#include <cmath>
#include <cstdlib>

#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectable.h"
#include "level/levelStates.h"
#include "level/levelStyles.h"
#include "level/obstacles/tObstacle.h"
#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/workers/workChips.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/particles/tParticle_Building_PipeSteam.h"
#include "shell/particles/tParticle_seaBubble.h"
#include "shell/particles/tParticles.h"
#include "shell/tImages.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDrawLift = 5.5f;
// A worker whose way home is cut off asks for a route again this often.
constexpr float kRouteRetryMs = 500;
}  // namespace

tLevel* tWorker::level() const {
    return parent ? parent->level : nullptr;
}

// The movement call in here only picks a heading, so a worker with a route leaves already in a
// walking or riding state. Without a route it passes through noRoute() and goHome(), which changes
// jobToDo to WORKERSTATE_HOME; tWorkers::leftHome() recognises the failure by that. The targets
// are still null at this point, so the caller has to set them afterwards.
tWorkerRef tWorker::init(tWorkers* crew, int sx, int sy, int tx, int ty, int job) {
    auto worker = std::make_shared<tWorker>();
    worker->parent = crew;
    worker->gridX = sx;
    worker->gridY = sy;
    worker->jobToDo = job;
    worker->routeTargetX_ = tx;
    worker->routeTargetY_ = ty;
    tLevel* level = worker->level();
    if (level && level->pathfinder) worker->path = level->pathfinder->getRoute(sx, sy, tx, ty);
    worker->doEvents_movement();
    worker->img = tImages::getImage("duzo_worker_normal");
    if (level && level->buildings) level->buildings->openChiefHutDoor();

    tResources* stock = level && level->resources ? level->resources.get() : nullptr;
    const int style = level ? level->levelSceneryStyle : 0;
    if (style == STYLE_SEA) {
        // The crew only sends a diver out when a suit is in stock; a suit that is not there is neither
        // taken (the stock would go negative) nor handed back later.
        if (stock && stock->isResourceAvailable(RESOURCE_DIVINGSUITS, 1)) {
            // The flag goes up together with the withdrawal from the stock, because removeTasks()
            // pays back by the flags alone.
            worker->hasDivingSuit = 1;
            worker->img = tImages::getImage("duzo_worker_divingSuit");
            stock->depleteResource(RESOURCE_DIVINGSUITS, 1);
        }
    } else if (style == STYLE_CAVES) {
        if (stock && stock->isResourceAvailable(RESOURCE_HARDHATS, 1)) {
            worker->hasHardHat = 1;
            worker->img = tImages::getImage("duzo_worker_hardHat");
            stock->depleteResource(RESOURCE_HARDHATS, 1);
        }
    } else if (style == STYLE_SPACE) {
        if (stock && stock->isResourceAvailable(RESOURCE_SPACESUITS, 1)) {
            worker->hasSpaceSuit = 1;
            stock->depleteResource(RESOURCE_SPACESUITS, 1);
            worker->img = tImages::getImage("duzo_worker_spaceSuit");
        }
    }
    return worker;
}

// A step runs either the movement or the handler of the current state, so a worker that arrives
// during this step starts its job on the next one.
void tWorker::doEvents() {
    if (parent) parent->crewChanged();
    if (isWalking()) {
        doEvents_movement();
    } else {
        switch (state) {
            case WORKERSTATE_HOME:
                doEvents_goneHome();
                break;
            case WORKERSTATE_RANHOME:
                doEvents_ranHome();
                break;
            case WORKERSTATE_BUILDING:
                doEvents_rebuildingBuilding();
                break;
            case WORKERSTATE_GATHERING:
                doEvents_Gathering();
                break;
            case WORKERSTATE_CLEARING:
                doEvents_clearObstacls();
                break;
            case WORKERSTATE_COLLECTING:
                doEvents_Collecting();
                break;
            case WORKERSTATE_ZIPLEFT:
            case WORKERSTATE_ZIPRIGHT:
                doEventsZipWire();
                break;
            case WORKERSTATE_START:
                waitForRoute();
                break;
            default:
                break;
        }
    }
    doEvents_animation();
    // This comes after the movement, so the speed it sets applies from the next step on.
    spaceWalk();

    // directionTo() makes a sideways gap of more than one cell a ride, but a vertical one stays a
    // walk: from row 4 to a node in row 7 it answers WORKERSTATE_WALKDOWN, and the difference of 3
    // is caught here.
    if (isWalking() && (std::abs(gridXnext - gridX) > 1 || std::abs(gridYnext - gridY) > 1)) {
        // A broken route: the worker is taken out of the level, but what it carries still reaches the stock.
        bl::writelog("Worker at " + std::to_string(gridX) + "," + std::to_string(gridY) +
                     " lost its route and was called home");
        // The load has to be delivered now, since the crew's removal pass hands back gear but not
        // what the worker carries.
        deliverLoad();
        remove = 1;
    }
}

// The offsets are left as they are, so a worker that turns round between two cells of one line
// goes on from where it was drawn instead of jumping to the cell's centre. Setting
// WORKERSTATE_START makes the movement call choose a heading rather than take a step.
void tWorker::startRoute(int tx, int ty) {
    if (parent) parent->crewChanged();
    routeTargetX_ = tx;
    routeTargetY_ = ty;
    path.reset();
    tLevel* lvl = level();
    if (lvl && lvl->pathfinder) path = lvl->pathfinder->getRoute(gridX, gridY, tx, ty);
    currentPathStep = 0;
    state = WORKERSTATE_START;
    doEvents_movement();
}

int tWorker::directionTo(const TPath& node) const {
    const int nx = node.X;
    const int ny = node.Y;
    // A node counts as a ride when it is marked as one or lies more than one column away, so going
    // from column 3 to column 6 gives WORKERSTATE_ZIPRIGHT.
    if (node.byWire == 1 || std::abs(nx - gridX) > 1)
        return nx < gridX ? WORKERSTATE_ZIPLEFT : WORKERSTATE_ZIPRIGHT;
    // The later tests overrule the earlier ones: a node that differs in both column and row is
    // approached vertically.
    int direction = state;
    if (nx > gridX) direction = WORKERSTATE_WALKRIGHT;
    if (nx < gridX) direction = WORKERSTATE_WALKLEFT;
    if (ny > gridY) direction = WORKERSTATE_WALKDOWN;
    if (ny < gridY) direction = WORKERSTATE_WALKUP;
    return direction;
}

bool tWorker::headForStep(int step) {
    // Nodes on the worker's own cell are passed at once, so a route never leaves it standing still.
    for (;; ++step) {
        const TPath* node = tPathfinding::getPathNode(path, step);
        // Running out of nodes is the normal end of a route; the callers answer false with
        // arriveAtRouteEnd().
        if (!node) return false;
        if (node->X == gridX && node->Y == gridY) continue;
        currentPathStep = step;
        const int direction = directionTo(*node);
        const bool wasVertical = state == WORKERSTATE_WALKUP || state == WORKERSTATE_WALKDOWN;
        const bool nowVertical = direction == WORKERSTATE_WALKUP || direction == WORKERSTATE_WALKDOWN;
        if (direction == WORKERSTATE_ZIPLEFT || direction == WORKERSTATE_ZIPRIGHT) {
            // doEventsZipWire() computes both offsets from zipWireDist, so a ride has to begin
            // exactly on the cell with no distance covered.
            gridXoffset = 0;
            gridYoffset = 0;
            zipWireDist = 0;
        } else if (direction != state) {
            // On a turn between walking sideways and walking on a ladder, the offset of the old
            // axis is dropped, or the worker would be drawn beside its new line.
            if (wasVertical && !nowVertical) gridYoffset = 0;
            if (!wasVertical && nowVertical) gridXoffset = 0;
        } else {
            // Going straight on keeps the overshoot, so no distance is lost at a cell border: an
            // offset of TILE_SIZE + 3 in the old cell becomes 3 in the new one.
            if (gridXoffset > TILE_SIZE) gridXoffset -= TILE_SIZE;
            if (gridXoffset < -TILE_SIZE) gridXoffset += TILE_SIZE;
            if (gridYoffset > TILE_SIZE) gridYoffset -= TILE_SIZE;
            if (gridYoffset < -TILE_SIZE) gridYoffset += TILE_SIZE;
        }
        state = direction;
        gridXnext = node->X;
        gridYnext = node->Y;
        return true;
    }
}

void tWorker::doEvents_movement() {
    if (parent) parent->crewChanged();
    // In the start state this call only chooses the first heading; the worker covers no ground
    // until the next step.
    if (state == WORKERSTATE_START) {
        if (!path || path->empty()) {
            noRoute();
            return;
        }
        // The first node is the worker's own cell; a route of that node alone means it is there already.
        if (!headForStep(path->size() > 1 ? 2 : 1)) arriveAtRouteEnd();
        return;
    }

    const float step = runningSpeed * g.gameDelta;
    switch (state) {
        case WORKERSTATE_WALKRIGHT:
            gridYoffset = 0;
            gridXoffset += step;
            // The cell changes as soon as the offset passes a full tile, but the offset itself
            // stays. headForStep() takes the tile off afterwards, once it knows whether the worker
            // goes straight on.
            if (gridXoffset > TILE_SIZE) gridX += 1;
            break;
        case WORKERSTATE_WALKLEFT:
            gridYoffset = 0;
            gridXoffset -= step;
            if (gridXoffset < -TILE_SIZE) gridX -= 1;
            break;
        case WORKERSTATE_WALKDOWN:
            gridXoffset = 0;
            gridYoffset += step;
            if (gridYoffset > TILE_SIZE) gridY += 1;
            break;
        case WORKERSTATE_WALKUP:
            gridXoffset = 0;
            gridYoffset -= step;
            if (gridYoffset < -TILE_SIZE) gridY -= 1;
            break;
        default:
            break;
    }

    // After a ride this is reached in a zip state, which the switch above ignores. The cell
    // already equals the next one then, so the route simply continues with the following node.
    if (gridX == gridXnext && gridY == gridYnext) {
        if (!headForStep(currentPathStep + 1)) arriveAtRouteEnd();
    }
}

void tWorker::arriveAtRouteEnd() {
    state = jobToDo;
    currentPathStep = 0;
    gridXoffset = 0;
    gridYoffset = 0;
    // The target must be set before the route ends for this to work. tWorker::init() runs too
    // early for that, so sendWorkerToBuilding() makes the same call itself when a new worker is
    // already gathering.
    if (state == WORKERSTATE_GATHERING && target_building) target_building->production_start();
}

// Two cases keep this from going round in circles: goHome() may call startRoute() and land here
// again, but jobToDo is then WORKERSTATE_HOME, and the worker waits instead of trying once more.
void tWorker::noRoute() {
    if (jobToDo == WORKERSTATE_HOME || jobToDo == WORKERSTATE_RANHOME) {
        // Cut off from home: wait where it stands, load and all, and look for a way again shortly.
        state = WORKERSTATE_START;
        routeRetryTimer_ = 0;
        return;
    }
    // The job cannot be reached from here: back home instead of standing about with a job.
    bl::writelog("Worker at " + std::to_string(gridX) + "," + std::to_string(gridY) + " has no route to " +
                 std::to_string(routeTargetX_) + "," + std::to_string(routeTargetY_));
    goHome();
}

void tWorker::waitForRoute() {
    // With a usable route there is nothing to wait for; the timer runs only while the path is
    // missing or empty.
    if (path && !path->empty()) return;
    routeRetryTimer_ += 1000 * g.gameDelta;
    if (routeRetryTimer_ < kRouteRetryMs) return;
    routeRetryTimer_ = 0;
    tLevel* lvl = level();
    if (lvl && lvl->pathfinder) path = lvl->pathfinder->getRoute(gridX, gridY, routeTargetX_, routeTargetY_);
    // The state is still WORKERSTATE_START, so this call takes the first heading of the new route.
    // If the search failed again, the timer has already been reset and the next attempt follows
    // after another kRouteRetryMs.
    if (path && !path->empty()) doEvents_movement();
}

// The cell stays at the wire's start during the whole ride and only the offsets grow; the worker
// takes over the far cell once the distance covered reaches the wire's length.
void tWorker::doEventsZipWire() {
    zipWireDist += zipWireSpeed * g.gameDelta;
    const float ddx = float(gridX - gridXnext) * TILE_SIZE;
    const float ddy = float(gridY - gridYnext) * TILE_SIZE;
    const float length = std::sqrt(ddx * ddx + ddy * ddy);
    // ddx points back from the far end, hence the subtraction from pi. For a wire 3 cells to the
    // right and 4 down, ddx is -3 tiles and the length 5 tiles; the angle's cosine is 0.6 and its
    // sine 0.8, so the offsets grow right and down. With 3 cells to the left the cosine becomes
    // -0.6.
    const float angle = kPi - std::atan2(std::abs(ddy), ddx);
    gridXoffset = std::cos(angle) * zipWireDist;
    gridYoffset = std::sin(angle) * zipWireDist;
    if (zipWireDist < length) return;

    gridX = gridXnext;
    gridY = gridYnext;
    gridXoffset = 0;
    gridYoffset = 0;
    zipWireDist = 0;
    tLevel* lvl = level();
    // goHome() refuses riders, so a call home at the end of the level passes them by; it is made
    // up for here, when the ride is over.
    if (lvl && lvl->levelState == LEVELSTATE_COMPLETE && jobToDo != WORKERSTATE_HOME &&
        jobToDo != WORKERSTATE_RANHOME) {
        // Off the wire now, so going home is no longer refused as a ride.
        state = WORKERSTATE_START;
        goHome();
        return;
    }
    doEvents_movement();
}

void tWorker::doEvents_rebuildingBuilding() {
    if (!target_building) return;
    if (target_building->state != BUILDINGSTATE_REBUILDING) {
        // Arrived after the building was finished (a late rider, say): nothing left to build here.
        goHome();
        return;
    }
    // This can finish the building, whose end may call goHome() on this very worker and clear
    // target_building. That is why state and target are tested again before they are used.
    target_building->rebuilding_add(workDonePerSec * g.gameDelta);
    // Finishing the building may have sent this worker home already.
    if (state != WORKERSTATE_BUILDING || !target_building) return;
    // arriveAtRouteEnd() leaves the offset at 0, which here means that no place has been picked
    // yet. A random one spreads the builders over the building's width, and being nonzero it is
    // kept on later steps.
    if (gridXoffset == 0)
        gridXoffset = float(platform::Rnd(-target_building->leftRoom, target_building->rightRoom));
    doWorkChip();
}

void tWorker::doEvents_clearObstacls() {
    if (!target_obstacle) return;
    target_obstacle->doClearing(workDonePerSec * g.gameDelta);
    // The stroke that cleared it has sent this worker home already.
    if (state != WORKERSTATE_CLEARING || !target_obstacle) return;
    if (gridXoffset == 0) {
        // Clearers spread over the width of the obstacle's image: at 60 wide, the offset lies
        // between -30 and 30.
        const float half = float(platform::ImageWidth(target_obstacle->img)) / 2;
        gridXoffset = float(platform::Rnd(-half, half));
    }
    doWorkChip();
}

void tWorker::doEvents_Collecting() {
    if (target_collectable)
        target_collectable->collect(this);
    else
        goHome();
}

// The last frame of the stroke stays up for about 100 ms, which is several steps.
// createWorkParticle is the latch that lets one chip through in that time, and it opens again as
// soon as another frame shows.
void tWorker::doWorkChip() {
    // One chip falls per stroke of the work animation, into the crew's particles.
    if (ani_currentFrame != 33) {
        createWorkParticle = 0;
        return;
    }
    if (createWorkParticle != 0) return;
    createWorkParticle = 1;
    if (!parent || !parent->workerParticles) return;
    if (target_building) createBuildingParticle(*parent->workerParticles, dx + 10, dy - 20, *target_building);
    if (target_obstacle) createClearingParticle(*parent->workerParticles, dx + 10, dy - 20, *target_obstacle);
}

// gatheringTime counts milliseconds and is not reset here; sendHomeWithJob() clears it, so a
// worker retasked on its way home starts again from 0.
void tWorker::doEvents_Gathering() {
    gatheringTime += 1000 * g.gameDelta;
    if (target_building && gatheringTime >= float(target_building->GatheringTime))
        target_building->production_workerFinished(this);
}

void tWorker::deliverLoad() {
    tLevel* lvl = level();
    if (resourceCarried && lvl && lvl->resources)
        lvl->resources->addResource(resourceCarried->resourceType, resourceCarried->amount);
    // Letting go of the load makes a second call harmless: it finds nothing to add to the stock.
    resourceCarried.reset();
}

void tWorker::arriveHome() {
    // The worker does not leave the list itself. tWorkers::doEvents() sees the flag right after
    // this step, calls removeTasks() and erases it.
    remove = 1;
    deliverLoad();
    tLevel* lvl = level();
    if (lvl && lvl->buildings) lvl->buildings->openChiefHutDoor();
}

void tWorker::doEvents_goneHome() {
    arriveHome();
}

void tWorker::doEvents_ranHome() {
    arriveHome();
}

// Both ways home end up here and differ in the job, which becomes the state on arrival. What the
// worker carries is left alone, because deliverLoad() hands it in at the hut.
void tWorker::sendHomeWithJob(int job) {
    if (parent) parent->crewChanged();
    tLevel* lvl = level();
    int homeX = 0, homeY = 0;
    if (parent) {
        homeX = parent->startingX;
        homeY = parent->startingY;
    } else if (lvl) {
        lvl->getHomeCell(homeX, homeY);
    }
    currentPathStep = 0;
    gatheringTime = 0;
    jobToDo = job;
    // Only runHome() gets here with a rider, since goHome() turns riders away. gridX and gridY
    // still hold the wire's start, so clearing the offsets puts the worker back there.
    if (isRiding()) {
        // Called home mid-ride: the ride is dropped and the walk starts again from the wire's start.
        zipWireDist = 0;
        gridXoffset = 0;
        gridYoffset = 0;
    }
    // On the home cell no route is needed: the state is set directly and the next step does the
    // arrival.
    if (gridX == homeX && gridY == homeY) {
        path.reset();
        routeTargetX_ = homeX;
        routeTargetY_ = homeY;
        state = job;
        return;
    }
    startRoute(homeX, homeY);
}

void tWorker::goHome() {
    // A rider keeps its targets and its job and finishes the ride first. Breaking it off here
    // would throw the worker back to the start of the wire.
    if (state == WORKERSTATE_HOME || isRiding()) return;
    target_building = nullptr;
    target_obstacle = nullptr;
    target_collectable = nullptr;
    sendHomeWithJob(WORKERSTATE_HOME);
}

// Unlike goHome() this also interrupts a ride. The different job also keeps closestWalkingHome()
// from picking the worker for a new task on the way.
void tWorker::runHome() {
    if (state == WORKERSTATE_RANHOME) return;
    target_building = nullptr;
    target_obstacle = nullptr;
    sendHomeWithJob(WORKERSTATE_RANHOME);
}

void tWorker::scald() {
    runHome();
    isBurning = 1;
}

// Pays back the gear that init() took. Clearing the flags afterwards keeps a second call from
// adding the same suit or hat to the stock twice; without a stock the flags stay set.
void tWorker::removeTasks() {
    tLevel* lvl = level();
    if (!lvl || !lvl->resources) return;
    if (hasDivingSuit == 1) lvl->resources->addResource(RESOURCE_DIVINGSUITS, 1);
    if (hasSpaceSuit == 1) lvl->resources->addResource(RESOURCE_SPACESUITS, 1);
    if (hasHardHat == 1) lvl->resources->addResource(RESOURCE_HARDHATS, 1);
    hasDivingSuit = hasSpaceSuit = hasHardHat = 0;
}

// Picks the frame range for the state and moves the animation on. States without a range of their
// own, such as waiting at the start, keep the previous one.
void tWorker::doEvents_animation() {
    switch (state) {
        case WORKERSTATE_WALKLEFT:
        case WORKERSTATE_WALKRIGHT:
            ani_minFrame = 0;
            ani_maxFrame = 7;
            ani_framesPerSec = 20;
            break;
        case WORKERSTATE_ZIPLEFT:
        case WORKERSTATE_ZIPRIGHT:
            ani_minFrame = ani_maxFrame = 35;
            ani_framesPerSec = 20;
            break;
        case WORKERSTATE_WALKUP:
        case WORKERSTATE_WALKDOWN:
            ani_minFrame = 10;
            ani_maxFrame = 19;
            ani_framesPerSec = 36;
            break;
        case WORKERSTATE_BUILDING:
        case WORKERSTATE_CLEARING:
            ani_minFrame = 30;
            ani_maxFrame = 33;
            // A pause of its own before each stroke, drawn once as the stroke's first frame comes up.
            if (ani_currentFrame == 30) {
                // The rate lies between 0.5 and 4 frames a second, so the pause before a stroke
                // lasts from 250 ms to 2 seconds. strokePauseDrawn_ keeps the draw from being
                // repeated while frame 30 is showing.
                if (!strokePauseDrawn_) ani_framesPerSec = float(platform::Rnd(0.5, 4.0));
                strokePauseDrawn_ = true;
            } else {
                ani_framesPerSec = 10;
                strokePauseDrawn_ = false;
            }
            break;
        default:
            break;
    }
    // A new state may leave the frame outside its range, for instance frame 5 of walking when
    // building starts; it then jumps to the first frame of the new range.
    if (ani_currentFrame < ani_minFrame || ani_currentFrame > ani_maxFrame) ani_currentFrame = ani_minFrame;
    ani_lastUpdated += int(1000 * g.gameDelta);
    if (ani_framesPerSec > 0 && float(ani_lastUpdated) > 1000 / ani_framesPerSec) {
        ani_currentFrame = ani_currentFrame >= ani_maxFrame ? ani_minFrame : ani_currentFrame + 1;
        ani_lastUpdated = 0;
    }
    doEvents_burning();
    doEvents_underwater();
}

void tWorker::doEvents_burning() {
    if (isBurning != 1) return;
    burnTimer += 1000 * g.gameDelta;
    if (burnTimer < 100) return;
    burnTimer = 0;
    if (parent && parent->workerParticles)
        parent->workerParticles->add(tParticle_Building_BurnedSteam::init(dx, dy - 10));
}

void tWorker::doEvents_underwater() {
    // The range runs from walking left to riding right, so bubbles rise only while the diver is on
    // the move, one after more than 600 ms.
    if (hasDivingSuit != 1 || state < WORKERSTATE_WALKLEFT || state > WORKERSTATE_ZIPRIGHT) return;
    divingTimer += 1000 * g.gameDelta;
    if (divingTimer <= 600) return;
    divingTimer = 0;
    // A diver's breath rises from its helmet towards the water line, behind the village.
    tLevel* lvl = level();
    if (lvl && lvl->scenery && lvl->scenery->backgroundParticles)
        lvl->scenery->backgroundParticles->add(tParticle_seaBubble::breath(
            dx, dy - 20, lvl->scenery->surfaceLevel, unsigned(++breaths) * 31u + unsigned(int(dx))));
}

void tWorker::spaceWalk() {
    tLevel* lvl = level();
    if (!lvl || lvl->levelSceneryStyle != STYLE_SPACE) return;
    // The speed is set afresh before the belt factors below, or they would multiply up from step
    // to step.
    runningSpeed = hasSpaceSuit ? 150.0f : 100.0f;
    if (!lvl->pathfinder || !isGridCell(gridX, gridY + 1)) return;
    // The belt is looked up in the cell under the worker's feet. With a suit, a belt of -2 gives
    // 300 to the left and 75 to the right, and a belt of 2 the reverse; other values and ladders
    // leave the speed alone.
    const float belt = lvl->pathfinder->conveyerGrid[gridX][gridY + 1];
    if (belt == -2) {
        if (state == WORKERSTATE_WALKLEFT) runningSpeed *= 2;
        if (state == WORKERSTATE_WALKRIGHT) runningSpeed *= 0.5f;
    } else if (belt == 2) {
        if (state == WORKERSTATE_WALKLEFT) runningSpeed *= 0.5f;
        if (state == WORKERSTATE_WALKRIGHT) runningSpeed *= 2;
    }
}

void tWorker::draw() {
    // A gatherer is not drawn, and its dx and dy stay where they were last drawn.
    if (state == WORKERSTATE_GATHERING) return;
    tLevel* lvl = level();
    float x = 0, y = 0;
    if (lvl) lvl->getDrawPos(gridX, gridY, x, y);
    dx = x + gridXoffset;
    dy = y + gridYoffset - kDrawLift;
    if (state == WORKERSTATE_WALKLEFT || state == WORKERSTATE_ZIPLEFT) platform::SetScale(-1, 1);
    if (lvl && state == WORKERSTATE_ZIPLEFT) platform::DrawImage(lvl->images.zipWireHook, dx - 4, dy - 30);
    if (lvl && state == WORKERSTATE_ZIPRIGHT) platform::DrawImage(lvl->images.zipWireHook, dx + 4, dy - 30);
    // A worker with a hard hat is drawn higher by a second kDrawLift, 11 above its place in the
    // cell instead of 5.5.
    if (hasHardHat) dy -= kDrawLift;
    if (img) platform::DrawImage(img, dx, dy, ani_currentFrame);
    if (resourceCarried) {
        platform::SetScale(0.66f, 0.66f);
        resourceCarried->draw(dx, dy - 40, 0, 0);
    }
    // The mirroring for leftward movement and the load's smaller scale would otherwise carry over
    // to whatever is drawn next.
    platform::SetScale(1, 1);
    platform::SetAlpha(1);
    platform::SetRotation(0);
}
