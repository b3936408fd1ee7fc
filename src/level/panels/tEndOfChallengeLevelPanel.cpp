/*
 * Adapts the shared result panel to challenge levels by changing layout values and overriding what
 * is recorded and where the buttons lead; the stages themselves run in the base class.
 */
#include "level/panels/tEndOfChallengeLevelPanel.h"

#include "level/achievements/tAchievements.h"
#include "level/tLevel.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"

std::shared_ptr<tEndOfChallengeLevelPanel> tEndOfChallengeLevelPanel::init2(tLevel* level) {
    EndPanelLayout layout;
    // A time score of 500 fills half the rainbow, 1500 clock milliseconds, which takes 1.5 seconds
    // at this rate.
    layout.fillRate = 1000;
    layout.rainbowRadius = 360;
    layout.retryX = 312;
    layout.menuX = 712;
    layout.hasNext = false;
    layout.screenshotPrefix = "Duzovuze_2_Screenshot_ChallengeLevel_";
    auto panel = std::make_shared<tEndOfChallengeLevelPanel>();
    panel->setUp(level, layout);
    return panel;
}

void tEndOfChallengeLevelPanel::recordResult() {
    // The base class sets both scores just before calling this.
    bl::saveUserChallengeLevelData(parent ? parent->levelNumber : 0, totalScore, meritScore);
    // Without a Next button a challenge never counts at its end; the last challenge still completes them all.
    tAchievements::challengeResultRecorded();
}

void tEndOfChallengeLevelPanel::onRetry() {
    g.gameState = STATE_CHALLENGE_INIT;
    soundLib::stopAllSounds();
}

void tEndOfChallengeLevelPanel::onMenu() {
    bl::moveOnFromLevel(parent ? parent->levelNumber : 0);
    soundLib::stopAllSounds();
}
