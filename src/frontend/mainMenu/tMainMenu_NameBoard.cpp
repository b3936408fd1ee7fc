/*
 * Runs the board on which a name is typed; derived boards supply the starting name and what
 * confirming does. While it slides in, the text is set to the starting name at each step. Once it
 * is shown, the buttons are handled first and then one character is read per frame. Tick and cross
 * both end in leave, and nextBoard names the board that follows.
 */
#include "frontend/mainMenu/tMainMenu_NameBoard.h"

#include "frontend/mainMenu/tMainMenu.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
constexpr float kCursorMillis = 300;
// From where the name starts to 8 pixels short of the slate's right edge.
constexpr float kNameFieldWidth = 290;

bool allowedInName(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}
}  // namespace

std::string tMainMenu_NameBoard::typed(std::string name, int character) {
    // With 15 characters in place a further letter matches neither branch and is dropped. The
    // second test keeps pop_back away from an empty string, where it is undefined.
    if (allowedInName(character) && name.size() < kMaxNameLength)
        name += char(character);
    else if (character == kBackspace && !name.empty())
        name.pop_back();
    return name;
}

void tMainMenu_NameBoard::setUp(const std::string& titleId, float titleOffset) {
    img = tImages::getImage("mm.nameBoard");
    dy = float(g.virtualHeight / 2);
    const float away = 1.5f * float(g.virtualWidth);
    buttonOk = tButton::newButton(away, 0, "button.small", "[mm_tick]", "symbols");
    buttonCancel = tButton::newButton(away, 0, "button.small", "[mm_cross]", "symbols");
    titleText = tss::gettxt(titleId);
    titleOffset_ = titleOffset;
    // dx has to be set first, because the button positions are worked out from it. The board is
    // still hidden here, so startingName is not called.
    placeAt(0);
    doEvents_buttonPositions();
}

void tMainMenu_NameBoard::placeAt(float shown) {
    dx = fromTheRight(shown);
    // enter sets the state before it calls placeAt, so the text is right from the first step.
    // While the board leaves, the typed text stays on it.
    if (state == BOARD_ENTERING) nameText = startingName();
}

void tMainMenu_NameBoard::entered() {
    // What was typed while the board slid in (or before) is not part of the name.
    platform::FlushKeys();
}

void tMainMenu_NameBoard::doEvents_buttonPositions() {
    const float h2 = float(g.virtualHeight / 2);
    buttonOk->reposition(dx + 160, h2 + 120);
    buttonCancel->reposition(dx + 40, h2 + 120);
}

void tMainMenu_NameBoard::doEvents_buttons() {
    buttonOk->doEvents();
    buttonCancel->doEvents();
    if (buttonOk->hasBeenClicked == 1) {
        buttonOk->hasBeenClicked = 0;
        // An empty name is refused: the click is used up and the board stays.
        if (!nameText.empty()) {
            confirm(nameText);
            leave(BOARD_ACTION_USERS);
        }
    }
    if (buttonCancel->hasBeenClicked == 1) {
        buttonCancel->hasBeenClicked = 0;
        leave(BOARD_ACTION_USERS);
    }
    // A click handled above may have started the slide off, and then no further key goes into the
    // name.
    if (state == BOARD_SHOWN) doEvents_textEnter();
}

void tMainMenu_NameBoard::doEvents_textEnter() {
    nameText = typed(nameText, platform::GetChar());
    cursorTime += g.gameDelta * 1000;
    if (cursorTime >= kCursorMillis) {
        // Runs 0, 1, -1, 1 and so on: 0 is only the start, after which the sign flips every 300
        // ms.
        showCursor = showCursor == 0 ? 1 : -showCursor;
        cursorTime = 0;
    }
}

void tMainMenu_NameBoard::draw() {
    if (state == BOARD_HIDDEN) return;
    platform::DrawImage(img, dx, dy);
    tFonts::drawtxtMid(titleText, dx, dy - titleOffset_, "standard.24");
    // A long name is narrowed to stay on the slate, by the same amount whether the cursor shows or not.
    const float width = tFonts::getTextWidth(nameText + "|", "chalk.24");
    // A text 580 pixels wide is scaled by 290 / 580 = 0.5, while one that fits keeps 1 and is not
    // stretched.
    const float narrowing = width > kNameFieldWidth ? kNameFieldWidth / width : 1.0f;
    platform::SetScale(narrowing, 1);
    tFonts::drawtxt(nameText + (showCursor > 0 ? "|" : ""), dx - 140, dy - 12, "chalk.24");
    platform::SetScale(1, 1);
    buttonOk->draw();
    buttonCancel->draw();
}
