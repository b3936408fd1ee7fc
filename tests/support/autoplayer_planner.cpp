#include "support/autoplayer_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <tuple>
#include <utility>

#include "level/buildings/tBuildingShield.h"
#include "level/buildings/tBuildingZipWire.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "support/hazard_shelter.h"

namespace testsupport {
namespace {

// Lower ranks are served first: a house once the crew is short (more hands speed up all the rest), what
// a goal counts and the ways to it, then what feeds them.
constexpr int kRankCrew = 0;
constexpr int kRankGoal = 1;
constexpr int kRankFeed = 2;

// The price of a way: a little per cell walked, and per thing to be done on it one unit plus a fifth per
// item it costs (a wood pile 1, a rock pile's five tools 2); a thing already worked on costs half a unit.
constexpr float kNoWay = 1e9f;
constexpr float kStepPrice = 0.01f;
constexpr float kPricePerItem = 0.2f;
constexpr float kPriceUnderWay = 0.5f;
// What is left to do keeps the crew busy for long past this many seconds a worker; a trip to a producer
// still to be rebuilt is taken to last this long.
constexpr float kLongWorkSeconds = 60;
constexpr float kTripSeconds = 6;
// Each round of the supply plan may want new things whose costs and inputs need supplying in turn.
constexpr int kPlanRounds = 16;

int amountOf(const std::vector<StockAmount>& amounts, int kind) {
    int total = 0;
    for (const StockAmount& entry : amounts)
        if (entry.kind == kind) total += entry.amount;
    return total;
}

bool yieldsKind(const PlayerAction& action, int kind) {
    return amountOf(action.yields, kind) > 0;
}

std::string kindName(int kind) {
    const tResourceKind* row = findResourceKind(kind);
    return row ? row->scriptKey : "kind " + std::to_string(kind);
}

std::string goalName(int type) {
    for (const tTargetKind& kind : targetKinds())
        if (kind.id == type) return kind.scriptKey;
    return "goal " + std::to_string(type);
}

int divideUp(int amount, int each) {
    return each > 0 ? (amount + each - 1) / each : 0;
}

// The cheapest ways from the chief hut over the walk grid as it is now, where a cell that something on
// the screen would open (an obstacle standing on it, a shut gate, the gap a bridge spans) can be passed at
// the price of doing that thing. Whether a thing is in reach follows the game's rule: one walkable cell
// beside it joined to the hut.
class WayMap {
public:
    WayMap(const tLevel& level, const std::vector<PlayerAction>& actions)
        : actions_(actions), reachPrice_(actions.size(), 0), openers_(actions.size()) {
        for (auto& column : price_) column.fill(kNoWay);
        if (!level.pathfinder || !level.workers) return;
        homeX_ = level.workers->startingX;
        homeY_ = level.workers->startingY;
        if (!isGridCell(homeX_, homeY_)) return;
        // A thing that opens cells away from its own (a receptacle) counts once a way leads to it; that way
        // may pass things of its own, so the search runs again until no more such things come into reach.
        std::vector<bool> counted(actions.size(), false);
        for (size_t i = 0; i < actions.size(); ++i) counted[i] = inPlace(actions[i]) || !actions[i].unreachable;
        for (size_t pass = 0; pass <= actions.size(); ++pass) {
            search(level.pathfinder->Grid, counted);
            bool more = false;
            for (size_t i = 0; i < actions.size(); ++i) {
                if (counted[i] || actions[i].opensCells.empty() || price(i) >= kNoWay) continue;
                counted[i] = true;
                reachPrice_[i] = price(i);
                more = true;
            }
            if (!more) break;
        }
        for (size_t i = 0; i < actions.size(); ++i) openers_[i] = findOpeners(i);
    }

    // The price of the way to action i: 0 when it is in reach now, kNoWay when nothing offered opens one.
    float price(size_t i) const {
        const PlayerAction& a = actions_[i];
        if (!a.unreachable) return 0;
        const int best = bestNeighbour(a);
        return best < 0 ? kNoWay : price_[best / PATH_GRID_HEIGHT][best % PATH_GRID_HEIGHT];
    }

    // What has to be done on that way, nearest the hut first; empty when it is in reach or has no way.
    const std::vector<size_t>& openers(size_t i) const { return openers_[i]; }

    // Which things some way would still reach were the `closed` ones never done: what lies behind them
    // and nothing else is left out, whatever the cheapest way passes.
    std::vector<bool> reachWithout(const std::vector<bool>& closed) const {
        std::vector<bool> out(actions_.size(), false);
        if (!isGridCell(homeX_, homeY_)) return out;
        std::array<std::array<bool, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH> seen{};
        auto passable = [&](int x, int y) {
            if (!isGridCell(x, y) || price_[x][y] >= kNoWay) return false;
            const int owner = owner_[x][y];
            return owner < 0 || !closed[size_t(owner)];
        };
        std::queue<std::pair<int, int>> next;
        seen[homeX_][homeY_] = true;
        next.push({homeX_, homeY_});
        static constexpr int kStepX[4] = {1, 0, -1, 0};
        static constexpr int kStepY[4] = {0, 1, 0, -1};
        while (!next.empty()) {
            const auto [x, y] = next.front();
            next.pop();
            for (int dir = 0; dir < 4; ++dir) {
                const int nx = x + kStepX[dir], ny = y + kStepY[dir];
                if (!passable(nx, ny) || seen[nx][ny]) continue;
                seen[nx][ny] = true;
                next.push({nx, ny});
            }
        }
        for (size_t i = 0; i < actions_.size(); ++i) {
            const PlayerAction& a = actions_[i];
            if (!a.unreachable) {
                out[i] = true;
                continue;
            }
            // A thing away from the way (a receptacle) is reached through what its own way passes.
            bool open = true;
            for (size_t opener : openers_[i]) open &= !closed[opener];
            if (!open) continue;
            for (int dir = 0; dir < 4 && !out[i]; ++dir) {
                const int nx = a.cellX + kStepX[dir], ny = a.cellY + kStepY[dir];
                out[i] = isGridCell(nx, ny) && seen[nx][ny];
            }
        }
        return out;
    }

private:
    static int cellIndex(int x, int y) { return x * PATH_GRID_HEIGHT + y; }

    // Follows the cheapest way back from the thing to the hut, noting whose cells it passes.
    std::vector<size_t> findOpeners(size_t i) const {
        std::vector<size_t> out;
        const PlayerAction& a = actions_[i];
        if (!a.unreachable) return out;
        for (int cell = bestNeighbour(a); cell >= 0;) {
            const int x = cell / PATH_GRID_HEIGHT, y = cell % PATH_GRID_HEIGHT;
            const int owner = owner_[x][y];
            if (owner >= 0 && size_t(owner) != i && std::find(out.begin(), out.end(), size_t(owner)) == out.end())
                out.push_back(size_t(owner));
            cell = from_[x][y];
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

    static bool inPlace(const PlayerAction& a) {
        return std::find(a.opensCells.begin(), a.opensCells.end(), std::make_pair(a.cellX, a.cellY)) !=
               a.opensCells.end();
    }

    // Cheapest prices from the hut over the walkable cells and the cells of the `counted` things.
    void search(const tWalkGrid& grid, const std::vector<bool>& counted) {
        for (auto& column : owner_) column.fill(-1);
        for (auto& column : price_) column.fill(kNoWay);
        for (auto& column : from_) column.fill(-1);
        for (size_t i = 0; i < actions_.size(); ++i) {
            if (!counted[i]) continue;
            for (const auto& [x, y] : actions_[i].opensCells)
                if (isGridCell(x, y) && grid[x][y] >= 1 && owner_[x][y] < 0) owner_[x][y] = int(i);
        }
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        price_[homeX_][homeY_] = 0;
        open.push({0.0f, cellIndex(homeX_, homeY_)});
        static constexpr int kStepX[4] = {1, 0, -1, 0};
        static constexpr int kStepY[4] = {0, 1, 0, -1};
        while (!open.empty()) {
            const auto [price, cell] = open.top();
            open.pop();
            const int x = cell / PATH_GRID_HEIGHT, y = cell % PATH_GRID_HEIGHT;
            if (price > price_[x][y]) continue;
            for (int dir = 0; dir < 4; ++dir) {
                const int nx = x + kStepX[dir], ny = y + kStepY[dir];
                if (!isGridCell(nx, ny)) continue;
                float step = kStepPrice;
                if (grid[nx][ny] >= 1) {
                    const int owner = owner_[nx][ny];
                    if (owner < 0) continue;
                    if (owner_[x][y] != owner) step += openerPrice(size_t(owner));
                }
                if (price + step >= price_[nx][ny]) continue;
                price_[nx][ny] = price + step;
                from_[nx][ny] = cell;
                open.push({price + step, cellIndex(nx, ny)});
            }
        }
    }

    // Doing the thing, and for a thing away from the way, the way to it first.
    float openerPrice(size_t i) const {
        const PlayerAction& a = actions_[i];
        if (a.assigned > 0) return kPriceUnderWay + reachPrice_[i];
        int items = 0;
        for (const StockAmount& entry : a.pays) items += entry.amount;
        return 1 + kPricePerItem * float(items) + reachPrice_[i];
    }

    // The cheapest reached cell beside the thing's own; -1 when none is reached.
    int bestNeighbour(const PlayerAction& a) const {
        if (a.cellX == homeX_ && a.cellY == homeY_) return cellIndex(homeX_, homeY_);
        static constexpr int kStepX[4] = {1, 0, -1, 0};
        static constexpr int kStepY[4] = {0, 1, 0, -1};
        int best = -1;
        float bestPrice = kNoWay;
        for (int dir = 0; dir < 4; ++dir) {
            const int nx = a.cellX + kStepX[dir], ny = a.cellY + kStepY[dir];
            if (!isGridCell(nx, ny) || price_[nx][ny] >= bestPrice) continue;
            bestPrice = price_[nx][ny];
            best = cellIndex(nx, ny);
        }
        return best;
    }

    const std::vector<PlayerAction>& actions_;
    std::vector<float> reachPrice_;
    int homeX_ = -1, homeY_ = -1;
    std::array<std::array<int, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH> owner_{};
    std::array<std::array<float, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH> price_{};
    std::array<std::array<int, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH> from_{};
    std::vector<std::vector<size_t>> openers_;
};

// A worker on foot in space takes this long for a cell without a suit (100 px a second); with a belt's
// run half of it, against the run twice.
constexpr float kStepSeconds = 0.4f;
// A lever is pulled when the walks still to come over its belt would save this much more than the walk
// to the lever and back costs.
constexpr float kPullMarginSeconds = 5;
// A broken pipe vents half the time: a walker passing it is driven home about every other time.
constexpr float kHazardStrikeOdds = 0.5f;

// The walks the crew takes over the walk grid as it is now: the fewest cells, or over a zip wire (one
// way only) when that takes fewer, as the workers choose their ways.
class Walks {
public:
    using Cell = std::pair<int, int>;

    explicit Walks(const tLevel& level) : level_(level) {
        if (!level.buildings) return;
        for (const auto& building : level.buildings->buildings)
            if (const auto* wire = dynamic_cast<const tBuildingZipWire*>(building.get()))
                if (isGridCell(wire->gridXend, wire->gridYend))
                    wires_.push_back({{wire->gridX, wire->gridY}, {wire->gridXend, wire->gridYend}});
    }

    // The walkable cell a worker stands on for the thing at (x, y): its own, or the first open one beside.
    Cell standOn(int x, int y) const {
        static constexpr int kStepX[5] = {0, 1, -1, 0, 0};
        static constexpr int kStepY[5] = {0, 0, 0, 1, -1};
        for (int dir = 0; dir < 5; ++dir)
            if (open(x + kStepX[dir], y + kStepY[dir])) return {x + kStepX[dir], y + kStepY[dir]};
        return {-1, -1};
    }

    // The cells from `from` to `to`, both included; empty when no way leads there.
    std::vector<Cell> route(Cell from, Cell to) {
        std::vector<Cell> best = onFoot(from, to);
        for (const auto& [start, end] : wires_) {
            std::vector<Cell> there = onFoot(from, start), on = onFoot(end, to);
            if (there.empty() || on.empty() || (!best.empty() && there.size() + on.size() >= best.size()))
                continue;
            there.insert(there.end(), on.begin(), on.end());
            best = std::move(there);
        }
        return best;
    }

private:
    using Field = std::array<std::array<int, PATH_GRID_HEIGHT>, PATH_GRID_WIDTH>;

    bool open(int x, int y) const {
        return isGridCell(x, y) && level_.pathfinder && level_.pathfinder->Grid[x][y] < 1;
    }

    // Where each cell was reached from, on the fewest cells from `from`.
    const Field& field(Cell from) {
        const auto known = fields_.find(from);
        if (known != fields_.end()) return known->second;
        Field& came = fields_[from];
        for (auto& column : came) column.fill(-1);
        if (!open(from.first, from.second)) return came;
        std::queue<Cell> next;
        came[from.first][from.second] = from.first * PATH_GRID_HEIGHT + from.second;
        next.push(from);
        static constexpr int kStepX[4] = {1, -1, 0, 0};
        static constexpr int kStepY[4] = {0, 0, 1, -1};
        while (!next.empty()) {
            const auto [x, y] = next.front();
            next.pop();
            for (int dir = 0; dir < 4; ++dir) {
                const int nx = x + kStepX[dir], ny = y + kStepY[dir];
                if (!open(nx, ny) || came[nx][ny] >= 0) continue;
                came[nx][ny] = x * PATH_GRID_HEIGHT + y;
                next.push({nx, ny});
            }
        }
        return came;
    }

    std::vector<Cell> onFoot(Cell from, Cell to) {
        std::vector<Cell> out;
        if (!isGridCell(to.first, to.second)) return out;
        const Field& came = field(from);
        if (came[to.first][to.second] < 0) return out;
        for (Cell at = to;;) {
            out.push_back(at);
            if (at == from) break;
            const int back = came[at.first][at.second];
            at = {back / PATH_GRID_HEIGHT, back % PATH_GRID_HEIGHT};
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

    const tLevel& level_;
    std::vector<std::pair<Cell, Cell>> wires_;
    std::map<Cell, Field> fields_;
};

// Seconds a walk over `route` would gain were the belt cells of `belt` turned round: on foot along a
// cell above one of them, with its run the worker goes twice as fast, against it at half speed.
float gainTurned(const std::vector<Walks::Cell>& route, const std::vector<BeltCell>& belt) {
    float gain = 0;
    for (size_t n = 1; n < route.size(); ++n) {
        const int x = route[n - 1].first, y = route[n - 1].second;
        const int step = route[n].first - x;
        if (route[n].second != y || (step != 1 && step != -1)) continue;
        const auto cell =
            std::find_if(belt.begin(), belt.end(), [&](const BeltCell& c) { return c.x == x && c.y == y + 1; });
        if (cell == belt.end() || cell->runs == 0) continue;
        gain += (cell->runs > 0) == (step > 0) ? -1.5f * kStepSeconds : 1.5f * kStepSeconds;
    }
    return gain;
}

}  // namespace

AutoplayPlan AutoplayPlanner::plan(const tLevel& lv, const std::vector<PlayerAction>& actions) {
    AutoplayPlan out;
    if (!lv.targets || !lv.workers) return out;
    const size_t count = actions.size();
    const WayMap ways(lv, actions);
    auto inReach = [&](size_t i) { return ways.price(i) < kNoWay; };

    std::vector<int> rank(count, -1);
    // Ruined producers wanted because nothing at work makes what they would: their costs are kept in stock
    // until they are paid, or the last wood could go on a house and nothing would ever make more.
    std::vector<bool> enabler(count, false);

    // On hand: the stock and what is on its way home (loads carried, gatherers out, piles being cleared).
    std::map<int, int> coming;
    for (const auto& worker : lv.workers->workers)
        if (worker->jobToDo == WORKERSTATE_HOME && worker->resourceCarried)
            coming[worker->resourceCarried->resourceType] += worker->resourceCarried->amount;
    for (const PlayerAction& action : actions)
        for (const StockAmount& entry : action.yields)
            coming[entry.kind] +=
                action.yieldsEach ? entry.amount * action.assigned : (action.assigned > 0 ? entry.amount : 0);
    auto onHand = [&](int kind) { return stockAmount(lv, kind) + coming[kind]; };

    // Wanting a thing out of reach wants what opens the way to it.
    std::function<bool(size_t, int)> want = [&](size_t i, int r) {
        const bool added = rank[i] < 0;
        if (!added && rank[i] <= r) return false;
        rank[i] = added ? r : std::min(rank[i], r);
        for (size_t opener : ways.openers(i)) want(opener, rank[i]);
        return added;
    };
    auto wanted = [&](auto&& test) {
        for (size_t i = 0; i < count; ++i)
            if (rank[i] >= 0 && test(actions[i])) return true;
        return false;
    };

    // What the goals count: stock to hold, and so many more buildings or cleared obstacles, preferring
    // those already under way and those with the cheapest way.
    std::map<int, int> goalStock;
    std::map<int, std::string> goalOfKind;
    // What each thing opens towards the unmet goals: the goals whose things (or what supplies a stock goal)
    // lie behind it. Among things that count alike for a goal, the one that also opens the way to another
    // goal is worth more: the lamp whose light reaches the house, not the one over an empty ledge.
    std::vector<std::vector<int>> opensTowards(count);
    for (const tTargetRef& target : lv.targets->targets) {
        const tTargetKind* kind = findTargetKind(target->targetType);
        if (!kind) continue;
        const bool stock = kind->id >= kFirstResourceGoal && kind->id <= kLastResourceGoal;
        if (!stock && target->targetAchieved) continue;
        for (size_t i = 0; i < count; ++i) {
            const PlayerAction& a = actions[i];
            const bool counts =
                stock ? yieldsKind(a, kind->counted) || a.producesOnceDone == kind->counted : a.goal == kind->id;
            if (!counts) continue;
            for (size_t opener : ways.openers(i))
                if (std::find(opensTowards[opener].begin(), opensTowards[opener].end(), kind->id) ==
                    opensTowards[opener].end())
                    opensTowards[opener].push_back(kind->id);
        }
    }
    auto opensTowardsAnother = [&](size_t i, int goal) {
        return std::any_of(opensTowards[i].begin(), opensTowards[i].end(), [&](int g) { return g != goal; });
    };
    for (const tTargetRef& target : lv.targets->targets) {
        const tTargetKind* kind = findTargetKind(target->targetType);
        if (!kind) continue;
        // A stock goal met now is unmet again once the stock is spent: what it counts stays held.
        if (kind->id >= kFirstResourceGoal && kind->id <= kLastResourceGoal) {
            goalStock[kind->counted] += target->targetValue;
            goalOfKind[kind->counted] = goalName(kind->id);
            continue;
        }
        if (target->targetAchieved) continue;
        std::vector<size_t> candidates;
        for (size_t i = 0; i < count; ++i)
            if (actions[i].goal == kind->id) candidates.push_back(i);
        std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
            return std::make_tuple(actions[a].assigned == 0, !opensTowardsAnother(a, kind->id), ways.price(a),
                                   !actions[a].clickable) < std::make_tuple(actions[b].assigned == 0,
                                                                            !opensTowardsAnother(b, kind->id),
                                                                            ways.price(b), !actions[b].clickable);
        });
        const int missing = std::max(target->targetValue - target->targetAchievement, 0);
        int taken = 0;
        for (size_t i : candidates) {
            if (taken >= missing) break;
            if (!inReach(i)) continue;
            want(i, kRankGoal);
            ++taken;
        }
        if (taken < missing) {
            std::string why = goalName(kind->id) + ": " + std::to_string(missing) + " more wanted, ";
            if (candidates.empty())
                why += "and nothing on the screen counts for it";
            else
                why += std::to_string(candidates.size() - size_t(taken)) +
                       " out of reach and nothing on the screen opens a way";
            out.blocked.push_back(why);
        }
    }

    // Shelter from what the level throws down: a hat for every head under falling rocks, under water a
    // suit for every worker (worn ones come back), the shields before an asteroid shower comes.
    const ShelterNeeds shelter = shelterNeeds(lv);
    bool suitsShort = false;
    for (const auto& [kind, wanted, worn] :
         {std::tuple{RESOURCE_HARDHATS, shelter.hardHats, shelter.hardHatsWorn},
          std::tuple{RESOURCE_DIVINGSUITS, shelter.divingSuits, shelter.divingSuitsWorn}}) {
        if (wanted <= 0) continue;
        goalStock[kind] += wanted;
        coming[kind] += worn;
        if (onHand(kind) >= wanted) continue;
        // The crew's own gear comes first: whatever makes it, or the ruin that would, before the goals.
        suitsShort |= kind == RESOURCE_DIVINGSUITS;
        for (size_t i = 0; i < count; ++i)
            if (!actions[i].unreachable && (yieldsKind(actions[i], kind) || actions[i].producesOnceDone == kind)) {
                want(i, kRankCrew);
                enabler[i] = enabler[i] || actions[i].producesOnceDone == kind;
            }
    }
    if (shelter.shields)
        for (size_t i = 0; i < count; ++i)
            if (actions[i].shelters && inReach(i)) want(i, kRankGoal);

    // The supply plan. Gatherer trips still to send, by the kind they bring, and the producer (at work or
    // wanted rebuilt) whose input each trip takes.
    std::map<int, int> trips;
    std::map<int, size_t> maker;
    auto tripInput = [&](size_t i) -> const std::vector<StockAmount>& {
        return actions[i].yieldsEach ? actions[i].pays : actions[i].inputOnceDone;
    };
    // What the wanted things and the goals take from the stock in all.
    auto needs = [&] {
        std::map<int, int> need = goalStock;
        for (size_t i = 0; i < count; ++i) {
            if (rank[i] < 0) continue;
            const PlayerAction& a = actions[i];
            // A gatherer's input is counted per trip below, once its trips are known.
            if (a.yieldsEach && !a.yields.empty() && trips.count(a.yields[0].kind)) continue;
            for (const StockAmount& entry : a.pays) need[entry.kind] += entry.amount;
        }
        for (const auto& [kind, n] : trips)
            for (const StockAmount& entry : tripInput(maker[kind])) need[entry.kind] += n * entry.amount;
        return need;
    };
    // Whether action i lies behind something still to be paid with `kind`, reachable only through it: what
    // lies there cannot pay for it. Reachability decides, not the cheapest way: a crate with an open way
    // round the rock pile can pay for the rock.
    std::map<int, std::vector<bool>> reachWithoutKind;
    auto behindItsOwnKind = [&](size_t i, int kind) {
        if (!actions[i].unreachable) return false;
        auto known = reachWithoutKind.find(kind);
        if (known == reachWithoutKind.end()) {
            std::vector<bool> closed(count, false);
            for (size_t k = 0; k < count; ++k)
                closed[k] = actions[k].assigned == 0 && amountOf(actions[k].pays, kind) > 0;
            known = reachWithoutKind.emplace(kind, ways.reachWithout(closed)).first;
        }
        return !known->second[i];
    };
    // What the wanted piles and crates nobody works on yet will bring.
    auto plannedOneOffs = [&](int kind) {
        int total = 0;
        for (size_t i = 0; i < count; ++i)
            if (rank[i] >= 0 && !actions[i].yieldsEach && actions[i].assigned == 0 && !behindItsOwnKind(i, kind))
                total += amountOf(actions[i].yields, kind);
        return total;
    };
    auto setTrips = [&](int kind, size_t by, int n) {
        if (trips.count(kind) && trips[kind] >= n) return false;
        trips[kind] = n;
        maker[kind] = by;
        return true;
    };
    // Who needs a kind, for the reason a shortfall gives: a goal, a trip's input for what the trip makes
    // (and why that is needed), or a cost.
    std::function<std::string(int, int)> neededFor = [&](int kind, int depth) -> std::string {
        if (goalOfKind.count(kind)) return "the goal " + goalOfKind[kind];
        if (depth < 4)
            for (const auto& [made, n] : trips)
                if (made != kind && amountOf(tripInput(maker[made]), kind) > 0)
                    return kindName(made) + " at " + actions[maker[made]].label + " for " +
                           neededFor(made, depth + 1);
        for (size_t i = 0; i < count; ++i)
            if (rank[i] >= 0 && amountOf(actions[i].pays, kind) > 0) return actions[i].label;
        return "what the goals need";
    };
    std::map<int, int> shortOf;
    auto feed = [&] {
        for (int round = 0; round < kPlanRounds; ++round) {
            bool changed = false;
            shortOf.clear();
            const std::map<int, int> need = needs();
            for (const auto& [needed, amount] : need) {
                const int kind = needed;  // a plain name, for the lambdas below to take
                const int deficit = amount - onHand(kind) - plannedOneOffs(kind);
                if (deficit <= 0) continue;
                std::vector<size_t> makers, ruins, oneOffs;
                size_t wantedRuin = count;
                for (size_t i = 0; i < count; ++i) {
                    const PlayerAction& a = actions[i];
                    if (!inReach(i)) continue;
                    if (a.yieldsEach && yieldsKind(a, kind))
                        makers.push_back(i);
                    else if (!a.yieldsEach && yieldsKind(a, kind) && rank[i] < 0 && !behindItsOwnKind(i, kind))
                        oneOffs.push_back(i);
                    else if (a.producesOnceDone == kind && a.producedEachOnceDone > 0) {
                        ruins.push_back(i);
                        if (rank[i] >= 0 && wantedRuin == count) wantedRuin = i;
                    }
                }
                // Free piles and crates first, then the nearest.
                std::stable_sort(oneOffs.begin(), oneOffs.end(), [&](size_t a, size_t b) {
                    return std::make_tuple(!actions[a].pays.empty(), ways.price(a)) <
                           std::make_tuple(!actions[b].pays.empty(), ways.price(b));
                });
                auto takeOneOffs = [&](int upTo, bool freeOnly) {
                    int covered = 0;
                    for (size_t i : oneOffs) {
                        if (covered >= upTo) break;
                        if (freeOnly && !actions[i].pays.empty()) continue;
                        changed |= want(i, kRankFeed);
                        covered += amountOf(actions[i].yields, kind);
                    }
                    return covered;
                };
                // A producer at work: as many trips as the shortfall takes.
                if (!makers.empty()) {
                    for (size_t i : makers) changed |= want(i, kRankFeed);
                    changed |=
                        setTrips(kind, makers[0], divideUp(deficit, amountOf(actions[makers[0]].yields, kind)));
                    continue;
                }
                int oneOffTotal = 0;
                for (size_t i : oneOffs) oneOffTotal += amountOf(actions[i].yields, kind);
                // Piles and crates that cover it all are quicker than a producer still to rebuild.
                if (wantedRuin == count && oneOffTotal >= deficit) {
                    takeOneOffs(deficit, false);
                    continue;
                }
                size_t ruin = wantedRuin;
                if (ruin == count && !ruins.empty()) {
                    ruin = *std::min_element(ruins.begin(), ruins.end(), [&](size_t a, size_t b) {
                        return std::make_tuple(ways.price(a), int(actions[a].pays.size())) <
                               std::make_tuple(ways.price(b), int(actions[b].pays.size()));
                    });
                    changed |= want(ruin, kRankGoal);
                }
                if (ruin < count) {
                    enabler[ruin] = true;
                    changed |= setTrips(kind, ruin, divideUp(deficit, actions[ruin].producedEachOnceDone));
                    // What rebuilding it costs of its own product, and what opening the way to it costs,
                    // has to come from the stock and the piles and crates this side: nothing makes more
                    // before it stands.
                    int ownCost = 0;
                    std::vector<bool> counted(count, false);
                    for (size_t i = 0; i < count; ++i) {
                        if (rank[i] < 0 || !enabler[i] || actions[i].producesOnceDone != kind) continue;
                        std::vector<size_t> group = ways.openers(i);
                        group.push_back(i);
                        for (size_t member : group) {
                            if (counted[member] || (member != i && actions[member].assigned > 0)) continue;
                            counted[member] = true;
                            ownCost += amountOf(actions[member].pays, kind);
                        }
                    }
                    const int gap = ownCost - onHand(kind) - plannedOneOffs(kind);
                    if (gap > 0) {
                        int got = takeOneOffs(gap, true);
                        if (got < gap) got = takeOneOffs(gap, false);
                        if (got < gap) shortOf[kind] = gap - got;
                    }
                    continue;
                }
                // Nothing makes enough: take what there is.
                takeOneOffs(deficit, false);
                shortOf[kind] = std::max(shortOf[kind], deficit - oneOffTotal);
            }
            if (!changed) return;
        }
    };
    feed();

    // The crew is the bottleneck when what is left to do would keep each worker busy for long, or nobody
    // is free and something wanted has nobody on it; then a house goes up, as long as its cost can be met
    // without starving the goals.
    const bool workerFree = lv.workers->isWorkerAvailable() != 0;
    float workLeft = 0;
    for (size_t i = 0; i < count; ++i)
        if (rank[i] >= 0 && !actions[i].yieldsEach) workLeft += actions[i].workSeconds;
    for (const auto& [kind, n] : trips)
        workLeft += float(n) * (actions[maker[kind]].yieldsEach ? actions[maker[kind]].workSeconds : kTripSeconds);
    // Long work is seen from the start: a lone worker builds the house before it starts on the rest.
    const bool longWork = workLeft > kLongWorkSeconds * float(std::max(lv.workers->workerCount, 1));
    if (longWork ||
        (!workerFree && wanted([](const PlayerAction& a) { return a.assigned == 0 && !a.unreachable; })))
        crewWasShort_ = true;
    bool houseUnderWay = false;
    for (size_t i = 0; i < count; ++i) {
        const PlayerAction& a = actions[i];
        if (a.crewOnceDone <= 0 || a.unreachable) continue;
        // Paid for or worked on: it is finished whatever else happens.
        if (a.assigned > 0 || a.pays.empty()) {
            want(i, kRankCrew);
            houseUnderWay = true;
        }
    }
    if (houseUnderWay) crewWasShort_ = false;
    // Under water a house is more hands only once there are suits for the hands there are.
    if (crewWasShort_ && !houseUnderWay && !suitsShort) {
        const std::map<int, int> need = needs();
        for (size_t i = 0; i < count; ++i) {
            const PlayerAction& a = actions[i];
            if (a.crewOnceDone <= 0 || a.unreachable) continue;
            bool affordable = true;
            for (const StockAmount& entry : a.pays) {
                const auto needed = need.find(entry.kind);
                const int spare = onHand(entry.kind) - (needed == need.end() ? 0 : needed->second);
                // Only a producer at work (or one wanted rebuilt) makes up for what a house takes; a pile
                // gives its wood once.
                bool renewable = false;
                for (size_t p = 0; p < count; ++p)
                    renewable |= inReach(p) && ((actions[p].yieldsEach && yieldsKind(actions[p], entry.kind)) ||
                                                (actions[p].producesOnceDone == entry.kind && rank[p] >= 0));
                if (spare < entry.amount && !renewable) affordable = false;
            }
            if (affordable) {
                want(i, kRankCrew);
                break;
            }
        }
    }
    feed();

    // Under showers what a shower would wreck (a house: more hands lost and its work to do again) is worth
    // having once the shield that covers it stands: a player who has seen a shower guards first. The
    // shield is wanted as early as more hands, and a house it covers waits while the shield could take
    // its builder.
    std::vector<size_t> guard(count, count);
    if (shelter.shields && lv.buildings) {
        auto covers = [](int shieldX, int shieldY, int x, int y) {
            return std::hypot(float(shieldX - x), float(shieldY - y)) * float(TILE_SIZE) < SHIELD_REACH;
        };
        for (size_t i = 0; i < count; ++i) {
            if (rank[i] < 0 || actions[i].crewOnceDone <= 0) continue;
            bool guarded = false;
            for (const auto& building : lv.buildings->buildings)
                if (dynamic_cast<const tBuildingShield*>(building.get()) &&
                    building->state == BUILDINGSTATE_BUILT &&
                    covers(building->gridX, building->gridY, actions[i].cellX, actions[i].cellY))
                    guarded = true;
            for (size_t s = 0; s < count && !guarded && guard[i] == count; ++s) {
                const PlayerAction& shield = actions[s];
                if (!shield.shelters || !inReach(s) ||
                    !covers(shield.cellX, shield.cellY, actions[i].cellX, actions[i].cellY))
                    continue;
                guard[i] = s;
                want(s, kRankCrew);
            }
        }
    }

    for (const auto& [kind, n] : shortOf)
        if (n > 0)
            out.blocked.push_back(kindName(kind) + ": " + std::to_string(n) + " short for " + neededFor(kind, 0) +
                                  ", and nothing on the screen makes more");

    // A lamp in reach still to be built on the way to something wanted is kept for like a ruin to rebuild:
    // were its coral or scrap spent first, the dark ground behind it, and whatever lies there, stays shut.
    // The lamps further into the dark wait for their turn.
    for (size_t i = 0; i < count; ++i)
        if (rank[i] >= 0)
            for (size_t opener : ways.openers(i))
                if (actions[opener].lights && !actions[opener].unreachable && actions[opener].assigned == 0)
                    enabler[opener] = true;

    // What lies on the routes of the trips still to send (those of the supply plan, a first worker for each
    // wanted thing) is a cost of those routes, and changing it is worth what it saves them: a belt run the
    // wrong way is turned round, a venting pipe on the way is mended, first, as more hands they speed up
    // all the rest, when that saves more than doing it costs. A trip goes there and back the same way
    // unless a zip wire takes it out: a belt under both ways is as slow one way round as the other.
    bool routeChanges = false;
    for (size_t i = 0; i < count; ++i)
        routeChanges |= (!actions[i].turnsBelt.empty() || !actions[i].hazardCells.empty()) && inReach(i);
    if (routeChanges && lv.pathfinder) {
        Walks walks(lv);
        const Walks::Cell home{lv.workers->startingX, lv.workers->startingY};
        // The trips to each wanted thing, their ways there and back, and what one lost trip costs.
        struct Errand {
            size_t action = 0;
            int trips = 0;
            std::vector<Walks::Cell> there, back;
            float tripSeconds = 0;
        };
        std::vector<Errand> errands;
        for (size_t i = 0; i < count; ++i) {
            if (rank[i] < 0 || !actions[i].turnsBelt.empty()) continue;
            Errand e;
            e.action = i;
            for (const auto& [kind, n] : trips)
                if (maker[kind] == i) e.trips += n;
            if (!actions[i].yieldsEach && actions[i].assigned == 0) e.trips = std::max(e.trips, 1);
            if (e.trips == 0) continue;
            const Walks::Cell at = walks.standOn(actions[i].cellX, actions[i].cellY);
            e.there = walks.route(home, at);
            e.back = walks.route(at, home);
            e.tripSeconds = kStepSeconds * float(e.there.size() + e.back.size()) +
                            (actions[i].yieldsEach ? actions[i].workSeconds : 0);
            errands.push_back(std::move(e));
        }
        const std::map<int, int> need = needs();
        const int hands = std::max(lv.workers->workerCount, 1);
        for (size_t i = 0; i < count; ++i) {
            const PlayerAction& a = actions[i];
            if (a.assigned > 0 || !inReach(i) || rank[i] == kRankCrew) continue;
            if (a.turnsBelt.empty() && a.hazardCells.empty()) continue;
            const Walks::Cell at = walks.standOn(a.cellX, a.cellY);
            float cost = kStepSeconds * float(walks.route(home, at).size() + walks.route(at, home).size());
            float gain = 0;
            if (!a.turnsBelt.empty()) {
                for (const Errand& e : errands)
                    gain += float(e.trips) * (gainTurned(e.there, a.turnsBelt) + gainTurned(e.back, a.turnsBelt));
            } else {
                // A hazard drives a walker home about every other time he passes it: the trip is lost and
                // sent again. Mending it takes its work, shared by the hands it takes, and what it costs
                // has to be spare: the goals' stock is not spent on it.
                bool spare = true;
                for (const StockAmount& entry : a.pays) {
                    const auto needed = need.find(entry.kind);
                    spare &= onHand(entry.kind) - (needed == need.end() ? 0 : needed->second) >= entry.amount;
                }
                if (!spare && rank[i] < 0) continue;
                for (const Errand& e : errands) {
                    if (e.action == i) continue;
                    int passes = 0;
                    for (const auto* way : {&e.there, &e.back})
                        passes += std::any_of(way->begin(), way->end(), [&](const Walks::Cell& c) {
                            return std::find(a.hazardCells.begin(), a.hazardCells.end(), c) != a.hazardCells.end();
                        });
                    gain += float(e.trips * passes) * kHazardStrikeOdds * e.tripSeconds;
                }
                cost += a.workSeconds / float(std::clamp(a.capacity, 1, hands));
            }
            if (gain > cost + kPullMarginSeconds) want(i, kRankCrew);
        }
    }

    for (size_t i = 0; i < count; ++i)
        if (rank[i] >= 0) out.wants.push_back({int(i), rank[i]});
    // Enablers keep back of the stock what they cost, kind by kind, as far as the stock holds it; an enabler
    // out of reach keeps back what opens its way too, which is paid first.
    std::vector<std::map<int, int>> keptFor(count);
    std::map<int, int> kept;
    // Whether something wanted other than action `self` pays with a kind.
    auto paidWithKind = [&](int kind, size_t self) {
        for (size_t i = 0; i < count; ++i)
            if (i != self && rank[i] >= 0 && amountOf(actions[i].pays, kind) > 0) return true;
        return false;
    };
    std::vector<bool> keeping(count, false);
    // Whether another enabler, or a house wanted for more hands, pays with a kind.
    auto keptThingPaysWithKind = [&](int kind, size_t self) {
        for (size_t i = 0; i < count; ++i)
            if (i != self && (enabler[i] || (rank[i] == kRankCrew && actions[i].crewOnceDone > 0)) &&
                amountOf(actions[i].pays, kind) > 0)
                return true;
        return false;
    };
    // Five passes: the enablers that make what the other enablers or such a house cost (the sawmill before
    // the shed that eats its wood), then the house (the crew speeds up all that follows), then the enablers
    // whose product pays for other things, then the lamps (what lies behind them may pay for the rest),
    // then the rest.
    enum class Keep { feedsKept, crew, replenishing, lights, rest };
    for (const Keep pass : {Keep::feedsKept, Keep::crew, Keep::replenishing, Keep::lights, Keep::rest}) {
        for (size_t i = 0; i < count; ++i) {
            if (keeping[i]) continue;
            const int made = actions[i].producesOnceDone;
            bool keepsNow = false;
            if (pass == Keep::crew)
                keepsNow = rank[i] == kRankCrew && actions[i].crewOnceDone > 0;
            else if (enabler[i])
                keepsNow = pass == Keep::feedsKept      ? keptThingPaysWithKind(made, i)
                           : pass == Keep::replenishing ? paidWithKind(made, i)
                           : pass == Keep::lights       ? actions[i].lights
                                                        : true;
            if (!keepsNow) continue;
            std::vector<size_t> group = ways.openers(i);
            group.push_back(i);
            for (size_t member : group) {
                if (keeping[member]) continue;
                keeping[member] = true;
                for (const StockAmount& entry : actions[member].pays) {
                    const int share = std::clamp(stockAmount(lv, entry.kind) - kept[entry.kind], 0, entry.amount);
                    keptFor[member][entry.kind] += share;
                    kept[entry.kind] += share;
                }
            }
        }
    }
    auto keepsReserve = [&](size_t i) {
        for (const StockAmount& entry : actions[i].pays) {
            const auto own = keptFor[i].find(entry.kind);
            if (stockAmount(lv, entry.kind) - entry.amount <
                kept[entry.kind] - (own == keptFor[i].end() ? 0 : own->second))
                return false;
        }
        return true;
    };
    // Every wanted thing gets a first worker before any gets a second; then the lowest rank, then the
    // one with the smallest share of its places filled.
    auto key = [&](int i) {
        const PlayerAction& a = actions[size_t(i)];
        return std::make_tuple(a.assigned > 0, rank[size_t(i)], float(a.assigned) / float(std::max(a.capacity, 1)),
                               i);
    };
    for (const AutoplayPlan::Want& w : out.wants) {
        if (!actions[size_t(w.action)].clickable || !keepsReserve(size_t(w.action))) continue;
        const size_t shield = guard[size_t(w.action)];
        if (shield < count && actions[shield].assigned == 0 && actions[shield].clickable && keepsReserve(shield))
            continue;
        if (out.choice < 0 || key(w.action) < key(out.choice)) out.choice = w.action;
    }
    // Nothing wanted waits for its first worker: a spare one pulls a lever nobody has pulled yet, a short
    // walk, before it joins others at work.
    if (out.choice < 0 || actions[size_t(out.choice)].assigned > 0)
        for (size_t i = 0; i < count; ++i)
            if (actions[i].chore && actions[i].clickable) {
                out.choice = int(i);
                break;
            }
    return out;
}

}  // namespace testsupport
