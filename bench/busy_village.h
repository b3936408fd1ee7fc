// The busy village the level benchmarks play: the third forest level with every kind of building placed
// along its platforms and built, every producer worked by a gatherer inside it, a zip wire, an obstacle of
// every kind and crates at the platforms' ends, twenty workers walking from building to building without a
// pause, a broken pipe's steam, work chips and finishing sparks, rocks falling on the walkers, an asteroid
// shower that never ends and two glowing power cables. The game must have been started first.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/collectableKinds.h"
#include "level/levelStates.h"
#include "level/obstacles/obstacleKinds.h"
#include "level/obstacles/tObstacles.h"
#include "level/scenery/tScenery.h"
#include "level/scenery/tSceneryAsteroidFall.h"
#include "level/scenery/tSceneryObject.h"
#include "level/scenery/tSceneryPowerCable.h"
#include "level/scenery/tSceneryRockFall.h"
#include "level/tLevel.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "shell/particles/tParticle_Building_PipeSteam.h"
#include "shell/particles/tParticles.h"

namespace bench {

constexpr int kWalkers = 20;
// Particles as a busy level makes them: a pipe puffs every 100 ms (6 frames), twenty workers at work
// throw a chip about as often, and something is finished every two seconds.
constexpr int kPuffEvery = 6;
constexpr int kChipEvery = 6;
constexpr int kRingsEvery = 120;

// Cells standing on the level's platforms, where the extra buildings go.
inline std::vector<std::pair<int, int>> buildingCells() {
    std::vector<std::pair<int, int>> cells;
    for (int x = 2; x <= 23; ++x)
        if (x != 9 && x != 17) cells.emplace_back(x, 15);
    for (int x = 2; x <= 8; ++x) cells.emplace_back(x, 11);
    for (int x = 17; x <= 23; ++x) cells.emplace_back(x, 11);
    for (int x = 10; x <= 15; ++x) cells.emplace_back(x, 7);
    for (int x = 11; x <= 14; ++x) cells.emplace_back(x, 4);
    return cells;
}

// The village: four floors joined by ladders in the forest's look, the chief hut and four buildings of its own.
inline std::vector<std::string> villageGround() {
    std::vector<std::string> lines = {
        "LevelStyle(2)",          "resource_wood(50)",       "resource_stone(10)",      "resource_tools(2)",
        "resource_bread(0)",      "building_chiefhut(9,15)", "building_sawmill(17,15)", "building_windmill(4,11)",
        "building_bakery(21,11)", "building_house(14,7)",
        // A goal the village never meets, so that the level is played on and never won: a level without
        // one is won at its first frame, and the board saying so would cover it.
        "target_houses(99)"};
    auto tile = [&](const char* kind, int x, int y) {
        lines.push_back(std::string(kind) + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
    };
    auto floor = [&](int from, int to, int y, std::initializer_list<int> ladderTops) {
        for (int x = from; x <= to; ++x)
            tile(std::find(ladderTops.begin(), ladderTops.end(), x) != ladderTops.end() ? "create_platder"
                                                                                        : "create_platform",
                 x, y);
    };
    floor(11, 14, 5, {12});
    floor(10, 15, 8, {12});
    floor(2, 8, 12, {5});
    floor(17, 23, 12, {20});
    floor(2, 23, 16, {});
    for (int y : {6, 7, 9, 10, 11, 12, 13, 14, 15}) tile("create_ladder", 12, y);
    for (int y : {13, 14, 15}) {
        tile("create_ladder", 5, y);
        tile("create_ladder", 20, y);
    }
    return lines;
}

// The village, plus `scale` buildings of every kind (but the coral lamp), obstacles and crates, and a zip wire
// down from the upper right.
class BusyLevel : public tLevel {
public:
    explicit BusyLevel(int scale = 1) : scale_(scale) {}

    void loadLevelData() override {
        scriptLoaded = 1;
        const auto cells = buildingCells();
        std::vector<std::string> lines = villageGround();
        size_t next = 0;
        for (int copy = 0; copy < scale_; ++copy)
            for (const tBuildingKind& kind : buildingKinds()) {
                const std::string key = kind.key;
                // A coral lamp would make the level a dark one, where only its light opens the tiles.
                if (key.rfind("building_", 0) != 0 || kind.buildingType == BUILDING_CHIEFHUT ||
                    kind.buildingType == BUILDING_CORALLAMP)
                    continue;
                const auto& [x, y] = cells[next++ % cells.size()];
                lines.push_back(key + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
            }
        // Obstacles and crates where they stand in nobody's way: at the platforms' ends.
        const std::vector<std::pair<int, int>> ends = {{2, 15}, {23, 15}, {2, 11}, {23, 11}, {10, 7},
                                                       {15, 7}, {11, 4},  {14, 4}, {3, 15}};
        next = 0;
        for (int copy = 0; copy < scale_; ++copy) {
            for (const tObstacleKind& kind : obstacleKinds()) {
                const auto& [x, y] = ends[next++ % ends.size()];
                lines.push_back(std::string(kind.key) + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
            }
            for (const tCollectableKind& kind : collectableKinds()) {
                const auto& [x, y] = cells[next++ % cells.size()];
                lines.push_back(std::string(kind.key) + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
            }
        }
        lines.push_back("zipwire_start_1(22,11)");
        lines.push_back("zipwire_end_1(15,15)");
        lines.push_back("StartingPeople(" + std::to_string(kWalkers * scale_) + ")");
        useScript(std::move(lines));
    }

private:
    int scale_;
};

// The walkers' round: every building's cell in turn, each worker starting at its own place in the list.
class Village {
public:
    int scale;
    std::shared_ptr<BusyLevel> level;
    std::vector<std::pair<int, int>> stops;
    std::vector<size_t> nextStop;
    std::vector<tWorkerRef> walkers;

    explicit Village(int scale = 1) : scale(scale), level(std::make_shared<BusyLevel>(scale)) {
        level->init(3);
        if (!level->workers || !level->buildings) return;
        level->doEvents();  // the first frame builds the walk grid the routes are searched on
        for (const auto& building : level->buildings->buildings)
            if (building->buildingType != BUILDING_ZIPWIRE && building->canBeReached == 1)
                stops.emplace_back(building->gridX, building->gridY);
        tWorkers& crew = *level->workers;
        for (const auto& building : level->buildings->buildings) {
            if (building->state != BUILDINGSTATE_REBUILDING || building->buildingType == BUILDING_ZIPWIRE)
                continue;
            building->rebuildingResources->depleteResources();
            building->rebuilding_add(float(building->workToDo) + 1);
        }
        crew.workerCount = kWalkers * scale * 2;
        addHazardsAndCables();
        for (int i = 0; i < kWalkers * scale && !stops.empty(); ++i) {
            nextStop.push_back(size_t(i * 7) % stops.size());
            walkers.push_back(sendFromHome(nextStop.back()));
        }
    }

    // Rocks falling on the walkers as in the deep caves, an endless asteroid shower over the buildings (the
    // shield zaps some, the houses are wrecked by others) and two cables with their pulses running.
    void addHazardsAndCables() {
        if (!level->scenery) return;
        tScenery& scenery = *level->scenery;
        auto rocks = tSceneryRockFall::init2(scenery);
        rocks->minTime = tSceneryRockFall::kShortestPause;
        rocks->maxTime = tSceneryRockFall::kLongestPause;
        scenery.addBackground(rocks);
        auto showers = tSceneryAsteroidFall::init2(scenery);
        showers->on = 1;
        showers->active = ASTEROIDS_SHOWER;
        showers->waitTime = 1e9f;
        scenery.addBackground(showers);
        for (const auto& [x1, y1, x2, y2] :
             {std::tuple{60.0f, 90.0f, 960.0f, 240.0f}, {300.0f, 380.0f, 720.0f, 400.0f}}) {
            auto cable = tSceneryPowerCable::init2(x1, y1, x2, y2);
            cable->active = 1;
            scenery.addBackground(cable);
        }
    }

    tWorkerRef sendFromHome(size_t stop) {
        tWorkers& crew = *level->workers;
        auto worker = tWorker::init(&crew, crew.startingX, crew.startingY, stops[stop].first, stops[stop].second,
                                    WORKERSTATE_BUILDING);
        crew.workers.push_back(worker);
        return worker;
    }

    // Sends each walker that has reached its stop on to the next one, and one that went home (a built
    // building needs no builder) out again (outside the measured time).
    void keepWalking() {
        if (!level->workers) return;
        for (size_t i = 0; i < walkers.size(); ++i) {
            tWorker& worker = *walkers[i];
            if (worker.isWalking() || worker.isRiding()) continue;
            nextStop[i] = (nextStop[i] + 1) % stops.size();
            if (worker.remove == 1) {
                walkers[i] = sendFromHome(nextStop[i]);
                continue;
            }
            worker.jobToDo = WORKERSTATE_BUILDING;
            worker.startRoute(stops[nextStop[i]].first, stops[nextStop[i]].second);
        }
    }

    // Puts a gatherer into every producer that nobody works at (outside the measured time), so that each
    // keeps its moving parts, sounds and puffs going all the time.
    void keepGathering() {
        if (!level->workers) return;
        tWorkers& crew = *level->workers;
        for (const auto& building : level->buildings->buildings) {
            if (!building->kind || building->kind->role != BUILDINGROLE_PRODUCER) continue;
            if (building->state != BUILDINGSTATE_PRODUCING || building->production_stillProducing()) continue;
            auto gatherer = tWorker::init(&crew, building->gridX, building->gridY, building->gridX,
                                          building->gridY, WORKERSTATE_GATHERING);
            gatherer->target_building = building.get();
            crew.workers.push_back(gatherer);
        }
    }

    int worked() const {
        int count = 0;
        for (const auto& building : level->buildings->buildings)
            count += building->production_stillProducing() > 0;
        return count;
    }

    // The frame's new particles (outside the measured time, like the walkers' new routes): pipe steam that
    // tests every worker each frame while it is thick, chips from the workers, sparks over a building.
    void makeParticles(long long frame) {
        tWorkers& crew = *level->workers;
        for (int copy = 0; copy < scale; ++copy) {
            if (frame % kPuffEvery == 0) {
                // At the scaled load the pipes stand along the top, each puffing over its own part.
                auto puff = tParticle_Building_PipeSteam::init(980.0f - float(copy % 16) * 60.0f, 120);
                puff->level = level.get();
                crew.workerParticles->add(puff);
            }
            if (frame % kChipEvery == 0 && !crew.workers.empty()) {
                const size_t at = size_t(frame / kChipEvery + copy * 7) % crew.workers.size();
                const tWorker& worker = *crew.workers[at];
                crew.workerParticles->createChip(worker.dx + 10, worker.dy - 20, int(frame % CHIP_KINDS));
            }
            if (frame % kRingsEvery == 0 && level->scenery) {
                const auto& buildings = level->buildings->buildings;
                const auto& building = *buildings[size_t(frame / kRingsEvery + copy * 5) % buildings.size()];
                level->scenery->foregroundParticles->createFinishedBuildingParticles(building.dx, building.dy);
            }
        }
    }

    // Whether the level is still being played: the frames of a won one show its board, not the level.
    bool playedOn() const { return level->levelState == LEVELSTATE_PLAYING; }

    int walking() const {
        int count = 0;
        for (const auto& worker : walkers) count += worker->isWalking() || worker->isRiding();
        return count;
    }
};

}  // namespace bench
