// A screen of the game as the main loop drives it: every frame of its run state the loop calls
// doEvents, then draw. Each kind has its own init, with the arguments its create state passes.
#pragma once

class tScreen {
public:
    virtual ~tScreen() = default;
    virtual void doEvents() = 0;
    virtual void draw() = 0;
};
