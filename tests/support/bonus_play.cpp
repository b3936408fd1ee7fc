/*
 * Helpers for played levels that grab the screen, saving it as a PNG only when LEVEL_SHOTS names a
 * folder, and click through the result panel.
 */
#include "support/bonus_play.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "level/panels/tEndOfLevelPanel.h"
#include "level/tLevel.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tButton.h"

namespace testsupport {

platform::Pixmap grabShot(const std::string& prefix, const std::string& name) {
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(shot, std::string(folder) + "/" + prefix + name + ".png");
    return shot;
}

// Waits up to 3000 frames for the panel to reach substate 7 with its button present, else records
// a test failure. True means that Next was clicked; the wait for a new game state ends after 60
// frames either way.
bool clickResultPanelNext(GameHarness& game, tLevel& level) {
    tEndOfLevelPanel& panel = *level.endLevelPanel;
    for (int i = 0; i < 3000 && panel.substate < 7; ++i) game.runFrames(1);
    if (panel.substate < 7 || !panel.buttonNext) {
        ADD_FAILURE() << "the result panel never offered Next (substate " << panel.substate << ")";
        return false;
    }
    platform::testing::ClickMouse(int(panel.buttonNext->dx), int(panel.buttonNext->dy));
    const int state = g.gameState;
    for (int i = 0; i < 60 && g.gameState == state; ++i) game.runFrames(1);
    return true;
}

}  // namespace testsupport
