/*
 * Creates the menu's scenery and its five boards, then updates and draws them all every frame,
 * whichever is in charge; a hidden board merely keeps its buttons in place. init enters the first
 * board. After that control moves on by itself: a board that has slid off asks boardFor for the
 * board its action names and enters it.
 */
#include "frontend/mainMenu/tMainMenu.h"

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"

namespace {
constexpr float kTreesX = 765;
constexpr float kGangX = 746;
}  // namespace

void tMainMenu::init() {
    backgroundClouds = tImages::getImage("mm.background.clouds");
    backgroundTrees = tImages::getImage("mm.background.trees");
    backgroundGang = tImages::getImage("mm.background.gang");
    zevo = tMainMenu_Zevo::init();
    logo = tMainMenu_Logo::init();
    menuBoard = tMainMenu_board::init(this);
    userBoard = tMainMenu_Users::init(this);
    nameBoard = tMainMenu_ChangeName::init(this);
    newBoard = tMainMenu_newUser::init(this);
    optionsBoard = tMainMenu_Options::init(this);
    clouds = tSceneryCloudCollection::init("", 0, 0, 1, 1, 0, 0);

    // With no current profile at all the menu board opens. newUser is what later sends the name
    // board on to the menu instead of the profiles.
    if (tUsers::currentUser && tUsers::currentUser->name.empty()) {
        nameBoard->enter();
        newUser = 1;
    } else {
        menuBoard->enter();
    }
    soundLib::playMusic("Menu", 0, 0);
}

tMainMenuBoard* tMainMenu::boardFor(int action) const {
    switch (action) {
        case BOARD_ACTION_OPTIONS:
            return optionsBoard.get();
        case BOARD_ACTION_USERS:
            return userBoard.get();
        case BOARD_ACTION_MENU:
            return menuBoard.get();
        case BOARD_ACTION_NEW_USER:
            return newBoard.get();
        case BOARD_ACTION_CHANGE_NAME:
            return nameBoard.get();
        // BOARD_ACTION_NONE ends here as well, and the board that has left then enters nothing.
        default:
            return nullptr;
    }
}

void tMainMenu::doEvents() {
    zevo->doEvents();
    logo->doEvents();
    clouds->doEvents();
    // The order decides when a hand-over shows: a board entered by one earlier in this list takes
    // its first slide step in the same frame, one entered by a later board in the next frame.
    menuBoard->doEvents();
    userBoard->doEvents();
    nameBoard->doEvents();
    newBoard->doEvents();
    optionsBoard->doEvents();
}

bool tMainMenu::waitsForPlayer() const {
    for (const tMainMenuBoard* board :
         {static_cast<const tMainMenuBoard*>(menuBoard.get()), static_cast<const tMainMenuBoard*>(userBoard.get()),
          static_cast<const tMainMenuBoard*>(nameBoard.get()), static_cast<const tMainMenuBoard*>(newBoard.get()),
          static_cast<const tMainMenuBoard*>(optionsBoard.get())})
        if (board && (board->state == BOARD_ENTERING || board->state == BOARD_LEAVING)) return false;
    // Shown and hidden boards do not count as moving, and null ones are passed over, so before
    // init the answer is true.
    return true;
}

void tMainMenu::draw() {
    const float h2 = float(g.virtualHeight / 2);
    platform::DrawImage(backgroundClouds, float(g.virtualWidth / 2), h2);
    // Drawn after the sky and before the trees, so that the clouds pass behind the trees.
    clouds->draw();
    platform::DrawImage(backgroundTrees, kTreesX, h2);
    platform::DrawImage(backgroundGang, kGangX, h2);
    // The logo, the character's hill and his petals go behind the boards, so that they never hide a title,
    // a name or a button.
    logo->draw();
    zevo->draw();
    menuBoard->draw();
    userBoard->draw();
    nameBoard->draw();
    newBoard->draw();
    optionsBoard->draw();
}
