/*
 * Replaces the player's clicks between steps with a timer, and uses the next button to end the
 * whole show.
 */
#include "frontend/story/tCredits.h"

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/soundLib.h"

void tCredits::init() {
    load("storyboards\\credits.txt", "[Conv_Skip]", 0);
    soundLib::playMusic("credits", 0, 0);
    // The time spent loading is no frame time.
    g.lastFrameMillis = platform::MilliSecs();
}

void tCredits::doEvents() {
    runObjects();
    NextButton->doEvents();
    if (NextButton->hasBeenClicked == 1) {
        NextButton->hasBeenClicked = 0;
        Complete = 1;
    }
    // gameDelta is in seconds, so a frame of 0.02 adds 20.
    timer += g.gameDelta * 1000;
    if (timer > maxTime) {
        ReadToNextPause();
        timer = 0;
    }
    // Tested after the button and the step, so an end set by the click above takes effect in the
    // same frame.
    if (Complete == 1) {
        g.gameState = STATE_MAIN_MENU_INIT;
        soundLib::stopAllSounds();
        soundLib::stopMusic();
        return;
    }
    clouds->doEvents();
}
