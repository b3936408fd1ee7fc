// One step of a level's opening scene or of the tutorial: a character moves in, speaks, turns or moves
// out, or the scene waits for the player to do something. What each kind does is its row of the step
// table (conversationSteps).
#pragma once

#include <memory>
#include <string>

class tConversation;
class tCharacter;

class tAction;
using tActionRef = std::shared_ptr<tAction>;

class tAction {
public:
    std::string character;  // the speaker's name as the script writes it
    int expression = 0;
    int actionType = 0;
    std::string text;                 // the bubble's line; empty shows no bubble
    float speed = 0;                  // px/s for the moves; the ladder's timer
    float destinationX = 0;           // where a move in ends; the ladder's counter
    tConversation* parent = nullptr;  // not owned
    int actionFinished = 0;
    std::string textContinue;
    int showContinueText = 1;

    static tActionRef init(const std::string& character, int expression, int actionType,
                           const std::string& textKey, float speed, float destinationX, tConversation* parent);
    void doEvents();
    void draw() const;
    // How far the bubble is moved up this frame: out of the way of what the tutorial's arrow shows, 0 else.
    float bubbleShift() const;
    // How wide a line of the bubble may be: a longer one goes on in the next line.
    float textRoom() const;

    // The speaker on stage; null when it is not there.
    tCharacter* speaker() const;
    // The frame's click, taken so that nothing else reacts to it.
    bool takeClick() const;
};
