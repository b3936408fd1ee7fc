// The menu board: Play, Change user, Options and Exit, hung from the top of the screen, with the name board
// below it that welcomes the current player. It slides down into place and back up.
#pragma once

#include <memory>

#include "frontend/mainMenu/tMainMenuBoard.h"
#include "platform/graphics.h"
#include "shell/tButton.h"

class tMainMenu_board : public tMainMenuBoard {
public:
    static std::shared_ptr<tMainMenu_board> init(tMainMenu* menu);
    explicit tMainMenu_board(tMainMenu* menu) : tMainMenuBoard(menu) {}

    void placeAt(float shown) override;
    void draw() override;

    // Where Play leads for the current profile (the tutorial question once, the first story, or the map).
    static int playState();

    platform::ImageRef img;
    std::shared_ptr<tButton> buttonStart, buttonChangeUser, buttonOptions, buttonExit;
    float dx = 0;
    float dy = 0;
    platform::ImageRef bottomBoard;
    float bdx = 0;
    float bdy = 0;

protected:
    void doEvents_buttons() override;
    void doEvents_keepbuttonsinplace();
    void doEvents_keepButtonsInPlace() override { doEvents_keepbuttonsinplace(); }
};
