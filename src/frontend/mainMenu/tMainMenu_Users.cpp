/*
 * Sets up, runs and draws the profile board, with its arrows, its three action buttons and the
 * current profile's name and score. The horizontal position dx carries the whole board: placeAt
 * works it out from how far the board is shown, and the picture, captions and buttons are all
 * offset from it. The arrows change the current profile in tUsers on the spot, while the other
 * buttons hand a board action to leave. The score is recalculated on entering and after an arrow
 * click, because draw prints the stored number as it is.
 */
#include "frontend/mainMenu/tMainMenu_Users.h"

#include <string>

#include "frontend/mainMenu/tMainMenu.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {
// The room on the slate for the name, 8 pixels in from either edge.
constexpr float kSlateTextWidth = 404;

// The current profile's total as it stands now: results recorded since it was loaded count too.
void refreshTotal() {
    if (tUsers::currentUser) tUsers::currentUser->reCalculateScore();
}
}  // namespace

std::shared_ptr<tMainMenu_Users> tMainMenu_Users::init(tMainMenu* menu) {
    auto board = std::make_shared<tMainMenu_Users>(menu);
    board->img = tImages::getImage("mm.menuBoard.users");
    board->dy = float(g.virtualHeight / 2);
    const float away = float(2 * g.virtualWidth);
    // The x given to the buttons here is provisional: doEvents_keepButtonsInPlace moves all five
    // before init returns.
    board->buttonLeft = tButton::newButton(away, 0, "mm.left", "", "standard.24");
    board->buttonRight = tButton::newButton(away, 0, "mm.right", "", "standard.24");
    board->buttonNewUser = tButton::newButton(away, 0, "button.big.1", "[mm_new]", "standard.24");
    board->buttonChangeName = tButton::newButton(away, 0, "button.big.2", "[mm_changeName]", "standard.24");
    board->buttonBack = tButton::newButton(away, 0, "button.small", "[mm_back]", "standard.24");
    board->titleText = tss::gettxt("[mm_ChangeUser]");
    board->userNameText = tss::gettxt("[mm_username]");
    board->userScoreText = tss::gettxt("[mm_userScore]");
    // placeAt has to come first, since the buttons are then positioned from the dx it sets.
    board->placeAt(0);
    board->doEvents_keepButtonsInPlace();
    return board;
}

void tMainMenu_Users::placeAt(float shown) {
    dx = fromTheRight(shown);
}

void tMainMenu_Users::whileEntering() {
    refreshTotal();
}

void tMainMenu_Users::doEvents_keepButtonsInPlace() {
    // This is the same height as dy, so the buttons stay level with the picture while only dx
    // changes.
    const float h2 = float(g.virtualHeight / 2);
    buttonLeft->reposition(dx - 340, h2 + 30);
    buttonRight->reposition(dx + 350, h2 + 30);
    buttonNewUser->reposition(dx - 170, h2 - 170);
    buttonChangeName->reposition(dx + 170, h2 - 170);
    buttonBack->reposition(dx, h2 + 260);
}

void tMainMenu_Users::doEvents_buttons() {
    for (const auto& button : {buttonLeft, buttonRight, buttonNewUser, buttonBack, buttonChangeName})
        button->doEvents();
    // Each flag is cleared as it is handled, so one click acts once and not again in the next
    // frame.
    if (buttonLeft->hasBeenClicked == 1) {
        buttonLeft->hasBeenClicked = 0;
        tUsers::moveToPrev();
        refreshTotal();
    }
    if (buttonRight->hasBeenClicked == 1) {
        buttonRight->hasBeenClicked = 0;
        tUsers::moveToNext();
        refreshTotal();
    }
    if (buttonBack->hasBeenClicked == 1) {
        buttonBack->hasBeenClicked = 0;
        leave(BOARD_ACTION_MENU);
    }
    if (buttonChangeName->hasBeenClicked == 1) {
        buttonChangeName->hasBeenClicked = 0;
        leave(BOARD_ACTION_CHANGE_NAME);
    }
    if (buttonNewUser->hasBeenClicked == 1) {
        buttonNewUser->hasBeenClicked = 0;
        leave(BOARD_ACTION_NEW_USER);
    }
}

void tMainMenu_Users::draw() {
    if (state == BOARD_HIDDEN) return;
    platform::DrawImage(img, dx, dy);
    for (const auto& button : {buttonLeft, buttonRight, buttonBack, buttonNewUser, buttonChangeName})
        button->draw();
    tFonts::drawtxtMid(titleText, dx, dy - 270, "standard.36");
    tFonts::drawtxtMid(userNameText, dx, dy - 90, "chalk.24");
    tFonts::drawtxtMid(userScoreText, dx, dy + 50, "chalk.24");
    // Without a current profile the board still shows its picture, buttons and captions, but the
    // name and score below need one.
    if (!tUsers::currentUser) return;
    // A long name is written smaller, and narrowed if it must, to stay on the slate.
    const std::string& name = tUsers::currentUser->name;
    // A name exactly 404 wide in chalk.36 keeps that font; at 405 it drops to chalk.24.
    const std::string nameFont =
        tFonts::getTextWidth(name, "chalk.36") <= kSlateTextWidth ? "chalk.36" : "chalk.24";
    tFonts::drawtxtNarrowed(name, dx, dy - 40, nameFont, kSlateTextWidth, true);
    tFonts::drawtxtMid(std::to_string(tUsers::currentUser->score), dx, dy + 100, std::string("chalk.") + "36");
}
