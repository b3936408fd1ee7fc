#include "level/conversation/tAction.h"

#include "level/conversation/conversationSteps.h"
#include "level/conversation/tCharacter.h"
#include "level/conversation/tConversation.h"
#include "platform/graphics.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {
constexpr float kBubbleY = 490;
constexpr float kTagY = 609;
constexpr float kTextY = 420;
constexpr float kContinueY = 550;

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The line of a text key; a key the text table lacks is the line itself, written in quotes.
std::string stepText(const std::string& key) {
    if (key.empty()) return "";
    std::string text = tss::gettxt(key);
    if (text.empty()) {
        text = key;
        std::erase(text, '"');
    }
    replaceAll(text, "%PLAYERNAME%", tUsers::currentUser ? tUsers::currentUser->name : "");
    return text;
}
}  // namespace

tActionRef tAction::init(const std::string& character, int expression, int actionType, const std::string& textKey,
                         float speed, float destinationX, tConversation* parent) {
    auto step = std::make_shared<tAction>();
    step->character = character;
    step->expression = expression;
    step->actionType = actionType;
    step->text = stepText(textKey);
    step->speed = speed;
    step->destinationX = destinationX;
    step->parent = parent;
    step->textContinue = tss::gettxt("[Conv_Continue]");
    const tConversationStep* kind = conversationStep(actionType);
    step->showContinueText = kind && kind->waits ? 0 : 1;
    return step;
}

tCharacter* tAction::speaker() const {
    return parent ? parent->getCharacter(character) : nullptr;
}

bool tAction::takeClick() const {
    if (g.mouseHit != 1) return false;
    g.mouseHit = 0;
    return true;
}

void tAction::doEvents() {
    if (const tConversationStep* kind = conversationStep(actionType)) kind->run(*this);
    if (!parent) return;
    // The speaker shows the step's expression (once, so a talking mouth is not redrawn every frame);
    // everyone else on stage listens.
    for (const tCharacterRef& who : parent->characters) {
        if (bl::sameIgnoringCase(who->name, character)) {
            if (who->emotion != expression) who->updateEmotion(expression);
            if (actionFinished == 1) who->emotion = 0;
        } else {
            who->updateEmotion(1);
        }
    }
}

void tAction::draw() const {
    if (text.empty() || !parent) return;
    const float middle = float(g.virtualWidth / 2);
    platform::DrawImage(parent->imgTextBox, middle, kBubbleY);
    // Without its speaker on stage the bubble points at no one.
    if (const tCharacter* who = speaker()) {
        platform::SetScale(who->dx > middle ? -1.0f : 1.0f, 1);
        platform::DrawImage(parent->imgTextBoxTag, who->dx, kTagY);
        platform::SetScale(1, 1);
    }
    tFonts::drawtxtMid(text, middle, kTextY, "standard.24");
    if (showContinueText == 1) tFonts::drawtxtMid(textContinue, middle, kContinueY, "standard.12");
}
