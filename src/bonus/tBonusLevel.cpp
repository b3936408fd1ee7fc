#include "bonus/tBonusLevel.h"

#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectables.h"
#include "level/conversation/tConversation.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tEndOfLevelPanelBonus.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tScenery.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/TQuorvinTween.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tGameMenu.h"

namespace {
constexpr float kSkipSlideSeconds = 1.0f;
constexpr float kButtonRowY = 800;
}  // namespace

tBonusLevel::~tBonusLevel() = default;

void tBonusLevel::useBonus(int number) {
    bonus = findBonusKind(number);
    if (!bonus)
        bl::writelog("There is no bonus level " + std::to_string(number) + "; it is played as an empty one.");
    levelNumber = number;
}

void tBonusLevel::init(int number) {
    startMusic();
    useBonus(number);
    loadLevelData();
    images.fetch();
    scenery = tScenery::init(this);
    tiles = tTiles::init(this);
    resources = tResources::init(this);
    pathfinder = tPathfinding::init(this);
    workers = tWorkers::init(this);
    levelTime = tLevelTime::init(this, clockSide());
    buildings = tBuildings::init(this);
    obstacles = tObstacles::init(this);
    targets = tTargets::init(this);
    Conversation = tConversation::init(this);
    collectables = tCollectables::init(this);
    buildings->initDarkness();
    makeButtonsAndPanels();
    addMachine();
    machineAdded();
    g.lastFrameMillis = platform::MilliSecs();
    platform::FlushMouse();
}

void tBonusLevel::makeButtonsAndPanels() {
    menuButton =
        tButton::newButton(menuButtonX(), kButtonRowY, "button.small", "[Level_Menu_Title]", "standard.24");
    const float skipX = bonus ? bonus->skipX : 770;
    const float skipY = bonus ? bonus->skipCreatedY : kButtonRowY;
    skipButton = tButton::newButton(skipX, skipY, "button.small", "[Conv_Skip]", "standard.24");
    endLevelPanel = tEndOfLevelPanelBonus::init2(this);
    menuPanel = tGameMenu::init(levelNumber);
}

void tBonusLevel::loadLevelData() {
    loadScript(bonusLevelScriptPath(levelNumber));
    if (scriptLoaded && !script.named("target_airship").empty()) return;
    if (scriptLoaded && !script.named("target_signaller").empty()) return;
    if (scriptLoaded)
        bl::writelog("The script of bonus level " + std::to_string(levelNumber) +
                     " has no goal that waits for its machine; only the machine can end it.");
}

void tBonusLevel::leaveUnplayable() {
    // A bonus level without its script still runs, empty; the skip button and the menu lead out of it.
}

void tBonusLevel::runTargets() {
    if (targets && !targets->targets.empty()) targets->doEvents();
}

void tBonusLevel::doEvents() {
    if (menuPanel) menuPanel->doEvents();
    if (!menuPanelIdle()) return;
    if (resources) resources->doEvents();
    if (Conversation) Conversation->doEvents();
    if (pathfinder) pathfinder->update();
    if (tiles) tiles->doEvents();
    if (buildings) buildings->doEvents();
    if (obstacles) obstacles->doEvents();
    if (workers) workers->doEvents();
    if (levelTime) levelTime->doEvents();
    runTargets();
    if (collectables) collectables->doEvents();
    if (scenery) scenery->doEvents();
    skipButtonEvents();
    if (endLevelPanel) endLevelPanel->doEvents();
    if (!endPanelIdle()) return;
    if (menuButton) menuButton->doEvents();
    openMenuOnRequest();
}

void tBonusLevel::draw() {
    if (scenery) scenery->draw_background();
    if (tiles) tiles->draw();
    if (buildings) buildings->draw();
    if (obstacles) obstacles->draw();
    if (collectables) collectables->draw();
    if (workers) workers->draw();
    if (scenery) scenery->draw_foreground();
    if (menuButton) menuButton->draw();
    if (skipButton) skipButton->draw();
    if (levelTime) levelTime->draw();
    if (Conversation) Conversation->draw();
    if (menuPanel) menuPanel->draw();
    if (endLevelPanel) endLevelPanel->draw();
}

void tBonusLevel::openMenuOnRequest() {
    const bool asked = (menuButton && menuButton->hasBeenClicked == 1) ||
                       platform::KeyHit(platform::KEY_ESCAPE) > 0 || platform::AppSuspended() ||
                       platform::KeyHit(platform::KEY_SPACE) > 0;
    if (!asked || !menuPanel) return;
    if (menuButton) menuButton->hasBeenClicked = 0;
    menuPanel->moveIn();
}

void tBonusLevel::skipButtonEvents() {
    if (!skipButton) return;
    const float hiddenY = bonus ? bonus->skipHiddenY : skipButton->dy;
    const float shownY = bonus ? bonus->skipShownY : skipButton->dy;
    if (conversationState() == CONVERSATION_OVER && !skipButtonY) {
        skipButtonY = TQuorvinTween::newTween();
        skipButtonY->StartNewTween(hiddenY, shownY, kSkipSlideSeconds, 0, "easeOutSine");
    }
    if (!endPanelIdle()) {
        if (skipButtonY && skipButtonY->CurrentValue == shownY)
            skipButtonY->StartNewTween(shownY, hiddenY, kSkipSlideSeconds, 0, "linear");
    } else {
        skipButton->doEvents();
    }
    if (skipButtonY) {
        skipButtonY->doEvents();
        skipButton->dy = skipButtonY->CurrentValue;
    }
    if (skipButton->hasBeenClicked != 1) return;
    skipButton->hasBeenClicked = 0;
    skip();
}

void tBonusLevel::skip() {
    soundLib::stopAllSounds();
    soundLib::stopMusic();
    if (bonus && g.currentLevelNumber == bonus->triggerLevel)
        bl::moveOnFromLevel(0);
    else
        g.gameState = STATE_AREA_SELECT_INIT;
}
