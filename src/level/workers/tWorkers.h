// The village crew: the workers out in the level, the crew limit from the chief hut and the houses, and
// the job assignment that re-tasks a worker walking home or sends a new one out of the chief hut.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/workers/tWorker.h"
#include "platform/graphics.h"

class tLevel;
class tBuilding;
class tObstacle;
class tCollectable;
class tParticles;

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
    std::shared_ptr<tParticles> workerParticles;  // work chips, steam over scalded workers, pipe steam
    platform::ImageRef workerIcon;

    static tWorkersRef init(tLevel* level);
    void loadLevelData();

    int isWorkerAvailable() const;
    int workersOut() const { return int(workers.size()); }
    // The crew limit, reached as soon as the workers out are at least as many as the limit (it can drop
    // below the number out when houses are ruined).
    bool crewLimitReached() const { return workersOut() >= workerCount; }
    // Under water nobody leaves the hut without a diving suit from the stock.
    bool seaWithoutDivingSuit() const;

    void sendWorkerToBuilding(tBuilding* building, int job);
    void sendHomeFromBuilding(tBuilding* building, int one);
    int workersAssignedToBuilding(const tBuilding* building) const;
    // The workers gathering inside the building now.
    int workersGatheringIn(const tBuilding* building) const;

    // A clearer or fetcher sent (job 10 or 11): 1 when a worker set off or was turned round for it.
    int sendWorkerToObstacle(tObstacle* obstacle, int job);
    int sendWorkerToCollectable(tCollectable* collectable, int job);
    // one = 1: the one who has come the shortest way; 0: all of them, and when the obstacle is cleared the
    // last one at work carries its yield home.
    void sendHomeFromObstacle(tObstacle* obstacle, int one);
    void sendHomeFromCollectable(tCollectable* collectable, int one);
    int workersAssignedToObstacle(const tObstacle* obstacle) const;
    int workersAssignedToCollectable(const tCollectable* collectable) const;

    // Pipe steam at (x, y): every worker walking closer than `distance` runs home scalded, unless it is
    // running home already.
    void scaldWalkersWithin(float x, float y, float distance);

    void sendAllHome();

    void doEvents();
    void draw();
    void draw_GUI();

    // The crew counter's text: free workers (never below 0) and the limit.
    std::string counterText() const;

    // While a level frame runs, the counts of workers per building, obstacle and collectable are kept from one
    // question to the next and counted again only after the crew changed (every change of a worker's job,
    // target or state goes through the crew or the worker, which say so); outside a frame, and for a crew
    // changed from outside, every question walks the whole crew.
    class FrameCounts {
    public:
        explicit FrameCounts(tWorkers* crew);
        ~FrameCounts();
        FrameCounts(const FrameCounts&) = delete;
        FrameCounts& operator=(const FrameCounts&) = delete;

    private:
        tWorkers* crew_;
    };
    // A worker's job, target or state changed, or the list did.
    void crewChanged() { countsStale_ = true; }

private:
    // Gives a chosen worker its new route and job; it keeps what it carries.
    void retask(const tWorkerRef& worker, int tx, int ty, int job);
    // The walking worker with jobToDo 2 that `carries` accepts and whose route to (tx, ty) is strictly
    // shorter than `limit` (which tightens); null when none beats it.
    template <class Carries>
    tWorkerRef closestWalkingHome(int tx, int ty, int limit, Carries carries) const;
    // False when a worker just made found no way to its job and stays home; it is then not sent.
    static bool leftHome(const tWorkerRef& worker, int job);
    // A worker was wanted under water and no suit is in stock: the scenery tells the player.
    void sayNoDivingSuits() const;
    // Job assignment to an obstacle or a collectable at (tx, ty); `setTarget` names it on the worker.
    template <class SetTarget>
    int sendToTarget(int tx, int ty, int job, SetTarget setTarget);
    // Sends home the workers that `belongs` picks and that walk or are at work in one of the two states:
    // one = 1 only the one who has come the shortest way (else the first at work). Returns those sent.
    template <class Belongs>
    std::vector<tWorkerRef> sendHomeFrom(Belongs belongs, int atWorkState1, int atWorkState2, int one);

    struct TargetCount {
        const void* target = nullptr;
        int assigned = 0;
        int gathering = 0;
    };
    // The count of a target, counted anew first when the crew changed; none when nobody has it as target.
    const TargetCount* countsOf(const void* target) const;
    void countAll() const;

    mutable std::vector<TargetCount> counts_;  // open addressing; a power of two long, or empty
    mutable bool countsStale_ = true;
    int framesOpen_ = 0;

    // Where the walkers stand, in cells of the screen, while the particles move (pipe steam asks about the
    // walkers near each puff): placed at the first question of a particle pass, forgotten at its end.
    struct Walker {
        float x, y;
        uint32_t index;  // in `workers`
    };
    void placeWalkers();
    bool particlesMoving_ = false;
    bool walkersPlaced_ = false;
    std::vector<uint32_t> cellStart_;
    std::vector<Walker> placed_;
    std::vector<Walker> elsewhere_;  // off the screen's cells
    std::vector<uint32_t> near_;
};
