// Clicking through the front end headless: where its buttons sit on screen, clicks that wait for a button
// to let go, and frames saved for a person to look at.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tUsers.h"
#include "support/game_harness.h"

namespace frontendtest {

using testsupport::GameHarness;

// Frames of a board's slide (700 ms) with room to spare.
constexpr int kSlideFrames = 50;
// A button reports its click 150 ms after it was pressed.
constexpr int kPressFrames = 12;
// The map's zoom and the board's fade-in (2000 ms).
constexpr int kZoomFrames = 135;

inline void click(GameHarness& game, float x, float y) {
    platform::testing::ClickMouse(int(x), int(y));
    game.runFrames(1);
}

// A click on a button and the frames until its click is reported and acted on.
inline void press(GameHarness& game, float x, float y) {
    click(game, x, y);
    game.runFrames(kPressFrames);
}

// Runs frames until the game is in `state`; false when it did not get there in `frames`.
inline bool runUntil(GameHarness& game, int state, int frames) {
    for (int i = 0; i < frames && g.gameState != state; ++i) game.runFrames(1);
    return g.gameState == state;
}

using testsupport::quitAndStartAgain;

// Saves the frame just drawn when GAME_TEST_FRAMES names a folder.
inline void grabFrame(const std::string& name) {
    const char* folder = std::getenv("GAME_TEST_FRAMES");
    if (!folder) return;
    platform::SavePixmapPNG(platform::GrabPixmap(0, 0, 1024, 768), std::string(folder) + "/" + name + ".png");
}

// Where things sit once the boards are in place.
struct MenuPlaces {
    static constexpr float kPlayY = 198, kChangeUserY = 275, kOptionsY = 352, kExitY = 429, kCentreX = 512;
    static constexpr float kNameOkX = 672, kNameCancelX = 552, kNameButtonsY = 504;
    static constexpr float kBackY = 644;
    static constexpr float kUsersNewX = 342, kUsersChangeNameX = 682, kUsersTopY = 214;
    static constexpr float kUsersLeftX = 172, kUsersRightX = 862, kUsersArrowsY = 414;
    static constexpr float kVolumeDownX = 612, kVolumeUpX = 812, kSoundY = 304, kMusicY = 384;
    static constexpr float kModeX = 712, kModeY = 474, kConversationsX = 712, kConversationsY = 554;
};

struct StoryPlaces {
    static constexpr float kNextX = 920, kNextY = 720;
};

struct LevelMenuPlaces {
    static constexpr float kCentreX = 512, kLeaveLevelY = 434;
};

// The tutorial question's tick and cross.
struct QuestionPlaces {
    static constexpr float kYesX = 442, kNoX = 582, kButtonsY = 500;
};

struct MapPlaces {
    static constexpr float kForestIconX = 140, kForestIconY = 505;
    static constexpr float kTempleIconX = 512, kTempleIconY = 234;
    static constexpr float kMapBackX = 960, kMapButtonsY = 730, kTutorialX = 710;
    static constexpr float kBoardBackX = 900, kBoardBackY = 710;
    // Level n of the forest board.
    static float levelX(int n) { return 700 + 120 * float((n - 1) % 3); }
    static float levelY(int n) { return 100 + 120 * float((n - 1) / 3); }
};

}  // namespace frontendtest
