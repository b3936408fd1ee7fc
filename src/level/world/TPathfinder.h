// The grid search every worker route comes from: a best-first search over the level's walk grid that
// adds a little noise to each step, so that workers spread over equally good paths.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

constexpr int PATH_GRID_WIDTH = 26;
constexpr int PATH_GRID_HEIGHT = 20;

// Indexed [x][y]; a cell is walkable while its value is below 1.
using tWalkGrid = std::array<std::array<float, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH>;

inline bool isGridCell(int x, int y) {
    return x >= 0 && x < PATH_GRID_WIDTH && y >= 0 && y < PATH_GRID_HEIGHT;
}

// One cell of a route.
struct TPath {
    int X = 0;
    int Y = 0;
    // 1 on a zip wire's end cell that the route reaches by riding the wire from the cell before it, however
    // short the wire.
    int byWire = 0;

    static TPath newPathNode(int x, int y) { return TPath{x, y}; }
};

// A route runs from the walker's own cell to the destination; null when there is none.
using tRoute = std::vector<TPath>;
using tRouteRef = std::shared_ptr<tRoute>;

class TPathfinder {
public:
    static constexpr float BasicCost = 0.17f;
    static constexpr float Root2 = 1.4142f;

    // Searches run over `map` (not copied: later edits are seen) until the next SetUp. Only four
    // neighbours are searched; `diagonals` is kept for the callers' sake.
    static void SetUp(const tWalkGrid* map, int diagonals, float randomity);
    // 1 when a path from (sx, sy) to (ex, ey) was found. Cells outside the grid are never reached.
    static int FindPath(int sx, int sy, int ex, int ey);

    // The last search's cells, goal first and start last.
    static const std::vector<std::pair<int, int>>& Result();
    static int ResultCount();

    static void SeedNoise(uint32_t seed);
    static bool isSetUpOn(const tWalkGrid* map);
    // Forgets the map, the result and the noise stream (program start and between tests).
    static void reset();
};
