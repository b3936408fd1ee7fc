// What the bonus levels' play tests share: a frame grabbed as a player sees it (kept as
// LEVEL_SHOTS/<prefix><name>.png when that folder is given) and the click on the result panel's Next.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/panels/tEndOfLevelPanel.h"
#include "level/tLevel.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "support/game_harness.h"

namespace testsupport {

inline platform::Pixmap grabShot(const std::string& prefix, const std::string& name) {
    platform::Pixmap shot = platform::GrabPixmap(0, 0, 1024, 768);
    if (const char* folder = std::getenv("LEVEL_SHOTS"))
        platform::SavePixmapPNG(shot, std::string(folder) + "/" + prefix + name + ".png");
    return shot;
}

// Plays on until the result panel offers its buttons, then clicks Next through the event queue.
inline void clickNext(GameHarness& game, tLevel& level) {
    tEndOfLevelPanel& panel = *level.endLevelPanel;
    for (int i = 0; i < 3000 && panel.substate < 7; ++i) game.runFrames(1);
    ASSERT_GE(panel.substate, 7);
    ASSERT_TRUE(panel.buttonNext);
    platform::testing::ClickMouse(int(panel.buttonNext->dx), int(panel.buttonNext->dy));
    const int state = g.gameState;
    for (int i = 0; i < 60 && g.gameState == state; ++i) game.runFrames(1);
}

}  // namespace testsupport
