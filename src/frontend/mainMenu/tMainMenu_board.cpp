/*
 * Runs the main menu board and the name board at the bottom of the screen, which move together but
 * in opposite directions. One value, shown, drives both: placeAt turns it into dy and bdy, and the
 * buttons follow dy. Change user and Options hand a board action to leave, whereas Start and Exit
 * set g.gameState directly. Start takes its state from playState, which decides by the profile's
 * progress and by which screens exist.
 */
#include "frontend/mainMenu/tMainMenu_board.h"

#include <algorithm>

#include "frontend/mainMenu/tMainMenu.h"
#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/screens.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {
constexpr float kHiddenY = -257;
constexpr float kShownY = 256;
constexpr float kBottomHiddenY = 220;  // below the screen's bottom edge
constexpr float kBottomRise = 270;
// The button count starts at 1, so the offsets from dy are -58, 19, 96 and 173; with the board
// fully shown at 256 the buttons sit at 198, 275, 352 and 429.
constexpr float kFirstButtonOffset = -135;
constexpr float kButtonSpacing = 77;
// The room on the bottom board's slate for the name, 8 pixels in from either edge.
constexpr float kSlateTextWidth = 300;

// Whether the player has played anything yet: a level, a bonus level, a challenge or a story screen.
bool playedBefore(const tUser& user) {
    // One non-zero entry is enough. The lambda is generic so that it accepts each of the score
    // lists whatever its container type.
    auto any = [](const auto& scores) {
        return std::any_of(scores.begin(), scores.end(), [](int score) { return score != 0; });
    };
    return user.seenIntro != 0 || any(user.levelScores) || any(user.BonusScores) ||
           any(user.challengeLevelScores) || any(user.storyboards);
}
}  // namespace

std::shared_ptr<tMainMenu_board> tMainMenu_board::init(tMainMenu* menu) {
    auto board = std::make_shared<tMainMenu_board>(menu);
    board->img = tImages::getImage("mm.menuBoard");
    board->bottomBoard = tImages::getImage("mm.nameBoard");
    board->dx = float(g.virtualWidth / 2);
    board->bdx = board->dx;
    board->buttonStart = tButton::newButton(board->dx, 0, "button.big.1", "[mm_PlayGame]", "standard.24");
    board->buttonChangeUser = tButton::newButton(board->dx, 0, "button.big.2", "[mm_changeUser]", "standard.24");
    board->buttonOptions = tButton::newButton(board->dx, 0, "button.big.1", "[mm_Options]", "standard.24");
    board->buttonExit = tButton::newButton(board->dx, 0, "button.big.2", "[mm_ExitGame]", "standard.24");
    board->placeAt(0);
    board->doEvents_keepbuttonsinplace();
    return board;
}

void tMainMenu_board::placeAt(float shown) {
    // This is a straight line between the two rest positions: shown 0 gives -257, 0.5 gives -0.5
    // and 1 gives 256.
    dy = kHiddenY + (kShownY - kHiddenY) * shown;
    const float bottomHidden = float(g.virtualHeight) + kBottomHiddenY;
    // The bottom board rises as the top one descends, from 220 below the screen's bottom edge to
    // 50 above it.
    bdy = bottomHidden - kBottomRise * shown;
}

void tMainMenu_board::doEvents_keepbuttonsinplace() {
    int k = 1;
    for (const auto& button : {buttonStart, buttonChangeUser, buttonOptions, buttonExit})
        button->reposition(dx, dy + kFirstButtonOffset + kButtonSpacing * float(k++));
}

// Calling this has side effects, as it marks the tutorial as offered or sets up the story globals.
// Call it when Play is really pressed, not to look ahead.
int tMainMenu_board::playState() {
    // A score in level 1 marks a player who is past the opening, so Play goes straight to the area
    // selection. The same happens when there is no profile to judge by.
    if (!tUsers::currentUser || tUsers::currentUser->levelScores[1] != 0) return STATE_AREA_SELECT_INIT;
    // A new player is asked about the tutorial once a run; after that Play goes on to the opening story.
    if (g.tutorialOffered == 0 && screens.has(STATE_TUTORIAL_QUESTION_INIT)) {
        g.tutorialOffered = 1;
        return STATE_TUTORIAL_QUESTION_INIT;
    }
    // Without a story screen to switch to, the story globals are left alone and the player goes to
    // the area selection.
    if (!screens.has(STATE_STORYBOARD_INIT)) return STATE_AREA_SELECT_INIT;
    g.currentStoryboardNumber = 1;
    g.storyboardInFlow = 1;
    return STATE_STORYBOARD_INIT;
}

void tMainMenu_board::doEvents_buttons() {
    for (const auto& button : {buttonStart, buttonChangeUser, buttonOptions, buttonExit}) button->doEvents();
    if (buttonChangeUser->hasBeenClicked == 1) {
        buttonChangeUser->hasBeenClicked = 0;
        leave(BOARD_ACTION_USERS);
    }
    if (buttonStart->hasBeenClicked == 1) {
        buttonStart->hasBeenClicked = 0;
        g.gameState = playState();
    }
    if (buttonOptions->hasBeenClicked == 1) {
        buttonOptions->hasBeenClicked = 0;
        leave(BOARD_ACTION_OPTIONS);
    }
    if (buttonExit->hasBeenClicked == 1) {
        buttonExit->hasBeenClicked = 0;
        g.gameState = STATE_QUIT;
    }
}

void tMainMenu_board::draw() {
    if (state == BOARD_HIDDEN) return;
    platform::DrawImage(img, dx, dy);
    platform::DrawImage(bottomBoard, bdx, bdy);
    // A player who has not played yet is new here, not back.
    const bool back = tUsers::currentUser && playedBefore(*tUsers::currentUser);
    tFonts::drawtxtMid(tss::gettxt(back ? "[mm_WelcomeBack]" : "[mm_Welcome]"), bdx, bdy - 120, "standard.24");
    if (tUsers::currentUser)
        tFonts::drawtxtNarrowed(tUsers::currentUser->name, bdx, bdy - 20, "chalk.24", kSlateTextWidth, true);
    for (const auto& button : {buttonStart, buttonChangeUser, buttonOptions, buttonExit}) button->draw();
}
