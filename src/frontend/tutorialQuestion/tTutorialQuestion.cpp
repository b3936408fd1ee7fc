/*
 * Shows two buttons over a clouded backdrop and turns a click on one into the next game state.
 * init has to run first, as doEvents and draw use the clouds and buttons it makes without a null
 * check. The tick changes only the state, while the cross also sets the story number and the
 * in-flow flag.
 */
#include "frontend/tutorialQuestion/tTutorialQuestion.h"

#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
constexpr int kFirstStory = 1;
}  // namespace

void tTutorialQuestion::init() {
    background = tImages::getImage("scenery.temple.background.1.layer.1");
    clouds = tSceneryCloudCollection::init("", 0, 0, 1, 1, 0, 0);
    questionText = tss::gettxt("[Tutorial_Question]");
    const float middle = float(g.virtualWidth / 2);
    buttonYes = tButton::newButton(middle - kButtonSpread, kButtonY, "button.small", "[mm_tick]", "symbols3");
    buttonNo = tButton::newButton(middle + kButtonSpread, kButtonY, "button.small", "[mm_cross]", "symbols3");
}

void tTutorialQuestion::doEvents() {
    clouds->doEvents();
    buttonYes->doEvents();
    if (buttonYes->hasBeenClicked == 1) {
        buttonYes->hasBeenClicked = 0;
        g.gameState = STATE_TUTORIAL_INIT;
        // Leaves before the cross is looked at, so it cannot overwrite the state just chosen if
        // both were clicked in one frame.
        return;
    }
    buttonNo->doEvents();
    if (buttonNo->hasBeenClicked == 1) {
        buttonNo->hasBeenClicked = 0;
        g.gameState = STATE_STORYBOARD_INIT;
        g.storyboardInFlow = 1;
        g.currentStoryboardNumber = kFirstStory;
    }
}

void tTutorialQuestion::draw() {
    platform::DrawImage(background, float(g.virtualWidth / 2), float(g.virtualHeight / 2), 0);
    clouds->draw();
    tFonts::drawtxtMid(questionText, float(g.virtualWidth / 2), kQuestionY, "standard.36");
    buttonYes->draw();
    buttonNo->draw();
}
