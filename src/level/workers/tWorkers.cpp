#include "level/workers/tWorkers.h"

#include <algorithm>

#include "level/buildings/tBuilding.h"
#include "level/collectables/tCollectable.h"
#include "level/levelScript.h"
#include "level/levelStyles.h"
#include "level/obstacles/tObstacle.h"
#include "level/panels/tResources.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"
#include "shell/bl.h"
#include "shell/particles/tParticles.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"

tWorkersRef tWorkers::init(tLevel* level) {
    auto crew = std::make_shared<tWorkers>();
    crew->level = level;
    crew->loadLevelData();
    crew->workerCount = crew->startingWorkerCount;
    crew->workerIcon = tImages::getImage("rs.worker");
    crew->workerParticles = tParticles::init();
    return crew;
}

void tWorkers::loadLevelData() {
    if (!level) return;
    if (const tScriptCommand* people = level->script.last("StartingPeople"))
        startingWorkerCount = people->number(1);
}

int tWorkers::isWorkerAvailable() const {
    if (workerCount > workersOut()) return 1;
    return outAndAboutButFree > 0 ? 1 : 0;
}

bool tWorkers::seaWithoutDivingSuit() const {
    if (!level || level->levelSceneryStyle != STYLE_SEA) return false;
    return !(level->resources && level->resources->isResourceAvailable(RESOURCE_DIVINGSUITS, 1));
}

template <class Carries>
tWorkerRef tWorkers::closestWalkingHome(int tx, int ty, int limit, Carries carries) const {
    tWorkerRef best;
    if (!level || !level->pathfinder) return best;
    for (const tWorkerRef& worker : workers) {
        if (!worker->isWalking() || worker->jobToDo != WORKERSTATE_HOME || !carries(*worker)) continue;
        const int length = level->pathfinder->routeLength(worker->gridX, worker->gridY, tx, ty);
        if (length < limit) {
            best = worker;
            limit = length;
        }
    }
    return best;
}

void tWorkers::retask(const tWorkerRef& worker, int tx, int ty, int job) {
    worker->path.reset();
    worker->jobToDo = job;
    if (worker->gridX == tx && worker->gridY == ty) {
        // Already there: it starts work as if its route had just ended here.
        worker->path = std::make_shared<tRoute>(tRoute{TPath::newPathNode(tx, ty)});
        worker->state = WORKERSTATE_START;
        worker->doEvents_movement();
        return;
    }
    worker->startRoute(tx, ty);
}

bool tWorkers::leftHome(const tWorkerRef& worker, int job) {
    if (worker->jobToDo == job) return true;
    // No way to the job from the hut: the worker stays in and hands back what it borrowed.
    worker->removeTasks();
    return false;
}

void tWorkers::sendWorkerToBuilding(tBuilding* building, int job) {
    if (!building || !level || !level->pathfinder) return;
    const int tx = building->gridX, ty = building->gridY;
    const bool noSuit = seaWithoutDivingSuit();
    const tBuildingResourceRef& input = building->productionResources;
    const size_t inputs = input ? input->resources.size() : 0;
    const bool gather = job == WORKERSTATE_GATHERING;

    int limit = level->pathfinder->routeLength(startingX, startingY, tx, ty);
    tWorkerRef best;
    if (gather && inputs == 1) {
        // The gather button shows itself clickable while somebody carries the input home, so that carrier
        // serves from however far away when nobody else could go: the stock lacks the input, or no new
        // worker may leave the hut.
        if (!input->areResourcesAvailable() || noSuit || crewLimitReached()) limit = NO_ROUTE_LENGTH;
        best = closestWalkingHome(tx, ty, limit,
                                  [&](const tWorker& w) { return input->doesWorkerHaveResources(&w) == 1; });
    } else if (!gather || inputs == 0) {
        if (crewLimitReached() || noSuit) limit = NO_ROUTE_LENGTH;
        best = closestWalkingHome(tx, ty, limit, [](const tWorker& w) { return !w.resourceCarried; });
    }

    if (best) {
        best->target_building = building;
        retask(best, tx, ty, job);
        return;
    }

    if (!isWorkerAvailable() || crewLimitReached()) return;
    // Without a suit nobody goes under water (the scenery will say so once a level has one).
    if (noSuit) return;
    // A gatherer only leaves with its input in hand: the stock must hold it now.
    if (gather && inputs > 0 && !input->areResourcesAvailable()) return;
    tWorkerRef worker = tWorker::init(this, startingX, startingY, tx, ty, job);
    if (!leftHome(worker, job)) return;
    worker->target_building = building;
    if (worker->state == WORKERSTATE_GATHERING) building->production_start();
    if (gather && !worker->resourceCarried && input && inputs > 0) input->giveWorkerResource(worker.get());
    workers.push_back(worker);
}

template <class SetTarget>
int tWorkers::sendToTarget(int tx, int ty, int job, SetTarget setTarget) {
    if (!level || !level->pathfinder) return 0;
    int limit = level->pathfinder->routeLength(startingX, startingY, tx, ty);
    if (crewLimitReached()) limit = NO_ROUTE_LENGTH;
    tWorkerRef best = closestWalkingHome(tx, ty, limit, [](const tWorker& w) { return !w.resourceCarried; });
    if (best) {
        setTarget(*best);
        retask(best, tx, ty, job);
        return 1;
    }
    // A free walker that cannot get there does not make room for one more out of the hut than the crew has.
    if (!isWorkerAvailable() || crewLimitReached()) return 0;
    if (seaWithoutDivingSuit()) return 0;
    tWorkerRef worker = tWorker::init(this, startingX, startingY, tx, ty, job);
    if (!leftHome(worker, job)) return 0;
    setTarget(*worker);
    workers.push_back(worker);
    return 1;
}

int tWorkers::sendWorkerToObstacle(tObstacle* obstacle, int job) {
    if (!obstacle) return 0;
    return sendToTarget(obstacle->gridx, obstacle->gridy, job, [&](tWorker& w) { w.target_obstacle = obstacle; });
}

int tWorkers::sendWorkerToCollectable(tCollectable* collectable, int job) {
    if (!collectable) return 0;
    return sendToTarget(collectable->gridX, collectable->gridY, job,
                        [&](tWorker& w) { w.target_collectable = collectable; });
}

template <class Belongs>
std::vector<tWorkerRef> tWorkers::sendHomeFrom(Belongs belongs, int atWorkState1, int atWorkState2, int one) {
    std::vector<tWorkerRef> collected;
    for (const tWorkerRef& worker : workers) {
        if (!belongs(*worker)) continue;
        if (worker->isWalking() || worker->state == atWorkState1 || worker->state == atWorkState2)
            collected.push_back(worker);
    }
    tWorkerRef best;
    int fewestSteps = 200;
    for (const tWorkerRef& worker : collected) {
        if (worker->isWalking() && worker->currentPathStep < fewestSteps) {
            best = worker;
            fewestSteps = worker->currentPathStep;
        }
    }
    if (!best) {
        for (const tWorkerRef& worker : collected) {
            if (worker->state == atWorkState1 || worker->state == atWorkState2) {
                best = worker;
                break;
            }
        }
    }
    if (one == 1 && best) {
        best->goHome();
        return {best};
    }
    for (const tWorkerRef& worker : collected) worker->goHome();
    return collected;
}

void tWorkers::sendHomeFromBuilding(tBuilding* building, int one) {
    if (!building) return;
    sendHomeFrom([&](const tWorker& w) { return w.target_building == building; }, WORKERSTATE_BUILDING,
                 WORKERSTATE_GATHERING, one);
}

void tWorkers::sendHomeFromCollectable(tCollectable* collectable, int one) {
    if (!collectable) return;
    sendHomeFrom([&](const tWorker& w) { return w.target_collectable == collectable; }, -1, -1, one);
}

void tWorkers::sendHomeFromObstacle(tObstacle* obstacle, int one) {
    if (!obstacle || !level || !level->pathfinder) return;
    tPathfinding& finder = *level->pathfinder;
    const int ox = obstacle->gridx, oy = obstacle->gridy;
    const bool onGrid = isGridCell(ox, oy);
    // Clearers stand on the obstacle's cell: their way home has to be able to start there.
    if (onGrid) {
        finder.Grid[ox][oy] = 0;
        TPathfinder::SetUp(&finder.Grid, 0, 0.03f);
    }
    // Remembered before they leave: the clearer that carries the yield home.
    tWorkerRef lastClearer;
    for (const tWorkerRef& worker : workers)
        if (worker->target_obstacle == obstacle && worker->state == WORKERSTATE_CLEARING) lastClearer = worker;

    sendHomeFrom([&](const tWorker& w) { return w.target_obstacle == obstacle; }, WORKERSTATE_CLEARING,
                 WORKERSTATE_CLEARING, one);
    if (obstacle->state == OBSTACLE_PRESENT) {
        if (onGrid) {
            finder.Grid[ox][oy] = 1;
            TPathfinder::SetUp(&finder.Grid, 0, 0.03f);
        }
    } else if (one != 1 && lastClearer && obstacle->resourceGiven) {
        lastClearer->resourceCarried =
            tResource::init(obstacle->resourceGiven->resourceType, obstacle->resourceGiven->amount);
    }
}

int tWorkers::workersAssignedToObstacle(const tObstacle* obstacle) const {
    return int(std::count_if(workers.begin(), workers.end(),
                             [&](const tWorkerRef& w) { return obstacle && w->target_obstacle == obstacle; }));
}

int tWorkers::workersAssignedToCollectable(const tCollectable* collectable) const {
    return int(std::count_if(workers.begin(), workers.end(), [&](const tWorkerRef& w) {
        return collectable && w->target_collectable == collectable;
    }));
}

void tWorkers::scaldWalkersWithin(float x, float y, float distance) {
    const std::vector<tWorkerRef> crew = workers;
    for (const tWorkerRef& worker : crew) {
        if (worker->jobToDo == WORKERSTATE_RANHOME || !worker->isWalking()) continue;
        if (bl::getDist(x, y, worker->dx, worker->dy) < distance) worker->scald();
    }
}

int tWorkers::workersAssignedToBuilding(const tBuilding* building) const {
    return int(std::count_if(workers.begin(), workers.end(),
                             [&](const tWorkerRef& w) { return building && w->target_building == building; }));
}

void tWorkers::sendAllHome() {
    const std::vector<tWorkerRef> crew = workers;
    for (const tWorkerRef& worker : crew) worker->goHome();
}

void tWorkers::doEvents() {
    // A copy, so that whatever a worker's step does to the list, every worker of this pass runs once.
    const std::vector<tWorkerRef> pass = workers;
    int free = 0;
    for (const tWorkerRef& worker : pass) {
        worker->doEvents();
        if (worker->remove == 1) {
            worker->removeTasks();
            workers.erase(std::remove(workers.begin(), workers.end(), worker), workers.end());
            continue;
        }
        if (worker->isWalking() && !worker->resourceCarried && worker->jobToDo == WORKERSTATE_HOME) ++free;
    }
    outAndAboutButFree = free;
    workerParticles->doEvents();
}

void tWorkers::draw() {
    workerParticles->draw();
    for (const tWorkerRef& worker : workers) worker->draw();
}

std::string tWorkers::counterText() const {
    const int free = std::max(workerCount - workersOut(), 0);
    return bl::countText(free, workerCount);
}

void tWorkers::draw_GUI() {
    if (workerIcon) platform::DrawImage(workerIcon, 24, 20, 0);
    tFonts::drawtxt(counterText(), 49, 12, "standard.12");
}
