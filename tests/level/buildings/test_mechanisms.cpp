// The temple's mechanisms: levers and conveyor levers, the broken pipes' steam and pipe lines, the power
// receptacles with their gates and bridges, and the bad level lines for them that must load and run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/buildings/tBuildingBridge.h"
#include "level/buildings/tBuildingConveyerLever.h"
#include "level/buildings/tBuildingGate.h"
#include "level/buildings/tBuildingLever.h"
#include "level/buildings/tBuildingPipes.h"
#include "level/buildings/tBuildingPowerReceptical.h"
#include "level/buildings/tBuildingZipWire.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "level/workers/tWorkers.h"
#include "level/world/TPathfinder.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"

namespace {

// A temple floor: platforms along row 6 from column 1 to 24 (the walkway row 5), home at (2, 5), the
// tiles, buildings and scenery made from the lines, at frames of a 64th of a second.
class Temple : public ::testing::Test {
protected:
    // A 64th of a second is a power of two, so a float holds it exactly and summed frames do not
    // drift: 192 frames are exactly 3 s. The frame counts in the tests below rest on this, at
    // 15.625 ms a frame.
    static constexpr float kFrame = 1.0f / 64;

    // The frame length, the random seed and the app state are set after the reset, so that the
    // reset cannot undo them. The fixed seed makes random choices repeat from run to run.
    void SetUp() override {
        resetProgramState();
        TPathfinder::reset();
        platform::SeedRnd(7);
        g.gameDelta = kFrame;
        g.appState = APP_RUNNING;
    }
    // Drops the buildings, workers and pathfinder while the fixture's level still exists, and
    // before the program state they ran with is reset.
    void TearDown() override {
        level.buildings.reset();
        level.workers.reset();
        level.pathfinder.reset();
        resetProgramState();
    }

    // Builds the level in steps: the script first, because the parts are made from it, then tiles,
    // resources, pathfinder and workers, and the buildings near the end. A test may call it again,
    // which replaces those parts, so pointers and references taken from an earlier load must not
    // be used afterwards. Passing false for floor leaves row 6 to the test's own lines, as the
    // bridge test needs for its gap.
    void load(const std::vector<std::string>& extra, bool floor = true) {
        std::vector<std::string> lines = {"StartingPeople(3)", "target_signaller()"};
        if (floor)
            for (int x = 1; x <= 24; ++x) lines.push_back("create_platform(" + std::to_string(x) + ",6)");
        lines.insert(lines.end(), extra.begin(), extra.end());
        level.useScript(lines);
        level.tiles = tTiles::init(&level);
        level.resources = tResources::init(&level);
        level.pathfinder = tPathfinding::init(&level);
        level.workers = tWorkers::init(&level);
        level.workers->startingX = 2;
        level.workers->startingY = 5;
        level.scenery = tScenery::init(&level);
        // The clock is constructed bare rather than through tLevelTime::init, so a test that needs
        // it running sets levelStarted itself.
        level.levelTime = std::make_shared<tLevelTime>();
        level.buildings = tBuildings::init(&level);
        // One update after the buildings exist, so tests can check closed cells and reach before
        // running a frame.
        level.pathfinder->update();
    }

    // Finds buildings by their real type, in the order of the level's building list. The pointers
    // are borrowed from that list and last until the next load.
    template <class Kind>
    std::vector<Kind*> all() {
        std::vector<Kind*> found;
        for (const auto& b : level.buildings->buildings)
            if (auto* one = dynamic_cast<Kind*>(b.get())) found.push_back(one);
        return found;
    }
    // With no such building the expectation fails, and a default-made static object stands in, so
    // the test goes on to report its failures instead of reading an empty vector. Kind therefore
    // needs a default constructor.
    template <class Kind>
    Kind& first() {
        auto found = all<Kind>();
        EXPECT_FALSE(found.empty());
        static Kind none;
        return found.empty() ? none : *found.front();
    }
    // The pathfinder runs before the buildings in each frame. A gate or bridge that opens its way
    // in the last frame is therefore not yet in the grid, and a test must update once more before
    // asking walkable.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            level.pathfinder->update();
            level.buildings->doEvents();
        }
    }
    // Tells whether the cell itself is free, not whether home can reach it. The grid is indexed by
    // column, then row, with no range check, so the cell must lie on the grid.
    bool walkable(int x, int y) const { return level.pathfinder->Grid[x][y] < 1; }
    // Lists directions by column from left to right, whatever order the belts were created in. A
    // column without a belt adds no entry, so columns 4 to 7 with nothing at 5 give three values,
    // not four.
    std::vector<int> beltDirections(int y, int x0, int x1) const {
        std::vector<int> dirs;
        for (int x = x0; x <= x1; ++x)
            for (const tTileRef& tile : level.tiles->tiles)
                if (tile->tileType == TILE_CONVEYER && tile->gridx == x && tile->gridy == y)
                    dirs.push_back(tile->convDir);
        return dirs;
    }
    // A worker that has just finished its time at `building`.
    tWorker& workerAt(tBuilding& building) {
        auto worker = tWorker::init(level.workers.get(), level.workers->startingX, level.workers->startingY,
                                    building.gridX, building.gridY, WORKERSTATE_GATHERING);
        worker->target_building = &building;
        // The worker list shares ownership, so the returned reference stays good after the local
        // handle is gone.
        level.workers->workers.push_back(worker);
        return *worker;
    }

    tLevel level;
};

// --- levers -------------------------------------------------------------------------------------------

TEST_F(Temple, ALeversArrowPointsByItsNumberAndAPullRaisesItsFlag) {
    struct Case {
        std::string line;
        int arrow;
    };
    // Numbers 1 to 4 turn the arrow by a quarter each, (n - 1) * 90, so lever_3 gives 180. A digit
    // past 4 and a letter both fall back to 0.
    const std::vector<Case> cases = {{"lever_1(5,5)", 0},   {"lever_2(5,5)", 90}, {"lever_3(5,5)", 180},
                                     {"lever_4(5,5)", 270}, {"lever_7(5,5)", 0},  {"lever_x(5,5)", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        load({c.line});
        auto& lever = first<tBuildingLever>();
        EXPECT_EQ(lever.state, BUILDINGSTATE_PRODUCING);
        EXPECT_EQ(lever.GatheringTime, 5);
        lever.draw();
        EXPECT_EQ(lever.arrowRotation, c.arrow);
        lever.production_workerFinished(&workerAt(lever));
        EXPECT_EQ(lever.switched, 1);
        EXPECT_EQ(lever.doorOpen, 1);
        // It shows thrown for a second and a half.
        frames(int(BUILDING_DOOR_OPEN_MS / 1000 / kFrame));
        // At 1.5 s and 64 frames a second, 96 frames have passed. The door is still open at
        // exactly 1500 ms, and two more frames take it past the limit.
        EXPECT_EQ(lever.doorOpen, 1);
        frames(2);
        EXPECT_EQ(lever.doorOpen, 0);
        EXPECT_EQ(lever.switched, 1);  // only the steering level lowers it
    }
}

TEST_F(Temple, AConveyorLeverTurnsTheRunAwayFromItAndTwoPullsRestoreIt) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // The side on which the lever found its run: 1 for right, -1 for left, 0 for none. The row
        // and the two columns after it give the stretch of belts to compare, and afterOnePull the
        // directions expected there.
        int dir;
        int y;
        int x0, x1;
        std::vector<int> afterOnePull;
    };
    // The lever looks at the cells diagonally below it. One at (5,7) finds a right run by the belt
    // at (6,8), and one at (5,8) a left run by the belt at (4,9). New belts run in direction 1,
    // and a pull makes that -1.
    const std::vector<Case> cases = {
        // Right run from (6,8); the belt at (3,8) beyond the gap is another run.
        {"right",
         {"create_conveyer(6,8)", "create_conveyer(7,8)", "create_conveyer(8,8)", "create_conveyer(3,8)",
          "building_conveyerLever(5,7)"},
         1,
         8,
         6,
         8,
         {-1, -1, -1}},
        {"left",
         {"create_conveyer(2,9)", "create_conveyer(3,9)", "create_conveyer(4,9)", "building_conveyerLever(5,8)"},
         -1,
         9,
         2,
         4,
         {-1, -1, -1}},
        // Runs on both sides: the right one is the lever's.
        {"both",
         {"create_conveyer(4,9)", "create_conveyer(6,9)", "create_conveyer(7,9)", "building_conveyerLever(5,8)"},
         1,
         9,
         4,
         7,
         {1, -1, -1}},
        // Nothing diagonally below, but a belt at the origin: a pull walks no run at all.
        {"none", {"create_conveyer(0,0)", "create_conveyer(5,9)", "building_conveyerLever(5,8)"}, 0, 9, 5, 5, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.lines);
        auto& lever = first<tBuildingConveyerLever>();
        EXPECT_EQ(lever.cDir, c.dir);
        EXPECT_EQ(lever.arrowRotation, 90);
        // The starting directions are read from the tiles, so the second pull is checked against
        // what the belts really did before the first.
        const std::vector<int> before = beltDirections(c.y, c.x0, c.x1);
        lever.production_workerFinished(&workerAt(lever));
        EXPECT_EQ(beltDirections(c.y, c.x0, c.x1), c.afterOnePull);
        // The lever's own state flips even in the case without a run: flag, arrow and door change
        // although no belt turns.
        EXPECT_EQ(lever.switched, 1);
        EXPECT_EQ(lever.arrowRotation, 270);
        EXPECT_EQ(lever.doorOpen, 1);
        EXPECT_EQ(lever.state, BUILDINGSTATE_PRODUCING);
        lever.production_workerFinished(&workerAt(lever));
        EXPECT_EQ(beltDirections(c.y, c.x0, c.x1), before);
        EXPECT_EQ(lever.switched, 0);
        EXPECT_EQ(lever.arrowRotation, 90);
        // The count is 2 although the flag is back at 0. Each case loads new buildings, so it
        // starts from zero.
        EXPECT_EQ(level.buildings->conveyorLeversSwitched, 2);  // every pull counts
        // A lever with no run must not treat cell (0,0) as the start of one, so the belt there
        // still has its first direction after two pulls.
        if (c.dir == 0) {
            EXPECT_EQ(beltDirections(0, 0, 0), std::vector<int>{1});
        }
    }
}

// --- pipes --------------------------------------------------------------------------------------------

TEST_F(Temple, ABrokenPipeIsQuietThenVentsInTurnsFromTheStartOfTheClockUntilMended) {
    load({"building_pipes(10,5)"});
    auto& pipe = first<tBuildingPipes>();
    // A reference to the live particle list, so later size checks see puffs as they are added.
    auto& puffs = level.workers->workerParticles->particles;
    const int phase = int(tBuildingPipes::kPhaseMillis / 1000 / kFrame);  // 384 frames
    // Two whole phases, 12 s, would include venting if the pipe timed itself without the level
    // clock.
    frames(2 * phase);
    EXPECT_EQ(pipe.steam, 0) << "the clock has not started";
    EXPECT_TRUE(puffs.empty());
    level.levelTime->levelStarted = 1;
    struct Phase {
        int steamAtEnd;
        bool puffs;
    };
    // The steam flag is read after a phase's last frame, when it has already switched for the next
    // one. The quiet phase thus ends at 1 without puffs, and the venting phase ends at 0 with its
    // puffs behind it.
    for (const Phase expected : {Phase{1, false}, Phase{0, true}, Phase{1, false}}) {
        // The count before the phase is kept because the list holds the puffs of earlier phases
        // too.
        const size_t before = puffs.size();
        frames(phase);
        EXPECT_EQ(pipe.steam, expected.steamAtEnd);
        // A puff every tenth of a second while venting: about 60 in a phase.
        if (expected.puffs)
            EXPECT_NEAR(double(puffs.size() - before), 60.0, 6.0);
        else
            EXPECT_LE(puffs.size() - before, 1u);
    }
    // Mended: its own piece of the line turns from broken to mended, and it never vents again.
    pipe.rebuilding_add(float(pipe.workToDo));
    EXPECT_EQ(pipe.state, BUILDINGSTATE_BUILT);
    // Each comparison adds 0 or 1. No broken piece and one mended piece together show that the
    // break was swapped for a mended piece and not covered by an extra one.
    int broken = 0, mended = 0;
    for (const auto& piece : level.scenery->background) {
        broken += piece->frame == tBuildingPipes::kBrokenFrame;
        mended += piece->frame == tBuildingPipes::kMendedFrame;
    }
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(mended, 1);
    const size_t after = puffs.size();
    // Three phases are longer than a full quiet and venting cycle, so a pipe still venting would
    // add puffs here whatever point of its cycle it was mended at.
    frames(3 * phase);
    EXPECT_EQ(puffs.size(), after);
}

// Repairers stand at the break itself, within a pixel of the pipe's middle, not spread along the line.
TEST_F(Temple, APipesRepairersStandAtItsBreak) {
    load({"building_pipes(10,5)"});
    auto& pipe = first<tBuildingPipes>();
    // With nothing left to pay, missing stock cannot be what takes a worker off the job.
    pipe.rebuildingResources->resources.clear();
    std::vector<tWorker*> crew;
    for (int i = 0; i < 6; ++i) {
        // Start and target are the pipe's own cell, so there is no walk to wait for, and the
        // offset checked below is the place taken within that cell.
        auto worker = tWorker::init(level.workers.get(), pipe.gridX, pipe.gridY, pipe.gridX, pipe.gridY,
                                    WORKERSTATE_BUILDING);
        worker->target_building = &pipe;
        level.workers->workers.push_back(worker);
        crew.push_back(worker.get());
    }
    // Just the workers are stepped, for about half a second. Nothing here adds work to the pipe
    // through the building loop.
    for (int i = 0; i < 30; ++i) level.workers->doEvents();
    for (const tWorker* worker : crew) {
        EXPECT_EQ(worker->state, WORKERSTATE_BUILDING);
        EXPECT_LE(std::fabs(worker->gridXoffset), 1.0f);
    }
}

TEST_F(Temple, APipeLineCrossesTheScreenAndNeverRunsThroughAnotherPipe) {
    // A line's direction is drawn at random, so several seeds are tried. The seed is set before
    // the load because the direction is chosen while the buildings are made, and the trace names
    // the seed that failed.
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        platform::SeedRnd(seed);
        load({"building_pipes(5,5)", "building_pipes(12,9)", "building_pipes(20,3)", "building_pipes(8,14)"});
        const auto pipes = all<tBuildingPipes>();
        ASSERT_EQ(pipes.size(), 4u);
        for (const tBuildingPipes* pipe : pipes) {
            EXPECT_GE(pipe->rotation, 0);
            EXPECT_LE(pipe->rotation, 180);
            for (const tBuildingPipes* other : pipes) {
                if (other == pipe) continue;
                float toOther = std::atan2(other->dy - pipe->dy, other->dx - pipe->dx) * 180 / 3.14159265f;
                // Reduces the difference to the angle between two lines without a sense of
                // direction, from 0 to 90 degrees. With the other pipe at -170 and the line at 5,
                // the difference is 175, and the smaller of 175 and 5 is 5: nearly in line, though
                // the raw angles look far apart.
                float off = std::fmod(std::fabs(toOther - pipe->rotation), 180.0f);
                off = std::min(off, 180 - off);
                EXPECT_GE(off, 19.0f) << "the line points at another pipe";
            }
        }
    }
    // A level line: the pieces run from beyond one edge to beyond the other, the broken one last.
    load({"building_pipes(12,9)"});
    const auto& line = level.scenery->background;
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line.back()->frame, tBuildingPipes::kBrokenFrame);
    // Either axis may carry the line off the screen: a flat line passes the left and right edges,
    // a steep one the top and bottom. Each flag is set by one piece beyond its pair of edges.
    bool offLeftOrTop = false, offRightOrBottom = false;
    for (const auto& piece : line) {
        offLeftOrTop |= piece->dx < 0 || piece->dy < 0;
        offRightOrBottom |= piece->dx > float(g.virtualWidth) || piece->dy > float(g.virtualHeight);
    }
    EXPECT_TRUE(offLeftOrTop && offRightOrBottom);
}

TEST_F(Temple, WithEveryDirectionBlockedAPipeTakesOneOfTheLeastBlocked) {
    // One entry per degree, holding how strongly that direction is blocked. With 2 everywhere but
    // at 123 and 300, those two are the lowest, and twenty draws check that a random pick stays
    // among them.
    std::array<int, 360> blocked{};
    blocked.fill(2);
    blocked[123] = 1;
    blocked[300] = 1;
    for (int i = 0; i < 20; ++i) {
        const int d = tBuildingPipes::pickDirection(blocked);
        EXPECT_TRUE(d == 123 || d == 300) << d;
    }
    // Nine pipes round one block every degree of the middle one; the level still loads.
    std::vector<std::string> lines;
    // Five columns by three rows give the 15 pipes counted below, with the one at (12,9) in the
    // middle.
    for (int x : {4, 8, 12, 16, 20})
        for (int y : {3, 9, 15})
            lines.push_back("building_pipes(" + std::to_string(x) + "," + std::to_string(y) + ")");
    load(lines);
    EXPECT_EQ(all<tBuildingPipes>().size(), 15u);
}

// --- power, gates and bridges ---------------------------------------------------------------------------

TEST_F(Temple, AShutGateClosesItsCellUntilItsReceptacleIsBuiltAndItsDoorIsUp) {
    // Gates pair with receptacles by number. The second receptacle stands at column 10, between
    // the gates at 8 and 12, so it needs the first gate open, and gate_3 has no receptacle at all.
    load({"gate_1(8,5)", "GatePower_1(4,5)", "gate_2(12,5)", "GatePower_2(10,5)", "gate_3(16,5)"});
    auto gates = all<tBuildingGate>();
    auto receptacles = all<tBuildingPowerReceptical>();
    ASSERT_EQ(gates.size(), 3u);
    ASSERT_EQ(receptacles.size(), 2u);
    for (int x : {8, 12, 16}) EXPECT_FALSE(walkable(x, 5)) << x;
    // Free in itself although it lies behind the first gate: a shut gate closes its own cell and
    // nothing else.
    EXPECT_TRUE(walkable(9, 5));
    // Home cannot reach past the first gate.
    EXPECT_EQ(receptacles[0]->canBeReached, 1);
    EXPECT_EQ(receptacles[1]->canBeReached, 0);

    // One unit of work finishes a receptacle. Its gate is marked built within the same call,
    // before any frame runs, while the gate with another number stays as it was.
    receptacles[0]->rebuilding_add(1);
    EXPECT_TRUE(receptacles[0]->isPowered());
    EXPECT_EQ(gates[0]->state, BUILDINGSTATE_BUILT);
    EXPECT_TRUE(gates[0]->isPowered());
    EXPECT_EQ(gates[1]->state, BUILDINGSTATE_REBUILDING);
    // The door takes 800 ms: still shut at 781 ms, open at 812.
    frames(50);
    EXPECT_EQ(gates[0]->open, 0);
    EXPECT_FALSE(walkable(8, 5));
    frames(2);
    EXPECT_EQ(gates[0]->open, 1);
    // The door opened in the last frame, after that frame's pathfinder update, so the grid needs
    // this one to free the cell and to carry reach on to the second receptacle.
    level.pathfinder->update();
    EXPECT_TRUE(walkable(8, 5));
    EXPECT_FALSE(walkable(12, 5));
    EXPECT_EQ(receptacles[1]->canBeReached, 1);
    // A second build of the first receptacle changes nothing; the gate without a power line stays shut.
    receptacles[0]->rebuilding_otherTasks();
    receptacles[1]->rebuilding_add(1);
    frames(60);
    EXPECT_EQ(gates[1]->open, 1);
    EXPECT_EQ(gates[2]->open, 0);
    EXPECT_FALSE(walkable(16, 5));
    // The built crystal glows in pulses.
    EXPECT_GE(receptacles[0]->crystalGlow, 0);
    EXPECT_LE(receptacles[0]->crystalGlow, 1);
}

TEST_F(Temple, GatesAndBridgesTakeNoClicksOnlyTheirReceptaclesDo) {
    // A bridge line's first digit gives its direction and its second its number, so bridge_1_2
    // belongs to bridgePower_2.
    load({"resource_crystals(5)", "gate_1(8,5)", "GatePower_1(4,5)", "bridge_1_2(14,5)", "bridgePower_2(6,5)"});
    for (auto* powered : std::vector<tBuilding*>{&first<tBuildingGate>(), &first<tBuildingBridge>()}) {
        // Reach is forced, so an unreachable building cannot be the reason the click is ignored.
        powered->canBeReached = 1;
        EXPECT_EQ(powered->buttons->visible, 0);
        g.mouseX = powered->buttons->dx;
        g.mouseY = powered->buttons->dy;
        g.mouseHit = 1;
        powered->doEvents();
        EXPECT_EQ(g.mouseHit, 1) << "the click was taken";
        EXPECT_EQ(level.workers->workersAssignedToBuilding(powered), 0);
    }
    // The click left over from the loop is cleared before the receptacle's turn.
    g.mouseHit = 0;
    auto& receptacle = *all<tBuildingPowerReceptical>().front();
    EXPECT_EQ(receptacle.buttons->visible, 1);
    g.mouseX = receptacle.buttons->dx;
    g.mouseY = receptacle.buttons->dy;
    g.mouseHit = 1;
    level.levelState = LEVELSTATE_PLAYING;
    // The counterpart to the loop: with the level in play and crystals in stock, a click on a
    // receptacle's button does send a worker.
    receptacle.doEvents();
    EXPECT_EQ(level.workers->workersAssignedToBuilding(&receptacle), 1);
}

TEST_F(Temple, APoweredBridgeRunsOutOverItsGapAndThenOpensTheRow) {
    struct Case {
        std::string line;
        int direction;
        std::vector<int> gap;  // the columns of the gap, nearest first
    };
    // The floor: columns 1 to 10 and 14 to 24 on row 6, a gap of three between.
    const std::vector<Case> cases = {
        {"bridge_1_1(10,5)", 1, {11, 12, 13}},
        {"bridge_7_1(10,5)", 1, {11, 12, 13}},  // every digit but 0 extends toward higher columns
        {"bridge_0_1(14,5)", -1, {13, 12, 11}},
        {"bridge_x_1(14,5)", -1, {13, 12, 11}},  // not a digit: read as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines = {c.line, "bridgePower_1(4,5)"};
        // Lays the two banks and leaves out columns 11 to 13. The load below passes false so that
        // the standard floor does not fill the gap.
        for (int x = 1; x <= 24; ++x)
            if (x < 11 || x > 13) lines.push_back("create_platform(" + std::to_string(x) + ",6)");
        load(lines, false);
        auto& bridge = first<tBuildingBridge>();
        EXPECT_EQ(bridge.direction, c.direction);
        // Three columns of 40 pixels each.
        EXPECT_FLOAT_EQ(bridge.platform_maxWidth, 120);
        // The bank's end cap sits in the first gap column, where the bridge starts, so it must be
        // gone. The cap on the far side is not checked.
        for (const tTileRef& tile : level.tiles->tiles)
            EXPECT_FALSE(tile->tileType == TILE_END && tile->gridx == c.gap.front() && tile->gridy == 6)
                << "the cap on the bridge's side is left";
        for (int x : c.gap) EXPECT_FALSE(walkable(x, 5));
        bridge.draw();  // folded: supports and gear only
        // 200 frames are 3.125 s, longer than the 3 s a powered bridge needs, so missing power is
        // what keeps it folded.
        frames(200);
        EXPECT_EQ(bridge.extended, 0) << "not powered";
        all<tBuildingPowerReceptical>().front()->rebuilding_add(1);
        EXPECT_EQ(bridge.state, BUILDINGSTATE_BUILT);
        // The run takes 3 s, which is 192 frames. At 191 the bridge is just short of its full
        // width, and two more frames bring it there.
        frames(191);  // 2.98 s
        EXPECT_EQ(bridge.extended, 0);
        EXPECT_LT(bridge.platform_width, 120);
        bridge.draw();
        frames(2);
        EXPECT_EQ(bridge.extended, 1);
        EXPECT_FLOAT_EQ(bridge.platform_width, 120);
        // The grid is updated before the buildings in a frame, so the finished bridge is first
        // seen one frame later.
        frames(1);
        for (int x : c.gap) EXPECT_TRUE(walkable(x, 5)) << x;
        // The bridge leaves platform on row 6, under the walkway row that has just become
        // walkable.
        for (int x : c.gap) EXPECT_EQ(level.tiles->isPlatformAt(x, 6), 1);
        bridge.draw();
    }
}

TEST_F(Temple, ABridgeWithNoFarBankSpansNothing) {
    // The floor covers columns 1 to 24, and each bridge points outward from its end, so neither
    // finds a platform to reach and both widths stay 0.
    load({"bridge_1_1(24,5)", "bridge_0_2(1,5)"});
    for (const auto* bridge : all<tBuildingBridge>()) EXPECT_FLOAT_EQ(bridge->platform_maxWidth, 0);
}

// --- zip wires ------------------------------------------------------------------------------------------

TEST_F(Temple, AZipWireHangsBetweenItsPostsAndTakesNoClicks) {
    // The posts pair by number, so the end post numbered 2 must not be taken for this wire.
    load({"zipwire_start_1(4,5)", "zipwire_end_1(14,5)", "zipwire_end_2(9,9)"});
    auto& wire = first<tBuildingZipWire>();
    EXPECT_EQ(wire.gridXend, 14);
    // Ten columns of 40 pixels.
    EXPECT_FLOAT_EQ(wire.dxe - wire.dx, 400);
    EXPECT_FLOAT_EQ(wire.dye, wire.dy);
    EXPECT_FLOAT_EQ(wire.zipWireX, (wire.dx + wire.dxe) / 2);
    EXPECT_FLOAT_EQ(wire.zipWireAngle, 0);
    // Moves the far end to row 10, five rows down: 200 pixels of drop over 400 across, about 26.6
    // degrees.
    wire.updateZipWireInfo(14, 10);
    EXPECT_NEAR(wire.zipWireAngle, std::atan2(200.0, 400.0) * 180 / 3.14159265, 1e-3);
    g.mouseX = wire.dx;
    g.mouseY = wire.dy;
    g.mouseHit = 1;
    wire.doEvents();
    EXPECT_EQ(g.mouseHit, 1);
    wire.draw();
}

// --- bad level lines --------------------------------------------------------------------------------------

TEST_F(Temple, BadMechanismLinesLoadAndRunWithoutAHang) {
    const std::vector<std::vector<std::string>> cases = {
        {"gate_1(30,5)", "GatePower_1(4,5)"},                      // the gate off the grid
        {"gate_1(8,5)", "GatePower_1(-4,5)"},                      // its receptacle off the grid
        {"gate_(8,5)", "GatePower_(4,5)"},                         // no digit
        {"gate_1(8,99)", "gate_2(-1,-1)"},                         // cells far off
        {"bridge_1_1(-3,5)", "bridgePower_1(4,5)"},                // the bridge off the grid
        {"bridge_1(10,5)", "bridge_(10,5)", "bridge_9_9(25,19)"},  // short lines, the grid's corner
        {"bridge_1_1(10,5)", "bridgePower_1(4,99)"},
        {"zipwire_start_1(4,5)", "zipwire_end_1(99,99)"},
        {"zipwire_end_3(4,5)", "zipwire_start_3(40,5)"},
        {"building_conveyerLever(0,0)", "create_conveyer(0,0)", "create_conveyer(1,1)"},
        {"building_conveyerLever(25,19)", "create_conveyer(26,20)"},
        {"building_pipes(5,5)", "building_pipes(5,5)", "building_pipes(5,5)"},  // stacked
        {"building_pipes(0,0)", "building_pipes(25,19)", "building_pipes(-10,3)"},
        {"lever_9(0,0)", "lever_(3,5)", "lever_1(3,-5)"},
    };
    for (const auto& lines : cases) {
        SCOPED_TRACE(lines.front());
        load(lines);
        // The clock is started, the receptacles are built and the conveyor levers pulled, so that
        // the mechanisms really run with their bad cells instead of just loading.
        level.levelTime->levelStarted = 1;
        for (auto* receptacle : all<tBuildingPowerReceptical>()) receptacle->rebuilding_add(1);
        for (auto* lever : all<tBuildingConveyerLever>()) lever->production_workerFinished(&workerAt(*lever));
        // 6.25 s, longer than a pipe's 6 s phase, a gate's 800 ms door or a three-column bridge's
        // 3 s run.
        frames(400);
        for (const auto& b : level.buildings->buildings) {
            // A bad line may be dropped or its building moved; the test accepts both, as long as
            // each building that remains has a cell on the grid and can be drawn.
            EXPECT_TRUE(isGridCell(b->gridX, b->gridY));
            b->draw();
        }
    }
}

}  // namespace
