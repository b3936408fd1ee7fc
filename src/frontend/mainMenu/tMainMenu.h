// The main menu: a painted backdrop with drifting clouds, the character with the flower, the unrolling
// logo and the boards (menu, profiles, the two name boards, options), of which one is in charge at a time.
#pragma once

#include <memory>

#include "frontend/mainMenu/tMainMenuBoard.h"
#include "frontend/mainMenu/tMainMenu_ChangeName.h"
#include "frontend/mainMenu/tMainMenu_Logo.h"
#include "frontend/mainMenu/tMainMenu_Options.h"
#include "frontend/mainMenu/tMainMenu_Users.h"
#include "frontend/mainMenu/tMainMenu_Zevo.h"
#include "frontend/mainMenu/tMainMenu_board.h"
#include "frontend/mainMenu/tMainMenu_newUser.h"
#include "level/scenery/tSceneryCloudCollection.h"
#include "platform/graphics.h"
#include "shell/tScreen.h"

class tMainMenu : public tScreen {
public:
    void init();
    void doEvents() override;
    void draw() override;
    // While no board slides.
    bool waitsForPlayer() const override;

    // The board an action hands over to; null for none.
    tMainMenuBoard* boardFor(int action) const;

    platform::ImageRef backgroundClouds, backgroundTrees, backgroundGang;
    std::shared_ptr<tMainMenu_Zevo> zevo;
    std::shared_ptr<tMainMenu_Logo> logo;
    tSceneryCloudCollectionRef clouds;
    std::shared_ptr<tMainMenu_board> menuBoard;
    std::shared_ptr<tMainMenu_Users> userBoard;
    std::shared_ptr<tMainMenu_ChangeName> nameBoard;
    std::shared_ptr<tMainMenu_newUser> newBoard;
    std::shared_ptr<tMainMenu_Options> optionsBoard;
    // 1 while the name board opened at start because the profile had no name.
    int newUser = 0;
};
