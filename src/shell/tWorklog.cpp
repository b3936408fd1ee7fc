/*
 * Fills a list of lines in init, paints those that fit each frame, and turns a click or a number
 * key into a new g.gameState. Without the file the list stays empty, but the screen and its keys
 * still work.
 */
#include "shell/tWorklog.h"

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "shell/bl.h"
#include "shell/globals.h"

void tWorklog::init() {
    auto stream = platform::ReadFile("worklog.txt");
    if (!stream) {
        bl::writelog("Could not find worklog.txt");
        return;
    }
    while (!stream->eof()) worklog.push_back(stream->readLine());
    stream->close();
}

void tWorklog::doEvents() {
    // Every key is read each frame, so a hit never lingers; a later one wins.
    bool toMenu = platform::KeyHit(platform::KEY_SPACE) != 0;
    toMenu = g.mouseHit == 1 || toMenu;
    // KeyHit stands left of || so that short-circuiting cannot skip the read.
    toMenu = platform::KeyHit(platform::KEY_0 + 1) != 0 || toMenu;
    if (toMenu) g.gameState = STATE_MAIN_MENU_INIT;
    if (platform::KeyHit(platform::KEY_0 + 2)) g.gameState = STATE_TUTORIAL_INIT;
    if (platform::KeyHit(platform::KEY_0 + 3)) g.gameState = STATE_AREA_SELECT_INIT;
    if (platform::KeyHit(platform::KEY_0 + 4)) g.gameState = STATE_STORYBOARD_INIT;
}

void tWorklog::draw() {
    platform::Cls();
    platform::SetColor(0, 0, 0);
    drawLogText();
    platform::SetColor(255, 255, 255);
}

void tWorklog::drawLogText() {
    int y = 5;
    for (const auto& line : worklog) {
        // The 64th line lands at 5 + 63 * 12 = 761; the next, at 773, ends the loop.
        if (y > 768) break;
        platform::DrawText(line, 5, float(y));
        y += 12;
    }
    platform::DrawLine(760, 0, 760, 760);
    platform::DrawText("Click anywhere on the screen", 770, 5);
    platform::DrawText("To Continue", 770, 20);
}
