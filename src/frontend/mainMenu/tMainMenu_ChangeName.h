// The name board that renames the current profile. Opened at start for a profile without a name, it hands
// over to the menu board; from the profile board, back to the profile board.
#pragma once

#include <memory>

#include "frontend/mainMenu/tMainMenu_NameBoard.h"

class tMainMenu_ChangeName : public tMainMenu_NameBoard {
public:
    static std::shared_ptr<tMainMenu_ChangeName> init(tMainMenu* menu);
    explicit tMainMenu_ChangeName(tMainMenu* menu) : tMainMenu_NameBoard(menu) {}

protected:
    std::string startingName() const override;
    void confirm(const std::string& name) override;
    int nextBoard() override;
};
