/*
 * Builds a bonus level in a fixed order and then runs and draws it frame by frame. The derived
 * level hooks in through the virtual steps that init calls, while the row found for the level's
 * number supplies positions and the campaign level that triggers it. Each frame goes to the pause
 * menu first, then to the world, and last to the ways out: skip button, result panel and menu
 * button. The row may be null, so each use of it has a fallback.
 */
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

void tBonusLevel::init(int number) {
    startMusic();
    makeLevel(number);
    // The buildings are used without a null check, so makeLevel has to run first.
    buildings->initDarkness();
    makeButtonsAndPanels();
    addMachine();
    // A separate step after addMachine, so that a level can set its machine up against the
    // finished world, as the tune level does when it checks its bells.
    machineAdded();
    startFirstFrame();
}

void tBonusLevel::makeLevel(int number) {
    bonus = findBonusKind(number);
    if (!bonus)
        bl::writelog("There is no bonus level " + std::to_string(number) + "; it is played as an empty one.");
    // Must be set before loadLevelData, which makes the script's path from it.
    levelNumber = number;
    loadLevelData();
    images.fetch();
    // The scenery first: the style it reads picks the tiles, and the loaders after it may fill its lists.
    scenery = tScenery::init(this);
    makeWorld(clockSide());
}

void tBonusLevel::startFirstFrame() {
    g.lastFrameMillis = platform::MilliSecs();
    // A click that started the level (on the board or the result panel before) is not the level's.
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
    // Either of the two goal names is enough. Their absence is only logged, and the level goes on
    // loading.
    if (scriptLoaded && !script.named("target_airship").empty()) return;
    if (scriptLoaded && !script.named("target_signaller").empty()) return;
    if (scriptLoaded)
        bl::writelog("The script of bonus level " + std::to_string(levelNumber) +
                     " has no goal that waits for its machine; only the machine can end it.");
}

void tBonusLevel::leaveUnplayable() {
    // A bonus level without its script still runs, empty; the skip button and the menu lead out of it.
}

void tBonusLevel::doEvents_targets() {
    if (targets && !targets->targets.empty()) targets->doEvents();
}

void tBonusLevel::doEvents() {
    if (menuPanel) menuPanel->doEvents();
    // While the pause menu is up, the frame ends here: the world stands still and neither the skip
    // button nor the result panel reacts.
    if (!menuPanelIdle()) return;
    doEvents_world();
    doEvents_leave();
}

void tBonusLevel::doEvents_leave() {
    skipButtonEvents();
    if (endLevelPanel) endLevelPanel->doEvents();
    // With the result panel showing, the menu button gets no events and the pause menu cannot be
    // opened over it.
    if (!endPanelIdle()) return;
    if (menuButton) menuButton->doEvents();
    doEvents_openMenu();
}

void tBonusLevel::draw() {
    drawWorld();
    drawOverWorld();
    if (menuButton) menuButton->draw();
    if (skipButton) skipButton->draw();
    if (levelTime) levelTime->draw();
    drawPanels();
}

// The order is the stacking: the result panel comes last and so covers the menu and the
// conversation.
void tBonusLevel::drawPanels() {
    if (Conversation) Conversation->draw();
    if (menuPanel) menuPanel->draw();
    if (endLevelPanel) endLevelPanel->draw();
}

void tBonusLevel::skipButtonEvents() {
    if (!skipButton) return;
    // Without a row both ends of the slide are the button's present y, so the tween runs but the
    // button stays where it is.
    const float hiddenY = bonus ? bonus->skipHiddenY : skipButton->dy;
    const float shownY = bonus ? bonus->skipShownY : skipButton->dy;
    // The tween doubles as the mark that the slide in has begun: it is created once, in the first
    // frame after the conversation is over.
    if (conversationState() == CONVERSATION_OVER && !skipButtonY) {
        skipButtonY = TQuorvinTween::newTween();
        skipButtonY->StartNewTween(hiddenY, shownY, kSkipSlideSeconds, 0, "easeOutSine");
    }
    if (!endPanelIdle()) {
        // The slide out starts only from the exact shown position. If the result panel appears
        // during the slide in, the button first arrives and then leaves; once it has moved off,
        // the test fails and the slide is not started again.
        if (skipButtonY && skipButtonY->CurrentValue == shownY)
            skipButtonY->StartNewTween(shownY, hiddenY, kSkipSlideSeconds, 0, "linear");
    } else {
        skipButton->doEvents();
    }
    // The tween moves on in both cases above, so a slide out goes on while the result panel is up
    // and the button itself takes no clicks.
    if (skipButtonY) {
        skipButtonY->doEvents();
        skipButton->dy = skipButtonY->CurrentValue;
    }
    if (skipButton->hasBeenClicked != 1) return;
    // The click is used up here, so that one press skips once.
    skipButton->hasBeenClicked = 0;
    skip();
}

void tBonusLevel::skip() {
    soundLib::stopAllSounds();
    soundLib::stopMusic();
    // Without a row there is no trigger level to compare with, and the way out is the area
    // selection.
    if (bonus && g.currentLevelNumber == bonus->triggerLevel)
        bl::moveOnFromLevel(0);
    else
        g.gameState = STATE_AREA_SELECT_INIT;
}
