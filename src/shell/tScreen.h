// A screen of the game as the main loop drives it: every frame of its run state the loop calls
// doEvents, then draw. Each kind has its own init, with the arguments its create state passes.
#pragma once

class tScreen {
public:
    virtual ~tScreen() = default;
    virtual void doEvents() = 0;
    virtual void draw() = 0;
    // Whether the screen only waits for the player while nobody touches the mouse or the keys (a menu),
    // so that it may then be shown at a lower frame rate; a level goes on playing and never does.
    virtual bool waitsForPlayer() const { return false; }
};
