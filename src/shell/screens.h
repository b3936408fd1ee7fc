// The screens of the game as the main loop drives them. Each layer registers its kinds at program start:
// a create state, its run state and a factory that makes and sets up the screen. The loop keeps one live
// screen per kind; a create state replaces only the screen of its own kind.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "shell/tScreen.h"

using ScreenFactory = std::function<std::shared_ptr<tScreen>()>;

struct ScreenKind {
    int initState = -1;
    int runState = -1;
    ScreenFactory create;
    // A screen that is let go at the end of the frame its run state is left (a level frees itself whole).
    bool releaseOnLeave = false;
    std::shared_ptr<tScreen> live;
};

class Screens {
public:
    // Wiring, done once at program start by each layer; reset() keeps it.
    void registerKind(int initState, int runState, ScreenFactory create, bool releaseOnLeave = false);

    // Runs the create or run state `state` when a registered kind owns it; false otherwise.
    bool dispatch(int state);

    // Whether a registered kind (or an installed screen) owns `state`.
    bool has(int state) const;

    // The live screen of the kind whose run state is `runState` (or the one installed there), or null.
    std::shared_ptr<tScreen> live(int runState) const;

    // A screen put in for one run state, ahead of the kind the loop would drive there (tests use it).
    void install(int runState, std::shared_ptr<tScreen> screen);

    // Lets every live and installed screen go.
    void reset();

private:
    std::vector<ScreenKind> kinds_;
    int installedState_ = -1;
    std::shared_ptr<tScreen> installed_;

    ScreenKind* kindOf(int state);
};

extern Screens screens;

// Looks up the live screen of a run state as its own kind.
template <class Kind>
std::shared_ptr<Kind> liveScreen(int runState) {
    return std::dynamic_pointer_cast<Kind>(screens.live(runState));
}
