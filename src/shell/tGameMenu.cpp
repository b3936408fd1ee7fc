/*
 * Builds the pause menu, carries its buttons along with the sliding board and turns their clicks
 * into changes of the global game state. Continue slides the board out, while the other three
 * buttons set the state to go to next and stop all sounds. An idle menu neither handles events nor
 * draws.
 */
#include "shell/tGameMenu.h"

#include "platform/graphics.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tButton.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
constexpr float kFirstButtonAboveCentre = 100;
constexpr float kButtonStep = 75;
constexpr float kTitleAboveCentre = 200;
}  // namespace

// Both look-ups depend on the current g.gameState, so it is overwritten last. A negative restart
// state leaves it as it is, but the sounds stop all the same.
void restartLevelKind(int levelNumber) {
    if (bl::restartTakesLevelNumber(g.gameState)) g.currentLevelNumber = levelNumber;
    const int restart = bl::restartStateOf(g.gameState);
    if (restart >= 0) g.gameState = restart;
    soundLib::stopAllSounds();
}

// On a 1024 by 768 virtual screen the menu waits at x = -512, with its centre at y = 384 and its
// buttons at 284, 359, 434 and 509.
std::shared_ptr<tGameMenu> tGameMenu::init(int levelNumber) {
    auto menu = std::make_shared<tGameMenu>();
    menu->img_Back = tImages::getImage("mm.menuBoard2");
    menu->dy = float(g.virtualHeight / 2);
    menu->dx = menu->StartingX = -float(g.virtualWidth / 2);
    menu->alpha = 1;
    menu->parentLevelNumber = levelNumber;
    menu->timeSoFar = 0;
    const float top = float(g.virtualHeight / 2) - kFirstButtonAboveCentre;
    const float x = menu->dx;
    menu->buttonContinue = tButton::newButton(x, top, "button.big.1", "[Level_Menu_Continue]", "standard.24");
    menu->buttonRestart =
        tButton::newButton(x, top + kButtonStep, "button.big.2", "[Level_Menu_RestartLevel]", "standard.24");
    menu->buttonExitLevel =
        tButton::newButton(x, top + 2 * kButtonStep, "button.big.1", "[Level_Menu_ExitLevel]", "standard.24");
    menu->buttonExitGame =
        tButton::newButton(x, top + 3 * kButtonStep, "button.big.2", "[Level_Menu_ExitGame]", "standard.24");
    menu->txtMenu = tss::gettxt("[Level_Menu_Title]");
    return menu;
}

void tGameMenu::doEvents() {
    if (state == PANEL_IDLE) return;
    // The board moves before its dx is copied to the buttons, so they are placed and handle events
    // at this frame's position. Their y stays as init set it.
    if (state != PANEL_SHOWN) doMovement();
    for (tButton* button :
         {buttonContinue.get(), buttonRestart.get(), buttonExitLevel.get(), buttonExitGame.get()}) {
        button->dx = dx;
        button->doEvents();
    }
    if (buttonContinue->hasBeenClicked == 1) {
        // The menu lives on after Continue, and a flag left at 1 would call moveOut again on each
        // later frame.
        buttonContinue->hasBeenClicked = 0;
        moveOut();
    }
    // The level is replaced by what follows, so these buttons keep their flags.
    if (buttonRestart->hasBeenClicked == 1) restartLevelKind(parentLevelNumber);
    if (buttonExitLevel->hasBeenClicked == 1) {
        g.gameState = STATE_AREA_SELECT_INIT;
        soundLib::stopAllSounds();
    }
    if (buttonExitGame->hasBeenClicked == 1) {
        g.gameState = STATE_MAIN_MENU_INIT;
        soundLib::stopAllSounds();
    }
}

void tGameMenu::draw() {
    if (state == PANEL_IDLE) return;  // waiting off the screen
    // The board is drawn first, so that the buttons and title lie on top of it.
    platform::DrawImage(img_Back, dx, dy);
    buttonContinue->draw();
    buttonRestart->draw();
    buttonExitLevel->draw();
    buttonExitGame->draw();
    tFonts::drawtxtMid(txtMenu, dx, dy - kTitleAboveCentre, "standard.36");
}
