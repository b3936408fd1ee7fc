// The village crew: the workers out in the level, the crew limit from the chief hut and the houses, and
// the job assignment that re-tasks a worker walking home or sends a new one out of the chief hut.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/workers/tWorker.h"
#include "platform/graphics.h"

class tLevel;
class tBuilding;

class tWorkers;
using tWorkersRef = std::shared_ptr<tWorkers>;

class tWorkers {
public:
    tLevel* level = nullptr;
    std::vector<tWorkerRef> workers;  // in the order they were sent
    int startingX = 0;
    int startingY = 0;
    int startingWorkerCount = 0;
    int workerCount = 0;
    int outAndAboutButFree = 0;
    platform::ImageRef workerIcon;

    static tWorkersRef init(tLevel* level);
    void loadLevelData();

    int isWorkerAvailable() const;
    int workersOut() const { return int(workers.size()); }
    // The crew limit, reached as soon as the workers out are at least as many as the limit (it can drop
    // below the number out when houses are ruined).
    bool crewLimitReached() const { return workersOut() >= workerCount; }

    void sendWorkerToBuilding(tBuilding* building, int job);
    void sendHomeFromBuilding(tBuilding* building, int one);
    int workersAssignedToBuilding(const tBuilding* building) const;

    void sendAllHome();

    void doEvents();
    void draw();
    void draw_GUI();

    // The crew counter's text: free workers (never below 0) and the limit.
    std::string counterText() const;

private:
    // Gives a chosen worker its new route and job; it keeps what it carries.
    void retask(const tWorkerRef& worker, int tx, int ty, int job);
    // The walking worker with jobToDo 2 that `carries` accepts and whose route to (tx, ty) is strictly
    // shorter than `limit` (which tightens); null when none beats it.
    template <class Carries>
    tWorkerRef closestWalkingHome(int tx, int ty, int limit, Carries carries) const;
    // False when a worker just made found no way to its job and stays home; it is then not sent.
    static bool leftHome(const tWorkerRef& worker, int job);
    bool seaWithoutDivingSuit() const;
    // Sends home the workers that `belongs` picks and that walk or are at work in one of the two states:
    // one = 1 only the one who has come the shortest way (else the first at work). Returns those sent.
    template <class Belongs>
    std::vector<tWorkerRef> sendHomeFrom(Belongs belongs, int atWorkState1, int atWorkState2, int one);
};
