#include "level/tutorial/tLevelTutorial.h"

#include "level/buildings/tBuildings.h"
#include "level/collectables/tCollectables.h"
#include "level/conversation/tConversation.h"
#include "level/levelScript.h"
#include "level/obstacles/tObstacles.h"
#include "level/panels/tEndOfLevelPanelBonus.h"
#include "level/panels/tLevelTime.h"
#include "level/panels/tResources.h"
#include "level/panels/tTargets.h"
#include "level/scenery/tScenery.h"
#include "level/tutorial/tArrow.h"
#include "level/workers/tWorkers.h"
#include "level/world/tPathfinding.h"
#include "level/world/tTiles.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/particles/tParticles.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tFonts.h"
#include "shell/tGameMenu.h"
#include "shell/tss.h"

namespace {
// Where the menu button stands for the whole tutorial: the dialogue never ends the way an opening scene
// does, so the clock's slide would leave the button below the screen until the last step. It stands at the
// bottom's middle, between the chief on the left and the elder on the right, where neither comes over it.
constexpr float kMenuButtonY = 720;
// The veil over a tutorial that waits for its window, the darker band its two lines stand on, and the lines.
constexpr float kWaitingVeilAlpha = 0.5f;
constexpr float kWaitingBandAlpha = 0.45f;
constexpr float kWaitingBandTop = 300;
constexpr float kWaitingBandHeight = 160;
constexpr float kWaitingTitleY = 320;
constexpr float kWaitingLineY = 400;

// Away from the window the tutorial stands still: a dimmed screen says that it waits and why.
void drawWaitingSign() {
    const float w = float(g.virtualWidth);
    const float h = float(g.virtualHeight);
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(kWaitingVeilAlpha);
    platform::DrawRect(0, 0, w, h);
    platform::SetAlpha(kWaitingBandAlpha);
    platform::DrawRect(0, kWaitingBandTop, w, kWaitingBandHeight);
    platform::SetAlpha(1);
    platform::SetColor(255, 255, 255);
    tFonts::drawtxtMid(tss::gettxt("[timerPaused]"), w / 2, kWaitingTitleY, "standard.36");
    tFonts::drawtxtMid(tss::gettxt("[Tutorial_Paused]"), w / 2, kWaitingLineY, "standard.24");
}
}  // namespace

void tLevelTutorial::loadLevelData() {
    loadScript(campaignLevelScriptPath(kScriptNumber));
}

void tLevelTutorial::init(int number) {
    levelNumber = number;
    // Without its script the tutorial still opens, as an empty level (the message has been shown).
    loadLevelData();
    images.fetch();
    scenery = tScenery::init(this);
    makeWorld(0);
    Conversation->hideButton = 1;
    Conversation->state = CONVERSATION_TUTORIAL;
    buildings->initDarkness();
    menuButton = tButton::newButton(770, 800, "button.small", "[Level_Menu_Title]", "standard.24");
    endLevelPanel = tEndOfLevelPanelBonus::init2(this);
    menuPanel = tGameMenu::init(levelNumber);
    parts = tParticles::init();
    tutorialArrow = tArrow::init();
    soundLib::playMusic(musicName, levelSceneryStyle, levelNumber);
    platform::FlushMouse();
}

void tLevelTutorial::doEvents() {
    if (menuPanel) menuPanel->doEvents();
    if (!menuPanelIdle()) return;
    // Away from the window the tutorial only waits; it opens no pause menu.
    if (platform::AppSuspended()) return;
    // The menu button sees the frame's click before the dialogue: a line is not gone on from by a click that
    // was meant for the menu.
    if (menuButton && endPanelIdle()) {
        if (conversationState() != CONVERSATION_OVER) {
            menuButton->dx = float(g.virtualWidth / 2);
            menuButton->dy = kMenuButtonY;
        }
        if (menuButton->state == BUTTON_NORMAL) menuButton->checkForClicks();
    }
    doEvents_world();
    if (parts) parts->doEvents();
    if (tutorialArrow) tutorialArrow->doEvents();
    if (endLevelPanel) endLevelPanel->doEvents();
    if (!endPanelIdle()) return;
    if (!menuButton) return;
    menuButton->doEvents();
    if (menuButton->hasBeenClicked != 1) return;
    menuButton->hasBeenClicked = 0;
    if (menuPanel) menuPanel->moveIn();
}

void tLevelTutorial::draw() {
    drawWorld();
    if (parts) parts->draw();
    if (resources) resources->draw();
    if (menuButton) menuButton->draw();
    if (workers) workers->draw_GUI();
    // The dialogue, then the arrow it points with over it: the bubble moves out of the way of what the
    // arrow shows, but not always of the arrow itself.
    if (Conversation) Conversation->draw();
    if (tutorialArrow) tutorialArrow->draw();
    if (menuPanel) menuPanel->draw();
    if (endLevelPanel) endLevelPanel->draw();
    if (platform::AppSuspended()) drawWaitingSign();
}
