/*
 * Turns the level's tiles, obstacles and buildings into the walk grid, then answers route
 * questions on it. update must run first and again after the level changes: it rebuilds the grid,
 * points the shared search at it and marks what can be reached from the workers' home. Routes come
 * from the search, with each zip wire tried as a shortcut, while the reach marks come from one
 * flood fill that stands until the grid or the home changes.
 */
#include "level/world/tPathfinding.h"

#include <cstdlib>

#include "level/buildings/buildingKinds.h"
#include "level/buildings/tBuilding.h"
#include "level/buildings/tBuildingZipWire.h"
#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectables.h"
#include "level/obstacles/tObstacles.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tTiles.h"
#include "platform/system.h"
#include "shell/bl.h"

namespace {
constexpr float kStepNoise = 0.03f;
}

tPathfindingRef tPathfinding::init(tLevel* level) {
    auto finder = std::make_shared<tPathfinding>();
    finder->level = level;
    return finder;
}

tPathfinding::~tPathfinding() {
    // The search keeps a pointer to the grid it runs over; it must not outlive this one.
    if (TPathfinder::isSetUpOn(&Grid)) TPathfinder::SetUp(nullptr, 0, 0);
}

void tPathfinding::rebuildGrid() {
    // Everything starts closed, tiles open cells, and the obstacle and building passes close some
    // again; run earlier, those two would be undone by the tiles.
    for (auto& column : Grid) column.fill(1.0f);
    for (auto& column : conveyerGrid) column.fill(0.0f);
    if (level && level->tiles) {
        for (const tTileRef& tile : level->tiles->tiles) {
            if (tile->darkness >= 1) continue;
            const int x = tile->gridx;
            const int y = tile->gridy;
            // Row 0 is left out because platforms and belts open the cell above them, at y - 1.
            if (!(x > 0 && x < PATH_GRID_WIDTH && y > 0 && y < PATH_GRID_HEIGHT)) continue;
            switch (tile->tileType) {
                case TILE_PLATFORM:
                    Grid[x][y - 1] = 0;
                    break;
                case TILE_LADDER:
                    Grid[x][y] = 0;
                    break;
                // A belt at (5, 8) opens (5, 7) for walking but keeps its conveyer value at its
                // own cell, (5, 8); a convDir of 1 gives 2 there, -1 gives -2.
                case TILE_CONVEYER:
                    Grid[x][y - 1] = 0;
                    conveyerGrid[x][y] = 2.0f * float(tile->convDir);
                    break;
                default:
                    break;
            }
        }
    }
    if (level && level->obstacles) {
        for (const tObstacleRef& obstacle : level->obstacles->obstacles)
            if (obstacle->obstructs == 1 && obstacle->state == OBSTACLE_PRESENT &&
                isGridCell(obstacle->gridx, obstacle->gridy))
                Grid[obstacle->gridx][obstacle->gridy] = 1;
    }
    // What stands on its cell like a wall (a shut gate) closes it, whatever the tiles say.
    if (level && level->buildings) {
        for (const tBuildingRef& building : level->buildings->buildings)
            if (building->blocksItsCell() && isGridCell(building->gridX, building->gridY))
                Grid[building->gridX][building->gridY] = 1;
    }
    // The flood belongs to the old grid; kept, it would answer for cells that have since opened or
    // closed.
    floodValid_ = false;
}

void tPathfinding::update() {
    rebuildGrid();
    TPathfinder::SetUp(&Grid, 0, kStepNoise);
    if (!level || !level->workers) return;
    const int homeX = level->workers->startingX;
    const int homeY = level->workers->startingY;
    if (level->buildings) {
        for (const tBuildingRef& building : level->buildings->buildings)
            building->canBeReached = canReachFromHome(homeX, homeY, building->gridX, building->gridY);
    }
    if (level->obstacles) {
        for (const tObstacleRef& obstacle : level->obstacles->obstacles)
            obstacle->canBeReached = canReachFromHome(homeX, homeY, obstacle->gridx, obstacle->gridy);
    }
    if (level->collectables) {
        for (const tCollectableRef& item : level->collectables->collectables)
            item->canBeReached = canReachFromHome(homeX, homeY, item->gridX, item->gridY);
    }
}

// Searched from the destination back, since the search leaves its start untested: a shut gate's
// own cell can be a destination, but a walker elsewhere must stand on an open cell.
int tPathfinding::isRoute(int sx, int sy, int ex, int ey) {
    return TPathfinder::FindPath(ex, ey, sx, sy);
}

tRouteRef tPathfinding::getSimpleRoute(int sx, int sy, int ex, int ey) {
    if (TPathfinder::FindPath(ex, ey, sx, sy)) {
        auto route = std::make_shared<tRoute>();
        // The search lists its goal first; with the ends swapped that is the walker's cell, so the
        // order already fits.
        for (const auto& [x, y] : TPathfinder::Result()) route->push_back(TPath::newPathNode(x, y));
        return route;
    }
    // Said in the log only: the player's console is no place for the route search's worries.
    bl::writelog("No Path found");
    // This covers a walker on a closed cell, as long as the destination is open; with both closed
    // and apart, no route comes out.
    if (TPathfinder::FindPath(sx, sy, ex, ey)) {
        bl::writelog("however, reverse path is found! Using instead...");
        const auto& cells = TPathfinder::Result();
        auto route = std::make_shared<tRoute>();
        for (auto it = cells.rbegin(); it != cells.rend(); ++it)
            route->push_back(TPath::newPathNode(it->first, it->second));
        return route;
    }
    return nullptr;
}

tRouteRef tPathfinding::getRoute(int sx, int sy, int ex, int ey) {
    tRouteRef best = getSimpleRoute(sx, sy, ex, ey);
    if (zipWiresExist == 0 || !level || !level->buildings) return best;
    for (const tBuildingRef& building : level->buildings->buildings) {
        const auto* wire = dynamic_cast<const tBuildingZipWire*>(building.get());
        if (!wire) continue;
        // Each wire competes with the best so far and is ridden from its start to its end, so a
        // route holds one ride at most.
        best = tryZipWire(best, sx, sy, ex, ey, wire->gridX, wire->gridY, wire->gridXend, wire->gridYend);
    }
    return best;
}

tRouteRef tPathfinding::tryZipWire(tRouteRef best, int sx, int sy, int ex, int ey, int wsx, int wsy, int wex,
                                   int wey) {
    if (!TPathfinder::FindPath(wsx, wsy, sx, sy) || !TPathfinder::FindPath(ex, ey, wex, wey)) return best;
    tRouteRef toWire = getSimpleRoute(sx, sy, wsx, wsy);
    tRouteRef fromWire = getSimpleRoute(wex, wey, ex, ey);
    if (!toWire || !fromWire || fromWire->empty()) return best;
    // The ride itself counts nothing and a tie keeps the earlier route: against 12 cells, legs of
    // 5 and 6 win, 6 and 6 do not.
    if (best && toWire->size() + fromWire->size() >= best->size()) return best;
    fromWire->front().byWire = 1;
    return joinRoutes(toWire, fromWire);
}

// Extends the first route in place and returns it; a caller that still needs it unjoined must copy
// it before.
tRouteRef tPathfinding::joinRoutes(tRouteRef first, const tRouteRef& second) {
    if (!first) return second;
    if (second) first->insert(first->end(), second->begin(), second->end());
    return first;
}

int tPathfinding::routeLength(int sx, int sy, int ex, int ey) {
    tRouteRef route = getRoute(sx, sy, ex, ey);
    return route ? int(route->size()) : NO_ROUTE_LENGTH;
}

// n counts from 1, the walker's own cell; the pointer holds while the route lives and is not
// resized.
const TPath* tPathfinding::getPathNode(const tRouteRef& route, int n) {
    if (!route || n < 1 || n > int(route->size())) return nullptr;
    return &(*route)[size_t(n - 1)];
}

void tPathfinding::floodFrom(int homeX, int homeY) {
    for (auto& column : homeComponent_) column.fill(false);
    // Set before the early return, so a closed home keeps its empty flood instead of being tried
    // again for each object.
    floodValid_ = true;
    floodHomeX_ = homeX;
    floodHomeY_ = homeY;
    if (!isGridCell(homeX, homeY) || Grid[homeX][homeY] >= 1) return;
    // Cells are marked when queued, so none enters twice and 520 places are enough.
    std::array<std::pair<int, int>, PATH_GRID_WIDTH * PATH_GRID_HEIGHT> queue;
    int head = 0;
    int tail = 0;
    homeComponent_[homeX][homeY] = true;
    queue[tail++] = {homeX, homeY};
    static constexpr int kStepX[4] = {1, 0, -1, 0};
    static constexpr int kStepY[4] = {0, 1, 0, -1};
    while (head < tail) {
        const auto [x, y] = queue[head++];
        for (int dir = 0; dir < 4; ++dir) {
            const int nx = x + kStepX[dir];
            const int ny = y + kStepY[dir];
            if (!isGridCell(nx, ny) || homeComponent_[nx][ny] || Grid[nx][ny] >= 1) continue;
            homeComponent_[nx][ny] = true;
            queue[tail++] = {nx, ny};
        }
    }
}

int tPathfinding::canReachFromHome(int homeX, int homeY, int x, int y) {
    if (!isGridCell(x, y) || !isGridCell(homeX, homeY)) return 0;
    if (x == homeX && y == homeY) return 1;
    if (!floodValid_ || floodHomeX_ != homeX || floodHomeY_ != homeY) floodFrom(homeX, homeY);
    // Like the search, which starts on the object's cell without testing it: one walkable neighbour
    // joined to home is enough.
    static constexpr int kStepX[4] = {1, 0, -1, 0};
    static constexpr int kStepY[4] = {0, 1, 0, -1};
    for (int dir = 0; dir < 4; ++dir) {
        const int nx = x + kStepX[dir];
        const int ny = y + kStepY[dir];
        if (isGridCell(nx, ny) && homeComponent_[nx][ny]) return 1;
    }
    return 0;
}
