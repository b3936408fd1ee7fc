// The pause menu of every level kind: a board that slides in from the left over the standing level, with
// continue, restart, leave-level and main-menu buttons.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"
#include "shell/tPanel.h"

class tButton;

class tGameMenu : public tPanel {
public:
    // The menu of the level numbered `levelNumber`, idle and off the screen's left edge.
    static std::shared_ptr<tGameMenu> init(int levelNumber);

    void doEvents() override;
    void draw() override;

    // The number of the level that owns the menu (what a restart plays again).
    int parentLevelNumber = 0;
    platform::ImageRef img_Back;
    std::string txtMenu;
    std::shared_ptr<tButton> buttonContinue;
    std::shared_ptr<tButton> buttonRestart;
    std::shared_ptr<tButton> buttonExitLevel;
    std::shared_ptr<tButton> buttonExitGame;
};

// Plays the level kind being played again from its create state. A campaign level restarts with its own
// number; the other kinds keep the campaign's level number, so that a bonus level reached through the
// campaign still leads on through the story.
void restartLevelKind(int levelNumber);
