// The kinds of step a scene is made of, one row each: its number in the script, whether it needs a
// character the game knows, whether it waits for the player (no "click to go on" line) and what it
// does each frame until it is done.
#pragma once

class tAction;

constexpr int ACTION_MOVEINFROMLEFT = 1;
constexpr int ACTION_MOVEINFROMRIGHT = 2;
constexpr int ACTION_MOVEOUTTOLEFT = 3;
constexpr int ACTION_MOVEOUTTORIGHT = 4;
constexpr int ACTION_SPEAK = 5;
constexpr int ACTION_TURN = 6;
constexpr int ACTION_POINTARROWATHUT = 7;
constexpr int ACTION_POINTARROWATWOODPILE = 8;
constexpr int ACTION_WAITFORWOODPILECLICK = 9;
constexpr int ACTION_WAITFORWOODPILECLEARED = 10;
constexpr int ACTION_POINTATWOODRESOURCE = 11;
constexpr int ACTION_WAITFORWOODPILECLICK2 = 12;
constexpr int ACTION_WAITCLICKONHOUSE = 13;
constexpr int ACTION_WAITCLICKONHOUSE2 = 14;
constexpr int ACTION_WAITFINISHEDHOUSE = 15;
constexpr int ACTION_TUTORIALFINISH = 16;
constexpr int ACTION_POINTATHOUSE = 17;
constexpr int ACTION_POINTATWORKERS = 18;
constexpr int ACTION_BUILDLADDER = 19;
constexpr int ACTION_POINTATSAWMILL = 20;
constexpr int ACTION_WAITFORGATHERER = 21;
constexpr int ACTION_WAITFORWOOD = 22;

struct tConversationStep {
    int actionType;
    bool needsCharacter;
    bool waits;
    void (*run)(tAction& step);
};

// The row of a step kind; null for a number no kind has.
const tConversationStep* conversationStep(int actionType);
