/*
 * Starts the name entry from the current profile's name, writes the confirmed name back to it and
 * picks the board that follows.
 */
#include "frontend/mainMenu/tMainMenu_ChangeName.h"

#include "frontend/mainMenu/tMainMenu.h"
#include "shell/tUsers.h"

std::shared_ptr<tMainMenu_ChangeName> tMainMenu_ChangeName::init(tMainMenu* menu) {
    auto board = std::make_shared<tMainMenu_ChangeName>(menu);
    board->setUp("[mm_changename]", 120);
    return board;
}

std::string tMainMenu_ChangeName::startingName() const {
    return tUsers::currentUser ? tUsers::currentUser->name : std::string();
}

void tMainMenu_ChangeName::confirm(const std::string& name) {
    // The file keeps the old name until the next save point.
    if (tUsers::currentUser) tUsers::currentUser->name = name;
}

// The action given to leave is not used here. Clearing newUser makes later renames return to the
// profiles.
int tMainMenu_ChangeName::nextBoard() {
    if (parent->newUser != 1) return BOARD_ACTION_USERS;
    parent->newUser = 0;
    return BOARD_ACTION_MENU;
}
