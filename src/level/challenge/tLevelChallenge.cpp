#include "level/challenge/tLevelChallenge.h"

#include "level/buildings/tBuildings.h"
#include "level/conversation/tConversationChallenge.h"
#include "level/panels/tEndOfChallengeLevelPanel.h"
#include "level/panels/tResources.h"
#include "level/scenery/tScenery.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tGameMenu.h"
#include "shell/tss.h"

void tLevelChallenge::init(int challengeNumber) {
    levelNumber = challengeNumber;
    loadLevelData();
    if (!scriptLoaded) {
        leaveUnplayable();
        return;
    }
    images.fetch();
    scenery = tScenery::init(this);
    // The tune is chosen by the style alone: a challenge's number is no campaign level's.
    soundLib::playMusic(musicName, levelSceneryStyle, 0);
    makeWorld(0);
    // The intro card in the place of an opening scene.
    Conversation = tConversationChallenge::ConversationChallenge(challengeNumber, this);
    buildings->initDarkness();
    menuButton = tButton::newButton(770, 800, "button.small", "[Level_Menu_Title]", "standard.24");
    endLevelPanel = tEndOfChallengeLevelPanel::init2(this);
    menuPanel = tGameMenu::init(levelNumber);
    parts = tParticles::init();
    resources->levelText =
        bl::replaceAll(tss::gettxt("[Challenge_topRightText]"), '%', std::to_string(challengeNumber));
    g.lastFrameMillis = platform::MilliSecs();
    platform::FlushMouse();
}

void tLevelChallenge::loadLevelData() {
    loadScript(challengeLevelScriptPath(levelNumber));
}

void tLevelChallenge::leaveUnplayable() {
    // An empty level would be won at once and record a result; the player goes back to the area's board.
    g.gameState = STATE_AREA_SELECT_INIT;
}

void tLevelChallenge::doEvents_ownParts() {
    if (parts) parts->doEvents();
}

void tLevelChallenge::draw_ownParts() {
    if (parts) parts->draw();
}
