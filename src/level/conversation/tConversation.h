// A level's opening scene: characters slide in from the screen's edges, speak in the speech bubble and
// slide out, one step of the script at a time; a click goes on and the skip button ends the scene. While
// it runs the level waits: no pause menu, and the clock and goal panel stay off the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/conversation/tAction.h"
#include "level/conversation/tCharacter.h"
#include "platform/graphics.h"

class tLevel;
class tButton;

class tConversation;
using tConversationRef = std::shared_ptr<tConversation>;

class tConversation {
public:
    static constexpr float kPauseBeforeFirstStep = 500;  // ms after the iris has opened

    std::vector<tCharacterRef> characters;  // drawn in order: a newcomer goes first, behind the others
    std::vector<tActionRef> actions;        // in script order
    int state = 0;
    tLevel* level = nullptr;  // not owned
    platform::ImageRef imgTextBox;
    platform::ImageRef imgTextBoxTag;
    float pausetime = 0;
    std::shared_ptr<tButton> skipButton;
    int hideButton = 0;

    virtual ~tConversation() = default;
    static tConversationRef init(tLevel* level);
    void initSpecific(tLevel* level);
    // One step per ConversationAction line; a line with an unknown step kind, or naming a character the
    // game has no picture for, is logged and left out.
    void getLevelData();
    virtual void doEvents();
    virtual void draw();
    void drawCharactersAndText();
    // The first character on stage of this name, letter case ignored; null when there is none.
    tCharacter* getCharacter(const std::string& name) const;
    // A newcomer on stage, behind the others.
    tCharacter* addCharacter(const std::string& name, float x, float scale);
    // The step that runs this frame; null when all are done.
    tAction* currentStep() const;
    // The one button that ends the scene when clicks elsewhere do nothing (an intro card's start); null
    // when a click anywhere goes on.
    virtual tButton* onlyWayOn() const { return nullptr; }
};
