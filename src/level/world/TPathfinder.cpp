/*
 * Finds paths with a best-first search on a borrowed walk grid, keeping nodes and result in one
 * state that all callers share. SetUp must name the grid before FindPath can succeed, and a caller
 * has to copy the result before the next search clears it. Open nodes hang in a linked chain
 * sorted by cost plus estimate, and parent links lead from the goal back to the start.
 */
#include "level/world/TPathfinder.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

constexpr int kNoNode = -1;
constexpr int kMaxNodes = PATH_GRID_WIDTH * PATH_GRID_HEIGHT;

struct SearchNode {
    int x = 0;
    int y = 0;
    int parent = kNoNode;
    int after = kNoNode;
    float cost = 0;
    float dist = 0;
};

struct SearchState {
    const tWalkGrid* map = nullptr;
    int diagonals = 0;
    float randomity = 0;
    std::vector<std::pair<int, int>> result;
    std::mt19937 noise{0x5eedu};

    // The node table: a fixed pool and, per cell, the node made for it in the current search. A cell's
    // entry counts only when its stamp is the current search's.
    std::array<SearchNode, kMaxNodes> nodes{};
    int nodeCount = 0;
    std::array<std::array<int, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH> nodeAt{};
    std::array<std::array<uint32_t, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH> stamp{};
    // Stamps start at 0 too, so newSearch must raise this before the first lookup, or untouched
    // cells would seem to hold node 0.
    uint32_t search = 0;
};

// Never destroyed: a level held until the program ends may still let go of its grid after static destruction.
SearchState& state() {
    static SearchState* s = new SearchState;
    return *s;
}

float stepNoise(SearchState& s) {
    if (s.randomity <= 0) return 0;
    std::uniform_real_distribution<float> pick(0.0f, s.randomity);
    return pick(s.noise);
}

int lookup(SearchState& s, int x, int y) {
    return s.stamp[x][y] == s.search ? s.nodeAt[x][y] : kNoNode;
}

// Call it only for a cell that lookup reports empty: one node per cell keeps the count within the
// pool's 26 * 20 = 520.
int addNode(SearchState& s, int x, int y) {
    const int id = s.nodeCount++;
    s.nodes[id] = SearchNode{x, y};
    s.nodeAt[x][y] = id;
    s.stamp[x][y] = s.search;
    return id;
}

void newSearch(SearchState& s) {
    s.nodeCount = 0;
    if (++s.search == 0) {  // the stamp wrapped: old entries could look current
        for (auto& column : s.stamp) column.fill(0);
        s.search = 1;
    }
}

}  // namespace

void TPathfinder::SetUp(const tWalkGrid* map, int diagonals, float randomity) {
    SearchState& s = state();
    s.map = map;
    s.diagonals = diagonals;
    s.randomity = randomity;
}

int TPathfinder::FindPath(int sx, int sy, int ex, int ey) {
    SearchState& s = state();
    s.result.clear();
    if (!s.map || !isGridCell(sx, sy) || !isGridCell(ex, ey)) return 0;
    if (sx == ex && sy == ey) {
        s.result.emplace_back(sx, sy);
        return 1;
    }
    const tWalkGrid& map = *s.map;
    // A closed goal fails at once, while the start is not tested, so a search may begin on a
    // closed cell and walk out of it.
    if (map[ex][ey] >= 1) return 0;

    newSearch(s);
    int current = addNode(s, sx, sy);
    static constexpr int kStepX[4] = {1, 0, -1, 0};
    static constexpr int kStepY[4] = {0, 1, 0, -1};
    while (current != kNoNode) {
        for (int dir = 0; dir < 4; ++dir) {
            const int nx = s.nodes[current].x + kStepX[dir];
            const int ny = s.nodes[current].y + kStepY[dir];
            if (!isGridCell(nx, ny)) continue;
            const float v = map[nx][ny];
            if (v >= 1) continue;
            const float baseCost = s.nodes[current].cost;
            const int existing = lookup(s, nx, ny);
            if (existing == kNoNode) {
                const int id = addNode(s, nx, ny);
                SearchNode& n = s.nodes[id];
                n.parent = current;
                n.cost = baseCost + BasicCost + v + stepNoise(s);
                // A cell of distance adds 0.125 to the estimate, less than the 0.17 a step costs
                // at least while grid values are not negative: 8 cells away means 1.0 against 1.36
                // or more.
                n.dist = float(std::abs(nx - ex) + std::abs(ny - ey)) / 8.0f;
                const float total = n.cost + n.dist;
                // Keep the open chain ordered by cost plus estimate; equal totals keep the older node first.
                int before = current;
                int next = s.nodes[current].after;
                while (next != kNoNode && !(s.nodes[next].cost + s.nodes[next].dist > total)) {
                    before = next;
                    next = s.nodes[next].after;
                }
                n.after = next;
                s.nodes[before].after = id;
                if (nx == ex && ny == ey) {
                    for (int at = id; at != kNoNode; at = s.nodes[at].parent)
                        s.result.emplace_back(s.nodes[at].x, s.nodes[at].y);
                    return 1;
                }
            } else {
                SearchNode& m = s.nodes[existing];
                // The largest possible noise is counted in, so the new cost is below the old
                // whatever is drawn; costs keep rising from parent to child and the links cannot
                // form a loop.
                if (m.cost > baseCost + BasicCost + Root2 * v + s.randomity) {
                    m.parent = current;
                    m.cost = baseCost + BasicCost + v + stepNoise(s);
                }
            }
        }
        // Nodes are never taken off the chain; those behind this one are done, and new ones are
        // inserted after it.
        current = s.nodes[current].after;
    }
    return 0;
}

const std::vector<std::pair<int, int>>& TPathfinder::Result() {
    return state().result;
}

int TPathfinder::ResultCount() {
    return int(state().result.size());
}

void TPathfinder::SeedNoise(uint32_t seed) {
    state().noise.seed(seed);
}

bool TPathfinder::isSetUpOn(const tWalkGrid* map) {
    return state().map == map;
}

// The search number runs on, so stamps left by earlier searches stay out of date.
void TPathfinder::reset() {
    SearchState& s = state();
    s.map = nullptr;
    s.diagonals = 0;
    s.randomity = 0;
    s.result.clear();
    s.noise.seed(0x5eedu);
    s.nodeCount = 0;
}
