// The pair level's machine and boxes on scripts of their own: the rules of a comparison as a table, scripts
// with too few or too many boxes, and the boxes' buttons while the machine thinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bonus/bonusKinds.h"
#include "bonus/pairs/tLevelFish.h"
#include "bonus/pairs/tpairMachine.h"
#include "level/buildings/tBuildingFishBox.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

// A sea deck (a diving suit in stock for every worker, so the crew may go under water), the chief hut, `boxes` fish boxes on two rows and the goal that waits for the machine.
void writePairScript(const testsupport::TempDir& data, int boxes) {
    std::string text = "LevelStyle(6)\nStartingPeople(3)\nLevelTime(200)\nGoodTime(100)\nresource_divingSuits(3)\n";
    for (int x = 1; x <= 24; ++x) text += "create_platform(" + std::to_string(x) + ",16)\n";
    text += "building_chiefhut(12,15)\n";
    for (int i = 0; i < boxes; ++i)
        text += "building_fishBox(" + std::to_string(1 + (i % 12) * 2) + "," + std::to_string(15 - 3 * (i / 12)) +
                ")\n";
    text += "target_signaller()\n";
    const std::string path = data.file("levels/level3000.txt");
    std::remove(path.c_str());
    testsupport::writeFile(path, text);
}

struct PairRun {
    testsupport::TempDir data;
    std::unique_ptr<testsupport::GameHarness> game;
    std::shared_ptr<tLevelFish> level;
    std::shared_ptr<tpairMachine> machine;
    std::vector<tBuildingFishBox*> boxes;

    explicit PairRun(int boxCount) {
        testsupport::linkBuiltData(data);
        writePairScript(data, boxCount);
        game = std::make_unique<testsupport::GameHarness>(testsupport::HarnessOptions{.baseDir = data.path()});
        g.currentLevelNumber = 45;
        level = std::make_shared<tLevelFish>();
        level->init(BONUS_FISH);
        screens.install(STATE_FISH_RUN, level);
        g.gameState = STATE_FISH_RUN;
        machine = level->machine();
        boxes = machine ? machine->boxes() : std::vector<tBuildingFishBox*>{};
    }

    // The machine's frames with a quarter of a second each, until it leaves `state` (or a limit).
    void stepWhile(int state) {
        g.gameDelta = 0.25f;
        for (int i = 0; i < 40 && machine->state == state; ++i) machine->doEvents();
    }
    // Opens the boxes at `indices` as a worker would and lets the machine compare them.
    void openAndCompare(const std::vector<size_t>& indices) {
        for (size_t i : indices) boxes[i]->state = BUILDINGSTATE_REBUILDING;
        stepWhile(PAIRMACHINE_WAITING);
        stepWhile(PAIRMACHINE_THINKING);
        machine->doEvents();
    }
    size_t stars() const { return level->parts->particles.size(); }
    size_t fireworks() const {
        return std::count_if(level->scenery->foreground.begin(), level->scenery->foreground.end(),
                             [](const auto& o) { return dynamic_cast<tEndingFireworks*>(o.get()) != nullptr; });
    }
};

TEST(PairMachine, AComparisonKeepsEverySymbolShownTwiceAndClosesTheRest) {
    struct Case {
        const char* what;
        std::vector<int> symbols;  // of the boxes opened together
        std::vector<int> after;    // their states after the comparison
    };
    constexpr int P = BUILDINGSTATE_BUILT, C = BUILDINGSTATE_PRODUCING;
    const Case cases[] = {
        {"a pair", {3, 3}, {P, P}},
        {"two strangers", {1, 2}, {C, C}},
        {"a pair and a third box", {4, 5, 4}, {P, C, P}},
        {"three strangers", {1, 2, 3}, {C, C, C}},
        {"two pairs at once", {2, 6, 6, 2}, {P, P, P, P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairRun run(12);
        ASSERT_TRUE(run.machine);
        ASSERT_EQ(run.boxes.size(), 12u);
        std::vector<size_t> opened;
        for (size_t i = 0; i < c.symbols.size(); ++i) {
            run.boxes[i]->symbolId = c.symbols[i];
            opened.push_back(i);
        }
        run.openAndCompare(opened);
        int pairs = 0;
        for (size_t i = 0; i < c.symbols.size(); ++i) {
            EXPECT_EQ(run.boxes[i]->state, c.after[i]) << "box " << i;
            pairs += c.after[i] == P;
        }
        for (size_t i = c.symbols.size(); i < run.boxes.size(); ++i) EXPECT_TRUE(run.boxes[i]->isClosed());
        EXPECT_EQ(run.machine->state, PAIRMACHINE_WAITING);
        // Each paired box gets its fan of eight stars.
        EXPECT_EQ(run.stars(), size_t(pairs) * 8);
        EXPECT_EQ(run.level->levelState, LEVELSTATE_PLAYING);
    }
}

TEST(PairMachine, OneOpenBoxWaitsAndTwoAreComparedAfterThinkingForOnePointSevenSeconds) {
    PairRun run(12);
    ASSERT_TRUE(run.machine);
    run.boxes[0]->state = BUILDINGSTATE_REBUILDING;
    g.gameDelta = 0.25f;
    for (int i = 0; i < 20; ++i) run.machine->doEvents();
    EXPECT_EQ(run.machine->state, PAIRMACHINE_WAITING);

    run.boxes[5]->state = BUILDINGSTATE_REBUILDING;
    run.machine->doEvents();
    ASSERT_EQ(run.machine->state, PAIRMACHINE_THINKING);
    g.gameDelta = 0.1f;
    for (int i = 0; i < 16; ++i) run.machine->doEvents();
    EXPECT_EQ(run.machine->state, PAIRMACHINE_THINKING) << run.machine->thinkTimer;
    g.gameDelta = 0.11f;
    run.machine->doEvents();
    EXPECT_EQ(run.machine->state, PAIRMACHINE_MATCHING);
    EXPECT_EQ(run.machine->thinkTimer, 0);
}

TEST(PairMachine, TheLastPairWinsTheLevelOnceAndStopsTheMachine) {
    PairRun run(12);
    ASSERT_TRUE(run.machine);
    std::map<int, std::vector<size_t>> bySymbol;
    for (size_t i = 0; i < run.boxes.size(); ++i) bySymbol[run.boxes[i]->symbolId].push_back(i);
    ASSERT_EQ(bySymbol.size(), 6u);
    for (const auto& [symbol, where] : bySymbol) {
        ASSERT_EQ(where.size(), 2u) << "symbol " << symbol;
        EXPECT_EQ(run.level->levelState, LEVELSTATE_PLAYING);
        run.openAndCompare(where);
    }
    EXPECT_EQ(run.machine->state, PAIRMACHINE_FINISHED);
    EXPECT_EQ(run.level->levelState, LEVELSTATE_COMPLETE);
    EXPECT_NE(run.level->endLevelPanel->state, PANEL_IDLE);
    EXPECT_EQ(run.fireworks(), 1u);
    run.stepWhile(PAIRMACHINE_FINISHED);
    EXPECT_EQ(run.fireworks(), 1u);
}

TEST(PairBoxes, WhileTheMachineThinksNoBoxTakesWorkersAndTheCrewIsCalledHome) {
    PairRun run(12);
    ASSERT_TRUE(run.machine);
    run.game->runFrames(3);  // the boxes find their machine
    tBuildingFishBox& waiting = *run.boxes[7];
    ASSERT_FALSE(waiting.pairMachine.expired());
    run.boxes[0]->state = BUILDINGSTATE_REBUILDING;
    run.game->runFrames(2);
    // One box open: the closed ones still offer their buttons.
    EXPECT_EQ(run.machine->state, PAIRMACHINE_WAITING);
    EXPECT_TRUE(waiting.buttons->active(false));
    // A worker sent to a box, then a second box opens: the worker is turned home.
    run.level->workers->sendWorkerToBuilding(&waiting, WORKERSTATE_GATHERING);
    ASSERT_EQ(run.level->workers->workersAssignedToBuilding(&waiting), 1);
    run.boxes[1]->state = BUILDINGSTATE_REBUILDING;
    run.game->runFrames(1);
    EXPECT_EQ(run.machine->state, PAIRMACHINE_THINKING);
    EXPECT_EQ(run.level->workers->workersAssignedToBuilding(&waiting), 0);
    run.game->runFrames(30);
    EXPECT_TRUE(waiting.isClosed());
}

TEST(PairBoxes, AWorkerOpensAClosedBoxAndLeavesAnOpenOrPairedOneAsItIs) {
    PairRun run(12);
    ASSERT_TRUE(run.machine);
    run.game->runFrames(3);  // the ways from the hut are worked out
    auto& crew = *run.level->workers;
    tBuildingFishBox& box = *run.boxes[7];
    crew.sendWorkerToBuilding(&box, WORKERSTATE_GATHERING);
    ASSERT_FALSE(crew.workers.empty());
    tWorker* worker = crew.workers.front().get();
    EXPECT_EQ(box.production_workerFinished(worker), 0);
    EXPECT_TRUE(box.isOpen());
    box.state = BUILDINGSTATE_BUILT;
    box.production_workerFinished(worker);
    EXPECT_TRUE(box.isPaired());
}

// Bad scripts: every one loads without a hang, deals each symbol to exactly two of the first twelve boxes,
// leaves the boxes without a partner open and empty, logs the count and can still be won.
TEST(PairScripts, TooFewOrTooManyBoxesLoadAndCanStillBeWon) {
    struct Case {
        int boxes;
        size_t played;  // boxes dealt a symbol
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{5, 4}, Case{11, 10}, Case{12, 12},
                         Case{13, 12}, Case{25, 12}}) {
        SCOPED_TRACE(c.boxes);
        PairRun run(c.boxes);
        ASSERT_TRUE(run.machine);
        ASSERT_EQ(run.boxes.size(), size_t(c.boxes));
        std::map<int, std::vector<size_t>> bySymbol;
        for (size_t i = 0; i < run.boxes.size(); ++i) {
            const tBuildingFishBox& box = *run.boxes[i];
            if (box.symbolId == FISHBOX_EMPTY) {
                EXPECT_TRUE(box.isPaired()) << "box " << i;
                continue;
            }
            EXPECT_LT(i, 12u) << "only the first twelve boxes play";
            EXPECT_TRUE(box.isClosed());
            bySymbol[box.symbolId].push_back(i);
        }
        EXPECT_EQ(bySymbol.size(), c.played / 2);
        for (const auto& [symbol, where] : bySymbol) {
            EXPECT_GE(symbol, 1);
            EXPECT_LE(symbol, FISHBOX_SYMBOLS);
            EXPECT_EQ(where.size(), 2u) << "symbol " << symbol;
        }
        bool logged = false;
        for (const std::string& line : run.game->logLines())
            logged = logged || line.find(" fish boxes") != std::string::npos;
        EXPECT_EQ(logged, c.boxes != 12);
        if (c.played == 0) continue;
        for (const auto& [symbol, where] : bySymbol) run.openAndCompare(where);
        EXPECT_EQ(run.level->levelState, LEVELSTATE_COMPLETE);
    }
}

}  // namespace
