/*
 * Plays a title card in place of scripted steps, with one tween each for the title, the subtitle
 * and the button. doEvents moves the tweens on and draw places the texts at their current values.
 * A click on the button sends all three towards targets off the screen and sets finishing; the
 * card is over once the title's tween has run out. initSpecific2 has to come first, since it makes
 * the tweens and the button that both use.
 */
#include "level/conversation/tConversationChallenge.h"

#include "level/levelStates.h"
#include "level/panels/tResources.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
constexpr const char* kEase = "easeInOutSine";
constexpr float kSubTitlePadX = 16;  // the subtitle's box round it
constexpr float kSubTitlePadY = 4;

std::shared_ptr<TQuorvinTween> slide(float from, float to) {
    auto tween = TQuorvinTween::newTween();
    tween->StartNewTween(from, to, tConversationChallenge::kSlideSeconds, 0, kEase);
    return tween;
}

// Starts from where the tween is now, so a click during the slide in turns the text round without
// a jump: a title at 800 on its way to 500 goes from 800 back out.
void slideOnTo(TQuorvinTween& tween, float to) {
    tween.StartNewTween(tween.CurrentValue, to, tConversationChallenge::kSlideSeconds, 0, kEase);
}
}  // namespace

std::shared_ptr<tConversationChallenge> tConversationChallenge::ConversationChallenge(int challengeNumber,
                                                                                      tLevel* owner) {
    auto card = std::make_shared<tConversationChallenge>();
    card->level = owner;
    card->initSpecific2(challengeNumber);
    return card;
}

void tConversationChallenge::initSpecific2(int challengeNumber) {
    const float width = float(g.virtualWidth);
    const float buttonY = float(g.virtualHeight - 50);
    pausetime = kPauseBeforeFirstStep;
    skipButton = tButton::newButton(width / 2, buttonY, "button.big.1", "[Challenge_button]", "standard.24");
    // The number takes the place of every percent sign in the title's text.
    titleText = bl::replaceAll(tss::gettxt("[Challenge_Title]"), '%', std::to_string(challengeNumber));
    subText = tss::gettxt("[Challenge_SubTitle]");
    // Title and subtitle each travel one screen width in the same time, so they arrive together:
    // on a screen 1000 wide the title goes from 1500 to 500 and the subtitle from -500 to 500.
    titleTween = slide(width * 1.5f, width / 2);
    subTitleTween = slide(-width / 2, width / 2);
    // Start and end are equal, so the button stands still until the click gives its tween a new
    // target; doEvents can read its height from the tween all the same.
    buttonTween = slide(buttonY, buttonY);
    finishing = 0;
    state = CONVERSATION_RUNNING;
}

void tConversationChallenge::doEvents() {
    // The tweens wait for the circle transition too, so the slide in is not spent behind it.
    if (g.circleTransition && g.circleTransition->active) return;
    if (state == CONVERSATION_OVER) return;
    titleTween->doEvents();
    subTitleTween->doEvents();
    buttonTween->doEvents();
    skipButton->doEvents();
    if (skipButton->hasBeenClicked == 1) {
        const float width = float(g.virtualWidth);
        slideOnTo(*titleTween, width * 1.5f);
        slideOnTo(*subTitleTween, -width / 2);
        slideOnTo(*buttonTween, float(g.virtualHeight + 50));
        // The click is used up and the button disabled, so that a second click cannot start the
        // slides again and put off the end.
        skipButton->hasBeenClicked = 0;
        skipButton->state = BUTTON_DISABLED;
        finishing = 1;
    }
    // The title's tween also reaches 1 at the end of the slide in, so finishing has to be set as
    // well, or the card would close by itself.
    if (finishing == 1 && titleTween->Percent >= 1) state = CONVERSATION_OVER;
    skipButton->dy = buttonTween->CurrentValue;
}

void tConversationChallenge::draw() {
    if (state == CONVERSATION_OVER) return;
    const float titleX = titleTween->CurrentValue;
    tFonts::drawtxtMid(titleText, titleX, kTitleY, "ChallengeTitle");
    // The subtitle on a box of its own, which slides with it: written straight over the level it was lost
    // among the platforms and the piles.
    const float subX = subTitleTween->CurrentValue;
    // The padding counts on both sides: a text 300 wide gets a box 332 wide, centred on the same x
    // as the text.
    const float boxWidth = tFonts::getTextWidth2(subText, "standard.36") + 2 * kSubTitlePadX;
    const float boxHeight = tFonts::getFontHeight("standard.36") + 2 * kSubTitlePadY;
    // Drawn before the text, which would otherwise be covered by its box.
    tResources::drawBackboxWithCorner(tImages::getImage("rs.boxCorner"), int(subX - boxWidth / 2),
                                      int(kSubTitleY - kSubTitlePadY), int(boxWidth), int(boxHeight));
    tFonts::drawtxtMid(subText, subX, kSubTitleY, "standard.36");
    // Under the title it underlines: drawn at a fixed height it floated on its own between the title and the
    // subtitle's box.
    const float lineY = kTitleY + tFonts::getFontHeight("ChallengeTitle") + kUnderlineGap;
    // Starts one half length left of the title's centre and runs for two, 400 in all, so it stays
    // centred while the title slides.
    bl::drawBorderedLine(titleX - kLineHalfLength, lineY, 2 * kLineHalfLength, 2, 2);
    skipButton->draw();
}
