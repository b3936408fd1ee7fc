// What the autoplayer sees on the screen of a level: one PlayerAction per worker button a player could
// click (build, gather, clear, collect), read from the level's objects. Each kind of clickable thing has
// its own small ActionSource; the table in autoplayer_sources.cpp lists them, so teaching the autoplayer a
// new kind of object is one source file and one line there.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class tBuilding;
class tLevel;
class tWorkers;

namespace testsupport {

struct StockAmount {
    int kind = 0;
    int amount = 0;
};

// A conveyor belt cell as the screen shows it moving: +1 to the right, -1 to the left.
struct BeltCell {
    int x = 0;
    int y = 0;
    int runs = 0;
};

struct PlayerAction {
    // Names the thing and its cell ("build house (16,13)"); the same thing keeps its label between frames.
    std::string label;
    // The centre of its button on the virtual screen, where a click sends a worker.
    float x = 0;
    float y = 0;
    // The button would take a click this frame: it is shown, the stock pays and a worker is free.
    bool clickable = false;
    // Why it is not clickable ("no free worker", "needs 10 wood, has 4"); empty when it is.
    std::string waitingFor;
    // No way leads to it from the chief hut yet.
    bool unreachable = false;
    // What the next click takes from the stock (a build cost not paid yet, a gatherer's input).
    std::vector<StockAmount> pays;
    // What comes into the stock in the end; with yieldsEach, every worker sent brings it home, else the
    // job as a whole gives it once.
    std::vector<StockAmount> yields;
    bool yieldsEach = false;
    // The goal kind (a target number) that counts this thing once it is done; 0 for none.
    int goal = 0;
    // A ruined producer: the resource kind it turns out once built (0 for none), how much each gatherer
    // brings home then, and what each gatherer takes with it from the stock.
    int producesOnceDone = 0;
    int producedEachOnceDone = 0;
    std::vector<StockAmount> inputOnceDone;
    // Workers the crew limit gains once it is done (a house).
    int crewOnceDone = 0;
    // The walk-grid cells that stop blocking the way once it is done: an obstacle's own cell (when
    // something stands under it to walk on), a gate's cell, the gap a bridge spans.
    std::vector<std::pair<int, int>> opensCells;
    // Where it stands on the walk grid.
    int cellX = 0;
    int cellY = 0;
    // Worth a spare worker's walk when nothing wanted waits for its first worker (a lever nobody pulled yet).
    bool chore = false;
    // A conveyor lever: the belt cells a pull turns round (workers walk on the cells above them).
    std::vector<BeltCell> turnsBelt;
    // Once done it shelters what stands near it from a hazard (a shield from asteroids).
    bool shelters = false;
    // Once done it lights dark ground around it (a coral lamp): the cells it opens lie away from its own.
    bool lights = false;
    // Until it is done, walkers on these cells are driven home now and then, their errand lost (a broken
    // pipe venting steam over its own cell and the one above).
    std::vector<std::pair<int, int>> hazardCells;
    // Workers on it now and the most it takes.
    int assigned = 0;
    int capacity = 1;
    // Seconds of one worker's work it still takes (building or clearing at the usual pace); for a gatherer,
    // the stay of one trip.
    float workSeconds = 0;
};

// Work units one worker does in a second.
constexpr float kWorkPerWorkerSecond = 2;

// The label every bit lever of the binary level is offered under, before its cell.
constexpr const char* kBinaryLeverLabel = "switch bit lever";

// Goal numbers by what they count: resources, buildings, obstacles (the goal table's ranges).
constexpr int kFirstResourceGoal = 1, kLastResourceGoal = 99;
constexpr int kFirstBuildingGoal = 100, kLastBuildingGoal = 999;
constexpr int kFirstObstacleGoal = 1000, kLastObstacleGoal = 9999;

// The goal kind in [first, last] that counts `counted` (a building or obstacle type); 0 when none does.
int goalCounting(int first, int last, int counted);
// "10 wood", "2 flour, 1 tools": amounts as a player reads them.
std::string describeAmounts(const std::vector<StockAmount>& amounts);
// The stock's amount of a kind (its first entry, the one a payment takes from); 0 without one.
int stockAmount(const tLevel& level, int kind);
// Why amounts cannot be paid now ("needs 10 wood, has 4"); empty when the stock holds them all.
std::string shortfall(const tLevel& level, const std::vector<StockAmount>& amounts);

// Whether a new worker may leave the hut now: the crew is not at its limit and, under water, a diving suit
// is in stock for it.
bool newWorkerMayLeave(const tWorkers& crew);
// Whether a click for an empty-handed job (clear, collect) would really send somebody: when no new worker
// may leave, only an empty-handed worker walking home can be turned round.
bool emptyHandedWorkerCanSetOff(const tWorkers& crew);
// The same for a clear or collect click on the thing at cell (tx, ty): a worker walking home is turned round
// to it from anywhere when the crew is at its limit, but only from nearer than the hut when the limit
// leaves room and a suit is what is missing.
bool emptyHandedWorkerCanSetOff(const tWorkers& crew, int tx, int ty);
// What keeps a click from sending anybody when no worker can set off.
std::string whyNobodySetsOff(const tWorkers& crew);

// The action at the worker button of a switch (a lever, a bell) that one worker works: its place, its
// workers and why it cannot be clicked now, if it cannot (`shown`: its buttons take clicks now).
PlayerAction switchAction(const tBuilding& building, const tWorkers& crew, const std::string& label, bool shown);

// One kind of clickable thing.
class ActionSource {
public:
    virtual ~ActionSource() = default;
    // Appends what the level offers of this kind now, buttons of things already done left out.
    virtual void collect(const tLevel& level, std::vector<PlayerAction>& out) const = 0;
};

// Every source, in the table's order.
std::vector<std::unique_ptr<ActionSource>> makeActionSources();

}  // namespace testsupport
