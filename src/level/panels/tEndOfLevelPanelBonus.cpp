/*
 * Fills an EndPanelLayout with the values for this panel, hands it with the level to the inherited
 * setUp, and supplies the two steps that differ here: storing the result and playing again.
 */
#include "level/panels/tEndOfLevelPanelBonus.h"

#include "level/tLevel.h"
#include "shell/bl.h"
#include "shell/tGameMenu.h"

std::shared_ptr<tEndOfLevelPanelBonus> tEndOfLevelPanelBonus::init2(tLevel* level) {
    EndPanelLayout layout;
    layout.stageAfterScores = 4;
    layout.fillRate = 1000;
    layout.starTurns = false;
    layout.showsBuildingAndResource = false;
    layout.timeLineY = -20;
    layout.ratingLabelY = 30;
    layout.ratingY[MERIT_BRONZE] = 30;
    layout.ratingY[MERIT_SILVER] = 20;
    layout.ratingY[MERIT_GOLD] = 17;
    layout.titleId = "[panel_endBonusLevel_title]";
    layout.titleNumbered = false;
    layout.screenshotPrefix = "Duzovuze_2_Screenshot_BonusLevel_";
    auto panel = std::make_shared<tEndOfLevelPanelBonus>();
    panel->setUp(level, layout);
    return panel;
}

// Called without a parent, this stores under level number 0 instead of reading through null;
// onRetry falls back the same way.
void tEndOfLevelPanelBonus::recordResult() {
    bl::saveUserBonusLevelData(parent ? parent->levelNumber : 0, totalScore, meritScore);
}

void tEndOfLevelPanelBonus::onRetry() {
    restartLevelKind(parent ? parent->levelNumber : 0);
}
