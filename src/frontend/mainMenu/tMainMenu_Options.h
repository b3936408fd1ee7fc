// The options board: effect and music volume, the screen mode of the next start and whether level
// conversations are shown. It changes the settings in memory; the settings file takes them at exit.
#pragma once

#include <memory>
#include <string>

#include "frontend/mainMenu/tMainMenuBoard.h"
#include "platform/graphics.h"
#include "shell/tButton.h"
#include "shell/tLabel.h"

class tMainMenu_Options : public tMainMenuBoard {
public:
    static std::shared_ptr<tMainMenu_Options> init(tMainMenu* menu);
    explicit tMainMenu_Options(tMainMenu* menu) : tMainMenuBoard(menu) {}

    // The rules of the buttons: up past 10 starts again at 1, down stops at 0; the screen mode goes
    // windowed, desktop resolution, native resolution and round again.
    static int volumeUp(int volume);
    static int volumeDown(int volume);
    static int nextScreenMode(int mode);
    // The text id of a mode's caption; a mode the game does not know shows as a window, which it opens.
    static std::string screenModeCaptionId(int mode);
    // The text id of the line that says what the mode does, likewise.
    static std::string screenModeDetailId(int mode);
    static std::string conversationCaptionId(int skipConversations);
    static std::string volumeText(int volume);

    void placeAt(float shown) override;
    void draw() override;

    platform::ImageRef img;
    float dx = 0;
    float dy = 0;
    std::shared_ptr<tButton> button_sv_up, button_sv_down, button_mv_up, button_mv_down, button_fullscreen,
        button_conversations, button_back;
    std::shared_ptr<tLabel> titleText, soundVolumeLabel, musicVolumeLabel, fullscreenlabel, conversationLabel,
        musicLevelLabel, soundLevelLabel, fullscreendetail;

protected:
    void doEvents_buttons() override;
    void doEvents_keepButtonsInPlace() override;
    int nextBoard() override { return BOARD_ACTION_MENU; }
};
