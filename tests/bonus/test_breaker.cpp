// The final bonus level's breaker board on scripts of its own: the rules of breakers and connections, the
// overloads that blow the consoles and then the mind, and scripts with too few or too many parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bonus/bonusKinds.h"
#include "bonus/breaker/tBonusLevelFinal.h"
#include "bonus/breaker/tCircuitBreaker.h"
#include "level/buildings/tBuildingAI.h"
#include "level/buildings/tBuildingConsole.h"
#include "level/buildings/tBuildingControlPanel.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/tBreakerSpeachBubble.h"
#include "level/scenery/tScenery.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/screens.h"
#include "shell/tPanel.h"
#include "shell/tss.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

// Builds a small level script from counts of parts, runs the final bonus level on it in a scratch
// data folder, and drives its breaker board directly instead of sending workers to the switches.
// Parts feeds finalScript, and FinalRun writes that text before the level is initialised, then
// keeps a pointer to the level's board. The tests set the breakers, activate the board and run
// frames until the judgement is over. They then read the result from the buildings, the speech
// bubbles, the log and the level's clock and end panel.
struct Parts {
    int panels = 5;
    int consoles = 1;
    int minds = 1;
    int levers = 1;
};

// A deck with the chief hut and the parts asked for; no opening scene.
std::string finalScript(const Parts& parts) {
    // One cursor x places the parts from left to right, so they never share a column. With the
    // defaults the mind stands at 4, the console at 7, the lever at 9 and the panels at 10 to 14.
    // With three consoles these move to 7, 9 and 11, the lever to 13 and the panels to 14 to 18.
    std::string text = "LevelStyle(8)\nStartingPeople(4)\nLevelTime(300)\nGoodTime(150)\n";
    for (int x = 1; x <= 30; ++x) text += "create_platform(" + std::to_string(x) + ",14)\n";
    text += "building_chiefhut(2,13)\n";
    int x = 4;
    for (int i = 0; i < parts.minds; ++i, x += 3) text += "building_ai(" + std::to_string(x) + ",13)\n";
    for (int i = 0; i < parts.consoles; ++i, x += 2) text += "building_console(" + std::to_string(x) + ",13)\n";
    for (int i = 0; i < parts.levers; ++i, x += 1) text += "building_controlLever(" + std::to_string(x) + ",13)\n";
    // The bound on x keeps panels on the deck, which ends at column 30; panels that would go past
    // it are dropped without a word, so very large counts give fewer panels than asked for.
    for (int i = 0; i < parts.panels && x < 30; ++i, x += 1)
        text += "building_controlPanel(" + std::to_string(x) + ",13)\n";
    return text + "target_signaller()\n";
}

struct FinalRun {
    // Declared before the harness because members are destroyed in reverse order: the folder must
    // outlive the game that uses its path.
    testsupport::TempDir data;
    std::unique_ptr<testsupport::GameHarness> game;
    std::shared_ptr<tBonusLevelFinal> level;
    // Not owned: it points into level->breaker and is valid only as long as the level keeps that
    // board.
    tCircuitBreaker* board = nullptr;

    explicit FinalRun(const Parts& parts) {
        testsupport::linkBuiltData(data);
        const std::string path = data.file("levels/level5000.txt");
        // The old entry goes first so that the write creates a new file. If the entry is a link,
        // writing through it would change the data set it points to.
        std::remove(path.c_str());
        testsupport::writeFile(path, finalScript(parts));
        game = std::make_unique<testsupport::GameHarness>(testsupport::HarnessOptions{.baseDir = data.path()});
        g.currentLevelNumber = 75;
        level = std::make_shared<tBonusLevelFinal>();
        level->init(BONUS_FINAL);
        screens.install(STATE_FINAL_BONUS_RUN, level);
        g.gameState = STATE_FINAL_BONUS_RUN;
        board = level->breaker.get();
        game->runFrames(1);
    }

    void lineUp() {
        // A row is joined when its breaker equals its connection, so copying the connections joins
        // the whole board. Rows count from 1, and slot 0 is left alone.
        for (int row = 1; row <= tCircuitBreaker::kRows; ++row) board->breakers[row] = board->connections[row];
    }
    // Sets off the overload and plays the judgement.
    void overload() {
        board->activate();
        // 160 frames are enough for the board to leave BREAKER_ACTIVATING. Afterwards it waits
        // again, or is finishing if the mind was blown.
        game->runFrames(160);
    }
    int standingConsoles() const { return count<tBuildingConsole>(false); }
    int standingMinds() const { return count<tBuildingAI>(false); }
    template <class Kind>
    int count(bool destroyed) const {
        // The destroyed field is a number, so it is reduced to a bool before the comparison; each
        // match then adds 1. Asking for false counts the parts still standing.
        int n = 0;
        for (const auto& b : level->buildings->buildings)
            if (auto* part = dynamic_cast<Kind*>(b.get())) n += (part->destroyed != 0) == destroyed;
        return n;
    }
    // The texts of the speech bubbles now in the foreground, with how long each stays.
    std::vector<std::pair<std::string, float>> bubbles() const {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& object : level->scenery->foreground)
            if (auto* bubble = dynamic_cast<tBreakerSpeachBubble*>(object.get()))
                out.emplace_back(bubble->speachtext, bubble->maxTime);
        return out;
    }
    bool says(const std::string& id) const {
        // Compares whole texts looked up by the same id, so the tests do not depend on the wording
        // in the text table.
        const std::string text = tss::gettxt(id);
        for (const auto& [said, time] : bubbles())
            if (said == text) return true;
        return false;
    }
    bool logged(const std::string& part) const {
        // Matches any part of a line, so an empty string is found as soon as the log holds one
        // line.
        for (const std::string& line : game->logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(CircuitBreaker, SwitchingFlipsOnlyTheRowsOfTheBoard) {
    FinalRun run({});
    tCircuitBreaker& board = *run.board;
    ASSERT_EQ(board.state, BREAKER_WAITING);
    struct Case {
        int row;
        bool flips;
    };
    for (const Case c :
         {Case{1, true}, Case{3, true}, Case{5, true}, Case{0, false}, Case{6, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.row);
        const auto before = board.breakers;
        board.switchBreaker(c.row);
        if (c.flips) {
            // Left and right are opposite numbers, so a flip is a change of sign. The second
            // switch undoes the first, which lets the comparison below serve both kinds of row.
            EXPECT_EQ(board.breakers[c.row], -before[c.row]);
            board.switchBreaker(c.row);
        }
        EXPECT_EQ(board.breakers, before);
    }
}

TEST(CircuitBreaker, ADealtLayoutHoldsOnlyLeftsAndRights) {
    FinalRun run({});
    // The layout is dealt anew each time, so many deals are checked rather than one lucky one.
    for (int deal = 0; deal < 50; ++deal) {
        run.board->doEvents_chooseLayout();
        for (int row = 1; row <= tCircuitBreaker::kRows; ++row) {
            EXPECT_TRUE(run.board->breakers[row] == BREAKER_LEFT || run.board->breakers[row] == BREAKER_RIGHT);
            EXPECT_EQ(std::abs(run.board->connections[row]), 1);
        }
    }
}

TEST(CircuitBreaker, ARowApartBypassesTheOverloadAndKeepsTheLayout) {
    FinalRun run({.consoles = 2});
    run.lineUp();
    // Exactly one row is set apart, which shows that a single unjoined row is enough to bypass the
    // overload.
    run.board->switchBreaker(4);
    const auto breakers = run.board->breakers;
    const auto connections = run.board->connections;
    // Activated by hand rather than through overload(), because the state during the judgement has
    // to be seen before the frames run.
    run.board->activate();
    EXPECT_EQ(run.board->state, BREAKER_ACTIVATING);
    EXPECT_FALSE(run.board->takesSwitches());
    EXPECT_TRUE(run.says("[Bonus_Final_overloadDetected]"));
    run.game->runFrames(160);
    EXPECT_EQ(run.board->state, BREAKER_WAITING);
    EXPECT_EQ(run.board->breakers, breakers);
    EXPECT_EQ(run.board->connections, connections);
    EXPECT_TRUE(run.says("[Bonus_Final_byPass]"));
    EXPECT_EQ(run.standingConsoles(), 2);
}

TEST(CircuitBreaker, EachLinedUpOverloadBlowsOneConsoleAndTheLastOneTheMind) {
    for (const int consoles : {0, 1, 3}) {
        SCOPED_TRACE(consoles);
        FinalRun run({.consoles = consoles});
        // With no consoles this loop is skipped and the first overload takes the mind; with three,
        // the mind goes at the fourth.
        for (int blown = 1; blown <= consoles; ++blown) {
            // Needed before every overload, since a blown console brings a new layout that may
            // have rows apart.
            run.lineUp();
            run.overload();
            EXPECT_EQ(run.standingConsoles(), consoles - blown);
            EXPECT_EQ(run.standingMinds(), 1);
            // The first standing console of the list goes.
            int seen = 0;
            for (const auto& b : run.level->buildings->buildings) {
                if (auto* console = dynamic_cast<tBuildingConsole*>(b.get())) {
                    // seen counts consoles in list order. After two overloads out of three, the
                    // first and second must read 1 and the third 0.
                    EXPECT_EQ(console->destroyed, ++seen <= blown ? 1 : 0);
                }
            }
            EXPECT_TRUE(run.says("[Bonus_Final_byPassFailed]"));
            // A new layout is dealt at once.
            EXPECT_EQ(run.board->state, BREAKER_WAITING);
        }
        const size_t explosionsBefore = run.level->scenery->foregroundParticles->particles.size();
        run.lineUp();
        run.overload();
        EXPECT_EQ(run.standingMinds(), 0);
        EXPECT_EQ(run.board->state, BREAKER_FINISHING);
        EXPECT_GE(run.level->scenery->foregroundParticles->particles.size(), explosionsBefore);
        // The clock stopped with the mind; the result panel waits five seconds.
        EXPECT_EQ(run.level->levelState, LEVELSTATE_COMPLETE);
        EXPECT_EQ(run.level->endLevelPanel->state, PANEL_IDLE);
        EXPECT_TRUE(run.says("[Bonus_Final_SelfDestruct]"));
        EXPECT_TRUE(run.says("[Bonus_Final_ByeBye]"));
        // The two bubbles last for different times: after these frames the farewell is gone while
        // the self-destruct warning still stands. The next 200 frames bring the end of the level.
        run.game->runFrames(200);
        EXPECT_FALSE(run.says("[Bonus_Final_ByeBye]"));
        EXPECT_TRUE(run.says("[Bonus_Final_SelfDestruct]"));
        run.game->runFrames(200);
        EXPECT_EQ(run.board->state, BREAKER_DONE);
        EXPECT_EQ(run.level->levelTime->levelEnded, 1);
        EXPECT_NE(run.level->endLevelPanel->state, PANEL_IDLE);
    }
}

TEST(CircuitBreaker, ScriptsWithTooFewOrTooManyPartsLoadAndCanStillBeWon) {
    struct Case {
        const char* name;
        Parts parts;
        const char* logLine;  // part of the line the check writes; empty for none
    };
    // Fields not named in a case keep the defaults of Parts, so "three panels" still has one
    // console, one mind and one lever.
    const Case cases[] = {
        {"no panels", {.panels = 0}, "0 control panels"},
        {"three panels", {.panels = 3}, "3 control panels"},
        {"seven panels", {.panels = 7}, "7 control panels"},
        {"no mind", {.consoles = 2, .minds = 0}, "0 machine minds"},
        {"two minds", {.minds = 2}, "2 machine minds"},
        {"nothing to destroy", {.consoles = 0, .minds = 0}, "0 machine minds"},
        {"no lever", {.levers = 0}, "no master lever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinalRun run(c.parts);
        EXPECT_TRUE(run.logged(c.logLine));
        EXPECT_EQ(run.board->state, BREAKER_WAITING);
        // Rows without a panel are dealt joined, so every layout can be lined up by the panels there are.
        const int rows = std::min(c.parts.panels, tCircuitBreaker::kRows);
        for (int deal = 0; deal < 20; ++deal) {
            run.board->doEvents_chooseLayout();
            for (int row = rows + 1; row <= tCircuitBreaker::kRows; ++row) EXPECT_TRUE(run.board->rowJoined(row));
        }
        // A panel past the fifth flips nothing.
        for (const auto& b : run.level->buildings->buildings)
            if (auto* panel = dynamic_cast<tBuildingControlPanel*>(b.get()); panel && panel->id > 5) {
                const auto before = run.board->breakers;
                run.board->switchBreaker(panel->id);
                EXPECT_EQ(run.board->breakers, before);
            }
        run.game->runFrames(30);
        // However many parts, overloads that line up end the level.
        for (int i = 0; i < 6 && run.board->state != BREAKER_FINISHING; ++i) {
            run.lineUp();
            run.overload();
        }
        EXPECT_EQ(run.board->state, BREAKER_FINISHING);
        if (c.parts.minds == 0) {
            EXPECT_TRUE(run.logged("no machine mind left"));
        }
        // As many frames as the two waits of 200 in the test above, enough to go from finishing to
        // done.
        run.game->runFrames(400);
        EXPECT_EQ(run.board->state, BREAKER_DONE);
    }
}

}  // namespace
