// The achievement board: the achievements as flags on ropes, the earned totems stacked in the middle and a
// tooltip with the name and description of what is under the pointer. Entered with something new, it first
// celebrates: the new flags show their just-reached look for two seconds, then take their colours with
// fireworks. Its exit button leads on to where the campaign flow was going, else to the world map.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/graphics.h"
#include "shell/tScreen.h"
#include "shell/tUser.h"

class tButton;
class tEndingFireworks;

constexpr int ACHSCREEN_BROWSING = 0;
constexpr int ACHSCREEN_CELEBRATING = 1;

// Where the tooltip box of a text sits for a pointer position: its text area, before the box's margin.
struct AchievementTooltip {
    float x = 0, y = 0, w = 0, h = 0;
};

class tAchievementScreen : public tScreen {
public:
    platform::ImageRef imgBackground;
    platform::ImageRef imgRopes;
    platform::ImageRef imgFlag;
    platform::ImageRef imgIcon;
    std::array<platform::ImageRef, TOTEMS + 1> imgTotem;
    platform::ImageRef backBar;
    platform::ImageRef boxCorner;
    std::string dialogText;
    std::string fntName = "resource.12";
    std::string titleText;
    std::string newText;
    int state = ACHSCREEN_BROWSING;
    float newTimer = 0;  // ms
    std::shared_ptr<tButton> exitButton;
    std::shared_ptr<tEndingFireworks> particles;

    void init();
    void doEvents() override;
    void draw() override;
    // While it celebrates nothing.
    bool waitsForPlayer() const override { return state == ACHSCREEN_BROWSING; }
    void drawDialog();
    // The rounded box of the level's tooltips, in their colour.
    void drawBackbox(int x, int y, int w, int h);

    // The flag frame of an achievement: its colour once reached, the just-reached look until celebrated.
    static int flagFrameOf(int flagFrame, int achieved, int justAchieved);
    // The tooltip's text area for `text` ("|" between lines) with the pointer at (mouseX, mouseY), its box
    // (8 pixels wider on either side, 6 higher above and below) kept 5 pixels inside the screen.
    static AchievementTooltip tooltipFor(const std::string& text, const std::string& font, float mouseX,
                                         float mouseY);

private:
    void doEvents_browsing();
    void doEvents_celebrating();
    void doEvents_totems();
    void drawFlags();
    void drawTotems();
    // The totems' stack, lowest first, each at its centre; `shown` only the celebrated ones.
    template <class Visit>
    void forEachTotem(bool shownOnly, Visit visit);
    void burstAround(float x, float y);
};
