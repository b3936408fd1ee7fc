/*
 * Runs the crew: sends workers out, calls them back, steps and draws them, and tells how many are
 * busy with a target. An order usually looks first for a worker who is walking home and nearer
 * than the hut; failing that, a new one is made by tWorker::init() and joins the list. doEvents()
 * steps that list, drops those who came home and then moves the particles, whose puffs may scald
 * walkers. While a FrameCounts object is open, the counts come from a hash table, otherwise from a
 * walk over the list.
 */
#include "level/workers/tWorkers.h"

#include <algorithm>
#include <cmath>

#include "level/buildings/tBuilding.h"
#include "level/collectables/tCollectable.h"
#include "level/levelScript.h"
#include "level/levelStyles.h"
#include "level/obstacles/tObstacle.h"
#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/bl.h"
#include "shell/particles/tParticles.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"

tWorkersRef tWorkers::init(tLevel* level) {
    auto crew = std::make_shared<tWorkers>();
    crew->level = level;
    // The level data must be read before the next line copies startingWorkerCount into
    // workerCount.
    crew->loadLevelData();
    crew->workerCount = crew->startingWorkerCount;
    crew->workerIcon = tImages::getImage("rs.worker");
    crew->workerParticles = tParticles::init();
    return crew;
}

void tWorkers::loadLevelData() {
    if (!level) return;
    // A level script without this command leaves startingWorkerCount at the value it already had.
    if (const tScriptCommand* people = level->script.last("StartingPeople"))
        startingWorkerCount = people->number(1);
}

// Answers 1 for somebody still in the hut or for an empty-handed worker walking home. The second
// number comes from the last doEvents() pass, and it does not mean that a new worker may leave, so
// the senders test crewLimitReached() as well.
int tWorkers::isWorkerAvailable() const {
    if (workerCount > workersOut()) return 1;
    return outAndAboutButFree > 0 ? 1 : 0;
}

bool tWorkers::seaWithoutDivingSuit() const {
    if (!level || level->levelSceneryStyle != STYLE_SEA) return false;
    // A missing stock counts as having no suit.
    return !(level->resources && level->resources->isResourceAvailable(RESOURCE_DIVINGSUITS, 1));
}

void tWorkers::sayNoDivingSuits() const {
    if (level && level->scenery) level->scenery->displayNoDivingSuits();
}

// Picks the walker with the shortest route that is strictly below limit. Callers pass the hut's
// own distance, so a tie goes to a new worker: with a limit of 12 and walkers at 14, 9, 7 and 7,
// the third is chosen. Passing NO_ROUTE_LENGTH instead takes the hut out of the comparison. Riders
// are left out, and so are workers who run home scalded.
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

// The caller must set the target first: if the route ends at once, arriveAtRouteEnd() starts
// production on it, and if there is no route, goHome() clears it again.
void tWorkers::retask(const tWorkerRef& worker, int tx, int ty, int job) {
    crewChanged();
    worker->path.reset();
    worker->jobToDo = job;
    if (worker->gridX == tx && worker->gridY == ty) {
        // Already there: it starts work as if its route had just ended here.
        worker->path = std::make_shared<tRoute>(tRoute{TPath::newPathNode(tx, ty)});
        worker->state = WORKERSTATE_START;
        // With a single node, which is the worker's own cell, headForStep() finds nothing to head
        // for and the job begins within this call.
        worker->doEvents_movement();
        return;
    }
    worker->startRoute(tx, ty);
}

bool tWorkers::leftHome(const tWorkerRef& worker, int job) {
    // tWorker::init() changes the job to WORKERSTATE_HOME when it finds no route, so a job that is
    // still the same means the worker is on its way.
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

    // The distance from the hut is what a walker has to beat.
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
        // When no new worker can leave the hut, its distance must not rule out a walker who is
        // farther away.
        if (crewLimitReached() || noSuit) limit = NO_ROUTE_LENGTH;
        best = closestWalkingHome(tx, ty, limit, [](const tWorker& w) { return !w.resourceCarried; });
    }

    if (best) {
        // The target goes in before retask(), which may already finish the route or send the
        // worker home.
        best->target_building = building;
        retask(best, tx, ty, job);
        return;
    }
    crewChanged();

    if (!isWorkerAvailable() || crewLimitReached()) return;
    if (noSuit) {
        sayNoDivingSuits();
        return;
    }
    // A gatherer only leaves with its input in hand: the stock must hold it now.
    if (gather && inputs > 0 && !input->areResourcesAvailable()) return;
    tWorkerRef worker = tWorker::init(this, startingX, startingY, tx, ty, job);
    if (!leftHome(worker, job)) return;
    worker->target_building = building;
    // A worker whose route ended inside init() had no target then, so production has not been
    // started for it.
    if (worker->state == WORKERSTATE_GATHERING) building->production_start();
    // The input is handed over only after leftHome(), so a worker that finds no route does not get
    // any.
    if (gather && !worker->resourceCarried && input && inputs > 0) input->giveWorkerResource(worker.get());
    workers.push_back(worker);
    crewChanged();
}

// Shared by obstacles and collectables; setTarget stores the one pointer in which they differ. It
// returns 1 when a walker was retasked or a new worker was sent, and 0 when nobody went.
template <class SetTarget>
int tWorkers::sendToTarget(int tx, int ty, int job, SetTarget setTarget) {
    if (!level || !level->pathfinder) return 0;
    int limit = level->pathfinder->routeLength(startingX, startingY, tx, ty);
    if (crewLimitReached()) limit = NO_ROUTE_LENGTH;
    tWorkerRef best = closestWalkingHome(tx, ty, limit, [](const tWorker& w) { return !w.resourceCarried; });
    if (best) {
        // As with buildings, the target has to be in place before retask() runs.
        setTarget(*best);
        retask(best, tx, ty, job);
        return 1;
    }
    crewChanged();
    // A free walker that cannot get there does not make room for one more out of the hut than the crew has.
    if (!isWorkerAvailable() || crewLimitReached()) return 0;
    if (seaWithoutDivingSuit()) {
        sayNoDivingSuits();
        return 0;
    }
    tWorkerRef worker = tWorker::init(this, startingX, startingY, tx, ty, job);
    if (!leftHome(worker, job)) return 0;
    setTarget(*worker);
    workers.push_back(worker);
    crewChanged();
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

// Gathers the target's workers who are walking or in one of the two work states, then calls home
// one or the whole group. For one, a walker with the fewest route steps behind it is preferred,
// then the first worker already at work. With steps of 9, 4 and 4, the second walker goes. Riders
// are not gathered. If one is asked for but none qualifies, the whole group is sent.
template <class Belongs>
std::vector<tWorkerRef> tWorkers::sendHomeFrom(Belongs belongs, int atWorkState1, int atWorkState2, int one) {
    std::vector<tWorkerRef> collected;
    for (const tWorkerRef& worker : workers) {
        if (!belongs(*worker)) continue;
        if (worker->isWalking() || worker->state == atWorkState1 || worker->state == atWorkState2)
            collected.push_back(worker);
    }
    tWorkerRef best;
    // A walker that is 200 or more steps into its route is not preferred over one at work.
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
    // No worker state is -1, so only workers still walking to the collectable are called back, not
    // those already collecting.
    sendHomeFrom([&](const tWorker& w) { return w.target_collectable == collectable; }, -1, -1, one);
}

void tWorkers::sendHomeFromObstacle(tObstacle* obstacle, int one) {
    if (!obstacle || !level || !level->pathfinder) return;
    tPathfinding& finder = *level->pathfinder;
    const int ox = obstacle->gridx, oy = obstacle->gridy;
    const bool onGrid = isGridCell(ox, oy);
    // Clearers stand on the obstacle's cell: their way home has to be able to start there.
    if (onGrid) {
        // The pathfinder has to be set up again after the cell changes, and both must happen
        // before goHome() asks for routes.
        finder.Grid[ox][oy] = 0;
        TPathfinder::SetUp(&finder.Grid, 0, 0.03f);
    }
    // Remembered before they leave: the clearer that carries the yield home.
    tWorkerRef lastClearer;
    // goHome() clears target_obstacle and the state, so afterwards the clearers could no longer be
    // told apart. With several of them, the last in the list is kept.
    for (const tWorkerRef& worker : workers)
        if (worker->target_obstacle == obstacle && worker->state == WORKERSTATE_CLEARING) lastClearer = worker;

    sendHomeFrom([&](const tWorker& w) { return w.target_obstacle == obstacle; }, WORKERSTATE_CLEARING,
                 WORKERSTATE_CLEARING, one);
    // If the obstacle is still standing, its cell is closed again for later routes; the workers
    // just sent off already have theirs.
    if (obstacle->state == OBSTACLE_PRESENT) {
        if (onGrid) {
            finder.Grid[ox][oy] = 1;
            TPathfinder::SetUp(&finder.Grid, 0, 0.03f);
        }
    } else if (one != 1 && lastClearer && obstacle->resourceGiven) {
        // The clearer gets its own new resource with the obstacle's type and amount. It can be set
        // after the call home, because the load is not handed in before a later step.
        lastClearer->resourceCarried =
            tResource::init(obstacle->resourceGiven->resourceType, obstacle->resourceGiven->amount);
    }
}

int tWorkers::workersAssignedToObstacle(const tObstacle* obstacle) const {
    if (!obstacle) return 0;
    // Inside an open frame the table answers; outside it the list is counted directly, so the
    // result does not depend on a table left from earlier.
    if (framesOpen_ > 0) {
        const TargetCount* count = countsOf(obstacle);
        return count ? count->assigned : 0;
    }
    return int(std::count_if(workers.begin(), workers.end(),
                             [&](const tWorkerRef& w) { return w && w->target_obstacle == obstacle; }));
}

int tWorkers::workersAssignedToCollectable(const tCollectable* collectable) const {
    if (!collectable) return 0;
    if (framesOpen_ > 0) {
        const TargetCount* count = countsOf(collectable);
        return count ? count->assigned : 0;
    }
    return int(std::count_if(workers.begin(), workers.end(),
                             [&](const tWorkerRef& w) { return w && w->target_collectable == collectable; }));
}

namespace {

// The cells the walkers are placed in while the particles move: the screen's, a tile each.
constexpr int kPlaceCell = TILE_SIZE;
// The division rounds up, so a part of a tile at the screen's edge gets a cell too: a tile of 50
// would give 21 columns and 16 rows.
constexpr int kPlaceColumns = (1024 + kPlaceCell - 1) / kPlaceCell;
constexpr int kPlaceRows = (768 + kPlaceCell - 1) / kPlaceCell;

// A worker already running home is passed over, or each further puff would make it look for its
// route again.
bool scaldable(const tWorker& worker) {
    return worker.jobToDo != WORKERSTATE_RANHOME && worker.isWalking();
}

// The cell of a point, or -1 off the screen (and for a point that is no number).
int placeCellOf(float x, float y) {
    // The test is written as a negation because comparisons with a NaN are false; this way such a
    // point also gives -1.
    if (!(x >= 0 && x < float(kPlaceColumns * kPlaceCell) && y >= 0 && y < float(kPlaceRows * kPlaceCell)))
        return -1;
    // Cells are numbered row by row. With a tile of 50 and 21 columns, the point (120, 75) is in
    // row 1, column 2, which makes cell 23.
    return int(y) / kPlaceCell * kPlaceColumns + int(x) / kPlaceCell;
}

}  // namespace

// A counting sort of the walkers by cell. The first pass counts them, the sums turn the counts
// into start positions, and the second pass fills placed_, so the walkers of cell c lie from
// cellStart_[c] up to but not including cellStart_[c + 1]. Walkers off the screen go to
// elsewhere_.
void tWorkers::placeWalkers() {
    walkersPlaced_ = true;
    cellStart_.assign(size_t(kPlaceColumns * kPlaceRows + 1), 0);
    placed_.clear();
    elsewhere_.clear();
    for (size_t i = 0; i < workers.size(); ++i) {
        const tWorker& worker = *workers[i];
        if (!scaldable(worker)) continue;
        const int cell = placeCellOf(worker.dx, worker.dy);
        if (cell < 0)
            elsewhere_.push_back({worker.dx, worker.dy, uint32_t(i)});
        else
            ++cellStart_[size_t(cell) + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    placed_.resize(cellStart_.back());
    // Filling moves the positions forward, so it works on a copy and leaves cellStart_ intact for
    // the lookups.
    std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < workers.size(); ++i) {
        const tWorker& worker = *workers[i];
        if (!scaldable(worker)) continue;
        const int cell = placeCellOf(worker.dx, worker.dy);
        if (cell >= 0) placed_[next[size_t(cell)]++] = {worker.dx, worker.dy, uint32_t(i)};
    }
}

void tWorkers::scaldWalkersWithin(float x, float y, float distance) {
    if (!particlesMoving_) {
        // By index and without a copy: a scalded worker only turns for home, the list stays as it is.
        for (size_t i = 0; i < workers.size(); ++i) {
            tWorker& worker = *workers[i];
            if (scaldable(worker) && bl::getDist(x, y, worker.dx, worker.dy) < distance) worker.scald();
        }
        return;
    }
    // While the particles move nobody walks, comes or goes: only the walkers placed near the puff can be
    // close enough, and they are scalded in the crew's order as a walk over the whole crew would.
    if (!(distance > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    if (!walkersPlaced_) placeWalkers();
    near_.clear();
    auto consider = [&](const Walker& walker) {
        if (bl::getDist(x, y, walker.x, walker.y) < distance) near_.push_back(walker.index);
    };
    const float cell = float(kPlaceCell);
    // floor() rather than a plain conversion, which would turn -0.2 into 0 and hide that the
    // circle reaches past the left edge. With a tile of 50, x at 120 and a distance of 30, the
    // columns are 1 to 3.
    const int left = int(std::floor((x - distance) / cell)), right = int(std::floor((x + distance) / cell));
    const int top = int(std::floor((y - distance) / cell)), bottom = int(std::floor((y + distance) / cell));
    for (int row = std::max(top, 0); row <= std::min(bottom, kPlaceRows - 1); ++row)
        for (int column = std::max(left, 0); column <= std::min(right, kPlaceColumns - 1); ++column) {
            const size_t at = size_t(row * kPlaceColumns + column);
            for (uint32_t i = cellStart_[at]; i < cellStart_[at + 1]; ++i) consider(placed_[i]);
        }
    // Walkers off the screen can be in reach only if the circle's box leaves the grid.
    if (left < 0 || top < 0 || right >= kPlaceColumns || bottom >= kPlaceRows)
        for (const Walker& walker : elsewhere_) consider(walker);
    // The cells were visited row by row, so the indices have to be sorted to restore the crew's
    // order.
    std::sort(near_.begin(), near_.end());
    for (uint32_t index : near_) {
        tWorker& worker = *workers[index];
        // The placing dates from the first puff of this pass, and an earlier puff may have scalded
        // this walker since.
        if (scaldable(worker)) worker.scald();
    }
}

// --- counts per target ----------------------------------------------------------------------------

tWorkers::FrameCounts::FrameCounts(tWorkers* crew) : crew_(crew) {
    if (!crew_) return;
    // A counter and not a flag, so that frames may be nested; the table stays in use until the
    // outermost one closes.
    ++crew_->framesOpen_;
    crew_->crewChanged();  // whatever was done to the crew between two frames
}

tWorkers::FrameCounts::~FrameCounts() {
    if (crew_) --crew_->framesOpen_;
}

// Rebuilds the whole table of counts per target, using open addressing with linear probing. One
// table serves buildings, obstacles and collectables, as their addresses tell them apart.
void tWorkers::countAll() const {
    countsStale_ = false;
    size_t targets = 0;
    for (const tWorkerRef& worker : workers)
        if (worker)
            targets += (worker->target_building != nullptr) + (worker->target_obstacle != nullptr) +
                       (worker->target_collectable != nullptr);
    // The capacity stays a power of two, so that a mask can replace the remainder. 8 assignments
    // fit in 16 slots, while 9 need 32. Several workers on one target share a slot, so the real
    // load may be lower still.
    size_t capacity = 16;
    while (capacity < targets * 2) capacity *= 2;  // at most half full, so every probe ends soon
    counts_.assign(capacity, TargetCount{});
    auto add = [&](const void* target, bool gathering) {
        if (!target) return;
        // The shift drops the low address bits, which tend to be equal because of alignment, and
        // the multiplication spreads the rest. countsOf() must compute the same slot, or it would
        // miss entries.
        size_t at = (reinterpret_cast<uintptr_t>(target) >> 4) * 0x9E3779B97F4A7C15ull & (capacity - 1);
        while (counts_[at].target && counts_[at].target != target) at = (at + 1) & (capacity - 1);
        TargetCount& count = counts_[at];
        count.target = target;
        ++count.assigned;
        if (gathering) ++count.gathering;
    };
    for (const tWorkerRef& worker : workers) {
        if (!worker) continue;
        add(worker->target_building, worker->state == WORKERSTATE_GATHERING);
        add(worker->target_obstacle, false);
        add(worker->target_collectable, false);
    }
}

// Returns null for a target nobody is assigned to. The pointer leads into counts_, so it must not
// be kept across a rebuild.
const tWorkers::TargetCount* tWorkers::countsOf(const void* target) const {
    if (countsStale_) countAll();
    const size_t capacity = counts_.size();
    size_t at = (reinterpret_cast<uintptr_t>(target) >> 4) * 0x9E3779B97F4A7C15ull & (capacity - 1);
    // Reaching an empty slot proves the target absent, since entries are never removed one at a
    // time. The table is at most half full, so there is an empty slot to stop at.
    for (; counts_[at].target; at = (at + 1) & (capacity - 1))
        if (counts_[at].target == target) return &counts_[at];
    return nullptr;
}

int tWorkers::workersGatheringIn(const tBuilding* building) const {
    if (!building) return 0;
    if (framesOpen_ > 0) {
        const TargetCount* count = countsOf(building);
        return count ? count->gathering : 0;
    }
    return int(std::count_if(workers.begin(), workers.end(), [&](const tWorkerRef& w) {
        return w && w->state == WORKERSTATE_GATHERING && w->target_building == building;
    }));
}

int tWorkers::workersAssignedToBuilding(const tBuilding* building) const {
    if (!building) return 0;
    if (framesOpen_ > 0) {
        const TargetCount* count = countsOf(building);
        return count ? count->assigned : 0;
    }
    return int(std::count_if(workers.begin(), workers.end(),
                             [&](const tWorkerRef& w) { return w && w->target_building == building; }));
}

void tWorkers::sendAllHome() {
    const std::vector<tWorkerRef> crew = workers;
    // Riders ignore this call; doEventsZipWire() sends them home at the wire's end once the level
    // is complete.
    for (const tWorkerRef& worker : crew) worker->goHome();
}

void tWorkers::doEvents() {
    // Every worker out when the pass begins takes one step, in list order; one that came home leaves the list
    // right after its step, and one sent out during the pass waits for the next frame. By index, without a copy.
    size_t toRun = workers.size();
    int free = 0;
    for (size_t i = 0; toRun > 0 && i < workers.size(); --toRun) {
        tWorker* worker = workers[i].get();
        worker->doEvents();
        // The step may have changed the list before this worker: find it again.
        if (i >= workers.size() || workers[i].get() != worker) {
            auto at = std::find_if(workers.begin(), workers.end(),
                                   [&](const tWorkerRef& w) { return w.get() == worker; });
            // The step itself took the worker out of the list. The pointer is only compared up to
            // here, because the object may be gone. The index stays, as the following worker may
            // have moved into this place.
            if (at == workers.end()) continue;
            i = size_t(at - workers.begin());
        }
        if (worker->remove == 1) {
            // The gear must go back before erase(), which may destroy the worker.
            worker->removeTasks();
            workers.erase(workers.begin() + long(i));
            crewChanged();
            continue;
        }
        // Counted after the step, so isWorkerAvailable() sees the state this pass leaves behind.
        if (worker->isWalking() && !worker->resourceCarried && worker->jobToDo == WORKERSTATE_HOME) ++free;
        ++i;
    }
    outAndAboutButFree = free;
    // The flag allows the puffs to share one placing of the walkers. It is made on the first puff
    // and discarded before and after the particles move, because the workers change place between
    // passes.
    particlesMoving_ = true;
    walkersPlaced_ = false;
    workerParticles->doEvents();
    particlesMoving_ = false;
    walkersPlaced_ = false;
}

void tWorkers::draw() {
    // The particles come first, so the workers are drawn over them.
    workerParticles->draw();
    for (const tWorkerRef& worker : workers) worker->draw();
}

std::string tWorkers::counterText() const {
    // The lower bound keeps the display from going negative if more workers are out than
    // workerCount says. With 5 in the crew and 2 out, the text is "3 / 5".
    const int free = std::max(workerCount - workersOut(), 0);
    // Spaced apart, unlike the tight count on a building's buttons.
    return std::to_string(free) + " / " + std::to_string(workerCount);
}

void tWorkers::draw_GUI() {
    if (workerIcon) platform::DrawImage(workerIcon, 24, 20, 0);
    tFonts::drawtxt(counterText(), 49, 12, "standard.12");
}
