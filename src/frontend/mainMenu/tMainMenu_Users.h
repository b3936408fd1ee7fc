// The profile board: the current player's name and total score, arrows to step through the profiles, and
// the ways to a new profile or a new name. It slides in from the right and out to the right.
#pragma once

#include <memory>
#include <string>

#include "frontend/mainMenu/tMainMenuBoard.h"
#include "platform/graphics.h"
#include "shell/tButton.h"

class tMainMenu_Users : public tMainMenuBoard {
public:
    static std::shared_ptr<tMainMenu_Users> init(tMainMenu* menu);
    explicit tMainMenu_Users(tMainMenu* menu) : tMainMenuBoard(menu) {}

    void placeAt(float shown) override;
    void draw() override;

    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    std::shared_ptr<tButton> buttonLeft, buttonRight, buttonChangeName, buttonNewUser, buttonBack;
    std::string titleText, userNameText, userScoreText;

protected:
    void doEvents_buttons() override;
    void doEvents_keepButtonsInPlace() override;
    void whileEntering() override;
};
