// The level's walk grid, rebuilt every frame from the tiles (and what blocks them), and the routes
// workers take over it from the search service.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "level/world/TPathfinder.h"

class tLevel;
class tBuildingZipWire;
class tBuildings;
class tPathfinding;
using tPathfindingRef = std::shared_ptr<tPathfinding>;

constexpr int NO_ROUTE_LENGTH = 10000;

class tPathfinding {
public:
    tWalkGrid Grid{};
    tWalkGrid conveyerGrid{};
    tLevel* level = nullptr;
    int zipWiresExist = 0;
    int itsDark = 0;

    static tPathfindingRef init(tLevel* level);
    ~tPathfinding();

    // Once per frame, before anything asks for a route: the grid, the search set-up and the reachability map.
    void update();
    // Steps of `update`: every cell blocked, then opened by the tiles.
    void rebuildGrid();

    int isRoute(int sx, int sy, int ex, int ey);
    tRouteRef getSimpleRoute(int sx, int sy, int ex, int ey);
    tRouteRef getRoute(int sx, int sy, int ex, int ey);
    // The better of `best` and the way over one zip wire from (wsx, wsy) to (wex, wey): the wire wins
    // only with strictly fewer cells, or when there is no way on foot at all.
    tRouteRef tryZipWire(tRouteRef best, int sx, int sy, int ex, int ey, int wsx, int wsy, int wex, int wey);
    static tRouteRef joinRoutes(tRouteRef first, const tRouteRef& second);
    int routeLength(int sx, int sy, int ex, int ey);
    static const TPath* getPathNode(const tRouteRef& route, int n);

    // The same answer as isRoute(homeX, homeY, x, y) on the grid of the last update, from one flood fill
    // per home cell and frame instead of one search per object.
    int canReachFromHome(int homeX, int homeY, int x, int y);

private:
    void floodFrom(int homeX, int homeY);
    bool floodValid_ = false;
    int floodHomeX_ = 0;
    int floodHomeY_ = 0;
    std::array<std::array<bool, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH> homeComponent_{};
};
