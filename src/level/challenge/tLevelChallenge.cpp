#include "level/challenge/tLevelChallenge.h"

#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectables.h"
#include "level/conversation/tConversationChallenge.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tEndOfChallengeLevelPanel.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tScenery.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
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
    tiles = tTiles::init(this);
    resources = tResources::init(this);
    pathfinder = tPathfinding::init(this);
    workers = tWorkers::init(this);
    levelTime = tLevelTime::init(this, 0);
    buildings = tBuildings::init(this);
    obstacles = tObstacles::init(this);
    targets = tTargets::init(this);
    Conversation = tConversationChallenge::ConversationChallenge(challengeNumber, this);
    collectables = tCollectables::init(this);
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
