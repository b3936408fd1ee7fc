// A full-screen panel over a level: it slides in from the side to the centre, slides back out, or fades in
// at the centre, with a quarter-sine ease over half a second that a click cuts short. The pause menu and
// the end-of-level panels are panels.
#pragma once

constexpr int PANEL_IDLE = 0;
constexpr int PANEL_SHOWN = 1;
constexpr int PANEL_MOVE_IN = 2;
constexpr int PANEL_MOVE_OUT = 3;
constexpr int PANEL_FADE_IN = 4;
constexpr int PANEL_ACTIVATED = 5;

class tPanel {
public:
    virtual ~tPanel() = default;

    float dx = 0;
    float dy = 0;
    float StartingX = 0;
    float timeToMove = 500;
    float timeSoFar = 0;
    int state = PANEL_IDLE;
    float alpha = 0;

    virtual void doEvents() {}
    virtual void draw() {}
    virtual void doMovement();
    virtual void moveIn();
    virtual void moveOut();
    virtual void FadeIn();
    virtual void doMovement_moveIn();
    virtual void doMovement_moveOut();
    virtual void doMovement_fadeIn();

private:
    // Moves the clock of the running movement on by real frame time (the menu works while the level
    // stands still); true when it has ended, by time or by a click, which it takes.
    bool advanceMovement();
};
