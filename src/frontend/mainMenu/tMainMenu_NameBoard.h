// The name-entry board: the player types a name (letters, digits and blanks, at most 15) and confirms it
// with the tick or drops it with the cross. Its two kinds differ only in what the tick does with the name
// and where the board hands over afterwards.
#pragma once

#include <memory>
#include <string>

#include "frontend/mainMenu/tMainMenuBoard.h"
#include "platform/graphics.h"
#include "shell/tButton.h"

class tMainMenu_NameBoard : public tMainMenuBoard {
public:
    static constexpr size_t kMaxNameLength = 15;
    static constexpr int kBackspace = 8;

    explicit tMainMenu_NameBoard(tMainMenu* menu) : tMainMenuBoard(menu) {}

    // One typed character applied to the name being entered: an allowed character is added while there is
    // room, Backspace takes the last one away, anything else changes nothing.
    static std::string typed(std::string name, int character);

    void placeAt(float shown) override;
    void draw() override;

    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    std::shared_ptr<tButton> buttonOk, buttonCancel;
    std::string nameText;
    std::string titleText;
    float cursorTime = 0;
    int showCursor = 0;  // the cursor shows while above 0

protected:
    // Sets up the board's common parts with its title.
    void setUp(const std::string& titleId, float titleOffset);
    void doEvents_buttons() override;
    void doEvents_keepButtonsInPlace() override { doEvents_buttonPositions(); }
    void doEvents_buttonPositions();
    void doEvents_textEnter();
    void entered() override;

    // The name the board starts from while it slides in.
    virtual std::string startingName() const = 0;
    // What the tick does with a name that is not empty.
    virtual void confirm(const std::string& name) = 0;

private:
    float titleOffset_ = 0;
};
