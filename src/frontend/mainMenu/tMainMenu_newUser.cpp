#include "frontend/mainMenu/tMainMenu_newUser.h"

#include "shell/tUsers.h"

std::shared_ptr<tMainMenu_newUser> tMainMenu_newUser::init(tMainMenu* menu) {
    auto board = std::make_shared<tMainMenu_newUser>(menu);
    // Where the change-name board has its title: 25 pixels higher it lay on the board's frame.
    board->setUp("[mm_enterNewUserName]", 120);
    return board;
}

void tMainMenu_newUser::confirm(const std::string& name) {
    tUsers::makeNewUserFromName(name);
}
