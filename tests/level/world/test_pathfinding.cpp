/*
 * Checks grid routing against an independent breadth-first search on random maps and against small
 * hand-drawn grids, then covers the grid rebuilt from tiles, zip wires and step noise. TPathfinder
 * is called statically and works on the grid it was last set up on, so a test must set it up
 * before asking for routes. Routes are searched from the destination back to the worker but listed
 * from the worker on, so a blocked destination can be reached while a blocked worker cell needs
 * the reverse search.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "level/tLevel.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "support/test_support.h"

namespace {

// Rows of a picture, top row y = 0: '.' walkable, anything else blocked; cells past the picture are blocked.
tWalkGrid gridFrom(const std::vector<std::string>& rows) {
    // Every cell starts blocked at 1 and only a '.' opens one, so rows missing from the picture
    // and cells past a short row stay blocked. The grid is indexed column first: {"", "...#"}
    // opens (0, 1), (1, 1) and (2, 1) and leaves all of row 0 shut.
    tWalkGrid grid;
    for (auto& column : grid) column.fill(1.0f);
    for (int y = 0; y < int(rows.size()) && y < PATH_GRID_HEIGHT; ++y)
        for (int x = 0; x < int(rows[y].size()) && x < PATH_GRID_WIDTH; ++x)
            if (rows[y][x] == '.') grid[x][y] = 0;
    return grid;
}

tWalkGrid randomGrid(std::mt19937& rng, float openShare) {
    std::bernoulli_distribution open(openShare);
    tWalkGrid grid;
    for (auto& column : grid)
        for (float& cell : column) cell = open(rng) ? 0.0f : 1.0f;
    return grid;
}

// Steps from (sx, sy) to every cell over walkable cells, the start cell itself not tested; -1 when unreachable.
std::vector<std::vector<int>> stepsFrom(const tWalkGrid& grid, int sx, int sy) {
    std::vector<std::vector<int>> steps(PATH_GRID_WIDTH, std::vector<int>(PATH_GRID_HEIGHT, -1));
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    steps[sx][sy] = 0;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
        for (int d = 0; d < 4; ++d) {
            int nx = x + dx[d], ny = y + dy[d];
            // The bounds test has to come first, since the two after it index by nx and ny. A step
            // count of 0 or more also marks a cell as visited; the queue runs in order of
            // distance, so the first count given is the smallest.
            if (!isGridCell(nx, ny) || steps[nx][ny] >= 0 || grid[nx][ny] >= 1) continue;
            steps[nx][ny] = steps[x][y] + 1;
            queue.emplace_back(nx, ny);
        }
    }
    return steps;
}

void expectConnected(const tRouteRef& route, int sx, int sy, int ex, int ey) {
    ASSERT_TRUE(route);
    ASSERT_FALSE(route->empty());
    EXPECT_EQ(route->front().X, sx);
    EXPECT_EQ(route->front().Y, sy);
    EXPECT_EQ(route->back().X, ex);
    EXPECT_EQ(route->back().Y, ey);
    for (size_t i = 1; i < route->size(); ++i) {
        // A Manhattan distance of exactly 1 rules out diagonal moves, jumps and a cell listed
        // twice in a row.
        const int d = std::abs((*route)[i].X - (*route)[i - 1].X) + std::abs((*route)[i].Y - (*route)[i - 1].Y);
        EXPECT_EQ(d, 1) << "step " << i;
    }
}

class Pathfinding : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        level.tiles = std::make_shared<tTiles>();
        level.tiles->level = &level;
        finder = tPathfinding::init(&level);
    }
    void TearDown() override { resetProgramState(); }

    void addTile(int x, int y, int type) {
        level.tiles->addTile(tTile::init(level.tiles.get(), "", float(x), float(y), type));
    }
    // Searches on `grid` without step noise, as the frame's update would set them up.
    void useGrid(const tWalkGrid& grid) {
        finder->Grid = grid;
        // The search is given the address of the finder's own grid, so a test may change
        // finder->Grid afterwards and the next route sees the change without another set-up.
        TPathfinder::SetUp(&finder->Grid, 0, 0);
    }

    tLevel level;
    tPathfindingRef finder;
};

TEST_F(Pathfinding, RoutesWithoutNoiseAreShortestOnRandomMaps) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> col(0, PATH_GRID_WIDTH - 1), row(0, PATH_GRID_HEIGHT - 1);
    int compared = 0;
    for (int map = 0; map < 200; ++map) {
        useGrid(randomGrid(rng, 0.65f));
        const int sx = col(rng), sy = row(rng);
        finder->Grid[sx][sy] = 0;  // the worker stands on a walkable cell
        // Routes are searched from the destination back to the worker.
        for (int k = 0; k < 10; ++k) {
            const int ex = col(rng), ey = row(rng);
            // The reference search also starts at the destination, whose own cell is not tested,
            // so a blocked destination next to open cells still counts as reachable. The worker's
            // cell is tested, which is why it was opened above.
            auto steps = stepsFrom(finder->Grid, ex, ey);
            tRouteRef route = finder->getSimpleRoute(sx, sy, ex, ey);
            if (steps[sx][sy] < 0) {
                EXPECT_EQ(finder->isRoute(sx, sy, ex, ey), 0);
                continue;
            }
            SCOPED_TRACE("map " + std::to_string(map));
            expectConnected(route, sx, sy, ex, ey);
            // A route lists both of its end cells, so four steps make five cells and a route from
            // a cell to itself has one.
            EXPECT_EQ(int(route->size()), steps[sx][sy] + 1);
            ++compared;
        }
    }
    EXPECT_GT(compared, 300);
}

TEST_F(Pathfinding, OneCellRouteNoRouteAndNodeAccess) {
    // Row 1 opens x = 0..4 and 6..7, row 2 opens x = 5..7. The two areas touch only at the corner
    // between (4, 1) and (5, 2), so a search that allowed diagonal steps would wrongly find a way
    // to (7, 2).
    useGrid(gridFrom({"", ".....#..", "#####..."}));
    EXPECT_EQ(finder->routeLength(2, 1, 2, 1), 1);
    EXPECT_EQ(finder->routeLength(0, 1, 4, 1), 5);
    EXPECT_EQ(finder->routeLength(0, 1, 7, 2), NO_ROUTE_LENGTH);
    EXPECT_EQ(finder->getRoute(0, 1, 7, 2), nullptr);

    tRouteRef route = finder->getRoute(0, 1, 4, 1);
    ASSERT_NE(tPathfinding::getPathNode(route, 1), nullptr);
    EXPECT_EQ(tPathfinding::getPathNode(route, 1)->X, 0);
    EXPECT_EQ(tPathfinding::getPathNode(route, 5)->X, 4);
    EXPECT_EQ(tPathfinding::getPathNode(route, 6), nullptr);
    EXPECT_EQ(tPathfinding::getPathNode(route, 0), nullptr);
    EXPECT_EQ(tPathfinding::getPathNode(nullptr, 1), nullptr);
}

TEST_F(Pathfinding, BlockedWorkerCellFallsBackToTheReverseSearch) {
    useGrid(gridFrom({"", "#...."}));
    // The worker stands on the blocked cell (0, 1): the search from the destination cannot end there.
    EXPECT_EQ(finder->isRoute(0, 1, 4, 1), 0);
    // The search says what it did in the log, and nothing on the console.
    testsupport::TempDir folder;
    g.settingsFolder = folder.path() + "/";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The second search starts on the worker's cell, which as a start is not tested, and ends on
    // the open (4, 1). Its result must still come back listed from the worker to the destination.
    tRouteRef route = finder->getSimpleRoute(0, 1, 4, 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    expectConnected(route, 0, 1, 4, 1);
    bl::closeLog();
    const std::string log = testsupport::readFile(folder.file("Log.txt"));
    EXPECT_NE(log.find(" - No Path found\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" - however, reverse path is found! Using instead...\r\n"), std::string::npos) << log;

    // Neither way works when both ends are blocked.
    finder->Grid[4][1] = 1;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(finder->getSimpleRoute(0, 1, 4, 1), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    bl::closeLog();
}

TEST_F(Pathfinding, BlockedDestinationIsReachedFromAWalkableNeighbour) {
    // An uncleared obstacle at (3, 1) blocks its cell; its left neighbour is joined to home at (1, 1).
    useGrid(gridFrom({"", "...#"}));
    EXPECT_EQ(finder->isRoute(1, 1, 3, 1), 1);
    EXPECT_EQ(finder->canReachFromHome(1, 1, 3, 1), 1);
    tRouteRef route = finder->getRoute(1, 1, 3, 1);
    expectConnected(route, 1, 1, 3, 1);
}

TEST_F(Pathfinding, BlockedHomeReachesNothingButItself) {
    useGrid(gridFrom({"", "..#..", "....."}));
    const int homeX = 2, homeY = 1;
    for (int x = 0; x < PATH_GRID_WIDTH; ++x) {
        for (int y = 0; y < PATH_GRID_HEIGHT; ++y) {
            const int expected = (x == homeX && y == homeY) ? 1 : 0;
            // A search from elsewhere must end on the blocked home cell and fails, while home to
            // itself takes no step and succeeds.
            EXPECT_EQ(finder->isRoute(homeX, homeY, x, y), expected) << x << "," << y;
            EXPECT_EQ(finder->canReachFromHome(homeX, homeY, x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(Pathfinding, CellsOutsideTheGridAreNeverReached) {
    useGrid(gridFrom({"", "....."}));
    struct Case {
        int sx, sy, ex, ey;
    };
    // Columns run 0..25 and rows 0..19, so 26 and 20 are the first values past the edge. The last
    // two cases start and end on the same outside cell: the rule that a cell reaches itself holds
    // only inside the grid.
    for (const Case& c : {Case{-1, 1, 2, 1}, Case{2, 1, -1, 1}, Case{2, 1, 26, 1}, Case{2, 1, 2, 20},
                          Case{2, -5, 2, 1}, Case{30, 30, 30, 30}, Case{-1, -1, -1, -1}}) {
        EXPECT_EQ(TPathfinder::FindPath(c.sx, c.sy, c.ex, c.ey), 0);
        EXPECT_EQ(finder->isRoute(c.sx, c.sy, c.ex, c.ey), 0);
        EXPECT_EQ(finder->canReachFromHome(c.sx, c.sy, c.ex, c.ey), 0);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(finder->routeLength(c.sx, c.sy, c.ex, c.ey), NO_ROUTE_LENGTH);
        ::testing::internal::GetCapturedStderr();
    }
}

TEST_F(Pathfinding, GridRebuildReadsOnlyLitTilesInsideTheWalkArea) {
    addTile(3, 5, TILE_PLATFORM);    // opens (3, 4)
    addTile(6, 5, TILE_LADDER);      // opens (6, 5)
    addTile(8, 5, TILE_CONVEYER);    // opens (8, 4), drift on (8, 5)
    addTile(9, 5, TILE_END);         // decoration
    addTile(0, 5, TILE_PLATFORM);    // column 0 walks nowhere
    addTile(4, 0, TILE_LADDER);      // row 0 walks nowhere
    addTile(25, 19, TILE_LADDER);    // the last cell of the area
    addTile(26, 5, TILE_LADDER);     // outside
    addTile(-3, 40, TILE_PLATFORM);  // outside
    addTile(12, 5, TILE_PLATFORM);
    level.tiles->tiles.back()->darkness = 1;  // pitch dark
    addTile(13, 5, TILE_PLATFORM);
    level.tiles->tiles.back()->darkness = 0.5f;
    // The belt is reversed before the rebuild, so its drift must come out negative, and it is
    // stored on the belt's own cell while the walkable cell is the one above.
    level.tiles->reverseConveyerAt(8, 5);

    finder->update();
    std::vector<std::pair<int, int>> open;
    for (int x = 0; x < PATH_GRID_WIDTH; ++x)
        for (int y = 0; y < PATH_GRID_HEIGHT; ++y)
            if (finder->Grid[x][y] < 1) open.emplace_back(x, y);
    const std::vector<std::pair<int, int>> expected = {{3, 4}, {6, 5}, {8, 4}, {13, 4}, {25, 19}};
    EXPECT_EQ(open, expected);
    EXPECT_EQ(finder->conveyerGrid[8][5], -2.0f);
    EXPECT_EQ(finder->conveyerGrid[8][4], 0.0f);
}

TEST_F(Pathfinding, FloodFillGivesTheSearchFlagsOnRandomMaps) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> col(0, PATH_GRID_WIDTH - 1), row(0, PATH_GRID_HEIGHT - 1);
    for (int map = 0; map < 300; ++map) {
        useGrid(randomGrid(rng, map % 2 ? 0.55f : 0.75f));
        const int homeX = col(rng), homeY = row(rng);
        // The loops run one cell past the grid on each side, so outside cells are compared too,
        // and home itself may be blocked. Grid and home change on each map, so an answer kept from
        // an earlier fill would show up as a mismatch.
        for (int x = -1; x <= PATH_GRID_WIDTH; ++x)
            for (int y = -1; y <= PATH_GRID_HEIGHT; ++y)
                ASSERT_EQ(finder->canReachFromHome(homeX, homeY, x, y), finder->isRoute(homeX, homeY, x, y))
                    << "map " << map << " home " << homeX << "," << homeY << " cell " << x << "," << y;
    }
}

TEST_F(Pathfinding, ZipWireIsTakenOnlyWithStrictlyFewerCells) {
    // Two floors joined by a long way round on the right; a wire runs from (1, 1) down to (1, 3). The cell
    // (0, 5) is a pocket no one can walk to or from.
    useGrid(gridFrom({"", "........", "#######.", "........", "", ".#"}));
    const int sx = 0, sy = 1, ex = 0, ey = 3;
    tRouteRef foot = finder->getRoute(sx, sy, ex, ey);
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->size(), 17u);
    EXPECT_EQ(finder->zipWiresExist, 0);

    tRouteRef wired = finder->tryZipWire(foot, sx, sy, ex, ey, 1, 1, 1, 3);
    ASSERT_EQ(wired->size(), 4u);  // (0,1) (1,1) | (1,3) (0,3)
    EXPECT_EQ((*wired)[1].X, 1);
    EXPECT_EQ((*wired)[2].Y, 3);

    // A wire that saves nothing (17 cells as well) leaves the foot route; so does one with an end in the pocket.
    EXPECT_EQ(finder->tryZipWire(foot, sx, sy, ex, ey, 7, 1, 7, 2), foot);
    EXPECT_EQ(finder->tryZipWire(foot, sx, sy, ex, ey, 1, 1, 0, 5), foot);
    EXPECT_EQ(finder->tryZipWire(foot, sx, sy, ex, ey, -1, -1, 1, 3), foot);

    // Without any way on foot the wire route is taken.
    finder->Grid[7][2] = 1;
    ::testing::internal::CaptureStderr();
    tRouteRef none = finder->getSimpleRoute(sx, sy, ex, ey);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(none, nullptr);
    tRouteRef only = finder->tryZipWire(none, sx, sy, ex, ey, 1, 1, 1, 3);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->size(), 4u);
}

TEST_F(Pathfinding, StepNoiseSpreadsWorkersOverEquallyGoodRoutes) {
    finder->Grid = gridFrom({"", ".....", ".....", "....."});
    std::set<std::vector<std::pair<int, int>>> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TPathfinder::SeedNoise(seed);
        // useGrid would switch the noise off, so the search is set up directly here with an amount
        // of 0.03.
        TPathfinder::SetUp(&finder->Grid, 0, 0.03f);
        tRouteRef route = finder->getSimpleRoute(0, 1, 4, 3);
        ASSERT_TRUE(route);
        // Four steps right and two down give 7 cells in 15 possible orders; the noise may choose
        // among these but must not lengthen the route.
        EXPECT_EQ(route->size(), 7u);
        std::vector<std::pair<int, int>> cells;
        for (const TPath& p : *route) cells.emplace_back(p.X, p.Y);
        seen.insert(cells);
    }
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(Pathfinding, SearchForgetsAGridThatIsGone) {
    {
        tLevel other;
        // Being declared after other, gone is destroyed first, while its level still exists. Its
        // update leaves the search pointing at gone's grid, so destruction has to clear that
        // pointer, or the FindPath below would read freed memory.
        tPathfindingRef gone = tPathfinding::init(&other);
        gone->update();
        EXPECT_TRUE(TPathfinder::isSetUpOn(&gone->Grid));
    }
    EXPECT_EQ(TPathfinder::FindPath(1, 1, 2, 1), 0);
}

}  // namespace
