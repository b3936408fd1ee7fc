/*
 * Turns the script's ConversationAction lines into a list of steps and plays them one after
 * another. Each frame doEvents runs the first step whose actionFinished is still 0; when none is
 * left, or the skip button was clicked, the state becomes CONVERSATION_OVER and both doEvents and
 * draw return at once. The characters on stage are kept here too, so that a step can find or add
 * them by name.
 */
#include "level/conversation/tConversation.h"

#include "level/conversation/conversationSteps.h"
#include "level/levelStates.h"
#include "level/tLevel.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tButton.h"
#include "shell/tCircleOut.h"
#include "shell/tImages.h"

tConversationRef tConversation::init(tLevel* level) {
    auto conversation = std::make_shared<tConversation>();
    conversation->initSpecific(level);
    return conversation;
}

// The level is set before getLevelData, which reads the script through it and adds no step when it
// is null. Both lists are emptied first, so a repeated call does not pile up steps.
void tConversation::initSpecific(tLevel* owner) {
    characters.clear();
    actions.clear();
    level = owner;
    imgTextBox = tImages::getImage("conversation.speachBubble");
    imgTextBoxTag = tImages::getImage("conversation.speachBubble.tag");
    getLevelData();
    pausetime = kPauseBeforeFirstStep;
    skipButton = tButton::newButton(float(g.virtualWidth / 2), float(g.virtualHeight - 50), "button.small",
                                    "[Conv_Skip]", "standard.24");
    state = CONVERSATION_RUNNING;
    // With no step to play, or with conversations switched off, the scene is over before its first
    // frame and the opening pause is never waited out.
    if (actions.empty() || g.skipConversations == 1) state = CONVERSATION_OVER;
}

void tConversation::getLevelData() {
    if (!level) return;
    // Field 3 chooses the kind of step and field 1 names the character; the other fields are
    // passed on to the step unchecked.
    for (const tScriptCommand* line : level->script.named("ConversationAction")) {
        const int actionType = line->number(3);
        const tConversationStep* kind = conversationStep(actionType);
        if (!kind) {
            bl::writelog("Conversation step of unknown kind " + std::to_string(actionType) + " left out: \"" +
                         line->line + "\"");
            continue;
        }
        if (kind->needsCharacter && !tCharacter::isKnown(line->text(1))) {
            bl::writelog("Conversation step for unknown character \"" + line->text(1) + "\" left out: \"" +
                         line->line + "\"");
            continue;
        }
        actions.push_back(tAction::init(line->text(1), line->number(2), actionType, line->text(6),
                                        float(line->number(4)), float(line->number(5)), this));
    }
}

// Progress is kept only in the steps' own actionFinished, so there is no separate position to keep
// in line with the list. The list still owns the step returned.
tAction* tConversation::currentStep() const {
    for (const tActionRef& step : actions)
        if (step->actionFinished == 0) return step.get();
    return nullptr;
}

void tConversation::doEvents() {
    // Nothing counts down during the circle transition, so the opening pause starts only after it.
    if (g.circleTransition && g.circleTransition->active) return;
    if (state == CONVERSATION_OVER) return;
    if (pausetime > 0) {
        // gameDelta is in seconds and the pause in milliseconds: at 0.02 s a frame, 500 ms last 25
        // frames. The skip button is already drawn meanwhile but does not react yet.
        pausetime -= 1000 * g.gameDelta;
        return;
    }
    // Asked before the step, so that a click on the skip button ends the scene without also
    // reaching the step.
    if (hideButton != 1 && skipButton) {
        skipButton->doEvents();
        if (skipButton->hasBeenClicked == 1) {
            skipButton->hasBeenClicked = 0;
            state = CONVERSATION_OVER;
            return;
        }
    }
    if (tAction* step = currentStep())
        step->doEvents();
    else
        state = CONVERSATION_OVER;
}

void tConversation::draw() {
    if (state == CONVERSATION_OVER) return;
    drawCharactersAndText();
    if (hideButton != 1 && skipButton) skipButton->draw();
}

void tConversation::drawCharactersAndText() {
    // Characters come first, so what the current step draws lies over them.
    for (const tCharacterRef& who : characters) who->draw();
    if (const tAction* step = currentStep()) step->draw();
}

tCharacter* tConversation::getCharacter(const std::string& name) const {
    for (const tCharacterRef& who : characters)
        if (bl::sameIgnoringCase(who->name, name)) return who.get();
    return nullptr;
}

// The pointer stays good when more characters join, because the list moves its shared pointers and
// not the characters. If a name is added twice, getCharacter finds the newer one, which stands
// further forward in the list.
tCharacter* tConversation::addCharacter(const std::string& name, float x, float scale) {
    characters.insert(characters.begin(), tCharacter::init(name, x, scale));
    return characters.front().get();
}
