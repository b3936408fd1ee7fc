// The name board that makes a new profile of the typed name and makes it current.
#pragma once

#include <memory>

#include "frontend/mainMenu/tMainMenu_NameBoard.h"

class tMainMenu_newUser : public tMainMenu_NameBoard {
public:
    static std::shared_ptr<tMainMenu_newUser> init(tMainMenu* menu);
    explicit tMainMenu_newUser(tMainMenu* menu) : tMainMenu_NameBoard(menu) {}

protected:
    std::string startingName() const override { return ""; }
    void confirm(const std::string& name) override;
};
