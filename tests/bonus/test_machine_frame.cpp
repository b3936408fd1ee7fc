// The frame the machine bonus levels share, played with the plain frame and a script of its own, before any
// of their machines exists: the fixed script of the bonus number, the skip button riding in from above and
// where it leads, the goals that never count, the clock and the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bonus/bonusKinds.h"
#include "bonus/tBonusLevel.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tTargets.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tButton.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

// A deck, the chief hut and the goal that waits for the machine; no opening scene.
void writeBonusScript(const testsupport::TempDir& data, int bonus) {
    std::string text = "LevelStyle(1)\nStartingPeople(2)\nLevelTime(200)\nGoodTime(100)\n";
    for (int x = 2; x <= 20; ++x) text += "create_platform(" + std::to_string(x) + ",14)\n";
    text += "building_chiefhut(10,13)\ntarget_signaller()\n";
    const std::string path = data.file("levels/level" + std::to_string(bonus * 1000) + ".txt");
    std::remove(path.c_str());
    testsupport::writeFile(path, text);
}

struct MachineRun {
    testsupport::TempDir data;
    std::unique_ptr<testsupport::GameHarness> game;
    std::shared_ptr<tBonusLevel> level;

    MachineRun(int bonus, int fromLevel) {
        testsupport::linkBuiltData(data);
        writeBonusScript(data, bonus);
        game = std::make_unique<testsupport::GameHarness>(testsupport::HarnessOptions{.baseDir = data.path()});
        const tBonusKind* kind = findBonusKind(bonus);
        g.currentLevelNumber = fromLevel;
        level = std::make_shared<tBonusLevel>();
        level->init(bonus);
        screens.install(kind->runState, level);
        g.gameState = kind->runState;
    }
};

TEST(MachineBonusFrame, TheSkipButtonRidesInFromAboveAndLeadsToTheNextStoryOrTheMap) {
    struct Case {
        int fromLevel;
        bool toStory;
    };
    for (const Case c : {Case{30, true}, Case{2, false}}) {
        SCOPED_TRACE(c.fromLevel);
        MachineRun run(BONUS_SIGNALLER, c.fromLevel);
        tBonusLevel& level = *run.level;
        EXPECT_EQ(level.levelNumber, 2);
        ASSERT_EQ(level.scriptLoaded, 1);
        EXPECT_EQ(level.skipButton->dx, 770);
        EXPECT_EQ(level.skipButton->dy, -100);
        EXPECT_EQ(level.menuButton->dx, 770);
        run.game->runFrames(2);
        ASSERT_TRUE(level.skipButtonY);
        run.game->runFrames(70);
        EXPECT_EQ(level.skipButton->dy, 50);
        // The machine's goal is never met by counting: nothing wins the level by itself.
        run.game->runFrames(200);
        EXPECT_EQ(level.levelState, LEVELSTATE_PLAYING);
        EXPECT_EQ(level.endLevelPanel->state, PANEL_IDLE);

        platform::testing::ClickMouse(int(level.skipButton->dx), int(level.skipButton->dy));
        for (int i = 0; i < 60 && g.gameState == STATE_SIGNALLER_RUN; ++i) run.game->runFrames(1);
        if (c.toStory) {
            EXPECT_EQ(g.currentStoryboardNumber, 3);
            EXPECT_TRUE(g.gameState == STATE_STORYBOARD_INIT || g.gameState == STATE_LEVEL_INIT) << g.gameState;
        } else {
            EXPECT_EQ(g.gameState, STATE_AREA_SELECT_INIT);
        }
    }
}

TEST(MachineBonusFrame, TheFinalLevelsSkipButtonHidesBelowTheScreen) {
    MachineRun run(BONUS_FINAL, 75);
    tBonusLevel& level = *run.level;
    EXPECT_EQ(level.skipButton->dx, 630);
    run.game->runFrames(2);
    ASSERT_TRUE(level.skipButtonY);
    EXPECT_GT(level.skipButton->dy, 720);
    run.game->runFrames(70);
    EXPECT_EQ(level.skipButton->dy, 720);
    level.endLevelPanel->activate();
    run.game->runFrames(70);
    EXPECT_EQ(level.skipButton->dy, 820);
}

}  // namespace
