// The binary-switch bonus level: the levers' values and the sum they make, the two displays' timing, the
// door and the win, scripts with too few or too many levers, the autoplayer winning it through the main loop
// and frames of it as a player sees them. LEVEL_SHOTS=<folder> keeps those frames (binary<N>.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bonus/binary/tBinaryReadout.h"
#include "bonus/binary/tCalculatorDoor.h"
#include "bonus/binary/tLevelBinaryCalculator.h"
#include "bonus/bonusKinds.h"
#include "level/buildings/tBuildingLeverBin.h"
#include "level/buildings/tBuildings.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/workers/tWorker.h"
#include "level/workers/tWorkers.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "shell/tUsers.h"
#include "support/autoplayer.h"
#include "support/binary_pilot.h"
#include "support/bonus_play.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

// A deck with `levers` bit levers on it and the goal that waits for the machine; no opening scene.
std::string binaryScript(int levers) {
    std::string text = "LevelStyle(7)\nStartingPeople(4)\nLevelTime(150)\nGoodTime(90)\n";
    for (int x = 2; x <= 14; ++x) text += "create_platform(" + std::to_string(x) + ",14)\n";
    text += "building_chiefhut(8,13)\ntarget_signaller()\n";
    for (int i = 0; i < levers; ++i) text += "building_binaryLever(" + std::to_string(2 + i) + ",13)\n";
    return text;
}

// The binary level made straight from a script of its own, run as the current screen.
struct BinaryRun {
    testsupport::TempDir data;
    std::unique_ptr<testsupport::GameHarness> game;
    std::shared_ptr<tLevelBinaryCalculator> level;

    explicit BinaryRun(int levers) {
        testsupport::linkBuiltData(data);
        const std::string path = data.file("levels/level4000.txt");
        std::remove(path.c_str());
        testsupport::writeFile(path, binaryScript(levers));
        game = std::make_unique<testsupport::GameHarness>(testsupport::HarnessOptions{.baseDir = data.path()});
        g.currentLevelNumber = 60;
        level = std::make_shared<tLevelBinaryCalculator>();
        level->init(BONUS_BINARY_CALCULATOR);
        const tBonusKind* kind = findBonusKind(BONUS_BINARY_CALCULATOR);
        screens.install(kind->runState, level);
        g.gameState = kind->runState;
    }

    tBinaryReadout& readout() { return *level->readout; }

    std::vector<tBuildingLeverBin*> levers() {
        std::vector<tBuildingLeverBin*> found;
        for (const auto& b : level->buildings->buildings)
            if (auto* lever = dynamic_cast<tBuildingLeverBin*>(b.get())) found.push_back(lever);
        return found;
    }

    // A worker finishes its throw of `lever`.
    void throwLever(tBuildingLeverBin& lever) {
        auto worker = tWorker::init(level->workers.get(), 8, 13, lever.gridX, lever.gridY, WORKERSTATE_GATHERING);
        lever.production_workerFinished(worker.get());
    }

    // Runs the readout alone for `millis` in steps of 50 ms.
    void runReadout(float millis) {
        g.gameDelta = 0.05f;
        for (float t = 0; t < millis; t += 50) readout().doEvents();
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : game->logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(BinaryRules, TheFourLeversAreWorthOneTwoFourAndEightAndTheSumIsTheBitsThatAreOn) {
    BinaryRun run(4);
    std::vector<tBuildingLeverBin*> levers = run.levers();
    ASSERT_EQ(levers.size(), 4u);
    for (tBuildingLeverBin* lever : levers) lever->br = &run.readout();
    std::vector<int> values;
    for (const tBuildingLeverBin* lever : levers) values.push_back(lever->number);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 4, 8}));
    // Bits on → the number the sum display counts up to.
    for (int bits = 0; bits < 16; ++bits) {
        SCOPED_TRACE(bits);
        run.readout().calculation = 0;
        for (tBuildingLeverBin* lever : levers) lever->switchOff();
        for (tBuildingLeverBin* lever : levers)
            if (bits & lever->number) run.throwLever(*lever);
        EXPECT_EQ(run.readout().calculation, bits);
        for (const tBuildingLeverBin* lever : levers) EXPECT_EQ(lever->switched, (bits & lever->number) ? 1 : 0);
        // Thrown again, every lever that was on takes its value back off.
        for (tBuildingLeverBin* lever : levers)
            if (lever->switched) run.throwLever(*lever);
        EXPECT_EQ(run.readout().calculation, 0);
    }
}

TEST(BinaryRules, TheNumbersSomeLeversCanMake) {
    struct Case {
        std::vector<int> values;
        std::vector<int> numbers;
    };
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (const Case& c : {Case{{1, 2, 4, 8}, all}, Case{{8, 4, 2, 1, 0}, all}, Case{{2, 8}, {2, 8, 10}},
                          Case{{4, 1, 2}, {1, 2, 3, 4, 5, 6, 7}}, Case{{0}, {}}, Case{{}, {}}}) {
        EXPECT_EQ(tBinaryReadout::makeableNumbers(c.values), c.numbers);
    }
}

TEST(BinaryRules, TheDisplaysBarsFillRowsOfFourFromTheTopLeft) {
    struct Case {
        int bar;
        float x, y;
    };
    for (const Case c : {Case{1, 60, 440}, Case{4, 180, 440}, Case{5, 60, 480}, Case{15, 140, 560}}) {
        float x = 0, y = 0;
        tBinaryReadout::barPosition(120, 500, c.bar, x, y);
        EXPECT_EQ(x, c.x) << c.bar;
        EXPECT_EQ(y, c.y) << c.bar;
    }
}

TEST(BinaryRules, AMatchCountsOnlyOnceTheShownSumHasCaughtUpWithTheLevers) {
    BinaryRun run(4);
    tBinaryReadout& readout = run.readout();
    std::vector<tBuildingLeverBin*> levers = run.levers();
    for (tBuildingLeverBin* lever : levers) lever->br = &readout;
    auto worth = [&](int value) {
        for (tBuildingLeverBin* lever : levers)
            if (lever->number == value) return lever;
        return levers[0];
    };
    // The pause runs from the end of the opening scene: 2000 ms, then the target appears bar by bar.
    run.level->Conversation.reset();
    run.runReadout(2000);
    EXPECT_EQ(readout.state, READOUT_PAUSE);
    run.runReadout(100);
    ASSERT_EQ(readout.state, READOUT_PREPARE);
    readout.doEvents();
    ASSERT_GE(readout.target, 1);
    ASSERT_LE(readout.target, 15);
    readout.target = 3;
    run.runReadout(3 * 300);
    ASSERT_EQ(readout.targetVisible, 3);
    ASSERT_EQ(readout.state, READOUT_WAITING);
    EXPECT_TRUE(readout.leversTakeWorkers());

    // 1 and 2 on: the shown sum climbs one bar every 250 ms; thrown back before it gets there, no match.
    run.throwLever(*worth(1));
    run.throwLever(*worth(2));
    run.runReadout(300);
    EXPECT_EQ(readout.calculationVisible, 1);
    run.throwLever(*worth(2));
    run.runReadout(1000);
    EXPECT_EQ(readout.calculationVisible, 1);
    EXPECT_EQ(readout.state, READOUT_WAITING);
    // And down to nothing, then up to the target: the match.
    run.throwLever(*worth(1));
    run.runReadout(300);
    EXPECT_EQ(readout.calculationVisible, 0);
    run.throwLever(*worth(1));
    run.throwLever(*worth(2));
    run.runReadout(900);  // a bar for every 300 ms in steps of 50: past 250 ms each
    EXPECT_EQ(readout.calculationVisible, 3);
    ASSERT_EQ(readout.state, READOUT_CHECK);
    EXPECT_FALSE(readout.leversTakeWorkers());
    // 600 ms later the levers are off, both displays empty and the door opens its first stage.
    run.runReadout(650);
    EXPECT_EQ(readout.state, READOUT_PAUSE);
    EXPECT_EQ(readout.pass, 2);
    EXPECT_EQ(readout.calculation + readout.calculationVisible + readout.target + readout.targetVisible, 0);
    for (const tBuildingLeverBin* lever : levers) EXPECT_EQ(lever->switched, 0);
    tCalculatorDoor& door = *run.level->door;
    EXPECT_EQ(door.state, CALCDOOR_OPENING);
    g.gameDelta = 0.05f;
    for (int i = 0; i < 20; ++i) door.doEvents();
    EXPECT_NEAR(door.yOffsetCurrent, 9, 0.01);
    for (int i = 0; i < 20; ++i) door.doEvents();
    EXPECT_EQ(door.state, CALCDOOR_IDLE);
    EXPECT_EQ(door.yOffset, 18);
    EXPECT_EQ(door.lightsOn, 1);
}

TEST(BinaryRules, TheFifthNumberWinsWhileTheDoorsLastStageIsStillOpening) {
    BinaryRun run(4);
    tBinaryReadout& readout = run.readout();
    readout.pass = 5;
    readout.state = READOUT_CHECK;
    run.runReadout(650);
    EXPECT_EQ(readout.state, READOUT_FINISHED);
    EXPECT_EQ(run.level->levelState, LEVELSTATE_COMPLETE);
    EXPECT_NE(run.level->endLevelPanel->state, PANEL_IDLE);
    EXPECT_EQ(run.level->door->state, CALCDOOR_OPENING);
    const auto& front = run.level->scenery->foreground;
    EXPECT_TRUE(std::any_of(front.begin(), front.end(), [](const tSceneryObjectRef& object) {
        return dynamic_cast<tEndingFireworks*>(object.get()) != nullptr;
    }));
    run.runReadout(5000);
    EXPECT_EQ(readout.state, READOUT_FINISHED);
}

// Too few or too many levers load, are logged, and every target they are given can be met; without a lever
// that has a value the displays stay dark and the skip button still leads on.
TEST(BinaryScripts, TooFewOrTooManyLeversLoadAndEveryTargetCanBeMet) {
    for (const int count : {0, 1, 3, 5, 9}) {
        SCOPED_TRACE(count);
        BinaryRun run(count);
        ASSERT_EQ(run.level->scriptLoaded, 1);
        std::vector<tBuildingLeverBin*> levers = run.levers();
        ASSERT_EQ(int(levers.size()), count);
        EXPECT_EQ(run.logged("levers instead of 4"), count > 0);
        std::vector<int> values;
        for (size_t i = 0; i < levers.size(); ++i) {
            // Only the first four in the script's order get values.
            if (i >= 4) {
                EXPECT_EQ(levers[i]->number, 0);
            }
            values.push_back(levers[i]->number);
        }
        const std::vector<int> makeable = tBinaryReadout::makeableNumbers(values);
        tBinaryReadout& readout = run.readout();
        run.level->Conversation.reset();
        for (int round = 0; round < 20; ++round) {
            readout.state = READOUT_PREPARE;
            readout.target = 0;
            run.runReadout(50);
            if (makeable.empty()) {
                EXPECT_EQ(readout.target, 0);
                continue;
            }
            EXPECT_NE(std::find(makeable.begin(), makeable.end(), readout.target), makeable.end())
                << readout.target;
        }
        if (count == 0) {
            EXPECT_TRUE(run.logged("can make no number"));
        }
        // The whole level runs on without a hang, and the skip button comes in.
        run.game->runFrames(200);
        EXPECT_EQ(run.level->levelState, LEVELSTATE_PLAYING);
        EXPECT_TRUE(run.level->skipButtonY);
    }
}

}  // namespace

namespace {

tLevelBinaryCalculator* binaryLevel() {
    return liveScreen<tLevelBinaryCalculator>(STATE_BINARY_CALCULATOR_RUN).get();
}

TEST(BinaryPlay, TheAutoplayerLearnsTheLeversSetsFiveNumbersAndGoesOnToTheStory) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game);
    ASSERT_TRUE(player.openBonusLevel(BONUS_BINARY_CALCULATOR, 60));
    tLevelBinaryCalculator* level = binaryLevel();
    ASSERT_TRUE(level);
    const testsupport::AutoplayResult result = player.play();
    std::cout << result.summary() << "\n";
    for (const auto& click : result.clicks)
        std::cout << "  " << click.gameSeconds << " s: " << click.label << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_TRUE(result.missedClicks.empty()) << result.missedClicks.front();
    EXPECT_EQ(level->readout->pass, 6);
    ASSERT_TRUE(testsupport::clickResultPanelNext(game, *level));
    ASSERT_TRUE(tUsers::currentUser);
    EXPECT_GT(tUsers::currentUser->BonusScores[BONUS_BINARY_CALCULATOR], 0);
    EXPECT_EQ(g.currentStoryboardNumber, 5);
    EXPECT_TRUE(g.gameState == STATE_STORYBOARD_INIT || g.gameState == STATE_ACHIEVEMENTS_INIT ||
                (g.gameState == STATE_LEVEL_INIT && g.currentLevelNumber == 61))
        << g.gameState;
    for (const std::string& line : game.logLines())
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
}

// At a person's pace (a click no sooner than 0.6 s after what it answers, at most one every 1.2 s) the
// binary-switch level is won within its GoodTime: a person who knows what the levers are worth sets each
// number as the autoplayer does, once the first few switches have shown their worth.
TEST(BinaryPlay, IsWonAtAPlayersPaceWithinItsGoodTime) {
    testsupport::GameHarness game;
    testsupport::AutoplayOptions options;
    options.playerPace = true;
    testsupport::Autoplayer player(game, options);
    ASSERT_TRUE(player.openBonusLevel(BONUS_BINARY_CALCULATOR, 60));
    tLevelBinaryCalculator* level = binaryLevel();
    ASSERT_TRUE(level);
    const float goodSeconds = level->levelTime->levelGoodTime / 1000;
    const testsupport::AutoplayResult result = player.play();
    std::cout << "[ paced ] binary-switch level | paced " << result.gameSeconds << " s | GoodTime " << goodSeconds
              << " s | clicks " << result.clicks.size() << "\n";
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_EQ(level->readout->pass, 6);
    EXPECT_LE(result.gameSeconds, goodSeconds);
}

bool greenish(uint32_t pixel) {
    return platform::greenOf(pixel) > platform::redOf(pixel) + 40 && platform::greenOf(pixel) > 150;
}

TEST(BinaryPlay, FramesShowTheTargetTheSumTheLeversAndTheDoor) {
    testsupport::GameHarness game;
    testsupport::Autoplayer player(game, {.drawFrames = true});
    ASSERT_TRUE(player.openBonusLevel(BONUS_BINARY_CALCULATOR));
    tLevelBinaryCalculator* level = binaryLevel();
    ASSERT_TRUE(level);
    ASSERT_TRUE(player.passConversation());
    tBinaryReadout& readout = *level->readout;
    std::vector<tBuildingLeverBin*> levers;
    for (const auto& b : level->buildings->buildings)
        if (auto* lever = dynamic_cast<tBuildingLeverBin*>(b.get())) levers.push_back(lever);
    ASSERT_EQ(levers.size(), 4u);
    // In the pause the levers show no buttons.
    game.runFrames(30);
    ASSERT_EQ(readout.state, READOUT_PAUSE);
    platform::Pixmap paused = testsupport::grabShot("binary", "1-pause");
    for (int i = 0; i < 600 && readout.state != READOUT_WAITING; ++i) game.runFrames(1);
    ASSERT_EQ(readout.state, READOUT_WAITING);
    game.runFrames(2);
    platform::Pixmap shot = testsupport::grabShot("binary", "2-target");
    // Every target bar lit on the right, the sum display dark.
    for (int i = 1; i <= readout.targetVisible; ++i) {
        float x = 0, y = 0;
        tBinaryReadout::barPosition(tBinaryReadout::kTargetX, tBinaryReadout::kTargetY, i, x, y);
        EXPECT_TRUE(greenish(shot.at(int(x), int(y)))) << i << std::hex << " " << shot.at(int(x), int(y));
    }
    float x = 0, y = 0;
    tBinaryReadout::barPosition(tBinaryReadout::kSumX, tBinaryReadout::kSumY, 1, x, y);
    EXPECT_FALSE(greenish(shot.at(int(x), int(y))));
    // The buttons came with the waiting display.
    const tBuildingLeverBin& first = *levers[0];
    const int bx = int(first.buttons->dx), by = int(first.buttons->dy);
    EXPECT_NE(paused.at(bx, by), shot.at(bx, by)) << std::hex << paused.at(bx, by);

    // Levers thrown on, the sum counted up and two stages of the door open with their lamps.
    const int target = readout.target;
    int left = target;
    for (tBuildingLeverBin* lever : levers) {
        if (lever->number > left || lever->number == 0) continue;
        left -= lever->number;
        lever->switched = 1;
    }
    readout.calculation = 1;  // short of the target: no match while we look
    level->door->lightsOn = 2;
    level->door->yOffset = 36;
    game.runFrames(40);
    shot = testsupport::grabShot("binary", "3-sum");
    EXPECT_TRUE(greenish(shot.at(int(x), int(y))));
    // A lit lamp is amber, an unlit one is not.
    auto lamp = [&](int i) {
        const float a = float(i - 1) * 40 - 80;
        const float lx = tCalculatorDoor::kX + std::sin(a * float(M_PI) / 180) * 111 + 2;
        const float ly = tCalculatorDoor::kY - std::cos(a * float(M_PI) / 180) * 111;
        return shot.at(int(lx), int(ly));
    };
    EXPECT_GT(platform::redOf(lamp(1)), 200) << std::hex << lamp(1);
    EXPECT_LT(platform::redOf(lamp(5)), 150) << std::hex << lamp(5);
    // Through the parted leaves: the dark doorway at the door's centre.
    const uint32_t gap = shot.at(int(tCalculatorDoor::kX), int(tCalculatorDoor::kY));
    EXPECT_LT(platform::redOf(gap) + platform::greenOf(gap) + platform::blueOf(gap), 200) << std::hex << gap;
    readout.calculation = readout.calculationVisible;
    for (tBuildingLeverBin* lever : levers) lever->switched = 0;
    level->door->lightsOn = 5;
    level->door->yOffset = 90;
    readout.state = READOUT_FINISHED;
    level->levelState = LEVELSTATE_COMPLETE;
    level->endLevelPanel->activate();
    for (int i = 0; i < 1200 && level->endLevelPanel->state != PANEL_SHOWN; ++i) game.runFrames(1);
    testsupport::grabShot("binary", "4-won");
}

}  // namespace
