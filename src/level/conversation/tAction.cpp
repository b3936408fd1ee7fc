#include "level/conversation/tAction.h"

#include "level/conversation/conversationSteps.h"
#include "level/conversation/tCharacter.h"
#include "level/conversation/tConversation.h"
#include "level/tLevel.h"
#include "level/tutorial/tArrow.h"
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
// From either end of the bubble's picture to where its lines may reach: its rounded ends, its outline
// and room inside them.
constexpr float kBubbleInset = 40;
// The lines the bubble has room for above its "click to continue".
constexpr size_t kBubbleLines = 3;
// How far round the point the tutorial's arrow shows the thing shown reaches, which the bubble keeps clear
// of, and how high the bubble is then put, over the upper half of the screen.
constexpr float kShownReach = 70;
constexpr float kRaisedBubbleY = 150;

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

float tAction::bubbleShift() const {
    const tLevel* level = parent ? parent->level : nullptr;
    const tArrow* arrow = level ? level->tutorialArrow.get() : nullptr;
    if (!arrow || arrow->active != 1 || !parent->imgTextBox) return 0;
    const float halfWidth = float(platform::ImageWidth(parent->imgTextBox)) / 2;
    const float halfHeight = float(platform::ImageHeight(parent->imgTextBox)) / 2;
    const float middle = float(g.virtualWidth / 2);
    const bool covers = arrow->targetx + kShownReach > middle - halfWidth &&
                        arrow->targetx - kShownReach < middle + halfWidth &&
                        arrow->targety + kShownReach > kBubbleY - halfHeight &&
                        arrow->targety - kShownReach < kBubbleY + halfHeight;
    return covers ? kRaisedBubbleY - kBubbleY : 0;
}

float tAction::textRoom() const {
    if (!parent || !parent->imgTextBox) return 0;
    return float(platform::ImageWidth(parent->imgTextBox)) - 2 * kBubbleInset;
}

void tAction::draw() const {
    if (text.empty() || !parent) return;
    const float middle = float(g.virtualWidth / 2);
    // A bubble over what the tutorial's arrow shows goes up out of its way, and then points at no one.
    const float shift = bubbleShift();
    platform::DrawImage(parent->imgTextBox, middle, kBubbleY + shift);
    // Without its speaker on stage the bubble points at no one.
    if (const tCharacter* who = speaker(); who && shift == 0) {
        platform::SetScale(who->dx > middle ? -1.0f : 1.0f, 1);
        platform::DrawImage(parent->imgTextBoxTag, who->dx, kTagY);
        platform::SetScale(1, 1);
    }
    // A line longer than the bubble (a long name in it, say) goes on in the next one; when that makes more
    // lines than the bubble holds, the lines are narrowed to it instead.
    const float room = textRoom();
    const std::string wrapped = tFonts::wrapText(text, "standard.24", room);
    if (tFonts::splitText(wrapped, "|").size() <= kBubbleLines) {
        tFonts::drawtxtMid(wrapped, middle, kTextY + shift, "standard.24");
    } else {
        const float widest = tFonts::getTextWidth2(text, "standard.24");
        platform::SetScale(widest > room ? room / widest : 1.0f, 1);
        tFonts::drawtxtMid(text, middle, kTextY + shift, "standard.24");
        platform::SetScale(1, 1);
    }
    if (showContinueText == 1) tFonts::drawtxtMid(textContinue, middle, kContinueY + shift, "standard.12");
}
