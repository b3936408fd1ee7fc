#include "frontend/mainMenu/tMainMenuBoard.h"

#include <cmath>
#include <numbers>

#include "frontend/mainMenu/tMainMenu.h"
#include "shell/globals.h"

void tMainMenuBoard::doEvents() {
    switch (state) {
        case BOARD_ENTERING:
            whileEntering();
            if (slide(true)) {
                state = BOARD_SHOWN;
                entered();
            }
            break;
        case BOARD_SHOWN:
            doEvents_buttons();
            break;
        case BOARD_LEAVING:
            if (slide(false)) {
                state = BOARD_HIDDEN;
                if (tMainMenuBoard* next = parent->boardFor(nextBoard())) next->enter();
            }
            break;
        default:
            break;
    }
    doEvents_keepButtonsInPlace();
}

float tMainMenuBoard::fromTheRight(float shown) {
    const float hidden = 1.5f * float(g.virtualWidth);
    const float inPlace = float(g.virtualWidth / 2);
    return hidden + (inPlace - hidden) * shown;
}

void tMainMenuBoard::enter() {
    state = BOARD_ENTERING;
    moveTime = 0;
    placeAt(0);
}

void tMainMenuBoard::leave(int nextAction) {
    action = nextAction;
    state = BOARD_LEAVING;
    moveTime = 0;
}

bool tMainMenuBoard::slide(bool entering) {
    moveTime += g.gameDelta * 1000;
    // A click cuts the slide short and is used up by it, so the board handed over to in the same frame
    // still slides in, and no button under the pointer takes the click as well.
    if (moveTime >= moveTimeMax || g.mouseHit == 1) {
        g.mouseHit = 0;
        moveTime = 0;
        placeAt(entering ? 1.0f : 0.0f);
        return true;
    }
    const float eased = float(std::sin(std::numbers::pi / 2 * moveTime / moveTimeMax));
    placeAt(entering ? eased : 1 - eased);
    return false;
}
