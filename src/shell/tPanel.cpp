/*
 * Moves a panel between StartingX and the centre, or raises its alpha, by one step per doMovement
 * call. Starting a movement sets the state and zeroes timeSoFar; doMovement then picks the step by
 * state until that step ends in PANEL_SHOWN or PANEL_IDLE, where further calls do nothing.
 */
#include "shell/tPanel.h"

#include <cmath>

#include "shell/globals.h"

namespace {
float sinDegrees(float degrees) {
    return float(std::sin(double(degrees) * M_PI / 180.0));
}
float cosDegrees(float degrees) {
    return float(std::cos(double(degrees) * M_PI / 180.0));
}
float centreX() {
    return float(g.virtualWidth / 2);
}
}  // namespace

void tPanel::doMovement() {
    switch (state) {
        case PANEL_MOVE_IN:
            doMovement_moveIn();
            break;
        case PANEL_MOVE_OUT:
            doMovement_moveOut();
            break;
        case PANEL_FADE_IN:
            doMovement_fadeIn();
            break;
        default:
            break;
    }
}

void tPanel::moveIn() {
    state = PANEL_MOVE_IN;
    timeSoFar = 0;
}

void tPanel::moveOut() {
    state = PANEL_MOVE_OUT;
    timeSoFar = 0;
}

void tPanel::FadeIn() {
    state = PANEL_FADE_IN;
    dx = centreX();
    alpha = 0;
    timeSoFar = 0;
}

bool tPanel::advanceMovement() {
    timeSoFar += 1000 * g.frameDelta;
    if (timeSoFar < timeToMove && g.mouseHit != 1) return false;
    // Takes the click, so that code reading mouseHit later in the frame does not act on it too.
    g.mouseHit = 0;
    return true;
}

void tPanel::doMovement_moveIn() {
    const bool ended = advanceMovement();
    // At 250 of 500 the sine of 45 degrees has already covered about 71% of the way.
    dx = StartingX + sinDegrees(90 * timeSoFar / timeToMove) * (centreX() - StartingX);
    if (!ended) return;
    state = PANEL_SHOWN;
    // A click or a long frame ends the ease off 90 degrees, so the exact end is set here.
    dx = centreX();
}

void tPanel::doMovement_moveOut() {
    const bool ended = advanceMovement();
    dx = StartingX + cosDegrees(90 * timeSoFar / timeToMove) * (centreX() - StartingX);
    if (!ended) return;
    state = PANEL_IDLE;
    dx = StartingX;
}

void tPanel::doMovement_fadeIn() {
    const bool ended = advanceMovement();
    alpha = sinDegrees(90 * timeSoFar / timeToMove);
    if (!ended) return;
    state = PANEL_SHOWN;
    alpha = 1;
}
